// The Spite and Malice turn flow on the base table (every move at once),
// with an outside world that records what the flow asks of it: a person at
// seat 0 and the computer at seat 1 unless a test seats others.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Card/spite/spitegame.h"
#include "Card/spite/spitetable.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace spitetest {

struct FlowHooks : SpiteGameHooks {
  SpiteSettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return (seat == 0 || seat == 1) && human[seat]; }
  bool IsPlayerAI(int seat) override { return (seat == 0 || seat == 1) && !human[seat]; }
  void CueNextStep(int) override { cued = true; }
  void Speak(const CardRemark&) override {
    ++lines;
    cued = true;
  }
  void ShowMessage(const char* sid, int seat) override { messages.emplace_back(sid, seat); }
  void PlayWinAnimation(int seat) override {
    wins.push_back(seat);
    cued = true;
  }
  bool AreRewardsEnabled() override { return rewardsOn; }
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  void SaveUser() override { ++saves; }

  SpiteSettings settings;
  bool human[2] = {true, false};
  bool rewardsOn = true;
  bool cued = false;
  int lines = 0;
  int saves = 0;
  std::vector<std::pair<std::string, int>> messages;
  std::vector<int> wins;
  std::vector<std::pair<int, int>> rewards;
};

class SpiteFlowTest : public ::testing::Test {
 protected:
  SpiteFlowTest() : random(11), game(hooks), state(game, random), ai(state), table(game) {
    game.Attach(&state, &ai, &table);
    game.SetDumpsPiles(false);
    state.Init();
  }

  // One step when one is cued; false when the flow waits for the person.
  bool Step() {
    if (!hooks.cued) return false;
    hooks.cued = false;
    game.DoTurnStep();
    return true;
  }
  int StepUntilWaiting(int limit = 20000) {
    int steps = 0;
    while (steps < limit && Step()) ++steps;
    return steps;
  }
  // A dealt game of the first match, waiting for the person.
  void Deal() {
    game.StartMatch();
    StepUntilWaiting();
  }
  // The pile's cards, bottom first ("aC 2C KS"); "" empties it.
  void Put(int pile, const char* cards) {
    SpitePile& p = state.GetPile(pile);
    p.Clear();
    for (CardCode card : cardtest::Cards(cards)) p.Add(card);
  }
  int CardsOnTable() {
    int n = 0;
    for (int pile = 0; pile < SPITE_NUM_PILES; ++pile) n += state.CountPileCards(pile);
    return n;
  }

  FlowHooks hooks;
  Random random;
  SpiteGame game;
  SpiteState state;
  SpiteAI ai;
  SpiteTable table;
};

}  // namespace spitetest
