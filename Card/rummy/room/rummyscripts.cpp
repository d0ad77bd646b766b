#include "Card/rummy/room/rummyscripts.h"

#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/rummy/room/rummydisplay.h"
#include "Card/rummy/room/rummyroom.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The game speed's kinds: 1 for the deal's motion (0 or 1), 4 for a card.
constexpr int SPEED_CARD = 4;

void PlaceAt(RummyCardDisplay& flyer, CardDisplay& from) { flyer.MoveTo(from.GetX(), from.GetY()); }

}  // namespace

// --- What the scripts share ------------------------------------------------------------------------

std::unique_ptr<RummyCardDisplay> RummyMoveScript::MakeFlyer() {
  auto flyer = std::make_unique<RummyCardDisplay>(m_rDisplay, RUMMY_OWNER_FLIGHT, 0);
  flyer->SetCard(FACE_DOWN_CARD);
  return flyer;
}

int RummyMoveScript::Speed(int kind) { return m_rDisplay.GetSpeed(kind); }

void RummyMoveScript::StepLesson(int seat) {
  if (seat == 0 && m_rDisplay.Room().IsTutorialActive()) m_rDisplay.Room().ContinueTutorial(false);
}

void RummyMoveScript::Finish() {
  m_rDisplay.Refresh();
  m_rDisplay.FinishAnimation(this);
}

// --- A discard -------------------------------------------------------------------------------------------

RummyDiscardScript::RummyDiscardScript(RummyDisplay& display, int seat, CardCode card, int x, int y)
    : RummyMoveScript(display), m_nSeat(seat), m_nCard(card), m_poFlyer(MakeFlyer()), m_nX(x), m_nY(y) {
  m_poFlyer->MoveTo(x, y);
}

void RummyDiscardScript::DoState() {
  RummyState& state = *m_rDisplay.Room().GetState();
  switch (GetState()) {
    case 0:
      ChangeState(1);
      break;
    case 1: {
      const int n = CountRummyCards(state.block.seat[m_nSeat & 1].hand, RUMMY_FULL_HAND_SIZE);
      // The hand's picture of the card (the last that shows it); a card the
      // hand shows face down leaves from the first picture.
      RummyCardDisplay* from = m_rDisplay.GetHandCard(m_nSeat, 0);
      for (int i = 0; i < n; ++i)
        if (RummyCardDisplay* p = m_rDisplay.GetHandCard(m_nSeat, i); p && p->GetCard() == m_nCard) from = p;
      const bool fromHand = m_nX == 0 && m_nY == 0;
      if (fromHand && from) PlaceAt(*m_poFlyer, *from);
      m_poFlyer->SetCard(m_nCard);
      if (from) from->Hide();
      m_poFlyer->Show();
      cardtable::PlaySound(RUMMY_SOUND_PICK_UP);
      const int ticks = Speed(SPEED_CARD);
      SetNextState(2);
      if (fromHand && ticks != 0) {
        // One place right of where it will lie: the pile spreads when it lands.
        const int pile = CountRummyCards(state.block.discards, RUMMY_DECK_SIZE);
        m_poFlyer->SetPriority(RUMMY_FLIGHT_PRIORITY + n);
        cardtable::MoveCard(m_poFlyer.get(), RummyDiscardPosition(pile + 1, pile + 1), ticks, this);
      } else {
        ChangeState(2);
      }
      break;
    }
    case 2:
      m_poFlyer->Hide();
      StepLesson(m_nSeat);
      cardtable::PlaySound(RUMMY_SOUND_PUT_DOWN);
      state.Discard(m_nSeat, m_nCard);
      Finish();
      break;
    default: break;
  }
}

// --- A draw from the stock -------------------------------------------------------------------------

RummyDrawCardFromStockScript::RummyDrawCardFromStockScript(RummyDisplay& display, int seat)
    : RummyMoveScript(display), m_nSeat(seat), m_poFlyer(MakeFlyer()) {}

