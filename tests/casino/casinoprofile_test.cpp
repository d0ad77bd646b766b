// The casino's profile: its 900-byte settings record with the casino's
// defaults, the bank block after it and blackjack's block, read defensively.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "tests/casino/casinotesting.h"
#include "tests/support/roundtrip.h"

namespace {

constexpr int32_t kBlackjackBlock = 56;

class CasinoProfileTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    path = m_user + "/maud.log";
  }

  // A profile file: the settings record of the given size (the casino's
  // one of a person, Maud, or zeros), the bank and blackjack's block of the
  // given size.
  void WriteProfile(int32_t recordSize, int32_t blackjackSize, int32_t dollars) {
    RecordStream out;
    out.Sync(recordSize);
    if (recordSize == CasinoShell::SETTINGS_RECORD_SIZE) {
      GameSettings maud;
      maud.m_nPlayerType = PLAYER_PORTRAIT;
      std::snprintf(maud.m_szName, sizeof maud.m_szName, "Maud");
      shell->SyncSettingsRecord(out, maud);
    } else {
      out.Skip(static_cast<size_t>(recordSize));
    }
    int32_t bankSize = CasinoPlayerBank::SIZE;
    out.Sync(bankSize);
    WriteBank(out, dollars);
    out.Sync(blackjackSize);
    out.Skip(static_cast<size_t>(blackjackSize));
    std::ofstream(path, std::ios::binary) << out.Bytes();
  }
  void WriteBank(RecordStream& out, int32_t dollars) {
    CasinoPlayerBank bank;
    bank.bankroll = MakeMoney(dollars, 0);
    bank.Sync(out);
  }
  std::string FileBytes() {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  CasinoShell* shell = nullptr;
  std::string path;
};

TEST_F(CasinoProfileTest, ANewPlayersRecordHasTheCasinosDefaults) {
  CasinoPlayer* player = shell->GetCasinoPlayer(0);
  player->Init(0, PLAYER_PORTRAIT);
  const GameSettings& s = player->GetSettings();
  EXPECT_EQ(s.m_bMusicOn, 1);
  EXPECT_EQ(s.m_nMusicVolume, 5);
  EXPECT_EQ(s.m_nGameSpeed, 3);
  EXPECT_EQ(s.m_nChattiness, 5);
  EXPECT_EQ(s.m_bRewardTagOpen, 0);
  EXPECT_EQ(s.m_nBackground, -1);
  EXPECT_EQ(s.m_nCardFront, 0);
  EXPECT_EQ(s.m_aShowGettingStarted[0], 1);
  EXPECT_EQ(s.m_bBackgroundNoise, 1);
}

TEST_F(CasinoProfileTest, TheRecordRoundTripsInNineHundredBytes) {
  GameSettings record;
  record.m_nPlayerType = PLAYER_FACE;
  std::snprintf(record.m_szName, sizeof record.m_szName, "Maud");
  record.m_bMusicOn = 1;
  record.m_nMusicVolume = 7;
  record.m_nCardBack = 3150640;
  record.m_nCardFront = 3;
  record.m_nBackground = 2300004;
  record.m_aPreferredOpponent[255] = 1;
  auto sync = [this](RecordStream& s, GameSettings& r) { shell->SyncSettingsRecord(s, r); };
  const std::string bytes = roundtrip::Expect(record, sync);
  ASSERT_EQ(bytes.size(), 900u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[605]), 1);  // music on
  EXPECT_EQ(static_cast<uint8_t>(bytes[608]), 7);  // volume
  EXPECT_EQ(bytes.substr(892), std::string(8, '\0'));
  roundtrip::ExpectEveryCutFails<GameSettings>(bytes, sync, 37);
}

TEST_F(CasinoProfileTest, ACardGamesRecordIsDefaultedAndTheBlocksKept) {
  WriteProfile(GameSettings::SIZE, kBlackjackBlock, 4321);
  const int syncs = host::Headless().FileSyncs();
  CasinoPlayer* player = shell->GetCasinoPlayer(1);
  ASSERT_TRUE(player->Load(path.c_str()));
  EXPECT_EQ(player->GetSettings().m_nMusicVolume, 5);
  EXPECT_EQ(player->GetBankrollDollars(), 4321);
  EXPECT_EQ(host::Headless().FileSyncs(), syncs);  // not rewritten for that alone
}

TEST_F(CasinoProfileTest, AResizedBlackjackBlockIsDefaultedAndRewritten) {
  WriteProfile(CasinoShell::SETTINGS_RECORD_SIZE, 40, 4321);
  CasinoPlayer* player = shell->GetCasinoPlayer(1);
  ASSERT_TRUE(player->Load(path.c_str()));
  EXPECT_EQ(player->GetBankrollDollars(), 4321);
  EXPECT_EQ(player->GetGameSettingsSize(0), kBlackjackBlock);
  EXPECT_EQ(FileBytes().size(), 4u + 900 + 4 + CasinoPlayerBank::SIZE + 4 + kBlackjackBlock);
}

// A bank no casino writes (money below nothing or past 99 cents, a card
// number nobody could read, a level or flag out of its range) makes the
// profile damaged: it is not read, and stays as it is.
TEST_F(CasinoProfileTest, ABankOutOfItsRangesIsDamaged) {
  WriteProfile(CasinoShell::SETTINGS_RECORD_SIZE, kBlackjackBlock, 4321);
  const std::string good = FileBytes();
  const size_t bank = 4 + 900 + 4;
  const struct {
    const char* what;
    size_t offset;
    uint8_t value;
    size_t count;
  } cases[] = {{"negative dollars", bank + 3, 0x80, 1},
               {"cents past 99", bank + 4, 100, 1},
               {"a held amount below nothing", bank + 11, 0xFF, 1},
               {"an unended card number", bank + 16, 'x', 24},
               {"a control character in the card number", bank + 16, 0x01, 1},
               {"a level past 7", bank + 42, 8, 1},
               {"a loan flag of 2", bank + 41, 2, 1},
               {"a tutorial flag of 9", bank + 49, 9, 1}};
  CasinoPlayer* player = shell->GetCasinoPlayer(1);
  player->Init(1, PLAYER_PORTRAIT);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    bytes.replace(c.offset, c.count, c.count, static_cast<char>(c.value));
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_FALSE(player->Load(path.c_str()));
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(player->GetBankrollDollars(), 5000);
  }
  std::ofstream(path, std::ios::binary) << good;
  ASSERT_TRUE(player->Load(path.c_str()));
  EXPECT_EQ(player->GetBankrollDollars(), 4321);
}

// An empty or cut profile is not ours to delete: it stays, and the player
// is left as it was.
TEST_F(CasinoProfileTest, AnEmptyOrCutFileIsKept) {
  CasinoPlayer* player = shell->GetCasinoPlayer(1);
  player->Init(1, PLAYER_PORTRAIT);
  for (size_t size : {size_t{0}, size_t{2}, size_t{500}}) {
    WriteProfile(CasinoShell::SETTINGS_RECORD_SIZE, kBlackjackBlock, 4321);
    std::filesystem::resize_file(path, size);
    EXPECT_FALSE(player->Load(path.c_str())) << size;
    EXPECT_TRUE(std::filesystem::exists(path)) << size;
    EXPECT_EQ(player->GetBankrollDollars(), 5000) << size;
  }
}

}  // namespace
