/*
 * Runs the three table moves as small state machines that a cue pushes from one state to the next.
 * A state names its successor before it starts the sound or flight whose end brings the next cue;
 * at speed 0 the script cues itself instead. The last state lets the game apply the move and then
 * calls HandBack, which comes last because it may delete the script. PitchHeadlessTable gives the
 * cues itself in a loop, so the same states run without a window.
 */
#include "Card/pitch/room/pitchscripts.h"

#include "Card/pitch/pitchsettings.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "kivlib/platform/osutil.h"

// Each card of a packet lands on one spot: the place of card (round - 1)
// of a fan of `round` cards.
constexpr int PACKET = 3;

kivPoint PitchScriptTable::GetHandCardPosition(int seat, int n, int handSize, bool faceUp, bool flip) {
  return PitchDisplay::GetHandCardPosition(seat, n, handSize, faceUp, flip);
}

kivPoint PitchScriptTable::GetTrickCardPosition(int seat) { return PitchDisplay::GetTrickCardPosition(seat); }

// ---------------------------------------------------------------------------
// The deal.

PitchDealScript::PitchDealScript(PitchScriptTable& table) : m_rTable(table), m_pCard(table.MakeCard()) {
  m_pCard->SetFace(FACE_DOWN_CARD, true, 0);
  // The speed is read once for the whole deal; state 2 asks the picture, not the table, whether
  // the cards fly.
  m_pCard->SetTicksPerStep(table.GetGameSpeed(PITCH_SPEED_DEAL));
  m_pCard->SetPriority(PITCH_FLIGHT_PRIORITY);
  m_pCard->Hide();
}

