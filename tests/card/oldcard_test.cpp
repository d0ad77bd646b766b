// The older card model: suit conversions, packed cards, the drop test, and
// the card actors, piles, decks and motions in a room of the card-games
// shell.
#include <gtest/gtest.h>

#include <set>

#include "Card/carddisplay.h"
#include "Card/oldcard.h"
#include "kivlib/kivscript.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

// Take the mark just before the call under test. It is the length of the debug text so far, and
// AssertedSince searches from there, so assertions raised earlier don't count.
size_t Mark() { return host::Headless().DebugText().size(); }
bool AssertedSince(size_t mark) { return host::Headless().DebugText().find("Assert:", mark) != std::string::npos; }

// The two arrays run in parallel, so each index names one suit in both numberings and is checked
// in both directions.
TEST(OldCardCodes, SuitsConvertBothWaysAndStrangersAssert) {
  const int oldSuits[] = {OLD_SPADES, OLD_CLUBS, OLD_DIAMONDS, OLD_HEARTS};
  const int suits[] = {SPADES, CLUBS, DIAMONDS, HEARTS};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(OldSuitToSuit(oldSuits[i]), suits[i]);
    EXPECT_EQ(SuitToOldSuit(suits[i]), oldSuits[i]);
  }
  size_t mark = Mark();
  EXPECT_EQ(SuitToOldSuit(ANY_SUIT), 4);
  EXPECT_TRUE(AssertedSince(mark));
  // A fresh mark is needed here, because with the old one the assertion from ANY_SUIT would
  // satisfy the second check as well.
  mark = Mark();
  EXPECT_EQ(OldSuitToSuit(7), SPADES);
  EXPECT_TRUE(AssertedSince(mark));
}

// In hexadecimal 60 is 3C and 14 is 0E: the low digit holds the rank and the digit above it the
// suit.
TEST(OldCardCodes, PackedCardsHoldRankLowAndSuitHigh) {
  EXPECT_EQ(PackCard(QUEEN, OLD_HEARTS), 60);
  EXPECT_EQ(GetPackedRank(60), QUEEN);
  EXPECT_EQ(GetPackedSuit(60), OLD_HEARTS);
  EXPECT_EQ(PackCard(ACEHIGH, OLD_SPADES), 14);
}

// Edges are inclusive: a right edge at 10 overlaps a left edge at 10, but not one at 11.
TEST(OldCardCodes, RectanglesThatTouchOverlap) {
  struct Case {
    int a[4];
    int b[4];
    bool overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true},   // touching along an edge
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false},  // one pixel apart
      {{0, 0, 10, 10}, {0, 10, 10, 20}, true},   {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
      {{0, 0, 10, 10}, {3, 3, 4, 4}, true},      {{5, 5, 6, 6}, {0, 0, 4, 4}, false},
  };
  // Each case also runs with the rectangles swapped, since the answer must not depend on their
  // order.
  for (const Case& c : cases) {
    EXPECT_EQ(RectanglesOverlap(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.overlap);
    EXPECT_EQ(RectanglesOverlap(c.b[0], c.b[1], c.b[2], c.b[3], c.a[0], c.a[1], c.a[2], c.a[3]), c.overlap);
  }
}

// A game's card class: the model's card is only ever a base.
class TestCard : public PellorCard {};

class OldCardModel : public RoomTest {
 protected:
  // The game has to be added before the shell starts, and it is the one entered as index 0.
  void SetUp() override {
    RoomTest::SetUp();
    AddGame();
    StartShell();
    EnterGame(0);
  }
  // The fixture owns the cards. Decks and piles local to a test are already destroyed when this
  // runs, so they must not delete their cards themselves.
  void TearDown() override {
    for (PellorCard* card : m_oCards) delete card;
    RoomTest::TearDown();
  }
  TestCard* NewCard() {
    auto* card = new TestCard;
    m_oCards.push_back(card);
    return card;
  }
  std::vector<PellorCard*> m_oCards;
};

