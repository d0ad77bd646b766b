// The shell's shared answers to a game's rules: whatever the rules ask through
// their own hooks interface (pure questions or ones with defaults for the
// tests), the shell answers for the game's number, and only a block long
// enough for the game is handed over.
#include <gtest/gtest.h>

#include <string>

#include "Card/cardshellhooks.h"
#include "tests/shell/seattesting.h"

namespace {

using namespace seattest;

// A rules interface of the usual kind: one question the room must answer,
// the others with defaults that a game without the shell falls back on.
class SampleRules {
 public:
  virtual ~SampleRules() = default;
  virtual uint8_t* GetSettingsBlock() = 0;
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsPlayerHuman(int seat) { return seat == 0; }
  virtual const char* GetPlayerName(int) { return "South"; }
  virtual int PickRandomComputerSeat(int draw) { return draw; }
  virtual void ClearRewardsBlocked() {}
};

class CardShellHooksTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    StartWithAnna(3);
    EnterTable();
  }
};

TEST_F(CardShellHooksTest, TheRulesQuestionsAreAnsweredByTheShellForTheGame) {
  CardShellHooks<SampleRules> hooks(0);
  SampleRules& rules = hooks;
  EXPECT_EQ(rules.GetSettingsBlock(), GameSettingsBlockBytes(m_poShell->GetUser()->GetGameSettings(0)));
  EXPECT_FALSE(rules.IsTutorialActive());
  Room()->SetTutorialActive(true);
  EXPECT_TRUE(rules.IsTutorialActive());
  EXPECT_STREQ(rules.GetPlayerName(0), "Anna");
  EXPECT_TRUE(rules.IsPlayerHuman(0));
  EXPECT_FALSE(rules.IsPlayerHuman(1));
  // The shell draws among its computer seats itself.
  const int seat = rules.PickRandomComputerSeat(99);
  EXPECT_TRUE(seat == 1 || seat == 2) << seat;
  Room()->SetRestoredGame(true);
  rules.ClearRewardsBlocked();
  EXPECT_FALSE(Room()->IsRestoredGame());
}

TEST_F(CardShellHooksTest, ABlockShorterThanTheGameNeedsIsNotHandedOver) {
  ASSERT_EQ(m_poShell->GetUser()->GetGameSettingsSize(0), 24);
  EXPECT_NE(CardShellHooks<SampleRules>(0, 24).GetSettingsBlock(), nullptr);
  EXPECT_EQ(CardShellHooks<SampleRules>(0, 25).GetSettingsBlock(), nullptr);
  EXPECT_EQ(CardShellHooks<SampleRules>(0, 25).GetUserSettings(), nullptr);
}

}  // namespace
