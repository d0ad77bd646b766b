/*
 * Plays the table's card moves as small state machines and changes the game's state when a move
 * lands. A Run method of the table makes a script and passes it to RunScript; the script's DoState
 * goes through its numbered states, waiting on flights, sounds or pauses, and closes with Finish.
 * When the speed gives zero ticks the flights are left out but the same state changes are made.
 * RummyHeadlessTable runs these scripts with HeadlessCardMover pictures and can step them to their
 * end at once.
 */
#include "Card/rummy/room/rummyscripts.h"

#include <algorithm>

#include "Card/rummy/room/rummydisplay.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/platform/osutil.h"

namespace {

// The index of the card in the seat's hand, -1 when it holds none.
int HandIndex(const RummyState& state, int seat, CardCode card) {
  // The mask keeps the index at 0 or 1 whatever seat is passed.
  const CardCode* hand = state.block.seat[seat & 1].hand;
  // Searched from the last slot down, so a code found more than once gives its highest slot.
  for (int i = RUMMY_FULL_HAND_SIZE - 1; i >= 0; --i)
    if (hand[i] == card) return i;
  return -1;
}

int HandCount(const RummyState& state, int seat) {
  return CountRummyCards(state.block.seat[seat & 1].hand, RUMMY_FULL_HAND_SIZE);
}

}  // namespace

// --- The table's moves -----------------------------------------------------------------------------

Random& RummyScriptTable::GetRandom() { return m_rGame.GetRandom(); }

// Like the other Run methods, this passes on a new script and keeps no pointer to it;
// RummyHeadlessTable takes ownership of it in RunScript.
void RummyScriptTable::RunDeal() { RunScript(new RummyDealScript(*this)); }

void RummyScriptTable::RunDrawFromStock(int seat) { RunScript(new RummyDrawCardFromStockScript(*this, seat)); }

void RummyScriptTable::RunTakeDiscards(int seat, int index) {
  RunScript(new RummyDrawDiscardsScript(*this, seat, index));
}

void RummyScriptTable::RunMelds(int seat, const RummyMove* moves, int count) {
  RunScript(new RummyMeldScript(*this, seat, moves, count));
}

void RummyScriptTable::RunDiscard(int seat, CardCode card, int x, int y) {
  RunScript(new RummyDiscardScript(*this, seat, card, x, y));
}

// --- What the scripts share ------------------------------------------------------------------------

std::unique_ptr<CardMover> RummyMoveScript::MakeFlyer() {
  // The flyer starts face down and hidden, so nothing shows until a script's state has given it a
  // face and a place.
  std::unique_ptr<CardMover> flyer = m_rTable.MakeCard();
  flyer->SetFace(FACE_DOWN_CARD, true, 0);
  flyer->Hide();
  return flyer;
}

// Seat 0's cards are open in any case, the other seat's only when the table shows both hands.
bool RummyMoveScript::ShowsFaces(int seat) { return seat == 0 || m_rTable.ShowsAllHands(); }

// --- The deal ---------------------------------------------------------------------------------------------

RummyDealScript::RummyDealScript(RummyScriptTable& table) : RummyMoveScript(table), m_pFlyer(MakeFlyer()) {
  // The deck is built and shuffled before the first card flies, so the order of the whole deal is
  // settled here and does not depend on how the script is stepped.
  State().StartDeal();
  m_oDeck.Build(DECK_STANDARD);
  m_oDeck.Shuffle(true, &table.GetRandom());
  m_pFlyer->SetTicksPerStep(Speed(RUMMY_SPEED_DEAL));
}

// Cut short or not, the deal is over; cut short, it leaves no hands half
// dealt (the rest of the deck is nowhere in the block).
RummyDealScript::~RummyDealScript() {
  RummyBlock& b = m_rTable.GetState().block;
  // Both tests are needed: m_bDealt keeps a finished deal, and a clear dealing flag means there is
  // no deal in the block to take back.
  if (!m_bDealt && b.dealing) b.TakeBackDeal();
  b.dealing = 0;
}

