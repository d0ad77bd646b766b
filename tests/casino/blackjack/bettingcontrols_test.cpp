// The betting controls at the blackjack table: the chips offered for a
// bankroll and table, the arrows, a chip's click and right click within the
// table's maximum and the bankroll, the eraser and its hint, the stack of
// chips beside the figure, and the bet built and put down without a write of
// the profile.
#include "casino/bettingcontrols.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/bettag.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoplayer.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "shell/character.h"
#include "tests/casino/casinotesting.h"
#include "tools/common/eventtesting.h"
#include "tools/common/texbytes.h"

namespace {

bool Same(const Money& m, int dollars, int cents = 0) { return m.dollars == dollars && m.cents == cents; }

constexpr int CHIP_SIZE = 34;

// Pictures of the controls' size: round chips (clear outside the round),
// solid arrows and eraser, and the stack's 33 cels.
void AddControlPictures() {
  auto add = [](int number, const std::vector<texbytes::Cel>& cels) {
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
    gApp->m_poResourceManager->AddResource(
        new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), gApp->m_poResourceManager));
  };
  auto cel = [](int w, int h, bool round, int x = 0, int y = 0) {
    std::vector<uint8_t> index(static_cast<size_t>(w * h), 40), alpha(index.size(), 255);
    if (round)
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
          const int dx = 2 * px + 1 - w, dy = 2 * py + 1 - h;
          if (dx * dx + dy * dy > w * w) alpha[static_cast<size_t>(py * w + px)] = 0;
        }
    return texbytes::EncodeCel(index.data(), alpha.data(), w, h, DM_BLEND, x, y);
  };
  std::vector<int> chips;
  for (int view = 1016; view <= 1030; ++view) chips.push_back(view);
  for (int view : {1069, 1087, 1088}) chips.push_back(view);
  for (int view : chips) add(view, std::vector<texbytes::Cel>(4, cel(CHIP_SIZE, CHIP_SIZE, true)));
  add(1032, std::vector<texbytes::Cel>(4, cel(20, 28, false, 432, 431)));
  add(1033, std::vector<texbytes::Cel>(4, cel(20, 28, false, 604, 431)));
  add(1070, std::vector<texbytes::Cel>(4, cel(30, 24, false)));
  add(CasinoPlayer::STACK_VIEW, std::vector<texbytes::Cel>(33, cel(26, 12, false)));
}

TEST(BettingControlsRules, AChipChangesTheBetWithinTheMaximumAndTheBankroll) {
  struct Case {
    Money bet, amount, bankroll;
    int maximum;
    Money result;
  };
  const Case cases[] = {
      // Taken off below nothing: no bet, never a negative one.
      {MakeMoney(10, 0), MakeMoney(-25, 0), MakeMoney(5000, 0), 1000, Money()},
      {MakeMoney(0, 25), MakeMoney(-1, 0), MakeMoney(5000, 0), 1000, Money()},
      // Up to the maximum, then nothing more.
      {MakeMoney(990, 0), MakeMoney(25, 0), MakeMoney(5000, 0), 1000, MakeMoney(1000, 0)},
      {MakeMoney(1000, 0), MakeMoney(25, 0), MakeMoney(5000, 0), 1000, MakeMoney(1000, 0)},
      {MakeMoney(999, 75), MakeMoney(0, 25), MakeMoney(5000, 0), 1000, MakeMoney(1000, 0)},
      // The bankroll caps a bet, cents and all, and then stops it.
      {MakeMoney(10, 0), MakeMoney(5, 0), MakeMoney(12, 50), 1000, MakeMoney(12, 50)},
      {MakeMoney(12, 50), MakeMoney(1, 0), MakeMoney(12, 50), 1000, MakeMoney(12, 50)},
      // Taking off works at either cap.
      {MakeMoney(1000, 0), MakeMoney(-25, 0), MakeMoney(5000, 0), 1000, MakeMoney(975, 0)},
      {MakeMoney(12, 50), MakeMoney(-5, 0), MakeMoney(12, 50), 1000, MakeMoney(7, 50)},
      {Money(), MakeMoney(0, 25), MakeMoney(3, 0), 1000, MakeMoney(0, 25)},
  };
  for (const Case& c : cases) {
    const Money got = BettingControls::AdjustedBet(c.bet, c.amount, c.bankroll, c.maximum);
    EXPECT_TRUE(Same(got, c.result.dollars, c.result.cents))
        << c.bet.dollars << "." << c.bet.cents << " + " << c.amount.dollars << "." << c.amount.cents << " gave "
        << got.dollars << "." << got.cents;
  }
}