void RummyDrawCardFromStockScript::DoState() {
  RummyState& state = *m_rDisplay.Room().GetState();
  switch (GetState()) {
    case 0: {
      const RummyBlock& b = state.block;
      const int stock = CountRummyCards(b.stock, RUMMY_DECK_SIZE);
      Shell* shell = GetShell();
      const bool seen = m_nSeat == 0 || (shell && shell->GetShowAllHands());
      m_poFlyer->SetCard(seen && stock > 0 ? b.stock[stock - 1] : FACE_DOWN_CARD);
      RummyStockDisplay* stockPicture = m_rDisplay.GetStock();
      if (stockPicture) {
        m_poFlyer->MoveTo(stockPicture->GetTopCardX(), stockPicture->GetTopCardY());
        // The stock shows one card fewer while its top one is away.
        if (stock > 1)
          stockPicture->ShowStack(stock - 1, shell && shell->GetShowAllHands() ? b.stock[stock - 2] : FACE_DOWN_CARD);
        else
          stockPicture->Hide();
      }
      m_poFlyer->Show();
      cardtable::PlaySound(RUMMY_SOUND_PICK_UP);
      const int ticks = Speed(SPEED_CARD);
      SetNextState(1);
      if (ticks == 0) {
        ChangeState(1);
        break;
      }
      const int held = CountRummyCards(b.seat[m_nSeat & 1].hand, RUMMY_FULL_HAND_SIZE);
      const kivPoint to = m_nSeat == 0 ? RummyHandCardPosition(0, held >= 2 ? held - 1 : 0, std::max(held, 1))
                                       : RummyHandCardPosition(1, 0, std::max(held, 1));
      m_poFlyer->SetPriority(RUMMY_FLIGHT_PRIORITY);
      cardtable::MoveCard(m_poFlyer.get(), to, ticks, this);
      break;
    }
    case 1:
      m_poFlyer->Hide();
      StepLesson(m_nSeat);
      state.DrawFromStock(m_nSeat);
      Finish();
      break;
    default: break;
  }
}

// --- A take from the discard pile ------------------------------------------------------------------

RummyDrawDiscardsScript::RummyDrawDiscardsScript(RummyDisplay& display, int seat, int index)
    : RummyMoveScript(display), m_nSeat(seat), m_nIndex(index) {
  for (auto& flyer : m_apFlyers) {
    flyer = MakeFlyer();
    flyer->SetPriority(RUMMY_TAKE_START_PRIORITY);
  }
}

void RummyDrawDiscardsScript::DoState() {
  RummyState& state = *m_rDisplay.Room().GetState();
  switch (GetState()) {
    case 0: {
      const RummyBlock& b = state.block;
      m_nCard = m_nIndex >= 0 && m_nIndex < RUMMY_DECK_SIZE ? b.discards[m_nIndex] : EMPTY_CARD;
      const int ticks = Speed(SPEED_CARD);
      m_nTaken = ticks != 0 && m_nCard != EMPTY_CARD ? state.CountDiscardsToTake(m_nCard) : 0;
      const int held = CountRummyCards(b.seat[m_nSeat & 1].hand, RUMMY_FULL_HAND_SIZE);
      const int base = m_nSeat == 0 && held >= 2 ? held - 1 : 0;
      // Only the last card that flies cues the script; a pile picture that is
      // missing is reported and its card simply not flown.
      RummyCardDisplay* last = nullptr;
      kivPoint lastTo{};
      for (int k = 0; k < m_nTaken && k < RUMMY_DECK_SIZE; ++k) {
        RummyCardDisplay* from = m_rDisplay.GetPileCard(m_nIndex + k);
        if (!AssertHeld(from != nullptr && from->IsShown(), "discardCard", __FILE__, __LINE__)) continue;
        RummyCardDisplay& flyer = *m_apFlyers[static_cast<size_t>(k)];
        flyer.SetCard(from->GetCard());
        flyer.SetPriority(RUMMY_FLIGHT_PRIORITY + k);
        from->Hide();
        PlaceAt(flyer, *from);
        flyer.Show();
        const kivPoint to = RummyHandCardPosition(m_nSeat, m_nSeat == 0 ? base + k : k, std::max(held + m_nTaken, 1));
        if (last) cardtable::MoveCard(last, lastTo, ticks, nullptr);
        last = &flyer;
        lastTo = to;
        ++m_nFlights;
      }
      if (last) cardtable::MoveCard(last, lastTo, ticks, this);
      CueIn(1, last ? -1 : 0);
      break;
    }
    case 1:
      state.TakeDiscards(m_nSeat, m_nCard);
      for (auto& flyer : m_apFlyers) flyer->Hide();
      Finish();
      break;
    default: break;
  }
}
