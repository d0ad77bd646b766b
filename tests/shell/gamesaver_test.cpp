// Saved games: saving a table through the save dialog, finding it in the
// restore dialog's list and restoring its state, picture and seats; the
// checks on names and numbers; and the files that are refused, which leave
// the game and every file as they were.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "kivlib/kiveditbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/bitmap.h"
#include "kivlib/platform/framebuffer.h"
#include "seattesting.h"
#include "shell/gamesaver.h"
#include "shell/notsaved.h"
#include "kivlib/platform/recordstream.h"
#include "shell/savedialog.h"
#include "support/roundtrip.h"
#include "support/savedialogdriving.h"

namespace {

using namespace seattest;

constexpr int SEATS = 4;
// Where the settings' size field starts. Behind it come the settings, the state's size field and
// the state; with this room's 24 settings bytes the state's size lies at SEATS_END + 4 + 24.
constexpr size_t SEATS_END = SAVED_GAME_HEADER_SIZE + SEATS * SAVED_GAME_PLAYER_SIZE;

// Overwrites four bytes in place, lowest first, so 44 becomes 2C 00 00 00. The string is not made
// longer: at + 4 must not pass its end.
void PutInt(std::string& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

class SaveTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    StartWithAnna(3);
    EnterTable();
    // The room's 40 state bytes are all different and none is zero (1, 8, 15 and so on, cut to a
    // byte), so a shifted, cut or cleared copy cannot pass for the saved one.
    for (size_t i = 0; i < Room()->state.size(); ++i) Room()->state[i] = static_cast<uint8_t>(i * 7 + 1);
    host::Headless().ClearRecords();
  }

  void PaintScreen(uint32_t colour) {
    FrameBuffer* buffer = gApp->m_poWindow->GetFrameBuffer();
    // The right and bottom edges belong to the rectangle, hence the minus 1.
    buffer->FillRect(0, 0, buffer->GetWidth() - 1, buffer->GetHeight() - 1, colour, 2);
  }
  SaveRestoreDialog* Open(bool save) { return savedialogtest::OpenSaveDialog(Room(), save); }
  // Types the name into the save dialog and presses OK.
  void SaveAs(const char* name) {
    // A failed ASSERT leaves this helper and not the test that called it; the test goes on to its
    // own checks.
    ASSERT_TRUE(savedialogtest::SaveAs(Room(), name));
    Frame();
  }
  // Restores the saved game of that name.
  void Restore(const char* name) {
    SaveRestoreDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    // The row is looked up by name because the list is sorted and rows do not follow the file
    // numbers. Unless gameOver is set, OK first asks SID_SHELL_CONFIRMRESTORE, which the tests
    // must expect among the boxes.
    dialog->SelectRow(dialog->FindSavedGame(name));
    dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
    Frame();
  }
  std::string SaveFile(int number) { return m_root.Read("user/user0/test" + std::to_string(number) + ".sav"); }
  void WriteSaveFile(int number, const std::string& bytes) {
    m_root.Write("user/user0/test" + std::to_string(number) + ".sav", bytes);
  }
  // What a test compares to see whether a seat changed: the defaulted comparison covers all three
  // fields, so whole tables can be compared as vectors.
  struct SeatRecord {
    int32_t type, character;
    std::string name;
    bool operator==(const SeatRecord&) const = default;
  };
  // An empty seat is noted as character 0 without a name, and is not asked for either.
  std::vector<SeatRecord> Seats() {
    std::vector<SeatRecord> seats;
    for (int seat = 0; seat < SEATS; ++seat)
      seats.push_back({Seat(seat)->GetType(), Seat(seat)->IsEmpty() ? 0 : Seat(seat)->GetCharacterNumber(),
                       Seat(seat)->IsEmpty() ? "" : Seat(seat)->GetName()});
    return seats;
  }
};