TEST(BettingControlsRules, TheLargestChipFollowsTheBankrollAndTheTable) {
  const int cases[][3] = {
      {3, 1000, 50},         {99, 1000, 50},         {100, 1000, 100},         {987, 1000, 500},
      {5000, 1000, 1000},    {5000, 2000, 1000},     {30000, 1000000000, 25000},
      // No table maximum: the bankroll alone.
      {2000000000, 0, 100000000}, {60000, 0, 50000},
  };
  for (const auto& c : cases) EXPECT_EQ(BettingControls::MaxChipFor(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(BettingControlsRules, AStackChipShowsItsDenominationsCel) {
  const int cases[][3] = {{1, 0, 0},       {5, 0, 1},       {5, 2, 3},        {10, 1, 5},       {25000, 2, 30},
                          {50000, 0, 31},  {500000, 2, 31}, {1000000, 0, 32}, {100000000, 1, 32}};
  for (const auto& c : cases) EXPECT_EQ(CasinoPlayer::StackCel(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

class BettingControlsTest : public casinotest::CasinoWorld {
 protected:
  // Maud at seat 0 of the $5 table (maximum $1,000), in turn to bet.
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    AddControlPictures();
    maud = shell->GetCasinoPlayer(0);
    maud->Init(0, PLAYER_PORTRAIT);
    std::snprintf(maud->GetSettings().m_szName, sizeof maud->GetSettings().m_szName, "%s", "Maud");
    maud->SetBankroll(MakeMoney(5000, 0));
    shell->GetState().tableMinimum = 5;
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 3);
    m_oDriver.EnterGame(0, 3);
    TakeReportedAsserts();
    room = epoBlackjackRoom;
    ASSERT_NE(room, nullptr);
    BlackjackState& state = *room->GetState();
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetCurrentSeat() == 0 && state.GetNextBettingSeat() == 0; }));
    controls = room->GetBettingControls();
    ASSERT_NE(controls, nullptr);
  }

  // The chips' values, left to right in creation order.
  std::vector<double> Values() {
    std::vector<double> out;
    for (int i = 0; i < BettingControls::CHIPS; ++i) out.push_back(controls->GetChip(i)->GetValue());
    return out;
  }
  // The person's bankroll and bet, then the controls enabled again.
  void Prepare(Money bankroll, Money bet) {
    maud->SetBankroll(bankroll);
    maud->SetCurrentBet(bet);
    controls->Enable();
  }
  void ClickChip(int i) { m_oDriver.ClickFeature(controls->GetChip(i), CHIP_SIZE / 2, CHIP_SIZE / 2); }
  void RightClickChip(int i) {
    kivFeature* chip = controls->GetChip(i);
    const int x = chip->GetX() + CHIP_SIZE / 2, y = chip->GetY() + CHIP_SIZE / 2;
    SendAtWindowPoint(KIVshell, EVT_MOUSE_MOVE, x, y, 0, 0);
    SendAtWindowPoint(KIVshell, EVT_MOUSE_DOWN, x, y, MOD_RIGHT_BUTTON, 0);
    SendAtWindowPoint(KIVshell, EVT_MOUSE_UP, x, y, MOD_RIGHT_BUTTON, 0);
  }
  std::string BetText() { return controls->GetBetText()->GetText(); }

  CasinoShell* shell = nullptr;
  CasinoPlayer* maud = nullptr;
  BlackjackRoom* room = nullptr;
  BettingControls* controls = nullptr;
};

TEST_F(BettingControlsTest, ThreeDollarsAtAThousandDollarTableOfferTheSmallChips) {
  // Shifted up first: enabling with $3 pulls the chips down to $50 at most.
  Prepare(MakeMoney(50000, 0), Money());
  controls->CycleChips(ChipButtonCycleButton::UP);
  controls->CycleChips(ChipButtonCycleButton::UP);
  EXPECT_EQ(Values(), (std::vector<double>{10, 25, 50, 100}));
  Prepare(MakeMoney(3, 0), Money());
  EXPECT_EQ(controls->GetMaxChip(), 50);
  EXPECT_EQ(Values(), (std::vector<double>{5, 10, 25, 50}));
  EXPECT_TRUE(controls->GetCycler(ChipButtonCycleButton::DOWN)->IsEnabled());
  EXPECT_FALSE(controls->GetCycler(ChipButtonCycleButton::UP)->IsEnabled()) << "chip 3 is the largest allowed";
  controls->GetCycler(ChipButtonCycleButton::DOWN)->Click();
  EXPECT_EQ(Values(), (std::vector<double>{1, 5, 10, 25}));
  EXPECT_FALSE(controls->GetCycler(ChipButtonCycleButton::DOWN)->IsEnabled()) << "the chips go no lower than $1";
  EXPECT_TRUE(controls->GetCycler(ChipButtonCycleButton::UP)->IsEnabled());
  // Each chip shows its value's own picture.
  const int views[] = {1016, 1017, 1018, 1019};
  for (int i = 0; i < BettingControls::CHIPS; ++i) EXPECT_EQ(controls->GetChip(i)->GetView(), views[i]) << i;
}

TEST_F(BettingControlsTest, ClicksAndRightClicksOnTheChipsBuildTheBet) {
  Prepare(MakeMoney(5000, 0), MakeMoney(10, 0));
  // Chip 3 shows $25: taken off a $10 bet, nothing is left.
  ASSERT_EQ(controls->GetChip(3)->GetValue(), 25);
  RightClickChip(3);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 0));
  EXPECT_EQ(BetText(), "$0.00");
  // A click outside the round of the chip, in its corner, is not a click.
  m_oDriver.ClickFeature(controls->GetChip(3), 1, 1);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 0));
  maud->SetCurrentBet(MakeMoney(990, 0));
  ClickChip(3);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 1000));
  ClickChip(3);
  ClickChip(0);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 1000)) << "the table's maximum holds";
  EXPECT_EQ(BetText(), "$1,000.00");
  // $12.50 in the bank caps a $10 bet's next $5.
  Prepare(MakeMoney(12, 50), MakeMoney(10, 0));
  ClickChip(1);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 12, 50));
  EXPECT_EQ(BetText(), "$12.50");
}

