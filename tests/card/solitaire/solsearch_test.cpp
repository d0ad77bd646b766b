// The winnable-deal search's models without a table: the card stacks, the
// Klondike model's deal, rule tests, moves and end tests, and attempts that
// repeat for a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Card/solitaire/solsearch.h"
#include "kivlib/platform/random.h"
#include "tests/support/resourcetesting.h"

namespace {
namespace solsearch_test {

using namespace sol;

constexpr CardCode C(int rank, int suit) { return MakeCard(rank, suit); }

// Counts the assertions logged after mark, which is the length of the debug text taken just before
// the calls under test. Earlier output is cut off, so tests do not disturb each other.
int AssertsSince(size_t mark) { return restest::CountOf(restest::DebugText().substr(mark), "Assert:"); }

TEST(SolStack, EmptyStack) {
  SolStack stack;
  int slot = 7;
  EXPECT_EQ(stack.Size(), 0);
  // On an empty stack, the slot passed in must be overwritten with -1 and not left at 7.
  EXPECT_EQ(stack.Top(&slot), EMPTY_CARD);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(stack.Pop(), EMPTY_CARD);
  EXPECT_EQ(stack.Size(), 0);
  EXPECT_EQ(stack.Find(C(1, CLUBS)), -1);
}

TEST(SolStack, TopScansDownFromTheFirstEmptyProbeSlot) {
  struct Case {
    // The top must be found at size - 1 for short, middling and full stacks. At 104 no empty slot
    // is left above it to mark the end.
    int size;
    int top;
  } cases[] = {{1, 0}, {10, 9}, {11, 10}, {21, 20}, {27, 26}, {53, 52}, {103, 102}, {104, 103}};
  for (const Case& c : cases) {
    SolStack stack;
    // Suits change every 13 cards and start again at i = 52, where 52 / 13 % 4 is 0, so larger
    // stacks hold repeated cards as two packs would.
    for (int i = 0; i < c.size; ++i) stack.Push(C(i % 13 + 1, i / 13 % 4 + 1));
    int slot = -1;
    EXPECT_EQ(stack.Top(&slot), stack.cards[c.top]) << c.size;
    EXPECT_EQ(slot, c.top) << c.size;
    EXPECT_EQ(stack.Size(), c.size);
  }
}

TEST(SolStack, AFullStackTakesNothingMore) {
  SolStack stack;
  for (int i = 0; i < SolStack::SLOTS; ++i) stack.Push(C(i % 13 + 1, 1 + i % 4));
  const size_t mark = restest::DebugText().size();
  const CardCode top = stack.cards[103];
  stack.Push(C(5, HEARTS));
  // A run is a list of cards closed by EMPTY_CARD.
  const CardCode run[] = {C(2, CLUBS), EMPTY_CARD};
  stack.AppendRun(run);
  // One assertion comes from Push and one from AppendRun; neither may overwrite the last slot or
  // drop a card silently.
  EXPECT_EQ(AssertsSince(mark), 2);
  EXPECT_EQ(stack.Size(), 104);
  EXPECT_EQ(stack.Top(), top);
}

TEST(SolStack, SplitFromTheBottomTakesTheWholePile) {
  SolStack stack;
  const std::vector<CardCode> pile = {C(13, SPADES), C(12, HEARTS), C(11, CLUBS)};
  for (CardCode card : pile) stack.Push(card);
  CardCode run[SolStack::SLOTS];
  // Splitting at a card moves it and everything above it into run, in the same order, followed by
  // EMPTY_CARD. Starting at the bottom card therefore leaves nothing behind.
  stack.SplitFrom(pile[0], run);
  EXPECT_EQ(stack.Size(), 0);
  EXPECT_EQ(std::vector<CardCode>(run, run + 3), pile);
  EXPECT_EQ(run[3], EMPTY_CARD);
  // The emptied slot must lose its face-up mark too, or it would still count as face up.
  EXPECT_EQ(stack.faceUp[0], 0);

  // A card the stack does not hold: an assertion, the stack unchanged.
  stack.Push(pile[0]);
  const size_t mark = restest::DebugText().size();
  stack.SplitFrom(C(1, DIAMONDS), run);
  EXPECT_EQ(AssertsSince(mark), 1);
  // The run is closed at its first place, so a caller that walks it finds no cards instead of
  // those from the split before.
  EXPECT_EQ(run[0], EMPTY_CARD);
  EXPECT_EQ(stack.Size(), 1);
}

TEST(SolStack, RemoveAtLeavesAHole) {
  SolStack stack;
  for (int rank = 1; rank <= 6; ++rank) stack.Push(C(rank, HEARTS));
  EXPECT_EQ(stack.RemoveAt(3), C(4, HEARTS));
  // The cards above the gap keep their slots. Size and Find stop at the first empty slot, so they
  // see three cards and miss the five, while GetCard reads slot 4 directly.
  EXPECT_EQ(stack.Size(), 3);
  EXPECT_EQ(stack.Find(C(5, HEARTS)), -1);
  EXPECT_EQ(stack.GetCard(4), C(5, HEARTS));
  const size_t mark = restest::DebugText().size();
  // Slot 104 is one past the last, since slots run from 0 to 103.
  EXPECT_EQ(stack.RemoveAt(104), EMPTY_CARD);
  EXPECT_EQ(AssertsSince(mark), 1);
}

TEST(SolStack, PushLaysFaceUpOnFaceDownCards) {
  SolStack stack;
  stack.Clear(false);
  // Written straight into the slot, because Push would turn the card face up.
  stack.cards[0] = C(9, CLUBS);
  stack.Push(C(8, HEARTS));
  EXPECT_FALSE(stack.IsFaceUp(0));
  EXPECT_TRUE(stack.IsFaceUp(1));
}

// ---------------------------------------------------------------------------
// Klondike tables laid by hand: every pile empty, the stock too.
class KlondikeModel : public ::testing::Test {
 protected:
  // Deal sets the turn and the redeals as well as the cards. Emptying the piles afterwards keeps
  // those settings.
  void SetUp() override {
    model.Deal(1, 0);
    Empty();
  }
  void Empty() {
    model.state.stock.Clear(true);
    model.state.waste.Clear(true);
    for (SolStack& hand : model.state.hands) hand.Clear(false);
    for (SolStack& foundation : model.state.foundations) foundation.Clear(true);
  }
  // Lays a hand: the cards from the bottom, the last faceUp of them face up.
  void Lay(int hand, const std::vector<CardCode>& cards, int faceUp) {
    // Fills the slots directly and sets each mark itself, since Push would lay every card face up.
    SolStack& stack = model.state.hands[hand];
    stack.Clear(false);
    for (size_t i = 0; i < cards.size(); ++i) {
      stack.cards[i] = cards[i];
      // With three cards and faceUp 2, slot 0 gives 2 >= 3 and stays down, while slots 1 and 2 are
      // up. Adding on the left avoids subtracting below zero in an unsigned type.
      stack.faceUp[i] = i + static_cast<size_t>(faceUp) >= cards.size();
    }
  }
  // A foundation built up to the rank.
  void Build(int foundation, int suit, int rank) {
    // Pushes from the ace upwards on whatever the foundation already holds, so it expects an empty
    // one.
    for (int r = 1; r <= rank; ++r) model.state.foundations[foundation].Push(C(r, suit));
  }