TEST_F(SaveTest, ASavedTableIsListedAndRestoredWithItsStatePictureAndSeats) {
  const std::vector<SeatRecord> seats = Seats();
  ASSERT_EQ(m_poShell->NumPlayersInGame(), 3);
  // A copy, since the room's own state is overwritten with zeros further down.
  const std::vector<uint8_t> state = Room()->state;
  const uint64_t stateHash = m_oDriver.StateHash();
  // Painted before the save, because the saved picture is taken from the screen. The three colour
  // bytes differ so that their order shows: 20 40 80 here is expected as 80 40 20 in the picture.
  PaintScreen(0xFF204080);
  SaveAs("Evening game");
  EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
  const std::string file = SaveFile(0);
  // After the seats come the settings' size (4), the settings (24), the state's size (4) and the
  // state (40).
  ASSERT_EQ(file.size(), SEATS_END + 4 + 24 + 4 + 40);
  // Byte 0 tells which game the file belongs to, and the name starts at byte 1.
  EXPECT_EQ(static_cast<uint8_t>(file[0]), 0);
  EXPECT_STREQ(file.c_str() + 1, "Evening game");

  // The table moves on: another picture, other opponents, other state.
  PaintScreen(0xFF000000);
  // Seat 2's opponent is sent away while the game counts as over. The flag is then cleared again,
  // so the restore below meets a game in progress and has to ask.
  Room()->gameOver = true;
  Room()->SetChosenSeat(Seat(2));
  Room()->ClearChosenSeat();
  std::fill(Room()->state.begin(), Room()->state.end(), 0);
  Room()->gameOver = false;
  host::Headless().ClearRecords();

  SaveRestoreDialog* dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetSavedGameCount(), 1);
  // The dialog opens with a row already chosen, so OK can be pressed without SelectRow.
  ASSERT_TRUE(dialog->HasSelection());
  EXPECT_STREQ(dialog->GetList()->GetItemText(0), "Evening game");
  const uint8_t* picture = dialog->GetThumbnail();
  for (int pixel = 0; pixel < SAVED_GAME_THUMB_WIDTH * SAVED_GAME_THUMB_HEIGHT; ++pixel) {
    uint32_t value;
    std::memcpy(&value, picture + 4 * pixel, 4);
    ASSERT_EQ(value, 0xFF804020u) << pixel;  // the screen's pixel word: red, green, blue
  }
  EXPECT_FALSE(dialog->GetThumbnailFeature()->IsHidden());
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frame();

  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_SHELL_RESTOREGAME"});
  EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
  EXPECT_EQ(Room()->restored, state);
  // The hash covers the driver's view of the game, beyond the room's bytes compared just above.
  EXPECT_EQ(m_oDriver.StateHash(), stateHash);
  EXPECT_TRUE(Room()->IsRestoredGame());
  EXPECT_EQ(Seats(), seats);
  for (int seat = 0; seat < 3; ++seat) EXPECT_NE(Seat(seat)->GetCharacter(), nullptr) << seat;
  EXPECT_EQ(m_poShell->GetUser()->GetSettingByte(0), 3);
  EXPECT_EQ(m_poShell->GetSaver().GetOccupiedSeats(), 3);
  // The 24 settings bytes of the file must reach the game itself, not just the room.
  EXPECT_EQ(m_poGame->stored, std::vector<uint8_t>(24, 0xD0));
}

TEST_F(SaveTest, DamagedOrForeignSavedGamesAreRefusedAndNothingChanges) {
  SaveAs("Good");
  const std::string good = SaveFile(0);
  const size_t settingsAt = SEATS_END;
  // Behind the settings' size field and the 24 settings bytes.
  const size_t stateAt = SEATS_END + 4 + 24;
  // A second person's record at seat 1 naming a profile.
  auto naming = [](const char* profile) {
    // The returned function keeps the pointer and not a copy of the text, so profile must outlive
    // it; the string literals passed below do.
    return [profile](std::string& bytes) {
      RecordStream out;
      SavedGamePlayer ben;
      ben.type = PLAYER_PORTRAIT;
      std::snprintf(ben.name, sizeof ben.name, "Ben");
      std::snprintf(ben.profile, sizeof ben.profile, "%s", profile);
      ben.Sync(out);
      // The new record is exactly as long as the old one, so everything behind it keeps its offset
      // and the profile name is the one thing left to refuse.
      bytes.replace(SAVED_GAME_HEADER_SIZE + SAVED_GAME_PLAYER_SIZE, SAVED_GAME_PLAYER_SIZE, out.Bytes());
    };
  };
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    // True stands for a room that takes states of one size, false for one that takes several. The
    // size checks differ between the two, so some damage is tried both ways.
    bool canRestore;
    // A file that cannot be read whole is called damaged; one whose lengths are believable but not
    // this room's is called changed in size. A settings size of 25 instead of 24 is the second
    // kind, 0x7FFFFFF0 the first.
    const char* message;
  } cases[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 10); }, true, "SID_SHELL_RESTOREDAMAGED"},
      {"cut in the settings", [&](std::string& b) { b.resize(settingsAt + 10); }, true, "SID_SHELL_RESTOREDAMAGED"},
      {"huge state", [&](std::string& b) { PutInt(b, stateAt, 0x7FFFFFF0); }, false, "SID_SHELL_RESTOREDAMAGED"},
      {"huge state, exact", [&](std::string& b) { PutInt(b, stateAt, 0x7FFFFFF0); }, true,
       "SID_SHELL_RESTOREDAMAGED"},
      {"other state size, exact", [&](std::string& b) {
         // Size field and file shrink together from 40 to 36, so the file is whole in itself and
         // differs just from what the room expects.
         PutInt(b, stateAt, 36);
         b.resize(b.size() - 4);
       }, true, "SID_SHELL_RESTORECHANGESIZE"},
      {"negative state", [&](std::string& b) { PutInt(b, stateAt, -4); }, false, "SID_SHELL_RESTOREDAMAGED"},
      {"longer state than the room's", [&](std::string& b) {
         // Four bytes are added to match the new size of 44. Without them the file would count as
         // cut short, and the limit of 40 would not be what refuses it.
         PutInt(b, stateAt, 44);
         b.append(4, '\0');
       }, false, "SID_SHELL_RESTORECHANGESIZE"},
      {"other settings size", [&](std::string& b) { PutInt(b, settingsAt, 25); }, true,
       "SID_SHELL_RESTORECHANGESIZE"},
      {"huge settings size", [&](std::string& b) { PutInt(b, settingsAt, 0x7FFFFFF0); }, true,
       "SID_SHELL_RESTOREDAMAGED"},
      {"profile ../x", naming("../x"), true, "SID_SHELL_RESTOREDAMAGED"},
      {"profile user100.log", naming("user100.log"), true, "SID_SHELL_RESTOREDAMAGED"},
      {"profile user07.log", naming("user07.log"), true, "SID_SHELL_RESTOREDAMAGED"},
      {"profile /etc/passwd", naming("/etc/passwd"), true, "SID_SHELL_RESTOREDAMAGED"},
      {"unknown player type", [](std::string& b) { PutInt(b, SAVED_GAME_HEADER_SIZE + 76, 7); }, true,
       "SID_SHELL_RESTOREDAMAGED"},
  };
  const std::vector<SeatRecord> seats = Seats();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.change(bytes);
    // Each change lies behind the header, so the name Good can still be found in the list and the
    // fault is met after the confirming question, when the file is read for restoring.
    WriteSaveFile(0, bytes);
    Room()->canRestore = c.canRestore;
    // Taken after the damaged file is written, to show that a refusal neither deletes nor rewrites
    // it.
    const auto files = UserFiles();
    host::Headless().ClearRecords();
    Restore("Good");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"SID_SHELL_CONFIRMRESTORE", c.message}));
    EXPECT_EQ(UserFiles(), files);
    EXPECT_EQ(Room()->restores, 0);
    EXPECT_FALSE(Room()->IsRestoredGame());
    EXPECT_EQ(Seats(), seats);
  }
}

