// The state record, field by field, and the checks that keep a damaged or
// forged record (a saved game is outside input) from naming cards, seats or
// states the game does not have.
#include "Card/euchre/echrrecord.h"

#include "kivlib/platform/recordstream.h"

namespace {

bool IsIndexOrNone(uint8_t index) { return index < 24 || index == 255; }
bool IsSeat(uint8_t seat) { return seat < 4; }
bool IsSeatOrNone(uint8_t seat) { return seat < 4 || seat == 255; }
bool IsFlag(uint8_t flag) { return flag <= 1; }
// Wider than the deck's 9 to 14, because a best rank is 0 until a card sets it and the bound
// leaves room above the ace.
bool IsRank(int rank) { return rank >= 0 && rank <= 16; }
bool IsSuitOrNone(int suit) { return suit >= -1 && suit <= 3; }

template <size_t N>
bool AllIndices(const uint8_t (&indices)[N]) {
  for (uint8_t index : indices)
    if (!IsIndexOrNone(index)) return false;
  return true;
}

template <size_t N>
bool AllFlags(const uint8_t (&flags)[N]) {
  for (uint8_t flag : flags)
    if (!IsFlag(flag)) return false;
  return true;
}

// Each place a card can lie takes it once: a card in two hands, or in a
// hand and a finished trick, is no position of the game.
template <size_t N>
bool Place(bool (&taken)[24], const uint8_t (&indices)[N], int& count) {
  // The count restarts for each array, but taken carries over between calls, which is how a card
  // in a hand and again in a trick is caught.
  count = 0;
  for (uint8_t index : indices) {
    if (index == 255) continue;
    // The index goes straight into taken, so AllIndices must have passed first: 100 would fall
    // outside the 24 entries.
    if (taken[index]) return false;
    taken[index] = true;
    ++count;
  }
  return true;
}

}  // namespace

// The same calls serve reading and writing, so their order and widths are the format itself: they
// must match the offsets in the header and add up to 916 bytes.
void EuchreRecord::Sync(RecordStream& s) {
  s.SyncBytes(deck, sizeof deck);
  s.Sync(markedCard);
  for (auto& hand : hands) s.SyncBytes(hand, sizeof hand);
  s.SyncBytes(tricks, sizeof tricks);
  s.SyncBytes(lastPoints, sizeof lastPoints);
  s.SyncBytes(discarded, sizeof discarded);
  s.SyncBytes(score, sizeof score);
  for (auto& suit : voids) s.SyncBytes(suit, sizeof suit);
  s.SyncBytes(played, sizeof played);
  s.SyncBytes(trickCards, sizeof trickCards);
  for (uint8_t* flag : {&untouched, &waiting, &dealComplete, &alone, &topFive, &newGamePending, &gameOver,
                        &biddingRound})
    s.Sync(*flag);
  s.Sync(bid);
  s.Sync(trickReserved);
  s.Sync(tricksDone);
  s.Sync(ledSuit);
  s.Sync(winningCard);
  s.Sync(bestLedRank);
  s.Sync(winnerSeat);
  s.Sync(trump);
  s.Sync(bestTrumpRank);
  s.Sync(currentWinnerSeat);
  s.Sync(cardsPerTrick);
  s.Sync(aiDiscardSuit);
  for (uint8_t* field : {&currentSeat, &declarerSeat, &dealerSeat, &rightBower, &leftBower, &upcard, &discard})
    s.Sync(*field);
  s.Sync(skill);
  for (uint8_t* option : {&winningScore, &cardSorting, &stickTheDealer, &leftAlwaysLeads}) s.Sync(*option);
  s.SyncBytes(aiImage, sizeof aiImage);
  s.SyncBytes(aiSeats, sizeof aiSeats);
  s.Sync(aiCurrent);
  s.SyncBytes(aiCards, sizeof aiCards);
  s.Sync(aiExamined);
  // aiExamined is byte 909 and nextState starts at 912, so bytes 910 and 911 are padding.
  s.Skip(2);
  s.Sync(nextState);
}

std::string EuchreRecord::ToBytes() {
  RecordStream out;
  Sync(out);
  return out.Bytes();
}

