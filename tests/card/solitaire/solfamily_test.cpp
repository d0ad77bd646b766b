// The games of Klondike's family at the table, played as a player does:
// Yukon, Canfield, Eagle Wing, Scorpion, Spiderette, Bristol and Strategy,
// each on a deal of our own where the rule needs particular cards.
#include <gtest/gtest.h>

#include "Card/solitaire/room/bristol.h"
#include "Card/solitaire/room/canfield.h"
#include "Card/solitaire/room/eagle.h"
#include "Card/solitaire/room/scorpion.h"
#include "Card/solitaire/room/spider.h"
#include "Card/solitaire/room/strategy.h"
#include "Card/solitaire/room/yukon.h"
#include "tests/card/solitaire/solfamilyplay.h"

namespace {

using namespace soltest;

// Each test enters a variant by its id, mostly redeals with chosen cards, sends mouse and key
// input, and then reads the piles, the score or the table's text. DealWith must come after
// EnterGame, because it looks up which deck index the current deal put in each place and deals
// again with the codes changed. Lay and the blocks that set dealing shift cards outside the game's
// moves, so they leave no undo step. Undo is checked by comparing Table() from before a move with
// Table() after CtrlZ. The last suite saves a table in mid-play, plays on and restores it.
constexpr int kBristol = 6;
constexpr int kCanfield = 8;
constexpr int kEagle = 11;
constexpr int kScorpion = 27;
constexpr int kSpiderette = 31;
constexpr int kStrategy = 32;
constexpr int kYukon = 34;

// ---------------------------------------------------------------------------
// Yukon: a six goes on a seven of another suit (option off) or of the other
// colour (on); the option set before the first move rules this deal.
struct YukonBuild {
  const char* target;
  // What CanAccept should answer for the six of diamonds with option bit 0 clear; the next field
  // is the answer with it set.
  bool acceptedOff;
  bool acceptedOn;
};

TEST_F(SolFamilyTest, YukonBuildsDownInAnotherSuitOrColourByTheOption) {
  // EnterGame without a bit list clears option bits 0 to 7, so settings left by another test do
  // not leak in. In the deal below a nullptr leaves the place to a fill card: five of them before
  // 7H make it the sixth card of column 1.
  ASSERT_NE(EnterGame(kYukon), nullptr);
  // Column 0 holds the six alone; the sevens top columns 1-3.
  DealWith({{0, {"6D"}},
            {1, {nullptr, nullptr, nullptr, nullptr, nullptr, "7H"}},
            {2, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "7S"}},
            {3, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "7D"}}});
  // For the red six, 7H is another suit but the same colour, so only the option off allows it. 7S
  // differs in both and always fits; 7D is the same suit and never does.
  const YukonBuild cases[] = {{"7H", true, false}, {"7S", true, true}, {"7D", false, false}};
  for (bool on : {false, true}) {
    SetSolitaireOption(kYukon, 0, on);
    // The piles take the option up on a refresh, so the setting alone would not change what
    // CanAccept answers.
    solGame->RefreshHands();
    for (size_t c = 0; c < 3; ++c) {
      SolHand* column = Pile(static_cast<int>(c) + 1);
      ASSERT_EQ(column->GetTopCard(), Card(cases[c].target));
      EXPECT_EQ(column->CanAccept(Card("6D")), on ? cases[c].acceptedOn : cases[c].acceptedOff)
          << "6D on " << cases[c].target << (on ? " with" : " without") << " alternating colours";
    }
  }
  // After a move the option waits for the next deal.
  SetSolitaireOption(kYukon, 0, false);
  // The loop ended with the option on, so it is turned off and taken up before the first move
  // fixes the rule.
  solGame->RefreshHands();
  DragOnto(Card("6D"), 1);
  ASSERT_EQ(Names(1).back(), "6D");
  SetSolitaireOption(kYukon, 0, true);
  solGame->RefreshHands();
  // Column 2 took no part in the move, yet it keeps the old rule after a refresh: the rule is held
  // for the whole deal, not for the column played on.
  EXPECT_EQ(Pile(2)->sequenceRule, SEQ_DOWN_OTHER_SUIT);
  EXPECT_FALSE(Asserted());
}

