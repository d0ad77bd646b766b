// A Go Fish table of four computers with nothing around it: the state, the
// computer player, the turn flow and the base table (every move at once),
// over hooks whose cue waits for the caller's next step. The simulator and
// the benchmark play through it.
#pragma once

#include <cstdint>
#include <optional>

#include "Card/gofish/gofishai.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/gofishtable.h"
#include "kivlib/platform/random.h"

class GoFishComputersHooks : public GoFishGameHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int) override { return true; }
  GoFishSettings& GetSettings() override { return settings; }
  void CueNextStep(int) override { cued = true; }

  GoFishSettings settings;
  bool cued = false;
};

struct GoFishHeadless {
  GoFishHeadless(std::optional<uint32_t> seed, int skill) : random(seed) {
    hooks.settings.skill = skill;
    game.Attach(&state, &ai, &table);
    state.Reset();
    game.Init();
    ai.Init();
  }
  // One step of the flow when it is cued; false when nothing was cued.
  bool Step() {
    if (!hooks.cued) return false;
    hooks.cued = false;
    game.NextStep();
    return true;
  }

  GoFishComputersHooks hooks;
  Random random;
  GoFishGame game{hooks};
  GoFishState state{game, random};
  GoFishAI ai{state};
  GoFishTable table{game};
};
