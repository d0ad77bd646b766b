// The two-deck games with fanned reserves at the top of the table, played as
// a player does: Aces and Kings and Terrace, with the cards a rule needs
// laid where it needs them.
#include <gtest/gtest.h>

#include "Card/solitaire/room/acesandkings.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/room/terrace.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {

using namespace soltest;

// The two ids pick the game for EnterGame, and the same numbers key the counts of games played and
// won and the check of a saved record.
constexpr int kAcesKings = 35;
constexpr int kTerrace = 44;

using SolTwoDeckReserve = SolTwoDeckTest;

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeckReserve, AcesAndKingsFansThirteenOnEachReserveAndOneCardOnEachColumn) {
  // Cards are checked by count and place rather than by name, so the test holds for whatever deal
  // comes up.
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  for (int r = AcesKings::FIRST_RESERVE; r < AcesKings::FIRST_UP; ++r) {
    const SolHand* reserve = Pile(r);
    ASSERT_EQ(reserve->Size(), 13) << r;
    for (int k = 0; k < 13; ++k) {
      EXPECT_TRUE(reserve->GetCard(k)->IsFaceUp()) << r;
      // The reserve fans to the right in steps of 20 pixels from its own x, so the thirteenth card
      // (k = 12) lies 240 pixels along.
      EXPECT_EQ(reserve->GetCard(k)->GetX(), reserve->GetX() + 20 * k) << r << " card " << k;
    }
  }
  for (int i = 0; i < AcesKings::TABLEAU; ++i) EXPECT_EQ(Pile(i)->Size(), 1) << i;
  EXPECT_TRUE(Pile(AcesKings::FLIP)->IsEmpty());
  for (int i = AcesKings::FIRST_UP; i < AcesKings::PILES; ++i) EXPECT_TRUE(Pile(i)->IsEmpty()) << i;
  // The 30 cards missing from the deck of 104 all lie on reserves and columns, since the flip pile
  // and the foundations were just found empty.
  EXPECT_EQ(StockCount(), 74);
  EXPECT_EQ(solGame->GetScore(), 0);
}

TEST_F(SolTwoDeckReserve, AcesAndKingsBuildsRegardlessOfSuitAndPassesCardsBetweenFoundations) {
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  const int up = AcesKings::FIRST_UP;
  const int down = AcesKings::FIRST_DOWN;
  // Put lays a card without asking the rules, while CanAccept only asks and moves nothing. So the
  // same queen can be offered to the king here and to the empty foundation beside it.
  Put(down, Spare("KC"));
  EXPECT_TRUE(Pile(down)->CanAccept(Spare("QH"))) << "a queen of any suit on a king";
  EXPECT_FALSE(Pile(down + 1)->CanAccept(Spare("QH"))) << "an empty downward foundation wants a king";
  EXPECT_FALSE(Pile(up)->CanAccept(Spare("2H"))) << "an empty upward foundation wants an ace";
  PutAll(up, {"AS", "2D", "3C", "4H", "5S", "6D"});
  PutAll(down + 1, {"KH", "QS", "JD", "TC", "9H", "8S", "7C"});
  // Put keeps no score, so it is set by hand to the cards now on the foundations: the king of
  // clubs, six upward and seven downward, 1 + 6 + 7 = 14. A move from one foundation to another
  // must leave it there.
  solGame->score = 14;
  const std::string before = Table();
  DragOnto(Pile(up)->GetTopCard(), down + 1);
  EXPECT_EQ(Names(down + 1).back(), "6D") << "the upward six onto the downward seven";
  EXPECT_EQ(Pile(up)->Size(), 5);
  EXPECT_EQ(solGame->GetScore(), 14);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(solGame->score, 14) << "the card never left the foundations";
  // A downward foundation's card goes onto an upward one a rank lower, but
  // a foundation card never onto a column.
  DragOnto(Pile(down + 1)->GetTopCard(), up);
  EXPECT_EQ(Names(up).back(), "7C");
  // The column is emptied and the stock spent first, so that neither a card in the column nor a
  // waiting refill can be the reason for the refusal.
  Discard(Pile(0)->GetTopCard());
  solGame->stock->SetCardCount(0);
  EXPECT_FALSE(Pile(0)->CanAccept(Pile(up)->GetTopCard()));
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeckReserve, AcesAndKingsRefillsAnEmptiedColumnFromTheStockAndOneUndoTakesItBack) {
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  Discard(Pile(0)->GetTopCard());
  // Put may draw the ace from the stock and lower its count, so the table and the count are noted
  // only after it.
  Put(0, Spare("AD"));
  const std::string before = Table();
  const int stock = StockCount();
  // The double click does two things in one step, sending the ace up and refilling the column, so
  // the single Ctrl+Z below has to put back both the ace and the stock's card.
  DoubleClick(Pile(0)->GetTopCard());
  EXPECT_EQ(Names(AcesKings::FIRST_UP), V({"AD"}));
  EXPECT_EQ(Pile(0)->Size(), 1) << "the stock's next card fills the column";
  EXPECT_TRUE(Pile(AcesKings::FLIP)->IsEmpty());
  EXPECT_EQ(StockCount(), stock - 1);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(StockCount(), stock);
  EXPECT_EQ(solGame->score, 0);
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeckReserve, AcesAndKingsReserveCardsGoToAnEmptyColumnOnlyOnceTheStockIsSpent) {
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  const int reserve = AcesKings::FIRST_RESERVE;
  // Discard works outside the game's moves and sets off no refill, which leaves an empty column
  // beside a stock that still holds cards, a state the rule needs to be seen.
  Discard(Pile(1)->GetTopCard());
  SolCard* top = Pile(reserve)->GetTopCard();
  EXPECT_FALSE(Pile(1)->CanAccept(top)) << "the stock still holds cards";
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  EXPECT_TRUE(Pile(1)->CanAccept(top));
  // With thirteen cards in the reserve the top one has index 12, so index 11 is the card just
  // beneath it.
  EXPECT_FALSE(Pile(1)->CanAccept(Pile(reserve)->GetCard(11))) << "only the reserve's top card";
  EXPECT_FALSE(Pile(0)->CanAccept(top)) << "a column that holds its card";
  EXPECT_FALSE(Pile(AcesKings::FLIP)->CanAccept(top));
  DragOnto(top, 1);
  EXPECT_EQ(Pile(1)->GetTopCard(), top);
  EXPECT_EQ(Pile(reserve)->Size(), 12);
  EXPECT_FALSE(Asserted());
}