// A state the room finds unsound is refused before anything is changed:
// the seats the file names, its options and the table stay as they were,
// whether the room takes states of one size or of several.
TEST_F(SaveTest, AStateTheRoomRefusesChangesNoSeatNorOption) {
  SaveAs("Good");
  // Setting the game number turns on the room's own check of saved games; without one it accepts
  // whatever it is given.
  Room()->gameNumber = 0;
  // The table moves on: seat 2's opponent leaves.
  Room()->gameOver = true;
  Room()->SetChosenSeat(Seat(2));
  Room()->ClearChosenSeat();
  Room()->gameOver = false;
  // Noted after the opponent has left, so these seats differ from those in the file and a restore
  // that touched them too early would show.
  const std::vector<SeatRecord> seats = Seats();
  const std::vector<uint8_t> options = m_poGame->stored;
  for (bool exact : {true, false}) {
    SCOPED_TRACE(exact ? "one size" : "several sizes");
    Room()->canRestore = exact;
    // Listed while sound; the file (or the room's check) changes before OK.
    Room()->sound = true;
    SaveRestoreDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    dialog->SelectRow(dialog->FindSavedGame("Good"));
    // Switched off between listing and OK on purpose. If it were off when the list is made, the
    // file would be listed as damaged, and OK would offer to set it aside instead of trying to
    // restore it.
    Room()->sound = false;
    host::Headless().ClearRecords();
    dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
    Frame();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"SID_SHELL_CONFIRMRESTORE", "SID_SHELL_RESTOREDAMAGED"}));
    EXPECT_EQ(Room()->restores, 0);
    EXPECT_FALSE(Room()->IsRestoredGame());
    EXPECT_EQ(Seats(), seats);
    EXPECT_EQ(m_poGame->stored, options);
  }
  // The same file, found sound, restores its seats.
  if (g_poSaveRestoreDialog) g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
  Frame();
  Room()->sound = true;
  Room()->canRestore = true;
  Restore("Good");
  EXPECT_EQ(Room()->restores, 1);
  // Shows that the file's seats really differ from the table's; otherwise the equal seats checked
  // in the loop would prove nothing.
  EXPECT_NE(Seats(), seats);
}

// Every game room's acceptance of a saved game is one read: a file that does
// not read whole within the restore's limits is refused before the room's own
// check is asked, and nothing changes; a room that names no game takes any.
TEST_F(SaveTest, AcceptingASavedGameReadsItWholeBeforeTheRoomsCheck) {
  SaveAs("Good");
  const std::string good = SaveFile(0);
  const std::string path = m_user + "/user0/test0.sav";
  // No such file exists, yet it is accepted; the same name is refused below once the room has a
  // game number.
  EXPECT_TRUE(Room()->AcceptsSavedGame("nowhere.sav"));
  Room()->gameNumber = 0;
  EXPECT_TRUE(Room()->AcceptsSavedGame(path.c_str()));
  EXPECT_EQ(Room()->soundChecks, 1);
  Room()->sound = false;
  EXPECT_FALSE(Room()->AcceptsSavedGame(path.c_str()));
  // The count grows although the answer is no: the file was read whole and the room was asked.
  EXPECT_EQ(Room()->soundChecks, 2);
  Room()->sound = true;
  // Neither a missing file nor a null path gets as far as the room's check. The count therefore
  // stays at 2, and the cases below rely on that.
  EXPECT_FALSE(Room()->AcceptsSavedGame("nowhere.sav"));
  EXPECT_FALSE(Room()->AcceptsSavedGame(nullptr));

  const size_t stateAt = SEATS_END + 4 + 24;
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut in the seats", [](std::string& b) { b.resize(SEATS_END - 3); }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 1); }},
      {"longer state", [&](std::string& b) {
         // Size field and bytes agree, so it is the room's limit of 40 that refuses this file and
         // not a missing end.
         PutInt(b, stateAt, 44);
         b.append(4, '\0');
       }},
      {"other settings size", [](std::string& b) { PutInt(b, SEATS_END, 25); }},
  };
  const std::vector<uint8_t> state = Room()->state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.change(bytes);
    WriteSaveFile(0, bytes);
    const auto files = UserFiles();
    host::Headless().ClearRecords();
    EXPECT_FALSE(Room()->AcceptsSavedGame(path.c_str()));
    EXPECT_EQ(Room()->soundChecks, 2);
    // Accepting is a silent question: a refusal shows no box and leaves it to the caller to tell
    // the player.
    EXPECT_TRUE(host::Headless().ShownBoxes().empty());
    EXPECT_EQ(UserFiles(), files);
    EXPECT_EQ(Room()->state, state);
    EXPECT_EQ(Room()->restores, 0);
  }
}

