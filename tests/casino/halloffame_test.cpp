// The hall of fame: the file's defaults, its reading (a damaged record or
// string mended, a damaged file replaced), the rules of a broken record,
// the induction once per record and visit, the game line, and the dialog
// drawing a made-face holder from the stored bytes alone.
#include "casino/halloffame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "casino/casinoplayer.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "casino/halloffamedialog.h"
#include "casino/hofanimation.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/sprite.h"
#include "shell/facecreator.h"
#include "shell/facerecord.h"
#include "shell/gamesettings.h"
#include "shell/notsaved.h"
#include "tests/casino/casinotesting.h"
#include "tests/support/roundtrip.h"
#include "tools/common/texbytes.h"

namespace {

int32_t ReadInt(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

size_t RecordAt(int rec) { return 12 + 184 * static_cast<size_t>(rec); }

class HallOfFameTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    m_szFile = m_user + "/hof9.dat";
  }

  // The casino at its table with Maud signed in at seat 0.
  void StartAtTable() {
    shell = MakeCasino();
    AddInductionPicture();
    Start(shell);
    shell->GoToRoom(0, false);
    Frames(2);
    maud = shell->GetCasinoPlayer(0);
    maud->Init(0, PLAYER_PORTRAIT);
    std::snprintf(maud->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Maud");
  }

  // A small induction picture of 12 cels, so that it plays as in the program.
  static void AddInductionPicture() {
    std::vector<texbytes::Cel> loop;
    for (int i = 0; i < 12; ++i)
      loop.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(4, static_cast<uint8_t>(i + 1)), 2, 2, DM_BLEND));
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {loop});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(
        new TSprite(RT_TEX, HofAnimation::VIEW, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }

  static std::string Read(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
      std::fclose(f);
    }
    return bytes;
  }
  std::string FileBytes() const { return Read(m_szFile); }
  // Where a damaged file is kept.
  std::string ReadAside() const { return Read(m_szFile + ".bad"); }
  void WriteFile(const std::string& bytes) const {
    FILE* f = std::fopen(m_szFile.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // The file of a fresh hall of fame, as the sync writes it.
  static std::string DefaultBytes() {
    HallOfFame hall;
    hall.SetPath("");
    hall.ResetAll();
    RecordStream out;
    hall.Sync(out);
    return out.Bytes();
  }

  HofAnimation* Induction() { return epoCasinoRoom ? epoCasinoRoom->GetHofAnimation() : nullptr; }
  bool InductionPlays() { return Induction() && Induction()->IsBusy(); }
  void RunInductionOut() {
    for (int i = 0; i < 200 && InductionPlays(); ++i) Frame();
    ASSERT_FALSE(InductionPlays());
  }

  std::string m_szFile;
  CasinoShell* shell = nullptr;
  CasinoPlayer* maud = nullptr;
};

TEST_F(HallOfFameTest, AFirstStartWritesTheTenDefaultRecordsArmed) {
  shell = MakeCasino();
  Start(shell);
  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 1852u);
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) EXPECT_EQ(bytes[static_cast<size_t>(rec)], 1) << rec;
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[11], 0);
  struct Row {
    int rec;
    int32_t dollars, count, game, machine, picture, character;
    uint8_t human;
  } const rows[] = {
      {0, 650000, 0, -1, -1, 1012105, 23, 0}, {1, 10, 0, 0, -1, 1012107, -1, 1}, {3, 0, 12, 2, -1, 1012127, 22, 0},
      {4, 25000, 0, 4, 14, 1012147, -1, 1},   {9, 0, 8, -1, -1, 1012117, -1, 1},
  };
  for (const Row& r : rows) {
    const size_t at = RecordAt(r.rec);
    EXPECT_EQ(ReadInt(bytes, at), 1000 + r.rec);
    EXPECT_STREQ(bytes.c_str() + at + 4, HallOfFame::GetDefaultHolder(r.rec));
    EXPECT_EQ(ReadInt(bytes, at + 68), r.picture) << r.rec;
    EXPECT_EQ(ReadInt(bytes, at + 72), r.dollars) << r.rec;
    EXPECT_EQ(ReadInt(bytes, at + 80), r.count) << r.rec;
    EXPECT_EQ(ReadInt(bytes, at + 88), r.game) << r.rec;
    EXPECT_EQ(ReadInt(bytes, at + 92), r.machine) << r.rec;
    EXPECT_EQ(static_cast<uint8_t>(bytes[at + 172]), r.human) << r.rec;
    EXPECT_EQ(ReadInt(bytes, at + 176), -1) << r.rec;
    EXPECT_EQ(ReadInt(bytes, at + 180), r.character) << r.rec;
    EXPECT_EQ(std::strlen(bytes.c_str() + at + 56), 8u) << "mm/dd/yy";
  }
  EXPECT_STREQ(HallOfFame::GetTitle(0), "Biggest Kahuna");
  EXPECT_STREQ(HallOfFame::GetTitle(9), "Most Keno Hits");
}