TEST_F(SolFamilyTest, YukonMovesADeepCardWithEverythingOnItAndFillsAnEmptyColumnOnlyWithAKing) {
  ASSERT_NE(EnterGame(kYukon), nullptr);
  // Column 6: six face down, then 8C under four cards in no order.
  DealWith({{0, {"AS"}},
            {1, {nullptr, "KH", "2D", "9C", "4S", "JD"}},
            {2, {nullptr, nullptr, "QS", "3H", "5C", "TD", "6H"}},
            {5, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "9H"}},
            {6, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "8C", "2H", "KC", "5D", "3S"}}});
  // Confirms that the place at index 9 is the last of column 5. If the column were longer, a fill
  // card would cover the nine.
  ASSERT_EQ(Pile(5)->GetTopCard(), Card("9H"));
  DragOnto(Card("8C"), 5);
  const std::vector<std::string> five = Names(5);
  // The nine cards below 9H are fill cards, so the comparison starts at index 9.
  EXPECT_EQ(std::vector<std::string>(five.begin() + 9, five.end()), V({"9H", "8C", "2H", "KC", "5D", "3S"}));
  // Column 6 held eleven cards and five left with the eight of clubs, which leaves the six that
  // were dealt face down.
  EXPECT_EQ(Pile(6)->Size(), 6);
  EXPECT_TRUE(Pile(6)->GetTopCard()->IsFaceUp()) << "the card under the moved ones turns over";
  // The ace leaves column 0 empty: a queen may not fill it, a king may.
  DoubleClick(Card("AS"));
  ASSERT_EQ(Pile(0)->Size(), 0);
  EXPECT_FALSE(Pile(0)->CanAccept(Card("QS")));
  // The king is not the top of column 1. The double click must carry the four cards on it along,
  // in their order.
  DoubleClick(Card("KH"));
  EXPECT_EQ(Names(0), V({"KH", "2D", "9C", "4S", "JD"}));
  EXPECT_TRUE(solGame->HasMovesLeft());
}

// ---------------------------------------------------------------------------
TEST_F(SolFamilyTest, CanfieldWrapsFromTheDealtRankAndTheReserveRefillsAnEmptiedPile) {
  ASSERT_NE(EnterGame(kCanfield, {0}), nullptr);
  // Lists run bottom first, so KD tops the reserve in pile 5 with AD right beneath it. The 7H on
  // foundation 6 makes seven the dealt rank, and it alone accounts for the score of 1 below.
  DealWith({{0, {"8H"}}, {1, {"9S"}}, {2, {"8D"}}, {3, {"QC"}}, {6, {"7H"}},
            {5, {"2C", "3C", "4C", "5C", "6C", "7C", "9C", "TC", "JC", "KC", "AC", "AD", "KD"}}});
  auto* game = dynamic_cast<Canfield*>(solGame);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->score, 1);
  // Every foundation takes the dealt rank when empty, and a run wraps K, A.
  EXPECT_TRUE(Pile(7)->EmptyAccepts(Card("7S")));
  EXPECT_FALSE(Pile(7)->EmptyAccepts(Card("AS")));
  // The first argument is the card already lying there, the second the one laid on it. Foundations
  // build up, so the ace follows the king; the tableau builds down, so there the king follows the
  // ace.
  EXPECT_TRUE(Pile(6)->Follows(Card("KH"), Card("AH")));
  EXPECT_TRUE(Pile(0)->Follows(Card("AH"), Card("KC"))) << "the tableau wraps too";
  // The 8 of hearts goes home; its pile takes the reserve's king at once.
  const std::string before = Table();
  DoubleClick(Card("8H"));
  EXPECT_EQ(Names(6), V({"7H", "8H"}));
  EXPECT_EQ(Names(0), V({"KD"}));
  EXPECT_EQ(Pile(5)->GetTopCard(), Card("AD"));
  EXPECT_TRUE(Card("AD")->IsFaceUp());
  // Table() also records face up or down and the score, so the undo must turn AD back and take the
  // point away as well as move both cards.
  CtrlZ();
  EXPECT_EQ(Table(), before) << "one undo takes the refill and the move back";
}