TEST_F(SaveTest, AShorterStateIsRestoredFollowedByZerosWhenTheRoomAllowsIt) {
  SaveAs("Short");
  std::string bytes = SaveFile(0);
  const size_t stateAt = SEATS_END + 4 + 24;
  PutInt(bytes, stateAt, 8);
  // The file ends right after the eight state bytes, so it is whole, just shorter than the room's
  // 40.
  bytes.resize(stateAt + 4 + 8);
  WriteSaveFile(0, bytes);
  // False lets the room take a state of another size; with true a shorter one is refused as
  // changed in size.
  Room()->canRestore = false;
  // With the game over there is nothing to lose and no question is asked, so the test can expect
  // no box at all.
  Room()->gameOver = true;
  Restore("Short");
  // The room is handed its full 40 bytes: the first 8 as saved, then 32 zeros. It never sees the
  // shorter length.
  std::vector<uint8_t> expected(Room()->state.begin(), Room()->state.begin() + 8);
  expected.resize(Room()->state.size(), 0);
  EXPECT_EQ(Room()->restored, expected);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
}

TEST_F(SaveTest, NamesChooseTheFileAndTheFreeNumbers) {
  SaveAs("A");
  SaveAs("B");
  // Frees number 0 while 1 stays in use. The next save must take the lowest free number, 0, and
  // not go on to 2.
  std::filesystem::remove(m_user + "/user0/test0.sav");
  SaveAs("C");
  EXPECT_STREQ(SaveFile(0).c_str() + 1, "C");
  EXPECT_STREQ(SaveFile(1).c_str() + 1, "B");

  // An empty name is refused and the dialog stays for another.
  SaveAs("");
  EXPECT_EQ(Texts(), std::vector<std::string>{"SID_SHELL_MUSTNAMEGAME"});
  ASSERT_NE(g_poSaveRestoreDialog, nullptr);
  EXPECT_FALSE(g_poSaveRestoreDialog->IsHidden());
  // The refused save leaves the dialog open, so the test has to close it before it can open
  // another.
  Room()->CloseSaveRestoreDialog();
  Frame();

  // A name in use asks first; No keeps the old game, Yes replaces it.
  const std::string before = SaveFile(1);
  // Changes the first state byte, so that a file written from now on differs from the one noted
  // before.
  Room()->state[0] = 0xEE;
  host::Headless().ClearRecords();
  // The answer serves one box. The later save under the same name queues nothing, and its question
  // is then taken as agreed to.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  SaveAs("B");
  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_SHELL_DUPLICATEGAMENAME"});
  EXPECT_EQ(SaveFile(1), before);
  Room()->CloseSaveRestoreDialog();
  Frame();
  SaveAs("B");
  EXPECT_NE(SaveFile(1), before);
  // The first state byte lies behind the settings' size, the 24 settings bytes and the state's
  // size.
  EXPECT_EQ(static_cast<uint8_t>(SaveFile(1)[SEATS_END + 4 + 24 + 4]), 0xEE);
  // Replacing a game keeps its number, 1 here, so no further file appears.
  EXPECT_FALSE(std::filesystem::exists(m_user + "/user0/test2.sav"));
}

TEST_F(SaveTest, AHundredSavedGamesAreTheMostAndSavingOverOneStillWorks) {
  SaveAs("G0");
  std::string bytes = SaveFile(0);
  for (int n = 1; n < MAX_SAVED_GAMES; ++n) {
    std::string copy = bytes;
    // The whole name field is cleared first, because snprintf writes no further than its closing
    // zero and would leave whatever stood behind it.
    std::memset(copy.data() + 1, 0, SAVED_GAME_NAME_SIZE);
    std::snprintf(copy.data() + 1, SAVED_GAME_NAME_SIZE, "G%d", n);
    WriteSaveFile(n, copy);
  }
  auto files = UserFiles();
  host::Headless().ClearRecords();
  // A new name needs a free number. With 0 to 99 all in use the save is refused before a file is
  // written.
  SaveAs("Another");
  EXPECT_EQ(Texts(), std::vector<std::string>{"SID_SHELL_TOOMANYSAVEDGAMES"});
  EXPECT_EQ(UserFiles(), files);
  Room()->CloseSaveRestoreDialog();
  Frame();

  Room()->state[0] = 0xEE;
  // A name already listed is saved under its own number, so a full folder does not stand in the
  // way.
  SaveAs("G57");
  EXPECT_EQ(static_cast<uint8_t>(SaveFile(57)[SEATS_END + 4 + 24 + 4]), 0xEE);
}

