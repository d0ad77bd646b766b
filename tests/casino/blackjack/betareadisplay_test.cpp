// The bet area: stacks of chip pictures drawn from the amounts, a click that
// puts the current bet down and a right click that takes it back, and the
// amount's tag under the pointer.
#include "casino/blackjack/room/betareadisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "tests/kivlib/widgettesting.h"
#include "tools/blackjack/blackjacktable.h"

namespace {

constexpr int kAreaView = 900;

// A room that hides or words amounts as a test says.
class AreaHooks : public BlackjackTableHooks {
 public:
  bool HidesSeatMoney(int position) override { return position == hiddenPosition; }
  bool ShowsBetTags() override { return showAmounts; }
  void HideOtherPlayerDisplays(int position) override { tagsShownAt.push_back(position); }
  int hiddenPosition = -1;
  bool showAmounts = true;
  std::vector<int> tagsShownAt;
};

// A bet a person may always change.
class OpenBet : public CasinoBet {
 public:
  using CasinoBet::CasinoBet;
  bool CanChangeBet() override { return true; }
};

// Stacks at (100 + 60 × position, 200 + 30 × hand); the step a test sets.
class TestArea : public BetAreaDisplay {
 public:
  int GetChipX(int position, int) override { return 100 + 60 * position; }
  int GetChipY(int, int hand) override { return 200 + 30 * hand; }
  int GetChipStep(int, int) override { return step; }
  int step = -4;
};

class BetAreaTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<texbytes::Cel> chips;
    for (int cel = 0; cel < 51; ++cel) chips.push_back(SolidCel(cel < 33 ? 33 : 46, 20, 40));
    AddSprite(BetAreaDisplay::CHIP_VIEW, chips);
    AddSprite(kAreaView, {SolidCel(400, 200, 10)});
    hooks.seats[0].type = CASINO_PLAYER_HUMAN;
    area = new TestArea;
    area->SetViewAndInit(kAreaView, 50, 150, 10, -1);
    area->SetBet(&bet);
    area->Show();
  }
  void TearDown() override {
    delete area;
    WidgetTest::TearDown();
  }

  // The denominations (0 the largest) of the stack's chips, from their cels.
  std::vector<int> Denominations(int position, int hand) {
    std::vector<int> out;
    for (int i = 0; i < CASINO_STACK_CHIPS; ++i)
      if (kivActor* chip = area->GetChip(position, hand, i)) out.push_back(16 - chip->GetCel() / 3);
    return out;
  }
  void Put(int position, int hand, int dollars, int cents = 0) {
    bet.SetAmount(MakeMoney(dollars, cents), position, hand);
    area->ShowChips(position, hand);
  }

  AreaHooks hooks;
  OpenBet bet{hooks, 0};
  TestArea* area = nullptr;
};

TEST_F(BetAreaTest, StacksAreTheGreedyChangeOfTheDollars) {
  struct Case {
    int dollars;
    int cents;
    std::vector<int> denominations;
  } const cases[] = {
      {7, 0, {15, 16, 16}},
      {1234, 0, {9, 11, 11, 13, 15, 16, 16, 16, 16}},
      {0, 50, {}},  // cents alone draw no chip
      {1000000, 0, {2}},
  };
  for (const Case& c : cases) {
    Put(1, 2, c.dollars, c.cents);
    EXPECT_EQ(Denominations(1, 2), c.denominations) << c.dollars;
  }
  // Chip i sits four pixels above chip i - 1 and is drawn over it.
  Put(0, 0, 1234);
  for (int i = 0; i < 9; ++i) {
    kivActor* chip = area->GetChip(0, 0, i);
    EXPECT_EQ(chip->GetX(), 100);
    EXPECT_EQ(chip->GetY(), 200 - 4 * i);
    EXPECT_EQ(chip->GetPriority(), 20 + i);
  }
  // A fortune shows its first thirty chips.
  Put(0, 1, 444444444);
  EXPECT_EQ(area->CountChips(0, 1), CASINO_STACK_CHIPS);
  // A smaller amount leaves no chip of the larger one behind.
  Put(0, 1, 5);
  EXPECT_EQ(Denominations(0, 1), std::vector<int>{15});
}

