// The Crook controller: each time the room script steps, Step takes the
// state's snapshot and deals, refills the hands, ends a round with its
// most-cards bonus (and a game with its statistics and rewards), has the
// win animation play for a person's win, opens the standings (whose OK
// steps on to the next round or game), or lets the computer player make
// one step of its move; a person's seat waits for the clicks and buttons,
// which come in as the moves below, with their sounds. It also keeps the
// statistics and reward triggers of the game. What it needs of the room and
// the shell goes through CrookGameHooks, and the table it shows things on is
// a CrookTable, so the whole flow runs headless.
#pragma once

#include <cstdint>

#include "Card/crook/crookstate.h"

class CrookAI;
class CrookGame;

// Reward triggers of the game.
enum CrookReward {
  CROOK_REWARD_GAME_WON = 273,
  CROOK_REWARD_SMALL_TAKE = 274,  // the table cleared taking up to 3 cards
  CROOK_REWARD_TAKE_4 = 275,      // 276, 277, 278: 5, 6, 7 cards
  CROOK_REWARD_TAKE_5 = 276,
  CROOK_REWARD_TAKE_6 = 277,
  CROOK_REWARD_TAKE_7 = 278,
  CROOK_REWARD_TAKE_8 = 279,      // 8 or more
  CROOK_REWARD_RED_TAKE = 280,    // exactly a diamond and a heart
};

// Sounds of the moves.
constexpr int CROOK_SOUND_CLEARED = 4009;
constexpr int CROOK_SOUND_MOVE = 4014;
constexpr int CROOK_SOUND_REFUSED = 4023;

// The room and the shell as the flow sees them beyond the rules' hooks. The
// defaults answer for the tests and the simulator: the celebration is over
// at once.
class CrookGameHooks : public CrookHooks {
 public:
  // The celebration of a person's win; the flow steps when it is over.
  virtual void PlayWinAnimation() { CueNextStep(0); }
  // The tutorial panel, when there is one, takes the game's four topics.
  virtual void LoadTutorialTopics() {}
};

// The Crook table as the flow meets it: it shows the state, runs the deal
// and the refill of the hands, and opens the standings. This base does each
// at once, as the table does below game speed 5 without a window (the
// simulator and the tests play through it): the deal and the refill end by
// cueing the next step, and the standings are closed by their OK at once.
class CrookTable {
 public:
  explicit CrookTable(CrookGame& game) : m_rGame(game) {}
  virtual ~CrookTable() = default;

  // Shows the state again; every hand is kept sorted.
  virtual void Show();
  virtual void RunDeal();
  virtual void RunRefill();
  // The scores and the round's or the game's winner; with continueFlow the
  // OK steps the flow on.
  virtual void ShowStandings(bool continueFlow);
  // The standings' OK.
  void CloseStandings(bool continueFlow);
  // While the standings wait for their OK the flow does not step.
  virtual bool IsStandingsOpen() { return false; }

 protected:
  CrookGame& m_rGame;
};

class CrookGame : public kivObject {
 public:
  // The kinds of GiveRewards.
  enum RewardKind { REWARDS_CAPTURE_START = 0, REWARDS_CAPTURE_DONE = 1, REWARDS_GAME_END = 2 };

  CrookGame(CrookGameHooks& hooks, CrookState& state) : m_rHooks(hooks), m_rState(state) {}
  ~CrookGame() override = default;

  // The computer player that moves for the computer seats (none: they wait).
  void SetAI(CrookAI* ai) { m_pAI = ai; }
  // The table the flow shows things on; none: the base that acts at once.
  void SetTable(CrookTable* table) { m_pTable = table ? table : &m_oAtOnce; }
  CrookTable& Table() { return *m_pTable; }
  CrookState& State() { return m_rState; }
  CrookGameHooks& GameHooks() { return m_rHooks; }

  void Init();
  // A new game from its deal (the room's opening, New Game and a change of
  // seats).
  void StartGame();
  // The room script's step.
  void Step();
  // A saved game: the snapshot, the state at the start of the last step.
  // RestoreState takes a record already checked; the flow goes on from it.
  void SaveState(CrookStateData& record) const { record = m_rState.snapshot; }
  void RestoreState(const CrookStateData& record);
  bool IsWinAnimationDone() const { return m_bWinAnimationDone; }

  void SelectHandCard(int index);
  void ToggleTableCard(int slot);
  // The "SID_CROOK_MATCH" button: takes the selected table cards, and ends
  // the turn once nothing more adds up to the card.
  void Capture();
  void Build();
  void Discard();
  void RecordStatistics();
  void GiveRewards(int kind, int seat);

 private:
  // The end of a round (bonus, statistics and rewards at a game's end), the
  // celebration, the standings, and the next round or game after their OK;
  // false when the step ends here.
  bool RoundOverStep();

  CrookGameHooks& m_rHooks;
  CrookState& m_rState;
  CrookAI* m_pAI = nullptr;
  CrookTable m_oAtOnce{*this};
  CrookTable* m_pTable = &m_oAtOnce;
  bool m_bWinAnimationDone = false;
};