TEST_F(SaveTest, WhenEveryNumberIsTakenByFilesNotListedTheSaveIsRefused) {
  // A number counts as taken as soon as its file exists, even when the file is unreadable and the
  // save dialog does not list it. Otherwise a save could overwrite it.
  for (int n = 0; n < MAX_SAVED_GAMES; ++n) WriteSaveFile(n, "not a saved game");
  const auto files = UserFiles();
  SaveAs("New");
  EXPECT_EQ(Texts(), std::vector<std::string>{"SID_SHELL_TOOMANYSAVEDGAMES"});
  EXPECT_EQ(UserFiles(), files);
  // For restoring, each is listed as the damaged saved game it is.
  host::Headless().ClearRecords();
  SaveRestoreDialog* dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetSavedGameCount(), MAX_SAVED_GAMES);
  EXPECT_TRUE(dialog->IsSelectionDamaged());
  EXPECT_TRUE(Texts().empty());
}

// A file named as one of the game's saved games in the player's folder that
// cannot be restored (cut, empty, random bytes, another game's, a state the
// room finds unsound) is listed as damaged, with no picture; OK offers to
// set it aside, No leaves it, Yes moves it to "<file>.damaged". Saving never
// lists it nor writes over it.
TEST_F(SaveTest, DamagedSavedGamesAreListedAndOfferedToBeSetAside) {
  SaveAs("Good");
  const std::string good = SaveFile(0);
  Room()->gameNumber = 0;  // the room reads each file whole
  std::string other = good;
  // Another number in byte 0 makes this a saved game of a different game, otherwise whole.
  other[0] = 5;
  std::string unsound = good;
  // Changes the first letter of the name and nothing else. The file still reads whole, and the
  // room's check, told below to reject names with this letter, is what refuses it.
  unsound[1] = 'U';
  const std::string random = [] {
    // Longer than a whole saved game, which has 72 bytes behind the seats, so this file fails by
    // its content and not for being too short.
    std::string bytes(SEATS_END + 80, '\0');
    // Computed from the index, so the bytes look random but are the same in each run and can be
    // compared later.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    return bytes;
  }();
  WriteSaveFile(1, good.substr(0, good.size() / 2));
  WriteSaveFile(2, "");
  WriteSaveFile(3, random);
  WriteSaveFile(4, other);
  Room()->unsoundName = 'U';
  WriteSaveFile(5, unsound);

  SaveRestoreDialog* dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetSavedGameCount(), 6);
  int damaged = 0;
  for (int row = 0; row < 6; ++row) {
    auto* item = dynamic_cast<SavedGameListText*>(dialog->GetList()->GetItem(row));
    ASSERT_NE(item, nullptr);
    damaged += item->IsDamaged() ? 1 : 0;
    // File 0 is the one sound save; the other five, 1 to 5, must all be marked, wherever the
    // sorting puts them.
    EXPECT_EQ(item->IsDamaged(), item->GetPath().find("test0.sav") == std::string::npos) << item->GetPath();
  }
  EXPECT_EQ(damaged, 5);
  for (int row = 0; row < 6; ++row) {
    // Rows are tried in turn because the place of file 3 in the list is not fixed. The break
    // leaves it selected for the two presses of OK below.
    dialog->SelectRow(row);
    if (!dialog->IsSelectionDamaged()) continue;
    EXPECT_TRUE(dialog->GetThumbnailFeature()->IsHidden());
    if (std::string(dialog->GetSelectedPath()).find("test3.sav") != std::string::npos) break;
  }
  ASSERT_TRUE(dialog->IsSelectionDamaged());
  host::Headless().ClearRecords();
  // Serves the first OK. The second finds no queued answer and goes through as agreed, which moves
  // the file.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_SHELL_SAVEDGAMEDAMAGED_TITLE"});
  EXPECT_EQ(SaveFile(3), random);
  ASSERT_EQ(g_poSaveRestoreDialog, dialog);
  EXPECT_EQ(dialog->GetSavedGameCount(), 6);
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  EXPECT_FALSE(std::filesystem::exists(m_user + "/user0/test3.sav"));
  EXPECT_EQ(m_root.Read("user/user0/test3.sav.damaged"), random);
  // Setting a file aside keeps the dialog open; just the list is made anew, one row shorter.
  ASSERT_EQ(g_poSaveRestoreDialog, dialog);
  EXPECT_EQ(dialog->GetSavedGameCount(), 5);
  EXPECT_EQ(Room()->restores, 0);
  dialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
  Frame();

  // Saving lists only the good one and takes a free number.
  SaveRestoreDialog* saving = Open(true);
  ASSERT_NE(saving, nullptr);
  EXPECT_EQ(saving->GetSavedGameCount(), 1);
  saving->GetNameBox()->SetText("Next");
  saving->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frame();
  // Number 3 is free again since its file was moved away. Numbers 1 and 2 are skipped although the
  // save dialog does not list their damaged files.
  EXPECT_STREQ(SaveFile(3).c_str() + 1, "Next");
  EXPECT_EQ(SaveFile(2), "");
  EXPECT_EQ(m_root.Read("user/user0/test3.sav.damaged"), random);
}

