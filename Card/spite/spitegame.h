// The Spite and Malice turn controller: each time the room script steps,
// DoTurnStep takes one step of the game (a remark, the deal, a computer
// move, a pass, the scoring of a finished game, the end of a match with its
// win animation, the standings, the next game or match) or returns to wait
// for the person's drag or click; every step leaves something that steps the
// room script again. Its progress lives in the state block, so a saved game
// picks up where it was. It awards the game's reward triggers and keeps the
// statistics. What it needs of the room and the shell goes through
// SpiteGameHooks, so the whole flow also runs headless.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/spite/spiteai.h"
#include "Card/spite/spitehooks.h"
#include "Card/spite/spitestate.h"

class SpiteTable;

// Reward triggers of the game.
enum SpiteReward {
  SPITE_REWARD_GAME_WON = 264,
  SPITE_REWARD_FIVE_PAYOFF = 265,
  SPITE_REWARD_SIX_PAYOFF = 266,
  SPITE_REWARD_SEVEN_PAYOFF = 267,
  SPITE_REWARD_EIGHT_PAYOFF = 268,
  SPITE_REWARD_NINE_PAYOFF = 269,
  SPITE_REWARD_HAND_EMPTIED = 270,
  SPITE_REWARD_NEXT_HIGHER = 271,
  SPITE_REWARD_NEXT_LOWER = 272,
};

// What CheckReward is told about.
enum SpiteRewardCheck {
  SPITE_CHECK_PAYOFF_PLAYED = 0,
  SPITE_CHECK_HAND_EMPTIED = 1,
  SPITE_CHECK_DISCARD = 3,
  SPITE_CHECK_GAME_SCORED = 4,
  SPITE_CHECK_MATCH_OVER = 5,
};

// The room and the shell as the turn flow sees them. The room's version asks
// the shell; the headless driver and the tests answer for themselves.
class SpiteGameHooks {
 public:
  virtual ~SpiteGameHooks() = default;
  virtual SpiteSettings& GetSettings() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  virtual void ClearRewardsBlocked() {}
  virtual void PlaySound(int32_t /*id*/) {}
  // The room script's step runs after the ticks.
  virtual void CueNextStep(int ticks) = 0;
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  // The character says the line, then the room script steps.
  virtual void Speak(const CardRemark& /*chat*/) { CueNextStep(0); }
  // A message box (string id; the seat's name fills the format).
  virtual void ShowMessage(const char* /*textSid*/, int /*seat*/) {}
  // The win animation for the seat; the room script steps when it ends.
  virtual void PlayWinAnimation(int /*seat*/) { CueNextStep(0); }
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsShowingStandings() { return false; }
  // The room's rewards-blocked flag is clear (a restored game blocks them
  // until the next match).
  virtual bool AllowsRewards() { return true; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // Saves the person's profile after the statistics changed.
  virtual void SaveUser() {}
  // The tutorial panel takes the game's four topics, when there is one.
  virtual void LoadTutorialTopics() {}
};

class SpiteGame : public SpiteHooks {
 public:
  explicit SpiteGame(SpiteGameHooks& hooks) : m_rHooks(hooks) {}

  void Attach(SpiteState* state, SpiteAI* ai, SpiteTable* table);
  SpiteState& State() { return *m_pState; }
  SpiteAI& AI() { return *m_pAI; }
  SpiteTable& Table() { return *m_pTable; }
  SpiteGameHooks& GameHooks() { return m_rHooks; }

  void LoadTutorial() { m_rHooks.LoadTutorialTopics(); }
  // A new match (the room's opening, New Game, a restart after options).
  void StartMatch();
  void DoTurnStep();
  // The reward check of a human's move (the rules call it too) or of a
  // scored game.
  void CheckReward(int event, CardCode card) override;
  void CueNextStep(int ticks) { m_rHooks.CueNextStep(ticks); }

  // The block at the start of the last step: what a saved game stores.
  const SpiteStateBlock& GetSnapshot() const { return m_oSnapshot; }
  void TakeSnapshot() { m_oSnapshot = m_pState->block; }
  // Takes a sound block as the game (false, the game unchanged, for one
  // that could not come from a game); the next step resumes it.
  bool RestoreState(const SpiteStateBlock& block);

  // --- SpiteHooks: the rules' outside world ------------------------------------
  SpiteSettings& GetSettings() override { return m_rHooks.GetSettings(); }
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return m_rHooks.IsPlayerAI(seat); }
  void ClearRewardsBlocked() override { m_rHooks.ClearRewardsBlocked(); }
  void PlaySound(int32_t id) override { m_rHooks.PlaySound(id); }
  // The table runs the refill after a dragged card itself, once the move's
  // own checks and rewards are done (SpiteTable::DropCard).
  void StartRefill(int, bool) override {}
  bool DumpsPiles() override { return m_bDumpsPiles; }
  void SetDumpsPiles(bool on) { m_bDumpsPiles = on; }

 private:
  bool RewardsAllowed();
  bool HandleGameOver();
  void PlayTurn();
  // The user's profile: a scored game, then the end of a match.
  void CountGame(int winner);
  void CountMatch(int winner);

  SpiteGameHooks& m_rHooks;
  SpiteState* m_pState = nullptr;
  SpiteAI* m_pAI = nullptr;
  SpiteTable* m_pTable = nullptr;
  SpiteStateBlock m_oSnapshot;
  bool m_bDumpsPiles = true;
};
