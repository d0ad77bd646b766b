// The deal of a table that flies one back at a time from the dealer to each
// seat's hand in turn: the back in flight, the seat it goes to and the lap
// of the deal (the card each hand gets next, from 1). The game's script
// steps through its own states and says where each card lands.
#pragma once

#include "Card/card.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

// The back lies over the hands while it waits at the dealer.
inline constexpr int CARD_DEAL_PRIORITY = 23;

template <class Picture>
class TrickDealScript : public kivScript {
 public:
  // The back, hidden, at the deal's game speed.
  TrickDealScript() : m_poFlying(new Picture(0)) {
    m_poFlying->SetCard(FACE_DOWN_CARD);
    m_poFlying->SetFaceDown(true);
    m_poFlying->SetTicksPerStep(cardshell::GetGameSpeed(1));
    m_poFlying->SetPriority(CARD_FLIGHT_PRIORITY);
    m_poFlying->Hide();
  }
  ~TrickDealScript() override { delete m_poFlying; }
  TrickDealScript(const TrickDealScript&) = delete;
  TrickDealScript& operator=(const TrickDealScript&) = delete;

  Picture* GetFlyingCard() const { return m_poFlying; }

 protected:
  // Shows the back, in the dealer's design, at the dealer's character (its
  // anchor) or, with nobody seated there, at the place given.
  void ShowAtDealer(int dealer, kivPoint place) {
    place = cardtable::SeatCharacterAnchor(dealer, place);
    m_poFlying->MoveTo(place.x, place.y);
    m_poFlying->SetDesign(dealer);
    m_poFlying->SetPriority(CARD_DEAL_PRIORITY);
    m_poFlying->Show();
  }

  Picture* m_poFlying;
  int m_nSeat = 0;
  int m_nLap = 1;
};