TEST_F(BetAreaTest, HiddenMoneyDrawsNothing) {
  hooks.hiddenPosition = 2;
  Put(2, 0, 100);
  EXPECT_EQ(area->CountChips(2, 0), 0);
  Put(3, 0, 100);
  EXPECT_EQ(area->CountChips(3, 0), 1);
}

// Two chips on one point would look like one: one of them moves four pixels
// along one axis.
TEST_F(BetAreaTest, TwoChipsOnOnePointAreSetApart) {
  area->step = 0;
  for (int round = 0; round < 8; ++round) {
    Put(0, 0, 2);
    kivActor* a = area->GetChip(0, 0, 0);
    kivActor* b = area->GetChip(0, 0, 1);
    const int dx = std::abs(a->GetX() - b->GetX());
    const int dy = std::abs(a->GetY() - b->GetY());
    EXPECT_EQ(dx + dy, 4) << round;
    EXPECT_TRUE(dx == 0 || dy == 0) << round;
  }
}

TEST_F(BetAreaTest, ClicksPutDownAndTakeBackTheCurrentBet) {
  hooks.seats[0].bankroll = MakeMoney(100, 0);
  hooks.seats[0].currentBet = MakeMoney(25, 0);
  Press(60, 160);  // inside the area
  Release(60, 160);
  EXPECT_TRUE(bet.GetAmount(0, 0).Equals(25, 0));
  EXPECT_TRUE(hooks.seats[0].bankroll.Equals(75, 0));
  // A person's first chip commits the round's bet.
  EXPECT_EQ(hooks.commits, std::vector<int>{0});
  Send(EVT_MOUSE_DOWN, 60, 160, MOD_RIGHT_BUTTON);
  Send(EVT_MOUSE_UP, 60, 160, MOD_RIGHT_BUTTON);
  EXPECT_TRUE(bet.GetAmount(0, 0).Equals(0, 0));
  EXPECT_TRUE(hooks.seats[0].bankroll.Equals(100, 0));
  // Outside the area a click does nothing.
  Press(10, 10);
  Release(10, 10);
  EXPECT_TRUE(bet.GetAmount(0, 0).Equals(0, 0));
}

TEST_F(BetAreaTest, TheTagShowsTheAmountOfTheStackUnderThePointer) {
  Put(0, 0, 1234, 50);
  Put(1, 0, 2000000);
  Move(110, 205);  // over stack (0, 0)
  BetTag* tag = area->GetTag();
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->IsShown());
  EXPECT_STREQ(tag->GetText(), "$1,234.50");
  EXPECT_EQ(tag->GetX(), 100);
  EXPECT_EQ(tag->GetY(), 200);
  EXPECT_EQ(tag->GetWidth(), 65);
  EXPECT_EQ(hooks.tagsShownAt, std::vector<int>{0});
  // The shadow lies two pixels down and right, two levels below.
  ASSERT_TRUE(tag->GetShadow());
  EXPECT_TRUE(tag->GetShadow()->IsShown());
  EXPECT_EQ(tag->GetShadow()->GetX(), 102);
  EXPECT_EQ(tag->GetShadow()->GetY(), 202);
  EXPECT_EQ(tag->GetShadow()->GetPriority(), tag->GetPriority() - 2);
  tag->SetTagAlpha(128);
  EXPECT_FALSE(tag->GetShadow()->IsShown());
  tag->SetTagAlpha(255);
  EXPECT_TRUE(tag->GetShadow()->IsShown());
  // A million dollars or more: the wide tag.
  Move(170, 205);
  EXPECT_STREQ(tag->GetText(), "$2,000,000.00");
  EXPECT_EQ(tag->GetWidth(), 85);
  // Off the chips, or with the amounts switched off, no tag.
  Move(300, 300);
  EXPECT_FALSE(tag->IsShown());
  EXPECT_FALSE(tag->GetShadow()->IsShown());
  hooks.showAmounts = false;
  Move(110, 205);
  EXPECT_FALSE(tag->IsShown());
}

}  // namespace