// A save the disk refuses says what and why, and the file saved before
// under the name stays whole.
TEST_F(SaveTest, ASaveTheDiskRefusesSaysWhyAndKeepsTheOldFile) {
  SaveAs("Kept");
  const std::string before = SaveFile(0);
  Room()->state[0] = 0xEE;
  const struct {
    host::WriteFailure why;
    // The number of bytes that can be written before the disk counts as full; -1 means no limit.
    int64_t limit;
    int createError;
  } cases[] = {{host::WriteFailure::NO_ROOM, 1000, 0}, {host::WriteFailure::NOT_ALLOWED, -1, EACCES}};
  for (const auto& c : cases) {
    host::Headless().ClearRecords();
    // Answers the question about the name already in use, which is the first of the two boxes; the
    // failure is the second.
    host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
    host::Headless().SetFileWriteLimit(c.limit);
    host::Headless().SetFileCreateError(c.createError);
    SaveAs("Kept");
    // Both faults are lifted before the checks, since a failed ASSERT would leave the test at once
    // with them still set.
    host::Headless().SetFileWriteLimit(-1);
    host::Headless().SetFileCreateError(0);
    ASSERT_EQ(host::Headless().ShownBoxes().size(), 2u);
    EXPECT_EQ(host::Headless().ShownBoxes()[1].text, NotSavedText(GetString("SID_SHELL_SAVEFAILED"), c.why));
    EXPECT_EQ(host::Headless().ShownBoxes()[1].caption, GetString("SID_SHELL_SAVEGAME"));
    EXPECT_EQ(SaveFile(0), before);
    // The new file is built under a temporary name, so a failed write never touches the old one,
    // and the unfinished copy must not stay behind.
    EXPECT_FALSE(std::filesystem::exists(m_user + "/user0/test0.sav.tmp"));
  }
}

TEST_F(SaveTest, OnlyTheSignedInPlayersSavedGamesAreListed) {
  SaveAs("Mine");
  // The file stays where it is and just the user's name changes. With nothing left to list,
  // opening returns null and shows a box instead of an empty dialog.
  Name(m_poShell->GetUser(), "Ben");
  host::Headless().ClearRecords();
  EXPECT_EQ(Open(false), nullptr);
  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_GENERIC_RESTORE"});
}

TEST_F(SaveTest, APersonWhoLeftIsReplacedUnlessTheGameNeedsThem) {
  SeatPerson(2, "Ben", "user1.log");
  SaveAs("With Ben");
  // The saved game still names this profile, but the person behind it no longer exists.
  std::filesystem::remove(m_user + "/user1.log");
  Room()->gameOver = true;
  host::Headless().ClearRecords();
  Restore("With Ben");
  EXPECT_EQ(Texts(), std::vector<std::string>{"SID_SHELL_REPLACINGDELETEDPLAYER"});
  // The seat is not left empty: a computer player with a character of its own takes it and the
  // restore goes on.
  EXPECT_TRUE(Seat(2)->IsComputer());
  EXPECT_NE(Seat(2)->GetCharacterNumber(), -1);
  EXPECT_EQ(Room()->restores, 1);

  // A game that cannot go on without them deletes the saved game.
  Room()->needsEveryone = true;
  host::Headless().ClearRecords();
  // The earlier restore did not rewrite the file, which still names Ben, so the same save can be
  // used for the second case.
  Restore("With Ben");
  EXPECT_EQ(Texts(), std::vector<std::string>{"SID_SHELL_RESTOREDELETEDPLAYER"});
  EXPECT_FALSE(std::filesystem::exists(m_user + "/user0/test0.sav"));
  EXPECT_EQ(Room()->restores, 1);
}

TEST_F(SaveTest, DeletingTheLastSavedGameClosesTheDialog) {
  SaveAs("One");
  SaveAs("Two");
  SaveRestoreDialog* dialog = Open(false);
  ASSERT_EQ(dialog->GetSavedGameCount(), 2);
  // No row is chosen by hand: the dialog opens with one selected, and after a deletion it selects
  // another, so the button can be pressed again.
  dialog->ButtonClicked(SaveRestoreDialog::ID_DELETE);
  EXPECT_EQ(dialog->GetSavedGameCount(), 1);
  EXPECT_TRUE(dialog->HasSelection());
  dialog->ButtonClicked(SaveRestoreDialog::ID_DELETE);
  EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
  EXPECT_FALSE(std::filesystem::exists(m_user + "/user0/test0.sav"));
  EXPECT_FALSE(std::filesystem::exists(m_user + "/user0/test1.sav"));
}