TEST_F(HallOfFameTest, TheRecordSyncsBothWaysAndACutRecordFails) {
  shell = MakeCasino();
  Start(shell);
  HallOfFameRecord record = shell->GetHallOfFame()->GetRecord(4);
  record.face.pieces[HEAD] = 1020100;
  record.face.offsetX[NOSE] = -3;
  const std::string bytes = roundtrip::Expect(record, [](RecordStream& s, HallOfFameRecord& r) { r.Sync(s); });
  EXPECT_EQ(bytes.size(), static_cast<size_t>(HallOfFameRecord::SIZE));
  roundtrip::ExpectEveryCutFails<HallOfFameRecord>(bytes, [](RecordStream& s, HallOfFameRecord& r) { r.Sync(s); });
}

TEST_F(HallOfFameTest, DamagedRecordsAndFilesAreMendedOnLoad) {
  shell = MakeCasino();
  Start(shell);
  HallOfFame& hall = *shell->GetHallOfFame();
  std::string bytes = DefaultBytes();
  // Record 1 is a sound record of someone else, with a name and a date that
  // fill their fields without a terminator.
  std::memset(&bytes[RecordAt(1) + 4], 'A', 52);
  std::memset(&bytes[RecordAt(1) + 56], '9', 12);
  bytes[RecordAt(1) + 72] = 99;
  // Record 3's id was altered; record 0's computer holder is no character
  // this program knows; record 5 says nothing of how to draw its holder.
  bytes[RecordAt(3)] = 7;
  bytes[RecordAt(0) + 180] = 99;
  bytes[RecordAt(5) + 172] = 0;
  WriteFile(bytes);
  host::Headless().ClearRecords();
  hall.Load();
  // The damaged file is kept aside, and the player hears where.
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_CASINO_HALLOFFAMEDAMAGED_TITLE");
  EXPECT_EQ(ReadAside(), bytes);
  EXPECT_EQ(std::string(hall.GetRecord(1).name), std::string(51, 'A'));
  EXPECT_EQ(std::string(hall.GetRecord(1).date), std::string(11, '9'));
  EXPECT_EQ(hall.GetRecord(1).dollars, 99) << "a sound record is kept";
  EXPECT_EQ(hall.GetRecord(3).id, 1003);
  EXPECT_EQ(hall.GetRecord(3).count, 12);
  EXPECT_EQ(hall.GetRecord(0).character, 23);
  EXPECT_EQ(hall.GetRecord(5).human, 1);

  // A short file is all defaults, written back at once; the short one is
  // kept aside. A sound file says nothing.
  WriteFile(bytes.substr(0, 1000));
  host::Headless().ClearRecords();
  hall.Load();
  EXPECT_EQ(hall.GetRecord(1).dollars, 10);
  EXPECT_EQ(FileBytes().size(), 1852u);
  EXPECT_EQ(ReadAside(), bytes.substr(0, 1000));
  EXPECT_EQ(host::Headless().ShownBoxes().size(), 1u);
  host::Headless().ClearRecords();
  hall.Load();
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
}

