// The Spite and Malice state block as a saved game holds it: the layout at
// its offsets, the round trip, every cut copy refused, and damaged blocks
// failing the check a restore makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/card/spite/spitetesting.h"
#include "tests/support/roundtrip.h"

// Pins the saved form of SpiteStateBlock from three sides: fields at fixed byte offsets, a round
// trip of a game in progress, and IsValid refusing damaged copies. MidGame supplies the realistic
// block for the last two by playing computer moves straight on SpiteState, without the turn flow.
// The function declared here takes raw bytes and is expected to return true for sound and damaged
// blocks alike, since a refusal counts as correct behaviour.
bool spiteRecordCheck(const uint8_t* data, size_t size);

namespace {

using spitetest::Bytes;

// Gives the round trip helpers a plain function to call; the same Sync serves both writing and
// reading.
void SyncBlock(RecordStream& s, SpiteStateBlock& b) { b.Sync(s); }

// A dealt game a few turns in.
SpiteStateBlock MidGame() {
  // The hooks, state and computer player live only in this function; the block is returned by
  // value and outlives them.
  spitetest::Hooks hooks;
  Random random(11);
  SpiteState state(hooks, random);
  SpiteAI ai(state);
  state.Init();
  state.NewMatch();
  state.Deal();
  // Counts single moves, not turns: a seat keeps moving until a move reports that its turn ended.
  for (int step = 0; step < 30; ++step) {
    const int seat = state.block.currentSeat;
    int from = -1, to = -1;
    if (!ai.ChooseMove(seat, from, to)) break;
    bool turnEnded = false;
    state.MoveCard(from, to, turnEnded, false);
    // Uses the seat that moved, so it must not read currentSeat after the switch below.
    state.RefillHand(seat);
    if (turnEnded) state.block.currentSeat = SpiteOtherSeat(seat);
    state.TidyCenter();
  }
  return state.block;
}

// Builds the value from the highest byte down, so the result does not depend on the machine's byte
// order: 03 00 00 00 gives 3. The cast to uint8_t keeps a byte of 0x80 or more from being
// sign-extended over the others. The caller must make sure four bytes are there.
int32_t Int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

// The low byte needs the cast too, or a negative char would set every bit of the high byte.
int16_t Int16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(SpiteRecord, FieldsLieAtTheirOffsets) {
  SpiteStateBlock b;
  b.matchCount = 3;
  b.currentSeat = 1;
  b.reshuffled = 1;
  b.matchEndDone = 1;
  b.chatEvent = 4;
  b.turnSeat = 1;
  b.seats[0].payoffPlaysThisTurn = 6;
  b.seats[0].hand[2] = MakeCard(QUEEN, HEARTS);
  b.seats[1].hold[1][0] = MakeCard(NINE, SPADES);
  b.seats[1].payoff[0] = MakeCard(KING, CLUBS);
  b.seats[1].newMatchTotal = 31;
  b.stock[0] = MakeCard(TWO, DIAMONDS);
  b.waste[0] = MakeCard(THREE, DIAMONDS);
  b.center[3][0] = MakeCard(ACELOW, SPADES);
  const std::string bytes = Bytes(b);
  // Stops the test on a wrong size, before the reads below could run past the end.
  ASSERT_EQ(bytes.size(), SpiteStateBlock::SIZE);
  EXPECT_EQ(Int32At(bytes, 0), 3);
  EXPECT_EQ(Int32At(bytes, 12), 1);
  EXPECT_EQ(bytes[21], 1);
  EXPECT_EQ(bytes[24], 1);
  EXPECT_EQ(Int32At(bytes, 28), 4);
  EXPECT_EQ(Int32At(bytes, 36), 1);
  // Seats start at 40 and 228, 188 bytes each. Within a seat the hand is at 16 with two bytes a
  // card, so slot 2 adds 4.
  EXPECT_EQ(Int32At(bytes, 40 + 12), 6);
  EXPECT_EQ(Int16At(bytes, 40 + 16 + 4), MakeCard(QUEEN, HEARTS));
  // A holding pile takes 22 bytes, ten cards and an empty end slot, so the second one starts at 26
  // + 22 within the seat.
  EXPECT_EQ(Int16At(bytes, 228 + 26 + 22), MakeCard(NINE, SPADES));
  EXPECT_EQ(Int16At(bytes, 228 + 114), MakeCard(KING, CLUBS));
  EXPECT_EQ(Int32At(bytes, 228 + 184), 31);
  EXPECT_EQ(Int16At(bytes, 416), MakeCard(TWO, DIAMONDS));
  EXPECT_EQ(Int16At(bytes, 626), MakeCard(THREE, DIAMONDS));
  // A stack takes 26 bytes, twelve cards and the end slot; the fourth starts at 836 + 78 = 914.
  EXPECT_EQ(Int16At(bytes, 836 + 3 * 26), MakeCard(ACELOW, SPADES));
}

TEST(SpiteRecord, AGameInProgressReadsBackAndEveryCutCopyFails) {
  SpiteStateBlock block = MidGame();
  ASSERT_TRUE(block.IsValid());
  const std::string bytes = roundtrip::Expect(block, SyncBlock);
  roundtrip::ExpectEveryCutFails<SpiteStateBlock>(bytes, SyncBlock, 7);
  EXPECT_TRUE(spiteRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(SpiteStateBlock().IsValid()) << "nothing dealt yet";
}

TEST(SpiteRecord, DamagedBlocksFailTheCheck) {
  const SpiteStateBlock good = MidGame();
  // Each row breaks the sound block in one place. The pile rows write to the slot after the last
  // permitted card, such as index 20 of a payoff pile of twenty, which has to stay empty.
  const std::pair<const char*, std::function<void(SpiteStateBlock&)>> damage[] = {
      {"a card twice", [](SpiteStateBlock& b) { b.stock[0] = b.seats[0].payoff[0]; }},
      {"a card missing", [](SpiteStateBlock& b) { b.seats[1].hand[0] = EMPTY_CARD; }},
      {"no card at all", [](SpiteStateBlock& b) { b.seats[0].payoff[0] = MakeCard(JOKER, CLUBS); }},
      {"a gap in a pile", [](SpiteStateBlock& b) { b.seats[0].payoff[0] = EMPTY_CARD; }},
      {"a full terminator", [](SpiteStateBlock& b) { b.seats[0].payoff[20] = MakeCard(TWO, CLUBS); }},
      {"a holding pile of eleven", [](SpiteStateBlock& b) { b.seats[1].hold[3][10] = MakeCard(TWO, CLUBS); }},
      {"a stack of thirteen", [](SpiteStateBlock& b) { b.center[0][12] = MakeCard(TWO, CLUBS); }},
      {"seat 2 to move", [](SpiteStateBlock& b) { b.currentSeat = 2; }},
      {"dealer -1", [](SpiteStateBlock& b) { b.dealer = -1; }},
      {"a flag of 2", [](SpiteStateBlock& b) { b.gameScored = 2; }},
      {"chat event 5", [](SpiteStateBlock& b) { b.chatEvent = 5; }},
      {"chat seat 2", [](SpiteStateBlock& b) { b.chatSeat = 2; }},
      {"turn seat -2", [](SpiteStateBlock& b) { b.turnSeat = -2; }},
      {"a negative score", [](SpiteStateBlock& b) { b.seats[1].matchScore = -1; }},
      {"a negative match count", [](SpiteStateBlock& b) { b.matchCount = -1; }},
  };
  for (const auto& [what, spoil] : damage) {
    // A fresh copy for each row keeps one damage from hiding whether the next is caught.
    SpiteStateBlock b = good;
    spoil(b);
    EXPECT_FALSE(b.IsValid()) << what;
    const std::string bytes = Bytes(b);
    EXPECT_TRUE(spiteRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << "refusing bytes is no fault";
  }
}

}  // namespace