  KlondikeSearchState model;
};

TEST_F(KlondikeModel, StackingRules) {
  // EMPTY_CARD as the target stands for an empty hand, which takes only a king.
  EXPECT_TRUE(KlondikeSearchState::CanStackOn(C(13, SPADES), EMPTY_CARD));
  EXPECT_FALSE(KlondikeSearchState::CanStackOn(C(12, HEARTS), EMPTY_CARD));
  EXPECT_TRUE(KlondikeSearchState::CanStackOn(C(6, HEARTS), C(7, CLUBS)));
  EXPECT_FALSE(KlondikeSearchState::CanStackOn(C(6, DIAMONDS), C(7, HEARTS)));
  EXPECT_FALSE(KlondikeSearchState::CanStackOn(C(5, HEARTS), C(7, CLUBS)));
  Build(0, HEARTS, 4);
  EXPECT_TRUE(model.CanMoveToFoundation(C(5, HEARTS), KS_FOUNDATION1));
  EXPECT_FALSE(model.CanMoveToFoundation(C(5, DIAMONDS), KS_FOUNDATION1));
  EXPECT_TRUE(model.CanMoveToFoundation(C(1, CLUBS), KS_FOUNDATION1 + 1));
  EXPECT_FALSE(model.CanMoveToFoundation(C(2, CLUBS), KS_FOUNDATION1 + 1));
}

TEST_F(KlondikeModel, UsefulHandMoves) {
  // A king alone goes nowhere useful; with a face-down card under it, it
  // does.
  Lay(0, {C(13, SPADES)}, 1);
  // MovableCard tells whether a move is allowed, IsUsefulMove whether it gets anywhere. The lone
  // king may move, but that would only swap one empty hand for another.
  EXPECT_EQ(model.MovableCard(KS_HAND1, KS_HAND1 + 1), C(13, SPADES));
  EXPECT_FALSE(model.IsUsefulMove(KS_HAND1, KS_HAND1 + 1));
  Lay(0, {C(2, CLUBS), C(13, SPADES)}, 1);
  EXPECT_TRUE(model.IsUsefulMove(KS_HAND1, KS_HAND1 + 1));

  // Emptying a hand is useful.
  Lay(0, {C(6, HEARTS)}, 1);
  Lay(1, {C(7, CLUBS)}, 1);
  EXPECT_TRUE(model.IsUsefulMove(KS_HAND1, KS_HAND1 + 1));

  // A run off a face-up card: useful only when that card can then go up.
  Lay(0, {C(2, DIAMONDS), C(6, HEARTS)}, 2);
  // Moving the six would leave the two of diamonds on top. It can go up only once its ace is on
  // the foundation, which Build supplies next.
  EXPECT_FALSE(model.IsUsefulMove(KS_HAND1, KS_HAND1 + 1));
  Build(0, DIAMONDS, 1);
  EXPECT_TRUE(model.IsUsefulMove(KS_HAND1, KS_HAND1 + 1));

  // The run that fits is found under the top; a face-down card never moves.
  Lay(2, {C(8, DIAMONDS), C(6, SPADES), C(5, HEARTS)}, 2);
  // The target is the black seven: the six of spades has the wrong colour and the five of hearts
  // the wrong rank.
  EXPECT_EQ(model.MovableCard(KS_HAND1 + 2, KS_HAND1 + 1), EMPTY_CARD);
  Lay(3, {C(6, DIAMONDS), C(9, SPADES)}, 1);
  EXPECT_EQ(model.MovableCard(KS_HAND1 + 3, KS_HAND1 + 1), EMPTY_CARD);
  Lay(4, {C(3, CLUBS), C(6, DIAMONDS), C(5, SPADES)}, 2);
  // The red six fits the seven and takes the five above it along, so the card returned is the
  // lowest of the run, not the top.
  EXPECT_EQ(model.MovableCard(KS_HAND1 + 4, KS_HAND1 + 1), C(6, DIAMONDS));

  // The move carries the run and turns up the card left on top.
  model.ApplyMove({KS_HAND1 + 4, KS_HAND1 + 1});
  // The seven plus the two cards carried over make three.
  EXPECT_EQ(model.state.hands[1].Size(), 3);
  EXPECT_EQ(model.state.hands[1].Top(), C(5, SPADES));
  EXPECT_TRUE(model.state.hands[4].IsFaceUp(0));
}

TEST_F(KlondikeModel, OptionsGiveTheTurnAndTheRedeals) {
  // Option 0 gives -1 redeals, which means no limit. With no option set, the model plays as under
  // option 1: one card at a time and no redeal.
  struct Case {
    int option;  // -1: none set
    int flip;
    int redeals;
  } cases[] = {{0, 3, -1}, {1, 1, 0}, {2, 1, 1}, {3, 3, 2}, {-1, 1, 0}};
  // Static, so the lambda can read it without a capture. It has to be set before ReadOptions asks
  // about the options.
  static int set = -1;
  for (const Case& c : cases) {
    set = c.option;
    KlondikeSearchState state([](int option) { return option == set; });
    int flip = 0;
    int redeals = 0;
    state.ReadOptions(flip, redeals);
    EXPECT_EQ(flip, c.flip) << c.option;
    EXPECT_EQ(redeals, c.redeals) << c.option;
  }
}

TEST_F(KlondikeModel, ThreeAtATimeTurnsEightTimesAndRedealsInOrder) {
  model.Deal(3, -1);
  // Copied before any turn, to compare with the stock after the redeal.
  std::vector<CardCode> first(model.state.stock.cards, model.state.stock.cards + 24);
  int turns = 0;
  while (model.state.stock.Size() > 0) {
    model.ApplyMove({KS_STOCK, KS_WASTE});
    ++turns;
  }
  EXPECT_EQ(turns, 8);
  EXPECT_EQ(model.state.waste.Size(), 24);
  // Cards leave the stock from its top, so the bottom card, slot 0, is turned last and ends up on
  // top of the waste. Turning the waste over restores the first order.
  EXPECT_EQ(model.state.waste.Top(), first[0]);
  model.ApplyMove({KS_WASTE, KS_STOCK});
  EXPECT_EQ(model.state.numRedeals, 1);
  EXPECT_EQ(std::vector<CardCode>(model.state.stock.cards, model.state.stock.cards + 24), first);
  // A redeal counts as a move: 24 / 3 = 8 turns and one redeal.
  EXPECT_EQ(model.state.numMoves, 9);
}

TEST_F(KlondikeModel, LostWhenTheRedealsAreUsedUp) {
  // Nothing fits anywhere: a black queen on each of two hands, a red three
  // in the waste.
  Lay(0, {C(12, CLUBS)}, 1);
  Lay(1, {C(12, SPADES)}, 1);
  model.state.waste.Push(C(3, HEARTS));
  model.state.maxRedeals = 0;
  EXPECT_TRUE(model.IsLost());
  model.state.maxRedeals = 1;
  EXPECT_FALSE(model.IsLost());
  SolSearchMove move;
  model.ChooseMove(move);
  EXPECT_EQ(move.from, KS_WASTE);
  EXPECT_EQ(move.to, KS_STOCK);
  model.ApplyMove(move);
  // Turning the three up again brings back the same position with the single redeal spent, so the
  // game is now lost.
  model.ApplyMove({KS_STOCK, KS_WASTE});
  EXPECT_TRUE(model.IsLost());
  model.state.maxRedeals = -1;
  // With -1 the number of redeals never ends the game.
  EXPECT_FALSE(model.IsLost());
  // An empty waste and stock with no move left is lost whatever the
  // redeals.
  model.state.waste.Clear(true);
  EXPECT_TRUE(model.IsLost());
}

TEST_F(KlondikeModel, ImpossibleMovesAssertAndChangeNothing) {
  Lay(0, {C(12, CLUBS)}, 1);
  const size_t mark = restest::DebugText().size();
  // Four kinds of refusal, one assertion each: stock to a hand, a hand to itself, a queen to an
  // empty hand and a move from an empty foundation.
  model.ApplyMove({KS_STOCK, KS_HAND1});
  model.ApplyMove({KS_HAND1, KS_HAND1});
  model.ApplyMove({KS_HAND1, KS_HAND1 + 1});
  model.ApplyMove({KS_FOUNDATION1, KS_HAND1});
  EXPECT_EQ(AssertsSince(mark), 4);
  EXPECT_EQ(model.state.hands[0].Size(), 1);
  EXPECT_EQ(model.state.numMoves, 4) << "logged before they are tried";
}

TEST_F(KlondikeModel, TheDealAndItsRecord) {
  // Fixes the random numbers, so it has to come before the deal.
  Random seed(11);
  model.Deal(1, 0);
  for (int i = 0; i < 7; ++i) {
    // The hands take 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 for the stock.
    ASSERT_EQ(model.state.hands[i].Size(), i + 1);
    for (int slot = 0; slot <= i; ++slot) EXPECT_EQ(model.state.hands[i].IsFaceUp(slot), slot == i);
  }
  ASSERT_EQ(model.state.stock.Size(), 24);
  // Taken before any move, while the piles still lie as dealt.
  model.RecordDeal();
  const CardCode* deal = model.state.deal;
  // Row by row as the table deals, then the stock from its top.
  EXPECT_EQ(deal[0], model.state.hands[0].cards[0]);
  EXPECT_EQ(deal[6], model.state.hands[6].cards[0]);
  // Each row starts one hand further right: row 0 uses entries 0 to 6, so entry 7 opens row 1 at
  // hand 1.
  EXPECT_EQ(deal[7], model.state.hands[1].cards[1]);
  EXPECT_EQ(deal[27], model.state.hands[6].cards[6]);
  EXPECT_EQ(deal[28], model.state.stock.cards[23]);
  EXPECT_EQ(deal[51], model.state.stock.cards[0]);
  // A set drops duplicates, so 52 entries left means that no card was recorded twice or missed.
  EXPECT_EQ(std::set<CardCode>(deal, deal + 52).size(), 52u);
}

// Lays the model out from a recorded deal, as the table deals it.
void LayFromDeal(KlondikeSearchState& model, const CardCode* deal, int flip, int redeals) {
  // Deal supplies the pile sizes and the face-up marks; the loops below replace only the cards.
  model.Deal(flip, redeals);
  int n = 0;
  for (int row = 0; row < 7; ++row)
    for (int i = row; i < 7; ++i) model.state.hands[i].cards[row] = deal[n++];
  // From the top slot down, matching the order in which RecordDeal stores the stock.
  for (int slot = 23; slot >= 0; --slot) model.state.stock.cards[slot] = deal[n++];
}

TEST(KlondikeSearch, AFixedSeedRepeatsTheAttemptsAndAWinReplays) {
  static constexpr int kAttempts = 150;
  static int type = 0;
  // Plays the same attempts twice for each game type and compares the two traces. The loop
  // variable is static because the lambdas read it without a capture.
  for (type = 0; type < 4; ++type) {
    auto run = [] {
      Random seed(5);
      // The coin flip keeps its state between runs, so it must start afresh along with the seed or
      // the second run could choose differently.
      SolCoinFlip::Restart();
      KlondikeSearchState model([](int option) { return option == type; });
      std::string trace;
      int wins = 0;
      for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const bool won = model.TryDeal();
        wins += won;
        // Result, moves played and first card dealt: enough to show where two runs part.
        trace += std::to_string(won) + ":" + std::to_string(model.GetMovesPlayed()) + ":" +
                 std::to_string(model.GetDeal()[0]) + " ";
        if (!won) continue;
        // The won attempt's log, played again on its deal, wins.
        KlondikeSearchState again;
        // The replay needs the same turn and redeal limit as the won attempt, or its logged moves
        // would turn other cards or be refused.
        LayFromDeal(again, model.GetDeal(), model.state.numToFlip, model.state.maxRedeals);
        for (int i = 0; i < model.state.numMoves; ++i) again.ApplyMove(model.state.moves[i]);
        EXPECT_TRUE(again.IsWon()) << "type " << type << " attempt " << attempt;
      }
      // Without at least one win the replay check above would never have run.
      EXPECT_GT(wins, 0) << "type " << type;
      return trace;
    };
    const size_t mark = restest::DebugText().size();
    const std::string first = run();
    EXPECT_EQ(run(), first) << "type " << type;
    EXPECT_EQ(AssertsSince(mark), 0);
    const std::string log = restest::DebugText().substr(mark);
    // Each attempt must log exactly one of the three endings. With two runs of 150 attempts that
    // makes 300 for each type.
    EXPECT_EQ(restest::CountOf(log, "Found a winning hand after ") + restest::CountOf(log, "Game lost after ") +
                  restest::CountOf(log, "Gave up search after 200 moves.\n"),
              2 * kAttempts);
  }
}

}  // namespace solsearch_test
}  // namespace