// What no table writes is damage: a record with a name or date nobody typed,
// money below nothing or past 99 cents, a count below nothing, or a flag that
// is neither on nor off is reset to the house's holder, the others kept.
TEST_F(HallOfFameTest, OutOfRangeRecordsAreReset) {
  shell = MakeCasino();
  Start(shell);
  HallOfFame& hall = *shell->GetHallOfFame();
  const std::string good = DefaultBytes();
  const struct {
    const char* what;
    size_t offset;  // in record 1
    uint8_t value;
  } cases[] = {{"a control character in the name", 4 + 1, 0x02}, {"an empty name", 4, 0},
               {"a control character in the date", 56, 0x1B},    {"negative dollars", 72 + 3, 0x80},
               {"cents past 99", 76, 100},                       {"a negative count", 80 + 3, 0xFF},
               {"a face flag of 3", 172, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    // A sound record of someone else, kept: $77.
    std::memcpy(&bytes[RecordAt(4) + 72], "\x4D\0\0\0", 4);
    bytes[RecordAt(1) + c.offset] = static_cast<char>(c.value);
    WriteFile(bytes);
    host::Headless().ClearRecords();
    hall.Load();
    EXPECT_STREQ(hall.GetRecord(1).name, HallOfFame::GetDefaultHolder(1));
    EXPECT_EQ(hall.GetRecord(1).dollars, 10);
    EXPECT_EQ(hall.GetRecord(4).dollars, 77);
    EXPECT_EQ(host::Headless().ShownBoxes().size(), 1u);
    EXPECT_EQ(ReadAside(), bytes);
  }
}

// A write the disk refuses keeps the records in memory and the old file
// whole, says so once for the run, and leaves the save pending for the next
// round's end.
TEST_F(HallOfFameTest, AFailedSaveIsToldOnceAndStaysPending) {
  shell = MakeCasino();
  Start(shell);
  HallOfFame& hall = *shell->GetHallOfFame();
  const std::string before = FileBytes();
  host::Headless().ClearRecords();
  host::Headless().SetFileCreateError(EROFS);
  EXPECT_FALSE(hall.Save());
  EXPECT_FALSE(hall.Save());
  host::Headless().SetFileCreateError(0);
  EXPECT_TRUE(hall.IsSavePending());
  EXPECT_EQ(FileBytes(), before);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text,
            NotSavedText("SID_CASINO_HALLOFFAMENOTSAVED", host::WriteFailure::NOT_ALLOWED));
  hall.SaveIfPending();
  EXPECT_FALSE(hall.IsSavePending());
}

TEST_F(HallOfFameTest, TheKahunaFallsToAnEqualBankrollTheOthersNeedMore) {
  shell = MakeCasino();
  Start(shell);
  const HallOfFame& hall = *shell->GetHallOfFame();
  struct Case {
    int rec;
    Money amount;
    bool broken;
  } const money[] = {
      {0, MakeMoney(650000, 0), true},   {0, MakeMoney(649999, 99), false}, {1, MakeMoney(10, 0), false},
      {1, MakeMoney(10, 1), true},       {2, MakeMoney(12500, 0), false},   {5, MakeMoney(5000, 1), true},
      {3, MakeMoney(1000000, 0), false},  // a count record takes no money
  };
  for (const Case& c : money) EXPECT_EQ(hall.IsRecordBroken(c.rec, c.amount), c.broken) << c.rec;
  EXPECT_FALSE(hall.IsRecordBroken(3, 12));
  EXPECT_TRUE(hall.IsRecordBroken(3, 13));
  EXPECT_FALSE(hall.IsRecordBroken(0, 1000000000)) << "a money record takes no count";
}

