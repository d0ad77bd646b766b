// Memory Match test helpers: an outside world that records what the rules
// ask of it, and boards laid from their ids by deck position.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Card/memory/memorystate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

namespace memorytest {

inline size_t DebugMark() { return host::Headless().DebugText().size(); }
inline bool AssertRaised(size_t from) { return host::Headless().DebugText().find("Assert:", from) != std::string::npos; }

struct RecordingHooks : MemoryHooks {
  MemorySettings& GetSettings() override { return settings; }
  void SettingsChanged() override { ++saves; }
  int GetNumPlayers() override { return players; }
  bool AreRewardsEnabled() override { return rewardsOn; }
  bool IsTutorialActive() override { return tutorial; }
  bool IsReplayMode() override { return replay; }
  void ClearRewardsBlocked() override { ++rewardsCleared; }
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  void RecordTwoPlayerGame(int seat, bool won) override { twoPlayerGames.emplace_back(seat, won); }

  MemorySettings settings;
  int players = 1;
  bool rewardsOn = true, tutorial = false, replay = false;
  int saves = 0, rewardsCleared = 0;
  std::vector<std::pair<int, int>> rewards;
  std::vector<std::pair<int, bool>> twoPlayerGames;
};

// A 4 x 4 board in pair order: ids 2, 2, 3, 3 ... 9, 9, or with wild cards
// at positions 0 and 1 and ids 2, 2 ... 8, 8 after them.
inline std::vector<int> PairedBoard(bool wild, int cards = 16) {
  std::vector<int> ids;
  int id = MEMORY_FIRST_PAIR_ID;
  if (wild) ids = {MEMORY_WILD_ID, MEMORY_WILD_ID};
  while (static_cast<int>(ids.size()) < cards) {
    ids.push_back(id);
    ids.push_back(id++);
  }
  return ids;
}

class MemoryTest : public ::testing::Test {
 protected:
  MemoryTest() : random(7), state(hooks, random) {}

  // The board of the ids (positions in `off` already matched), at the
  // counters given, waiting for a click.
  void Lay(const std::vector<int>& ids, const std::vector<int>& off = {}, int matches0 = 0, int matches1 = 0,
           int misses = 0) {
    MemorySavedGame game;
    game.gridSize = ids.size() == 16 ? 0 : ids.size() == 24 ? 1 : 2;
    for (size_t i = 0; i < ids.size(); ++i) {
      game.ids[i] = ids[i];
      game.offBoard[i] = 0;
    }
    for (int position : off) game.offBoard[position] = 1;
    for (int id : ids)
      if (id == MEMORY_WILD_ID) game.wildPicture = MEMORY_WILD_PICTURE_LAST;
    game.matches[0] = matches0;
    game.matches[1] = matches1;
    game.misses = misses;
    game.freshGame = matches0 + matches1 + misses == 0 ? 1 : 0;
    game.players = hooks.players;
    game.pairsToWin = static_cast<uint8_t>(hooks.settings.pairsToWin);
    game.deckDifficulty = hooks.settings.deckDifficulty;
    game.peek = hooks.settings.peek;
    ASSERT_TRUE(state.Restore(game));
    state.SetBusy(false);
  }

  // Turns two cards and plays out what the room's scripts do after them:
  // a match leaves the board and the room asks whether the game or board is
  // over; a miss turns back and passes the turn.
  MemoryTurnResult Turn(int a, int b) {
    const MemoryTurnResult first = state.TurnCard(a);
    EXPECT_EQ(first.kind, MemoryTurn::First);
    const MemoryTurnResult second = state.TurnCard(b);
    Finish(second);
    return second;
  }
  void Finish(const MemoryTurnResult& result) {
    if (result.kind == MemoryTurn::Match || result.kind == MemoryTurn::LoneCleared) {
      state.RemoveTurnedCards();
      state.ClearTurnedCards();
    } else if (result.kind == MemoryTurn::Miss) {
      state.ClearTurnedCards();
      state.NextPlayer();
    }
    state.SetBusy(false);
  }
  // Turns the pair of the positions 2k and 2k + 1 of a paired board.
  MemoryTurnResult MatchPair(int k) { return Turn(2 * k, 2 * k + 1); }
  MemoryTurnResult MissPairs(int k, int l) { return Turn(2 * k, 2 * l); }

  RecordingHooks hooks;
  Random random;
  MemoryState state;
};

}  // namespace memorytest
