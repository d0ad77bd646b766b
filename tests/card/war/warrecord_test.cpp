// War's saved-game block and settings block as a saved game and a profile
// hold them: the layout byte for byte, the round trip, damaged records
// refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "shell/gamesettings.h"
#include "tests/card/war/wartesting.h"
#include "tests/support/recordbytes.h"
#include "tests/support/roundtrip.h"

namespace {

using cardtest::Card;

using recordbytes::Int16At;
using recordbytes::Int32At;

// The round-trip helpers take a callable, so the Sync of each record is wrapped in one.
auto SyncRecord = [](RecordStream& s, WarStateData& d) { d.Sync(s); };
auto SyncSettings = [](RecordStream& s, WarSettings& d) { d.Sync(s); };

// A game in the middle of a war, from a seeded deal.
WarStateData MidWar() {
  wartest::RecordingHooks hooks;
  Random random(7);
  WarState state(hooks, random);
  state.Init();
  // Plays card by card until North has war cards down and has led again, so that South's answer is
  // due. The limit of 400 keeps the loop finite; if it or the end of the game came first, the
  // state would hold no war, which the caller checks.
  for (int step = 0; step < 400 && !state.IsGameOver(); ++step) {
    int winner;
    bool close;
    CardCode card, war[2][WAR_CARDS_PER_WAR];
    state.PlayCard(winner, close, card, war);
    if (state.CountCards(WAR_NORTH, WAR_PILE_WAR) > 0 && state.GetPlayerToPlay() == WAR_SOUTH) break;
  }
  return state.live;
}

// The record is a head of 16 bytes, South's block at 16, North's at 348 and the last three fields
// from 680, so a seat takes 332 bytes. Within a seat the hand, table and war piles take 104 bytes
// each, 52 cards of two bytes, and warsWon follows at 312.
TEST(WarRecord, FieldsLieAtTheirOffsets) {
  WarStateData r;
  r.dealCount = 3;
  r.battleCount = 41;
  r.result = WAR_NORTH_WON;
  r.winAnimationDone = 1;
  r.computerReady = 1;
  r.seats[WAR_SOUTH].hand[0] = Card("QH");
  r.seats[WAR_SOUTH].table[0] = Card("2C");
  r.seats[WAR_SOUTH].war[1] = Card("AS");
  r.seats[WAR_SOUTH].warsWon = 5;
  r.seats[WAR_SOUTH].unitDestroyed[2] = 1;
  r.seats[WAR_SOUTH].unitAim[1] = -2;
  r.seats[WAR_NORTH].hand[51] = Card("10D");
  r.seats[WAR_NORTH].unitAim[2] = 2;
  r.lastMargin = 9;
  r.warCount = 4;
  r.aceCaptured = 1;
  const std::string b = roundtrip::Expect(r, SyncRecord);
  ASSERT_EQ(b.size(), WarStateData::SIZE);
  EXPECT_EQ(Int32At(b, 0), 3);
  EXPECT_EQ(Int32At(b, 4), 41);
  EXPECT_EQ(Int32At(b, 8), WAR_NORTH_WON);
  EXPECT_EQ(b[12], 0);
  EXPECT_EQ(b[13], 1);
  EXPECT_EQ(b[14], 1);
  EXPECT_EQ(Int16At(b, 16), Card("QH"));
  EXPECT_EQ(Int16At(b, 16 + 104), Card("2C"));
  // The second war card: 208 for the two piles before it, plus one card of two bytes.
  EXPECT_EQ(Int16At(b, 16 + 208 + 2), Card("AS"));
  EXPECT_EQ(Int32At(b, 16 + 312), 5);
  EXPECT_EQ(b[16 + 318], 1);
  // The three destroyed flags fill 316 to 318 and one byte is skipped, so the aims start at 320 as
  // four-byte numbers and the second lies at 324.
  EXPECT_EQ(Int32At(b, 16 + 324), -2);
  // The last place of North's hand, 51 x 2 = 102 bytes into the block.
  EXPECT_EQ(Int16At(b, 348 + 102), Card("10D"));
  EXPECT_EQ(Int32At(b, 348 + 328), 2);
  EXPECT_EQ(Int32At(b, 680), 9);
  EXPECT_EQ(Int32At(b, 684), 4);
  EXPECT_EQ(b[688], 1);
}

TEST(WarRecord, AGameInAWarReadsBackWholeAndEveryCutFails) {
  WarStateData r = MidWar();
  // If a change to the shuffle or the rules moves the war, this stops the test here, and another
  // seed is needed in MidWar.
  ASSERT_GT(r.seats[WAR_NORTH].war[0], 0) << "the seed plays into a war";
  EXPECT_TRUE(r.IsValid());
  const std::string b = roundtrip::Expect(r, SyncRecord);
  roundtrip::ExpectEveryCutFails<WarStateData>(b, SyncRecord, 7);
}

TEST(WarRecord, DamagedRecordsAreRefused) {
  // Each entry spoils a sound new deal in one place, mostly just past a limit: the four results
  // end at 3, flags are 0 or 1, aims run from -2 to 2, and thirteen ranks allow a margin of at
  // most 12. The hand[25] entry overwrites the last of 26 cards, so it leaves no hole and is wrong
  // only for the card held twice.
  const std::function<void(WarStateData&)> damages[] = {
      [](WarStateData& r) { r.seats[WAR_SOUTH].hand[0] = EMPTY_CARD; },  // a hole in a pile
      [](WarStateData& r) { r.seats[WAR_NORTH].table[5] = r.seats[WAR_NORTH].hand[0]; },
      [](WarStateData& r) { r.seats[WAR_NORTH].hand[25] = r.seats[WAR_SOUTH].hand[0]; },  // one twice
      [](WarStateData& r) { r.seats[WAR_SOUTH].hand[3] = MakeCard(ACELOW, CLUBS); },
      [](WarStateData& r) { r.seats[WAR_SOUTH].hand[3] = MakeCard(KING, 5); },
      [](WarStateData& r) { r.result = 4; },
      [](WarStateData& r) { r.result = -1; },
      [](WarStateData& r) { r.gameOverChatDone = 2; },
      [](WarStateData& r) { r.aceCaptured = 7; },
      [](WarStateData& r) { r.seats[WAR_NORTH].unitDestroyed[0] = 2; },
      [](WarStateData& r) { r.seats[WAR_SOUTH].unitAim[2] = 3; },
      [](WarStateData& r) { r.seats[WAR_NORTH].unitAim[0] = -3; },
      [](WarStateData& r) { r.seats[WAR_NORTH].warsWon = -1; },
      [](WarStateData& r) { r.warCount = -1; },
      [](WarStateData& r) { r.lastMargin = 13; },
  };
  wartest::RecordingHooks hooks;
  Random random(3);
  WarState state(hooks, random);
  // The deal fills hand[0] to hand[25] of both seats, so the hand entries above change a card that
  // is there.
  state.Init();
  recordbytes::ExpectDamagesRefused(state.live, damages);
}

// The record fuzzing's seeds of War are real records.
TEST(WarRecord, TheFuzzSeedsAreWholeValidRecords) {
  recordbytes::ExpectSeedsValid<WarStateData>("war-", WAR_GAME_INDEX, WarStateData::SIZE);
}

TEST(WarSettingsBlock, TwentyFourBytesAtTheirOffsetsThroughTheProfileBlock) {
  WarSettings s;
  s.reserved = 0;
  // Off, and nine wars below, differ from the defaults of on and six, so a field that was not
  // written or read would show.
  s.helicopterOn = 0;
  s.warsToWin = 9;
  s.gamesPlayed = 12;
  s.gamesWon = 7;
  s.gamesTied = 1;
  const std::string b = roundtrip::Expect(s, SyncSettings);
  ASSERT_EQ(b.size(), static_cast<size_t>(WAR_SETTINGS_SIZE));
  EXPECT_EQ(b[4], 0);
  EXPECT_EQ(Int32At(b, 8), 9);
  EXPECT_EQ(Int32At(b, 12), 12);
  EXPECT_EQ(Int32At(b, 16), 7);
  EXPECT_EQ(Int32At(b, 20), 1);
  roundtrip::ExpectEveryCutFails<WarSettings>(b, SyncSettings);

  WarSettings fresh;
  const std::string defaults = roundtrip::Expect(fresh, SyncSettings);
  EXPECT_EQ(b.size(), defaults.size());
  EXPECT_EQ(defaults[4], 1);
  EXPECT_EQ(Int32At(defaults, 8), 6);

  uint8_t block[WAR_SETTINGS_SIZE] = {};
  ASSERT_TRUE(WriteGameSettingsRecord(s, AsGameSettingsBlock(block), WAR_SETTINGS_SIZE));
  // The profile's way must give the same bytes as Sync. The length is passed because the block
  // holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block), sizeof block), b);
  WarSettings read;
  ASSERT_TRUE(ReadGameSettingsRecord(AsGameSettingsBlock(block), WAR_SETTINGS_SIZE, read));
  EXPECT_EQ(read.gamesWon, 7);
  WarSettings untouched;
  // One byte too few is refused before the target is changed: it keeps its six wars and does not
  // take the nine in the block.
  EXPECT_FALSE(ReadGameSettingsRecord(AsGameSettingsBlock(block), WAR_SETTINGS_SIZE - 1, untouched));
  EXPECT_EQ(untouched.warsToWin, 6);
}

}  // namespace
