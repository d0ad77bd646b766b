// The Pitch game record, field by field: a saved game holds two of them, and
// a damaged one must be refused rather than trusted.
#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// Both ends are included, so a bound passed here is itself a legal value.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }
bool IsFlag(uint8_t flag) { return flag <= 1; }
bool IsSeatOrNone(int seat) { return InRange(seat, -1, PITCH_NUM_PLAYERS - 1); }
// Suit and rank must both pass before a card is used as an index, because IsValid looks cards up
// in tables sized by SPADES and ACEHIGH.
bool IsRealCard(CardCode card) { return InRange(GetSuit(card), CLUBS, SPADES) && InRange(GetRank(card), TWO, ACEHIGH); }

void SyncCards(RecordStream& s, CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) s.Sync(cards[i]);
}

// Real cards from the front, then only empty slots.
bool IsPacked(const CardCode* cards, int count) {
  // Both loops share i: the second goes on from the first empty slot, so a card, a gap and another
  // card is refused.
  int i = 0;
  for (; i < count && cards[i] != EMPTY_CARD; ++i)
    if (!IsRealCard(cards[i])) return false;
  for (; i < count; ++i)
    if (cards[i] != EMPTY_CARD) return false;
  return true;
}

}  // namespace

void PitchSeat::Sync(RecordStream& s) {
  s.Sync(cScore);
  s.Sync(cBid);
  s.Sync(wCardPlayed);
  SyncCards(s, awHand, PITCH_HAND_SIZE);
  SyncCards(s, awTaken, PITCH_TAKEN_SIZE);
  SyncCards(s, awPlayed, PITCH_NUM_TRICKS);
  s.SyncBytes(abVoid, sizeof abVoid);
  s.Skip(1);
}

// The order of these calls is the saved layout, so a field moved here shifts all that follow it in
// a saved game.
void PitchRecord::Sync(RecordStream& s) {
  s.Sync(m_nGameCount);
  s.Sync(m_nHandNumber);
  s.Sync(m_cTrickNumber);
  s.Sync(m_cDealer);
  s.Sync(m_cLeader);
  s.Sync(m_cTrump);
  for (int8_t& count : m_acLedCount) s.Sync(count);
  for (uint8_t* flag : {&m_bHandScored, &m_bGameOverShown, &m_bSweepStarted, &m_bBidDelay, &m_bPlayDelay,
                        &m_bSmudgeRemarked, &m_bStandingsShown})
    s.Sync(*flag);
  for (int32_t* field : {&m_nTurnSeat, &m_nHighSeat, &m_nLowSeat, &m_nJackSeat, &m_nGameSeat, &m_nEventKind,
                         &m_nEventSeat})
    s.Sync(*field);
  s.Sync(m_bSouthOverbid);
  s.Sync(m_bSouthBid);
  for (PitchSeat& seat : m_aPlayer) seat.Sync(s);
  s.Skip(2);
}

bool PitchRecord::IsValid() const {
  if (m_nGameCount < 0 || m_nHandNumber < 0) return false;
  if (!InRange(m_cTrickNumber, 0, PITCH_HAND_OVER) || !InRange(m_cTrump, 0, SPADES)) return false;
  if (!InRange(m_cDealer, 0, 3) || !InRange(m_cLeader, 0, 3)) return false;
  // -1 stands for nobody, as NewHand and ClearTrick leave these fields.
  for (int seat : {m_nTurnSeat, m_nHighSeat, m_nLowSeat, m_nJackSeat, m_nGameSeat, m_nEventSeat})
    if (!IsSeatOrNone(seat)) return false;
  if (!InRange(m_nEventKind, PITCH_EVENT_NONE, PITCH_EVENT_GAME_WON)) return false;
  for (uint8_t flag : {m_bHandScored, m_bGameOverShown, m_bSweepStarted, m_bBidDelay, m_bPlayDelay, m_bSmudgeRemarked,
                       m_bStandingsShown, m_bSouthOverbid, m_bSouthBid})
    if (!IsFlag(flag)) return false;
  int led = 0;
  // Slot 0 belongs to no suit, and PlayCard counts only from CLUBS to SPADES.
  if (m_acLedCount[0] != 0) return false;
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    if (m_acLedCount[suit] < 0) return false;
    led += m_acLedCount[suit];
  }
  // PlayCard adds one count for each completed trick, so the sum cannot pass the number of tricks.
  if (led > PITCH_NUM_TRICKS) return false;

  // Where each card lies: 1 a hand, 2 the trick, 3 a taken pile. A card of
  // the trick may already lie in a taken pile while the trick is swept.
  uint8_t place[SPADES + 1][ACEHIGH + 1] = {};
  uint8_t played[SPADES + 1][ACEHIGH + 1] = {};
  auto put = [&](CardCode card, uint8_t where) {
    uint8_t& at = place[GetSuit(card)][GetRank(card)];
    // A card's first place is accepted and a second one refused, which catches duplicates across
    // hands, trick and piles. The exception needs the trick to be entered before the piles.
    if (at == 0 || (at == 2 && where == 3 && m_bSweepStarted)) {
      at = where;
      return true;
    }
    return false;
  };
  for (const PitchSeat& seat : m_aPlayer) {
    // -1 is a seat not yet asked and 0 a pass; no bid of 1 exists.
    if (!InRange(seat.cBid, -1, PITCH_SMUDGE) || seat.cBid == 1) return false;
    if (seat.abVoid[0] != 0) return false;
    for (uint8_t flag : seat.abVoid)
      if (!IsFlag(flag)) return false;
    if (!IsPacked(seat.awHand, PITCH_HAND_SIZE) || !IsPacked(seat.awTaken, PITCH_TAKEN_SIZE)) return false;
    for (CardCode card : seat.awHand)
      if (card != EMPTY_CARD && !put(card, 1)) return false;
    // Played cards get a table of their own, since each of them also lies in the trick or in a
    // pile and would fail as a duplicate in the first one.
    for (CardCode card : seat.awPlayed) {
      if (card == EMPTY_CARD) continue;
      if (!IsRealCard(card) || played[GetSuit(card)][GetRank(card)]) return false;
      played[GetSuit(card)][GetRank(card)] = 1;
    }
  }
  // This is a loop of its own so that all four trick cards are placed before any pile is read.
  for (const PitchSeat& seat : m_aPlayer)
    if (seat.wCardPlayed != EMPTY_CARD && (!IsRealCard(seat.wCardPlayed) || !put(seat.wCardPlayed, 2))) return false;
  for (const PitchSeat& seat : m_aPlayer)
    for (CardCode card : seat.awTaken)
      if (card != EMPTY_CARD && !put(card, 3)) return false;
  return true;
}

void PitchState::Sync(RecordStream& stream) {
  live.Sync(stream);
  handStart.Sync(stream);
}
