// The Crook computer player: its choice of card, and its turn made one
// visible step at a time.
#include <gtest/gtest.h>

#include <vector>

#include "Card/crook/room/crookshellhooks.h"
#include "tests/card/crook/crooktesting.h"

namespace {

using cardtest::Card;
using crooktest::Table;

// Each row's kind picks the choice method to call and also the answers expected from CanCaptureAny
// and CanBuildAny, so a row checks that its table really leaves that kind of move. In the second
// row 3C takes 3S and 4D takes 4H, and the later card, 4D, is the answer.
TEST(CrookAIChoice, FivesAreTakenWithKeptFromBuildsAndDiscardedLast) {
  struct Case {
    const char* what;
    const char* hand;
    const char* table;
    char kind;  // 'c' capture, 'b' build, 'd' discard
    const char* card;
  } cases[] = {
      {"the five takes 2 + 3", "3C 5D 8H", "2S 3H", 'c', "5D"},
      {"the last capturing card", "3C 4D 8H", "3S 4H", 'c', "4D"},
      {"a capturing five before a later card", "5C 8H", "5S 3H", 'c', "5C"},
      {"2 on the 4 for the 6", "2C 6D 9H", "4S", 'b', "2C"},
      {"the last buildable card that is not a five", "1C 3D 5H 7S", "2S", 'b', "3D"},
      {"a five when only it builds", "5D 7H 10C", "2S", 'b', "5D"},
      {"the second of two fives", "5C 5D", "9S", 'd', "5D"},
      {"the first of the highest rank", "9C 9D 4H", "8S", 'd', "9C"},
      {"not the five", "5C 3D", "9S", 'd', "3D"},
  };
  for (const Case& c : cases) {
    Table t;
    // Seat 0 holds a card that plays no part; the hand under test belongs to seat 1, which is also
    // the seat to move.
    t.Set({"10S", c.hand}, c.table, 1);
    const int index = c.kind == 'c' ? t.ai.ChooseCaptureCard(1) : c.kind == 'b' ? t.ai.ChooseBuildCard(1)
                                                                                : t.ai.ChooseDiscardCard(1);
    EXPECT_EQ(index, t.HandIndex(c.card)) << c.what;
    EXPECT_EQ(t.state.CanCaptureAny(), c.kind == 'c') << c.what;
    EXPECT_EQ(!t.state.CanCaptureAny() && t.state.CanBuildAny(), c.kind == 'b') << c.what;
  }
}

// Neither nine can take the 8, and 9 + 8 = 17 is too much for a build, so both choosers are called
// against their precondition. They must still return a usable index, 0, besides logging the
// assertion.
TEST(CrookAIChoice, NoCardToCaptureWithAssertsAndAnswersTheFirst) {
  Table t;
  t.Set({"10S", "9C 9D"}, "8S", 1);
  const size_t mark = crooktest::LogMark();
  EXPECT_EQ(t.ai.ChooseCaptureCard(1), 0);
  EXPECT_EQ(t.ai.ChooseBuildCard(1), 0);
  EXPECT_TRUE(crooktest::AssertedSince(mark));
}

// Each step waits the game speed; the selections are refreshed on the table.
TEST(CrookAIPlay, ACaptureIsThreeStepsAndALockedOneRepeatsTheLastTwo) {
  // The 7H can take the 7S alone and also 3C + 4D. The steps run: pick the hand card, select the
  // 7S, capture it, then select slots 0 and 1, and capture again.
  Table t;
  t.Set({"10S", "7H 9C"}, "3C 4D 7S", 1);
  t.ai.Play();
  EXPECT_EQ(t.state.GetSelectedHandCard(), Card("7H"));
  EXPECT_EQ(t.hooks.cues.back(), 12);
  t.ai.Play();
  EXPECT_EQ(t.Selected(), (std::vector<int>{2})) << "the single seven";
  t.ai.Play();
  // 3C + 4D still make seven after the first capture, so the turn stays with the computer and the
  // next step selects table cards again instead of choosing a hand card.
  EXPECT_EQ(t.state.live.captureLocked, 1);
  t.ai.Play();
  EXPECT_EQ(t.Selected(), (std::vector<int>{0, 1}));
  t.ai.Play();
  EXPECT_EQ(t.state.CountTableCards(), 0);
  // One point for the 7S, two for the 3C and 4D, and the clear's points, because the second
  // capture leaves the table empty.
  EXPECT_EQ(t.Score(1), 1 + 2 + CROOK_SMALL_CLEAR);
  EXPECT_EQ(t.state.GetCurrentSeat(), 0);
  EXPECT_EQ(t.hooks.cues.back(), 12) << "the pause replaces the turn's own cue";
  EXPECT_TRUE(t.hooks.rewards.empty()) << "a computer earns nothing";
}

TEST(CrookAIPlay, ABuildAndADiscard) {
  Table t;
  t.Set({"10S", "2C 6D 9H"}, "4S", 1);
  t.ai.Play();
  t.ai.Play();
  EXPECT_EQ(t.Selected(), (std::vector<int>{0}));
  t.ai.Play();
  // The 2C laid on the 4S gives 2 + 4 = 6 and keeps the table card's suit. The slot now counts two
  // cards, and the 6D still in hand is what makes the build allowed.
  EXPECT_EQ(t.state.live.table[0], MakeCard(SIX, SPADES));
  EXPECT_EQ(t.state.live.slotCount[0], 2);
  EXPECT_EQ(t.state.GetCurrentSeat(), 0);

  // A discard needs no table selection, so it is done in two steps where a capture or a build
  // takes three. The 9C lands in slot 1, behind the 8S.
  Table d;
  d.Set({"10S", "9C 9D 4H"}, "8S", 1);
  d.ai.Play();
  d.ai.Play();
  EXPECT_EQ(d.state.live.table[1], Card("9C"));
  EXPECT_EQ(d.state.GetCurrentSeat(), 0);
}

}  // namespace

namespace {

// The program's answers with nobody signed in: two seats, the defaults, and
// nothing saved, sounded or awarded anywhere.
TEST(ShellCrookHooksTest, WithoutAUserTheGamePlaysWithTheDefaults) {
  ShellCrookHooks hooks(nullptr);
  // Set to something other than the default first, so that the next line proves GetSettings puts
  // the default back and does not merely return what was there.
  hooks.settings.variation = CROOK_TOURNAMENT;
  EXPECT_EQ(hooks.GetSettings().variation, CROOK_QUICK_PLAY);
  EXPECT_EQ(hooks.NumPlayersInGame(), 2);
  EXPECT_FALSE(hooks.IsUserHuman());
  Random random(2);
  CrookState state(hooks, random);
  CrookGame game(hooks, state);
  CrookAI ai(state, game);
  // The calls follow the order of a real round: Init and NewGame prepare the state, NextTurn sets
  // the seat to move, and Deal gives the hands that the two computer steps need.
  state.Init();
  state.NewGame();
  state.NextTurn();
  state.Deal();
  state.SortHands();
  ai.Play();
  ai.Play();
  hooks.SaveUser();
  hooks.PlayGameSound(CROOK_SOUND_MOVE);
  hooks.GiveReward(0, CROOK_REWARD_GAME_WON);
  EXPECT_TRUE(state.live.IsValid());
}

}  // namespace
