// The Rummy block as a saved game holds it and the settings block as a
// profile holds it: the layout byte for byte, the round trip, and damaged
// blocks refused.
#include <cstring>
#include <functional>
#include <string>

#include "Card/rummy/rummysettings.h"
#include "shell/gamesettings.h"
#include "tests/card/rummy/rummytesting.h"
#include "tests/support/roundtrip.h"

// Takes one Rummy block through its stages: computer players bring it to a mid-game position, Sync
// writes it to a byte stream, and the tests read those bytes back at fixed offsets, restore them,
// cut them short or damage the block first. The small readers assemble numbers from single bytes,
// so the offsets and byte order are checked apart from Sync itself. The fixture's state is played
// on in place, while each test works on the copy it gets back. The settings test needs no game and
// checks its own 24-byte record the same way.
bool rummyRecordCheck(const uint8_t* data, size_t size);

namespace {

using rummytest::Table;

// The block is taken by value, so Sync works on a copy and the caller's block stays as it was.
std::string Bytes(RummyBlock block) {
  RecordStream out;
  block.Sync(out);
  return out.Bytes();
}

// Goes from the highest byte down, so the lowest address ends up as the low byte: 123, 0, 0, 0
// gives 123. Without the cast to uint8_t a char of 0x80 or more could be sign-extended and spoil
// the higher bits.
int32_t Int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

int16_t Int16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

class RummyRecord : public Table {
 protected:
  // A game some turns into its first hand, both seats played by the
  // computer, with a meld move made in the turn in play.
  RummyBlock MidGame() {
    // No seat equals -1, so neither one counts as the person's.
    hooks.humanSeat = -1;
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &random);
    state.DealFrom(deck);
    RummyAI players[2] = {RummyAI(state, random, 0), RummyAI(state, random, 1)};
    // Stops after 40 calls or at the end of the hand, whichever comes first; the seat is looked up
    // anew each time because a call may pass the turn on.
    for (int step = 0; step < 40 && !state.IsHandOver(); ++step) players[state.block.currentSeat].TakeTurn();
    return state.block;
  }
};

TEST_F(RummyRecord, TheLayoutByteForByte) {
  RummyBlock b = MidGame();
  // These values overwrite cards and counters without keeping the deck whole. That does no harm
  // here, since this test only writes the block and does not ask whether it is valid.
  b.gameNumber = 3;
  b.dealer = 1;
  b.dealing = 1;
  b.currentSeat = 1;
  b.pendingEvent = 11;
  b.starter = C("QH");
  b.melds[2][1] = C("9S");
  b.meldPlace[3] = {1, 7};
  b.turnMoves.moves[1].card = C("4D");
  b.turnMoves.moves[1].handPosition = 9;
  b.turnMoves.numMoves = 2;
  b.standingsShown = 1;
  b.aceSetAnnounced = 1;
  b.scores.gameWinner = 1;
  b.scores.seat[1].penalty = 33;
  b.scores.penaltyTo[1] = 1;
  b.seat[0].gameTotal = 123;
  b.seat[1].mustMeldCard = C("KD");
  b.seat[1].discardsTaken = 4;
  b.seat[1].hand[0] = C("2C");
  b.seat[1].lastDrawn = C("3C");
  const std::string bytes = Bytes(b);
  // Must stop the test on failure, because the reads below index the string directly.
  ASSERT_EQ(bytes.size(), RummyBlock::SIZE);
  EXPECT_EQ(Int32At(bytes, 0), 3);
  EXPECT_EQ(Int32At(bytes, 12), 1);
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(Int32At(bytes, 20), 1);
  EXPECT_EQ(Int32At(bytes, 32), 11);
  EXPECT_EQ(Int16At(bytes, 40), b.stock[0]);
  // The stock's 52 two-byte cards take 104 bytes, 40 to 143; the discards take as many again and
  // end where the starter begins, at 248.
  EXPECT_EQ(Int16At(bytes, 144), b.discards[0]);
  EXPECT_EQ(Int16At(bytes, 248), C("QH"));
  // Melds lie row after row, 13 cards of two bytes each: meld 2, card 1 is card 27, at 250 + 54 =
  // 304.
  EXPECT_EQ(Int16At(bytes, 250 + (2 * 13 + 1) * 2), C("9S"));
  EXPECT_EQ(Int32At(bytes, 640 + 3 * 8), 1);
  EXPECT_EQ(Int32At(bytes, 640 + 3 * 8 + 4), 7);
  // A move takes 20 bytes, so move 1 starts at 780 with its card at 788. Twenty moves fill 400
  // bytes and put their count at 1160.
  EXPECT_EQ(Int16At(bytes, 760 + 20 + 8), C("4D"));
  EXPECT_EQ(Int32At(bytes, 760 + 20 + 16), 9);
  EXPECT_EQ(Int32At(bytes, 1160), 2);
  EXPECT_EQ(Int32At(bytes, 1164), -1);
  EXPECT_EQ(bytes[1168], 1);
  EXPECT_EQ(bytes[1172], 1);
  EXPECT_EQ(Int32At(bytes, 1176 + 12), 1);
  EXPECT_EQ(Int32At(bytes, 1176 + 52 + 24), 33);
  EXPECT_EQ(bytes[1176 + 83], 1);
  // Seat 0 starts at 1260 and seat 1 at 1616, so a seat takes 356 bytes.
  EXPECT_EQ(Int32At(bytes, 1260 + 12), 123);
  EXPECT_EQ(Int16At(bytes, 1616 + 34), C("KD"));
  EXPECT_EQ(Int32At(bytes, 1616 + 36), 4);
  EXPECT_EQ(Int16At(bytes, 1616 + 40), C("2C"));
  EXPECT_EQ(Int16At(bytes, 1616 + 352), C("3C"));
}

