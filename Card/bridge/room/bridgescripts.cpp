// The bridge table's animations: the deal, one played card and the sweep of
// a trick. Each runs as the room script's child and ends by cueing the room
// script's turn step and removing itself.
#include <cstring>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// South's hand in the tutorial, by the number of cards South holds already.
constexpr CardCode TutorialSouthCard(int held) {
  constexpr int RANKS[BRIDGE_HAND_SIZE] = {3, 7, 11, 11, 2, 13, 5, 9, 4, 11, 2, 14, 14};
  constexpr int SUITS[BRIDGE_HAND_SIZE] = {DIAMONDS, HEARTS, CLUBS, DIAMONDS, HEARTS, SPADES, CLUBS,
                                           CLUBS,    HEARTS, HEARTS, DIAMONDS, CLUBS, HEARTS};
  return MakeCard(RANKS[held], SUITS[held]);
}

int GameSpeed(int kind) {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

void PlaySound(int sound, kivScript* cue = nullptr) {
  cardtable::PlaySound(sound, cue);
}

// A development deal for the display tests: "Bridge<Seat>Hand" names up to
// thirteen cards of that seat's hand ("BridgeWestHand=AS KS ..."); the deck
// deals from the dealer's left, so each hand read in deal order is the seat's.
void ArrangeDevelopmentDeal(LogicalDeck& deck, int dealer) {
  static constexpr const char* KEYS[BRIDGE_NUM_PLAYERS] = {"BridgeSouthHand", "BridgeWestHand", "BridgeNorthHand",
                                                           "BridgeEastHand"};
  deck.ArrangeFromSettings(BRIDGE_NUM_PLAYERS, BRIDGE_HAND_SIZE, "Bridge", true, [dealer](const char* key) {
    const int dealt = key[std::strlen(key) - 1] - '0';
    return cardshell::GetDevelopmentString(KEYS[(dealer + 1 + dealt) % BRIDGE_NUM_PLAYERS], 255);
  });
}

bool IsTutorial() { return bridgeRoom && bridgeRoom->IsTutorialActive(); }

// The end of every animation: the room script's turn at the next doit, and
// the script is dropped (which deletes it: nothing of it may be touched
// after this).
void EndAnimation() {
  kivScript* room = bridgeRoom ? bridgeRoom->GetScript() : nullptr;
  if (!room) return;
  room->CueIn(1, 0);
  room->SetChild(nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The deal.

BridgeDealScript::BridgeDealScript() {
  m_poDeck = new LogicalDeck;
  m_poDeck->Build(0);
  m_poDeck->Shuffle(true);
}

BridgeDealScript::~BridgeDealScript() { delete m_poDeck; }

void BridgeDealScript::DoState() {
  if (!bridgeState) return;
  BridgeHandState& h = bridgeState->GetHandState();
  switch (GetState()) {
    case 0:
      CueIn(1, 60);
      break;
    case 1:
      if (h.rubberNotStarted) bridgeState->StartRubber();
      if (!IsTutorial()) ArrangeDevelopmentDeal(*m_poDeck, h.dealer);
      m_nSeat = BridgeState::GetNextSeat(h.dealer);
      m_nLap = 1;
      CueIn(2, -1);
      PlaySound(BRIDGE_SOUND_SHUFFLE, this);
      break;
    case 2: {
      if (m_nSeat == SOUTH) PlaySound(BRIDGE_SOUND_DEAL);
      const int speed = m_poFlying->GetTicksPerStep();
      if (speed == 0) {
        CueIn(3, 0);
        break;
      }
      ShowAtDealer(h.dealer, BridgeDisplay::GetCharacterPosition(h.dealer));
      CueIn(3, -1);
      const bool faceUp = (bridgeDisplay && bridgeDisplay->GetShowAllHands()) ||
                          bridgeState->IsDoubleDummyInForce() || (GetShell() && GetShell()->IsPlayerHuman(m_nSeat));
      const kivPoint to =
          BridgeDisplay::GetHandCardPosition(m_nSeat, m_nLap - 1, m_nLap, faceUp, faceUp && m_nSeat == NORTH);
      cardtable::MoveCard(m_poFlying, to, speed, this);
      break;
    }
    case 3: {
      m_poFlying->Hide();
      CardCode* hand = h.seats[m_nSeat].hand;
      CardCode card = m_poDeck->DealCard();
      if (IsTutorial() && m_nSeat == SOUTH) {
        const int held = CountCardsOfSuit(hand, BRIDGE_HAND_SIZE, 0);
        if (held < BRIDGE_HAND_SIZE) card = TutorialSouthCard(held);
      }
      AddCard(hand, BRIDGE_HAND_SIZE, card);
      if (bridgeDisplay) bridgeDisplay->Refresh();
      CueIn(2, 2);
      if (m_nSeat == h.dealer && ++m_nLap > BRIDGE_HAND_SIZE) {
        if (bridgeGame) {
          bridgeGame->AfterDeal();
          bridgeGame->AfterDealSorted();
        }
        for (BridgeSeatCards& seat : h.seats) SortCardsBySuit(seat.hand, BRIDGE_HAND_SIZE);
        if (bridgeDisplay) bridgeDisplay->Refresh();
        EndAnimation();
        return;
      }
      m_nSeat = BridgeState::GetNextSeat(m_nSeat);
      break;
    }
    default:
      Assert("false", "bridgedisplay", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// Playing a card.

void BridgePlayCardScript::DoState() {
  if (!bridgeState) return;
  switch (GetState()) {
    case 0: {
      PlaySound(BRIDGE_SOUND_PLAY);
      auto onShow = [this] {
        const BridgeHandState& h = bridgeState->GetHandState();
        return bridgeState->IsPlayedByHuman(m_nSeat) ||
               (h.declarer >= 0 && h.declarer < BRIDGE_NUM_PLAYERS && m_nSeat == BridgeState::GetPartner(h.declarer)) ||
               bridgeDisplay->IsTutorialShowAllHands();
      };
      FlyToTrick(bridgeDisplay ? bridgeDisplay->GetPlayer(m_nSeat) : nullptr, onShow,
                 BridgeDisplay::GetPlayedCardPosition(m_nSeat));
      break;
    }
    case 1: {
      const BridgeHandState& h = bridgeState->GetHandState();
      if (IsTutorial() && (m_nSeat == SOUTH || (m_nSeat == NORTH && h.playStarted)) && bridgeRoom)
        bridgeRoom->ContinueTutorial(false);
      bridgeState->PlayCard(m_nSeat, m_nCard);
      if (bridgeDisplay) bridgeDisplay->Refresh();
      if (h.playStarted) {
        EndAnimation();
        return;
      }
      // The opening lead: the dummy goes down a moment later.
      CueIn(2, GameSpeed(3));
      break;
    }
    case 2:
      bridgeState->ExposeDummy();
      if (bridgeDisplay) bridgeDisplay->Refresh();
      EndAnimation();
      return;
    default:
      Assert("false", "bridgedisplay", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// Sweeping a trick.

void BridgeSweepCardsScript::DoState() {
  switch (GetState()) {
    case 0:
      CueIn(1, GameSpeed(2));
      break;
    case 1: {
      PlaySound(BRIDGE_SOUND_SWEEP);
      CueIn(2, -1);
      SweepTrick(BRIDGE_NUM_PLAYERS, BridgeState::GetPartner(m_nWinner),
                 BridgeDisplay::GetCharacterPosition(m_nWinner), [](int seat) {
                   BridgePlayerDisplay* player = bridgeDisplay ? bridgeDisplay->GetPlayer(seat) : nullptr;
                   return player ? player->GetPlayedCard() : nullptr;
                 });
      break;
    }
    case 2:
      EndAnimation();
      return;
    default:
      Assert("false", "bridgedisplay", __LINE__);
      break;
  }
}
