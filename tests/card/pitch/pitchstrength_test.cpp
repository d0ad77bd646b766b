// How much better the expert computer plays than chance: seeded games of
// Pitch, three experts against a South that bids and plays a random legal
// choice (through the person's own entry points), and against a South the
// expert chooses for, for the measure beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchsettings.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/random.h"

namespace {

class StrengthHooks : public PitchGameHooks {
 public:
  void CueTurn(int) override { cued = true; }
  bool AreRewardsEnabled() override { return false; }
  bool cued = false;
};

// South's wins over the games; South plays at random when randomSouth.
int SouthWins(int games, bool randomSouth) {
  Random random(2026);
  int wins = 0, unfinished = 0;
  std::vector<int> choices;
  for (int g = 0; g < games; ++g) {
    StrengthHooks hooks;
    SetPitchSkillLevel(hooks, 3);
    PitchState state(hooks, random);
    PitchAI ai(state, hooks, random);
    PitchGame game(state, ai, hooks, random);
    state.Init();
    game.StartGame();
    for (int step = 0; step < 20000 && !state.IsGameOver(); ++step) {
      if (hooks.cued) {
        hooks.cued = false;
        game.DoTurn();
        continue;
      }
      // The flow waits only for South.
      choices.clear();
      if (state.GetNextBidder() == 0) {
        for (int bid = 0; bid <= PITCH_SMUDGE; ++bid)
          if (state.IsValidBid(bid)) choices.push_back(bid);
        if (choices.empty()) break;
        game.PlaceBid(0, randomSouth ? choices[random.Range(static_cast<uint32_t>(choices.size()))]
                                     : ai.ChooseBid(0, 3));
      } else if (state.GetNextPlayer() == 0) {
        const CardCode* hand = state.GetHand(0);
        for (int i = 0; i < state.GetHandSize(0); ++i)
          if (state.IsValidPlay(0, hand[i])) choices.push_back(hand[i]);
        if (choices.empty()) break;
        game.PlayCard(0, randomSouth ? static_cast<CardCode>(choices[random.Range(static_cast<uint32_t>(choices.size()))])
                                     : ai.ChooseCard(0, 3));
      } else {
        break;
      }
    }
    if (!state.IsGameOver()) ++unfinished;
    wins += state.IsGameOver() && state.GetWinner() == 0;
  }
  std::printf("%s South won %d of %d games (%d unfinished)\n", randomSouth ? "random" : "expert", wins, games,
              unfinished);
  EXPECT_EQ(unfinished, 0);
  return wins;
}

}  // namespace

// Measured on this seed: a random South won none of 100 games; chosen for
// by the expert, South won 27 (a fair share is 25).
TEST(PitchAIStrength, ExpertsBeatARandomLegalPlayer) {
  const int expert = SouthWins(100, false);
  const int random = SouthWins(100, true);
  EXPECT_GE(expert, 15);
  EXPECT_LE(random, 8);
}
