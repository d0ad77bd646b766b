// The Rummy turn controller: each time the room script steps, Continue
// lets the computer's character remark on a pending event, deals, reckons a
// finished hand (rewards, the remark, the win animation, the results, then
// the next hand or game), waits for the person, or gives the computer its
// think delay and then its turn. Discard is the one way a turn ends, with
// the checks that keep a turn open while a meld is unsound or the card taken
// from the pile is still in hand. The moves the rules and the computer start
// are the table's to show (RummyTable, whose base does them at once); what
// the controller needs of the room and the shell goes through
// RummyGameHooks, so the whole flow also runs headless.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/rummy/rummyhooks.h"

class Random;
class RummyAI;
class RummyState;
class RummyTable;

enum RummyReward {
  RUMMY_REWARD_GAME_WON = 165,
  RUMMY_REWARD_HAND_125 = 166,
  RUMMY_REWARD_HAND_150 = 167,
  RUMMY_REWARD_ACE_SET = 168,
  RUMMY_REWARD_LONG_MELD = 169,
  RUMMY_REWARD_TOOK_DISCARD = 170,
};

// What CheckRewards is asked about.
enum RummyRewardCheck {
  RUMMY_CHECK_GAME_OVER = 1,
  RUMMY_CHECK_TURN = 2,
  RUMMY_CHECK_HAND_OVER = 3,
};

// The room and the shell as the controller sees them. The room's version
// asks the shell; the simulator and the tests answer for themselves.
class RummyGameHooks {
 public:
  virtual ~RummyGameHooks() = default;

  // The signed-in person's Rummy block: the options and the statistics.
  virtual RummySettings& GetSettings() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual bool IsPlayerAI(int seat) { return !IsPlayerHuman(seat); }
  // The room script's controller step runs after the ticks.
  virtual void CueNextStep(int ticks) = 0;
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual void ClearRewardsBlocked() {}
  // A rule message box with its OK button (string ids of caption and text).
  virtual void ShowRuleMessage(const char* /*titleSid*/, const char* /*textSid*/) {}
  virtual void PlayGameSound(int /*sound*/) {}
  // The character says the line; the end of the speech steps the
  // controller.
  virtual void Speak(const CardRemark& /*remark*/) { CueNextStep(0); }
  // The seat's win animation; its end steps the controller.
  virtual void PlayWinAnimation(int /*seat*/) { CueNextStep(0); }
  // Saves the person's profile after the statistics changed.
  virtual void SaveUser() {}
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsShowingStandings() { return false; }
  // The current game's descriptor lets this room earn rewards.
  virtual bool AllowsRewards() { return true; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // The tutorial panel, when there is one, takes the game's name and its
  // four topics, the texts' keys made from the stem.
  virtual void LoadTutorialTopics(const char* /*titleSid*/, const char* /*textStem*/) {}
};

class RummyGame : public RummyHooks {
 public:
  RummyGame(RummyGameHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

  void Attach(RummyState* state, RummyAI* ai, RummyTable* table);
  RummyState& State() { return *m_pState; }
  RummyAI& AI() { return *m_pAI; }
  RummyTable& Table() { return *m_pTable; }
  RummyGameHooks& GameHooks() { return m_rHooks; }
  Random& GetRandom() { return m_rRandom; }

  void LoadTutorialTopics();
  // A new game from its first deal (the room's opening and a new game after
  // a won one).
  void StartGame();
  // New Game: no move left running, a dealer drawn, a new game.
  void NewGame();
  // One controller step (the room script's state 1).
  void Continue();
  void CueNextStep(int ticks) { m_rHooks.CueNextStep(ticks); }
  // The seat draws from the stock (the table shows it).
  void DrawFromStock(int seat);
  // Ends the seat's turn with the discard (EMPTY_CARD: the seat went out by
  // laying out its last card); x and y are where the table lets the card
  // go. False when a check keeps the turn open (with its message for a
  // person).
  bool Discard(int seat, CardCode card, int x, int y);
  void RecordStatistics();
  void CheckRewards(int kind);

  // --- RummyHooks: the rules' and the computer's outside world --------------------
  RummySettings& GetSettings() override { return m_rHooks.GetSettings(); }
  bool IsPlayerHuman(int seat) override { return m_rHooks.IsPlayerHuman(seat); }
  void ClearRewardsBlocked() override { m_rHooks.ClearRewardsBlocked(); }
  void ShowRuleMessage(const char* titleSid, const char* textSid) override {
    m_rHooks.ShowRuleMessage(titleSid, textSid);
  }
  void PlayGameSound(int sound) override { m_rHooks.PlayGameSound(sound); }
  void CueRoomScript(int ticks) override { m_rHooks.CueNextStep(ticks); }
  int GetGameSpeed(int kind) override { return m_rHooks.GetGameSpeed(kind); }
  void CheckTurnRewards() override { CheckRewards(RUMMY_CHECK_TURN); }
  void StartTakeDiscards(int seat, int index) override;
  void StartDrawFromStock(int seat) override { DrawFromStock(seat); }
  void StartMelds(int seat, const RummyMove* moves, int count) override;
  void Discard(int seat, CardCode card) override { Discard(seat, card, 0, 0); }

 private:
  // The hand's end, one part a step; false when there is nothing left of it.
  void HandOverStep();

  RummyGameHooks& m_rHooks;
  Random& m_rRandom;
  RummyState* m_pState = nullptr;
  RummyAI* m_pAI = nullptr;
  RummyTable* m_pTable = nullptr;
};