TEST_F(SolFamilyTest, CanfieldMovesOnlyWholeBuildsWithTheOption) {
  for (bool whole : {false, true}) {
    // The mask 2 sets option bit 1 alone, the one that keeps builds whole.
    ASSERT_NE(EnterGameBits(kCanfield, whole ? 2 : 0), nullptr);
    DealWith({{0, {"9S"}}, {1, {"8H"}}, {6, {"2C"}}});
    DragOnto(Card("8H"), 0);
    ASSERT_EQ(Names(0), V({"9S", "8H"}));
    EXPECT_EQ(Pile(0)->IsMovableRun(Card("8H")), !whole) << "the top card of a build is part of it";
    // A run's top part splits off only without the option.
    Lay(0, {"7C"});
    // The build is now 9S, 8H, 7C. Lifting from 8H would split it, so that is allowed only without
    // the option, while 9S starts the whole build and may move in both cases.
    EXPECT_EQ(Pile(0)->IsMovableRun(Card("8H")), !whole);
    EXPECT_TRUE(Pile(0)->IsMovableRun(Card("9S")));
  }
}

TEST_F(SolFamilyTest, CanfieldOffersTheResetWheneverTheStockIsEmptyAndUndoesItWhole) {
  ASSERT_NE(EnterGame(kCanfield), nullptr);
  // The reserve's top always goes home: the game never ends here.
  DealWith({{6, {"7H"}}, {5, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "8H"}}});
  // The limit of 20 keeps a stock that never empties from hanging the test; the assertion after
  // the loop reports it instead.
  for (int i = 0; i < 20 && solGame->stock->GetCardCount() > 0; ++i) ClickStock();
  ASSERT_EQ(solGame->stock->GetCardCount(), 0);
  ASSERT_FALSE(ResetButton()->IsHidden());
  const std::string before = Table();
  for (int round = 1; round <= 3; ++round) {
    ClickReset();
    EXPECT_EQ(solGame->redeals, round);
    EXPECT_EQ(Pile(Canfield::WASTE)->Size(), 0);
    for (int i = 0; i < 20 && solGame->stock->GetCardCount() > 0; ++i) ClickStock();
    EXPECT_FALSE(ResetButton()->IsHidden()) << "resets are unlimited, round " << round;
  }
  // The thirteen clicks, then the last reset in one step.
  for (int i = 0; i < 14; ++i) CtrlZ();
  EXPECT_EQ(solGame->redeals, 2);
  EXPECT_FALSE(ResetButton()->IsHidden());
  // The two remaining rounds are 2 x 14 = 28 steps, which lead back to the snapshot taken before
  // the first reset.
  for (int i = 0; i < 28; ++i) CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Asserted());
}

// ---------------------------------------------------------------------------
TEST_F(SolFamilyTest, EagleWingsHoldThreeCardsAndARunOfTwoGoesOnlyOnALoneCard) {
  ASSERT_NE(EnterGame(kEagle), nullptr);
  DealWith({{0, {"9H"}}, {1, {"8H"}}, {2, {"TH"}}, {4, {"6S"}}, {5, {"5S"}}, {6, {"7S"}}, {7, {"8S"}}, {10, {"2C"}}});
  DragOnto(Card("8H"), 0);
  ASSERT_EQ(Names(0), V({"9H", "8H"}));
  EXPECT_EQ(Pile(1)->Size(), 1) << "the trunk refills the emptied wing";
  // Dragging the nine takes the eight along. The lone ten and the run of two make exactly the
  // three cards a wing may hold.
  DragOnto(Card("9H"), 2);
  EXPECT_EQ(Names(2), V({"TH", "9H", "8H"})) << "a run of two goes onto a lone card";
  EXPECT_FALSE(Pile(2)->CanAccept(Card("7S"))) << "a wing holds three cards";
  DragOnto(Card("5S"), 4);
  DragOnto(Card("7S"), 7);
  ASSERT_EQ(Names(4), V({"6S", "5S"}));
  ASSERT_EQ(Names(7), V({"8S", "7S"}));
  // The six would follow the seven by rank and suit, but two cards onto two make four. The run is
  // refused as a whole and both wings stay as they were.
  DragOnto(Card("6S"), 7);
  EXPECT_EQ(Names(4), V({"6S", "5S"})) << "a run of two does not go onto two cards";
  EXPECT_EQ(Names(7), V({"8S", "7S"}));
  EXPECT_FALSE(Asserted());
}

