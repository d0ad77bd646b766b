// The casino's saved games, through a test table whose state is a small
// record (the blackjack table saves none): a save read back restores the
// same state; a save of another room, a damaged file and sizes the game no
// longer has are refused with their messages and change nothing; a hundred
// saves are the most; with none the restore says so and opens nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "casinotesting.h"
#include "casinotestgame.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivlistbox.h"
#include "shell/gamesaver.h"
#include "shell/savedialog.h"
#include "shell/shelldialogs.h"
#include "support/savedialogdriving.h"

namespace {

using casinotest::TableRecord;
using casinotest::TestTableGame;
using casinotest::TestTableRoom;

void PutInt(std::string& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

class CasinoSavedGamesTest : public casinotest::TestTableWorld {
 protected:
  void SetUp() override {
    TestTableWorld::SetUp();
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    m_oDriver.EnterGame(0, 1);
    ASSERT_NE(Table(), nullptr);
    Table()->record = {7, 1250, {1, 14, 27, 40, 51, 3}};
    host::Headless().ClearRecords();
  }
  TestTableRoom* Table() { return dynamic_cast<TestTableRoom*>(GetCurrentRoom()); }
  SaveRestoreDialog* Open(bool save) { return savedialogtest::OpenSaveDialog(Table(), save); }
  void SaveAs(const char* name) {
    ASSERT_TRUE(savedialogtest::SaveAs(Table(), name));
    Frame();
  }
  std::string SavePath(int number) { return m_user + "/user0/table" + std::to_string(number) + ".sav"; }
  std::string SaveFile(int number) { return m_root.Read("user/user0/table" + std::to_string(number) + ".sav"); }
  void WriteSaveFile(int number, const std::string& bytes) {
    m_root.Write("user/user0/table" + std::to_string(number) + ".sav", bytes);
  }
  // The message boxes shown since the last clear: text and caption.
  std::vector<std::pair<std::string, std::string>> Shown() {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& box : host::Headless().ShownBoxes()) shown.emplace_back(box.text, box.caption);
    return shown;
  }
  size_t SeatsEnd() {
    return SAVED_GAME_HEADER_SIZE + static_cast<size_t>(shell->GetMaxPlayersInAnyGame()) * SAVED_GAME_PLAYER_SIZE;
  }
};

TEST_F(CasinoSavedGamesTest, ASaveReadBackRestoresTheSameState) {
  const uint64_t hash = m_oDriver.StateHash();
  SaveAs("Late table");
  EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
  EXPECT_TRUE(Shown().empty());
  // Header, a record for each seat, blackjack's block of the profile and
  // the table's record, each block after its size.
  const std::string file = SaveFile(0);
  ASSERT_EQ(file.size(), SeatsEnd() + 4 + BlackjackRoomInterface::SETTINGS_SIZE + 4 + casinotest::TABLE_RECORD_SIZE);
  EXPECT_EQ(static_cast<uint8_t>(file[0]), 0);
  EXPECT_STREQ(file.c_str() + 1, "Late table");

  Table()->record = {};
  ASSERT_NE(m_oDriver.StateHash(), hash);
  SaveRestoreDialog* dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetSavedGameCount(), 1);
  EXPECT_STREQ(dialog->GetList()->GetItemText(0), "Late table");
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frame();
  for (const auto& [text, caption] : Shown()) ADD_FAILURE() << text << " / " << caption;
  EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
  EXPECT_EQ(m_oDriver.StateHash(), hash);
  EXPECT_EQ(Table()->record.pot, 1250);
  EXPECT_TRUE(Table()->IsRestoredGame());
}