TEST_F(OldCardModel, ADeckDealsTheFirstCardAddedFirstThenNothing) {
  PellorDeck deck;
  TestCard* ace = NewCard();
  TestCard* queen = NewCard();
  deck.AddCard(ace, ACELOW, OLD_CLUBS, true);
  deck.AddCard(queen, QUEEN, OLD_HEARTS, false);
  // An ace added as ACELOW reports ACEHIGH as its rank, while its face view is still the one
  // looked up for ACELOW.
  EXPECT_EQ(ace->GetRank(), ACEHIGH);
  EXPECT_EQ(ace->GetSuit(), OLD_CLUBS);
  EXPECT_EQ(ace->GetFaceView(), GetCardViewNumber(MakeCard(ACELOW, CLUBS), false, 0));
  EXPECT_EQ(ace->GetBackView(), GetShell()->GetCardBack());
  EXPECT_TRUE(ace->IsInitialised());
  EXPECT_EQ(queen->GetPackedCode(), 60);

  // Dealing starts at the top index, so it is set to the last card first. After both cards are
  // out, further calls keep returning nullptr instead of starting over.
  deck.SetTop(deck.Size() - 1);
  EXPECT_EQ(deck.DealCard(), ace);
  EXPECT_EQ(deck.DealCard(), queen);
  EXPECT_EQ(deck.DealCard(), nullptr);
  EXPECT_EQ(deck.DealCard(), nullptr);

  const size_t mark = Mark();
  deck.AddCard(NewCard(), 15, 4, false);
  EXPECT_TRUE(AssertedSince(mark));
}

TEST_F(OldCardModel, ShufflingKeepsEveryCard) {
  Deck deck;
  std::set<kivObject*> cards;
  for (int i = 0; i < 52; ++i) {
    kivObject* card = NewCard();
    cards.insert(card);
    deck.AddToEnd(card);
  }
  std::vector<kivObject*> before;
  for (int i = 0; i < deck.Size(); ++i) before.push_back(deck.At(i));
  deck.Shuffle();
  std::vector<kivObject*> after;
  for (int i = 0; i < deck.Size(); ++i) after.push_back(deck.At(i));
  // Comparing as sets ignores order, so this shows that no card was lost or replaced; the next
  // check shows that the order changed.
  EXPECT_EQ(std::set<kivObject*>(after.begin(), after.end()), cards);
  EXPECT_NE(after, before);
}

TEST_F(OldCardModel, PackedCodesAndFlags) {
  TestCard* card = NewCard();
  // The code alone sets rank, suit and face view, without AddCard.
  card->SetPackedCode(60);
  EXPECT_EQ(card->GetRank(), QUEEN);
  EXPECT_EQ(card->GetSuit(), OLD_HEARTS);
  EXPECT_EQ(card->GetFaceView(), GetCardViewNumber(MakeCard(QUEEN, HEARTS), false, 0));
  card->Init();
  card->SetMark(true);
  card->ShowFace();
  EXPECT_TRUE(card->IsFaceUp());
  EXPECT_TRUE(card->IsShown());
  EXPECT_EQ(card->ClearFlags(), card);
  EXPECT_FALSE(card->IsFaceUp());
  EXPECT_FALSE(card->IsMarked());
  card->SetBackView(GetShell()->GetCardBack());
  card->SetDesign(2);
  card->ShowBack();
  EXPECT_EQ(card->GetView(), GetShell()->GetCardBack());
  EXPECT_FALSE(card->IsFaceUp());
}

TEST_F(OldCardModel, AMovingCardIsOnTopUntilItArrives) {
  TestCard* card = NewCard();
  card->Init();
  card->MoveTo(0, 0);
  card->SetPriority(7);
  card->SetTicksPerStep(0);
  auto* motion = new CardMotion;
  motion->SetTarget(100, 40);
  card->SetMotion(motion);
  // The priority rises as soon as the motion is set, before the first Doit. The card's own 7 must
  // therefore be set earlier, to be there to return to on arrival.
  EXPECT_EQ(card->GetPriority(), CardMotion::MOVING_PRIORITY);
  // The limit of 20 makes a motion that never finishes fail the checks below instead of hanging
  // the test.
  for (int i = 0; i < 20 && card->GetMotion(); ++i) card->Doit();
  EXPECT_EQ(card->GetMotion(), nullptr);
  EXPECT_EQ(card->GetX(), 100);
  EXPECT_EQ(card->GetY(), 40);
  EXPECT_EQ(card->GetPriority(), 7);
}

// One step down adds 17 to the next y, and BackUpFan takes the same 17 off. A step right changes
// only x, and FAN_NONE changes neither.
TEST_F(OldCardModel, PilesFanDownAndRight) {
  Hand pile;
  pile.SetFanDirection(FAN_DOWN);
  pile.m_nNextY = 100;
  pile.AdvanceFan();
  EXPECT_EQ(pile.m_nNextY, 117);
  pile.BackUpFan();
  EXPECT_EQ(pile.m_nNextY, 100);
  pile.SetFanDirection(FAN_RIGHT);
  pile.AdvanceFan();
  EXPECT_EQ(pile.m_nNextX, 20);
  pile.SetFanDirection(FAN_NONE);
  pile.AdvanceFan();
  EXPECT_EQ(pile.m_nNextX, 20);
  EXPECT_EQ(pile.m_nNextY, 100);
  pile.AddToEnd(NewCard());
  EXPECT_EQ(pile.GetTopPriority(), 6);
}

}  // namespace
