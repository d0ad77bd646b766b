// The cribbage turn dispatcher: each time the room script steps, DoTurn reads
// the phase kept in the game record and performs one step: deal, ask the
// computer, wait for the person, count, open a scoring dialog, or end the
// deal, game or match. It also awards the reward triggers and lets the
// characters comment. What it needs of the room and the shell goes through
// CribbageGameHooks, so the whole flow also runs headless.
#pragma once

#include <cstdint>

#include "Card/cribbage/cribbageai.h"
#include "Card/cribbage/cribbagestate.h"

class CribbageTable;

// Reward triggers of the game.
enum CribbageReward {
  CRIBBAGE_REWARD_MATCH = 43,
  CRIBBAGE_REWARD_GAME = 44,
  CRIBBAGE_REWARD_SKUNK = 45,
  CRIBBAGE_REWARD_DOUBLE_SKUNK = 46,
  CRIBBAGE_REWARD_PAIR_ROYAL = 47,
  CRIBBAGE_REWARD_DOUBLE_PAIR_ROYAL = 48,
  CRIBBAGE_REWARD_PLAY_RUN4 = 49,
  CRIBBAGE_REWARD_PLAY_RUN5 = 50,
  CRIBBAGE_REWARD_FIFTEENS = 51,
  CRIBBAGE_REWARD_PAIRS6 = 52,
  CRIBBAGE_REWARD_PAIRS12 = 53,
  CRIBBAGE_REWARD_RUNS2 = 54,
  CRIBBAGE_REWARD_RUNS3 = 55,
  CRIBBAGE_REWARD_RUNS4 = 56,
  CRIBBAGE_REWARD_FLUSH = 57,
  CRIBBAGE_REWARD_FLUSH_RUNS = 58,
  CRIBBAGE_REWARD_COUNT18 = 59,
  CRIBBAGE_REWARD_COUNT23 = 60,
  CRIBBAGE_REWARD_COUNT29 = 61,
};

// The room and the shell as the turn flow sees them. The room's version asks
// the shell; the headless driver and the tests answer for themselves.
class CribbageGameHooks {
 public:
  virtual ~CribbageGameHooks() = default;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) = 0;
  virtual CribbageSettings& GetSettings() = 0;
  // The room script runs DoTurn again after the ticks (below 0: at its next
  // outside cue).
  virtual void StepLater(int ticks) = 0;
  virtual bool CanSeatSpeak(int) { return true; }
  virtual bool IsCharacterSpeechOn() { return true; }
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual const char* GetPlayerName(int seat) { return seat == 0 ? "South" : "North"; }
  // A character speaks the line; with cue set the room script steps once it
  // is spoken.
  virtual void Speak(const CardRemark& /*chat*/, bool cue) {
    if (cue) StepLater(0);
  }
  // A message box with an OK button (string ids; the name fills the format).
  virtual void ShowMessage(const char* /*textSid*/, const char* /*captionSid*/, const char* /*name*/) {}
  virtual void EnableSaveMenuItem(bool) {}
  virtual void SaveUser() {}
  // Plays the win animation and steps the room script when it ends.
  virtual void PlayWinAnimation(int /*seat*/) { StepLater(0); }
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsShowingStandings() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  virtual void ClearRewardsBlocked() {}
  // The person's entry in a muggins dialog (the count they claim).
  virtual int ClaimCount(int /*seat*/, int actual, bool /*isCrib*/) { return actual; }
  // A play is on the table; the dialogs and scripts report what they did.
  virtual void Played(int /*seat*/, CardCode /*card*/) {}
  // The tutorial panel takes the game's four topics, when there is one.
  virtual void LoadTutorialTopics() {}
};

class CribbageGame : public CribbageHooks {
 public:
  explicit CribbageGame(CribbageGameHooks& hooks);
  ~CribbageGame() override;

  void Attach(CribbageState* state, CribbageAI* ai, CribbageTable* display);
  CribbageState& State() { return *m_pState; }
  CribbageAI& AI() { return *m_pAI; }
  CribbageTable& Display() { return *m_pDisplay; }
  CribbageGameHooks& GameHooks() { return m_rHooks; }

  // Called by the room once, right after making the game.
  void LoadTutorialTopics() { m_rHooks.LoadTutorialTopics(); }
  void StartMatch();
  void DoTurn();
  void PutCardsInCrib(int seat, const CardCode* cards, int index1, int index2);
  void SayGo();
  // The comment is spoken, then the room script steps.
  void SpeakComment(int event, bool humanSpeaks) override;
  // The comment is spoken and the flow goes on by itself.
  void SayComment(int event, int seat);
  void CheckRewardTriggers(int kind, int seat, int points, bool isCrib);
  void RecordMatchResult();

  // --- CribbageHooks: the rules' outside world --------------------------------
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return m_rHooks.IsPlayerAI(seat); }
  bool CanSeatSpeak(int seat) override { return m_rHooks.CanSeatSpeak(seat); }
  CribbageSettings& GetSettings() override { return m_rHooks.GetSettings(); }
  void ClearTable() override;
  void RefreshCrib() override;
  void DimPlayedCards() override;
  void DimSeat(int seat) override;
  void ShowPegPoints(bool heels, bool go, int goSeat) override;
  void HidePegPoints() override;
  void ResetPegs() override;
  void ShowGoButton(bool show, bool enable) override;
  void MovePeg(bool advanceSeatAfter, bool pegOtherSeat) override;
  void StepLater(int ticks) override { m_rHooks.StepLater(ticks); }
  int GetGamePause() override { return m_rHooks.GetGameSpeed(2); }
  void PlayScored(int seat, const CribbageTrickInfo& info) override;
  void ClearRewardsBlocked() override { m_rHooks.ClearRewardsBlocked(); }

  // The seat and kind of the n-th claim asked before the quick counts: the
  // people's own counts in the order they are counted, at most two.
  bool GetQuickClaim(int n, int& seat, bool& isCrib) const;

 private:
  void Deal();
  void ChooseCribCards();
  void PlayTurn();
  void CountHand(bool isDealer);
  void CountCrib();
  void FinishCount(bool isCrib);
  // Seat 0's best true count of a hand or crib, for the statistics.
  void RecordBestCount(int seat, int points, bool isCrib);
  void OpenMuggins(bool isCrib);
  void StartQuickCount();
  void OpenQuickMuggins(int n);
  void EndDeal();
  void EndGame();
  void EndMatch();

  CribbageGameHooks& m_rHooks;
  CribbageState* m_pState = nullptr;
  CribbageAI* m_pAI = nullptr;
  CribbageTable* m_pDisplay = nullptr;
};
