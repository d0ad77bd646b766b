// The Old Maid turn dispatcher: each time the room script steps, NextStep
// takes the state's snapshot and either starts one of the table's moves (the
// deal, a pair removal, a card taken, the end of the game), shows the
// standings, waits for the person's click, or ends the turn and cues the next
// step. Tick runs the tutorial's blinking hints every doit. The game also
// awards the reward triggers, keeps the statistics, saves and restores the
// snapshot and sets up the development deal from the settings file. What it
// needs of the room and the shell goes through OldMaidGameHooks, so the whole
// flow also runs headless.
#pragma once

#include <cstdint>

#include "Card/oldmaid/oldmaidai.h"
#include "Card/oldmaid/oldmaidsettings.h"
#include "Card/oldmaid/oldmaidstate.h"

class OldMaidTable;

// Reward triggers of the game.
enum OldMaidReward {
  OLDMAID_REWARD_NEVER_TROLL = 121,
  OLDMAID_REWARD_FOUR_OR_FIVE_LEFT = 122,
  OLDMAID_REWARD_TWO_OR_THREE_LEFT = 123,
  OLDMAID_REWARD_ONE_OR_NONE_LEFT = 124,
  OLDMAID_REWARD_FOUR_OF_A_KIND = 125,
  OLDMAID_REWARD_DODGED_TROLL = 126,
  OLDMAID_REWARD_PASSED_TROLL = 127,
};

// What CheckRewards is asked about.
enum OldMaidRewardCheck {
  OLDMAID_CHECK_DEALT = 0,
  OLDMAID_CHECK_PAIRS_DONE = 1,
  OLDMAID_CHECK_CARD_TAKEN = 2,
  OLDMAID_CHECK_GAME_OVER = 3,
};

// The room and the shell as the turn flow sees them. The room's version asks
// the shell; the headless driver and the tests answer for themselves.
class OldMaidGameHooks : public OldMaidHooks {
 public:
  // The signed-in person's Old Maid block: the tutorial option and the
  // statistics.
  virtual OldMaidSettings& GetSettings() = 0;
  // Saves the person's profile after the statistics changed.
  virtual void SaveUser() {}
  // The room script's step runs after the ticks.
  virtual void CueNextStep(int ticks) = 0;
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  // The character says the line; nothing waits for it.
  virtual void Speak(const CardRemark& /*chat*/) {}
  virtual void PlaySound(int /*sound*/) {}
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsReplaying() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // The development keys of the settings file: the text (empty when the key
  // is missing) and the number (the fallback when it is missing).
  virtual void GetIniString(const char* /*key*/, char* buffer, int size) {
    if (size > 0) buffer[0] = '\0';
  }
  virtual int GetIniInt(const char* /*key*/, int fallback) { return fallback; }
  // The tutorial panel, when there is one, takes the game's name and its
  // four topics, the texts' keys made from the stem ("SID_OLDMAID" gives
  // "SID_OLDMAID_TUTORIAL_SUMMARY" …).
  virtual void LoadTutorialTopics(const char* /*titleSid*/, const char* /*textStem*/) {}
};

class OldMaidGame : public OldMaidHooks {
 public:
  explicit OldMaidGame(OldMaidGameHooks& hooks) : m_rHooks(hooks) {}

  void Attach(OldMaidState* state, OldMaidAI* ai, OldMaidTable* table);
  OldMaidState& State() { return *m_pState; }
  OldMaidAI& AI() { return *m_pAI; }
  OldMaidTable& Table() { return *m_pTable; }
  OldMaidGameHooks& GameHooks() { return m_rHooks; }

  void Init();
  // A new game from its deal (the room's opening and New Game).
  void Start();
  void NextStep();
  void Tick();
  void RecordGameOver();
  void CheckRewards(int kind, int seat, int victim = -1, int slot = -1);
  // The snapshot of the last step as the saved record; RestoreState takes
  // one only when it could come from a real game (false: refused, the game
  // unchanged).
  void SaveState(OldMaidStateData& record) const { record = m_pState->snapshot; }
  bool RestoreState(const OldMaidStateData& record);
  // The development deal after the last card is dealt: the hands and the
  // dealer from the settings file, then the deal's SUMMARY lines.
  void ApplyDebugDeal();
  void CueNextStep(int ticks) { m_rHooks.CueNextStep(ticks); }
  // Asks the AI for the line and has it said.
  void Chat(int event, int seat);
  // "Player 2 has only one card to choose from" and its like.
  void LogFewCards(int neighbour);

  bool IsBusy() const { return m_bBusy; }
  void SetBusy(bool busy) { m_bBusy = busy; }
  bool IsHandDoneStarted() const { return m_bHandDoneStarted; }
  bool WereStandingsShown() const { return m_bStandingsShown; }
  // The end-of-game flags and the busy flag, cleared for a new game or a
  // restore.
  void ClearFlags();
  int GetTickCounter() const { return m_nTickCounter; }
  bool IsTutorialModeOn() { return m_rHooks.GetSettings().tutorialMode != 0; }

  // The cards' text of the development deal: the animal's name and the suit
  // digit ("Dog3", "Troll1"); "" after an assertion for a card that is none.
  static const char* GetRankName(int rank);
  static void FormatCard(char* buffer, int size, CardCode card);
  // The k-th blank-separated token of the line as a card; EMPTY_CARD when
  // the line has no such token, and after an assertion when it names no card.
  static CardCode ReadCardToken(const char* line, int k);
  static const char* GetHandKey(int seat);

  // --- OldMaidHooks: the rules' outside world ----------------------------------
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return m_rHooks.IsPlayerAI(seat); }
  void ClearRewardsBlocked() override { m_rHooks.ClearRewardsBlocked(); }
  void StopSound(int sound) override { m_rHooks.StopSound(sound); }

 private:
  bool HandleGameOver();
  void HumanStep();
  void ComputerStep();
  void EndTurn();
  void ReadDebugHand(const char* key, int seat);

  OldMaidGameHooks& m_rHooks;
  OldMaidState* m_pState = nullptr;
  OldMaidAI* m_pAI = nullptr;
  OldMaidTable* m_pTable = nullptr;
  bool m_bHandDoneStarted = false;
  bool m_bStandingsShown = false;
  bool m_bBusy = false;
  int32_t m_nTickCounter = 0;
};
