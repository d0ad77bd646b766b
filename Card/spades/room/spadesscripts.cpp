// The three animations of the Spades table: the deal, a card played to the
// trick and the sweep of a trick to its winner. Each runs as the room
// script's child and, at its end, cues the room script's next step and
// removes itself. A card's ticks per step come from the game speed (0: it
// is placed at once).
#include "Card/cardroom.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesshellhooks.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadesstate.h"
#include "Card/spades/spadestutorial.h"
#include "kivlib/kivmotion.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/shell.h"

namespace {

SpadesState* State() { return spadesRoom ? spadesRoom->GetState() : nullptr; }
SpadesGame* Game() { return spadesRoom ? spadesRoom->GetGame() : nullptr; }
SpadesDisplay* Display() { return spadesRoom ? spadesRoom->GetDisplay() : nullptr; }

int GameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }

// The animation's end: the room script steps next and drops the animation,
// which deletes it; nothing of the script may be touched after this.
void EndAnimation() {
  kivScript* room = spadesRoom ? spadesRoom->GetScript() : nullptr;
  if (!room) return;
  room->CueIn(CardTurnScript::TURN_STATE, 0);
  room->SetChild(nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The deal.

SpadesDealScript::SpadesDealScript() {
  m_poDeck = new LogicalDeck;
  m_poDeck->Build(DECK_STANDARD);
  Random* random = nullptr;
  if (spadesRoom && spadesRoom->GetGame()) random = &spadesRoom->GetGame()->GetRandom();
  m_poDeck->Shuffle(true, random);
}

SpadesDealScript::~SpadesDealScript() { delete m_poDeck; }

void SpadesDealScript::DoState() {
  SpadesState* state = State();
  SpadesGame* game = Game();
  if (!state || !game) return;
  const int dealer = state->GetDealer();
  switch (GetState()) {
    case 0:
      CueIn(1, 60);
      break;
    case 1:
      m_nSeat = SpadesState::GetNextSeat(dealer);
      m_nLap = 1;
      // The next card comes when the shuffle's sound has ended.
      CueIn(2, -1);
      cardtable::PlaySound(SPADES_SOUND_SHUFFLE, this);
      break;
    case 2: {
      if (m_nSeat == state->GetSeat(0)) cardtable::PlaySound(SPADES_SOUND_DEAL);
      // At game speed 4 or below the cards appear at once.
      if (GameSpeed(1) == 0) {
        CueIn(3, 0);
        break;
      }
      ShowAtDealer(dealer, SpadesDisplay::GetCharacterPosition(dealer));
      const bool faceUp = (Display() && Display()->GetShowAllHands()) || spadesRoom->IsTutorialActive();
      const int position = state->GetPosition(m_nSeat);
      const kivPoint to =
          SpadesDisplay::GetHandCardPosition(position, m_nLap - 1, m_nLap, faceUp, faceUp && position == 2);
      CueIn(3, -1);
      m_poFlying->SetMotion(new kivMotionTo(this, to.x, to.y, false));
      break;
    }
    case 3: {
      m_poFlying->Hide();
      // The lesson deals its prepared hands.
      if (Display() && Display()->IsTutorialDealing())
        game->DealCardTo(m_nSeat, GetSpadesTutorialCard(m_nSeat, m_nLap - 1));
      else
        game->DealCardTo(m_nSeat, m_poDeck->DealCard());
      if (m_nSeat == state->GetSeat(0) || GameSpeed(1) != 0) {
        if (SpadesDisplay* display = Display()) {
          display->Refresh();
          if (display->GetBrokenView()) display->GetBrokenView()->Hide();
        }
      }
      if (m_nSeat == dealer && ++m_nLap > SPADES_HAND_SIZE) {
        game->FinishDeal();
        if (SpadesDisplay* display = Display()) display->Refresh();
        EndAnimation();
        break;
      }
      m_nSeat = SpadesState::GetNextSeat(m_nSeat);
      CueIn(2, 2);
      break;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// Playing a card.

void SpadesPlayCardScript::DoState() {
  SpadesState* state = State();
  SpadesGame* game = Game();
  if (!state || !game) return;
  switch (GetState()) {
    case 0: {
      // The controller has played the card's sound (and paid the reward of
      // a spade led unbroken) before the card moves.
      // The card is seen face up as it leaves a hidden hand.
      SpadesPlayerDisplay* player = Display() ? Display()->GetPlayer(m_nSeat) : nullptr;
      FlyToTrick(player, [&] { return state->IsHuman(m_nSeat) || player->IsFaceUp(); },
                 SpadesDisplay::GetPlayedCardPosition(state->GetPosition(m_nSeat)));
      break;
    }
    case 1:
      game->FinishPlay(m_nSeat, m_nCard);
      if (SpadesDisplay* display = Display()) display->Refresh();
      EndAnimation();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// Sweeping a trick.

void SpadesSweepCardsScript::DoState() {
  SpadesState* state = State();
  if (!state) return;
  switch (GetState()) {
    case 0:
      CueIn(1, spadesRoom && spadesRoom->IsTutorialActive() ? 90 : 0);
      break;
    case 1: {
      cardtable::PlaySound(SPADES_SOUND_SWEEP);
      CueIn(2, -1);
      SweepTrick(SPADES_NUM_PLAYERS, SpadesState::GetPartner(m_nWinner),
                 SpadesDisplay::GetCharacterPosition(m_nWinner), [](int seat) {
                   SpadesPlayerDisplay* player = Display() ? Display()->GetPlayer(seat) : nullptr;
                   return player ? player->GetTrickCard() : nullptr;
                 });
      break;
    }
    case 2:
      EndAnimation();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}