TEST_F(SaveTest, TypingANameSelectsItsSaveAndTheHelpFollowsThePointer) {
  // The buttons' and the list's pictures, so that they have a size to point at.
  auto add = [](int number, int w, int h) {
    std::vector<uint8_t> indices(static_cast<size_t>(w * h), 5);
    const texbytes::Cel cel = texbytes::EncodeOpaqueCel(indices, w, h, DM_BLEND);
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {{cel, cel, cel, cel}});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  };
  add(3300222, 84, 28);
  add(3300229, 84, 28);
  add(3300216, 232, 132);
  for (const char* name : {"beta", "Alpha", "gamma"}) SaveAs(name);
  SaveRestoreDialog* dialog = Open(true);
  ASSERT_NE(dialog, nullptr);
  // By name, whatever the case.
  ASSERT_EQ(dialog->GetSavedGameCount(), 3);
  EXPECT_STREQ(dialog->GetList()->GetItemText(0), "Alpha");
  EXPECT_STREQ(dialog->GetList()->GetItemText(1), "beta");
  EXPECT_STREQ(dialog->GetList()->GetItemText(2), "gamma");
  // A text control that does not exist gives "(none)", so the checks for empty text cannot pass
  // just because the control is missing.
  auto text = [dialog](int id) -> std::string { return dialog->GetText(id) ? dialog->GetText(id)->GetText() : "(none)"; };
  auto type = [dialog](char key) {
    kivEvent event;
    event.m_nType = EVT_KEY_PRESS;
    event.m_cKey = key;
    dialog->GetNameBox()->KeyPress(event);
  };
  for (char key : std::string("bet")) type(key);
  // The beginning of a name is not enough; a save is selected when the typed text is its whole
  // name.
  EXPECT_FALSE(dialog->HasSelection());
  EXPECT_EQ(text(SaveRestoreDialog::ID_TIME_TEXT), "");
  type('a');
  ASSERT_TRUE(dialog->HasSelection());
  EXPECT_STREQ(dialog->GetList()->GetSelectedItem()->GetText(), "beta");
  const int64_t written = SaveFileTime(dialog->GetSelectedPath());
  ASSERT_GT(written, 0);
  EXPECT_EQ(text(SaveRestoreDialog::ID_TIME_TEXT), FormatSaveTime(written));
  // Time 0 is the start of 1 January 1970 in UTC, a Thursday. Where local time lags behind UTC it
  // is still 31 December, a Wednesday, so the expected day depends on the machine's time zone.
  EXPECT_EQ(FormatSaveTime(0).substr(0, 3), host::ToLocalTime(0).day == 1 ? "Thu" : "Wed");
  EXPECT_EQ(text(SaveRestoreDialog::ID_SAVED_ON_TEXT), "SID_SHELL_SAVEDON_COLON");
  EXPECT_EQ(text(SaveRestoreDialog::ID_NAME_TEXT), "beta");
  // The text is now "betax", which names no save, so the selection and the texts that depend on it
  // are cleared; the backspace below brings them back.
  type('x');
  EXPECT_FALSE(dialog->HasSelection());
  EXPECT_EQ(text(SaveRestoreDialog::ID_TIME_TEXT), "");
  EXPECT_EQ(text(SaveRestoreDialog::ID_SAVED_ON_TEXT), "");
  EXPECT_EQ(text(SaveRestoreDialog::ID_NAME_TEXT), "");
  type(static_cast<char>(KEY_BACKSPACE));
  EXPECT_TRUE(dialog->HasSelection());
  // OK on an existing name asks before it saves over it.
  host::Headless().ClearRecords();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_SHELL_DUPLICATEGAMENAME"});

  // The help of each control in each mode.
  // A button that this small world draws without a picture is given a size
  // to point at. (The list, whose rows lie on its picture, is left out.)
  auto helpOver = [this](SaveRestoreDialog* d, kivFeature* feature) -> std::string {
    // Place, priority and number are passed back unchanged, so that nothing but the size is new.
    if (feature->GetWidth() <= 0 || feature->GetHeight() <= 0) feature->InitRect(40, 20, feature->GetX(), feature->GetY(), feature->GetPriority(), feature->GetID());
    // A control's place is relative to the dialog, so both are added; 4 more pixels put the
    // pointer inside the edge.
    m_oDriver.SendAt(EVT_MOUSE_MOVE, d->GetX() + feature->GetX() + 4, d->GetY() + feature->GetY() + 4);
    return d->GetHelpBox()->GetHelpText()->GetText();
  };
  Frame();
  EXPECT_EQ(helpOver(dialog, dialog->GetButton(SaveRestoreDialog::ID_OK)), "SID_SHELL_SAVEGAME_ROLLOVER1");
  EXPECT_EQ(helpOver(dialog, dialog->GetButton(SaveRestoreDialog::ID_CANCEL)), "SID_SHELL_SAVEGAME_ROLLOVER2");
  EXPECT_EQ(helpOver(dialog, dialog->GetThumbnailFeature()), "SID_SHELL_SAVEGAME_ROLLOVER4");
  EXPECT_EQ(helpOver(dialog, dialog->GetNameBox()), "SID_SHELL_SAVEGAME_ROLLOVER5");
  // A spot in the dialog away from the controls tried above: the help must be cleared and not keep
  // the last text.
  m_oDriver.SendAt(EVT_MOUSE_MOVE, dialog->GetX() + 300, dialog->GetY() + 12);
  EXPECT_STREQ(dialog->GetHelpBox()->GetHelpText()->GetText(), "");
  dialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
  Frame();

  dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  Frame();
  // The same controls have other help when restoring: OK goes from 1 to 6, Cancel from 2 to 7 and
  // the picture from 4 to 9.
  EXPECT_EQ(helpOver(dialog, dialog->GetButton(SaveRestoreDialog::ID_OK)), "SID_SHELL_SAVEGAME_ROLLOVER6");
  EXPECT_EQ(helpOver(dialog, dialog->GetButton(SaveRestoreDialog::ID_CANCEL)), "SID_SHELL_SAVEGAME_ROLLOVER7");
  EXPECT_EQ(helpOver(dialog, dialog->GetThumbnailFeature()), "SID_SHELL_SAVEGAME_ROLLOVER9");
  EXPECT_EQ(helpOver(dialog, dialog->GetButton(SaveRestoreDialog::ID_DELETE)), "SID_SHELL_SAVEGAME_ROLLOVER10");
  dialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
}