TEST_F(SolFamilyTest, EagleHasOneResetAndItsUndoGivesItBack) {
  ASSERT_NE(EnterGame(kEagle), nullptr);
  auto* game = dynamic_cast<Eagle*>(solGame);
  for (int i = 0; i < 40 && solGame->stock->GetCardCount() > 0; ++i) ClickStock();
  ASSERT_FALSE(ResetButton()->IsHidden());
  ClickReset();
  EXPECT_TRUE(game->redealUsed);
  EXPECT_EQ(solGame->redeals, 1);
  CtrlZ();
  // The undo must restore both the flag and the offer of the button, or the one reset would be
  // lost to the player.
  EXPECT_FALSE(game->redealUsed);
  EXPECT_FALSE(ResetButton()->IsHidden()) << "the undone reset may be used again";
  ClickReset();
  // The stock is emptied again so that the table stands as it did when the button was first
  // offered. That it is hidden now comes from the spent reset, not from cards left in the stock.
  for (int i = 0; i < 40 && solGame->stock->GetCardCount() > 0; ++i) ClickStock();
  EXPECT_TRUE(ResetButton()->IsHidden()) << "no second reset";
}

TEST_F(SolFamilyTest, EaglesFinishStopsWhenAPassMovesNothing) {
  ASSERT_NE(EnterGame(kEagle), nullptr);
  // The 5C on foundation 10 sets the dealt rank to five, so hearts must start with 5H, which the
  // next move buries under 4H.
  DealWith({{0, {"5H"}}, {1, {"4H"}}, {10, {"5C"}}});
  DragOnto(Card("4H"), 0);
  ASSERT_EQ(Names(0), V({"5H", "4H"}));
  auto* game = dynamic_cast<Eagle*>(solGame);
  // Called directly, and it must return by itself: if a pass without a move did not end the
  // finish, the test would hang here.
  game->FinishGame();
  EXPECT_EQ(Names(0), V({"5H", "4H"})) << "the five of hearts lies under the four: the finish stops";
  EXPECT_FALSE(solGame->gameOver);
}

// ---------------------------------------------------------------------------
TEST_F(SolFamilyTest, ScorpionsStockGoesOntoTheFirstThreeColumnsEveryTime) {
  ASSERT_NE(EnterGame(kScorpion), nullptr);
  // No pile is named, only the stock, whose cards are listed in the order they turn: AS goes to
  // column 0, 2S to column 1 and 3S to column 2.
  DealWith({}, {"AS", "2S", "3S"});
  auto check = [this](const char* when) {
    ClickStock();
    EXPECT_EQ(Names(0).back(), "AS") << when;
    EXPECT_EQ(Names(1).back(), "2S") << when;
    EXPECT_EQ(Names(2).back(), "3S") << when;
    // Seven columns of seven take 49 cards, so the stock holds three. One click empties it and the
    // last four columns get nothing.
    for (int c = 3; c < 7; ++c) EXPECT_EQ(Pile(c)->Size(), 7) << when;
    EXPECT_EQ(solGame->stock->GetCardCount(), 0) << when;
  };
  check("first click");
  CtrlZ();
  EXPECT_EQ(Pile(0)->Size(), 7);
  check("after the undo");
  // The codes are those DealWith set, so dealing them again leaves the same three cards in the
  // stock.
  std::array<uint8_t, Solitaire_Game::MAX_CARDS> order = solGame->dealCodes;
  DealAgain(order);
  check("same deal");
}

