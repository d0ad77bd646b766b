// The single-foundation and step games at the table: what each deal lays
// out, the rules their piles keep, their end tests and scores, the fixed
// cards, Betsy Ross's recycles, Clock's one card at a time, and saving and
// restoring every game.
#include <gtest/gtest.h>

#include <fstream>

#include "Card/solitaire/solgamerecord.h"
#include "tests/card/solitaire/solstepplay.h"

namespace {

using namespace soltest;

// The round brackets matter: with braces the vector would hold the two numbers themselves instead
// of a run of equal values.
std::vector<int> Repeat(int value, int times) { return std::vector<int>(static_cast<size_t>(times), value); }
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Walks the piles alone, so cards in the stock, and fixed cards that lie in no pile, are not
// counted.
int FaceUpOnTable() {
  int up = 0;
  for (int p = 0; p < OpenPlayTest::Piles(); ++p)
    for (int k = 0; k < OpenPlayTest::Pile(p)->Size(); ++k) up += OpenPlayTest::Pile(p)->GetCard(k)->IsFaceUp() ? 1 : 0;
  return up;
}

// One game with one set of options. The sizes are listed by pile index, so their order and number
// must match the game's own piles, empty ones included.
struct DealCase {
  const char* name;
  int id;
  std::vector<bool> options;
  std::vector<int> sizes;
  int stock;
  int score;   // shown before the first move
  int faceUp;  // cards face up in the piles
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes when a test fails.
void PrintTo(const DealCase& c, std::ostream* os) { *os << c.name; }

class StepDeal : public StepPlayTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(StepDeal, LaysOutTheTableAsTheGameDeals) {
  const DealCase& c = GetParam();
  ASSERT_NE(EnterOpen(c.id, c.options), nullptr);
  EXPECT_EQ(Sizes(), c.sizes);
  // A game may have no stock object at all, which counts as a stock of 0 cards.
  EXPECT_EQ(solGame->stock ? solGame->stock->GetCardCount() : 0, c.stock);
  EXPECT_EQ(solGame->GetScore(), c.score);
  EXPECT_EQ(FaceUpOnTable(), c.faceUp);
  EXPECT_FALSE(solGame->gameOver);
  EXPECT_TRUE(solGame->HasMovesLeft());
  EXPECT_EQ(StepFault(), "");
  EXPECT_FALSE(Asserted()) << Log();
}

// Pile sizes and stock add up to 52, as in Golf's 7 x 5 + 17, except in Calculation and Betsy
// Ross. Those two reach 48, because four of their fixed cards lie in no pile. The fixed cards
// already count in the opening score: 4 in Calculation, 8 in Betsy Ross.
const DealCase kDeals[] = {
    {"Golf", 20, {}, Join({Repeat(5, 7), {0}}), 17, 0, 35},
    {"GolfSixColumns", 20, {true}, Join({Repeat(6, 6), {0, 0}}), 16, 0, 36},
    {"Eliminator", 13, {}, Join({Repeat(13, 4), Repeat(0, 9)}), 0, 0, 52},
    {"AcesUp", 0, {}, {1, 1, 1, 1, 0, 0}, 48, 0, 4},
    {"Calculation", 7, {}, Repeat(0, 10), 48, 4, 0},
    {"BetsyRoss", 4, {}, {0, 1, 1, 1, 1}, 44, 8, 4},
    {"FourSeasons", 18, {}, Join({Repeat(1, 5), {0, 1, 0, 0, 0}}), 46, 1, 6},
    {"Clock", 9, {}, Join({Repeat(4, 12), {0, 1}}), 3, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Games, StepDeal, ::testing::ValuesIn(kDeals),
                         [](const ::testing::TestParamInfo<DealCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
class StepRules : public StepPlayTest {};

TEST_F(StepRules, GolfBuildsOneUpOrDownWithoutWrapFromColumnsOnly) {
  ASSERT_NE(EnterOpen(20), nullptr);
  // Piles 0 to 6 are the columns and pile 7 is the foundation. The king is tried first and then an
  // ace, so that both ends of the rank order are shown not to meet.
  LayOut({{0, {"9C", "QS"}}, {1, {"AH"}}, {2, {"2D"}}, {7, {"KD"}}});
  EXPECT_TRUE(TakesCard(7, "QS")) << "a queen on a king";
  EXPECT_FALSE(TakesCard(7, "AH")) << "ace and king are no neighbours";
  EXPECT_FALSE(TakesCard(3, "QS")) << "columns take nothing";
  LayOut({{0, {"QS"}}, {1, {"AH"}}, {2, {"2D"}}, {7, {"AC"}}});
  EXPECT_TRUE(TakesCard(7, "2D"));
  EXPECT_FALSE(TakesCard(7, "QS"));
  // Pile 7 is not named, so this layout leaves it empty.
  LayOut({{0, {"9C", "QS"}}, {1, {"KH"}}});
  EXPECT_TRUE(TakesCard(7, "QS")) << "the empty foundation takes any column card";
  EXPECT_TRUE(TakesCard(7, "KH"));
}

TEST_F(StepRules, GolfWithNoKingsEndsAtTheEmptyStockOnAKingEvenWithAQueenShowing) {
  ASSERT_NE(EnterOpen(20, {false, true}), nullptr);
  auto* golf = dynamic_cast<Golf*>(solGame);
  LayOut({{0, {"QS"}}, {7, {"KD"}}});
  // The stock has to be empty for this check, because a card left to turn is a move in itself, as
  // the next step shows.
  SetStock(0);
  EXPECT_FALSE(TakesCard(7, "QS"));
  EXPECT_FALSE(golf->HasMovesLeft());
  SetStock(1);
  EXPECT_TRUE(golf->HasMovesLeft()) << "the stock still turns";
  // The same layout is judged again under the other rule. The setting is changed first and
  // ApplyOptions called after it, so that the game already on the table goes by the new value.
  SetSolitaireOption(20, 1, false);
  golf->ApplyOptions();
  SetStock(0);
  EXPECT_TRUE(TakesCard(7, "QS"));
  EXPECT_TRUE(golf->HasMovesLeft());
}

TEST_F(StepRules, GolfScoresTheCardsLeftOnceAMoveIsMade) {
  ASSERT_NE(EnterOpen(20), nullptr);
  EXPECT_EQ(solGame->GetScore(), 0);
  ClickStock();
  // The score is the number of cards still in the columns, 7 x 5 = 35. The card just turned onto
  // the foundation is not among them.
  EXPECT_EQ(solGame->GetScore(), 35);
  EXPECT_EQ(Pile(Golf::FOUNDATION)->Size(), 1) << "the stock turns straight onto the foundation";
  CtrlZ();
  EXPECT_EQ(Pile(Golf::FOUNDATION)->Size(), 0);
  EXPECT_EQ(solGame->stock->GetCardCount(), 17);
}

TEST_F(StepRules, EliminatorWrapsAndMayAskForTheOtherColour) {
  ASSERT_NE(EnterOpen(13), nullptr);
  // Piles 0 to 3 are the columns, pile 4 is the reserve cell, and the foundations start at pile 5.
  // Pile 8 is left out here to have an empty one.
  LayOut({{0, {"AS"}}, {1, {"6H"}}, {2, {"6S"}}, {3, {"2C"}}, {5, {"KD"}}, {6, {"5D"}}, {7, {"5C"}}});
  EXPECT_TRUE(TakesCard(5, "AS")) << "an ace on a king";
  EXPECT_TRUE(TakesCard(8, "6H")) << "an empty foundation takes any card";
  EXPECT_TRUE(TakesCard(6, "6H"));
  EXPECT_FALSE(TakesCard(4, "6H")) << "the reserve is out of play without its option";
  EXPECT_FALSE(TakesCard(1, "6S")) << "columns take nothing";
  ASSERT_NE(EnterOpen(13, {true}), nullptr);
  // The cards are laid again because entering the game deals a new table. The six of hearts is
  // refused by the five of diamonds it could join before, and the ace of spades still goes on the
  // king of diamonds, black on red.
  LayOut({{0, {"AS"}}, {1, {"6H"}}, {2, {"6S"}}, {5, {"KD"}}, {6, {"5D"}}, {7, {"5C"}}});
  EXPECT_FALSE(TakesCard(6, "6H")) << "red on red";
  EXPECT_TRUE(TakesCard(7, "6H")) << "red on black";
  EXPECT_TRUE(TakesCard(6, "6S"));
  EXPECT_TRUE(TakesCard(5, "AS"));
}

TEST_F(StepRules, EliminatorsReserveHoldsOneColumnCardForTheFoundations) {
  ASSERT_NE(EnterOpen(13, {false, true}), nullptr);
  LayOut({{0, {"9S"}}, {1, {"6H"}}, {5, {"5D"}}});
  EXPECT_TRUE(TakesCard(4, "6H"));
  // The card is really moved, not just asked about, since the checks that follow need the cell
  // occupied and the six as its top card.
  OpenDrag(Named("6H"), Eliminator::CELL);
  ASSERT_EQ(Pile(Eliminator::CELL)->Size(), 1);
  EXPECT_FALSE(TakesCard(4, "9S")) << "a full cell";
  EXPECT_FALSE(TakesCard(1, "6H")) << "the cell gives only to foundations";
  EXPECT_TRUE(TakesCard(5, "6H"));
  EXPECT_TRUE(solGame->HasMovesLeft());
}

TEST_F(StepRules, EliminatorsWinScoresTenForEachEmptyFoundation) {
  ASSERT_NE(EnterOpen(13), nullptr);
  auto* game = dynamic_cast<Eliminator*>(solGame);
  std::vector<std::pair<int, std::vector<const char*>>> piles;
  static const char* kRanks = "A23456789TJQK";
  static const char* kSuits = "SCDH";
  // The layout below keeps pointers into these strings, so the list is filled completely before
  // the first pointer is taken. Adding a name later could move the strings and leave those
  // pointers dangling.
  static std::vector<std::string> names;
  names.clear();
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 13; ++r) names.push_back(std::string() + kRanks[r] + kSuits[s]);
  // Five foundations hold the deck: 11 cards each but the last, 8.
  for (int f = 0; f < 5; ++f) {
    std::vector<const char*> cards;
    // The second bound stops the last foundation at the end of the deck: it starts at name 44 and
    // would otherwise run on to 54.
    for (size_t k = static_cast<size_t>(11 * f); k < names.size() && k < static_cast<size_t>(11 * (f + 1)); ++k)
      cards.push_back(names[k].c_str());
    piles.push_back({Eliminator::FIRST_FOUNDATION + f, cards});
  }
  LayOut(piles);
  // The score is set by hand because laying cards out plays no moves. At 51 the game is not won
  // although the foundations hold the whole deck, so the win goes by the score.
  solGame->score = 51;
  EXPECT_FALSE(game->IsWon());
  solGame->score = 52;
  EXPECT_TRUE(game->IsWon());
  // The deck fills five of the eight foundations, which leaves three empty: 52 + 3 x 10 = 82.
  EXPECT_EQ(game->GetScore(), 82);
  EXPECT_TRUE(game->IsWon()) << "asking again changes nothing";
  EXPECT_EQ(game->GetScore(), 82);
}

TEST_F(StepRules, AcesUpDiscardsUnderAHigherCardOfTheSuitAndNeverAnAce) {
  ASSERT_NE(EnterOpen(0), nullptr);
  // Piles 0 to 3 are the columns, pile 4 is the waste and pile 5 takes the discards. The nine of
  // hearts lies under the ace of diamonds, so it is blocked whatever its rank.
  LayOut({{0, {"KS"}}, {1, {"AS"}}, {2, {"5H"}}, {3, {"9H", "AD"}}});
  EXPECT_TRUE(TakesCard(5, "KS")) << "the ace of spades shows on another column";
  EXPECT_FALSE(TakesCard(5, "AS")) << "nothing ranks above an ace";
  EXPECT_FALSE(TakesCard(5, "AD"));
  EXPECT_FALSE(TakesCard(5, "9H")) << "only top cards move";
  EXPECT_FALSE(TakesCard(4, "AS")) << "an ace never goes to the waste";
  EXPECT_TRUE(TakesCard(4, "5H"));
  EXPECT_FALSE(TakesCard(0, "5H")) << "a column takes a card only while empty";
  // Laid again without column 3, since a column has to be empty before it takes a card.
  LayOut({{0, {"KS"}}, {1, {"AS"}}, {2, {"5H"}}});
  EXPECT_TRUE(TakesCard(3, "5H"));
  ASSERT_NE(EnterOpen(0, {true}), nullptr);
  LayOut({{0, {"KS"}}, {1, {"AS"}}, {2, {"5H"}}});
  EXPECT_FALSE(TakesCard(4, "5H")) << "no waste pile";
}

TEST_F(StepRules, AcesUpIsWonWithTheFourAcesAloneAndScoresFiftyTwo) {
  ASSERT_NE(EnterOpen(0), nullptr);
  auto* game = dynamic_cast<AcesUp*>(solGame);
  EXPECT_EQ(game->GetScore(), 0);
  LayOut({{0, {"AS", "KH"}}, {1, {"AC"}}, {2, {"AD"}}, {3, {"AH"}}});
  SetStock(0);
  EXPECT_FALSE(game->IsWon());
  EXPECT_TRUE(game->HasMovesLeft()) << "the waste has room for the king";
  // 47 is the deck less the four aces and the king of hearts, so the king is the last card that
  // has to go.
  solGame->score = 47;
  // Only the difference is checked, because the stored count need not start at 0.
  const int played = GetSolitairePlayed(0);
  OpenDoubleClick(Named("KH"));
  // The game ends over the frames after the click, so the test waits for the score display before
  // it reads the result.
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  EXPECT_TRUE(game->IsWon());
  EXPECT_EQ(game->GetScore(), 52);
  EXPECT_EQ(GetSolitairePlayed(0), played + 1);
}

TEST_F(StepRules, AcesUpDealsOneStockCardOntoEveryColumn) {
  ASSERT_NE(EnterOpen(0), nullptr);
  ClickStock();
  EXPECT_EQ(Sizes(), (std::vector<int>{2, 2, 2, 2, 0, 0}));
  EXPECT_EQ(solGame->stock->GetCardCount(), 44);
  // One undo takes back all four cards, because the stock click counts as a single move.
  CtrlZ();
  EXPECT_EQ(Sizes(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
}

// The ranks each step foundation takes after its base card, to the king.
const std::vector<std::vector<int>> kStepOrders = {
    {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11, 13},
    {6, 9, 12, 2, 5, 8, 11, 1, 4, 7, 10, 13},
    {8, 12, 3, 7, 11, 2, 6, 10, 1, 5, 9, 13},
};

struct StepGameCase {
  const char* name;
  int id;
  int firstFoundation;
  int from;  // the pile a card comes from
};

// Runs the same checks on both step games. The helpers work on loose cards, which are put on a
// pile and taken off again, so no stock has to be played through.
class StepFoundations : public StepPlayTest, public ::testing::WithParamInterface<StepGameCase> {
 public:
  // A card of the rank that is no fixed card and lies in no pile.
  static SolCard* Free(int rank) {
    // Gives null when the rank is used up, which happens late in a run as the foundations fill.
    // Callers have to allow for that.
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      if (card->GetRank() == rank && !card->pile && !Step()->IsFixed(card)) return card;
    }
    return nullptr;
  }
  // The card is laid on its source pile first, because the rules depend on where a card comes
  // from. Afterwards it is taken off and its pile cleared, or Free would no longer offer it.
  static bool Accepts(int foundation, SolCard* card, int from) {
    solGame->dealing = true;
    Pile(from)->AddCard(card);
    solGame->dealing = false;
    const bool takes = Pile(foundation)->CanAccept(card);
    Pile(from)->Delete(card);
    card->pile = nullptr;
    return takes;
  }
};

TEST_P(StepFoundations, BuildInTheirStepsToAKingThatClosesThem) {
  const StepGameCase& c = GetParam();
  ASSERT_NE(EnterOpen(c.id), nullptr);
  const bool betsy = c.id == 4;
  // Betsy Ross deals the first card of each foundation, here the 2, 4, 6 and 8 that open the four
  // orders. Its loop therefore starts at the second entry, while Calculation's starts at the
  // first.
  if (betsy) {
    LayOut({{1, {"2H"}}, {2, {"4D"}}, {3, {"6C"}}, {4, {"8S"}}});
  } else {
    LayOut({});
  }
  for (int step = 1; step <= 4; ++step) {
    const int foundation = c.firstFoundation + step - 1;
    // The ranks rise by the step and wrap at 13: step 3 runs 3, 6, 9, 12 and then 15 - 13 = 2.
    const std::vector<int>& order = kStepOrders[static_cast<size_t>(step - 1)];
    for (size_t k = betsy ? 1 : 0; k < order.size(); ++k) {
      const int rank = order[k];
      SolCard* card = Free(rank);
      ASSERT_NE(card, nullptr) << "rank " << rank;
      // The wrong card is one rank above the right one, with an ace following the king, so it can
      // never be the card that is due. The check is skipped when no such card is free.
      if (SolCard* wrong = Free(rank == 13 ? 1 : rank + 1)) {
        EXPECT_FALSE(Accepts(foundation, wrong, c.from)) << "step " << step << " card " << k;
      }
      EXPECT_TRUE(Accepts(foundation, card, c.from)) << "step " << step << " card " << k << " rank " << rank;
      // Now the card stays on the foundation, so the next round is judged against it.
      solGame->dealing = true;
      Pile(foundation)->AddCard(card);
      solGame->dealing = false;
    }
    EXPECT_EQ(Pile(foundation)->GetTopCard()->GetRank(), 13);
    // The king closes the foundation: the rank its step would bring next
    // is refused.
    if (SolCard* beyond = Free(step)) {
      // After a king the step would wrap back to its own number, 13 + 3 - 13 = 3 for step 3, so a
      // card of rank "step" is the tempting one to try.
      EXPECT_FALSE(Accepts(foundation, beyond, c.from)) << "step " << step;
    }
  }
}

TEST_P(StepFoundations, TheFixedCardsIgnoreClicksAndDoubleClicks) {
  const StepGameCase& c = GetParam();
  ASSERT_NE(EnterOpen(c.id), nullptr);
  int fixed = 0;
  for (int i = 0; i < solGame->deck->Size(); ++i) {
    SolCard* card = solGame->deck->GetCard(i);
    if (!Step()->IsFixed(card)) continue;
    ++fixed;
    EXPECT_TRUE(card->IsFaceUp());
    EXPECT_FALSE(card->IsHidden());
    const int x = card->GetX();
    const int y = card->GetY();
    // Press, drag 100 units to the right, release, then a double click, all starting on the card.
    // A card that could be picked up would start a move at the press, and one that could be
    // dragged might end up elsewhere.
    Send(EVT_MOUSE_MOVE, x + 30, y + 60);
    Send(EVT_MOUSE_DOWN, x + 30, y + 60, MOD_LEFT_BUTTON);
    EXPECT_FALSE(solGame->moveInProgress);
    Send(EVT_MOUSE_MOVE, x + 130, y + 60);
    Send(EVT_MOUSE_UP, x + 130, y + 60, MOD_LEFT_BUTTON);
    Settle();
    Send(EVT_MOUSE_DOWN, x + 30, y + 60, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Send(EVT_MOUSE_UP, x + 30, y + 60, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
    Settle();
    EXPECT_EQ(card->GetX(), x);
    EXPECT_EQ(card->GetY(), y);
  }
  // Betsy Ross has four fixed cards beside its piles and four more that open its foundations.
  // Calculation has just its four base cards.
  EXPECT_EQ(fixed, c.id == 4 ? 8 : 4);
  // Nothing to undo means that none of the clicks was recorded as a move.
  EXPECT_TRUE(solGame->IsUndoUnavailable());
}

const StepGameCase kStepGames[] = {
    {"Calculation", 7, Calculation::FIRST_FOUNDATION, Calculation::STOCK_PILE},
    {"BetsyRoss", 4, 1, Betsy::WASTE},
};

INSTANTIATE_TEST_SUITE_P(Games, StepFoundations, ::testing::ValuesIn(kStepGames),
                         [](const ::testing::TestParamInfo<StepGameCase>& info) { return std::string(info.param.name); });

TEST_F(StepRules, CalculationsWastePilesTakeOnlyTheStockCardAndGiveOnlyToFoundations) {
  ASSERT_NE(EnterOpen(7), nullptr);
  // The two of hearts is the top card of waste pile 0. Pile 6 is the foundation that goes up by
  // one and takes it, and pile 7 goes up by two.
  LayOut({{0, {"9H", "2H"}}, {Calculation::STOCK_PILE, {"KC"}}});
  EXPECT_TRUE(TakesCard(1, "KC"));
  EXPECT_FALSE(TakesCard(1, "2H")) << "waste to waste";
  EXPECT_TRUE(TakesCard(6, "2H"));
  EXPECT_FALSE(TakesCard(7, "2H")) << "the two foundation wants a four";
  ClickStock();
  EXPECT_EQ(solGame->stock->GetCardCount(), 48) << "no card while the stock pile holds one";
  // The option leaves four waste piles, 0 to 3, so pile 4 no longer takes the stock card.
  ASSERT_NE(EnterOpen(7, {true}), nullptr);
  LayOut({{Calculation::STOCK_PILE, {"KC"}}});
  EXPECT_FALSE(TakesCard(4, "KC")) << "four columns";
  EXPECT_TRUE(TakesCard(3, "KC"));
}

TEST_F(StepRules, BetsyRossKeepsItsRecyclesWhenAPlayThatEmptiedTheWasteIsUndone) {
  ASSERT_NE(EnterOpen(4), nullptr);
  LayOut({{0, {"3C"}}, {1, {"2H"}}, {2, {"4D"}}, {3, {"6C"}}, {4, {"8S"}}});
  SetStock(0);
  // The three of clubs is the only waste card and fits the foundation opened by the two, so this
  // play empties the waste without any recycle.
  OpenDrag(Named("3C"), 1);
  ASSERT_EQ(Pile(1)->Size(), 2);
  EXPECT_EQ(solGame->redeals, 0) << "emptying the waste is no recycle";
  CtrlZ();
  EXPECT_EQ(Pile(0)->Size(), 1);
  EXPECT_EQ(solGame->redeals, 0);
  EXPECT_FALSE(StepReset()->IsHidden()) << "the waste can still be turned";
}

TEST_F(StepRules, BetsyRossUndoesARecycleWholeAndGivesItBack) {
  ASSERT_NE(EnterOpen(4), nullptr);
  // The waste lies as turned from the deck: the highest deck index lowest.
  std::vector<const char*> waste = {"KC", "QD", "JH"};
  std::sort(waste.begin(), waste.end(), [](const char* a, const char* b) {
    return solGame->deck->IndexOf(Named(a)) > solGame->deck->IndexOf(Named(b));
  });
  LayOut({{0, waste}, {1, {"2H"}}, {2, {"4D"}}, {3, {"6C"}}, {4, {"8S"}}});
  SetStock(0);
  ASSERT_FALSE(StepReset()->IsHidden());
  // The table is kept as text, so one comparison shows whether the undo put back every pile and
  // the stock together.
  const std::string before = StepTable();
  ClickStepReset();
  EXPECT_EQ(solGame->redeals, 1);
  EXPECT_EQ(Pile(0)->Size(), 0);
  EXPECT_EQ(solGame->stock->GetCardCount(), 3);
  CtrlZ();
  EXPECT_EQ(StepTable(), before);
  EXPECT_FALSE(StepReset()->IsHidden());
  ClickStepReset();
  // All three cards have to be turned to the waste again before it can be recycled a second time.
  for (int i = 0; i < 3; ++i) ClickStock();
  ClickStepReset();
  EXPECT_EQ(solGame->redeals, 2);
  for (int i = 0; i < 3; ++i) ClickStock();
  // The waste is full and the stock empty, just as before the first recycle, so the button is
  // hidden because of the count alone.
  EXPECT_TRUE(StepReset()->IsHidden()) << "two recycles are all";
}

TEST_F(StepRules, FourSeasonsBuildsFromTheFirstFoundationCardsRank) {
  ASSERT_NE(EnterOpen(18), nullptr);
  auto codes = DealOrder({});
  // The deck deals from its last card: the cross, then the first foundation.
  std::swap(codes[46], *std::find(codes.begin(), codes.end(), Code("JH")));
  DealOpen(codes);
  ASSERT_EQ(Pile(FourSeasons::FIRST_FOUNDATION)->GetTopCard()->GetPackedCode(), Code("JH"));
  EXPECT_EQ(Step()->FoundationBaseRank(), 11);
  // Piles 0 to 4 are the cross, pile 5 is the waste and the foundations start at pile 6. Cross
  // pile 4 stays empty for the checks on empty piles.
  LayOut({{0, {"QH"}}, {1, {"JS"}}, {2, {"AS"}}, {3, {"QS"}}, {5, {"4C", "5C"}}, {6, {"JH"}}, {7, {"KD"}}});
  EXPECT_TRUE(TakesCard(6, "QH"));
  EXPECT_FALSE(TakesCard(6, "QS")) << "in suit";
  EXPECT_TRUE(TakesCard(8, "JS")) << "an empty foundation takes the first rank";
  EXPECT_FALSE(TakesCard(8, "QS"));
  EXPECT_FALSE(TakesCard(2, "QS")) << "down by one";
  EXPECT_TRUE(TakesCard(4, "5C")) << "an empty cross pile takes any card";
  EXPECT_FALSE(TakesCard(4, "4C")) << "only the waste's top card";
  EXPECT_FALSE(TakesCard(5, "QS")) << "the waste takes only stock cards";
  LayOut({{2, {"AS"}}, {3, {"KD"}}, {6, {"KH"}}, {0, {"AH"}}});
  EXPECT_TRUE(TakesCard(2, "KD")) << "a king on an ace";
  EXPECT_TRUE(TakesCard(6, "AH")) << "an ace on a king";
}

TEST_F(StepRules, FourSeasonsTurnsItsStockOnceAndAnEmptyPileKeepsItGoing) {
  ASSERT_NE(EnterOpen(18), nullptr);
  SetStock(1);
  ClickStock();
  EXPECT_EQ(Pile(FourSeasons::WASTE)->Size(), 1);
  EXPECT_TRUE(solGame->stock->IsHidden());
  EXPECT_FALSE(StockClickable());
  EXPECT_EQ(Step()->GetResetButton(), nullptr);
  // Cross piles 2 to 4 are empty, so a card can still be moved although the stock has run out.
  LayOut({{0, {"9C"}}, {1, {"5H"}}, {6, {"JH"}}});
  SetStock(0);
  EXPECT_TRUE(solGame->HasMovesLeft()) << "an empty pile while cards remain";
  LayOut({{0, {"9C"}}, {1, {"5H"}}, {2, {"7D"}}, {3, {"3S"}}, {4, {"KD"}}, {6, {"JH"}}});
  // The empty foundations must wait for a jack, to match the one laid out. With the rank from the
  // random deal, a card lying here might open a foundation and count as a move.
  Step()->SetFoundationEmptyRank(11);
  SetStock(0);
  EXPECT_FALSE(solGame->HasMovesLeft());
}

// Clock: deck index i holds card i; the deal lays 51 onto pile 0, 50 onto
// pile 1 and so on round the clock four times, card 3 in the centre, and
// leaves 2, 1, 0 in the stock.
class ClockPlay : public StepPlayTest {
 public:
  // Deals a clock with chosen cards at chosen deck indexes. For clock pile p, index 15 - p is its
  // top card, since 51 less three rounds of 12 is 15, and 27 - p is the card below. Index 3 is the
  // centre and index 2 the first stock card. Later swaps do not disturb cards already placed,
  // provided that the indexes and the names are all different.
  void EnterClock(const std::vector<std::pair<int, const char*>>& places) {
    ASSERT_NE(EnterOpen(9), nullptr);
    std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes = DealOrder({});
    for (const auto& [index, name] : places)
      std::swap(codes[static_cast<size_t>(index)], *std::find(codes.begin(), codes.begin() + 52, Code(name)));
    DealOpen(codes);
  }
  // The face-up cards of the clock piles and the centre.
  static int Movable() {
    // The kings' pile is left out because its cards are finished with. What remains should be
    // exactly one card at each stage of play.
    int up = 0;
    for (int p = 0; p < Piles(); ++p)
      if (p != Clock::KINGS)
        for (int k = 0; k < Pile(p)->Size(); ++k) up += Pile(p)->GetCard(k)->IsFaceUp() ? 1 : 0;
    return up;
  }
};

TEST_F(ClockPlay, OneCardMovesAtATimeAndAMatchedCardUncoversTheNext) {
  // The centre's five of hearts goes to five o'clock, whose top card is the
  // king of spades; the king brings the three of clubs, which uncovers the
  // three of diamonds on its own pile.
  EnterClock({{3, "5H"}, {15 - 4, "KS"}, {2, "3C"}, {15 - 2, "3D"}, {27 - 2, "9C"}});
  EXPECT_EQ(Movable(), 1);
  OpenDoubleClick(Pile(Clock::CENTRE)->GetTopCard());
  EXPECT_EQ(solGame->score, 1);
  EXPECT_TRUE(Named("5H")->IsHidden());
  EXPECT_EQ(Pile(4)->GetTopCard(), Named("KS"));
  EXPECT_TRUE(Named("KS")->IsFaceUp());
  EXPECT_EQ(Movable(), 1);
  OpenDrag(Named("KS"), Clock::KINGS);
  EXPECT_EQ(Pile(Clock::KINGS)->Size(), 1);
  EXPECT_EQ(Pile(Clock::CENTRE)->GetTopCard(), Named("3C")) << "the king brings the next stock card";
  EXPECT_EQ(solGame->stock->GetCardCount(), 2);
  // The king's leaving uncovers nothing on its old pile. The card it brought to the centre is the
  // one to play, and a second face-up card would break the rule of one at a time.
  EXPECT_FALSE(Pile(4)->GetTopCard()->IsFaceUp());
  EXPECT_EQ(Movable(), 1);
  OpenDoubleClick(Named("3C"));
  // One point each for the five of hearts, the three of clubs and the three of diamonds. The king
  // brought none.
  EXPECT_EQ(solGame->score, 3) << "the three of diamonds uncovered on its own pile leaves too";
  EXPECT_EQ(Pile(2)->GetTopCard(), Named("9C"));
  EXPECT_EQ(Movable(), 1);
  EXPECT_EQ(StepFault(), "");
}

TEST_F(ClockPlay, ACardLaidOnAnEmptyPileOfItsRankLeavesToo) {
  EnterClock({});
  LayOut({{Clock::CENTRE, {"5H"}}, {0, {"AS"}}});
  // Turned face down so that the centre's five is the only card that can be played.
  Pile(0)->GetTopCard()->ShowBack();
  const int score = solGame->score;
  OpenDrag(Named("5H"), 4);
  EXPECT_EQ(solGame->score, score + 1);
  EXPECT_TRUE(Named("5H")->IsHidden());
  EXPECT_TRUE(Pile(4)->IsEmpty());
}

TEST_F(ClockPlay, HasNoUndo) {
  EnterClock({{3, "5H"}});
  EXPECT_TRUE(solGame->undoButton->IsHidden());
  OpenDoubleClick(Pile(Clock::CENTRE)->GetTopCard());
  // At least 1, not exactly 1: only the five is placed by the test, and the card it uncovers may
  // be another five that leaves as well.
  ASSERT_GE(solGame->score, 1);
  EXPECT_FALSE(solRoom->IsUndoEnabled());
  EXPECT_TRUE(solGame->undoButton->IsHidden());
  const std::string before = StepTable();
  // Undo is tried by the key and by a direct call, so hiding the button is not the only thing that
  // prevents it.
  CtrlZ();
  solGame->Undo();
  EXPECT_EQ(StepTable(), before);
}

TEST_F(ClockPlay, TheFourthKingEndsTheGame) {
  EnterClock({});
  LayOut({{Clock::KINGS, {"KS", "KC", "KD"}}, {0, {"AS"}}, {Clock::CENTRE, {"KH"}}});
  Pile(0)->GetTopCard()->ShowBack();
  // With the stock empty, the last king has no card to bring, and the ace on pile 0 stays face
  // down. The game therefore ends without being won.
  SetStock(0);
  EXPECT_TRUE(solGame->HasMovesLeft());
  OpenDoubleClick(Named("KH"));
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  EXPECT_TRUE(solGame->gameOver);
  EXPECT_FALSE(solGame->IsWon());
}

// ---------------------------------------------------------------------------
struct SaveCase {
  const char* name;
  int id;
  std::vector<bool> options;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class StepSave : public StepPlayTest, public ::testing::WithParamInterface<SaveCase> {
 public:
  // Adds to the table's text the place where each pile puts its next card and the position of each
  // card. A restored game with the right cards drawn in the wrong places then fails too.
  static std::string Places() {
    std::string places = StepTable();
    for (int p = 0; p < Piles(); ++p) {
      places += " " + std::to_string(Pile(p)->m_nNextX) + "," + std::to_string(Pile(p)->m_nNextY);
      for (int k = 0; k < Pile(p)->Size(); ++k)
        places += " " + std::to_string(Pile(p)->GetCard(k)->GetX()) + "/" + std::to_string(Pile(p)->GetCard(k)->GetY());
    }
    return places;
  }
  // A card move when there is one, else a stock click.
  void MoveOnce() {
    std::vector<SolMove> moves = StepMoves();
    // This assertion leaves only this helper, not the test that called it, but the test is still
    // marked as failed.
    ASSERT_FALSE(moves.empty());
    PlayStep(moves.front());
  }
};

TEST_P(StepSave, ASavedGameComesBackAsItLay) {
  const SaveCase& c = GetParam();
  ASSERT_NE(EnterOpen(c.id, c.options), nullptr);
  MoveOnce();
  MoveOnce();
  const std::string record = Save();
  ASSERT_EQ(record.size(), static_cast<size_t>(SolRecordSize(c.id)));
  std::string why;
  SolGameRecord read(c.id);
  ASSERT_TRUE(ReadSolGameRecord(c.id, reinterpret_cast<const uint8_t*>(record.data()), record.size(), read, &why))
      << why;
  const std::string saved = Places();
  // One more move makes the table differ from the record, so the restore has something to put
  // right.
  MoveOnce();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(Places(), saved);
  EXPECT_EQ(StepFault(), "");
  // The snapshot at the end of the record is left out of the comparison, which covers only the
  // bytes in front of it.
  const size_t own = record.size() - SolSnapshot::SIZE;
  EXPECT_EQ(Save().substr(0, own), record.substr(0, own)) << "the restored game saves the same piles";
  std::string damaged = record;
  // A single bad byte at the start is enough for the whole record to be refused.
  damaged[0] = static_cast<char>(200);
  EXPECT_FALSE(IsSoundSolRecord(c.id, reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()));
  EXPECT_FALSE(Asserted()) << Log();
}

const SaveCase kSaves[] = {
    {"Golf", 20, {}},      {"GolfSixColumns", 20, {true}}, {"Eliminator", 13, {false, true}},
    {"AcesUp", 0, {}},     {"Calculation", 7, {}},         {"BetsyRoss", 4, {}},
    {"FourSeasons", 18, {}}, {"Clock", 9, {}},
};

INSTANTIATE_TEST_SUITE_P(Games, StepSave, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(StepSave, GolfKeepsTheSixthCardOfEachColumn) {
  ASSERT_NE(EnterOpen(20, {true}), nullptr);
  const std::string record = Save();
  SolGameRecord read(20);
  ASSERT_TRUE(ReadSolGameRecord(20, reinterpret_cast<const uint8_t*>(record.data()), record.size(), read));
  // Index 5 is a column's sixth place, which only the six-column deal fills. A record with room
  // for five cards would lose the last card of each column.
  for (int column = 0; column < 6; ++column) EXPECT_NE(read.cards[static_cast<size_t>(column)][5], SOL_NO_CARD);
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(Sizes(), Join({Repeat(6, 6), {0, 0}}));
}

TEST_F(StepSave, BetsyRossKeepsItsRecyclesAndTheKeyCards) {
  ASSERT_NE(EnterOpen(4), nullptr);
  // The deal leaves 44 cards in the stock, so this turns all of them and makes the recycle
  // possible. One more click afterwards leaves 43.
  for (int i = 0; i < 44; ++i) ClickStock();
  ClickStepReset();
  ClickStock();
  ASSERT_EQ(solGame->redeals, 1);
  const std::string record = Save();
  // A fresh game comes in between, so the recycle count and the stock checked below can only have
  // come from the record.
  EnterOpen(4);
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(solGame->redeals, 1);
  EXPECT_EQ(solGame->stock->GetCardCount(), 43);
  EXPECT_EQ(StepFault(), "");
  for (int i = 0; i < solGame->deck->Size(); ++i)
    if (SolCard* card = solGame->deck->GetCard(i); Step()->IsFixed(card)) {
      EXPECT_FALSE(card->IsHidden());
    }
}

}  // namespace
namespace {

TEST(StepRecord, TheFuzzSeedsAreSound) {
  const std::pair<int, const char*> seeds[] = {{20, "golf-in-play"},         {13, "eliminator-in-play"},
                                               {0, "aces-up-in-play"},       {7, "calculation-in-play"},
                                               {4, "betsy-ross-in-play"},    {18, "four-seasons-in-play"},
                                               {9, "clock-in-play"}};
  for (const auto& [id, name] : seeds) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/solrecord_fuzz/" + name, std::ios::binary);
    // The extra brackets round the first iterator keep this from being read as a function
    // declaration. The file is opened in binary mode so that no byte is changed on the way in.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SolGameRecord record(id);
    std::string why;
    EXPECT_TRUE(ReadSolGameRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, &why))
        << name << ": " << why;
  }
}

// The sizes the records keep: Golf's grows by the sixth place of its
// seven columns.
TEST(StepRecord, EachGameHasItsSize) {
  const std::pair<int, int> sizes[] = {{0, 1524}, {4, 1556}, {7, 1588}, {9, 1640}, {13, 1940}, {18, 1688}, {20, 1524}};
  for (const auto& [id, size] : sizes) {
    EXPECT_EQ(SolRecordSize(id), size) << id;
    SolGameRecord record(id);
    // Writes out a record that was never filled, to check that the stated size is also the number
    // of bytes Sync produces, whatever the record holds.
    RecordStream out;
    record.Sync(out);
    EXPECT_EQ(out.Bytes().size(), static_cast<size_t>(size)) << id;
  }
}

}  // namespace
