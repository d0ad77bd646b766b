// The Gin turn dispatcher and move starter. The room script's step calls
// NextStep, which decides the single next thing to happen from the state: a
// comment of the computer character, the deal, scoring a finished hand, the
// end of a match, the standings, the next hand, a pause or a move of the
// computer seat, or waiting for the human. Moves are carried out by scripts
// that change the state when their card arrives and cue the step again.
// GinGame also gives the rewards, records the statistics and applies the
// development deal.
#pragma once

#include <string>

#include "Card/gin/ginai.h"
#include "Card/gin/ginstate.h"
#include "kivlib/kivobject.h"

class GinScript;

// Reward triggers of Gin Rummy.
constexpr int GIN_TRIGGER_MATCH_WON = 72;
constexpr int GIN_TRIGGER_MATCH_SHUTOUT = 73;
constexpr int GIN_TRIGGER_GAME_WON = 74;
constexpr int GIN_TRIGGER_GAME_SHUTOUT = 75;
constexpr int GIN_TRIGGER_SIX_BOXES = 76;
constexpr int GIN_TRIGGER_HAND_WON = 77;
constexpr int GIN_TRIGGER_TWO_SETS_OF_FOUR = 78;
constexpr int GIN_TRIGGER_RUN_OF_SEVEN = 79;
constexpr int GIN_TRIGGER_FIRST_DISCARD_KNOCK = 80;
constexpr int GIN_TRIGGER_KNOCK_ONE_MELD = 81;
constexpr int GIN_TRIGGER_GIN_THREE_MELDS = 82;
constexpr int GIN_TRIGGER_FIRST_DISCARD_GIN = 83;
constexpr int GIN_TRIGGER_GIN_TWO_MELDS = 84;
constexpr int GIN_TRIGGER_GIN_ONE_MELD = 85;
constexpr int GIN_TRIGGER_UNDERCUT = 86;
constexpr int GIN_TRIGGER_UNDERCUT_LAYING_OFF_FOUR = 87;

// Kinds of GiveRewards.
constexpr int GIN_REWARDS_HAND = 0;
constexpr int GIN_REWARDS_GAME = 1;
constexpr int GIN_REWARDS_MATCH = 2;

// What the turn flow asks of its room and the shell: the room script's cues,
// the scripts, the table display, speech, rewards and the user's profile.
class GinRoomHooks {
 public:
  virtual ~GinRoomHooks() = default;

  virtual bool IsTutorialActive() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  // The room's development hook at a point of the flow (1: a match starts).
  virtual void DebugHook(int point) = 0;
  // Shell::GetGameSpeed of that kind.
  virtual int GetGameSpeed(int kind) = 0;
  // The room script's state 1 runs again after that many ticks.
  virtual void CueStep(int ticks) = 0;
  // The room script waits in state 1 for a cue from elsewhere.
  virtual void WaitForCue() = 0;
  // Runs the script as the room script's child; it cues the step itself.
  virtual void StartChildScript(GinScript* script) = 0;
  // The line is said; when it is over the step is cued after cueTicks.
  virtual void Say(const CardRemark& line, int cueTicks) = 0;
  virtual void RefreshDisplay() = 0;
  // Opens the end-of-hand standings; closing them cues the step.
  virtual void ShowStandings() = 0;
  virtual bool IsShowingStandings() = 0;
  // Plays the win animation for the seat; its end cues the step.
  virtual void PlayWinAnimation(int winner) = 0;
  virtual bool AreRewardsEnabled() = 0;
  virtual void GiveReward(int seat, int trigger) = 0;
  virtual void SaveUser() = 0;
  virtual void ShowMessage(const std::string& text, const char* captionKey) = 0;
  virtual const char* GetString(const char* sid) = 0;
  // The application settings' development keys.
  virtual int GetIniInt(const char* key, int fallback) = 0;
  virtual std::string GetIniString(const char* key, size_t maxLength) = 0;
};

class GinGame : public kivObject {
 public:
  GinGame(GinState& state, GinAI& ai, GinRoomHooks& room, Random& random);
  ~GinGame() override = default;

  void StartMatch();
  void NextStep();

  // Move starters: the human's input and the computer seat come here.
  void DrawFromStock(int seat);
  void DrawFromDiscards(int seat);
  void Discard(int seat, CardCode card, bool knock);
  void Pass(int seat);

  void GiveRewards(int kind);
  void RecordStatistics();

  void ApplyDebugDeal();
  void ReadDebugHand(const char* key, int seat);
  void ReadDebugDrawPile();

  GinState& State() { return m_rState; }
  GinRoomHooks& Room() { return m_rRoom; }
  Random& Generator() { return m_rRandom; }

 private:
  bool IsComputer(int seat) { return !m_rRoom.IsPlayerHuman(seat); }
  void LogSummary(int seat);

  GinState& m_rState;
  GinAI& m_rAI;
  GinRoomHooks& m_rRoom;
  Random& m_rRandom;
};

// The short code of a card for the move log ("8H"), "--" for none.
std::string GinCardText(CardCode card);