namespace {

// The blackjack table's bet areas over a real table state.
class BlackjackBetAreaTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    for (int view = BetAreaDisplay::CHIP_VIEW; view <= BetAreaDisplay::CHIP_VIEW + 3; ++view) {
      std::vector<texbytes::Cel> chips;
      for (int cel = 0; cel < 51; ++cel) chips.push_back(SolidCel(cel < 33 ? 33 : 46, 20, 40));
      AddSprite(view, chips);
    }
    state = std::make_unique<BlackjackState>(hooks, random);
    state->InitTable();
    for (int seat = 0; seat < BJ_SEATS; ++seat) {
      areas[seat] = std::make_unique<BlackjackBetArea>(*state, seat);
      areas[seat]->SetBet(&state->GetBet(seat));
    }
  }
  void TearDown() override {
    for (auto& area : areas) area.reset();
    state.reset();
    WidgetTest::TearDown();
  }

  void Put(int seat, int hand, int dollars) { state->GetBet(seat).SetAmount(MakeMoney(dollars, 0), seat, hand); }
  // A two-card hand for the seat's hand 0, its current one.
  void Deal(int seat, int rank1, int rank2) {
    state->SetPlayerCard(seat, 0, 0, MakeCard(rank1, 0));
    state->SetPlayerCard(seat, 0, 1, MakeCard(rank2, 1));
    state->SetCurrentSeat(seat, false);
  }
  // Every chip of a stack lies within two pixels of the point.
  void ExpectStackNear(int seat, int hand, kivPoint at, int chips) {
    ASSERT_EQ(areas[seat]->CountChips(seat, hand), chips) << seat << "/" << hand;
    for (int i = 0; i < chips; ++i) {
      kivActor* chip = areas[seat]->GetChip(seat, hand, i);
      EXPECT_LE(std::abs(chip->GetX() - at.x), 2) << seat << "/" << hand << " chip " << i;
      EXPECT_LE(std::abs(chip->GetY() - (at.y - 4 * i)), 2) << seat << "/" << hand << " chip " << i;
      EXPECT_EQ(chip->GetPriority(), BlackjackBetArea::STACK_BASE + i);
    }
  }

  BlackjackTableHooks hooks;
  Random random{11};
  std::unique_ptr<BlackjackState> state;
  std::unique_ptr<BlackjackBetArea> areas[BJ_SEATS];
};

// A single hand's bet lies in the seat's bet circle, in the seat's own chips.
TEST_F(BlackjackBetAreaTest, ASeatsBetLiesInItsCircleInItsOwnChips) {
  struct Case {
    int seat;
    kivPoint circle;
    int view;
  } const cases[] = {{0, {343, 285}, 5010}, {1, {233, 286}, 5009}, {2, {490, 265}, 5011}, {3, {95, 259}, 5012}};
  for (const Case& c : cases) {
    Put(c.seat, 0, 35);
    areas[c.seat]->Update();
    ExpectStackNear(c.seat, 0, c.circle, 2);  // $25 and $10
    EXPECT_EQ(areas[c.seat]->GetChip(c.seat, 0, 0)->GetView(), c.view);
    EXPECT_EQ(areas[c.seat]->GetTagX(c.seat, 0), c.circle.x);
    EXPECT_EQ(areas[c.seat]->GetTagY(c.seat, 0), c.circle.y - 15);
  }
  // A bet taken back leaves no chip.
  Put(0, 0, 0);
  areas[0]->Update();
  EXPECT_EQ(areas[0]->CountChips(0, 0), 0);
}

