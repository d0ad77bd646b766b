// The Gin room as far as the turn flow needs it: it owns the rules, the
// computer player and the turn flow for its lifetime, runs the room script
// whose state 1 is the turn step, and answers the flow's requests from the
// shell. Until the table is drawn, scripts act at once (game speed 0), the
// display refreshes nothing and the standings close as soon as they open.
#pragma once

#include <memory>
#include <string>

#include "Card/cardroom.h"
#include "Card/gin/room/gingame.h"
#include "Card/gin/room/ginshellhooks.h"

class kivScript;

class GinRoom : public CardRoom, public GinRoomHooks {
 public:
  explicit GinRoom(Random& random);
  // With the program's generator (the descriptor's room).
  GinRoom();
  ~GinRoom() override;

  // Makes the room script and starts the first match.
  void StartGame();
  GinState& State() { return m_oState; }
  GinGame& Game() { return m_oGame; }

  // Runs the script as the room script's child: at game speed 0 the move
  // is applied at once, and the script cues the step itself.
  void StartChildScript(GinScript* script) override;
  void CueStep(int ticks) override;

  bool IsTutorialActive() override { return CardRoom::IsTutorialActive(); }
  bool IsShowingStandings() override { return CardRoom::IsShowingStandings(); }
  bool IsPlayerHuman(int seat) override;
  void DebugHook(int point) override { Room::DebugHook(point); }
  int GetGameSpeed(int kind) override;
  void WaitForCue() override;
  void Say(const GinChatLine& line, int cueTicks) override;
  void RefreshDisplay() override {}
  void ShowStandings() override;
  void PlayWinAnimation(int winner) override;
  bool AreRewardsEnabled() override;
  void GiveReward(int seat, int trigger) override;
  void SaveUser() override;
  void ShowMessage(const std::string& text, const char* captionKey) override;
  const char* GetString(const char* sid) override;
  int GetIniInt(const char* key, int fallback) override;
  std::string GetIniString(const char* key, size_t maxLength) override;

 private:
  ShellGinHooks m_oHooks;
  Random& m_rRandom;
  GinState m_oState;
  GinAI m_oAI;
  GinGame m_oGame;
  kivScript* m_poRoomScript = nullptr;
};
