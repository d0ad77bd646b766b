// The Pinochle table snapshot, field by field at its offsets.
#include "Card/pinochle/pinochlerecord.h"

#include <string>

#include "kivlib/platform/recordstream.h"

namespace {

bool IsFlag(uint8_t flag) { return flag <= 1; }
// Zero stands for no card and cannot clash with a real code, whose suit in the upper four bits is
// at least 1.
bool IsCodeOrNone(uint8_t code) { return code == 0 || IsPinochleCode(code); }
bool IsSeatOrNone(int seat) { return seat >= -1 && seat <= 3; }

// An empty row must be zero throughout, and a used one needs a count of 1 to 4, so a row of type 0
// with a suit left in it is refused.
bool IsMeldEntry(const MeldEntry& e) {
  if (e.spare != 0 || e.meldType > 11 || e.suit > 4 || e.count > 4) return false;
  return e.meldType == 0 ? e.count == 0 && e.suit == 0 : e.count >= 1;
}

}  // namespace

// The order and widths of these calls are the layout, so a field moved or widened shifts all that
// follow it. With the skipped bytes they come to 208: 10 up to the hand, 20 for the hand, 40 for
// the meld ids, 60 for the marks, 29 up to the melds, 48 for the melds and 1 for the group count.
void PinochleSeatRecord::Sync(RecordStream& s) {
  s.Sync(position);
  s.Skip(1);
  s.Sync(handScore);
  s.Sync(total);
  s.Sync(cardPlayed);
  s.Sync(lastCard);
  s.Sync(reserved);
  for (uint8_t& code : hand) s.Sync(code);
  for (int16_t& id : meldId) s.Sync(id);
  for (uint8_t* marks : {sequenceUsed, aroundUsed, specialUsed})
    for (int i = 0; i < PINOCHLE_MAX_HAND; ++i) s.Sync(marks[i]);
  s.Sync(meldPoints);
  s.Sync(counters);
  s.Skip(1);
  for (uint8_t& flag : matchedPartner) s.Sync(flag);
  s.Skip(1);
  for (uint8_t& flag : isVoid) s.Sync(flag);
  s.Skip(2);
  for (int16_t& c : cap) s.Sync(c);
  for (uint8_t* flag : {&didMeld, &passed, &hasBid, &dixDecided, &meldsInList}) s.Sync(*flag);
  for (MeldEntry& e : melds) {
    s.Sync(e.spare);
    s.Sync(e.count);
    s.Sync(e.suit);
    s.Sync(e.meldType);
  }
  s.Sync(meldGroupCount);
}

bool PinochleSeatRecord::IsValid() const {
  if (position < -1 || position > 3) return false;
  if (!IsCodeOrNone(cardPlayed) || !IsCodeOrNone(lastCard)) return false;
  bool ended = false;
  for (int i = 0; i < PINOCHLE_MAX_HAND; ++i) {
    // The hand's cards lie at the front; their marks are kept with them.
    if (hand[i] == 0) ended = true;
    // Once an empty place is seen, a later card is refused: 0x1E, 0, 0x2A fails at the third
    // place.
    if (!IsCodeOrNone(hand[i]) || (ended && hand[i] != 0)) return false;
    if (meldId[i] < 0 || !IsFlag(sequenceUsed[i]) || !IsFlag(aroundUsed[i]) || !IsFlag(specialUsed[i])) return false;
  }
  for (int s = 0; s < 4; ++s)
    if (!IsFlag(matchedPartner[s]) || !IsFlag(isVoid[s]) || cap[s] < 0 || cap[s] > 6) return false;
  for (uint8_t flag : {didMeld, passed, hasBid, dixDecided})
    if (!IsFlag(flag)) return false;
  if (meldsInList > MELD_TILES) return false;
  for (int i = 0; i < MELD_TILES; ++i) {
    if (!IsMeldEntry(melds[i])) return false;
    // Rows past the count must be empty, while an empty row before it passes.
    if (i >= meldsInList && melds[i].meldType != 0) return false;
  }
  return true;
}

void PinochleStateRecord::Sync(RecordStream& s) {
  s.Sync(dealer);
  s.Sync(leader);
  s.Sync(tableCounter);
  s.Sync(handNumber);
  s.Sync(trickNumber);
  s.Sync(deckTop);
  for (PinochleSeatRecord& seat : seats) seat.Sync(s);
  s.Sync(trumpSuit);
  s.Sync(bidWinner);
  s.Sync(highBid);
  s.Sync(trumpChosen);
  s.Sync(trumpCard);
  s.Sync(trumpCardOwnerIndex);
  s.Sync(saveWinner);
  for (uint8_t& code : deck) s.Sync(code);
  // The fields before the pack take 853 bytes and the pack 80, so 83 are skipped.
  s.Skip(PINOCHLE_RECORD_SIZE - 853 - PINOCHLE_MAX_DECK);
}

int PinochleStateRecord::DeckSize() const {
  int counts[16][5] = {};
  int cards = 0;
  for (int i = 0; i < PINOCHLE_MAX_DECK; ++i) {
    if (deck[i] == 0) continue;
    // This comes before the counting because the suit indexes a table of five: a byte such as 0xF9
    // would reach column 15.
    if (!IsPinochleCode(deck[i])) return 0;
    ++counts[PinochleCodeRank(deck[i])][PinochleCodeSuit(deck[i])];
    ++cards;
  }
  const bool doublePack = cards == 80;
  if (cards != 48 && !doublePack) return 0;
  // A single pack fills the first 48 places.
  for (int i = cards; i < PINOCHLE_MAX_DECK; ++i)
    if (deck[i] != 0) return 0;
  // Twenty-four kinds twice make 48, and twenty kinds four times make 80. A right total with one
  // card too many and another missing is caught here.
  for (int rank = 9; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit)
      if (counts[rank][suit] != (doublePack ? (rank == 9 ? 0 : 4) : 2)) return 0;
  return cards;
}

bool PinochleStateRecord::IsValid() const {
  const int size = DeckSize();
  if (size == 0) return false;
  if (!IsSeatOrNone(dealer) || !IsSeatOrNone(leader) || handNumber < -1) return false;
  if (trickNumber > 25 || deckTop < -1 || deckTop >= size) return false;
  for (const PinochleSeatRecord& seat : seats)
    if (!seat.IsValid()) return false;
  if (trumpSuit < 0 || trumpSuit > 4 || !IsSeatOrNone(bidWinner) || !IsFlag(trumpChosen)) return false;
  if (!IsCodeOrNone(trumpCard) || !IsSeatOrNone(trumpCardOwnerIndex) || saveWinner > 3) return false;
  return true;
}

void PinochleSavedGame::Sync(RecordStream& s) {
  for (PinochleStateRecord& r : records) r.Sync(s);
}

bool PinochleStateRecord::IsBlank() const {
  RecordStream out;
  // Sync is not const, so a copy is written out.
  PinochleStateRecord copy = *this;
  copy.Sync(out);
  return out.Bytes().find_first_not_of('\0') == std::string::npos;
}

bool PinochleSavedGame::IsValid() const {
  if (!records[0].IsValid()) return false;
  // Blankness is asked first: a checkpoint never stored has no pack, so IsValid would refuse it.
  for (const PinochleStateRecord& r : records)
    if (!r.IsBlank() && (!r.IsValid() || r.DeckSize() != records[0].DeckSize())) return false;
  return true;
}
