/*
 * Runs a table's deal as a state machine: state 0 pauses, 1 resets the counters and shuffles
 * audibly, 2 sends a card off, 3 lands it. States 2 and 3 repeat until the game's IsDealt ends the
 * loop. The deck is already shuffled at construction, so state 1 only plays the sound.
 */
#include "Card/carddealscript.h"

#include "Card/carddisplay.h"
#include "Card/cardroomscript.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int SOUND_SHUFFLE = 4001;
constexpr int SOUND_DEAL = 4002;

}  // namespace

CardDealScript::CardDealScript(int deckKind, Random* random, CardDisplay* moving) : CardDealFlight(moving) {
  m_oDeck.Build(deckKind);
  m_oDeck.Shuffle(true, random);
}

void CardDealScript::DoState() {
  if (!IsTableReady()) return;
  const int speed = cardshell::GetGameSpeed(CARD_DEAL_SPEED);
  const bool animated = speed != 0;
  switch (GetState()) {
    case 0:
      BeforeDeal();
      CueIn(1, OpeningPause(animated));
      break;
    case 1:
      m_nReceiver = NextSeat(Dealer());
      m_nRound = 0;
      m_nDealt = 0;
      CueIn(2, -1);
      cardtable::PlaySound(SOUND_SHUFFLE, this);
      break;
    case 2: {
      if (m_nReceiver == 0) cardtable::PlaySound(SOUND_DEAL);
      // Without a flight, state 3 follows directly and still takes the card from the deck, so the
      // dealt order does not depend on animation.
      if (!animated || !HasSeatPicture(m_nReceiver)) {
        CueIn(3, 0);
        break;
      }
      const int dealer = Dealer();
      MoveToDealer(dealer, DealerPlace(dealer));
      ReadyFlight(*m_poFlying, m_nReceiver, m_nRound);
      m_poFlying->Show();
      CueIn(3, -1);
      cardtable::MoveCard(m_poFlying, LandingPlace(m_nReceiver, m_nRound), speed, this);
      break;
    }
    case 3: {
      // A cue meant for the room script can reach the deal first: the card
      // goes on until it lands.
      if (m_poFlying->GetMotion()) {
        CueIn(3, -1);
        break;
      }
      m_poFlying->Hide();
      Land(m_nReceiver, m_oDeck.DealCard(), animated);
      ++m_nDealt;
      // Counted before IsDealt, so the dealer's card completes its round: with four seats, the
      // fourth card gives 4 cards and 1 round.
      if (m_nReceiver == Dealer()) ++m_nRound;
      if (IsDealt(m_nDealt, m_nRound)) {
        FinishDeal(m_oDeck);
        return;
      }
      m_nReceiver = NextSeat(m_nReceiver);
      CueIn(2, PauseBetweenCards());
      break;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}
