// The Pitch record: its 384-byte layout both ways, a saved game's two
// records, every cut-short copy refused, and the records IsValid refuses.
#include <gtest/gtest.h>

#include <functional>

#include "Card/cardgames.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/pitch/pitchtesting.h"
#include "tests/support/roundtrip.h"

namespace {

using cardtest::Card;
using pitchtest::PitchTable;

class PitchRecordTest : public PitchTable {
 protected:
  // A hand in its second trick: bids, trump, a taken trick, a card on the table.
  void MidHand() {
    DealFixed(3);
    Bid({0, 2, 3, 0});
    Play({"AH", "KH", "2C", "4H"});
    const int winner = state.GetTrickWinner();
    state.live.m_cLeader = static_cast<int8_t>(winner);
    state.TakeTrick(winner);
    state.ClearTrick();
    state.SetTrickNumber(2);
    Play({"3H"});
    state.live.m_aPlayer[1].cScore = -4;
    state.live.m_nEventKind = PITCH_EVENT_TRUMP_NAMED;
    state.live.m_nEventSeat = 2;
  }
};

TEST_F(PitchRecordTest, TheRecordWritesItsLayoutAndReadsItBack) {
  MidHand();
  ASSERT_TRUE(state.live.IsValid());
  auto sync = [](RecordStream& s, PitchRecord& r) { r.Sync(s); };
  const std::string bytes = roundtrip::Expect(state.live, sync);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(PITCH_RECORD_SIZE));
  roundtrip::ExpectEveryCutFails<PitchRecord>(bytes, sync);
  // A few fields at their offsets: the trick, the trump, the first seat's
  // bid, West's signed score, the last seat's void flags and the padding.
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(bytes[11], HEARTS);
  EXPECT_EQ(bytes[44], PITCH_EVENT_TRUMP_NAMED);
  EXPECT_EQ(static_cast<int8_t>(bytes[54 + 82]), -4);
  EXPECT_EQ(bytes[54 + 1], 0);
  EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 2 * 82 + 1]), 3) << "North's bid of 3";
  EXPECT_EQ(bytes[382], 0);
}