void RummyDealScript::DoState() {
  RummyState& state = State();
  const int dealer = state.block.dealer & 1;
  switch (GetState()) {
    case 0:
      m_rTable.ShowNewMeldMarker({15, 155});
      CueIn(1, RUMMY_DEAL_PAUSE);
      break;
    case 1:
      // The seat opposite the dealer gets the first card, so the dealer's card closes each lap.
      // Laps count from 1.
      m_nTarget = 1 - dealer;
      m_nLap = 1;
      // The next state is set before the sound starts, because the sound is given this script to
      // cue.
      SetNextState(2);
      m_rTable.PlaySound(RUMMY_SOUND_SHUFFLE, this);
      break;
    case 2:
      if (m_nTarget == 0) m_rTable.PlaySound(RUMMY_SOUND_DEAL_CARD, nullptr);
      // Zero ticks a step means an instant deal: the card goes into the hand without a flight.
      if (m_pFlyer->GetTicksPerStep() != 0) {
        const kivPoint from = m_rTable.GetDealerAnchor(dealer);
        m_pFlyer->MoveTo(from.x, from.y);
        m_pFlyer->SetPriority(RUMMY_DEAL_PRIORITY);
        m_pFlyer->Show();
        SetNextState(3);
        // Where the table lays the seat's next card.
        const kivPoint to = RummyHandCardPosition(m_nTarget, m_nLap - 1, m_nLap);
        m_pFlyer->FlyTo(to.x, to.y, this);
      } else {
        ChangeState(3);
      }
      break;
    case 3: {
      m_pFlyer->Hide();
      AddCard(state.block.seat[m_nTarget].hand, RUMMY_HAND_SIZE, m_oDeck.DealCard());
      // In an instant deal the table is redrawn only for seat 0's cards, which saves a redraw for
      // each card of the other seat.
      if (m_nTarget == 0 || m_pFlyer->GetTicksPerStep() != 0) m_rTable.Refresh();
      // The lap is raised only after the dealer's card, since the second test is skipped for the
      // other seat. When the dealer's last card makes the lap one more than RUMMY_HAND_SIZE, both
      // hands are full.
      if (m_nTarget == dealer && ++m_nLap > RUMMY_HAND_SIZE) {
        m_rTable.PlaySound(RUMMY_SOUND_PUT_DOWN, nullptr);
        state.FinishDeal(m_oDeck);
        // Set before Finish because the destructor reads it, and the script may be deleted while
        // it hands back. For the same reason the code returns at once and touches no member
        // afterwards.
        m_bDealt = true;
        Finish();
        return;
      }
      m_nTarget = 1 - m_nTarget;
      CueIn(2, RUMMY_DEAL_CARD_PAUSE);
      break;
    }
    default: break;
  }
}

// --- A discard -------------------------------------------------------------------------------------------

RummyDiscardScript::RummyDiscardScript(RummyScriptTable& table, int seat, CardCode card, int x, int y)
    : RummyMoveScript(table), m_nSeat(seat), m_nCard(card), m_pFlyer(MakeFlyer()), m_nX(x), m_nY(y) {
  // A position of 0, 0 means that the card leaves from the hand, and state 1 then moves the flyer
  // to the hand's picture. With another position, such as 300, 170, the card already lies there
  // and no flight is made.
  m_pFlyer->MoveTo(x, y);
}

void RummyDiscardScript::DoState() {
  RummyState& state = State();
  switch (GetState()) {
    case 0:
      ChangeState(1);
      break;
    case 1: {
      const int n = HandCount(state, m_nSeat);
      // The hand's picture of the card; a card the hand shows face down
      // leaves from the first picture.
      const int index = ShowsFaces(m_nSeat) ? std::max(HandIndex(state, m_nSeat, m_nCard), 0) : 0;
      kivPoint at{};
      CardMover* from = m_rTable.HandCardMover(m_nSeat, index, at);
      const bool fromHand = m_nX == 0 && m_nY == 0;
      if (fromHand && from) m_pFlyer->MoveTo(at.x, at.y);
      m_pFlyer->SetFace(m_nCard, false, 0);
      // The picture in the hand is hidden as the flyer appears, or the card would be seen twice.
      if (from) from->Hide();
      m_pFlyer->Show();
      m_rTable.PlaySound(RUMMY_SOUND_PICK_UP, nullptr);
      const int ticks = Speed(RUMMY_SPEED_CARD);
      SetNextState(2);
      if (fromHand && ticks != 0) {
        // One place right of where it will lie: the pile spreads when it lands.
        const int pile = CountRummyCards(state.block.discards, RUMMY_DECK_SIZE);
        m_pFlyer->SetPriority(RUMMY_FLIGHT_PRIORITY + n);
        m_pFlyer->SetTicksPerStep(ticks);
        // With five cards in the pile, the new card will have index 5, but the flight aims at
        // index 6 of a pile of six.
        const kivPoint to = RummyDiscardPosition(pile + 1, pile + 1);
        m_pFlyer->FlyTo(to.x, to.y, this);
      } else {
        ChangeState(2);
      }
      break;
    }
    case 2:
      m_pFlyer->Hide();
      // The lesson is stepped before the block changes, while the card is still in the hand.
      m_rTable.StepLesson(m_nSeat);
      m_rTable.PlaySound(RUMMY_SOUND_PUT_DOWN, nullptr);
      // The block changes only here, so a script stopped during the flight leaves the card in the
      // hand.
      state.Discard(m_nSeat, m_nCard);
      Finish();
      break;
    default: break;
  }
}

