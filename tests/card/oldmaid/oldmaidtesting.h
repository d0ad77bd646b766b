// Old Maid test helpers: hands written as the development deal writes them
// ("Cat1 Cat2 Troll1"), and the turn flow on the base table with an outside
// world that records what the flow asks of it (a person at south and three
// computers unless a test seats others).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidtable.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

namespace oldmaidtest {

inline size_t DebugMark() { return host::Headless().DebugText().size(); }
inline bool AssertRaised(size_t from) { return host::Headless().DebugText().find("Assert:", from) != std::string::npos; }
inline std::string DebugSince(size_t from) { return host::Headless().DebugText().substr(from); }

struct RecordingHooks : OldMaidGameHooks {
  bool IsPlayerHuman(int seat) override { return seat >= 0 && seat < 4 && human[seat]; }
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < 4 && !human[seat]; }
  OldMaidSettings& GetSettings() override { return settings; }
  void SaveUser() override { ++saves; }
  void CueNextStep(int ticks) override {
    cued = true;
    lastCue = ticks;
  }
  void Speak(const CardRemark& chat) override { lines.push_back(chat); }
  void PlaySound(int sound) override { sounds.push_back(sound); }
  bool AreRewardsEnabled() override { return rewardsOn; }
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  void GetIniString(const char* key, char* buffer, int size) override {
    std::string value;
    for (const auto& [k, v] : ini)
      if (k == key) value = v;
    snprintf(buffer, static_cast<size_t>(size), "%s", value.c_str());
  }
  int GetIniInt(const char* key, int fallback) override {
    for (const auto& [k, v] : ini)
      if (k == key) return std::stoi(v);
    return fallback;
  }

  bool human[4] = {true, false, false, false};
  OldMaidSettings settings;
  bool rewardsOn = true;
  bool cued = false;
  int lastCue = -1;
  int saves = 0;
  std::vector<CardRemark> lines;
  std::vector<int> sounds;
  std::vector<std::pair<int, int>> rewards;
  std::vector<std::pair<std::string, std::string>> ini;
};

class OldMaidFlowTest : public ::testing::Test {
 protected:
  OldMaidFlowTest() : random(21), game(hooks), state(game, random), ai(state), table(game) {
    game.Attach(&state, &ai, &table);
    state.Reset();
    game.Init();
  }

  // The hand written as the development deal's tokens, from slot 0.
  void Hand(int seat, const std::string& cards) {
    ClearCards(state.GetHand(seat), OLDMAID_HAND_SLOTS);
    if (cards.empty()) return;
    for (int k = 0; k < OLDMAID_HAND_SLOTS; ++k) state.SetCard(seat, k, OldMaidGame::ReadCardToken(cards.c_str(), k));
  }
  // A dealt game at the turn count with the seat to move and the hands
  // given (the troll's holder has held it).
  void Lay(int turn, int current, const std::vector<std::string>& hands) {
    state.NewGame();
    state.SetDealing(false);
    state.data.turnCount = turn;
    state.SetCurrentPlayer(current);
    for (int seat = 0; seat < 4; ++seat) Hand(seat, seat < static_cast<int>(hands.size()) ? hands[seat] : "");
    for (int seat = 0; seat < 4; ++seat)
      for (int slot = 0; slot < state.GetHandSize(seat); ++slot)
        if (state.GetCard(seat, slot) == OLDMAID_TROLL) state.SetHeldTroll(seat, true);
    hooks.cued = true;
  }
  std::string HandText(int seat) {
    std::string text;
    for (int slot = 0; slot < state.GetHandSize(seat); ++slot) {
      char card[32];
      OldMaidGame::FormatCard(card, sizeof card, state.GetCard(seat, slot));
      // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
      // (a false -Wrestrict), and a Release build treats warnings as errors.
      text.append(text.empty() ? "" : " ").append(card);
    }
    return text;
  }
  // One step when one is cued; false when the flow waits for the person.
  bool Step() {
    if (!hooks.cued) return false;
    hooks.cued = false;
    game.NextStep();
    return true;
  }
  // Steps until the flow waits for the person or the step limit is reached.
  int StepUntilWaiting(int limit = 10000) {
    int steps = 0;
    while (steps < limit && Step()) ++steps;
    return steps;
  }

  RecordingHooks hooks;
  Random random;
  OldMaidGame game;
  OldMaidState state;
  OldMaidAI ai;
  OldMaidTable table;
};

}  // namespace oldmaidtest