// Split hands' stacks stand in the columns of their cards; the insurance
// beside the circle.
TEST_F(BlackjackBetAreaTest, SplitHandsAndInsuranceHaveTheirOwnPlaces) {
  struct Stack {
    int hand;
    kivPoint at;
  };
  struct Case {
    int hands;  // hands 0 to hands - 1 hold money
    bool insurance;
    std::vector<Stack> stacks;
  } const cases[] = {
      {1, false, {{0, {343, 285}}}},
      {1, true, {{0, {325, 255}}, {1, {323, 305}}}},  // the insurance on hand 1
      {2, false, {{0, {325, 255}}, {1, {405, 255}}}},
      {3, false, {{0, {325, 255}}, {1, {405, 255}}, {2, {380, 164}}}},
      {4, false, {{0, {325, 255}}, {1, {405, 255}}, {2, {325, 164}}, {3, {405, 164}}}},
  };
  for (const Case& c : cases) {
    state->ResetRound();
    Deal(0, 10, 9);
    for (int hand = 0; hand < c.hands; ++hand) Put(0, hand, 10);
    if (c.insurance) state->SetInsurance(0, true);
    for (const Stack& stack : c.stacks) {
      const kivPoint at = BlackjackBetArea::StackPoint(*state, 0, stack.hand);
      EXPECT_EQ(at.x, stack.at.x) << c.hands << " hands, hand " << stack.hand;
      EXPECT_EQ(at.y, stack.at.y) << c.hands << " hands, hand " << stack.hand;
    }
  }
}

// A split moves the first hand's chips out of the circle beside its cards
// at the next update, and the new hand's beside them.
TEST_F(BlackjackBetAreaTest, ASplitMovesTheFirstStackAside) {
  Deal(0, 8, 8);
  Put(0, 0, 10);
  areas[0]->Update();
  ExpectStackNear(0, 0, {343, 285}, 1);
  state->Split(0, 0);
  areas[0]->Update();
  ExpectStackNear(0, 0, {325, 255}, 1);
  ExpectStackNear(0, 1, {405, 255}, 1);
}

// A doubled hand shows half its bet in each of two columns side by side,
// the pair straddling the stack's place, and keeps that place once the
// seat has moved on.
TEST_F(BlackjackBetAreaTest, ADoubledHandShowsTwoColumns) {
  Deal(0, 6, 5);
  Put(0, 0, 35);
  state->DoubleDown(0, 0);
  ASSERT_EQ(state->GetBet(0).GetAmount(0, 0).dollars, 70);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) state->FinishHand(0);  // the seat has moved on
    areas[0]->ShowChips(0, 0);
    ASSERT_EQ(areas[0]->CountChips(0, 0), 2) << pass;  // $25 and $10 in each column
    for (int i = 0; i < 2; ++i) {
      kivActor* left = areas[0]->GetChip(0, 0, i);
      kivActor* right = areas[0]->GetSecondColumnChip(0, i);
      ASSERT_TRUE(right) << i;
      EXPECT_LE(std::abs(left->GetX() - (343 - 16)), 2) << i;
      EXPECT_EQ(right->GetX(), left->GetX() + BlackjackBetArea::NARROW_CHIP) << i;
      EXPECT_EQ(right->GetY(), left->GetY()) << i;
      EXPECT_EQ(right->GetPriority(), left->GetPriority()) << i;
      EXPECT_EQ(right->GetCel() / 3, left->GetCel() / 3) << i;  // the same denomination
    }
    EXPECT_FALSE(areas[0]->GetSecondColumnChip(0, 2));
  }
  // A stack that is no longer doubled has one column again.
  state->ResetRound();
  Put(0, 0, 10);
  areas[0]->Update();
  EXPECT_EQ(areas[0]->CountChips(0, 0), 1);
  EXPECT_FALSE(areas[0]->GetSecondColumnChip(0, 0));
}

}  // namespace