TEST_F(BettingControlsTest, TheStackBesideTheFigureShowsTheBetInChipsUpToThirty) {
  ASSERT_NE(maud->GetCharacter(), nullptr);
  Prepare(MakeMoney(5000, 0), MakeMoney(987, 0));
  ASSERT_EQ(maud->CountBetChips(), 10);
  // $987: 500, four 100s, 50, 25, 10 and two 1s, each two pixels above the last.
  const int denominations[] = {500, 100, 100, 100, 100, 50, 25, 10, 1, 1};
  const int x = maud->GetCharacter()->GetX() + 75, y = maud->GetCharacter()->GetY() + 81;
  for (int k = 0; k < 10; ++k) {
    kivView* chip = maud->GetBetChip(k);
    const int cel = chip->GetCel();
    EXPECT_GE(cel, CasinoPlayer::StackCel(denominations[k], 0)) << k;
    EXPECT_LE(cel, CasinoPlayer::StackCel(denominations[k], 2)) << k;
    EXPECT_EQ(chip->GetX(), x) << k;
    EXPECT_EQ(chip->GetY(), y - 2 * k) << k;
    EXPECT_EQ(chip->GetPriority(), 201 + k) << k;
  }
  // A bet far past thirty chips' worth is cut at thirty.
  maud->BuildChipStacks(999999999, 0, false);
  EXPECT_EQ(maud->CountBetChips(), CasinoPlayer::STACK_CHIPS);
  // A bank stack is not drawn; the eraser clears the bet and its stack.
  maud->BuildChipStacks(50, 0, true);
  EXPECT_EQ(maud->CountBetChips(), CasinoPlayer::STACK_CHIPS);
  controls->GetEraser()->Click();
  EXPECT_EQ(maud->CountBetChips(), 0);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 0));
  EXPECT_EQ(BetText(), "$0.00");
}