TEST_F(SolFamilyTest, ScorpionTakesAKingOnAnAceAndScoresRunsOnlyOnceAMoveIsMade) {
  ASSERT_NE(EnterGame(kScorpion), nullptr);
  // Column 4 ends 8, 7, 6 of spades; the king of hearts lies in column 5.
  DealWith({{3, {"2C", "4D", "6C", "8H", "TD", "QC", "AH"}},
            {4, {"AD", "3C", "5H", "7D", "8S", "7S", "6S"}},
            {5, {"2D", "4C", "6D", "8C", "TH", "KH", "9S"}}});
  EXPECT_EQ(solGame->GetScore(), 0) << "no score before the first move";
  DragOnto(Card("KH"), 3);
  ASSERT_EQ(Names(3).back(), "9S");
  // Index 6 is the old top of the seven-card column. The king lands at 7 and the nine of spades
  // that lay on him rides along to 8.
  EXPECT_EQ(Names(3)[6], "AH");
  EXPECT_EQ(Names(3)[7], "KH");
  EXPECT_FALSE(solGame->IsWon());
  // A lower bound, because the columns not named hold fill cards whose own runs may score too.
  EXPECT_GE(solGame->GetScore(), 3) << "the 8-7-6 of spades scores 3";
}

// ---------------------------------------------------------------------------
TEST_F(SolFamilyTest, SpideretteClearsARunAloneInAColumnAndOneUndoBringsItBack) {
  ASSERT_NE(EnterGame(kSpiderette), nullptr);
  // Column 0 holds king to two in mixed suits; the ace of hearts tops column
  // 1. The cards come from the stock.
  DealWith({}, {"KS", "QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D", "AH", "9C"});
  SolHand* zero = Pile(0);
  while (zero->Size() > 0) {
    SolCard* card = zero->GetTopCard();
    // With dealing set, the column is cleared as part of setting up and not as moves of the
    // player.
    solGame->dealing = true;
    zero->RemoveCard(card);
    Pile(6)->AddCard(card);
    solGame->dealing = false;
  }
  Lay(0, {"KS", "QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D"});
  Lay(1, {"AH"});
  const std::string before = Table();
  DragOnto(Card("AH"), 0);
  EXPECT_EQ(Pile(0)->Size(), 0) << "the run leaves the table";
  // One point for each of the thirteen cards cleared.
  EXPECT_EQ(solGame->score, 13);
  EXPECT_TRUE(Card("KS")->IsHidden());
  CtrlZ();
  EXPECT_EQ(Table(), before) << "one undo lays the run back and the ace where it was";
  EXPECT_EQ(solGame->score, 0);
  // The same run on another card stays.
  Lay(0, {"9C"});
  solGame->dealing = true;
  // Column 0 ends with the 9C just laid on top. Taking each run card out and adding it again, king
  // first, sinks the nine to the bottom and keeps the run in order above it.
  for (const char* name : {"KS", "QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D"}) {
    Pile(0)->RemoveCard(Card(name));
    Pile(0)->AddCard(Card(name));
  }
  solGame->dealing = false;
  DragOnto(Card("AH"), 0);
  // The nine and the complete run of thirteen stay, since the run does not have the column to
  // itself.
  EXPECT_EQ(Pile(0)->Size(), 14);
  EXPECT_EQ(solGame->score, 0);
}