TEST_F(HallOfFameTest, APlayersBankrollAndSessionChallengeTheRecords) {
  StartAtTable();
  HallOfFame& hall = *shell->GetHallOfFame();
  CasinoPlayerBank bank = maud->GetBank();
  bank.bankroll = MakeMoney(600000, 0);
  maud->StoreBank(bank);
  maud->AddToBankroll(MakeMoney(50000, 0));
  EXPECT_STREQ(hall.GetRecord(0).name, "Maud");
  EXPECT_EQ(hall.GetRecord(0).dollars, 650000);
  EXPECT_EQ(hall.GetRecord(0).game, -1) << "the Kahuna shows no game";
  EXPECT_EQ(hall.GetRecord(0).human, 1);
  // Written with the profiles at the round's end.
  EXPECT_TRUE(hall.IsSavePending());
  EXPECT_STRNE(FileBytes().c_str() + RecordAt(0) + 4, "Maud");
  maud->SaveIfPending();
  EXPECT_FALSE(hall.IsSavePending());
  EXPECT_STREQ(FileBytes().c_str() + RecordAt(0) + 4, "Maud");

  maud->AddHandResult(MakeMoney(10, 0));
  EXPECT_STRNE(hall.GetRecord(1).name, "Maud") << "a session equal to the record does not take it";
  maud->AddHandResult(MakeMoney(0, 1));
  EXPECT_STREQ(hall.GetRecord(1).name, "Maud");
  EXPECT_EQ(hall.GetRecord(1).game, 0);
  EXPECT_EQ(hall.GetRecord(1).machine, 0);
  EXPECT_EQ(hall.FormatGame(1), "Blackjack");
}

TEST_F(HallOfFameTest, ATournamentsWinnerChallengesTheBestTournament) {
  StartAtTable();
  HallOfFame& hall = *shell->GetHallOfFame();
  CasinoPlayerBank bank = maud->GetBank();
  bank.bankroll = MakeMoney(5000, 0);
  maud->StoreBank(bank);
  epoCasinoRoom->OfferTournamentRecord(*maud);
  EXPECT_STRNE(hall.GetRecord(HOF_RECORD_BEST_TOURNAMENT).name, "Maud") << "an equal bankroll does not take it";
  bank.bankroll = MakeMoney(7250, 50);
  maud->StoreBank(bank);
  epoCasinoRoom->OfferTournamentRecord(*maud);
  EXPECT_STREQ(hall.GetRecord(HOF_RECORD_BEST_TOURNAMENT).name, "Maud");
  EXPECT_EQ(hall.GetRecord(HOF_RECORD_BEST_TOURNAMENT).dollars, 7250);
  EXPECT_EQ(hall.GetRecord(HOF_RECORD_BEST_TOURNAMENT).cents, 50);
}

TEST_F(HallOfFameTest, EachRecordIsCelebratedOncePerVisitAndNeverOverItself) {
  StartAtTable();
  HallOfFame& hall = *shell->GetHallOfFame();
  ASSERT_NE(epoCasinoRoom, nullptr);
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) EXPECT_TRUE(hall.IsArmed(rec));
  hall.OfferCount(*maud, 3, 13);
  ASSERT_TRUE(InductionPlays());
  // It shows from its script's first state, at the next frame.
  Frame();
  EXPECT_FALSE(Induction()->IsHidden());
  EXPECT_FALSE(hall.IsArmed(3));
  // Another record falls while it plays: it is not started again.
  const int cel = (Frames(4), Induction()->GetCel());
  hall.OfferCount(*maud, 3, 14);
  hall.OfferMoney(*maud, 1, MakeMoney(20, 0));
  EXPECT_GE(Induction()->GetCel(), cel);
  RunInductionOut();
  EXPECT_TRUE(Induction()->IsHidden());

  hall.OfferCount(*maud, 3, 15);
  EXPECT_FALSE(InductionPlays()) << "record 3 was celebrated in this visit";
  EXPECT_EQ(hall.GetRecord(3).count, 15);

  shell->GoToRoom(0, false);
  Frames(2);
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) EXPECT_TRUE(hall.IsArmed(rec)) << rec;
  hall.OfferCount(*maud, 3, 16);
  EXPECT_TRUE(InductionPlays());
}

