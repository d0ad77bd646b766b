// The scripts that carry out Gin's moves: the deal, a draw and a discard.
// These stand in for the animated ones until the table is drawn: each does at
// once what the animated script does when its card arrives (game speed 0):
// it changes the state, refreshes the display and cues the room's step.
#pragma once

#include "Card/card.h"
#include "kivlib/kivobject.h"

class GinGame;

class GinScript : public kivObject {
 public:
  explicit GinScript(GinGame& game) : m_rGame(game) {}
  ~GinScript() override = default;
  // The card has arrived: apply the move and cue the room's step.
  virtual void Arrive() = 0;

 protected:
  GinGame& m_rGame;
};

// Deals ten cards each, one at a time starting with the non-dealer, puts
// the rest in the stock, applies the development deal and turns the up-card.
class GinDealScript : public GinScript {
 public:
  explicit GinDealScript(GinGame& game) : GinScript(game) {}
  void Arrive() override;
};

class GinDrawCardScript : public GinScript {
 public:
  GinDrawCardScript(GinGame& game, int seat, bool fromDiscards)
      : GinScript(game), m_nSeat(seat), m_bFromDiscards(fromDiscards) {}
  void Arrive() override;

 private:
  int m_nSeat;
  bool m_bFromDiscards;
};

class GinDiscardScript : public GinScript {
 public:
  GinDiscardScript(GinGame& game, int seat, CardCode card, bool knock)
      : GinScript(game), m_nSeat(seat), m_nCard(card), m_bKnock(knock) {}
  void Arrive() override;

 private:
  int m_nSeat;
  CardCode m_nCard;
  bool m_bKnock;
};
