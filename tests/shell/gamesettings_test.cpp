// The settings records: the player's 924-byte record and a game's own block,
// both through their sync functions and the shared round trip.
#include "shell/gamesettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/roundtrip.h"

namespace {

TEST(GameSettingsRecord, RoundTripsAtItsSize) {
  GameSettings settings;
  settings.m_nPlayerType = PLAYER_FACE;
  std::snprintf(settings.m_szName, sizeof settings.m_szName, "Anna");
  settings.m_aNumPlayers[3] = 4;
  settings.m_nMusicVolume = 7;
  settings.m_nCardFront = -2;
  settings.m_aUnused[10] = 0x5A;
  const std::string bytes = roundtrip::Expect(settings, [](RecordStream& s, GameSettings& g) { g.Sync(s); });
  EXPECT_EQ(bytes.size(), static_cast<size_t>(GameSettings::SIZE));
  roundtrip::ExpectEveryCutFails<GameSettings>(bytes, [](RecordStream& s, GameSettings& g) { g.Sync(s); }, 7);
}

// A game's options and statistics as a game keeps them.
struct SampleOptions {
  uint8_t rule = 0;
  int16_t target = 0;
  int32_t gamesWon = 0;
  int64_t bestTime = 0;
  void Sync(RecordStream& s) {
    s.Sync(rule);
    s.Sync(target);
    s.Sync(gamesWon);
    s.Sync(bestTime);
  }
};

TEST(GameSettingsBlockRecord, AGameRecordGoesInAndOutOfItsBlockFieldByField) {
  ASSERT_EQ(GameSettingsRecordSize<SampleOptions>(), 15);
  std::vector<uint8_t> block(15, 0xEE);
  SampleOptions options{3, -100, 42, 1234567890123};
  ASSERT_TRUE(WriteGameSettingsRecord(options, AsGameSettingsBlock(block.data()), 15));
  EXPECT_EQ(block[0], 3);
  EXPECT_EQ(block[1], 0x9C);  // -100, little-endian
  EXPECT_EQ(block[2], 0xFF);
  SampleOptions back;
  ASSERT_TRUE(ReadGameSettingsRecord(AsGameSettingsBlock(block.data()), 15, back));
  EXPECT_EQ(back.target, -100);
  EXPECT_EQ(back.gamesWon, 42);
  EXPECT_EQ(back.bestTime, 1234567890123);
  // A block too small for the record is neither read nor written.
  SampleOptions kept{9, 9, 9, 9};
  EXPECT_FALSE(ReadGameSettingsRecord(AsGameSettingsBlock(block.data()), 14, kept));
  EXPECT_EQ(kept.gamesWon, 9);
  EXPECT_FALSE(WriteGameSettingsRecord(options, AsGameSettingsBlock(block.data()), 14));
}

}  // namespace
