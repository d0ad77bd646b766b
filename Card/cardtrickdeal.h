// The deal of a table that flies one back at a time from the dealer to each
// seat's hand in turn: the back in flight, the seat it goes to and the lap
// of the deal (the card each hand gets next, from 1). The game's script
// steps through its own states and says where each card lands.
#pragma once

#include "Card/carddealscript.h"
#include "Card/cardroomscript.h"
#include "Card/cardtabledisplay.h"
#include "kivlib/platform/geometry.h"

// The back lies over the hands while it waits at the dealer.
inline constexpr int CARD_DEAL_PRIORITY = 23;

template <class Picture>
class TrickDealScript : public CardDealFlight<Picture> {
 public:
  // The back, hidden, at the deal's game speed.
  TrickDealScript() : CardDealFlight<Picture>(new Picture(0)) { m_poFlying->SetPriority(CARD_FLIGHT_PRIORITY); }

 protected:
  using CardDealFlight<Picture>::m_poFlying;

  // Shows the back, in the dealer's design, at the dealer's character (its
  // anchor) or, with nobody seated there, at the place given.
  void ShowAtDealer(int dealer, kivPoint place) {
    this->MoveToDealer(dealer, place);
    m_poFlying->SetDesign(dealer);
    m_poFlying->SetPriority(CARD_DEAL_PRIORITY);
    m_poFlying->Show();
  }

  int m_nSeat = 0;
  int m_nLap = 1;
};