TEST_F(RummyRecord, RoundTripAndEveryCutFails) {
  RummyBlock b = MidGame();
  ASSERT_TRUE(b.IsValid());
  auto sync = [](RecordStream& s, RummyBlock& r) { r.Sync(s); };
  const std::string bytes = roundtrip::Expect(b, sync);
  roundtrip::ExpectEveryCutFails<RummyBlock>(bytes, sync, 3);
  EXPECT_TRUE(rummyRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  RummySettings settings;
  settings.lowCardsFive = 1;
  settings.gamesWon = 9;
  auto syncSettings = [](RecordStream& s, RummySettings& r) { r.Sync(s); };
  roundtrip::ExpectEveryCutFails<RummySettings>(roundtrip::Expect(settings, syncSettings), syncSettings);
}

TEST_F(RummyRecord, DamagedBlocksAreRefused) {
  const RummyBlock good = MidGame();
  ASSERT_TRUE(good.IsValid());
  // The cases below copy one stock card over another or take the last one away, so the stock must
  // hold a few.
  ASSERT_GT(CountRummyCards(good.stock, RUMMY_DECK_SIZE), 2);
  // Finds a meld in use for the place cases; it relies on the played game having laid at least
  // one.
  int meld = 0;
  while (good.melds[meld][0] == EMPTY_CARD) ++meld;
  struct Case {
    const char* what;
    std::function<void(RummyBlock&)> damage;
  } cases[] = {
      {"a card twice", [](RummyBlock& b) { b.stock[0] = b.stock[1]; }},
      {"a card lost", [](RummyBlock& b) { PopLastCard(b.stock, RUMMY_DECK_SIZE); }},
      {"a card not of the deck", [](RummyBlock& b) { b.stock[0] = MakeCard(1, CLUBS); }},
      {"a hand not packed", [](RummyBlock& b) { b.seat[0].hand[40] = MakeCard(5, 5); }},
      {"a meld in row 2", [meld](RummyBlock& b) { b.meldPlace[meld].row = 2; }},
      {"a meld in slot 10", [meld](RummyBlock& b) { b.meldPlace[meld].slot = 10; }},
      {"a meld without a place", [meld](RummyBlock& b) { b.meldPlace[meld] = RummyMeldPlace(); }},
      {"two melds on one place", [meld](RummyBlock& b) {
         // The card is moved out of the stock rather than made up, so none is doubled or lost and
         // the shared place remains as the damage.
         b.melds[14][0] = PopLastCard(b.stock, RUMMY_DECK_SIZE);
         b.meldPlace[14] = b.meldPlace[meld];
       }},
      {"an empty meld with a place", [](RummyBlock& b) { b.meldPlace[14] = {1, 9}; }},
      {"21 moves", [](RummyBlock& b) { b.turnMoves.numMoves = 21; }},
      {"a move to meld 15", [](RummyBlock& b) {
         // The count is set to 1 so that move 0 is in use; its target 15 is one past the last
         // meld, 14.
         b.turnMoves.numMoves = 1;
         b.turnMoves.moves[0] = {RUMMY_MOVE_MELD, 15, MakeCard(5, CLUBS), 0, 0};
       }},
      {"seat 2 on turn", [](RummyBlock& b) { b.currentSeat = 2; }},
      {"dealer -1", [](RummyBlock& b) { b.dealer = -1; }},
      {"event 7", [](RummyBlock& b) { b.pendingEvent = 7; }},
      {"event about seat 3", [](RummyBlock& b) { b.eventSeat = 3; }},
      {"a flag of 2", [](RummyBlock& b) { b.seat[1].hasDrawn = 2; }},
      {"a game winner of 2", [](RummyBlock& b) { b.scores.gameWinner = 2; }},
      {"a must-meld card off the deck", [](RummyBlock& b) { b.seat[1].mustMeldCard = 0x7FFF; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so one damage cannot hide behind another.
    RummyBlock b = good;
    c.damage(b);
    EXPECT_FALSE(b.IsValid()) << c.what;
    const std::string bytes = Bytes(b);
    EXPECT_TRUE(rummyRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << "refusing is no fault: " << c.what;
  }
  // A deal not yet made holds no cards and is sound.
  state.NewGame();
  EXPECT_TRUE(state.block.IsValid());
}

TEST(RummySettingsBlock, TheProfilesTwentyFourBytes) {
  EXPECT_EQ(GameSettingsRecordSize<RummySettings>(), RUMMY_SETTINGS_SIZE);
  RummySettings settings;
  settings.topCardMustBeMelded = 0;
  settings.winnerAddsPoints = 0;
  settings.lowCardsFive = 1;
  settings.showRuleMessages = 0;
  settings.skillLevel = 3;
  settings.gamesPlayed = 12;
  settings.gamesWon = 5;
  uint8_t block[RUMMY_SETTINGS_SIZE];
  // A byte the writer skipped would stay 0xEE and fail the comparison, so unused bytes must be
  // written as zero too.
  std::memset(block, 0xEE, sizeof block);
  ASSERT_TRUE(WriteGameSettingsRecord(settings, AsGameSettingsBlock(block), RUMMY_SETTINGS_SIZE));
  // Numbers are stored low byte first: skill 3 at byte 0, 12 games played at byte 16 and 5 won at
  // byte 20.
  const uint8_t expected[RUMMY_SETTINGS_SIZE] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 12, 0, 0, 0, 5, 0, 0, 0};
  EXPECT_EQ(std::memcmp(block, expected, sizeof block), 0);
  RummySettings read;
  ASSERT_TRUE(ReadGameSettingsRecord(AsGameSettingsBlock(block), RUMMY_SETTINGS_SIZE, read));
  EXPECT_EQ(read.lowCardsFive, 1);
  EXPECT_EQ(read.topCardMustBeMelded, 0);
  EXPECT_EQ(read.gamesWon, 5);
  // The default here is 1 while the block holds 0, so a partly applied read would show.
  RummySettings untouched;
  EXPECT_FALSE(ReadGameSettingsRecord(AsGameSettingsBlock(block), RUMMY_SETTINGS_SIZE - 1, untouched));
  EXPECT_EQ(untouched.topCardMustBeMelded, 1) << "a short block leaves the defaults";
}

}  // namespace
