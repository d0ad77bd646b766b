// The scripts that carry out Gin's moves: the deal, a draw and a discard.
// On the table each runs as the room script's child and flies its card
// (GinDisplay places it); where nothing is drawn (no table, or game speed
// 0) it goes straight to its arrival. Arrive is the move itself: it changes
// the state, refreshes the display and cues the room's step; the headless
// table calls it directly.
#pragma once

#include <string>

#include "Card/card.h"
#include "kivlib/kivscript.h"

class GinGame;

constexpr int GIN_DECK_CARDS = 52;

class GinScript : public kivScript {
 public:
  explicit GinScript(GinGame& game) : m_rGame(game) {}
  ~GinScript() override = default;
  // The card has arrived: apply the move and cue the room's step.
  virtual void Arrive() = 0;

 protected:
  // The last act of an animation: the move is applied and the room script
  // drops this script (which deletes it); nothing may touch it afterwards.
  void Finish();

  GinGame& m_rGame;
};

// Deals ten cards each, one at a time starting with the non-dealer, puts
// the rest in the stock, applies the development deal, turns the up-card
// and sorts both hands. A deck text fixes the order of the cards (the
// tutorial's decks); without one the deck is shuffled.
class GinDealScript : public GinScript {
 public:
  explicit GinDealScript(GinGame& game, const char* deckText = nullptr);
  void Arrive() override;
  void DoState() override;

 private:
  // The dealt cards' seats after the first count cards, the stock, the
  // development deal, the up-card and the sorted hands; then the step.
  void EndDeal(int dealt);

  // The cards in the order they are dealt.
  CardCode m_aDeck[GIN_DECK_CARDS] = {};
  int m_nReceiver = 0;
  int m_nDealt = 0;
};

class GinDrawCardScript : public GinScript {
 public:
  GinDrawCardScript(GinGame& game, int seat, bool fromDiscards)
      : GinScript(game), m_nSeat(seat), m_bFromDiscards(fromDiscards) {}
  void Arrive() override;
  void DoState() override;

 private:
  int m_nSeat;
  bool m_bFromDiscards;
};

class GinDiscardScript : public GinScript {
 public:
  GinDiscardScript(GinGame& game, int seat, CardCode card, bool knock)
      : GinScript(game), m_nSeat(seat), m_nCard(card), m_bKnock(knock) {}
  void Arrive() override;
  void DoState() override;

 private:
  int m_nSeat;
  CardCode m_nCard;
  bool m_bKnock;
};