// A file made unreadable or from another room is not even listed; one that
// changes under an open dialog is refused when OK is pressed, with its
// message, and the table, the seats and the file stay as they were.
TEST_F(CasinoSavedGamesTest, DamagedForeignAndResizedSavesAreRefused) {
  SaveAs("Good");
  const std::string good = SaveFile(0);
  const size_t settingsAt = SeatsEnd();
  const size_t stateAt = settingsAt + 4 + BlackjackRoomInterface::SETTINGS_SIZE;
  Table()->record.round = 8;
  const uint64_t hash = m_oDriver.StateHash();
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    const char* message;
    bool foreign = false;
  } cases[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 3); }, "SID_SHELL_RESTOREDAMAGED"},
      {"cut in the header", [](std::string& b) { b.resize(100); }, "SID_SHELL_RESTOREDAMAGED"},
      {"another room's", [](std::string& b) { b[0] = 1; }, "SID_SHELL_RESTOREDAMAGED", true},
      {"other settings size", [&](std::string& b) { PutInt(b, settingsAt, 40); }, "SID_SHELL_RESTORECHANGESIZE"},
      {"other state size", [&](std::string& b) {
         PutInt(b, stateAt, casinotest::TABLE_RECORD_SIZE + 4);
         b.append(4, '\0');
       }, "SID_SHELL_RESTORECHANGESIZE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.change(bytes);
    // Listed while good, changed before OK.
    WriteSaveFile(0, good);
    SaveRestoreDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    dialog->SelectRow(dialog->FindSavedGame("Good"));
    WriteSaveFile(0, bytes);
    host::Headless().ClearRecords();
    dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{{c.message, "SID_GENERIC_RESTORE"}}));
    // Another room's save is also reported as an assertion.
    EXPECT_EQ(host::Headless().DebugText().find("Assert: false\tsavegame") != std::string::npos, c.foreign);
    EXPECT_EQ(m_oDriver.StateHash(), hash);
    EXPECT_FALSE(Table()->IsRestoredGame());
    EXPECT_EQ(SaveFile(0), bytes);
    if (g_poSaveRestoreDialog) g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
    Frame();

    // Found so when the dialog opens, a damaged save (another room's too)
    // is listed as damaged; a save of another version of the table is
    // listed, to be refused as above.
    host::Headless().ClearRecords();
    SaveRestoreDialog* again = Open(false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSavedGameCount(), 1);
    EXPECT_EQ(again->IsSelectionDamaged(), std::string(c.message) == "SID_SHELL_RESTOREDAMAGED");
    again->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
    Frame();
  }
}

TEST_F(CasinoSavedGamesTest, WithoutSavesTheRestoreSaysSoAndOpensNothing) {
  EXPECT_EQ(Open(false), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{
                         {"SID_SHELL_NOSAVEDGAMES", "SID_GENERIC_RESTORE"}}));
}

// A hundred listed saves: a new name is refused, an empty one asks for a
// name, a listed one asks before saving over it.
TEST_F(CasinoSavedGamesTest, AHundredSavesAreTheMost) {
  SaveAs("Save 0");
  const std::string first = SaveFile(0);
  for (int number = 1; number < MAX_SAVED_GAMES; ++number) {
    std::string bytes = first;
    std::snprintf(bytes.data() + 1, SAVED_GAME_NAME_SIZE, "Save %d", number);
    WriteSaveFile(number, bytes);
  }
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> shown;
  } cases[] = {
      {"One more", {{"SID_SHELL_TOOMANYSAVEDGAMES", "SID_SHELL_SAVEGAME"}}},
      {"Save 42", {{"SID_SHELL_SAVEDGAMEEXISTS", "SID_SHELL_DUPLICATEGAMENAME"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveRestoreDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSavedGameCount(), MAX_SAVED_GAMES);
    host::Headless().ClearRecords();
    host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
    Table()->record.round = 42;
    dialog->GetNameBox()->SetText(c.name);
    dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
    Frame();
    EXPECT_EQ(Shown(), c.shown);
    if (g_poSaveRestoreDialog) g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
    Frame();
  }
  // Nothing new was written; the save over "Save 42" holds round 42.
  EXPECT_FALSE(std::filesystem::exists(SavePath(MAX_SAVED_GAMES)));
  const std::string over = SaveFile(42);
  ASSERT_EQ(over.size(), first.size());
  EXPECT_EQ(static_cast<uint8_t>(over[over.size() - casinotest::TABLE_RECORD_SIZE]), 42);
}

TEST_F(CasinoSavedGamesTest, AnEmptyNameIsAskedFor) {
  SaveAs("");
  EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{
                         {"SID_SHELL_MUSTNAMEGAME", "SID_SHELL_SAVEGAME"}}));
  EXPECT_FALSE(std::filesystem::exists(SavePath(0)));
}

}  // namespace
