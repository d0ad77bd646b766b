// The Old Maid table as the turn flow meets it. The flow asks it to redraw,
// to run the deal, the removal of one pair, the taking of one card and the
// end of a game, and to show the standings; the room's table draws and
// animates these, and this base does each at once, as the table does at game
// speed 0 (the simulator and the tests play through it), and closes the
// standings at once. It keeps the card highlights and the tutorial switch's
// picture the flow's Tick sets. The person's clicks come in through
// ClickCard, as the card pictures give them.
#pragma once

#include "Card/card.h"
#include "Card/oldmaid/oldmaidstate.h"

class OldMaidGame;

// The sounds of the table's moves.
constexpr int OLDMAID_SOUND_REFUSED = 10001;

class OldMaidTable {
 public:
  explicit OldMaidTable(OldMaidGame& game) : m_rGame(game) {}
  virtual ~OldMaidTable() = default;

  // A still table before a new game or a restore: no move running, no
  // highlight, the game's end-of-game and busy flags cleared.
  virtual void Reset();
  virtual void Refresh() {}
  // Each of these ends by cueing the flow's next step.
  virtual void RunDeal();
  virtual void RunRemovePair(int first, int second);
  // The neighbour's picture at displaySlot travels; the card in cardSlot is
  // the one taken.
  virtual void RunPickCard(int displaySlot, int cardSlot);
  virtual void RunHandDone();
  // The loser's standings; with restart, closing them steps the flow.
  virtual void ShowStandings(bool restart);

  // The highlight of a card picture (seat and slot; out of range: none).
  virtual void SetHighlight(int seat, int slot, bool on);
  bool IsHighlighted(int seat, int slot) const;
  // The tutorial switch's picture: 0 on, 1 off, 3 blinking.
  virtual void SetTutorialSwitchCel(int cel) { m_nSwitchCel = cel; }
  int GetTutorialSwitchCel() const { return m_nSwitchCel; }

  // The person's click on the seat's card picture at the slot: selects and
  // removes pairs, or takes a card from the neighbour. False when the click
  // did nothing (the refusal sound plays).
  bool ClickCard(int seat, int slot);

  // The state's part of each move, which an animation applies when it shows
  // it: the deal's end once every card is placed (the development deal, the
  // dealing flag, the troll's holder), one pair gone from the current hand,
  // the neighbour's card in the slot taken into it.
  void FinishDeal();
  void RemovePair(int first, int second);
  void TakeCard(int cardSlot);
  // The line the current player's pair (about to go) is remarked on with,
  // the remark logged: -1 for none (the pair-matching turns, and the game's
  // last pair).
  int PairChatEvent() const;
  // Before a card is taken from a neighbour holding fewer than four, the
  // log line; true when the taker, a computer, remarks on it.
  bool LogFewChoices() const;

 protected:
  void DealAll();
  // Ends a move: the flow steps after the ticks.
  void EndMove(int ticks);

  OldMaidGame& m_rGame;
  bool m_aHighlights[OLDMAID_NUM_PLAYERS][OLDMAID_HAND_SLOTS] = {};
  int m_nSwitchCel = 0;
};
