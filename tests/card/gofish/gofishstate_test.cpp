// The Go Fish rules state: the start of a game, book search, the end of a
// game, winners and ties, the stock, the guarded accessors, and the 512-byte
// record with its check.
#include <gtest/gtest.h>

#include <string>

#include "Card/gofish/gofishsettings.h"
#include "Card/gofish/gofishstate.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/gofish/gofishtesting.h"
#include "tests/support/roundtrip.h"

namespace {

using namespace gofishtest;

// Checks the rules state both through its accessors and as the raw block that is saved. A test
// starts from exact hands given to Lay or from a real deal played by DealToFirstAsk, then calls
// the state or changes state.block directly. Bytes gives the saved form of a block, so a whole
// state can be compared before and after a call. The validity tests rest on one sum: hands,
// undrawn stock and four cards for each book must account for the 52 cards of the deck.
std::string Bytes(GoFishStateBlock& block) {
  RecordStream out;
  block.Sync(out);
  return out.Bytes();
}

void SyncBlock(RecordStream& s, GoFishStateBlock& b) { b.Sync(s); }

class GoFishStateTest : public GoFishTest {
 protected:
  // A dealt game with the flow run until the person at south must ask.
  void DealToFirstAsk() {
    // A failed ASSERT here leaves only this helper, not the test that called it, so the lines
    // after the call still run.
    game.NewGame();
    ASSERT_TRUE(RunUntil([this] { return state.GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS && !hooks.cued; }));
  }
  // Changes the counts alone and moves no cards, so the block need not pass IsValid afterwards.
  void SetBooks(int b0, int b1, int b2, int b3) {
    const int books[4] = {b0, b1, b2, b3};
    for (int p = 0; p < 4; ++p) state.SetBookCount(p, books[p]);
  }
};

TEST_F(GoFishStateTest, TheFirstGameIsDealtByEastAndSouthAsksFirst) {
  DealToFirstAsk();
  EXPECT_EQ(state.GetDealer(), 3);
  EXPECT_EQ(state.GetCurrentPlayer(), 0);
  EXPECT_FALSE(state.IsOpeningRound());
  // Five cards are dealt to each hand, and a book takes four of them away: a hand dealt a book may
  // be down to one card, and 1 + 4 * 1 is still 5.
  for (int p = 0; p < 4; ++p) EXPECT_GE(state.GetPlayerHandSize(p) + 4 * state.GetBookCount(p), 5);
  EXPECT_TRUE(state.IsValid());
  // The next game moves the deal on by one.
  state.NewGame();
  // The dealer goes round the table, so the seat after 3 is 0.
  EXPECT_EQ(state.GetDealer(), 0);
}

TEST_F(GoFishStateTest, TwoCompleteRanksLayTheTwosDownFirst) {
  Lay({"3C 2C 3D 2D 3H 2H 3S 2S KC"}, "");
  int i[4];
  ASSERT_TRUE(state.FindFourOfAKind(i[0], i[1], i[2], i[3]));
  // The threes start at the first slot, yet the twos are found first: the search goes by rank, not
  // by place in the hand.
  for (int k : i) EXPECT_EQ(GetRank(state.GetHandCard(0, k)), TWO);
  EXPECT_LT(i[0], i[1]);
  state.RemoveCards(0, i[0], i[1], i[2], i[3]);
  ASSERT_TRUE(state.FindFourOfAKind(i[0], i[1], i[2], i[3]));
  EXPECT_EQ(GetRank(state.GetHandCard(0, i[0])), THREE);
  state.RemoveCards(0, i[0], i[1], i[2], i[3]);
  EXPECT_FALSE(state.FindFourOfAKind(i[0], i[1], i[2], i[3]));
  // Nine cards less two books of four leave the king.
  EXPECT_EQ(state.GetPlayerHandSize(0), 1);
}

// Empty hands end the game at once, cards in the stock or not. A fresh game
// waits for the person's first press while a person plays, and not with
// computers alone.
TEST_F(GoFishStateTest, EmptyHandsEndTheGameWithTheStockLeft) {
  struct Case {
    bool fresh;
    bool person;
    bool over;
  } cases[] = {{false, true, true}, {true, true, false}, {true, false, true}, {false, false, true}};
  for (const Case& c : cases) {
    Lay({"", "", "", ""}, "2C 2D 2H 2S 3C");
    state.SetFreshGame(c.fresh);
    // The seats keep their values from one case to the next, so they are all reset before south is
    // made a person.
    for (auto& seat : hooks.seats) seat = RecordingHooks::COMPUTER;
    if (c.person) hooks.seats[0] = RecordingHooks::HUMAN;
    EXPECT_EQ(state.IsHandOver(), c.over) << c.fresh << c.person;
    EXPECT_EQ(state.IsGameOver(), c.over);
  }
  Lay({"4C", "", "", ""}, "2C");
  EXPECT_FALSE(state.IsHandOver());
}

TEST_F(GoFishStateTest, WinnersTiesLeadersAndLast) {
  SetBooks(0, 0, 0, 0);
  EXPECT_EQ(state.GetWinner(true), 0);
  EXPECT_TRUE(state.IsTie());

  SetBooks(4, 4, 3, 2);
  EXPECT_TRUE(state.IsTie());
  EXPECT_FALSE(state.DidHumanWin(false));
  EXPECT_TRUE(state.DidHumanWin(true));
  // With false the answer is a seat other than south that is at least level with him, here west
  // with 4 to 4. With true south himself is returned. When south leads alone, as with 5, 3, 3, 2
  // below, false gives -1.
  EXPECT_EQ(state.GetWinner(false), 1);
  EXPECT_EQ(state.GetWinner(true), 0);

  SetBooks(5, 3, 3, 2);
  EXPECT_TRUE(state.IsSoleLeader(0));
  EXPECT_TRUE(state.IsSoleLast(3));
  EXPECT_FALSE(state.IsSoleLast(1));
  EXPECT_FALSE(state.IsTie());
  EXPECT_TRUE(state.DidHumanWin(false));
  EXPECT_EQ(state.GetWinner(false), -1);
  EXPECT_EQ(state.GetResultText(), "SID_GOFISH_WINS_FORMAT");

  SetBooks(2, 6, 3, 2);
  EXPECT_EQ(state.GetWinner(false), 1);
  EXPECT_FALSE(state.IsSoleLeader(0));
}

TEST_F(GoFishStateTest, DrawFromStockLogsTheCardsLeft) {
  DealToFirstAsk();
  // Winding the stock back to its first card makes the logged number fixed, however many cards
  // were drawn before south's ask: 32 in the stock less the one drawn is 31.
  state.block.stockPosition = 0;
  const CardCode first = state.GetStockCard(0);
  const size_t mark = DebugMark();
  EXPECT_EQ(state.DrawFromStock(), first);
  EXPECT_NE(DebugSince(mark).find("*** Removing card... 31 Cards left in stock...\n"), std::string::npos);
  EXPECT_EQ(state.GetStockPosition(), 1);
}

// A player, slot or stock place out of range stores nothing and reads an
// empty card, after an assertion; an empty stock draws nothing.
TEST_F(GoFishStateTest, OutOfRangeAccessStoresNothingAndReadsEmpty) {
  Lay({"4C 5C", "6C", "7C", "8C"}, "");
  const std::string before = Bytes(state.block);
  const size_t mark = DebugMark();
  state.SetCurrentPlayer(4);
  state.SetCurrentPlayer(-1);
  state.SetHandCard(0, GOFISH_MAX_HAND_SIZE, Card("9C"));
  state.SetHandCard(5, 0, Card("9C"));
  state.SetStockCard(GOFISH_STOCK_SIZE, Card("9C"));
  state.SetStockCard(-1, Card("9C"));
  EXPECT_EQ(state.GetHandCard(0, -1), EMPTY_CARD);
  EXPECT_EQ(state.GetHandCard(0, GOFISH_MAX_HAND_SIZE), EMPTY_CARD);
  EXPECT_EQ(state.GetHandCard(4, 0), EMPTY_CARD);
  EXPECT_EQ(state.GetStockCard(GOFISH_STOCK_SIZE), EMPTY_CARD);
  EXPECT_EQ(state.DrawFromStock(), EMPTY_CARD);
  // The whole record is compared, so a stray write into a neighbouring field or a stock position
  // moved by the empty draw would show as well.
  EXPECT_EQ(Bytes(state.block), before);
  EXPECT_NE(DebugSince(mark).find("Assert:"), std::string::npos);
}

TEST_F(GoFishStateTest, ARecordRoundTripsWholeWithItsPadding) {
  DealToFirstAsk();
  GoFishStateBlock block = state.block;
  // Padding is given values other than zero, since a sync that skipped it or wrote zeros would
  // otherwise pass unnoticed.
  block.pad17 = 0x5A;
  block.pad93[2] = 0xA5;
  block.players[3].pad81[1] = 7;
  const std::string bytes = roundtrip::Expect(block, SyncBlock);
  EXPECT_EQ(bytes.size(), static_cast<size_t>(GOFISH_STATE_SIZE));
  EXPECT_EQ(static_cast<uint8_t>(bytes[17]), 0x5A);
  EXPECT_EQ(static_cast<uint8_t>(bytes[95]), 0xA5);
  // The players begin at byte 96 and take 104 bytes each, so the fourth starts at 96 + 312 = 408
  // and its pad81[1] lies at 408 + 82 = 490. Four players end at byte 512, the size of the record.
  EXPECT_EQ(static_cast<uint8_t>(bytes[96 + 3 * 104 + 82]), 7);
  roundtrip::ExpectEveryCutFails<GoFishStateBlock>(bytes, SyncBlock, 7);
  GoFishStateBlock fresh;
  EXPECT_TRUE(fresh.IsValid()) << "nothing dealt yet";
}

TEST_F(GoFishStateTest, ABlockThatCouldNotComeFromAGameFailsTheCheck) {
  DealToFirstAsk();
  // The dealt block has to be sound to begin with, or the cases below would fail for a reason
  // other than their own.
  ASSERT_TRUE(state.block.IsValid());
  struct Case {
    const char* what;
    void (*spoil)(GoFishStateBlock&);
  } cases[] = {
      {"stage 11", [](GoFishStateBlock& b) { b.stage = 11; }},
      {"previous stage -1", [](GoFishStateBlock& b) { b.previousStage = -1; }},
      {"player 4", [](GoFishStateBlock& b) { b.currentPlayer = 4; }},
      {"dealer -1", [](GoFishStateBlock& b) { b.dealer = -1; }},
      {"asked -2", [](GoFishStateBlock& b) { b.askedPlayer = -2; }},
      {"chosen 40", [](GoFishStateBlock& b) { b.chosenIndex = 40; }},
      {"stock position 33", [](GoFishStateBlock& b) { b.stockPosition = 33; }},
      {"an aces-low card", [](GoFishStateBlock& b) { b.players[0].hand[0] = MakeCard(ACELOW, CLUBS); }},
      {"a card twice", [](GoFishStateBlock& b) { b.players[1].hand[0] = b.players[0].hand[0]; }},
      {"a gap in a hand", [](GoFishStateBlock& b) { b.players[2].hand[1] = EMPTY_CARD; }},
      {"a book too many", [](GoFishStateBlock& b) { b.players[3].books = 1; }},
      {"a card lost", [](GoFishStateBlock& b) { b.stock[31] = EMPTY_CARD; }},
      {"a dealt card before the deal", [](GoFishStateBlock& b) { b.stage = GOFISH_GS_DEALING; }},
      {"a game over with cards in hand", [](GoFishStateBlock& b) { b.stage = GOFISH_GS_GAME_OVER; }},
      {"go fish with no card asked", [](GoFishStateBlock& b) { b.stage = GOFISH_GS_GO_FISH; }},
      {"a person's go fish asked by nobody",
       [](GoFishStateBlock& b) {
         // The chosen card is filled in here, unlike in the go fish case above, so that the case
         // does not fail merely for want of a card asked.
         b.stage = GOFISH_GS_WAITING_FOR_GO_FISH;
         b.chosenIndex = 0;
       }},
  };
  for (const Case& c : cases) {
    // Each case spoils a new copy, so the damage of one cannot hide that the next goes unnoticed.
    GoFishStateBlock block = state.block;
    c.spoil(block);
    EXPECT_FALSE(block.IsValid()) << c.what;
  }
  // A book laid down leaves its four cards out: the kings down as west's
  // book, every other card in a hand, the stock drawn.
  Lay({"2C 2D 2H 2S 3C 3D 3H 3S 4C 4D 4H 4S", "5C 5D 5H 5S 6C 6D 6H 6S 7C 7D 7H 7S",
       "8C 8D 8H 8S 9C 9D 9H 9S 10C 10D 10H 10S", "JC JD JH JS QC QD QH QS AC AD AH AS"},
      "", {0, 1, 0, 0});
  // Four hands of 12 make 48 cards and west's book stands for the other 4, which gives 52.
  // Complete ranks still held in a hand do not make the block invalid.
  EXPECT_TRUE(state.block.IsValid());
  state.block.players[1].books = 0;
  EXPECT_FALSE(state.block.IsValid()) << "the kings are gone without a book";
}

TEST(GoFishSettingsTest, TheTwelveByteBlockRoundTrips) {
  GoFishSettings settings;
  settings.skill = 3;
  settings.gamesPlayed = 41;
  settings.gamesWon = 17;
  auto sync = [](RecordStream& s, GoFishSettings& r) { r.Sync(s); };
  const std::string bytes = roundtrip::Expect(settings, sync);
  // Three 32-bit numbers, lowest byte first: 3, then 0x29 for 41, then 0x11 for 17. The length
  // must be passed, because the string would otherwise end at the first zero byte.
  EXPECT_EQ(bytes, std::string("\x03\0\0\0\x29\0\0\0\x11\0\0\0", GOFISH_SETTINGS_SIZE));
  roundtrip::ExpectEveryCutFails<GoFishSettings>(bytes, sync);
}

}  // namespace