void PitchDealScript::DoState() {
  PitchState& state = m_rTable.GetState();
  const int dealer = state.GetDealer();
  switch (GetState()) {
    case 0:
      CueIn(1, PITCH_DEAL_PAUSE);
      break;
    case 1: {
      // The shuffle and the order of the deal are the flow's; the script
      // takes the hands back and gives them out card by card.
      m_rTable.GetGame().DealHands();
      // DealHands has filled the hands at once. They move into m_aDealt and the slots are emptied,
      // so that the record holds a card only once it has arrived.
      for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
        CardCode* hand = state.GetHandSlots(seat);
        for (int i = 0; i < PITCH_HAND_SIZE; ++i) {
          m_aDealt[seat][i] = hand[i];
          hand[i] = EMPTY_CARD;
        }
      }
      m_nSeat = PitchState::NextSeat(dealer);
      m_nRound = 1;
      m_nPacket = 0;
      SetNextState(2);
      m_rTable.PlaySound(PITCH_SOUND_SHUFFLE, this);
      break;
    }
    case 2:
      if (m_nPacket == 0) m_rTable.PlaySound(PITCH_SOUND_PACKET, nullptr);
      if (m_pCard->GetTicksPerStep() != 0) {
        const kivPoint from = m_rTable.GetDealerAnchor(dealer);
        m_pCard->MoveTo(from.x, from.y);
        m_pCard->SetPriority(PITCH_DEAL_FLIGHT_PRIORITY);
        m_pCard->SetFace(FACE_DOWN_CARD, true, dealer);
        m_pCard->Show();
        SetNextState(3);
        // The card flies face down in either case; faceUp and flip only choose the spot where it
        // lands.
        const bool faceUp = m_rTable.ShowsAllHands() || state.IsHuman(m_nSeat);
        // Where the table lays this seat's fan out.
        const bool flip = !faceUp || m_nSeat == 2;
        const kivPoint to = m_rTable.GetHandCardPosition(m_nSeat, m_nRound - 1, m_nRound, faceUp, flip);
        m_pCard->FlyTo(to.x, to.y, this);
      } else {
        CueIn(3, 0);
      }
      break;
    case 3: {
      m_pCard->Hide();
      CardCode* hand = state.GetHandSlots(m_nSeat);
      // In round 2 with m_nPacket at 1 the index is (2 - 1) * 3 + 1 = 4, the fifth of the seat's
      // six cards.
      AddCard(hand, PITCH_HAND_SIZE, m_aDealt[m_nSeat][(m_nRound - 1) * PACKET + m_nPacket]);
      // A complete hand shows sorted from its first sight.
      if (state.GetHandSize(m_nSeat) == PITCH_HAND_SIZE) state.SortHand(hand, PITCH_HAND_SIZE, m_nSeat);
      CueIn(2, 0);
      ++m_nPacket;
      m_rTable.Refresh();
      // The round goes up only when the dealer, last in the order, has a full packet, since the
      // tests before the increment stop it otherwise. After the first round it becomes 2 and the
      // deal goes on with the next seat; after the second it becomes 3 and the deal ends.
      if (m_nSeat == dealer && m_nPacket == PACKET && ++m_nRound > 2) {
        m_rTable.GetGame().FinishDeal();
        m_rTable.HandBack(this);
        return;
      }
      if (m_nPacket == PACKET) {
        m_nSeat = PitchState::NextSeat(m_nSeat);
        m_nPacket = 0;
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// A card played.

void PitchPlayCardScript::DoState() {
  PitchState& state = m_rTable.GetState();
  switch (GetState()) {
    case 0: {
      m_rTable.PlaySound(PITCH_SOUND_CARD, nullptr);
      const int ticks = m_rTable.GetGameSpeed(PITCH_SPEED_CARD);
      if (ticks == 0) {
        CueIn(1, 0);
        break;
      }
      if (state.IsHuman(m_nSeat)) {
        // The person's own picture of the card, counted in the table's order.
        const CardCode* hand = state.GetHand(m_nSeat);
        int i = FindCard(hand, PITCH_HAND_SIZE, GetRank(m_nCard), GetSuit(m_nCard));
        if (i < 0) {
          Assert("false", __FILE__, __LINE__);
          i = 0;
        }
        // At sort option 0 the pictures run opposite to the slots: with six cards in hand, slot 1
        // is picture 6 - 1 - 1 = 4.
        if (GetPitchSortOption(state.GetHooks()) == 0) i = state.GetHandSize(m_nSeat) - 1 - i;
        m_pMoving = m_rTable.GetHandCard(m_nSeat, i);
      } else {
        // A computer's card turns up where its hand begins.
        m_pMoving = m_rTable.GetHandCard(m_nSeat, 0);
        if (m_pMoving) {
          m_pMoving->SetFace(m_nCard, false, m_nSeat);
          m_pMoving->Show();
        }
      }
      // Without a picture there is nothing to fly, but the card is still played, since state 1
      // needs no picture.
      if (!m_pMoving) {
        CueIn(1, 0);
        break;
      }
      SetNextState(1);
      m_pMoving->SetTicksPerStep(ticks);
      m_pMoving->SetPriority(PITCH_FLIGHT_PRIORITY);
      const kivPoint to = m_rTable.GetTrickCardPosition(m_nSeat);
      m_pMoving->FlyTo(to.x, to.y, this);
      break;
    }
    case 1:
      m_rTable.GetGame().FinishPlay(m_nSeat, m_nCard);
      m_rTable.HandBack(this);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The trick swept.

void PitchSweepCardsScript::DoState() {
  switch (GetState()) {
    case 0: {
      m_rTable.PlaySound(PITCH_SOUND_SWEEP, nullptr);
      SetNextState(1);
      const kivPoint to = m_rTable.GetCharacterPoint(m_nWinner);
      const int ticks = m_rTable.GetGameSpeed(PITCH_SPEED_CARD);
      // One card alone carries the cue. If all did, the first to land would end the sweep while
      // others were still flying.
      const int opposite = PitchState::OppositeSeat(m_nWinner);
      for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
        CardMover* card = m_rTable.GetTrickCard(seat);
        if (!card) continue;
        card->SetTicksPerStep(ticks);
        if (ticks != 0)
          card->FlyTo(to.x, to.y, seat == opposite ? this : nullptr);
        else
          card->MoveTo(to.x, to.y);
        // Each card drops by the same 12, so the cards keep their order among themselves: 19
        // becomes 7.
        card->SetPriority(card->GetPriority() - PITCH_TRICK_PRIORITY + PITCH_SWEPT_PRIORITY);
      }
      // With no flight there is no arrival to cue the script.
      if (ticks == 0) CueAfter(0);
      break;
    }
    case 1:
      m_rTable.GetGame().FinishSweep();
      m_rTable.HandBack(this);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The table without pictures.

PitchHeadlessTable::PitchHeadlessTable(PitchState& state, PitchGame& game) : m_rState(state), m_rGame(game) {}

PitchHeadlessTable::~PitchHeadlessTable() = default;

int PitchHeadlessTable::GetGameSpeed(int kind) {
  // The deal flies only above 4, one tick a step.
  if (kind == PITCH_SPEED_DEAL) return m_nSpeed > 4 ? 1 : 0;
  return m_nSpeed;
}

void PitchHeadlessTable::Refresh() {
  ++m_nRefreshes;
  if (onRefresh) onRefresh();
}

std::unique_ptr<CardMover> PitchHeadlessTable::MakeCard() { return std::make_unique<Mover>(m_aFlights, PITCH_TRICK_PRIORITY); }

// Makes a new picture at each call, whatever the seat, so a script run here has one to fly.
CardMover* PitchHeadlessTable::GetHandCard(int, int slot) {
  m_nLastHandSlot = slot;
  m_aPictures.push_back(std::make_unique<Mover>(m_aFlights, PITCH_TRICK_PRIORITY));
  return m_aPictures.back().get();
}

// Makes a seat's picture at the first request and keeps it, so later calls see the priority a
// script gave it. m_aPictures owns the picture and m_apTrick only points to it; the pointer holds
// while the vector grows, because the vector moves the unique_ptr and not the picture.
CardMover* PitchHeadlessTable::GetTrickCard(int seat) {
  if (!PitchState::IsSeat(seat)) return nullptr;
  if (!m_apTrick[seat]) {
    m_aPictures.push_back(std::make_unique<Mover>(m_aFlights, PITCH_TRICK_PRIORITY));
    m_apTrick[seat] = m_aPictures.back().get();
    m_apTrick[seat]->SetPriority(PITCH_TRICK_PRIORITY + seat);
  }
  return m_apTrick[seat];
}

int PitchHeadlessTable::GetTrickPriority(int seat) const {
  return PitchState::IsSeat(seat) && m_apTrick[seat] ? m_apTrick[seat]->GetPriority() : -1;
}

// HandBack only sets a flag on this table, so the script is still alive afterwards and whoever
// steps it must delete it. Once handed back it is not cued again.
bool PitchHeadlessTable::Step(kivScript* script) {
  if (!m_bHandedBack) script->Cue();
  return !m_bHandedBack;
}

void PitchHeadlessTable::Begin(kivScript* script) {
  m_bHandedBack = false;
  script->Init(nullptr);
}

// A script that has not handed back after 100000 steps counts as stalled. The flight, sound and
// refresh logs carry on from one run to the next.
bool PitchHeadlessTable::Run(kivScript* script) {
  if (!script) return false;
  Begin(script);
  for (int step = 0; step < 100000 && Step(script);) ++step;
  delete script;
  m_aPictures.clear();
  // These pointed at the pictures just cleared, and GetTrickCard would hand them out again.
  for (Mover*& card : m_apTrick) card = nullptr;
  return m_bHandedBack;
}