TEST_F(PitchRecordTest, ASavedGameHoldsTheLiveRecordAndTheHandAsDealt) {
  MidHand();
  RecordStream out;
  state.Sync(out);
  ASSERT_EQ(out.Bytes().size(), static_cast<size_t>(PITCH_SAVE_SIZE));
  const auto* data = reinterpret_cast<const uint8_t*>(out.Bytes().data());
  PitchState restored(hooks, random);
  RecordStream in(data, out.Bytes().size());
  restored.Sync(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(restored.IsValid());
  EXPECT_EQ(restored.handStart.m_aPlayer[0].awHand[5], state.handStart.m_aPlayer[0].awHand[5]);
  EXPECT_EQ(restored.handStart.m_aPlayer[0].cBid, -1) << "the snapshot is taken before the first bid";
  EXPECT_TRUE(pitchRecordCheck(data, out.Bytes().size()));
  EXPECT_TRUE(pitchRecordCheck(data, 10));
}

TEST_F(PitchRecordTest, DamagedRecordsAreRefused) {
  using Damage = std::function<void(PitchRecord&)>;
  const Damage damages[] = {
      [](PitchRecord& r) { r.m_cTrickNumber = 8; },
      [](PitchRecord& r) { r.m_cDealer = 4; },
      [](PitchRecord& r) { r.m_cLeader = -1; },
      [](PitchRecord& r) { r.m_cTrump = 5; },
      [](PitchRecord& r) { r.m_nTurnSeat = 4; },
      [](PitchRecord& r) { r.m_nGameSeat = -2; },
      [](PitchRecord& r) { r.m_nEventKind = 7; },
      [](PitchRecord& r) { r.m_nEventSeat = 9; },
      [](PitchRecord& r) { r.m_bSweepStarted = 2; },
      [](PitchRecord& r) { r.m_bSouthBid = 255; },
      [](PitchRecord& r) { r.m_acLedCount[0] = 1; },
      [](PitchRecord& r) { r.m_acLedCount[CLUBS] = 7; },
      [](PitchRecord& r) { r.m_aPlayer[0].cBid = 1; },
      [](PitchRecord& r) { r.m_aPlayer[0].cBid = 6; },
      [](PitchRecord& r) { r.m_aPlayer[2].abVoid[0] = 1; },
      [](PitchRecord& r) { r.m_aPlayer[2].abVoid[SPADES] = 3; },
      // A gap in a hand, a card that is no card, a card in two places.
      [](PitchRecord& r) { r.m_aPlayer[0].awHand[2] = EMPTY_CARD; },
      [](PitchRecord& r) { r.m_aPlayer[0].awHand[0] = MakeCard(15, CLUBS); },
      [](PitchRecord& r) { r.m_aPlayer[0].awHand[0] = MakeCard(ACELOW, CLUBS); },
      [](PitchRecord& r) { r.m_aPlayer[3].awHand[0] = r.m_aPlayer[0].awHand[0]; },
      [](PitchRecord& r) { AddCard(r.m_aPlayer[3].awTaken, PITCH_TAKEN_SIZE, r.m_aPlayer[0].awHand[0]); },
      [](PitchRecord& r) { r.m_aPlayer[1].wCardPlayed = r.m_aPlayer[0].awHand[1]; },
      [](PitchRecord& r) { r.m_aPlayer[1].awPlayed[1] = r.m_aPlayer[2].awPlayed[0]; },
      // A card of the trick in a taken pile while no sweep has started.
      [](PitchRecord& r) { AddCard(r.m_aPlayer[0].awTaken, PITCH_TAKEN_SIZE, r.m_aPlayer[2].wCardPlayed); },
  };
  MidHand();
  ASSERT_NE(state.live.m_aPlayer[2].wCardPlayed, EMPTY_CARD);
  int index = 0;
  for (const Damage& damage : damages) {
    PitchRecord record = state.live;
    damage(record);
    EXPECT_FALSE(record.IsValid()) << "damage " << index;
    ++index;
  }
  // The same card on the table and in the taken pile, once the sweep began.
  PitchRecord sweeping = state.live;
  sweeping.m_bSweepStarted = 1;
  AddCard(sweeping.m_aPlayer[0].awTaken, PITCH_TAKEN_SIZE, sweeping.m_aPlayer[2].wCardPlayed);
  EXPECT_TRUE(sweeping.IsValid());
}

// The Pitch block of the player's settings: 28 bytes, the options the rules
// read through their getters (a damaged value reads as the default).
TEST(PitchSettingsBlock, TheBlockKeepsItsLayoutAndADamagedOptionReadsAsTheDefault) {
  PitchHooks hooks;
  PitchSettings& block = hooks.settings;
  block.winningScore = 21;
  block.skill = 3;
  block.dealerMayMatch = 1;
  block.smudgesMade = 7;
  auto sync = [](RecordStream& s, PitchSettings& b) { b.Sync(s); };
  const std::string bytes = roundtrip::Expect(block, sync);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(PITCH_SETTINGS_SIZE));
  roundtrip::ExpectEveryCutFails<PitchSettings>(bytes, sync);
  EXPECT_EQ(bytes[1], 21);
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(bytes[9], 1);
  EXPECT_EQ(bytes[24], 7);
  EXPECT_EQ(GetPitchWinningScore(hooks), 21);
  EXPECT_EQ(GetPitchSkillLevel(hooks), 3);
  EXPECT_TRUE(GetPitchDealerMayMatch(hooks));
  EXPECT_FALSE(GetPitchDealerMustBid(hooks));
  block.winningScore = 0;
  block.skill = 9;
  EXPECT_EQ(GetPitchWinningScore(hooks), 11);
  EXPECT_EQ(GetPitchSkillLevel(hooks), 2);
  SetPitchWinningScore(hooks, 7);
  SetPitchSortOption(hooks, 1);
  EXPECT_EQ(GetPitchWinningScore(hooks), 7);
  EXPECT_EQ(GetPitchSortOption(hooks), 1);
}

}  // namespace