TEST_F(SolFamilyTest, SpiderettesLastClickDealsThreeCards) {
  ASSERT_NE(EnterGame(kSpiderette, {0}), nullptr);
  ASSERT_EQ(solGame->stock->GetCardCount(), 24);
  // Each click lays one card on every column, so three clicks use 21 of the 24. The last three
  // cards reach columns 0 to 2 only.
  for (int click = 0; click < 3; ++click) ClickStock();
  for (int c = 0; c < 7; ++c) ASSERT_EQ(Pile(c)->Size(), 7);
  ClickStock();
  for (int c = 0; c < 7; ++c) EXPECT_EQ(Pile(c)->Size(), c < 3 ? 8 : 7) << "column " << c;
  EXPECT_EQ(solGame->stock->GetCardCount(), 0);
}

// ---------------------------------------------------------------------------
TEST_F(SolFamilyTest, BristolsTenClicksFeedTheReservesTenNineAndNine) {
  ASSERT_NE(EnterGame(kBristol), nullptr);
  auto clicks = [this](int n) {
    for (int i = 0; i < n; ++i) ClickStock();
  };
  clicks(4);
  CtrlZ();
  // Four clicks less the undone one leave three, and seven more make ten. Nine clicks feed all
  // three reserves, 27 cards, and the tenth has only the 28th card left, which goes to pile 8.
  clicks(7);
  EXPECT_EQ(solGame->stock->GetCardCount(), 0);
  EXPECT_EQ(Pile(8)->Size(), 10);
  EXPECT_EQ(Pile(9)->Size(), 9);
  EXPECT_EQ(Pile(10)->Size(), 9);
  const std::vector<std::string> first = Names(8);
  DealAgain(solGame->dealCodes);
  clicks(10);
  // The first pass had an undo in it and this one has none, so equal lists also show that the undo
  // did not shift the feeding order.
  EXPECT_EQ(Names(8), first) << "the same deal feeds the same cards";
  // A reserve's inner card can not be moved, and reserves take nothing.
  EXPECT_FALSE(Pile(0)->CanAccept(Pile(8)->GetCard(0)));
  EXPECT_FALSE(Pile(9)->CanAccept(Pile(0)->GetTopCard()));
}

TEST_F(SolFamilyTest, BristolsOptionsRuleEmptyColumnsAndFoundations) {
  // The four values of bits cover both options together: bit 0 lets a king fill an empty column,
  // bit 1 makes foundations build in suit.
  for (int bits = 0; bits < 4; ++bits) {
    const bool kings = bits & 1;
    const bool inSuit = bits & 2;
    ASSERT_NE(EnterGameBits(kBristol, bits), nullptr);
    DealWith({{0, {"KS", "QD", "2S"}}, {1, {"9C", "4D", "2H"}}});
    Lay(11, {"AH"});
    EXPECT_EQ(Pile(11)->CanAccept(Card("2H")), true);
    // 2H fits the ace of hearts in suit and so under either setting; 2S fits only while suits are
    // ignored.
    EXPECT_EQ(Pile(11)->CanAccept(Card("2S")), !inSuit) << "bits " << bits;
    // Moves all three cards of column 0 away, so that the checks below meet an empty column.
    Lay(7, {"2S", "KS", "QD"});
    ASSERT_EQ(Pile(0)->Size(), 0);
    EXPECT_EQ(Pile(0)->CanAccept(Card("KS")), kings) << "bits " << bits;
    EXPECT_FALSE(Pile(0)->CanAccept(Card("QD"))) << "bits " << bits;
  }
}