TEST_F(HallOfFameTest, TheGameLine) {
  shell = MakeCasino();
  Start(shell);
  HallOfFame& hall = *shell->GetHallOfFame();
  std::string bytes = DefaultBytes();
  auto setGame = [&](int rec, int32_t game, int32_t machine) {
    for (int i = 0; i < 4; ++i) {
      bytes[RecordAt(rec) + 88 + static_cast<size_t>(i)] = static_cast<char>((game >> (8 * i)) & 0xFF);
      bytes[RecordAt(rec) + 92 + static_cast<size_t>(i)] = static_cast<char>((machine >> (8 * i)) & 0xFF);
    }
  };
  setGame(2, 4, 3);
  setGame(5, 0, 0);
  setGame(6, 7, -1);
  WriteFile(bytes);
  hall.Load();
  EXPECT_EQ(hall.FormatGame(0), "---");
  EXPECT_EQ(hall.FormatGame(4), std::string("Slots: ") + HallOfFame::GetSlotMachineName(14));
  EXPECT_EQ(hall.FormatGame(2), "Slots") << "only the slot record names its machine";
  EXPECT_EQ(hall.FormatGame(5), "Blackjack");
  EXPECT_EQ(hall.FormatGame(6), "---") << "no game under that number";
  struct Machine {
    int machine;
    const char* name;
  } const machines[] = {{-1, "Slots"},        {0, "Cherry Jubilee"},  {17, "Big Top"},
                        {18, "Penny Palace"}, {21, "Penny Palace"},   {22, "Quarter Castle"},
                        {26, "Dollar Dome"},  {29, "Dollar Dome"},    {30, "Slots"}};
  for (const Machine& m : machines) EXPECT_STREQ(HallOfFame::GetSlotMachineName(m.machine), m.name) << m.machine;
}

TEST_F(HallOfFameTest, AMadeFaceHolderIsDrawnFromTheRecordAfterTheProfileIsGone) {
  StartAtTable();
  HallOfFame& hall = *shell->GetHallOfFame();
  FaceRecord face;
  face.pieces[HEAD] = 1020004;
  face.pieces[MOUTH] = 1020030;
  face.skin = 2;
  face.offsetY[MOUTH] = 3;
  std::filesystem::create_directories(GetFaceFolder());
  ASSERT_TRUE(WriteFaceFile("0000001.fac", face));
  maud->GetSettings().m_nPlayerType = PLAYER_FACE;
  std::snprintf(maud->GetSettings().m_szFaceFile, GameSettings::FACE_FILE_SIZE, "%s", "0000001.fac");
  hall.OfferMoney(*maud, 2, MakeMoney(20000, 0));
  ASSERT_EQ(hall.GetRecord(2).picture, -1);
  std::filesystem::remove(GetFacePath("0000001.fac"));
  maud->Init(0, PLAYER_PORTRAIT);

  hall.OpenDialog();
  CasinoHallOfFameDialog* dialog = hall.GetDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetFace(2), nullptr);
  EXPECT_TRUE(dialog->GetFace(2)->GetRecord() == face);
  EXPECT_TRUE(dialog->GetFace(2)->IsShown());
  EXPECT_STREQ(dialog->GetText(CasinoHallOfFameDialog::TextId(2, CasinoHallOfFameDialog::HOLDER))->GetText(), "Maud");
  EXPECT_STREQ(dialog->GetText(CasinoHallOfFameDialog::TextId(2, CasinoHallOfFameDialog::VALUE))->GetText(),
               "$20,000.00");
  // A portrait holder shows its picture; a computer holder its figure.
  EXPECT_NE(dialog->GetPortraitFront(1), nullptr);
  ASSERT_NE(dialog->GetHolder(3), nullptr);
  EXPECT_NE(dialog->GetHolder(3)->GetCharacter(), nullptr);
  m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 27);
  EXPECT_EQ(hall.GetDialog(), nullptr);
}