TEST_F(SaveTest, ThePictureIsTheScreenScaledDown) {
  // The left half dark blue, the right half orange: the picture halves too.
  FrameBuffer* buffer = gApp->m_poWindow->GetFrameBuffer();
  const int half = buffer->GetWidth() / 2;
  // Ends at half - 1 because the edge is included; the other half starts at half, with no gap or
  // overlap.
  buffer->FillRect(0, 0, half - 1, buffer->GetHeight() - 1, 0xFF400000, 2);
  buffer->FillRect(half, 0, buffer->GetWidth() - 1, buffer->GetHeight() - 1, 0xFF0080FF, 2);
  SaveRestoreDialog* dialog = Open(true);
  ASSERT_NE(dialog, nullptr);
  const uint8_t* picture = dialog->GetThumbnail();
  // Compares the three low bytes one by one and ignores the top one. Differences up to 8 pass, to
  // allow for rounding in the scaling: 0x40 and 0x48 are near, 0x40 and 0x49 are not.
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > 8 || d < -8) return false;
    }
    return true;
  };
  uint32_t left, right;
  // The two colours are read from the picture's own top corners, so the test does not depend on
  // the order of the colour bytes.
  std::memcpy(&left, picture, 4);
  std::memcpy(&right, picture + 4 * (SAVED_GAME_THUMB_WIDTH - 1), 4);
  for (int y = 0; y < SAVED_GAME_THUMB_HEIGHT; ++y)
    for (int x = 0; x < SAVED_GAME_THUMB_WIDTH; ++x) {
      // The three middle columns are left out, since scaling may mix both colours where the halves
      // meet.
      if (x >= SAVED_GAME_THUMB_WIDTH / 2 - 1 && x <= SAVED_GAME_THUMB_WIDTH / 2 + 1) continue;
      uint32_t value;
      std::memcpy(&value, picture + 4 * (y * SAVED_GAME_THUMB_WIDTH + x), 4);
      ASSERT_TRUE(near(value, x < SAVED_GAME_THUMB_WIDTH / 2 ? left : right)) << x << "," << y;
    }
  // Without this a picture of a single colour would pass all the checks above.
  EXPECT_FALSE(near(left, right));
  dialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
}

TEST(ProfileFileName, OnlyTheProfilesOfThePlayersQualify) {
  // The number runs from 0 to 99, written without leading zeros; the names refused below show that
  // case, extra characters and folders count too.
  for (const char* name : {"user0.log", "user7.log", "user99.log"}) EXPECT_TRUE(IsProfileFileName(name)) << name;
  for (const char* name : {"", "user.log", "user100.log", "user-1.log", "user07.log", "user7.logx", "user7.lo",
                           "../x", "user1/../x", "User1.log", "user 1.log", "user+1.log"})
    EXPECT_FALSE(IsProfileFileName(name)) << name;
  EXPECT_FALSE(IsProfileFileName(nullptr));
}

}  // namespace

namespace {

// The file's one sync function, through the round trip every record takes.
TEST(SavedGameRecord, RoundTripsAndRefusesEveryCutCopy) {
  // The limits stand for what the room expects. The game below has to match them exactly, with 2
  // seats, 3 settings bytes and 5 state bytes, or the sync reports a problem.
  SavedGameLimits limits;
  limits.seats = 2;
  limits.settingsSize = 3;
  limits.stateSize = 5;
  SavedGame game;
  game.header.whichGame = 7;
  std::snprintf(game.header.name, sizeof game.header.name, "Evening");
  game.header.thumbnail[10] = 0xAB;
  game.players.resize(2);
  game.players[0].type = PLAYER_PORTRAIT;
  std::snprintf(game.players[0].profile, sizeof game.players[0].profile, "user3.log");
  game.players[1].type = PLAYER_COMPUTER;
  game.players[1].character = 12;
  game.settings = {1, 2, 3};
  game.state = {9, 8, 7, 6, 5};
  // One function both writes and reads, so field order cannot differ between the two directions;
  // it must report no problem either way.
  auto sync = [&limits](RecordStream& s, SavedGame& g) {
    EXPECT_EQ(SyncSavedGame(s, limits, g), SavedGameProblem::NONE);
  };
  const std::string bytes = roundtrip::Expect(game, sync);
  // Behind the seats lie 4 + 3 bytes of settings and 4 + 5 of state, each block led by its size.
  EXPECT_EQ(bytes.size(), SAVED_GAME_HEADER_SIZE + 2 * SAVED_GAME_PLAYER_SIZE + 4 + 3 + 4 + 5);
  EXPECT_EQ(WriteSavedGame(game), bytes);
  // A cut copy is damage, never a half-read game.
  for (size_t size : {size_t{0}, size_t{100}, bytes.size() - 6, bytes.size() - 1}) {
    // A new game for each cut. Taking 6 bytes off leaves three of the four bytes of the state's
    // size; taking 1 off leaves the size whole and the state one byte short.
    SavedGame back;
    EXPECT_EQ(ReadSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), size, limits, back),
              SavedGameProblem::DAMAGED)
        << size;
  }
}

}  // namespace
