// The Go Fish turn controller: each time the room script steps, NextStep
// looks at the state's stage and starts the table's move that comes next,
// lets the computer player choose an ask or a fish, waits for the person, or
// ends the game (statistics, rewards, the closing line, the win animation,
// the standings and the next game). It turns the person's presses into
// choices, awards the game's reward triggers and applies the development
// deal keys. What it needs of the room and the shell goes through
// GoFishGameHooks, so the whole flow also runs headless.
#pragma once

#include <cstdint>
#include <string>

#include "Card/gofish/gofishai.h"
#include "Card/gofish/gofishstate.h"

class GoFishTable;

enum GoFishReward {
  GOFISH_REWARD_WON = 88,
  GOFISH_REWARD_SEVEN_BOOKS = 89,
  GOFISH_REWARD_EIGHT_BOOKS = 90,
  GOFISH_REWARD_NINE_BOOKS = 91,
  GOFISH_REWARD_DEALT_BOOK = 92,
  GOFISH_REWARD_LUCKY_DRAW = 93,
  GOFISH_REWARD_FISHED_BOOK = 94,
  GOFISH_REWARD_TWO_PLAYERS = 95,
  GOFISH_REWARD_THREE_FROM_ONE = 96,
  GOFISH_REWARD_THIRD_BOOK = 97,
  GOFISH_REWARD_REFILLED = 98,
};

// What GiveRewards is told happened.
enum GoFishRewardKind {
  GOFISH_REWARDS_REFILL = 0,
  GOFISH_REWARDS_LUCKY = 1,
  GOFISH_REWARDS_BOOK = 2,
  GOFISH_REWARDS_GAME_OVER = 3,
};

// The room and the shell as the turn flow sees them. The room's version asks
// the shell; the headless driver and the tests answer for themselves.
class GoFishGameHooks {
 public:
  virtual ~GoFishGameHooks() = default;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  virtual GoFishSettings& GetSettings() = 0;
  // The room script's step runs after the ticks.
  virtual void CueNextStep(int ticks) = 0;
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual const char* GetPlayerName(int seat) { return GoFishSeatName(seat); }
  virtual const char* GetString(const char* sid) { return sid; }
  virtual bool CanCharacterSpeak(int /*seat*/) { return false; }
  virtual bool IsCharacterSpeechOn() { return false; }
  virtual int GetCharacterSituation(int /*seat*/, int /*column*/) { return -1; }
  // The seat's character says the line (when there is one and speech is
  // on); with cueNextStep the room script steps after it, or after the delay
  // when nothing is said.
  virtual void Speak(const GoFishChat& /*chat*/, bool cueNextStep, int delay) {
    if (cueNextStep) CueNextStep(delay);
  }
  virtual void RedrawAll() {}
  // Plays the win animation and steps the room script when it ends.
  virtual void PlayWinAnimation(int /*seat*/) { CueNextStep(0); }
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsReplaying() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  virtual void ClearRewardsBlocked() {}
  // The user's Go Fish block (null when none), and saving the profile.
  virtual GoFishSettings* GetUserRecord() { return nullptr; }
  virtual void SaveUser() {}
  // The tutorial panel takes the game's topics, when there is one.
  virtual void LoadTutorialTopics() {}
  // The development keys of the settings file.
  virtual std::string GetDevelopmentString(const char* /*key*/, size_t /*maxLength*/) { return std::string(); }
  virtual int GetDevelopmentInt(const char* /*key*/, int fallback) { return fallback; }
};

class GoFishGame : public GoFishHooks {
 public:
  explicit GoFishGame(GoFishGameHooks& hooks) : m_rHooks(hooks) {}

  void Attach(GoFishState* state, GoFishAI* ai, GoFishTable* table);
  GoFishState& State() { return *m_pState; }
  GoFishAI& AI() { return *m_pAI; }
  GoFishTable& Table() { return *m_pTable; }
  GoFishGameHooks& GameHooks() { return m_rHooks; }

  void Init();
  void NewGame();
  void NextStep();
  void NextTurn(bool advance);
  // The person chose whom to ask, and the card whose rank he asks for, in
  // either order; the ask starts once both are chosen.
  void ChoosePlayer(int p);
  void ChooseCard(int index);
  void RecordResult();
  void GiveRewards(int kind, int seat);
  void ApplyDebugDeal();
  // Takes a checked block as the game now (the backup too) and goes on from
  // it.
  void RestoreState(const GoFishStateBlock& block);
  // The computer player's line for the moment, spoken by the room.
  void Say(int situation, int count, bool cueNextStep = false, int delay = 0);

  bool IsBusy() const { return m_bBusy; }
  void SetBusy(bool busy) { m_bBusy = busy; }
  bool WasWinAnimationShown() const { return m_bWinAnimationShown; }
  void CueNextStep(int ticks) { m_rHooks.CueNextStep(ticks); }
  int GameSpeed(int kind) { return m_rHooks.GetGameSpeed(kind); }

  // --- GoFishHooks: the rules' outside world -------------------------------------
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return m_rHooks.IsPlayerAI(seat); }
  bool CanCharacterSpeak(int seat) override { return m_rHooks.CanCharacterSpeak(seat); }
  int GetCharacterSituation(int seat, int column) override { return m_rHooks.GetCharacterSituation(seat, column); }
  GoFishSettings& GetSettings() override { return m_rHooks.GetSettings(); }
  void ClearRewardsBlocked() override { m_rHooks.ClearRewardsBlocked(); }
  const char* GetPlayerName(int seat) override { return m_rHooks.GetPlayerName(seat); }
  const char* GetString(const char* sid) override { return m_rHooks.GetString(sid); }
  void ForgetHand() override {
    if (m_pAI) m_pAI->Forget();
  }

 private:
  void HandleGameOver();
  void StartAskIfChosen();
  bool DoesAnyOpponentHoldCards() const;

  GoFishGameHooks& m_rHooks;
  GoFishState* m_pState = nullptr;
  GoFishAI* m_pAI = nullptr;
  GoFishTable* m_pTable = nullptr;
  bool m_bBusy = false;
  bool m_bWinAnimationShown = false;
};
