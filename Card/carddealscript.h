// The deals of the card tables: the back that flies every deal, and the
// whole deal of a table whose game only says where its cards go.
#pragma once

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class Random;

// The game speed a deal flies at.
inline constexpr int CARD_DEAL_SPEED = 1;

// The back every deal flies, one card a flight, from the dealer to a seat:
// face down, at the deal's game speed, hidden until it stands at the
// dealer. The script owns it.
template <class Picture>
class CardDealFlight : public kivScript {
 public:
  ~CardDealFlight() override { delete m_poFlying; }
  CardDealFlight(const CardDealFlight&) = delete;
  CardDealFlight& operator=(const CardDealFlight&) = delete;

  Picture* GetFlyingCard() const { return m_poFlying; }

 protected:
  explicit CardDealFlight(Picture* back) : m_poFlying(back) {
    m_poFlying->SetCard(FACE_DOWN_CARD);
    m_poFlying->SetFaceDown(true);
    m_poFlying->SetTicksPerStep(cardshell::GetGameSpeed(CARD_DEAL_SPEED));
    m_poFlying->Hide();
  }

  // Puts the back at the dealer's character (its anchor) or, with nobody
  // seated there, at the place given; it stays hidden.
  void MoveToDealer(int dealer, kivPoint place) {
    place = cardtable::SeatCharacterAnchor(dealer, place);
    m_poFlying->MoveTo(place.x, place.y);
  }

  Picture* m_poFlying;
};

// The deal of a table whose cards go one at a time, face down, from the
// dealer's figure to each seat in turn, the seat after the dealer's first: a
// pause, the shuffle's sound, then a card a flight, each landed before the
// next leaves, the deal's sound as a card leaves for seat 0; a round ends
// with the dealer's card. At the game speed 0 the cards are given without
// flying. The game says who deals and who follows, where a card lands, what
// a landed card does, when the deal is done and how it ends.
class CardDealScript : public CardDealFlight<CardDisplay> {
 public:
  void DoState() override;

 protected:
  // The deck of the kind, shuffled with the source (the shared one when
  // null); the picture that flies is the script's own.
  CardDealScript(int deckKind, Random* random, CardDisplay* moving);

  CardDisplay& Moving() { return *m_poFlying; }

  // False while the table or its state is missing: the script waits.
  virtual bool IsTableReady() = 0;
  // Before the first pause (the hands' faces, say).
  virtual void BeforeDeal() {}
  // The ticks before the shuffle.
  virtual int OpeningPause(bool animated) { return animated ? 60 : 0; }
  virtual int Dealer() = 0;
  virtual int NextSeat(int seat) = 0;
  // False when the seat has no picture to fly to: its card is given at once.
  virtual bool HasSeatPicture(int /*seat*/) { return true; }
  // Where the card leaves from when the dealer's seat has no figure.
  virtual kivPoint DealerPlace(int dealer) = 0;
  // The flying picture's look for the seat's card of the round (0 the
  // first), once it stands at the dealer.
  virtual void ReadyFlight(CardDisplay& /*moving*/, int /*seat*/, int /*round*/) {}
  // Where the seat's card of the round lands.
  virtual kivPoint LandingPlace(int seat, int round) = 0;
  // The card reaches the seat's hand; animated: the deal is shown flying.
  virtual void Land(int seat, CardCode card, bool animated) = 0;
  // True once the cards and whole rounds dealt so far are the deal.
  virtual bool IsDealt(int cards, int rounds) = 0;
  // The rest of the deck goes where the game keeps it and the animation
  // ends.
  virtual void FinishDeal(LogicalDeck& rest) = 0;
  // The ticks between a card landing and the next leaving.
  virtual int PauseBetweenCards() { return 0; }

 private:
  LogicalDeck m_oDeck;
  int m_nReceiver = 0;
  int m_nRound = 0;
  int m_nDealt = 0;
};