// --- A draw from the stock -------------------------------------------------------------------------

RummyDrawCardFromStockScript::RummyDrawCardFromStockScript(RummyScriptTable& table, int seat)
    : RummyMoveScript(table), m_nSeat(seat), m_pFlyer(MakeFlyer()) {}

void RummyDrawCardFromStockScript::DoState() {
  RummyState& state = State();
  switch (GetState()) {
    case 0: {
      const RummyBlock& b = state.block;
      const int stock = CountRummyCards(b.stock, RUMMY_DECK_SIZE);
      const bool all = m_rTable.ShowsAllHands();
      const bool seen = m_nSeat == 0 || all;
      // The drawn card is shown openly to seat 0, or when both hands are open. With an empty stock
      // there is no top card to read, and the flyer stays face down.
      m_pFlyer->SetFace(seen && stock > 0 ? b.stock[stock - 1] : FACE_DOWN_CARD, !(seen && stock > 0), 0);
      kivPoint top{};
      if (m_rTable.GetStockTop(top)) {
        m_pFlyer->MoveTo(top.x, top.y);
        // The stock shows one card fewer while its top one is away.
        m_rTable.ShowStock(stock - 1, all && stock > 1 ? b.stock[stock - 2] : FACE_DOWN_CARD);
      }
      m_pFlyer->Show();
      m_rTable.PlaySound(RUMMY_SOUND_PICK_UP, nullptr);
      const int ticks = Speed(RUMMY_SPEED_CARD);
      SetNextState(1);
      if (ticks == 0) {
        ChangeState(1);
        break;
      }
      const int held = HandCount(state, m_nSeat);
      // Seat 0's card flies to the place of its last card: with 7 held, index 6 of 7. With none or
      // one held it is index 0, and the count is raised to at least 1 so the layout is not asked
      // about an empty hand. The other seat's card goes to its first place.
      const kivPoint to = m_nSeat == 0 ? RummyHandCardPosition(0, held >= 2 ? held - 1 : 0, std::max(held, 1))
                                       : RummyHandCardPosition(1, 0, std::max(held, 1));
      m_pFlyer->SetPriority(RUMMY_FLIGHT_PRIORITY);
      m_pFlyer->SetTicksPerStep(ticks);
      m_pFlyer->FlyTo(to.x, to.y, this);
      break;
    }
    case 1:
      m_pFlyer->Hide();
      m_rTable.StepLesson(m_nSeat);
      // Until this call the card is still on the stock; the flight was only a picture, and
      // stopping it early loses nothing.
      state.DrawFromStock(m_nSeat);
      Finish();
      break;
    default: break;
  }
}

// --- A take from the discard pile ------------------------------------------------------------------

RummyDrawDiscardsScript::RummyDrawDiscardsScript(RummyScriptTable& table, int seat, int index)
    : RummyMoveScript(table), m_nSeat(seat), m_nIndex(index) {
  for (auto& flyer : m_apFlyers) {
    flyer = MakeFlyer();
    flyer->SetPriority(RUMMY_TAKE_START_PRIORITY);
  }
}