// Zeros are read through Sync because a default record is not all zeros: its missing cards and
// seats are 255 and its bid is -1.
EuchreRecord EuchreRecord::Zeroed() {
  const std::string zeros(EUCHRE_RECORD_SIZE, '\0');
  EuchreRecord record;
  RecordStream in(zeros);
  record.Sync(in);
  return record;
}

bool EuchreRecord::IsEmpty() { return ToBytes().find_first_not_of('\0') == std::string::npos; }

bool EuchreRecord::FromBytes(const uint8_t* data, size_t size, bool allowEmpty) {
  if (size != EUCHRE_RECORD_SIZE) return false;
  // Reading goes into a local copy that is assigned last, so a failed check leaves the current
  // record as it was.
  EuchreRecord read;
  RecordStream in(data, size);
  read.Sync(in);
  if (in.Failed() || in.GetRemaining() != 0) return false;
  // An all-zero record fails IsSound, since deck code 0 has rank 0, so allowEmpty has to admit it
  // separately.
  if (!read.IsSound() && !(allowEmpty && read.IsEmpty())) return false;
  *this = read;
  return true;
}

bool EuchreRecord::FromBytes(const std::string& bytes, bool allowEmpty) {
  return FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), allowEmpty);
}

bool EuchreRecord::IsSound() const {
  // The pack: 24 different cards, nine to ace of the four suits.
  bool seen[256] = {};
  // The low four bits are the rank and the rest the suit: 0x2B is suit 2, rank 11. Six ranks in
  // four suits make 24 codes, so 24 valid codes without a repeat are the whole pack.
  for (uint8_t code : deck) {
    const int rank = code & 15, suit = code >> 4;
    if (rank < 9 || rank > 14 || suit > 3 || seen[code]) return false;
    seen[code] = true;
  }
  // Where the cards lie: five at most a hand, three in the open trick, 20
  // in finished tricks, none in two places.
  bool taken[24] = {};
  int count = 0;
  for (const auto& hand : hands)
    if (!AllIndices(hand) || !Place(taken, hand, count)) return false;
  // The array has 21 slots, so its size alone does not enforce the limit of 20. A hand needs no
  // such test, having just five slots.
  if (!AllIndices(played) || !Place(taken, played, count) || count > 20) return false;
  if (!AllIndices(trickCards) || !Place(taken, trickCards, count) || count > 3) return false;
  // These name cards by role, and such a card may also lie in a hand or trick, so they get a range
  // check and not Place.
  for (uint8_t index : {markedCard, winningCard, rightBower, leftBower, upcard, discard})
    if (!IsIndexOrNone(index)) return false;
  for (uint8_t index : aiCards)
    if (!IsIndexOrNone(index)) return false;
  for (int seat = 0; seat < 4; ++seat)
    if (tricks[seat] > 5 || lastPoints[seat] > 4 || score[seat] > 10) return false;
  if (!AllFlags(discarded)) return false;
  for (const auto& suit : voids)
    if (!AllFlags(suit)) return false;
  for (uint8_t flag : {untouched, waiting, dealComplete, alone, topFive, newGamePending, gameOver})
    if (!IsFlag(flag)) return false;
  if (biddingRound < 1 || biddingRound > 3 || bid < -1 || bid > 4) return false;
  if (trickReserved != 0 || tricksDone > 5 || !IsSuitOrNone(ledSuit) || !IsSuitOrNone(trump)) return false;
  if (!IsRank(bestLedRank) || !IsRank(bestTrumpRank) || !IsSeat(winnerSeat) || !IsSeat(currentWinnerSeat))
    return false;
  if (cardsPerTrick != 0 && cardsPerTrick != 3 && cardsPerTrick != 4) return false;
  if (!IsSuitOrNone(aiDiscardSuit)) return false;
  for (uint8_t seat : {currentSeat, declarerSeat, dealerSeat, aiCurrent, aiExamined})
    if (!IsSeatOrNone(seat)) return false;
  for (uint8_t seat : aiSeats)
    if (!IsSeatOrNone(seat)) return false;
  if (skill < 1 || skill > 3 || winningScore > 2 || cardSorting > 2) return false;
  if (!IsFlag(stickTheDealer) || !IsFlag(leftAlwaysLeads)) return false;
  // A state above 20 would reach the default case of EuchreRunRoomState, which runs nothing and
  // cues nothing.
  return nextState >= 0 && nextState <= EUCHRE_LAST_STATE;
}