// A card the player lays in an empty column once the stock is spent is one
// move: its undo leaves the move before it alone.
TEST_F(SolTwoDeckReserve, AcesAndKingsUndoOfACardLaidInAnEmptyColumnTakesBackThatMoveOnly) {
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  // Two clicks give the flip pile two cards and leave earlier steps to undo. If the drag recorded
  // no step of its own, or the undo went one step too far, a stock click would be taken back and
  // the flip pile would change.
  ClickStock();
  ClickStock();
  // With no stock left the empty column is not refilled, so it is the player who fills it.
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  Discard(Pile(2)->GetTopCard());
  const std::vector<std::string> flip = Names(AcesKings::FLIP);
  ASSERT_EQ(flip.size(), 2u);
  const std::string before = Table();
  DragOnto(Pile(AcesKings::FLIP)->GetTopCard(), 2);
  ASSERT_EQ(Names(2), V({flip.back().c_str()}));
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(Names(AcesKings::FLIP), flip) << "the stock click before it stays";
}

TEST_F(SolTwoDeckReserve, AcesAndKingsWithEveryCardOnTheFoundationsIsWonAndCounted) {
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
  static const char* const kSuits[] = {"S", "C", "D", "H"};
  // Each suit fills one upward and one downward foundation, a card on each a round: ace and king
  // first, then two and queen, up to king and ace. Spare passes over cards already on a
  // foundation, so the second request for a name finds the other copy, as in the seventh round,
  // where both piles want a seven.
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 13; ++r) {
      const std::string upName = std::string(kRanks[r]) + kSuits[s];
      Put(AcesKings::FIRST_UP + s, Spare(upName.c_str()));
      if (s == 3 && r == 12) break;  // the last ace of hearts is played
      const std::string downName = std::string(kRanks[12 - r]) + kSuits[s];
      Put(AcesKings::FIRST_DOWN + s, Spare(downName.c_str()));
    }
  SolCard* last = Spare("AH");
  ASSERT_NE(last, nullptr);
  Put(0, last);
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  // The 103 cards were laid without scoring, so the score is set to match and the last ace brings
  // it to 104.
  solGame->score = 103;
  // Both counts are read after the game was entered, so the rise by one in games played comes with
  // the win and not with the deal.
  const int played = GetSolitairePlayed(kAcesKings);
  const int won = GetSolitaireWon(kAcesKings);
  DoubleClick(last);
  // The score display comes up some time after the last card is played, so the test waits for it
  // before reading the result and the counts.
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  EXPECT_TRUE(solGame->IsWon());
  EXPECT_EQ(solGame->GetScore(), 104);
  EXPECT_EQ(GetSolitairePlayed(kAcesKings), played + 1);
  EXPECT_EQ(GetSolitaireWon(kAcesKings), won + 1);
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeckReserve, AcesAndKingsGoesOnWhileAKingCanStartAnEmptyDownwardFoundation) {
  ASSERT_NE(EnterGame(kAcesKings), nullptr);
  // The piles below FIRST_UP are all those that are not foundations. The foundations are still
  // empty, so once the stock is spent no card is left in the game.
  for (int i = 0; i < AcesKings::FIRST_UP; ++i)
    while (SolCard* card = Pile(i)->GetTopCard()) Discard(card);
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  EXPECT_FALSE(solGame->HasMovesLeft()) << "nothing left to play";
  Put(AcesKings::FLIP, Spare("KD"));
  EXPECT_TRUE(solGame->HasMovesLeft()) << "the king starts a downward foundation";
  Put(AcesKings::FIRST_UP, Spare("AC"));
  // The king moves off the flip pile, so the only cards left are on foundations. The ace would
  // need a downward two and the queen an upward jack to pass across.
  Put(AcesKings::FIRST_DOWN, Pile(AcesKings::FLIP)->GetTopCard());
  Put(AcesKings::FIRST_DOWN, Spare("QS"));
  EXPECT_FALSE(solGame->HasMovesLeft()) << "an ace and a queen pass nothing";
  Put(AcesKings::FIRST_UP, Spare("2C"));
  Put(AcesKings::FIRST_UP, Spare("3C"));
  // The second downward foundation is run from king to four, which brings it next in rank to the
  // upward three. The first one stays at its queen and offers nothing.
  Put(AcesKings::FIRST_DOWN + 1, Spare("KS"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("QH"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("JH"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("TH"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("9H"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("8H"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("7H"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("6H"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("5H"));
  Put(AcesKings::FIRST_DOWN + 1, Spare("4H"));
  EXPECT_TRUE(solGame->HasMovesLeft()) << "the upward three onto the downward four";
}

// ---------------------------------------------------------------------------
TEST_F(SolTwoDeckReserve, TerraceWaitsSilentlyForItsFirstFoundationCard) {
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  ASSERT_EQ(Pile(Terrace::RESERVE)->Size(), 11);
  for (int k = 0; k < 11; ++k) EXPECT_TRUE(Pile(Terrace::RESERVE)->GetCard(k)->IsFaceUp());
  // Only the first three columns are dealt. With the reserve's eleven that makes 14 cards on the
  // table, and 104 - 14 = 90 stay in the stock.
  for (int i = 0; i < Terrace::TABLEAU; ++i) EXPECT_EQ(Pile(i)->Size(), i < 3 ? 1 : 0) << i;
  EXPECT_EQ(StockCount(), 90);
  ClickStock();
  EXPECT_EQ(StockCount(), 90) << "the stock does not respond yet";
  EXPECT_TRUE(Pile(Terrace::FLIP)->IsEmpty());
  // Two columns are tried, one that holds a card and the empty column 3, so the refusal does not
  // hang on the ranks of the cards dealt.
  EXPECT_FALSE(Pile(1)->CanAccept(Pile(0)->GetTopCard())) << "no column move before the first foundation card";
  EXPECT_FALSE(Pile(3)->CanAccept(Pile(0)->GetTopCard()));
  SolCard* terrace = Pile(Terrace::RESERVE)->GetTopCard();
  EXPECT_FALSE(Pile(Terrace::FIRST_FOUNDATION)->CanAccept(terrace)) << "the terrace waits too";
  EXPECT_FALSE(Pile(3)->CanAccept(terrace)) << "a terrace card never goes to a column";
  EXPECT_TRUE(Pile(Terrace::FIRST_FOUNDATION)->CanAccept(Pile(0)->GetTopCard()));
}

TEST_F(SolTwoDeckReserve, TerracesFirstFoundationCardFixesTheBaseRankAndFillsEveryEmptyColumn) {
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  const std::string before = Table();
  SolCard* first = Pile(1)->GetTopCard();
  // The rank is taken from the card dealt, since the deal differs from game to game and any column
  // card may set the base.
  const int base = first->GetRank();
  DoubleClick(first);
  EXPECT_EQ(first->pile, Pile(Terrace::FIRST_FOUNDATION));
  for (int f = Terrace::FIRST_FOUNDATION; f < Terrace::PILES; ++f) EXPECT_EQ(Pile(f)->emptyRank, base) << f;
  for (int i = 0; i < Terrace::TABLEAU; ++i) EXPECT_EQ(Pile(i)->Size(), 1) << "column " << i << " filled";
  // Playing the first card leaves two of the nine columns filled, so seven cards come from the
  // stock to fill the others.
  EXPECT_EQ(StockCount(), 90 - 7);
  EXPECT_TRUE(Pile(Terrace::FLIP)->IsEmpty());
  CtrlZ();
  EXPECT_EQ(Table(), before) << "one undo takes back the card and the refills";
  EXPECT_EQ(StockCount(), 90);
  EXPECT_EQ(Pile(Terrace::FIRST_FOUNDATION + 5)->emptyRank, base) << "the base rank stays";
  // A saved game keeps it, though no foundation holds a card to show it.
  const std::string bytes = Save();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bytes.data()));
  Settle();
  EXPECT_EQ(Table(), before);
  for (int f = Terrace::FIRST_FOUNDATION; f < Terrace::PILES; ++f) EXPECT_EQ(Pile(f)->emptyRank, base) << f;
  ClickStock();
  EXPECT_EQ(Pile(Terrace::FLIP)->Size(), 1) << "the stock answers";
  EXPECT_FALSE(Asserted());
}

// A record whose base rank byte says none while a foundation holds cards
// takes the rank from those cards, so the stock still answers.
TEST_F(SolTwoDeckReserve, TerraceRestoredWithoutItsBaseRankTakesItFromTheFoundations) {
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  SolCard* first = Pile(0)->GetTopCard();
  const int base = first->GetRank();
  DoubleClick(first);
  std::string bytes = Save();
  constexpr size_t kBaseRankByte = 508;
  // The byte is compared with the known rank before it is changed, so if the record's layout ever
  // shifts the test stops here instead of spoiling some other field.
  ASSERT_EQ(static_cast<int>(bytes[kBaseRankByte]), base);
  bytes[kBaseRankByte] = 0;
  // The changed record must still pass as sound, or the restore below would not be a case the game
  // has to handle.
  ASSERT_TRUE(IsSoundSolRecord(kTerrace, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bytes.data()));
  Settle();
  for (int f = Terrace::FIRST_FOUNDATION; f < Terrace::PILES; ++f) EXPECT_EQ(Pile(f)->emptyRank, base) << f;
  ClickStock();
  EXPECT_EQ(Pile(Terrace::FLIP)->Size(), 1) << "the stock answers";
  EXPECT_FALSE(Asserted());
}

TEST_F(SolTwoDeckReserve, TerraceBuildsRoundTheCornerInAlternatingColours) {
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  const int foundation = Terrace::FIRST_FOUNDATION + 2;
  Put(foundation, Spare("9S"));
  // Laying the nine on the third foundation sets the base for the others too, even though Put goes
  // round the game's moves.
  EXPECT_EQ(Pile(Terrace::FIRST_FOUNDATION)->emptyRank, 9);
  EXPECT_FALSE(Pile(Terrace::FIRST_FOUNDATION)->CanAccept(Spare("8D"))) << "an empty foundation wants a nine";
  EXPECT_TRUE(Pile(Terrace::FIRST_FOUNDATION)->CanAccept(Spare("9D")));
  PutAll(foundation, {"TH", "JS", "QH", "KS"});
  EXPECT_FALSE(Pile(foundation)->CanAccept(Spare("AS"))) << "same colour";
  EXPECT_TRUE(Pile(foundation)->CanAccept(Spare("AH"))) << "an ace follows the king";
  PutAll(foundation, {"AH", "2S", "3H", "4S", "5H", "6S", "7H", "8S"});
  ASSERT_EQ(Pile(foundation)->Size(), 13);
  EXPECT_FALSE(Pile(foundation)->CanAccept(Spare("9H"))) << "thirteen cards, ending with the eight";
  // A column takes a king of the other colour on an ace.
  Clear(0, 3);
  Put(0, Spare("AD"));
  EXPECT_TRUE(Pile(0)->CanAccept(Spare("KC")));
  EXPECT_FALSE(Pile(0)->CanAccept(Spare("KH")));
  // A nine of the other colour fits the full foundation's eight by rank,
  // yet no move is left with nothing else to play.
  for (int i = 0; i <= Terrace::RESERVE; ++i)
    while (SolCard* card = Pile(i)->GetTopCard()) Discard(card);
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  Put(Terrace::FLIP, Spare("9H"));
  // The seven other foundations each get a queen, which wants a king, so the nine finds no empty
  // foundation to start. The queen of hearts is listed once because her other copy already lies in
  // the full foundation.
  const char* const queens[] = {"QS", "QS", "QH", "QD", "QD", "QC", "QC"};
  for (int f = Terrace::FIRST_FOUNDATION, q = 0; f < Terrace::PILES; ++f)
    if (f != foundation) Put(f, Spare(queens[q++]));
  EXPECT_FALSE(solGame->HasMovesLeft());
}

TEST_F(SolTwoDeckReserve, TerraceWithEveryCardOnTheFoundationsIsWonAndCounted) {
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  // From a base of nine each foundation runs round to the eight; the two
  // of each pair of suits that start with the other colour use every card
  // of those suits once.
  static const char kRanks[] = "A23456789TJQK";
  static const char* const kBlack[] = {"S", "C"};
  static const char* const kRed[] = {"H", "D"};
  SolCard* last = nullptr;
  for (int f = 0; f < 8; ++f) {
    const int pair = f / 4;
    const bool blackFirst = f % 2 == 0;
    for (int k = 0; k < 13; ++k) {
      // The rank index starts at 8, the nine, and wraps at 13: k = 4 gives the king, k = 5 the ace
      // and k = 12 the eight. Colours alternate with k, so foundation 0 runs 9S, TH, JS and
      // foundation 1 runs 9H, TS, JH. The first four foundations use spades and hearts, the last
      // four clubs and diamonds.
      const std::string name = std::string(1, kRanks[(8 + k) % 13]) + ((k % 2 == 0) == blackFirst ? kBlack : kRed)[pair];
      SolCard* card = Spare(name.c_str());
      ASSERT_NE(card, nullptr) << name;
      // The card held back is the eight of diamonds, which goes on the seven of clubs of the last
      // foundation, the only one still short of a card.
      if (f == 7 && k == 12)
        last = card;
      else
        Put(Terrace::FIRST_FOUNDATION + f, card);
    }
  }
  Clear(0, Terrace::RESERVE);
  Put(0, last);
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  solGame->score = 103;
  const int won = GetSolitaireWon(kTerrace);
  DoubleClick(last);
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  EXPECT_EQ(last->pile, Pile(Terrace::PILES - 1));
  EXPECT_TRUE(solGame->IsWon());
  EXPECT_EQ(GetSolitaireWon(kTerrace), won + 1);
  EXPECT_FALSE(Asserted());
}

// The first three cards of a column lie 20 pixels apart, the rest 14, the
// strip that still shows a covered card's index.
TEST_F(SolTwoDeckReserve, TerraceColumnsStepTwentyPixelsToTheThirdCardThenFourteen) {
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  // The dealt card is moved off so that the king of spades is the column's first card and the
  // indices below count from it.
  Clear(0, 3);
  for (const char* name : {"KS", "QH", "JS", "TH", "9S", "8H", "7S", "6H", "5S", "4H", "3S", "2H"})
    Put(0, Spare(name, {0}));
  const SolHand* column = Pile(0);
  EXPECT_EQ(column->GetCard(3)->GetY() - column->GetCard(2)->GetY(), 20) << "the fourth card";
  EXPECT_EQ(column->GetCard(4)->GetY() - column->GetCard(3)->GetY(), 14);
  EXPECT_EQ(column->GetCard(11)->GetY() - column->GetCard(10)->GetY(), 14);
  // The first three cards each move the next place down by 20 and the other nine by 14, so the
  // thirteenth card would go to 253 + 60 + 126 = 439.
  EXPECT_EQ(column->m_nNextY, 253 + 3 * 20 + 9 * 14);
  // Ten cards are taken off, leaving two. The next place has to go back by the step each card was
  // laid with, 14 and then 20, to end at 293.
  for (int left = 11; left >= 2; --left) Discard(Pile(0)->GetTopCard());
  EXPECT_EQ(Pile(0)->m_nNextY, 253 + 2 * 20) << "back where the third card goes";
}

}  // namespace
