// The Crazy Eights turn controller: each time the room script steps, NextStep
// performs one step of the game (a chat line, the look-away prompt, the deal,
// the end of a hand or game, a computer's move, an automatic draw) or returns
// to wait for the person, and every step leaves something to step the room
// script again. Its progress lives in the state block, so a saved game picks
// up where it was. It awards the game's reward triggers and keeps the
// statistics. What it needs of the room and the shell goes through
// CrazyGameHooks, so the whole flow also runs headless.
#pragma once

#include <cstdint>

#include "Card/crazy/crazyai.h"
#include "Card/crazy/crazystate.h"

class CrazyTable;

// Reward triggers of the game.
enum CrazyReward {
  CRAZY_REWARD_GAME_WON = 36,
  CRAZY_REWARD_SHUTOUT = 37,
  CRAZY_REWARD_WON_FROM_TEN = 38,
  CRAZY_REWARD_SIX_IN_A_ROW = 39,
  CRAZY_REWARD_NO_DRAW = 40,
  CRAZY_REWARD_THREE_TWOS = 41,
  CRAZY_REWARD_FOUR_TWOS = 42,
};

// One topic of the game's tutorial panel (caption and text ids).
struct CrazyTutorialTopic {
  const char* caption;
  const char* text;
};
constexpr int CRAZY_TUTORIAL_TOPICS = 4;
constexpr int CRAZY_TUTORIAL_WIDTH = 600;

// The room and the shell as the turn flow sees them. The room's version asks
// the shell; the headless driver and the tests answer for themselves.
class CrazyGameHooks {
 public:
  virtual ~CrazyGameHooks() = default;
  virtual bool IsPlayerEmpty(int seat) = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  virtual CrazySettings& GetSettings() = 0;
  // The room script's step runs after the ticks (below 0: at its next
  // outside cue).
  virtual void CueNextStep(int ticks) = 0;
  // A computer seat to voice a line for the table (draw picks among them).
  virtual int PickRandomComputerSeat(int draw) {
    return PickComputerSeat(draw, [this](int seat) { return IsPlayerAI(seat); });
  }
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual const char* GetPlayerName(int seat);
  // The character speaks the line, then the room script steps.
  virtual void Speak(const CardRemark& /*chat*/, int /*delay*/) { CueNextStep(0); }
  // A modal message box (string ids; the name fills the format).
  virtual void ShowMessage(const char* /*textSid*/, const char* /*captionSid*/, const char* /*name*/) {}
  virtual void RedrawAll() {}
  // Plays the win animation and steps the room script when it ends.
  virtual void PlayWinAnimation(int /*seat*/) { CueNextStep(0); }
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsShowingStandings() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  virtual void ClearRewardsBlocked() {}
  // The Crazy Eights block of the player at the seat (null when none), and
  // saving that player's profile.
  virtual CrazySettings* GetPlayerSettings(int /*seat*/) { return nullptr; }
  virtual void SavePlayer(int /*seat*/) {}
  // The tutorial panel takes the game's topics, when there is one.
  virtual void LoadTutorialTopics(const char* /*titleSid*/, const CrazyTutorialTopic* /*topics*/, int /*count*/,
                                  int /*width*/) {}
  // A card is about to move for the seat (EMPTY_CARD: a draw).
  virtual void Moving(int /*seat*/, CardCode /*card*/) {}
};

class CrazyGame : public CrazyHooks {
 public:
  explicit CrazyGame(CrazyGameHooks& hooks);
  ~CrazyGame() override;

  void Attach(CrazyState* state, CrazyAI* ai, CrazyTable* display);
  CrazyState& State() { return *m_pState; }
  CrazyAI& AI() { return *m_pAI; }
  CrazyTable& Display() { return *m_pDisplay; }
  CrazyGameHooks& GameHooks() { return m_rHooks; }

  void Init();
  void StartGame();
  void NextStep();
  // A move of the current player; EMPTY_CARD draws.
  void TakeTurn(int seat, CardCode card);
  void ChooseSuit(int seat, int suit);
  void Pass();
  void RecordGameStatistics();
  void CheckRewards(int kind, int seat);
  void CueNextStep(int ticks) { m_rHooks.CueNextStep(ticks); }
  static const char* GetSeatName(int seat);

  // --- CrazyHooks: the rules' outside world ------------------------------------
  bool IsPlayerEmpty(int seat) override { return m_rHooks.IsPlayerEmpty(seat); }
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return m_rHooks.IsPlayerAI(seat); }
  CrazySettings& GetSettings() override { return m_rHooks.GetSettings(); }
  int PickRandomComputerSeat(int draw) override { return m_rHooks.PickRandomComputerSeat(draw); }
  void ClearRewardsBlocked() override { m_rHooks.ClearRewardsBlocked(); }

 private:
  bool HandleHandEnd();
  void PlayTurn();

  CrazyGameHooks& m_rHooks;
  CrazyState* m_pState = nullptr;
  CrazyAI* m_pAI = nullptr;
  CrazyTable* m_pDisplay = nullptr;
  bool m_bEndOfGameRequested = false;
};
