#include "Card/carddealscript.h"

#include "Card/carddisplay.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"

namespace {

constexpr int SOUND_SHUFFLE = 4001;
constexpr int SOUND_DEAL = 4002;
// The game speed the deal flies at.
constexpr int DEAL_SPEED = 1;

}  // namespace

CardDealScript::CardDealScript(int deckKind, Random* random, CardDisplay* moving) : m_poMoving(moving) {
  m_oDeck.Build(deckKind);
  m_oDeck.Shuffle(true, random);
  m_poMoving->SetCard(FACE_DOWN_CARD);
  m_poMoving->SetFaceDown(true);
  m_poMoving->SetTicksPerStep(cardshell::GetGameSpeed(DEAL_SPEED));
  m_poMoving->Hide();
}

CardDealScript::~CardDealScript() { delete m_poMoving; }

void CardDealScript::DoState() {
  if (!IsTableReady()) return;
  const int speed = cardshell::GetGameSpeed(DEAL_SPEED);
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
      if (!animated || !HasSeatPicture(m_nReceiver)) {
        CueIn(3, 0);
        break;
      }
      const int dealer = Dealer();
      Character* figure = cardtable::SeatCharacter(dealer);
      const kivPoint from = figure ? kivPoint{figure->GetAnchorX(), figure->GetAnchorY()} : DealerPlace(dealer);
      m_poMoving->MoveTo(from.x, from.y);
      ReadyFlight(*m_poMoving, m_nReceiver, m_nRound);
      m_poMoving->Show();
      CueIn(3, -1);
      cardtable::MoveCard(m_poMoving, LandingPlace(m_nReceiver, m_nRound), speed, this);
      break;
    }
    case 3: {
      // A cue meant for the room script can reach the deal first: the card
      // goes on until it lands.
      if (m_poMoving->GetMotion()) {
        CueIn(3, -1);
        break;
      }
      m_poMoving->Hide();
      Land(m_nReceiver, m_oDeck.DealCard(), animated);
      ++m_nDealt;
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
