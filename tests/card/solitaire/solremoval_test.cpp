// The removal games at the table: what each deal lays out, what a click
// chooses and what a choice removes, the joined undo steps, the ends of the
// games, and saving and restoring every game.
#include <gtest/gtest.h>

#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "tests/card/solitaire/solremovalplay.h"

namespace {

using namespace soltest;

// Pyramid's options, bit 0 first.
const std::vector<bool> kNoReserve = {false, false, true};
// Bit 0 deals the covered rows face down and bit 2 leaves the reserve cells out, so all 24 cards
// outside the pyramid go to the stock.
const std::vector<bool> kCoveredNoReserve = {true, false, true};

// A pyramid that pairs off row by row, top row first in the list.
const std::vector<const char*> kClearPyramid = {
    "KS",                                      // row 0
    "6S", "7S",                                // row 1
    "KC", "5S", "8S",                          // row 2
    "3S", "TS", "4S", "9S",                    // row 3
    "KD", "AS", "QS", "2S", "JS",              // row 4
    "4C", "9C", "5C", "8C", "6C", "7C",        // row 5
    "KH", "AC", "QC", "2C", "JC", "3C", "TC",  // row 6
};

// Each test enters the game first, because the helpers work on the current global game. A test
// that needs known cards then calls DealFirst with kClearPyramid, which fixes the 28 pyramid cards
// and leaves the other 24 to follow.
class PyramidTest : public RemovalPlayTest {
 public:
  // The cast gives null when the game entered is not a Pyramid, so callers assert on the result
  // before they use it.
  Pyramid* EnterPyramid(const std::vector<bool>& options = {}) {
    EnterRemoval(26, options);
    return dynamic_cast<Pyramid*>(solGame);
  }
  static SolHand* Discard() { return Pile(Pyramid::DISCARD); }
  // Removes every pyramid card by pairs within the pyramid and kings.
  void ClearThePyramid() {
    auto* game = dynamic_cast<Pyramid*>(solGame);
    // The list holds four kings and twelve pairs, so sixteen moves empty the pyramid. The limit of
    // 40 only keeps a move that removes nothing from looping for ever.
    for (int step = 0; step < 40 && Pile(Pyramid::PYRAMID)->Size() > 0 && !solGame->gameOver; ++step) {
      std::vector<SolCard*> free;
      for (SolCard* card : game->FreeCards())
        if (card->pile == Pile(Pyramid::PYRAMID)) free.push_back(card);
      // PairMoves puts the stock draw last, so a stock move at the front means that no king and no
      // pair is free.
      const std::vector<RemovalMove> moves = PairMoves(free, false);
      // A failed ASSERT leaves only this helper, not the test that called it, so the caller still
      // has to check that the pyramid is empty.
      ASSERT_FALSE(moves.empty() || moves.front().stock) << Table();
      Play(moves.front());
    }
  }
};

TEST_F(PyramidTest, MakesThirteenWithPairsAndKingsAlone) {
  ASSERT_NE(EnterPyramid(), nullptr);
  // The false cases lie around the target: two kings make 26, king and ace 14, two sixes 12, queen
  // and two 14. A king goes alone and so is never half of a pair.
  const struct {
    const char* a;
    const char* b;
    bool pair;
  } cases[] = {{"AS", "QH", true}, {"6C", "7D", true}, {"5S", "8S", true}, {"JD", "2C", true},
               {"KS", "KH", false}, {"KS", "AS", false}, {"6S", "6H", false}, {"QS", "2S", false}};
  for (const auto& c : cases) EXPECT_EQ(RemovalGame::MakeThirteen(Card(c.a), Card(c.b)), c.pair) << c.a << c.b;
}

TEST_F(PyramidTest, DealsTheRowsTheCellsAndTheStock) {
  const struct {
    std::vector<bool> options;
    int cells;
    int stock;
    int faceDown;
  } cases[] = {{{}, 7, 17, 0}, {kNoReserve, 0, 24, 0}, {{true}, 7, 17, 21}};
  // The 52 cards split into 28 for the pyramid and 24 others: seven in the cells and 17 in the
  // stock, or all 24 in the stock without a reserve.
  for (const auto& c : cases) {
    Pyramid* game = EnterPyramid(c.options);
    ASSERT_NE(game, nullptr);
    SolHand* pyramid = Pile(Pyramid::PYRAMID);
    ASSERT_EQ(pyramid->Size(), 28);
    int cells = 0;
    for (int i = Pyramid::FIRST_CELL; i <= Pyramid::LAST_CELL; ++i) cells += Pile(i)->Size();
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(solGame->stock->GetCardCount(), c.stock);
    int faceDown = 0;
    for (int n = 0; n < 28; ++n) {
      SolCard* card = pyramid->GetCard(n);
      int x = 0;
      int y = 0;
      PyramidHand::PyramidPosition(n, x, y);
      EXPECT_EQ(card->GetX(), x) << n;
      EXPECT_EQ(card->GetY(), y) << n;
      // Rows 0 to 5 hold 1+2+3+4+5+6 = 21 cards, so numbers 0 to 20 have cards lying on them and
      // the seven of the last row are free. The same 21 are the ones dealt face down under bit 0.
      EXPECT_EQ(Pyramid::IsCovered(card), n < 21) << n;
      faceDown += card->IsFaceUp() ? 0 : 1;
    }
    EXPECT_EQ(faceDown, c.faceDown);
    EXPECT_EQ(OnePlaceFault(), "");
  }
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(PyramidTest, AKingGoesAtOneClickAPairAtTwoAndAChoiceMoves) {
  Pyramid* game = EnterPyramid(kNoReserve);
  ASSERT_NE(game, nullptr);
  DealFirst(kClearPyramid);
  ClickCard(Card("KH"));
  EXPECT_EQ(Discard()->Size(), 1);
  EXPECT_EQ(game->Chosen(), nullptr) << "a king never stays chosen";
  ClickCard(Card("AC"));
  EXPECT_EQ(game->Chosen(), Card("AC"));
  EXPECT_FALSE(game->ChoiceMark()->IsHidden());
  ClickCard(Card("AC"));
  EXPECT_EQ(game->Chosen(), nullptr) << "a second click lets the card go";
  EXPECT_TRUE(game->ChoiceMark()->IsHidden());
  ClickCard(Card("AC"));
  // Ace and two make only 3, so nothing is removed and the choice passes from the ace to the two.
  ClickCard(Card("2C"));
  EXPECT_EQ(game->Chosen(), Card("2C")) << "a card that makes no thirteen takes the choice";
  // Table() records piles, places, score and stock count but not the choice, which is why the
  // tests check Chosen() separately after an undo.
  const std::string before = Table();
  // Two and jack make 13. With the king that went before, three cards are on the discard pile, and
  // the score is one point for each.
  ClickCard(Card("JC"));
  EXPECT_EQ(Discard()->Size(), 3);
  EXPECT_EQ(game->Chosen(), nullptr);
  EXPECT_EQ(solGame->score, 3);
  ClickCard(Card("TC"));
  // The king of hearts is gone from the four's left corner, but the ace of clubs still lies on its
  // right one, so the press is not taken at once by the rules of choosing and the ten keeps the
  // choice.
  ClickCard(Card("4C"));
  EXPECT_EQ(game->Chosen(), Card("TC")) << "a covered card cannot be chosen";
  // Choosing the ten was not a step of its own, so this undo reaches straight back to the pair,
  // and it drops the choice as well.
  CtrlZ();
  EXPECT_EQ(Table(), before) << "one undo takes the whole pair back";
  EXPECT_EQ(game->Chosen(), nullptr);
  CtrlZ();
  EXPECT_EQ(Discard()->Size(), 0) << "and the next the king alone";
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(PyramidTest, CoveredCardsTurnUpAndBackDownOnUndo) {
  Pyramid* game = EnterPyramid(kCoveredNoReserve);
  ASSERT_NE(game, nullptr);
  DealFirst(kClearPyramid);
  EXPECT_FALSE(Card("4C")->IsFaceUp());
  ClickCard(Card("KH"));
  EXPECT_FALSE(Card("4C")->IsFaceUp()) << "the ace still lies on it";
  ClickCard(Card("AC"));
  // The ace lay on 4C and 9C, the queen on 9C and 5C. With the king already gone, the pair frees
  // 4C and 9C, while 5C still has the two of clubs on it.
  ClickCard(Card("QC"));
  EXPECT_TRUE(Card("4C")->IsFaceUp());
  EXPECT_TRUE(Card("9C")->IsFaceUp());
  EXPECT_FALSE(Card("5C")->IsFaceUp());
  // Only the pair comes back, not the king, yet the returned ace is enough to cover 4C again. The
  // undo must therefore turn cards down as well as move them.
  CtrlZ();
  EXPECT_FALSE(Card("4C")->IsFaceUp());
  EXPECT_FALSE(Card("9C")->IsFaceUp());
  EXPECT_TRUE(Pyramid::IsCovered(Card("9C")));
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(PyramidTest, ADrawPushesTheCardBeforeToTheWasteAndOneUndoTakesBothBack) {
  Pyramid* game = EnterPyramid(kNoReserve);
  ASSERT_NE(game, nullptr);
  DealFirst(kClearPyramid);
  ClickStock();
  ASSERT_EQ(Pile(Pyramid::STOCK_PILE)->Size(), 1);
  SolCard* first = Pile(Pyramid::STOCK_PILE)->GetTopCard();
  ClickCard(first);
  // All four kings lie in the scripted pyramid, so the card drawn here is not a king and stays
  // chosen.
  EXPECT_EQ(game->Chosen(), first->GetRank() == 13 ? nullptr : first);
  const std::string before = Table();
  // This one click moves two cards, the old one to the waste and a new one to the stock pile, and
  // both must belong to the same undo step. Two draws from 24 leave 22.
  ClickStock();
  EXPECT_EQ(Pile(Pyramid::WASTE)->GetTopCard(), first);
  EXPECT_EQ(Pile(Pyramid::STOCK_PILE)->Size(), 1);
  EXPECT_EQ(game->Chosen(), nullptr) << "the push lets the chosen card go";
  EXPECT_EQ(solGame->stock->GetCardCount(), 22);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(Pile(Pyramid::WASTE)->Size(), 0);
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(PyramidTest, ADrawAfterAPairFromTheStockPileIsItsOwnStep) {
  Pyramid* game = EnterPyramid(kNoReserve);
  ASSERT_NE(game, nullptr);
  // The first card drawn is the queen that pairs with the free ace.
  std::vector<const char*> deal = kClearPyramid;
  // Without a reserve the pyramid takes the first 28 cards dealt, so the 29th name in the list is
  // the first card drawn.
  deal.push_back("QD");
  DealFirst(deal);
  ClickStock();
  ASSERT_EQ(Pile(Pyramid::STOCK_PILE)->GetTopCard(), Card("QD"));
  ClickCard(Card("AC"));
  ClickCard(Card("QD"));
  ASSERT_EQ(Discard()->Size(), 2);
  const std::string before = Table();
  // The pair emptied the stock pile, so this draw has no earlier card to push to the waste. It
  // must not join the step of the pair, or one undo would take back both.
  ClickStock();
  CtrlZ();
  EXPECT_EQ(Table(), before) << "the undo of the draw leaves the pair on the discard pile";
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(PyramidTest, AnEmptyPyramidWinsOnlyWithoutAllToWin) {
  // Bit 1 asks for every card to be removed, not just the pyramid. With bit 2 set as well, the 24
  // stock cards are still there when the pyramid is gone.
  ASSERT_NE(EnterPyramid({false, true, true}), nullptr);
  DealFirst(kClearPyramid);
  ClearThePyramid();
  // Gives the game time to reach an end it should not reach, since a check straight after the last
  // click could pass too early.
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  EXPECT_EQ(Pile(Pyramid::PYRAMID)->Size(), 0);
  EXPECT_FALSE(solGame->IsWon());
  EXPECT_FALSE(solGame->gameOver) << "the stock still holds cards";
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(PyramidTest, ASavedStockPileOfTwentyFourCardsComesBackWhole) {
  // With bit 3 set, drawn cards stay on the stock pile instead of being pushed to the waste, so 24
  // draws put the whole stock on that one pile, the largest it can be saved with.
  ASSERT_NE(EnterPyramid({false, false, true, true}), nullptr);
  for (int i = 0; i < 24; ++i) ClickStock();
  ASSERT_EQ(Pile(Pyramid::STOCK_PILE)->Size(), 24);
  const std::string record = Save();
  ASSERT_EQ(record.size(), static_cast<size_t>(SolRecordSize(26)));
  ASSERT_TRUE(IsSoundSolRecord(26, reinterpret_cast<const uint8_t*>(record.data()), record.size()));
  const std::string before = Table();
  // Whatever the game allows now (it may have ended with the stock).
  TryClick(Pile(Pyramid::STOCK_PILE)->GetTopCard());
  // TryClick is used because either press may be refused. The clicks may change the table after
  // the save, and the restore has to bring the saved one back in any case.
  TryClick(Pile(Pyramid::PYRAMID)->GetTopCard());
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(OnePlaceFault(), "");
}

// ---------------------------------------------------------------------------
// Empties every pile, then lays the named cards bottom first on the piles
// given, without moves: a position to test the rules on.
void Lay(const std::vector<std::pair<int, std::vector<const char*>>>& piles) {
  // All piles are released before any card is laid, so a card named for one pile cannot still be
  // held by another. The lists passed in must name all 52 cards once, which callers do with
  // AllBut.
  for (int p = 0; p < RemovalPlayTest::Piles(); ++p) RemovalPlayTest::Pile(p)->Release();
  solGame->dealing = true;
  for (const auto& [pile, cards] : piles)
    for (const char* name : cards) {
      SolCard* card = RemovalPlayTest::Card(name);
      card->pile = nullptr;
      SolHand* hand = RemovalPlayTest::Pile(pile);
      // The order matters: the card joins the pile, then goes to the pile's next place, and only
      // then does a spread pile move that place on for the following card. In {"5S", "5H"} the
      // last name ends on top.
      hand->AddCard(card);
      card->MoveTo(hand->m_nNextX, hand->m_nNextY);
      if (hand->IsSpread()) hand->AdvanceFan();
      card->ShowFace();
    }
  solGame->dealing = false;
}

// Every card not named lies on the pile given (a discard pile), so that
// every card has one place.
std::vector<const char*> AllBut(const std::vector<const char*>& named) {
  std::vector<const char*> rest;
  // The returned pointers point into these strings, so the names must outlive the call. The next
  // call clears them: use up one list, as Lay does, before asking for another.
  static std::vector<std::string> names;
  names.clear();
  names.reserve(52);
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) {
      std::string name = std::string(1, "A23456789TJQK"[rank - 1]) + "SCDH"[suit];
      bool taken = false;
      // A std::string is compared with the C string by its characters, so equal names match even
      // when they are different literals. Five names passed in give 47 back.
      for (const char* n : named) taken = taken || name == n;
      if (!taken) names.push_back(name);
    }
  for (const std::string& name : names) rest.push_back(name.c_str());
  return rest;
}

using RemovalTest = RemovalPlayTest;

TEST_F(RemovalTest, NestorPairsEqualRanksOfTwoPilesAndDealsFourReserves) {
  // The option deals eight cards to a column instead of seven, which leaves fewer for the reserve:
  // only the cells up to pile 9 get one, while in the plain game each cell does.
  ASSERT_NE(EnterRemoval(23, {true}), nullptr);
  for (int i = 0; i < Nestor::COLUMNS; ++i) EXPECT_EQ(Pile(i)->Size(), 8) << i;
  for (int i = Nestor::FIRST_CELL; i <= Nestor::LAST_CELL; ++i) EXPECT_EQ(Pile(i)->Size(), i <= 9 ? 1 : 0) << i;
  ASSERT_NE(EnterRemoval(23), nullptr);
  for (int i = 0; i < Nestor::COLUMNS; ++i) EXPECT_EQ(Pile(i)->Size(), 7) << i;
  for (int i = Nestor::FIRST_CELL; i <= Nestor::LAST_CELL; ++i) EXPECT_EQ(Pile(i)->Size(), 1) << i;
  // Two fives on one column, a five and a nine elsewhere.
  Lay({{0, {"5S", "5H"}}, {1, {"5C"}}, {2, {"9D"}}, {3, {"9C"}}, {Nestor::DISCARD, AllBut({"5S", "5H", "5C", "9D", "9C"})}});
  RemovalGame* game = Removal();
  ClickCard(Card("5H"));
  EXPECT_FALSE(TryClick(Card("5S"))) << "a card under another cannot be chosen";
  EXPECT_EQ(game->Chosen(), Card("5H"));
  ClickCard(Card("9D"));
  EXPECT_EQ(game->Chosen(), Card("9D")) << "another rank takes the choice";
  ClickCard(Card("5H"));
  const std::string before = Table();
  // Both fives leave their columns, and the one clicked second ends on top of the discard pile.
  // The five of spades under the first is now free.
  ClickCard(Card("5C"));
  EXPECT_EQ(Pile(Nestor::DISCARD)->GetTopCard(), Card("5C"));
  EXPECT_EQ(Pile(0)->GetTopCard(), Card("5S"));
  EXPECT_EQ(game->Chosen(), nullptr);
  CtrlZ();
  EXPECT_EQ(Table(), before) << "one undo takes the pair back";
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(RemovalTest, NestorWithoutPairsLeftIsLost) {
  ASSERT_NE(EnterRemoval(23), nullptr);
  // Once the aces are gone, only a two and a three are left, with no equal ranks, so the game must
  // end as lost and count as one more played.
  Lay({{0, {"AS"}}, {1, {"AH"}}, {2, {"2C"}}, {3, {"3D"}}, {Nestor::DISCARD, AllBut({"AS", "AH", "2C", "3D"})}});
  const int played = GetSolitairePlayed(23);
  ClickCard(Card("AS"));
  ClickCard(Card("AH"));
  m_oDriver.RunUntil([] { return solGame->gameOver; }, 120);
  EXPECT_TRUE(solGame->gameOver);
  EXPECT_FALSE(solGame->IsWon());
  EXPECT_EQ(GetSolitairePlayed(23), played + 1);
}

TEST_F(RemovalTest, TripletsAreRunsOfThreeWithKingAndAceNeighbours) {
  ASSERT_NE(EnterRemoval(33), nullptr);
  auto* triplets = dynamic_cast<Triplets*>(solGame);
  // The order of the clicks does not matter (4, 6, 5 is a run), and the ranks wrap around the
  // king: Q K A and K A 2 count, J Q A and Q K 2 do not. With threeSuits, 4H 5H 6S fails for its
  // two hearts.
  const struct {
    const char* a;
    const char* b;
    const char* c;
    bool threeSuits;
    bool run;
  } cases[] = {
      {"QS", "KS", "AS", false, true},  {"KS", "AH", "2D", false, true},  {"JS", "QS", "AS", false, false},
      {"4S", "6C", "5D", false, true},  {"4S", "5S", "7S", false, false}, {"5S", "5C", "6D", false, false},
      {"4H", "5H", "6S", true, false},  {"4H", "5S", "6D", true, true},   {"QS", "KC", "2D", false, false},
  };
  for (const auto& c : cases) {
    // Setting the rule on the running game lets one deal serve both settings.
    triplets->threeSuits = c.threeSuits;
    EXPECT_EQ(triplets->IsTriplet(Card(c.a), Card(c.b), Card(c.c)), c.run) << c.a << c.b << c.c;
  }
}

TEST_F(RemovalTest, TripletsTakesThreeAtOnceAndOneUndoGivesThemBack) {
  ASSERT_NE(EnterRemoval(33), nullptr);
  RemovalGame* game = Removal();
  Lay({{0, {"2S", "4S"}}, {1, {"5C"}}, {2, {"6D"}}, {3, {"9H"}}, {Triplets::DISCARD, AllBut({"2S", "4S", "5C", "6D", "9H"})}});
  solGame->score = 0;
  ClickCard(Card("4S"));
  ClickCard(Card("9H"));
  // Four, nine and five make no run, so both earlier choices go and the five becomes the first.
  // Chosen() gives the first choice and Chosen(true) the second, and either place can be empty by
  // itself.
  ClickCard(Card("5C"));
  EXPECT_EQ(game->Chosen(), Card("5C")) << "a third card that makes no run is the new first choice";
  EXPECT_EQ(game->Chosen(true), nullptr);
  ClickCard(Card("4S"));
  ClickCard(Card("5C"));
  EXPECT_EQ(game->Chosen(), nullptr) << "a second click lets only that choice go";
  EXPECT_EQ(game->Chosen(true), Card("4S"));
  // The five fills the empty first place again beside the four, so the six completes 4, 5, 6 and
  // the three cards go at once.
  ClickCard(Card("5C"));
  const std::string before = Table();
  ClickCard(Card("6D"));
  EXPECT_EQ(Pile(0)->GetTopCard(), Card("2S"));
  EXPECT_EQ(solGame->score, 3);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(solGame->score, 0);
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(RemovalTest, TripletsWonWithAKingLastScores156AndKeepsItThroughASave) {
  ASSERT_NE(EnterRemoval(33), nullptr);
  // Since 52 is 17 times 3 plus 1, a won game leaves one card. Here 48 are gone already, J Q K
  // goes next and the king of spades remains.
  Lay({{0, {"KS"}}, {1, {"JH"}}, {2, {"QD"}}, {3, {"KD"}}, {Triplets::DISCARD, AllBut({"KS", "JH", "QD", "KD"})}});
  solGame->score = 48;
  const int won = GetSolitaireWon(33);
  ClickCard(Card("JH"));
  ClickCard(Card("QD"));
  ClickCard(Card("KD"));
  // The win is finished some time after the last click, so the result is read only once the score
  // display shows. The score is then the king's bonus value rather than 51 points for 51 cards.
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  EXPECT_TRUE(solGame->IsWon());
  EXPECT_EQ(solGame->GetScore(), Triplets::WON_WITH_A_KING);
  EXPECT_EQ(GetSolitaireWon(33), won + 1);
  const std::string record = Save();
  ASSERT_TRUE(IsSoundSolRecord(33, reinterpret_cast<const uint8_t*>(record.data()), record.size()));
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(solGame->GetScore(), Triplets::WON_WITH_A_KING);
  EXPECT_EQ(GetSolitaireWon(33), won + 1) << "a restored win is not counted again";
}

TEST_F(RemovalTest, BaronessTenthDrawFillsTheSidePilesAgainAfterAnUndo) {
  ASSERT_NE(EnterRemoval(2), nullptr);
  RemovalGame* game = Removal();
  ASSERT_EQ(solGame->stock->GetCardCount(), 47);
  for (int i = 0; i < Baroness::COLUMNS; ++i) EXPECT_EQ(Pile(i)->Size(), 1);
  SolCard* top = nullptr;
  // A king would be removed by the first click and never stay chosen. Five tops can hold at most
  // four kings, so another card is always found.
  for (SolCard* card : game->TopCards(0, Baroness::COLUMNS - 1))
    if (card->GetRank() != 13) top = card;
  ASSERT_NE(top, nullptr);
  ClickCard(top);
  EXPECT_EQ(game->Chosen(), top);
  // Nine draws put five cards each on the columns: 5 + 45 = 50, with two left in the stock. The
  // tenth draw cannot fill the columns and lays those two on the side piles.
  for (int draw = 0; draw < 9; ++draw) ClickStock();
  EXPECT_EQ(game->Chosen(), nullptr) << "a draw lets the choice go";
  int onColumns = 0;
  for (int i = 0; i < Baroness::COLUMNS; ++i) onColumns += Pile(i)->Size();
  EXPECT_EQ(onColumns, 50);
  EXPECT_EQ(Pile(Baroness::FIRST_SIDE)->Size(), 0);
  ClickStock();
  EXPECT_EQ(Pile(Baroness::FIRST_SIDE)->Size(), 1);
  EXPECT_EQ(Pile(Baroness::FIRST_SIDE + 1)->Size(), 1);
  EXPECT_EQ(solGame->stock->GetCardCount(), 0);
  const std::string after = Table();
  CtrlZ();
  EXPECT_EQ(Pile(Baroness::FIRST_SIDE)->Size(), 0);
  EXPECT_EQ(Pile(Baroness::FIRST_SIDE + 1)->Size(), 0);
  EXPECT_EQ(solGame->stock->GetCardCount(), 2);
  // Drawing again after the undo must give the same table, so the undo has to return the two cards
  // to the stock in their old order.
  ClickStock();
  EXPECT_EQ(Table(), after);
}

TEST_F(RemovalTest, BaronessTakesAKingAtOneClickAndAPairAtTwo) {
  ASSERT_NE(EnterRemoval(2), nullptr);
  DealFirst({"KS", "AS", "5C", "QH", "8D"});
  RemovalGame* game = Removal();
  ClickCard(Card("KS"));
  EXPECT_EQ(Pile(Baroness::DISCARD)->Size(), 1);
  ClickCard(Card("AS"));
  ClickCard(Card("5C"));
  EXPECT_EQ(game->Chosen(), Card("5C"));
  // Ace and five made only 6, so the choice passed to the five, and five and eight make 13. The
  // king and this pair give three cards and three points.
  ClickCard(Card("8D"));
  EXPECT_EQ(Pile(Baroness::DISCARD)->Size(), 3);
  EXPECT_EQ(solGame->GetScore(), 3);
  CtrlZ();
  EXPECT_EQ(Pile(Baroness::DISCARD)->Size(), 1) << "one undo takes the pair back";
  EXPECT_EQ(GameAsserts(), "");
}

// Gaps deals the twos first, then column by column over the four rows.
std::vector<const char*> GapsOrder(const std::vector<std::vector<const char*>>& rows) {
  std::vector<const char*> dealt;
  for (const auto& row : rows) dealt.push_back(row[0]);
  // Starts at column 1 because the twos of column 0 are dealt already. For kGapsRows the order is
  // 2S 2C 2D 2H, 3S 3C 3D 3H, AS 4C 4D 4H and so on; each row needs all 13 cards.
  for (size_t column = 1; column < 13; ++column)
    for (const auto& row : rows) dealt.push_back(row[column]);
  return dealt;
}

// The aces stand for the gaps, and all four lie in the first row, between neighbours picked for
// the cases below.
const std::vector<std::vector<const char*>> kGapsRows = {
    {"2S", "3S", "AS", "5S", "KD", "AD", "6S", "AC", "AH", "7H", "8S", "9S", "TS"},
    {"2C", "3C", "4C", "4S", "5C", "6C", "7C", "8C", "9C", "TC", "JC", "QC", "KC"},
    {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD", "QD", "JS", "QS"},
    {"2H", "3H", "4H", "5H", "6H", "8H", "9H", "TH", "JH", "QH", "KH", "7S", "KS"},
};

TEST_F(RemovalTest, GapsLeadsWithTwosAndFitsFromTheLeftAndTheRight) {
  ASSERT_NE(EnterRemoval(19), nullptr);
  for (int r = 0; r < Gaps::ROWS; ++r) {
    EXPECT_EQ(Pile(r)->Size(), 13);
    EXPECT_EQ(Pile(r)->GetCard(0)->GetRank(), 2) << r;
  }
  for (int suit = 0; suit < 4; ++suit) {
    SolCard* ace = Card((std::string("A") + "SCDH"[suit]).c_str());
    EXPECT_EQ(ace->GetView(), PellorCard::KEPT_FACE_VIEW);
  }
  solGame->UpdateRedealText();
  EXPECT_TRUE(!solGame->redealText || solGame->redealText->IsHidden()) << "no redeals, no redeal text";
  DealFirst(GapsOrder(kGapsRows));
  auto* gaps = dynamic_cast<Gaps*>(solGame);
  // A card fits after the card one lower in its suit or, unless playHigher is set, before the one
  // higher. 4S fits between 3S and 5S under both settings; 6H has another gap on its left, so only
  // the 7H on its right lets it in.
  const struct {
    const char* card;
    const char* gap;
    bool higher;
    bool fits;
  } cases[] = {
      {"4S", "AS", false, true},   // after the three
      {"4S", "AS", true, true},
      {"6H", "AH", false, true},   // before the seven
      {"6H", "AH", true, false},   // play higher: only after the card one lower
      {"QD", "AD", false, false},  // nothing after a king
      {"7C", "AC", false, false},  // after the six of spades: another suit
      {"7S", "AC", false, true},   // after the six of spades
      {"2H", "AD", false, false},  // twos never move
  };
  for (const auto& c : cases) {
    gaps->playHigher = c.higher;
    EXPECT_EQ(gaps->CanPlace(Card(c.card), Card(c.gap)), c.fits) << c.card << " into " << c.gap;
  }
  gaps->playHigher = false;
  ClickCard(Card("AS"));
  EXPECT_EQ(gaps->Chosen(), nullptr) << "a gap alone is not chosen";
  const std::string before = Table();
  ClickCard(Card("4S"));
  // The card and the gap change places: 4S goes to row 0 and the ace to the four's old place in
  // row 1, so each row keeps 13 cards.
  ClickCard(Card("AS"));
  EXPECT_EQ(Pile(0)->GetCard(2), Card("4S"));
  EXPECT_EQ(Pile(1)->GetCard(3), Card("AS"));
  for (int r = 0; r < Gaps::ROWS; ++r) EXPECT_EQ(Pile(r)->Size(), 13);
  // One point for each card in a row's unbroken run from its two: 2S to 5S, 2C to 4C, 2D to QD and
  // 2H to 6H, 23 in all.
  EXPECT_EQ(solGame->GetScore(), 4 + 3 + 11 + 5);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(GameAsserts(), "");
}

TEST_F(RemovalTest, GapsRedealKeepsEachRowsRunAndBarsTheUndo) {
  ASSERT_NE(EnterRemoval(19, {false, true}), nullptr);
  DealFirst(GapsOrder(kGapsRows));
  auto* gaps = dynamic_cast<Gaps*>(solGame);
  ASSERT_TRUE(gaps->IsRedealButtonShown());
  ClickCard(Card("4S"));
  ClickCard(Card("AS"));
  // Makes sure there is a move to undo, so that the disabled undo further down is the work of the
  // redeal.
  ASSERT_TRUE(solRoom->IsUndoEnabled());
  ClickGapsRedeal();
  EXPECT_EQ(solGame->redeals, 1);
  const std::vector<const char*> kept = {"2S", "3S", "4S"};
  for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(Pile(0)->GetCard(static_cast<int>(k)), Card(kept[k]));
  for (int k = 0; k < 11; ++k) EXPECT_EQ(Pile(2)->GetCard(k), Card((std::string(1, "23456789TJQ"[k]) + "D").c_str())) << "the diamonds stay";
  for (int r = 0; r < Gaps::ROWS; ++r) EXPECT_EQ(Pile(r)->Size(), 13);
  EXPECT_EQ(OnePlaceFault(), "");
  EXPECT_EQ(solGame->deck->moveCounter, 0);
  EXPECT_FALSE(solRoom->IsUndoEnabled());
  ClickGapsRedeal();
  EXPECT_FALSE(gaps->IsRedealButtonShown()) << "two redeals only";
  Settle();
  // The cards laid by the second redeal are not known here, so the test accepts either result as
  // long as gameOver agrees with the moves left.
  EXPECT_EQ(solGame->gameOver, !gaps->HasMovesLeft()) << "the end test runs after the last redeal";
}

// ---------------------------------------------------------------------------
struct SaveCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  int id;
  std::vector<bool> options;
};

class RemovalSave : public RemovalPlayTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RemovalSave, ASavedGameComesBackAsItLay) {
  const SaveCase& c = GetParam();
  ASSERT_NE(EnterRemoval(c.id, c.options), nullptr);
  std::vector<RemovalMove> moves = RemovalMoves();
  ASSERT_FALSE(moves.empty());
  // One move first, so that the record holds a game under way and not a fresh deal.
  Play(moves.front());
  const std::string record = Save();
  ASSERT_EQ(record.size(), static_cast<size_t>(SolRecordSize(c.id)));
  ASSERT_TRUE(IsSoundSolRecord(c.id, reinterpret_cast<const uint8_t*>(record.data()), record.size()));
  const std::string saved = Table();
  moves = RemovalMoves();
  // Moves the table away from the saved one. The last move in the list is the stock draw or, in
  // Gaps, the redeal while these are open, so the restore has to work across them too.
  if (!moves.empty()) Play(moves.back());
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(Table(), saved);
  EXPECT_EQ(OnePlaceFault(), "");
  // The record ends with a snapshot of fixed size. Only the bytes before it are compared after the
  // restore, and the damage below is done to its first byte.
  const size_t own = record.size() - SolSnapshot::SIZE;
  EXPECT_EQ(Save().substr(0, own), record.substr(0, own)) << "the restored game saves the same piles";
  std::string damaged = record;
  damaged[own] = damaged[own + 1];  // a card twice in the deck
  EXPECT_FALSE(IsSoundSolRecord(c.id, reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()));
  EXPECT_EQ(GameAsserts(), "");
}

// A new removal game needs a row here and a case in RemovalMoves(), which otherwise returns no
// moves and fails the test at its first check.
const SaveCase kSaves[] = {
    {"Pyramid", 26, {}}, {"PyramidCoveredDown", 26, {true}}, {"Nestor", 23, {}},
    {"Triplets", 33, {}}, {"Baroness", 2, {}},               {"Gaps", 19, {false, true}},
};

INSTANTIATE_TEST_SUITE_P(Games, RemovalSave, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