void RummyDrawDiscardsScript::DoState() {
  RummyState& state = State();
  switch (GetState()) {
    case 0: {
      const RummyBlock& b = state.block;
      // The card is read once and kept, because the take in state 1 goes by the card and not by
      // its place in the pile. An index outside the pile's array gives EMPTY_CARD and no flights.
      m_nCard = m_nIndex >= 0 && m_nIndex < RUMMY_DECK_SIZE ? b.discards[m_nIndex] : EMPTY_CARD;
      const int ticks = Speed(RUMMY_SPEED_CARD);
      // The count serves the flights alone: at zero ticks it is 0 and the loop below is passed
      // over, while state 1 still makes the take.
      m_nTaken = ticks != 0 && m_nCard != EMPTY_CARD ? state.CountDiscardsToTake(m_nCard) : 0;
      const int held = HandCount(state, m_nSeat);
      // Seat 0's cards land from its last place onward: with 7 held and 3 taken, at indexes 6, 7
      // and 8 of a hand of 10. The other seat's start at index 0.
      const int base = m_nSeat == 0 && held >= 2 ? held - 1 : 0;
      // Only the last card that flies cues the script; a pile picture that is
      // missing is reported and its card simply not flown.
      CardMover* last = nullptr;
      kivPoint lastTo{};
      for (int k = 0; k < m_nTaken && m_nIndex + k < RUMMY_DECK_SIZE; ++k) {
        kivPoint at{};
        CardMover* from = m_rTable.PileCardMover(m_nIndex + k, at);
        if (!AssertHeld(from != nullptr, "discardCard", __FILE__, __LINE__)) continue;
        CardMover& flyer = *m_apFlyers[static_cast<size_t>(k)];
        flyer.SetFace(b.discards[m_nIndex + k], false, 0);
        flyer.SetPriority(RUMMY_FLIGHT_PRIORITY + k);
        flyer.SetTicksPerStep(ticks);
        from->Hide();
        flyer.MoveTo(at.x, at.y);
        flyer.Show();
        const kivPoint to = RummyHandCardPosition(m_nSeat, m_nSeat == 0 ? base + k : k, std::max(held + m_nTaken, 1));
        // Each flyer is sent off one round late, when a further card is known to follow, and then
        // without a cue. If the third of three pictures is missing, the first flies here and the
        // second after the loop with the cue, so the script still goes on.
        if (last) last->FlyTo(lastTo.x, lastTo.y, nullptr);
        last = &flyer;
        lastTo = to;
        ++m_nFlights;
      }
      if (last) last->FlyTo(lastTo.x, lastTo.y, this);
      // With a flight under way, -1 leaves the cue to its landing; without one, 0 lets the script
      // go on by itself.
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

// --- The computer's melds ---------------------------------------------------------------------------

RummyMeldScript::RummyMeldScript(RummyScriptTable& table, int seat, const RummyMove* moves, int count)
    : RummyMoveScript(table), m_nSeat(seat), m_pFlyer(MakeFlyer()) {
  // The moves are copied, so the caller's array need not outlast the script. A null pointer or a
  // count of 0 gives an empty plan, which goes straight to the closing state.
  if (moves && count > 0) m_aMoves.assign(moves, moves + count);
  m_pFlyer->SetTicksPerStep(Speed(RUMMY_SPEED_DEAL));
  m_pFlyer->SetPriority(RUMMY_TAKE_START_PRIORITY);
}

void RummyMeldScript::DoState() {
  RummyState& state = State();
  switch (GetState()) {
    case 0:
      m_nMove = 0;
      ChangeState(1);
      break;
    case 1: {
      if (m_nMove >= m_aMoves.size()) {
        ChangeState(3);
        break;
      }
      const RummyMove& move = m_aMoves[m_nMove];
      // Set ahead of the branches below, so that the move is played in state 2 whether its card
      // flies or not.
      SetNextState(2);
      kivPoint at{};
      const int index = HandIndex(state, m_nSeat, move.card);
      CardMover* from = index >= 0 ? m_rTable.HandCardMover(m_nSeat, index, at) : nullptr;
      // A card that opens a new meld flies to the marker; for a meld that already has cards,
      // MeldCardMover is given the target to fill in.
      kivPoint to = m_rTable.GetNewMeldMarker();
      CardMover* first = nullptr;
      if (state.GetMeldSize(move.meld) != 0) first = m_rTable.MeldCardMover(move.meld, to);
      const int ticks = Speed(RUMMY_SPEED_CARD);
      // A picture the table lacks loses only its flight.
      if (!AssertHeld(from != nullptr, "cardInPlayersHand", __FILE__, __LINE__) ||
          (state.GetMeldSize(move.meld) != 0 && !AssertHeld(first != nullptr, "aCard", __FILE__, __LINE__)) ||
          ticks == 0) {
        CueAfter(0);
        break;
      }
      m_pFlyer->SetFace(move.card, !ShowsFaces(m_nSeat), m_nSeat);
      m_pFlyer->MoveTo(at.x, at.y);
      m_pFlyer->SetTicksPerStep(ticks);
      m_pFlyer->SetPriority(RUMMY_FLIGHT_PRIORITY);
      from->Hide();
      m_pFlyer->Show();
      m_pFlyer->FlyTo(to.x, to.y, this);
      break;
    }
    case 2: {
      // The plan's moves are played in order against the plan itself.
      state.PlayMove(m_aMoves.data(), static_cast<int>(m_aMoves.size()), static_cast<int>(m_nMove));
      m_pFlyer->Hide();
      // The pictures are brought into line with the block before the next move looks its card up,
      // since playing a move changes the hand's indexes.
      m_rTable.Refresh();
      ++m_nMove;
      ChangeState(1);
      break;
    }
    case 3:
      m_rTable.Refresh();
      // Marked even when the plan was empty, and before Finish, so that the flag is in place when
      // the game takes over again.
      if (m_nSeat == 0 || m_nSeat == 1) state.block.seat[m_nSeat].meldsDone = 1;
      Finish();
      break;
    default: break;
  }
}

// --- The table without pictures ----------------------------------------------------------------------

RummyHeadlessTable::RummyHeadlessTable(RummyGame& game) : RummyScriptTable(game) {}

RummyHeadlessTable::~RummyHeadlessTable() = default;

void RummyHeadlessTable::Refresh() {
  ++m_nRefreshes;
  if (onRefresh) onRefresh();
}

int RummyHeadlessTable::GetGameSpeed(int kind) {
  // The deal flies only above 4, one tick a step.
  if (kind == RUMMY_SPEED_DEAL) return m_nSpeed > 4 ? 1 : 0;
  return m_nSpeed;
}

void RummyHeadlessTable::RunScript(kivScript* script) {
  // Replacing the pointer deletes the script that was still held, so its destructor runs before
  // the new script's first state.
  m_pScript.reset(script);
  m_aPictures.clear();
  script->Init(nullptr);
  // Every wait of a script (a pause, a flight, a sound) ends at once.
  if (m_bAtOnce)
    for (int step = 0; step < 100000 && Step();) ++step;
}

bool RummyHeadlessTable::Step() {
  if (!m_pScript) return false;
  // The cue may finish the script and clear the pointer, so the pointer is tested again
  // afterwards.
  m_pScript->Cue();
  return m_pScript != nullptr;
}

void RummyHeadlessTable::HandBack(kivScript* script) {
  Refresh();
  EndMove(0);
  // As the room's table does: the script is deleted as it hands back.
  if (m_pScript.get() == script) m_pScript.reset();
}

// Deleting the script is enough: its destructor tidies up, and a deal cut short here is taken
// back.
void RummyHeadlessTable::StopAnimations() { m_pScript.reset(); }

// Makes a new picture at each call and keeps it until the next RunScript clears the list. The list
// holds pointers, so the movers handed out stay where they are as it grows.
CardMover* RummyHeadlessTable::Picture(kivPoint at) {
  m_aPictures.push_back(std::make_unique<HeadlessCardMover>(m_aFlights, 0));
  m_aPictures.back()->MoveTo(at.x, at.y);
  m_aPictures.back()->Show();
  return m_aPictures.back().get();
}

std::unique_ptr<CardMover> RummyHeadlessTable::MakeCard() {
  return std::make_unique<HeadlessCardMover>(m_aFlights, 0);
}

// For a slot without a card the result is null and the position is left as the caller set it.
CardMover* RummyHeadlessTable::HandCardMover(int seat, int index, kivPoint& at) {
  const int n = HandCount(GetState(), seat);
  if (index < 0 || index >= n) return nullptr;
  at = RummyHandCardPosition(seat & 1, index, n);
  return Picture(at);
}

CardMover* RummyHeadlessTable::PileCardMover(int index, kivPoint& at) {
  const int n = CountRummyCards(GetState().block.discards, RUMMY_DECK_SIZE);
  // The index in missingPileCard is treated as having no picture, which sends the take script down
  // its path for a missing one.
  if (index < 0 || index >= n || index == missingPileCard) return nullptr;
  at = RummyDiscardPosition(index, n);
  return Picture(at);
}

CardMover* RummyHeadlessTable::MeldCardMover(int meld, kivPoint& at) {
  RummyMeldLayout layout;
  layout.Compute(GetState());
  // A meld number out of range or a meld without cards gives null; otherwise the position is that
  // of the meld's first card.
  if (meld < 0 || meld >= RUMMY_MAX_MELDS || layout.counts[meld] == 0) return nullptr;
  at = layout.places[meld][0];
  return Picture(at);
}

bool RummyHeadlessTable::GetStockTop(kivPoint& at) {
  // The position is filled in even when the stock is empty; the result alone tells whether there
  // is a card to draw.
  at = {355, 165};
  return GetState().block.stock[0] != EMPTY_CARD;
}

kivPoint RummyHeadlessTable::GetNewMeldMarker() {
  // The layout is worked out anew at each call, so the marker's place follows the melds now on the
  // table.
  RummyMeldLayout layout;
  layout.Compute(GetState());
  return layout.marker;
}
