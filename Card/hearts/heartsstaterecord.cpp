// The Hearts game record, field by field: the room saves two of them with a
// game, and a damaged saved game must be refused rather than trusted.
#include "Card/hearts/heartsstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// -1 is the "no seat" value that HeartsTrick::Clear stores, so this suits fields that may be
// unset, while IsSeatIndex suits fields that must name a real seat.
bool IsSeatOrNone(int32_t seat) { return seat >= -1 && seat < HEARTS_NUM_PLAYERS; }
bool IsSeatIndex(int32_t seat) { return seat >= 0 && seat < HEARTS_NUM_PLAYERS; }

// A real card of the deck, or an empty slot.
bool IsCardOrEmpty(CardCode card) {
  // The empty slot is settled first, so the suit and rank limits below are applied to real cards
  // alone.
  if (card == EMPTY_CARD) return true;
  return GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES && GetRank(card) >= TWO && GetRank(card) <= ACEHIGH;
}

template <size_t N>
bool AreCardsOrEmpty(const CardCode (&cards)[N]) {
  for (CardCode card : cards)
    if (!IsCardOrEmpty(card)) return false;
  return true;
}

template <size_t N>
void SyncCards(RecordStream& stream, CardCode (&cards)[N]) {
  for (CardCode& card : cards) stream.Sync(card);
}

}  // namespace

void HeartsTrick::Clear() {
  leader = -1;
  for (CardCode& card : cards) card = EMPTY_CARD;
}

// One routine serves both loading and saving, so the order of calls is the layout of the record.
// Swapping two of them would misread games already saved.
void HeartsTrick::Sync(RecordStream& stream) {
  stream.Sync(leader);
  SyncCards(stream, cards);
}

void HeartsSeat::Sync(RecordStream& stream) {
  stream.Sync(score);
  SyncCards(stream, passSelection);
  stream.SyncBool(passDone);
  // Keeps a gap in the layout after the flag; without it the fields that follow would shift.
  stream.Skip(1);
  stream.Sync(cardPlayed);
  SyncCards(stream, hand);
  stream.Sync(moonShooter);
  stream.Sync(queensTaken);
}

void HeartsStateRecord::Sync(RecordStream& stream) {
  stream.Sync(gamesStarted);
  stream.Sync(handNumber);
  stream.Sync(trickNumber);
  stream.Sync(dealer);
  stream.Sync(leader);
  stream.Sync(passDirection);
  // The flags are stored in the order of this list, so a new one cannot be slipped in without
  // moving those behind it.
  for (bool* flag : {&claimChecked, &handScored, &gameEndHandled, &standingsShown, &passStarted, &trickPaused,
                     &trickSwept, &passThinkDone, &playThinkDone, &firstHandPending})
    stream.SyncBool(*flag);
  stream.Skip(2);
  for (auto& passed : passedCards) SyncCards(stream, passed);
  for (HeartsTrick& trick : tricks) trick.Sync(stream);
  for (HeartsSeat& seat : seats) seat.Sync(stream);
  // Only a load that has succeeded so far is checked. An unsound record is turned into a stream
  // failure, which the caller sees like a failed read.
  if (stream.IsReading() && !stream.Failed() && !IsSound()) stream.SetFailed();
}

bool HeartsStateRecord::IsSound() const {
  if (trickNumber < 0 || trickNumber > HEARTS_HAND_OVER) return false;
  if (!IsSeatIndex(dealer) || !IsSeatIndex(leader)) return false;
  if (passDirection < HEARTS_PASS_LEFT || passDirection > HEARTS_PASS_NONE) return false;
  for (const auto& passed : passedCards)
    if (!AreCardsOrEmpty(passed)) return false;
  for (const HeartsTrick& trick : tricks)
    if (!IsSeatOrNone(trick.leader) || !AreCardsOrEmpty(trick.cards)) return false;
  for (const HeartsSeat& seat : seats) {
    if (!AreCardsOrEmpty(seat.passSelection) || !AreCardsOrEmpty(seat.hand)) return false;
    if (!IsCardOrEmpty(seat.cardPlayed) || !IsSeatOrNone(seat.moonShooter)) return false;
  }
  // Must stay last: the count uses suit and rank as array indexes, and the checks above have just
  // proved them in range for the cards it visits.
  return HoldsEachCardOnce();
}

// Marks each card in a suit-by-rank grid and fails at the second sighting. A card counts once
// across hands, pass selections, cards played and recorded tricks, so one that is both in a hand
// and in a trick is refused. passedCards is not scanned, so a card there may also be in a hand.
bool HeartsStateRecord::HoldsEachCardOnce() const {
  bool seen[SPADES + 1][ACEHIGH + 1] = {};
  auto once = [&seen](CardCode card) {
    if (card == EMPTY_CARD) return true;
    bool& slot = seen[GetSuit(card)][GetRank(card)];
    if (slot) return false;
    slot = true;
    return true;
  };
  for (const HeartsSeat& seat : seats) {
    for (CardCode card : seat.hand)
      if (!once(card)) return false;
    for (CardCode card : seat.passSelection)
      if (!once(card)) return false;
    if (!once(seat.cardPlayed)) return false;
  }
  for (const HeartsTrick& trick : tricks)
    for (CardCode card : trick.cards)
      if (!once(card)) return false;
  return true;
}
