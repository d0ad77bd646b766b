// The bet area: stacks of chip pictures drawn from the amounts, a click that
// puts the current bet down and a right click that takes it back, and the
// amount's tag under the pointer.
#include "casino/blackjack/room/betareadisplay.h"

#include <gtest/gtest.h>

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
  bool ShowsBetAmounts() override { return showAmounts; }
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
