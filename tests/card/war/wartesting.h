// War's test table: hooks that record the rewards and saves, a generator
// that answers scripted draws, hands set from the card notation, and a look
// at the assertions logged.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Card/war/wargame.h"
#include "Card/war/warstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace wartest {

class ScriptedRandom : public Random {
 public:
  ScriptedRandom() : Random(1) {}
  // The next draws; once they are used up every draw is 0.
  std::deque<uint32_t> draws;
  uint32_t Range(uint32_t limit) override {
    if (draws.empty()) return 0;
    const uint32_t d = draws.front();
    draws.pop_front();
    return d % limit;
  }
};

class RecordingHooks : public WarGameHooks {
 public:
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  void SavePlayer(int seat) override { saved.push_back(seat); }
  bool AreRewardsEnabled() override { return rewardsOn; }
  // The turn flow's world: each cue and its ticks, the lines said, the
  // celebrations and the development keys.
  void CueNextStep(int ticks) override { cues.push_back(ticks); }
  int GetGameSpeed(int kind) override { return kind == 2 ? speed * 10 : speed; }
  bool IsWinAnimationOn() override { return winAnimationOn; }
  void Speak(const CardRemark& chat, bool cueStep) override {
    lines.push_back(chat);
    if (cueStep) CueNextStep(0);
  }
  void PlayWinAnimation(int seat) override {
    celebrated.push_back(seat);
    CueNextStep(0);
  }
  void GetIniString(const char* key, char* buffer, int size) override {
    std::string value;
    for (const auto& [k, v] : ini)
      if (k == key) value = v;
    snprintf(buffer, static_cast<size_t>(size), "%s", value.c_str());
  }
  std::vector<std::pair<int, int>> rewards;
  std::vector<int> saved;
  bool rewardsOn = true;
  std::vector<int> cues;
  int speed = 0;
  bool winAnimationOn = false;
  std::vector<CardRemark> lines;
  std::vector<int> celebrated;
  std::vector<std::pair<std::string, std::string>> ini;
};

struct Table {
  RecordingHooks hooks;
  ScriptedRandom random;
  WarState state{hooks, random};
  WarAI ai{state, random};
  WarGame game{hooks, state, ai};

  // A fresh game with these hands (top card first) and nothing on the table.
  void Deal(const char* south, const char* north, int warsToWin = 6) {
    hooks.settings.warsToWin = warsToWin;
    state.live = WarStateData();
    state.live.battleCount = 1;
    cardtest::Fill(state.live.seats[WAR_SOUTH].hand, WAR_PILE_SIZE, south);
    cardtest::Fill(state.live.seats[WAR_NORTH].hand, WAR_PILE_SIZE, north);
  }

  struct Played {
    int seat = -1, winner = -1;
    bool closeCall = false;
    CardCode card = EMPTY_CARD;
    CardCode warCards[2][WAR_CARDS_PER_WAR] = {};
  };
  Played Play() {
    Played p;
    p.seat = state.PlayCard(p.winner, p.closeCall, p.card, p.warCards);
    return p;
  }
  // North's card, then South's: the battle's result.
  Played Battle() {
    Play();
    return Play();
  }
};

inline size_t LogMark() { return host::Headless().DebugText().size(); }
inline bool AssertedSince(size_t mark) { return host::Headless().DebugText().find("Assert:", mark) != std::string::npos; }

}  // namespace wartest
