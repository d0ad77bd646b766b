// Crook's saved-game block and settings block as a saved game and a profile
// hold them: the layout byte for byte, the round trip, damaged records
// refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/gamesettings.h"
#include "tests/card/crook/crooktesting.h"
#include "tests/support/recordbytes.h"
#include "tests/support/roundtrip.h"

namespace {

using cardtest::Card;

using recordbytes::Int16At;
using recordbytes::Int32At;

// The round-trip helpers take a function of stream and record, and these two adapt the Sync
// members. The same Sync serves both directions, so one function is enough to write and to read.
auto SyncRecord = [](RecordStream& s, CrookStateData& d) { d.Sync(s); };
auto SyncSettings = [](RecordStream& s, CrookSettings& d) { d.Sync(s); };

// A three-seat round played by the computers for a while: builds, captures
// and a selection in progress.
CrookStateData MidRound() {
  crooktest::Table t;
  for (int s = 0; s < 3; ++s) t.hooks.seatKinds[s] = CrookHooks::SEAT_COMPUTER;
  // A fixed seed makes the deal, and with it the seventeen steps, the same on each call, so the
  // tests that damage or cut this record start from a known round.
  t.random.Seed(4);
  t.state.Init();
  t.state.NewGame();
  t.state.NextTurn();
  t.state.Deal();
  for (int step = 0; step < 17; ++step) {
    // Play needs a card to choose, and nothing else here runs the refill that the controller would
    // run between hands.
    if (t.state.AreHandsEmpty()) t.state.RefillHands();
    t.state.SortHands();
    t.ai.Play();
  }
  return t.state.live;
}

// Each field gets a value that differs from its default, mostly in the last or an inner element of
// an array, so a wrong element size or a shifted field shows up. The record starts with eight
// 32-bit numbers, then four seats of 92 bytes from offset 32, each made of 8 bytes of hand, 80 of
// captured cards and 4 of score.
TEST(CrookRecord, FieldsLieAtTheirOffsets) {
  CrookStateData r;
  r.gameCount = 2;
  r.roundNumber = 3;
  r.turnCount = 9;
  r.currentSeat = 1;
  r.numPlayers = 3;
  r.dealer = 2;
  r.gameState = CROOK_GS_ROUND_SCORED;
  r.previousGameState = CROOK_GS_PICK_A_CARD;
  r.seats[0].hand[1] = Card("7H");
  r.seats[1].captured[39] = Card("AS");
  r.seats[3].score = 104;
  r.selectedHandCard = 2;
  r.tableSelected[5] = 1;
  r.captureLocked = 1;
  r.table[4] = Card("9D");
  r.slotCount[39] = 3;
  r.cardsTakenThisTurn = 6;
  r.stock[0] = Card("10C");
  r.reserved = 1;
  r.variation = CROOK_TOURNAMENT;
  const std::string b = roundtrip::Expect(r, SyncRecord);
  ASSERT_EQ(b.size(), CrookStateData::SIZE);
  const int32_t head[] = {2, 3, 9, 1, 3, 2, CROOK_GS_ROUND_SCORED, CROOK_GS_PICK_A_CARD};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Int32At(b, 4 * i), head[i]) << i;
  EXPECT_EQ(Int16At(b, 32 + 2), Card("7H"));
  // Seat 1 starts at 32 + 92 = 124, its captured cards follow the 8-byte hand at 132, and the last
  // of the forty two-byte cards lies 39 * 2 = 78 further on, at 210.
  EXPECT_EQ(Int16At(b, 32 + 92 + 8 + 78), Card("AS"));
  // Seat 3 starts at 32 + 276 = 308 and its score follows 88 bytes of cards, at 396. The four
  // seats end at 400, where the single-byte selection fields begin.
  EXPECT_EQ(Int32At(b, 32 + 3 * 92 + 88), 104);
  EXPECT_EQ(b[400], 2);
  EXPECT_EQ(b[401 + 5], 1);
  EXPECT_EQ(b[441], 1);
  // The forty selection bytes run from 401 to 440 and the lock takes 441, so the table cards start
  // at 442 and slot 4 lies 8 bytes further on.
  EXPECT_EQ(Int16At(b, 442 + 8), Card("9D"));
  // The table cards end at 522, yet the 32-bit slot counts begin at 524, so two bytes between them
  // belong to neither. Slot 0 was not assigned above, so the 1 read here is the default.
  EXPECT_EQ(Int32At(b, 524), 1) << "a free slot stands for one card";
  EXPECT_EQ(Int32At(b, 524 + 39 * 4), 3);
  EXPECT_EQ(Int32At(b, 684), 6);
  EXPECT_EQ(Int16At(b, 688), Card("10C"));
  // One byte is used here and the variation starts at 772, which leaves three bytes between the
  // two fields.
  EXPECT_EQ(b[768], 1);
  EXPECT_EQ(Int32At(b, 772), CROOK_TOURNAMENT);
}