// ---------------------------------------------------------------------------
TEST_F(SolFamilyTest, StrategyPlacesEveryCardBeforeTheFoundationsAndUndoesATurnWithItsPlacing) {
  ASSERT_NE(EnterGame(kStrategy), nullptr);
  EXPECT_EQ(Names(9), V({"AS"}));
  EXPECT_EQ(Names(10), V({"AC"}));
  EXPECT_EQ(Names(11), V({"AD"}));
  EXPECT_EQ(Names(12), V({"AH"}));
  EXPECT_EQ(solGame->score, 4);
  // The aces are named again because a place without a name gets a fill card, and the foundations
  // would otherwise start with something else.
  DealWith({{9, {"AS"}}, {10, {"AC"}}, {11, {"AD"}}, {12, {"AH"}}, {8, {"2S"}}}, {"3S", "KD"});
  ASSERT_EQ(Names(8), V({"2S"}));
  // The two of spades is the next card for the ace on pile 9, so only the cards still to be placed
  // can be the reason for the refusal.
  EXPECT_FALSE(Pile(9)->CanAccept(Card("2S"))) << "no foundation play while cards remain";
  const std::string before = Table();
  DragOnto(Card("2S"), 0);
  EXPECT_EQ(Names(0), V({"2S"}));
  EXPECT_EQ(Names(8), V({"3S"})) << "the next card turns at once";
  EXPECT_FALSE(Pile(1)->CanAccept(Card("2S"))) << "a column card never goes to another column";
  // A single undo must put 3S back in the stock as well as return 2S to pile 8.
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Asserted());
}

// ---------------------------------------------------------------------------
// Save and restore: a table played on comes back as it was saved.
struct SavedGame {
  int id;
  // Becomes the end of the test's name through SaveName, so it must be unique and without spaces,
  // as googletest requires.
  const char* name;
};

class SolFamilySave : public SolFamilyTest, public ::testing::WithParamInterface<SavedGame> {};

TEST_P(SolFamilySave, RestoresTheTableAsSaved) {
  const SavedGame row = GetParam();
  ASSERT_NE(EnterGame(row.id), nullptr);
  // Plays up to the given number of legal moves, reading them afresh each time because every move
  // changes them. The factor 7 spreads the choice: at i = 2 with five moves, 14 % 5 picks index 4.
  auto play = [this](int steps) {
    for (int i = 0; i < steps; ++i) {
      const std::vector<SolMove> moves = Moves();
      if (moves.empty()) return;
      Play(moves[static_cast<size_t>(i * 7) % moves.size()]);
    }
  };
  play(4);
  if (row.id == kYukon) {
    // A column of 27 cards is kept whole.
    solGame->dealing = true;
    // Piles the top cards of the other columns onto column 0 until it is full, a length that a few
    // moves of play would not reach.
    for (int c = 1; c < 7; ++c)
      while (Pile(c)->Size() > 0 && Pile(0)->Size() < Yukon::COLUMN_CAPACITY) {
        SolCard* card = Pile(c)->GetTopCard();
        Pile(c)->RemoveCard(card);
        Pile(0)->AddCard(card);
        // The card goes to the pile's next place before AdvanceFan moves that place on; the other
        // way round would leave a gap in the fan.
        card->MoveTo(Pile(0)->m_nNextX, Pile(0)->m_nNextY);
        Pile(0)->AdvanceFan();
      }
    solGame->dealing = false;
    ASSERT_EQ(Pile(0)->Size(), 27);
  }
  const std::string table = Table();
  const std::string bytes = Save();
  ASSERT_EQ(static_cast<int>(bytes.size()), SolRecordSize(row.id));
  EXPECT_TRUE(IsSoundSolRecord(row.id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // Playing on makes the table differ from the saved one wherever moves remain, so the restore has
  // something to put back.
  play(3);
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bytes.data()));
  Settle();
  EXPECT_EQ(Table(), table);
  // Spiderette is exempt because the cards of a cleared run count as in play while lying in no
  // pile.
  if (row.id != kSpiderette) {
    EXPECT_EQ(OnePlaceFault(), "");
  }
  EXPECT_FALSE(Asserted());
}

std::string SaveName(const ::testing::TestParamInfo<SavedGame>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Games, SolFamilySave,
                         ::testing::Values(SavedGame{kYukon, "Yukon"}, SavedGame{kCanfield, "Canfield"},
                                           SavedGame{kEagle, "EagleWing"}, SavedGame{kScorpion, "Scorpion"},
                                           SavedGame{kSpiderette, "Spiderette"}, SavedGame{kBristol, "Bristol"},
                                           SavedGame{kStrategy, "Strategy"}),
                         SaveName);

}  // namespace
