// A Spite and Malice table for the tests: the rules with answers of the
// tests' own (seat 0 human, seat 1 the computer), a seeded generator, the
// computer player, and piles laid out in the card notation.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Card/spite/spiteai.h"
#include "Card/spite/spitestate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/support/cardnotation.h"

namespace spitetest {

class Hooks : public SpiteHooks {
 public:
  SpiteSettings settings;
  std::vector<int32_t> sounds;
  std::vector<std::pair<int, CardCode>> rewards;
  std::vector<std::pair<int, bool>> refills;
  int rewardsCleared = 0;

  SpiteSettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  bool IsPlayerAI(int seat) override { return seat == 1; }
  void ClearRewardsBlocked() override { ++rewardsCleared; }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  void CheckReward(int check, CardCode card) override { rewards.push_back({check, card}); }
  void StartRefill(int seat, bool turnEnded) override { refills.push_back({seat, turnEnded}); }
  bool DumpsPiles() override { return false; }
};

inline std::string Bytes(SpiteStateBlock block) {
  RecordStream out;
  block.Sync(out);
  return out.Bytes();
}

struct Table {
  Hooks hooks;
  Random random{7};
  SpiteState state{hooks, random};
  SpiteAI ai{state};

  // An empty table in a game of the first match, seat 0 to move.
  Table() {
    state.Init();
    state.NewMatch();
    state.block.currentSeat = 0;
  }

  // The pile's cards, bottom first ("aC 2C KS"); "" empties it.
  void Put(int pile, const char* cards) {
    SpitePile& p = state.GetPile(pile);
    p.Clear();
    for (CardCode card : cardtest::Cards(cards)) p.Add(card);
  }
  // A centre stack of the given value built from the ace in clubs.
  void PutStack(int stack, int value) {
    SpitePile& p = state.GetPile(SpiteCenterPile(stack));
    p.Clear();
    for (int rank = ACELOW; rank <= value; ++rank) p.Add(MakeCard(rank, CLUBS));
  }
};

}  // namespace spitetest
