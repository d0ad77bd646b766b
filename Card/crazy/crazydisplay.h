// The Crazy Eights table as the turn flow meets it, until the table and its
// animation scripts are drawn: each part acts as it would at game speed 0.
// The table refreshes nothing; the card scripts apply their moves at once and
// step the flow; the standings close as soon as they open. The person's input
// comes in through the same calls the card pictures, the draw pile and the
// suit buttons make.
#pragma once

#include "Card/card.h"

class CrazyGame;

class CrazyDisplay {
 public:
  explicit CrazyDisplay(CrazyGame& game) : m_rGame(game) {}

  // Redraws the table, the human hands face down when asked.
  void Refresh(bool hideHumanHands) { m_bHandsHidden = hideHumanHands; }
  bool AreHandsHidden() const { return m_bHandsHidden; }
  void ShowStandings();

  // The person's input; false when the move was not taken.
  bool ClickCard(CardCode card);
  bool ClickDrawPile();
  bool ClickSuit(int suit);

 private:
  // Whether the current seat is a person the flow waits on.
  bool IsPersonToMove() const;

  CrazyGame& m_rGame;
  bool m_bHandsHidden = false;
};

// The animation scripts, each done at once.
class CrazyDealScript {
 public:
  static void Run(CrazyGame& game);
};

class CrazyPlayCardScript {
 public:
  static void Run(CrazyGame& game, int seat, CardCode card);
};

class CrazyChooseSuitScript {
 public:
  static void Run(CrazyGame& game);
};