TEST(CrookRecord, ARoundInPlayReadsBackWholeAndEveryCutFails) {
  CrookStateData r = MidRound();
  // Checked before the round trip, so a failure here points at the play that made the record and
  // not at its reading.
  ASSERT_TRUE(r.IsValid());
  const std::string b = roundtrip::Expect(r, SyncRecord);
  roundtrip::ExpectEveryCutFails<CrookStateData>(b, SyncRecord, 5);
}

// Each entry breaks one rule of an otherwise valid record. Several depend on the shape of the
// round that MidRound plays, such as seat 3 being empty and slot 39 being free.
TEST(CrookRecord, DamagedRecordsAreRefused) {
  const std::function<void(CrookStateData&)> damages[] = {
      [](CrookStateData& r) { r.numPlayers = 1; },
      [](CrookStateData& r) { r.numPlayers = 5; },
      [](CrookStateData& r) { r.currentSeat = r.numPlayers; },
      [](CrookStateData& r) { r.dealer = -2; },
      [](CrookStateData& r) { r.gameState = 4; },
      [](CrookStateData& r) { r.previousGameState = -1; },
      [](CrookStateData& r) { r.seats[0].hand[0] = MakeCard(JACK, CLUBS); },   // no jacks in the deck
      [](CrookStateData& r) { r.seats[1].hand[0] = MakeCard(FIVE, 5); },
      [](CrookStateData& r) { r.seats[0].hand[3] = Card("2C"), r.seats[0].hand[2] = EMPTY_CARD; },
      [](CrookStateData& r) { r.seats[3].hand[0] = Card("2C"); },  // a seat nobody plays
      [](CrookStateData& r) { r.selectedHandCard = 4; },
      [](CrookStateData& r) { r.selectedHandCard = -2; },
      [](CrookStateData& r) { r.captureLocked = 2; },
      [](CrookStateData& r) { r.tableSelected[39] = 1; },  // a free slot
      [](CrookStateData& r) { r.tableSelected[0] = 3; },
      [](CrookStateData& r) { r.slotCount[0] = 0; },
      [](CrookStateData& r) { r.slotCount[0] = 11; },          // more cards than its value
      [](CrookStateData& r) { r.slotCount[39] = 2; },          // a free slot
      [](CrookStateData& r) { r.cardsTakenThisTurn = 41; },
      [](CrookStateData& r) { r.stock[39] = Card("3C"); },     // a hole in the stock
      [](CrookStateData& r) {  // a forty-first card
        // The pile is filled from its first free place to the end, so it has no hole and each card
        // in it is a real one. What is wrong is the total: forty cards in this pile plus those
        // held elsewhere exceed the deck.
        for (int i = 0; i < CROOK_DECK_SIZE; ++i)
          if (r.seats[2].captured[i] == EMPTY_CARD) {
            for (int j = i; j < CROOK_DECK_SIZE; ++j) r.seats[2].captured[j] = Card("2C");
            break;
          }
      },
  };
  const CrookStateData sound = MidRound();
  // With a fourth player, a card in seat 3's hand would no longer break the rule that unplayed
  // seats are empty, so that damage needs exactly three seats.
  ASSERT_EQ(sound.numPlayers, 3);
  recordbytes::ExpectDamagesRefused(sound, damages);
}

// The record fuzzing's seeds of Crook are real records.
TEST(CrookRecord, TheFuzzSeedsAreWholeValidRecords) {
  recordbytes::ExpectSeedsValid<CrookStateData>("crook-", CROOK_GAME_INDEX, CrookStateData::SIZE);
}

TEST(CrookSettingsBlock, SixteenBytesAtTheirOffsetsThroughTheProfileBlock) {
  CrookSettings s;
  s.gamesPlayed = 12;
  s.gamesWon = 7;
  s.gamesTied = 1;
  s.variation = CROOK_TOURNAMENT;
  const std::string b = roundtrip::Expect(s, SyncSettings);
  ASSERT_EQ(b.size(), static_cast<size_t>(CROOK_SETTINGS_SIZE));
  EXPECT_EQ(Int32At(b, 0), 12);
  EXPECT_EQ(Int32At(b, 4), 7);
  EXPECT_EQ(Int32At(b, 8), 1);
  EXPECT_EQ(Int32At(b, 12), CROOK_TOURNAMENT);
  roundtrip::ExpectEveryCutFails<CrookSettings>(b, SyncSettings);

  // The settings also go through the raw block of a profile, which has a fixed size; both the
  // write and the read are told that size and report whether they succeeded.
  uint8_t block[CROOK_SETTINGS_SIZE] = {};
  ASSERT_TRUE(WriteGameSettingsRecord(s, AsGameSettingsBlock(block), CROOK_SETTINGS_SIZE));
  CrookSettings read;
  ASSERT_TRUE(ReadGameSettingsRecord(AsGameSettingsBlock(block), CROOK_SETTINGS_SIZE, read));
  EXPECT_EQ(read.variation, CROOK_TOURNAMENT);
  EXPECT_EQ(read.gamesWon, 7);

  // The variation is taken when the room opens.
  crooktest::Table t;
  // The settings must be in place before Init, because Init copies the variation into the live
  // state.
  t.hooks.settings = read;
  t.state.Init();
  EXPECT_EQ(t.state.live.variation, CROOK_TOURNAMENT);
}

}  // namespace
