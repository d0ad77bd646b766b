// A Gin table without a window or a shell: the rules, the computer player
// and the real turn flow (GinGame::NextStep) on a room that runs every
// script, comment, standings and win animation at once (game speed 0). The
// pellor-gin tool and the tests play with it; seat 0 may be made human, and
// then the table waits for the test's moves.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Card/gin/ginai.h"
#include "Card/gin/ginhooks.h"
#include "Card/gin/ginstate.h"
#include "Card/gin/room/gingame.h"
#include "kivlib/platform/random.h"

// The rules' questions: a settings block of its own with the usual
// defaults, and a human seat when one is set.
class TableGinHooks : public GinHooks {
 public:
  TableGinHooks() { GinState::SetDefaultSettings(block); }
  uint8_t* GetSettingsBlock() override { return block; }
  bool IsTutorialActive() override { return tutorial; }
  bool IsPlayerHuman(int seat) override { return seat == humanSeat; }
  void ClearRewardsBlocked() override { ++rewardsUnblocked; }

  uint8_t block[GIN_SETTINGS_SIZE] = {};
  bool tutorial = false;
  int humanSeat = -1;  // none: two computer seats
  int rewardsUnblocked = 0;
};

// The room as the turn flow sees it, doing everything at once and recording
// what was asked of it.
class TableGinRoom : public GinRoomHooks {
 public:
  explicit TableGinRoom(TableGinHooks& hooks) : m_rHooks(hooks) {}

  bool IsTutorialActive() override { return m_rHooks.tutorial; }
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  void DebugHook(int) override {}
  // The computer's pause; every animation is instant.
  int GetGameSpeed(int kind) override { return kind == 2 ? pauseTicks : 0; }
  void CueStep(int ticks) override;
  void WaitForCue() override {}
  void StartChildScript(GinScript* script) override;
  void Say(const CardRemark& line, int cueTicks) override;
  void RefreshDisplay() override {}
  void ShowStandings() override;
  bool IsShowingStandings() override { return false; }
  void PlayWinAnimation(int winner) override;
  bool AreRewardsEnabled() override { return rewardsEnabled; }
  void GiveReward(int seat, int trigger) override;
  void SaveUser() override { ++saves; }
  void ShowMessage(const std::string& text, const char* captionKey) override;
  const char* GetString(const char* sid) override;
  int GetIniInt(const char* key, int fallback) override;
  std::string GetIniString(const char* key, size_t maxLength) override;

  // Whether a cue is pending, and takes it.
  bool TakeCue();

  int pauseTicks = 0;
  bool rewardsEnabled = true;
  std::vector<int> rewards;  // the triggers given to seat 0, in order
  std::vector<CardRemark> lines;
  std::vector<std::string> messages;
  std::map<std::string, std::string> ini;
  int cues = 0;
  int pauses = 0;  // cues with a delay (the computer's pauses), speech aside
  int standings = 0;
  int winAnimations = 0;
  int saves = 0;

 private:
  TableGinHooks& m_rHooks;
  bool m_bCuePending = false;
};

// What went wrong over the matches played, for the tool's verdict.
struct GinPlayTally {
  int matches = 0;
  int games = 0;
  int hands = 0;
  int voidHands = 0;
  int gins = 0;
  int undercuts = 0;
  int badSteps = 0;    // steps after which the 52 cards were not all there once
  int badScores = 0;   // scored hands whose scores did not add up
  int stuck = 0;       // matches that stopped without waiting for anybody
};

class GinTable {
 public:
  explicit GinTable(std::optional<uint32_t> seed);

  GinState& State() { return m_oState; }
  GinGame& Game() { return m_oGame; }
  GinAI& AI() { return m_oAI; }
  TableGinHooks& Hooks() { return m_oHooks; }
  TableGinRoom& Room() { return m_oRoom; }
  const GinPlayTally& Tally() const { return m_oTally; }
  void SetOutput(std::ostream* out) { m_pOut = out; }

  // Runs NextStep while a cue is pending (until a human seat must act), and
  // stops once a match after stopAfterMatch has begun (none: -1).
  void Run(int stopAfterMatch = -1);
  // StartMatch, then steps until the next match has begun (or a human
  // seat must act); true when the match finished.
  bool PlayMatch();

 private:
  void CheckStep();
  void WriteHand();

  Random m_oRandom;
  TableGinHooks m_oHooks;
  TableGinRoom m_oRoom;
  GinState m_oState;
  GinAI m_oAI;
  GinGame m_oGame;
  GinPlayTally m_oTally;
  std::ostream* m_pOut = nullptr;
};