// A computer gambler's record keeps the figure's number: after the gambler
// has left the seat (another sits there, with nothing of his kept) and the
// hall is read back from its file, the dialog builds that figure for a
// holder of its own, with no profile behind it.
TEST_F(HallOfFameTest, AComputerHolderIsDrawnFromTheRecordAfterLeavingTheTable) {
  StartAtTable();
  HallOfFame& hall = *shell->GetHallOfFame();
  CasinoPlayer* seat = shell->GetCasinoPlayer(1);
  seat->Init(1, PLAYER_COMPUTER);
  seat->SetCharacter(24);
  std::snprintf(seat->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Marcus");
  hall.OfferMoney(*seat, 0, MakeMoney(2000000, 0));
  ASSERT_EQ(hall.GetRecord(0).character, 24);
  ASSERT_TRUE(hall.Save());
  seat->Init(1, PLAYER_COMPUTER);
  seat->SetCharacter(19);
  std::snprintf(seat->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Anne");
  hall.ResetRecord(0);
  ASSERT_TRUE(hall.LoadFile());

  hall.OpenDialog();
  CasinoHallOfFameDialog* dialog = hall.GetDialog();
  ASSERT_NE(dialog, nullptr);
  Player* holder = dialog->GetHolder(0);
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder, static_cast<Player*>(seat));
  EXPECT_TRUE(holder->IsComputer());
  EXPECT_EQ(holder->GetCharacterNumber(), 24);
  EXPECT_STREQ(holder->GetProfilePath(), "");
  EXPECT_NE(holder->GetCharacter(), nullptr);
  EXPECT_EQ(dialog->GetFace(0), nullptr);
  EXPECT_EQ(dialog->GetPortraitFront(0), nullptr);
  EXPECT_STREQ(dialog->GetText(CasinoHallOfFameDialog::TextId(0, CasinoHallOfFameDialog::HOLDER))->GetText(), "Marcus");
  EXPECT_STREQ(dialog->GetText(CasinoHallOfFameDialog::TextId(0, CasinoHallOfFameDialog::VALUE))->GetText(),
               "$2,000,000.00");
  m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 27);
  EXPECT_EQ(hall.GetDialog(), nullptr);
}

}  // namespace

namespace {

// The fuzz target's seeds are the sync's own bytes: a sound file, one with
// unterminated strings and altered ids, and a cut-short one. With
// PELLOR_WRITE_HOF_SEEDS set the test writes them afresh; otherwise each
// must read (or, cut short, fail) as it did when made.
TEST_F(HallOfFameTest, TheFuzzSeedsAreTheSyncsOwnBytes) {
  shell = MakeCasino();
  Start(shell);
  std::string sound = DefaultBytes();
  // A fixed date, so that the seeds do not change from day to day.
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) std::memcpy(&sound[RecordAt(rec) + 56], "12/17/26", 9);
  std::string damaged = sound;
  std::memset(&damaged[RecordAt(1) + 4], 'Z', 64);
  damaged[RecordAt(3)] = 0;
  damaged[RecordAt(0) + 180] = 77;
  const std::string folder = std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/halloffame_fuzz/";
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"defaults", sound}, {"unterminated-and-altered", damaged}, {"cut-short", sound.substr(0, 1000)}};
  for (const auto& seed : seeds) {
    if (std::getenv("PELLOR_WRITE_HOF_SEEDS")) {
      std::filesystem::create_directories(folder);
      FILE* f = std::fopen((folder + seed.name).c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), f);
      std::fclose(f);
    }
    std::string stored;
    FILE* f = std::fopen((folder + seed.name).c_str(), "rb");
    ASSERT_NE(f, nullptr) << seed.name;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) stored.append(buffer, n);
    std::fclose(f);
    EXPECT_EQ(stored, seed.bytes) << seed.name;
  }
}

}  // namespace
