// The Crazy Eights table as the turn flow meets it. The flow asks it to
// redraw, to show the end of a hand and to run the deal, a play or draw and
// a named suit; the room's table draws and animates these, and this base
// does each at once, as the table does at game speed 0 (the simulator and the
// tests play through it). The person's input comes in through the same calls
// the card pictures, the draw pile and the suit buttons make.
#pragma once

#include "Card/card.h"

class CrazyGame;

class CrazyTable {
 public:
  explicit CrazyTable(CrazyGame& game) : m_rGame(game) {}
  virtual ~CrazyTable() = default;

  // Redraws the table, the human hands face down when asked.
  virtual void Refresh(bool hideHumanHands) { m_bHandsHidden = hideHumanHands; }
  bool AreHandsHidden() const { return m_bHandsHidden; }
  // The end of a hand; closing it steps the flow.
  virtual void ShowStandings();
  // The deal, one move and a named suit; each ends by stepping the flow.
  virtual void RunDeal();
  virtual void RunPlayCard(int seat, CardCode card);
  virtual void RunChooseSuit();

  // The person's input; false when the move was not taken.
  bool ClickCard(CardCode card);
  bool ClickDrawPile();
  bool ClickSuit(int suit);

 protected:
  // Whether the current seat is a person the flow waits on.
  bool IsPersonToMove() const;

  CrazyGame& m_rGame;
  bool m_bHandsHidden = false;
};