TEST_F(BettingControlsTest, EnablingClearsABetTheBankrollCannotCover) {
  struct Case {
    Money bankroll, bet, after;
  };
  const Case cases[] = {
      {MakeMoney(100, 0), MakeMoney(500, 0), Money()},
      // Over by a quarter only.
      {MakeMoney(100, 0), MakeMoney(100, 25), Money()},
      {MakeMoney(100, 0), MakeMoney(100, 0), MakeMoney(100, 0)},
  };
  for (const Case& c : cases) {
    Prepare(c.bankroll, c.bet);
    EXPECT_TRUE(Same(maud->GetCurrentBet(), c.after.dollars, c.after.cents)) << c.bet.dollars << "." << c.bet.cents;
    char shown[32];
    EXPECT_EQ(BetText(), FormatMoney(c.after.dollars, c.after.cents, shown, true, true, true));
  }
}

TEST_F(BettingControlsTest, TheEraserShowsItsHintWhileThePointerIsOverIt) {
  ClearCurrentBetButton* eraser = controls->GetEraser();
  EXPECT_EQ(eraser->GetTag(), nullptr);
  SendAtWindowPoint(KIVshell, EVT_MOUSE_MOVE, eraser->GetX() + 10, eraser->GetY() + 10, 0, 0);
  ASSERT_NE(eraser->GetTag(), nullptr);
  EXPECT_STREQ(eraser->GetTag()->GetText(), GetString("SID_BETCONTROL_ERASEBET"));
  EXPECT_EQ(eraser->GetTag()->GetX(), eraser->GetX());
  EXPECT_EQ(eraser->GetTag()->GetY(), eraser->GetY() - 15);
  EXPECT_FALSE(eraser->GetTag()->IsHidden());
  SendAtWindowPoint(KIVshell, EVT_MOUSE_MOVE, eraser->GetX() + 10, eraser->GetY() + 100, 0, 0);
  EXPECT_EQ(eraser->GetTag(), nullptr);
}

TEST_F(BettingControlsTest, ABetBuiltWithTenChipsWritesNothingAndTheBetCircleTakesIt) {
  Prepare(MakeMoney(5000, 0), Money());
  const int syncs = host::Headless().FileSyncs();
  for (int i = 0; i < 10; ++i) ClickChip(i % 2 ? 2 : 1);  // five 5s and five 10s
  m_oDriver.Frames(5);
  EXPECT_TRUE(Same(maud->GetCurrentBet(), 75));
  EXPECT_EQ(host::Headless().FileSyncs(), syncs) << "a chip changes the bet, not the profile";
  // The bet circle puts the built bet down; the controls are off after it.
  m_oDriver.ClickAt(359, 295);
  EXPECT_TRUE(Same(room->GetState()->GetBaseBet(0), 75));
  EXPECT_FALSE(controls->GetChip(0)->IsEnabled());
  EXPECT_TRUE(controls->GetBetText()->IsHidden());
  EXPECT_EQ(maud->CountBetChips(), 0) << "the chips lie on the table now";
}

}  // namespace

TEST_F(BettingControlsTest, StoringThePlayersTakesTheStackBesideTheFigureAway) {
  Prepare(MakeMoney(5000, 0), MakeMoney(60, 0));
  ASSERT_GT(maud->CountBetChips(), 0);
  shell->StorePlayers();
  EXPECT_EQ(maud->CountBetChips(), 0);
}
