// The open games at the table: what each deal lays out, the rules the
// piles keep, the end test, the beak, the kings, the first foundation rank,
// the bouquet, the redeals, and saving and restoring every game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "Card/cardtutorial.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivbutton.h"
#include "tests/card/solitaire/solopenplay.h"

namespace {

using namespace soltest;

// Empties every pile, then lays the named cards bottom first on the piles
// given, without moves: a position to test the rules on.
void Lay(const std::vector<std::pair<int, std::vector<const char*>>>& piles) {
  // The piles are emptied before any card is laid, so a named card can go to a pile other than the
  // one it was dealt to. Cards not named stay out of the piles, which leaves a test with just the
  // tops it lists.
  for (int p = 0; p < OpenPlayTest::Piles(); ++p) OpenPlayTest::Pile(p)->Release();
  // The flag stays up only while the cards go down. It has to be lowered again before the tests
  // ask for moves.
  solGame->dealing = true;
  for (const auto& [pile, cards] : piles)
    for (const char* name : cards) {
      SolCard* card = OpenPlayTest::Card(name);
      // The card's link to the pile it was dealt to is cut first, so AddCard gets a card that
      // belongs nowhere.
      card->pile = nullptr;
      OpenPlayTest::Pile(pile)->AddCard(card);
      card->ShowFace();
    }
  solGame->dealing = false;
}

// Asks the rule only and moves nothing, so several questions can be put to one laid position. The
// answer covers both ends: the card must be free to leave its place and must fit the target.
bool Takes(int pile, const char* card) { return OpenGame::Takes(OpenPlayTest::Pile(pile), OpenPlayTest::Card(card)); }

// Repeat and Join spell out pile sizes in pile order. Join({Repeat(7, 4), Repeat(6, 4), Repeat(0,
// 8)}) gives sixteen entries: four sevens, four sixes and eight zeros.
std::vector<int> Repeat(int value, int times) { return std::vector<int>(static_cast<size_t>(times), value); }
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One deal to check: the game's id, the options it is entered with, and the table expected
// afterwards.
struct DealCase {
  const char* name;
  int id;
  // Indexed by option number, so {false, true} turns on option 1 alone.
  std::vector<bool> options;
  // One entry per pile, empty piles included, since the list is compared whole with Sizes().
  std::vector<int> sizes;
  // In the rows below this equals the number of cards the deal itself puts on the foundations: 3
  // for Penguin, 4 for Beleaguered Castle and La Belle Lucie.
  int score;
};

// GoogleTest finds this overload by the parameter's type and prints the row's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const DealCase& c, std::ostream* os) { *os << c.name; }

class OpenDeal : public OpenPlayTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(OpenDeal, LaysTheWholeDeckOutAsTheGameDeals) {
  const DealCase& c = GetParam();
  ASSERT_NE(EnterOpen(c.id, c.options), nullptr);
  EXPECT_EQ(Sizes(), c.sizes);
  EXPECT_EQ(solGame->score, c.score);
  EXPECT_FALSE(solGame->gameOver);
  EXPECT_TRUE(solGame->HasMovesLeft());
  EXPECT_EQ(OnePlaceFault(), "");
  // Counted over the whole table, so a card lying on the wrong side shows up whichever pile it is
  // in.
  int faceDown = 0;
  for (int p = 0; p < Piles(); ++p)
    for (int k = 0; k < Pile(p)->Size(); ++k) faceDown += Pile(p)->GetCard(k)->IsFaceUp() ? 0 : 1;
  // Only game 1 deals cards face down: one in each of its 13 columns, or two (26) with the option.
  // The test looks at whether the row lists options, not at their values, so a row with {false}
  // would be expected to have 26.
  EXPECT_EQ(faceDown, c.id == 1 ? 13 * (c.options.empty() ? 1 : 2) : 0);
  EXPECT_FALSE(Asserted()) << Log();
}

// The sizes run columns first, then cells, reserves or bouquet, then foundations, and add up to 52
// in each row. Penguin, for example, has 7 columns of 7, seven empty cells, and 3 cards on the
// foundations.
const DealCase kDeals[] = {
    {"FreeCell", 17, {}, Join({Repeat(7, 4), Repeat(6, 4), Repeat(0, 8)}), 0},
    {"SeaHavenTowers", 28, {}, Join({Repeat(5, 10), {1, 1, 0, 0}, Repeat(0, 4)}), 0},
    {"EightOff", 12, {}, Join({Repeat(7, 4), Repeat(6, 4), Repeat(0, 12)}), 0},
    {"EightOffFourToReserves", 12, {false, true}, Join({Repeat(6, 8), Repeat(1, 4), Repeat(0, 8)}), 0},
    {"Penguin", 24, {}, Join({Repeat(7, 7), Repeat(0, 7), {1, 1, 1, 0}}), 3},
    {"BakersDozen", 1, {}, Join({Repeat(4, 13), Repeat(0, 4)}), 0},
    {"BakersDozenTwoFaceDown", 1, {true}, Join({Repeat(4, 13), Repeat(0, 4)}), 0},
    {"BeleagueredCastle", 3, {}, Join({Repeat(6, 8), Repeat(1, 4)}), 4},
    {"Fortress", 16, {}, Join({{6, 5, 5, 5, 5, 6, 5, 5, 5, 5}, Repeat(0, 4)}), 0},
    {"FlowerGarden", 15, {}, Join({Repeat(5, 6), {22}, Repeat(0, 4)}), 0},
    {"FlowerGardenSixteen", 15, {true}, Join({Repeat(6, 6), {16}, Repeat(0, 4)}), 0},
    {"LaBelleLucie", 22, {}, Join({Repeat(3, 16), Repeat(1, 4)}), 4},
    {"Shamrocks", 29, {}, Join({Repeat(3, 13), {1}, Repeat(3, 4), Repeat(0, 4)}), 0},
};

// The row's name becomes the test's suffix, so names must be unique within the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Games, OpenDeal, ::testing::ValuesIn(kDeals),
                         [](const ::testing::TestParamInfo<DealCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
class OpenRules : public OpenPlayTest {};

TEST_F(OpenRules, FreeCellMovesSingleCardsWithinItsCapacities) {
  ASSERT_NE(EnterOpen(17), nullptr);
  // Piles 0 to 7 are the columns, 8 to 11 the cells, and the foundations start at 12. The ten of
  // hearts is the card that fits the jack of spades.
  Lay({{0, {"KS", "QH", "JS"}}, {1, {"TH"}}, {12, {"AS"}}});
  EXPECT_TRUE(Takes(0, "TH")) << "other colour, one down";
  EXPECT_FALSE(Takes(0, "TS"));
  EXPECT_TRUE(Takes(2, "QH")) << "an empty column takes any card";
  EXPECT_FALSE(Takes(1, "QH")) << "a card under another cannot be picked up";
  EXPECT_FALSE(Takes(1, "AS")) << "a foundation gives nothing back";
  EXPECT_TRUE(Takes(8, "TH"));
  // Eighteen cards make a full column: the nineteenth is refused.
  Lay({{0, {"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S", "AS", "KC", "QC", "JC", "TC", "9C"}},
       {1, {"8H"}}});
  // The 8 of hearts fits the 9 of clubs in colour and rank, so only the column's capacity can
  // refuse it.
  EXPECT_FALSE(Takes(0, "8H"));
  Lay({{0, {"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S", "AS", "KC", "QC", "JC", "9C"}},
       {1, {"8H"}}});
  // Without the ten of clubs the column holds seventeen cards and the 8 becomes the eighteenth.
  // The gap in the sequence does not matter, because only the top card is compared.
  EXPECT_TRUE(Takes(0, "8H"));
}

// FreeCell's tutorial panel stands left of the first column, where the
// column's cards reach under its close button. A card dragged there from a
// free cell follows the pointer over the button (the held card has the
// pointer: the button does not light up and the panel does not unfold under
// it) and lands on the column.
TEST_F(OpenRules, ACardDraggedOverTheTutorialPanelsCloseButtonLandsOnTheColumnBelow) {
  ASSERT_NE(EnterOpen(17), nullptr);
  // The deal's order with column 0 built down to the 7 of spades and the 6
  // of hearts on top of column 1: each slot of the order found by where the
  // current deal laid its card.
  auto codes = solGame->dealCodes;
  auto place = [&codes](int pile, int depth, const char* name) {
    const uint8_t into = Pile(pile)->GetCard(depth)->GetPackedCode();
    const auto slot = std::find(codes.begin(), codes.end(), into);
    const auto from = std::find(codes.begin(), codes.end(), Code(name));
    // Swapping, rather than overwriting, keeps each card in the order exactly once.
    std::iter_swap(slot, from);
  };
  // Listed from the bottom of the column up, in alternating colours, so that the red 6 fits the
  // black 7 on top.
  const char* column[] = {"KS", "QH", "JS", "TH", "9S", "8H", "7S"};
  for (int k = 0; k < 7; ++k) place(0, k, column[k]);
  place(1, Pile(1)->Size() - 1, "6H");
  // Up to here only the list of codes has changed. This deal is what puts the new order on the
  // table.
  DealOpen(codes);
  SolCard* seven = Card("7S");
  SolCard* six = Card("6H");
  // Both tops are checked before anything is dragged; with another card on either column the drags
  // below would test nothing.
  ASSERT_EQ(Pile(0)->GetTopCard(), seven) << Table();
  ASSERT_EQ(Pile(1)->GetTopCard(), six) << Table();
  OpenDrag(six, FreeCell::FIRST_CELL);
  ASSERT_EQ(six->pile, Pile(FreeCell::FIRST_CELL));

  // The panel has to exist and be showing, or there would be no button for the card to be dragged
  // over.
  ASSERT_NE(cardTutorialDialog, nullptr);
  ASSERT_FALSE(cardTutorialDialog->IsHidden());
  kivButton* close = cardTutorialDialog->GetButton(CardTutorialDialog::CLOSE_BUTTON);
  ASSERT_NE(close, nullptr);
  // The button's position is relative to its panel, so the panel's own position is added. Half the
  // width and height then give the button's centre.
  const int bx = cardTutorialDialog->GetX() + close->GetX() + close->GetWidth() / 2;
  const int by = cardTutorialDialog->GetY() + close->GetY() + close->GetHeight() / 2;
  // The pointer's hold on the card: the card's left edge over the column's,
  // its foot just past the button, so that the release falls on the button.
  const int dx = bx - seven->GetX();
  // The card is held ten pixels above its foot, so its lower edge ends ten pixels below the
  // pointer.
  const int dy = six->GetHeight() - 10;
  // If the offset fell outside the card's width, the press would miss the card and no drag would
  // start.
  ASSERT_TRUE(dx > 0 && dx < six->GetWidth()) << "the button lies over the column";
  ASSERT_TRUE(Reaches(six->GetX() + dx, six->GetY() + dy));
  Send(EVT_MOUSE_MOVE, six->GetX() + dx, six->GetY() + dy);
  Send(EVT_MOUSE_DOWN, six->GetX() + dx, six->GetY() + dy, MOD_LEFT_BUTTON);
  ASSERT_TRUE(solGame->moveInProgress);
  Send(EVT_MOUSE_MOVE, bx, by);
  // The grip stays constant: with the pointer at bx, the card's left edge is at bx - dx, which is
  // the x of the 7 of spades.
  EXPECT_EQ(six->GetX(), bx - dx);
  EXPECT_EQ(six->GetY(), by - dy);
  EXPECT_NE(close->GetState(), BUTTON_HIGHLIGHTED);
  // The frames give the panel a chance to react to the pointer resting over it before the check
  // that it is still folded.
  Frame();
  Frame();
  EXPECT_FALSE(cardTutorialDialog->IsUnfolded()) << "the panel stays folded under the held card";
  Send(EVT_MOUSE_UP, bx, by, MOD_LEFT_BUTTON);
  Settle();
  EXPECT_EQ(six->pile, Pile(0)) << Table();
  EXPECT_EQ(Pile(0)->GetTopCard(), six);
  EXPECT_FALSE(cardTutorialDialog->IsHidden()) << "the release is no click of the button";
  // Once the card has let go, the button answers the pointer again.
  Send(EVT_MOUSE_MOVE, bx + 1, by);
  EXPECT_EQ(close->GetState(), BUTTON_HIGHLIGHTED);
}

TEST_F(OpenRules, FullCellsAndNoFitEndTheGameAndOneFitKeepsItGoing) {
  ASSERT_NE(EnterOpen(17), nullptr);
  auto* game = Open();
  // The four cells are full and the column tops are 9, 9, 3, 3, 5, 5, 7 and 7, so no top goes on
  // another. The tens and jacks in the cells find no jack or queen on top, and no ace is free for
  // the empty foundations.
  Lay({{0, {"KS", "9H"}}, {1, {"KH", "9S"}}, {2, {"KC", "3D"}}, {3, {"KD", "3S"}}, {4, {"QS", "5H"}}, {5, {"QH", "5S"}},
       {6, {"QC", "7D"}}, {7, {"QD", "7C"}}, {8, {"TS"}}, {9, {"TC"}}, {10, {"JS"}}, {11, {"JD"}}});
  EXPECT_FALSE(game->HasMovesLeft());
  // The same table with one card changed: the 9 of spades on column 1 is now the 8 of spades. That
  // gives exactly one fit and shows that the end test looks at single moves.
  Lay({{0, {"KS", "9H"}}, {1, {"KH", "8S"}}, {2, {"KC", "3D"}}, {3, {"KD", "3S"}}, {4, {"QS", "5H"}}, {5, {"QH", "5S"}},
       {6, {"QC", "7D"}}, {7, {"QD", "7C"}}, {8, {"TS"}}, {9, {"TC"}}, {10, {"JS"}}, {11, {"JD"}}});
  EXPECT_TRUE(game->HasMovesLeft()) << "the 8 of spades fits the 9 of hearts";
}

TEST_F(OpenRules, SeaHavenAndEightOffFillEmptyColumnsByTheirRules) {
  ASSERT_NE(EnterOpen(28), nullptr);
  Lay({{0, {"KS"}}, {10, {"QS"}}, {11, {"KH"}}});
  EXPECT_FALSE(Takes(1, "QS")) << "only a king fills a column";
  EXPECT_TRUE(Takes(1, "KH"));
  // The queen comes from a cell, pile 10, so only the target column's rule is in question.
  EXPECT_TRUE(Takes(0, "QS")) << "same suit, one down";

  ASSERT_NE(EnterOpen(12), nullptr);
  Lay({{0, {"KS"}}, {8, {"QH"}}});
  EXPECT_TRUE(Takes(1, "QH"));
  // A red queen on a black king would do for FreeCell's alternating colours; here the suit must
  // match.
  EXPECT_FALSE(Takes(0, "QH")) << "same suit only";
  // Only kings, set before the first move: the rule changes on the table
  // as it lies.
  ASSERT_NE(EnterOpen(12), nullptr);
  // The table is kept as text so that the refresh can be shown to leave the deal alone, unlike
  // FreeCell's option for winnable deals.
  const std::string dealt = Table();
  SetSolitaireOption(12, 0, true);
  solGame->RefreshHands();
  Settle();
  EXPECT_EQ(Table(), dealt) << "no new deal";
  Lay({{0, {"KS"}}, {8, {"QH"}}});
  EXPECT_FALSE(Takes(1, "QH"));
  // Eleven cards fill a column.
  Lay({{0, {"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S"}}, {8, {"2S"}}});
  // The 2 of spades follows the 3 in suit, so the refusal comes from the eleven cards alone. The
  // next position leaves out the 4, making ten cards, and the same 2 is accepted.
  EXPECT_FALSE(Takes(0, "2S"));
  Lay({{0, {"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "3S"}}, {8, {"2S"}}});
  EXPECT_TRUE(Takes(0, "2S"));
}

TEST_F(OpenRules, ChangingWinnableDealsBeforeTheFirstMoveDealsAgain) {
  ASSERT_NE(EnterOpen(17), nullptr);
  const std::string dealt = Table();
  SetSolitaireOption(17, 0, true);
  solGame->RefreshHands();
  // The refresh starts a new deal, which must be run to its end before the table is read.
  Frame();
  Settle();
  EXPECT_NE(Table(), dealt);
  EXPECT_TRUE(dynamic_cast<FreeCell*>(solGame)->IsWinnableSearchOn());
  EXPECT_EQ(solGame->GetSearchDifficulty(), 2);
}

TEST_F(OpenRules, PenguinsBeakStartsTheFoundationsAndIsKeptOnAReplay) {
  ASSERT_NE(EnterOpen(24), nullptr);
  auto* game = dynamic_cast<Penguin*>(solGame);
  const int beak = game->BeakRank();
  ASSERT_GE(beak, 1);
  // The stored field and the method must agree; a new deal, a replay and a restored game are all
  // held to this.
  EXPECT_EQ(game->beakRank, beak);
  for (int f = Penguin::FIRST_FOUNDATION; f < Penguin::FIRST_FOUNDATION + 3; ++f) EXPECT_EQ(Pile(f)->GetCard(0)->GetRank(), beak);
  // The loop takes in the fourth foundation too. It is empty after the deal, and its first card
  // must have the beak's rank.
  for (int f = Penguin::FIRST_FOUNDATION; f < Penguin::PILES; ++f) EXPECT_EQ(Pile(f)->emptyRank, beak);
  const std::string dealt = Table();
  // Dealing the same codes again must find the beak from the order itself; choosing a new one
  // would change the table.
  DealOpen(solGame->dealCodes);
  EXPECT_EQ(Table(), dealt) << "the same deal keeps its beak";

  ASSERT_NE(EnterOpen(24, {false, true}), nullptr);
  // The pointer is fetched again because the earlier one belongs to the game that was running
  // before this entry.
  game = dynamic_cast<Penguin*>(solGame);
  EXPECT_EQ(Pile(0)->GetCard(0)->GetRank(), game->BeakRank()) << "the fourth beak card lies under column 0";
}

TEST_F(OpenRules, PenguinLiftsWholeRunsAndTurnsFromKingToAce) {
  ASSERT_NE(EnterOpen(24), nullptr);
  auto* game = dynamic_cast<Penguin*>(solGame);
  Lay({{14, {"5S"}}, {0, {"2D", "9S", "8S", "7S"}}, {1, {"TS"}}, {2, {"6H"}}, {3, {"AC"}}, {7, {"KC"}}});
  // Lay puts cards down without dealing, so the foundation rank still comes from the dealt beak
  // and has to be set to match the 5 of spades.
  game->SetFoundationEmptyRank(5);
  EXPECT_TRUE(Liftable(Card("9S"))) << "the 9 with its run";
  EXPECT_TRUE(Liftable(Card("7S"))) << "the 7 alone";
  EXPECT_FALSE(Liftable(Card("8S"))) << "not the 8 from the middle of the run";
  // The 9 brings the 8 and 7 with it onto the ten of spades. A lone 9 could not move, since two
  // cards lie on it.
  EXPECT_TRUE(Takes(1, "9S"));
  EXPECT_TRUE(Takes(3, "KC")) << "a king goes on an ace of its suit";
  EXPECT_TRUE(Takes(4, "9S")) << "any card fills a column";
  // Restricted filling with a beak of 5: only a 4 (or a run from one).
  SetSolitaireOption(24, 0, true);
  game->ApplyOptions();
  // With a beak of 5 an empty column wants a 4, and this run starts from a 9.
  EXPECT_FALSE(Takes(4, "9S"));
  Lay({{14, {"5S"}}, {0, {"4H"}}, {1, {"TS"}}});
  EXPECT_TRUE(Takes(4, "4H"));
  // The rank wraps here: one below 1 must count as 13, not 0. So the king is accepted and the
  // queen refused.
  Lay({{14, {"AS"}}, {0, {"KH"}}, {1, {"QH"}}});
  EXPECT_TRUE(Takes(4, "KH")) << "one below an ace is the king";
  EXPECT_FALSE(Takes(4, "QH"));
}

TEST_F(OpenRules, BakersDozenLaysFaceUpKingsAtTheBottom) {
  ASSERT_NE(EnterOpen(1), nullptr);
  // A fixed order is used so that the cards named below lie in known places.
  auto codes = ReadFixture("open-win.txt");
  // The king of hearts dealt second to column 0, face up, over the ten of
  // diamonds dealt face down.
  std::swap(codes[51], codes[38]);
  DealOpen(codes);
  ASSERT_EQ(Pile(0)->Size(), 4);
  // The king was dealt second but must end up at the bottom. The ten moves up one place and keeps
  // its face-down side, shown by the star.
  EXPECT_EQ(Name(Pile(0)->GetCard(0)), "KH");
  EXPECT_EQ(Name(Pile(0)->GetCard(1)), "TD*");
  // The exchange has to reach the screen as well: the second place in a column lies 17 pixels
  // below the pile's base.
  EXPECT_EQ(Pile(0)->GetCard(1)->GetY(), Pile(0)->m_nBaseY + 17);
  Lay({{0, {"5S"}}, {1, {"4H"}}, {2, {"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5H", "4C", "3D"}}, {3, {"2H"}}});
  EXPECT_TRUE(Takes(0, "4H")) << "down in any suit";
  EXPECT_FALSE(Takes(4, "4H")) << "an empty column takes nothing";
  // The 2 of hearts would fit the 3 of diamonds, as suits do not matter here, so the count of
  // eleven is what refuses it.
  EXPECT_FALSE(Takes(2, "2H")) << "eleven cards fill a column";
}

TEST_F(OpenRules, BeleagueredCastleStartsWithTheAcesUp) {
  ASSERT_NE(EnterOpen(3), nullptr);
  for (int s = 0; s < 4; ++s) {
    SolCard* ace = Pile(BelCastle::FIRST_FOUNDATION + s)->GetCard(0);
    EXPECT_EQ(ace->GetRank(), 1);
    // Foundation s holds the ace of suit s, so the order of the aces is fixed whatever the
    // shuffle.
    EXPECT_EQ(ace->GetSuit(), s);
  }
  EXPECT_EQ(Pile(0)->GetCard(1)->GetX() - Pile(0)->GetCard(0)->GetX(), 17) << "columns fan right";
  Lay({{8, {"AS"}}, {0, {"2D"}}, {1, {"QH"}}, {2, {"KC"}}});
  EXPECT_TRUE(Takes(8, "2D")) << "without in-suit any suit builds up";
  EXPECT_FALSE(Takes(3, "QH")) << "only a king fills a column";
  EXPECT_TRUE(Takes(3, "KC"));
  SetSolitaireOption(3, 0, true);
  // Lay makes no moves, so the game still counts as not begun and the option takes effect at once.
  solGame->RefreshHands();
  EXPECT_FALSE(Takes(8, "2D")) << "in suit, set before the first move";
}

TEST_F(OpenRules, FortressFoundationsStartFromTheFirstRankPlayedUntilAnUndoFreesIt) {
  ASSERT_NE(EnterOpen(16), nullptr);
  auto codes = ReadFixture("open-win.txt");
  std::swap(codes[0], codes[32]);  // the 9 of spades on top of column 5
  DealOpen(codes);
  SolCard* nine = Pile(5)->GetTopCard();
  ASSERT_EQ(Name(nine), "9S");
  OpenDrag(nine, Fortress::FIRST_FOUNDATION);
  ASSERT_EQ(nine->pile, Pile(Fortress::FIRST_FOUNDATION));
  // One card played sets the starting rank for the four foundations together, not only for the one
  // it landed on.
  for (int f = Fortress::FIRST_FOUNDATION; f < Fortress::FIRST_FOUNDATION + 4; ++f) EXPECT_EQ(Pile(f)->emptyRank, 9);
  // Column 4 has an ace on top. It is asked about again after the undo, when it must find the
  // first foundation.
  EXPECT_EQ(solGame->FindFoundationFor(Pile(4)->GetTopCard()), -1) << "an ace no longer starts a foundation";
  CtrlZ();
  // Zero means that no rank is set yet, so any rank may start a foundation again.
  EXPECT_EQ(Open()->FoundationBaseRank(), 0);
  EXPECT_EQ(solGame->FindFoundationFor(Pile(4)->GetTopCard()), Fortress::FIRST_FOUNDATION);
  Lay({{10, {"9S", "TS", "JS", "QS", "KS"}}, {0, {"AS"}}, {1, {"6H", "7C"}}, {2, {"8D"}}, {3, {"AH"}}});
  // The laid foundation was not built by moves, so its starting rank of 9 is set by hand. The suit
  // then runs 9, 10, J, Q, K and on to the ace.
  Open()->SetFoundationEmptyRank(9);
  EXPECT_TRUE(Takes(10, "AS")) << "the foundation turns from king to ace";
  EXPECT_TRUE(Takes(2, "7C")) << "up or down in any suit";
  EXPECT_TRUE(Takes(1, "8D"));
  EXPECT_TRUE(Takes(4, "AH")) << "any card fills a column";
}

TEST_F(OpenRules, FortressOnlyKingsGoesOnWhileAKingCanFillAColumn) {
  ASSERT_NE(EnterOpen(16, {true, true}), nullptr);
  // King, 2 and 5 do not build on one another, and with both options on the only move left is the
  // king to one of the empty columns. With a queen in its place nothing can move.
  Lay({{0, {"KS"}}, {1, {"2H"}}, {2, {"5C"}}});
  EXPECT_TRUE(Open()->HasMovesLeft());
  Lay({{0, {"QS"}}, {1, {"2H"}}, {2, {"5C"}}});
  EXPECT_FALSE(Open()->HasMovesLeft()) << "a queen may not fill the empty column";
}

TEST_F(OpenRules, FlowerGardensBouquetGivesAnyCardAndTakesItBackToItsPlace) {
  ASSERT_NE(EnterOpen(15), nullptr);
  DealOpen(ReadFixture("open-win.txt"));
  SolHand* bouquet = Pile(Flower::BOUQUET);
  SolCard* ace = Card("AH");
  // The bouquet holds 22 cards, so index 18 leaves three cards lying over the ace.
  ASSERT_EQ(bouquet->IndexOf(ace), 18) << "four from the top of the fan";
  const int x = ace->GetX();
  const int y = ace->GetY();
  SolCard* left = bouquet->GetCard(17);
  SolCard* right = bouquet->GetCard(19);
  // Kept to show that the fan does not close the gap when the ace leaves.
  const int rightX = right->GetX();
  // Dragged alone, though cards lie over it.
  OpenDrag(ace, Flower::FIRST_FOUNDATION);
  ASSERT_EQ(ace->pile->GetKind(), SOL_FOUNDATION);
  EXPECT_EQ(bouquet->Size(), 21);
  EXPECT_EQ(right->GetX(), rightX) << "the others stay where they are";
  EXPECT_FALSE(Takes(Flower::BOUQUET, "2S")) << "nothing goes onto the bouquet";
  CtrlZ();
  EXPECT_EQ(ace->pile, bouquet);
  EXPECT_EQ(ace->GetX(), x);
  EXPECT_EQ(ace->GetY(), y);
  // The undo must insert the card at its old index. Putting it on top would leave it at 21 with
  // the same number of cards, so the size alone would not show the error.
  EXPECT_EQ(bouquet->IndexOf(ace), 18) << "back in its place in the fan";
  // Index and drawing order are separate, so both neighbours are checked: a card in the right
  // place could still be drawn over the wrong one.
  EXPECT_GT(ace->GetPriority(), left->GetPriority()) << "it lies over the card on its left";
  EXPECT_LT(ace->GetPriority(), right->GetPriority()) << "and under the one on its right";
  Lay({{0, {"AS"}}, {1, {"8D"}}, {2, {"7H"}}, {6, {"KC"}},
       {3, {"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "TS", "JS", "QS", "KS", "2H", "3H"}}});
  EXPECT_TRUE(Takes(0, "KC")) << "a king on an ace";
  EXPECT_TRUE(Takes(1, "7H")) << "down in any suit";
  EXPECT_TRUE(Takes(4, "7H")) << "an empty bed takes any card";
  EXPECT_FALSE(Takes(3, "KC")) << "fourteen cards fill a bed";
}

TEST_F(OpenRules, LaBelleLucieRedealsWhatTheFansHoldInThrees) {
  ASSERT_NE(EnterOpen(22), nullptr);
  auto* game = dynamic_cast<LaBelleLucie*>(solGame);
  // Suits are numbered spades, clubs, diamonds, hearts, the order of the letters in "SCDH".
  for (int s = 0; s < 4; ++s) EXPECT_EQ(Name(Pile(LaBelleLucie::FIRST_FOUNDATION + s)->GetCard(0)), std::string("A") + "SCDH"[s]);
  EXPECT_TRUE(game->IsRedealButtonShown());
  EXPECT_TRUE(game->GetRedealButton()->IsEnabled());
  // A move, then a redeal: nothing before it can be undone.
  std::vector<SolMove> moves = OpenMoves();
  // A deal may offer no move at all; then the redeal is tested without one before it.
  if (!moves.empty()) {
    OpenDrag(moves[0].card, moves[0].pile);
    EXPECT_TRUE(solRoom->IsUndoEnabled());
  }
  ClickRedeal();
  EXPECT_EQ(solGame->redeals, 1);
  // The redeal starts the count of moves afresh and turns undo off, so Ctrl+Z must leave the
  // redealt table as it is.
  EXPECT_EQ(solGame->deck->moveCounter, 0);
  EXPECT_FALSE(solGame->undoButton->IsEnabled());
  const std::string redealt = Table();
  CtrlZ();
  EXPECT_EQ(Table(), redealt);
  EXPECT_EQ(OnePlaceFault(), "");

  // Ten cards up: 42 dealt into 14 fans of three; eleven: 41, the last fan
  // holding two.
  auto foundations = [](int extra) {
    std::vector<std::pair<int, std::vector<const char*>>> piles = {
        {16, {"AS", "2S", "3S", "4S"}}, {17, {"AC", "2C", "3C"}}, {18, {"AD", "2D"}}, {19, {"AH"}}};
    // The 2 of hearts goes on the ace of hearts, raising the foundations from ten cards to eleven.
    if (extra) piles[3].second.push_back("2H");
    std::vector<const char*> rest;
    static std::vector<std::string> names;
    names.clear();
    // The list of names is finished before any c_str() is taken. Growing the vector later would
    // move the strings and leave the pointers in rest dangling.
    for (int s = 0; s < 4; ++s)
      for (int r = 1; r <= 13; ++r) names.push_back(std::string(1, "A23456789TJQK"[r - 1]) + "SCDH"[s]);
    for (const std::string& name : names) {
      bool up = false;
      for (const auto& pile : piles)
        for (const char* c : pile.second) up = up || name == c;
      if (!up) rest.push_back(name.c_str());
    }
    // The remaining cards go round the 16 fans one at a time. With 42 cards, fans 0 to 9 get three
    // and the other six get two, so the redeal really has to regroup them.
    for (size_t i = 0; i < rest.size(); ++i) piles.push_back({static_cast<int>(i % 16), {rest[i]}});
    Lay(piles);
  };
  foundations(0);
  // The second redeal of this game, after the clicked one. It is called directly, and the call for
  // eleven cards below is the third.
  game->Redeal();
  EXPECT_EQ(Sizes(), Join({Repeat(3, 14), {0, 0}, {4, 3, 2, 1}}));
  EXPECT_EQ(OnePlaceFault(), "");
  foundations(1);
  game->Redeal();
  EXPECT_EQ(Sizes(), Join({Repeat(3, 13), {2, 0, 0}, {4, 3, 2, 2}}));
  EXPECT_FALSE(game->IsRedealButtonShown()) << "the third redeal was the last";
  Lay({{0, {"9S", "8S", "7S", "6S", "5S", "4S", "3S"}}, {1, {"2S"}}, {16, {"AS"}}});
  // The 2 of spades follows the 3 in suit, so only the limit of seven cards stands in its way.
  EXPECT_FALSE(Takes(0, "2S")) << "seven cards fill a fan";
  EXPECT_FALSE(Takes(2, "2S")) << "an empty fan takes nothing";
  EXPECT_TRUE(Takes(16, "2S"));
}

TEST_F(OpenRules, LaBelleLucieWithTwoRedealsHidesTheButtonAfterTheSecond) {
  // With the rollover help on, the redeal text counts the redeals left.
  ASSERT_NE(EnterOpen(22, {true, false, false, false, false, false, true}), nullptr);
  auto* game = dynamic_cast<LaBelleLucie*>(solGame);
  ClickRedeal();
  EXPECT_TRUE(game->IsRedealButtonShown());
  ASSERT_NE(solGame->redealText, nullptr);
  EXPECT_FALSE(solGame->redealText->IsHidden());
  char left[64];
  // The expected text is built from the game's own format string, with one redeal left of the two.
  std::snprintf(left, sizeof left, GetString("SID_SOLITAIRE_KLONDIKE_REDEALS_FORMAT_INVERSE"), 1);
  EXPECT_EQ(std::string(solGame->redealText->GetText()), left);
  EXPECT_EQ(solGame->redealText->GetX(), 262);
  ClickRedeal();
  EXPECT_FALSE(game->IsRedealButtonShown());
  EXPECT_EQ(solGame->redeals, 2);
}

TEST_F(OpenRules, ShamrocksFansTakeOneUpOrDownAndTheFirstFoundationCardSetsTheRank) {
  ASSERT_NE(EnterOpen(29), nullptr);
  Lay({{0, {"4S"}}, {1, {"6D"}}, {2, {"5H"}}, {3, {"AC"}}, {4, {"KD"}}, {5, {"2C", "3C", "4C"}}, {6, {"9H"}}});
  // The 5 of hearts goes up onto a 4 and, on the next line, down onto a 6; suit and colour do not
  // count.
  EXPECT_TRUE(Takes(0, "5H"));
  EXPECT_TRUE(Takes(1, "5H"));
  EXPECT_TRUE(Takes(3, "KD")) << "a king on an ace";
  // The 5 would fit the 4 of clubs on top, so the refusal comes from the fan's size.
  EXPECT_FALSE(Takes(5, "5H")) << "three cards fill a fan";
  EXPECT_TRUE(Takes(18, "9H")) << "any rank starts the first foundation";
  Open()->SetFoundationEmptyRank(9);
  EXPECT_FALSE(Takes(18, "AC"));
  SetSolitaireOption(29, 0, true);
  solGame->RefreshHands();
  // The rank of 9 set above is cleared, so that the option alone decides which card may start the
  // foundation.
  Open()->SetFoundationEmptyRank(0);
  EXPECT_FALSE(Takes(18, "9H")) << "only aces, set before the first move";
  EXPECT_TRUE(Takes(18, "AC"));
}

// ---------------------------------------------------------------------------
struct SaveCase {
  const char* name;
  int id;
  std::vector<bool> options;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class OpenSave : public OpenPlayTest, public ::testing::WithParamInterface<SaveCase> {
 public:
  // Each card's place and side, each pile's next place.
  static std::string Places() {
    std::string places = Table();
    for (int p = 0; p < Piles(); ++p) {
      // The next place is recorded besides the cards: a restored pile could look right and still
      // put the next card in the wrong spot.
      places += " " + std::to_string(Pile(p)->m_nNextX) + "," + std::to_string(Pile(p)->m_nNextY);
      for (int k = 0; k < Pile(p)->Size(); ++k)
        places += " " + std::to_string(Pile(p)->GetCard(k)->GetX()) + "/" + std::to_string(Pile(p)->GetCard(k)->GetY());
    }
    return places;
  }
};

TEST_P(OpenSave, ASavedGameComesBackAsItLay) {
  const SaveCase& c = GetParam();
  ASSERT_NE(EnterOpen(c.id, c.options), nullptr);
  std::vector<SolMove> moves = OpenMoves();
  ASSERT_FALSE(moves.empty());
  // The last move on the list is played before saving and the first of a fresh list after it, so
  // the record holds a table already changed from its deal.
  OpenDrag(moves.back().card, moves.back().pile);
  // La Belle Lucie is redealt before saving, so the record must carry a redeal count other than
  // zero.
  if (c.id == 22) ClickRedeal();
  const std::string record = Save();
  ASSERT_EQ(record.size(), static_cast<size_t>(SolRecordSize(c.id)));
  ASSERT_TRUE(IsSoundSolRecord(c.id, reinterpret_cast<const uint8_t*>(record.data()), record.size()));
  const std::string saved = Places();
  const int redeals = solGame->redeals;
  moves = OpenMoves();
  // The table is disturbed so that the restore has something to put back.
  if (!moves.empty()) OpenDrag(moves.front().card, moves.front().pile);
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(record.data()));
  Frame();
  Settle();
  EXPECT_EQ(Places(), saved);
  EXPECT_EQ(solGame->redeals, redeals);
  EXPECT_EQ(OnePlaceFault(), "");
  // The cast gives null for the other games, so the beak is checked for Penguin only.
  if (auto* penguin = dynamic_cast<Penguin*>(solGame)) {
    EXPECT_EQ(penguin->beakRank, penguin->BeakRank());
  }
  // The snapshot's bytes are left out of the comparison; only the part of the record before them
  // must be the same on a second save.
  const size_t own = record.size() - SolSnapshot::SIZE;
  EXPECT_EQ(Save().substr(0, own), record.substr(0, own)) << "the restored game saves the same piles";
  std::string damaged = record;
  // One bad byte at the start must be enough for the record to be refused. It is only checked
  // here, not restored.
  damaged[0] = static_cast<char>(200);
  EXPECT_FALSE(IsSoundSolRecord(c.id, reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()));
  EXPECT_FALSE(Asserted()) << Log();
}

// Eight Off is saved with cards in its reserves and Baker's Dozen with two cards face down per
// column, so filled reserves and card sides go through the record too.
const SaveCase kSaves[] = {
    {"FreeCell", 17, {}},    {"SeaHavenTowers", 28, {}},   {"EightOff", 12, {false, true}},
    {"Penguin", 24, {}},     {"BakersDozen", 1, {true}},   {"BeleagueredCastle", 3, {}},
    {"Fortress", 16, {}},    {"FlowerGarden", 15, {}},     {"LaBelleLucie", 22, {}},
    {"Shamrocks", 29, {}},
};

INSTANTIATE_TEST_SUITE_P(Games, OpenSave, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
