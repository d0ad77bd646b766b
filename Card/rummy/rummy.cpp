/*
 * Keeps the rules of Rummy apart from any table: the list of moves, the checks for sets and runs,
 * the points, and a map of where each card lies. A meld decides whether a card fits by adding it
 * to a copy of itself and checking the result, and the meld set asks its melds in turn. Card
 * arrays are packed from the front and end at the first EMPTY_CARD or at their capacity. An ace
 * may stand low or high, which the run check, the points and the map all allow for.
 */
#include "Card/rummy/rummy.h"

#include <cstdio>
#include <cstring>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"

// The order of the calls is the record's layout, with two bytes passed over between card and
// points. Moving a line or changing the skip would misread existing records.
void RummyMove::Sync(RecordStream& s) {
  s.Sync(kind);
  s.Sync(meld);
  s.Sync(card);
  s.Skip(2);
  s.Sync(points);
  s.Sync(handPosition);
}

void RummyMoveList::Sync(RecordStream& s) {
  // Every slot is synced, used or not, so the record's length does not depend on numMoves.
  for (RummyMove& move : moves) move.Sync(s);
  s.Sync(numMoves);
  s.Sync(unkeptMoves);
}

void RummyMoveList::Clear() {
  for (RummyMove& move : moves) move = RummyMove();
  numMoves = 0;
  unkeptMoves = -1;
}

// A full list refuses the move and counts it in unkeptMoves: from the cleared -1 the first refusal
// gives 1, the next 2. A negative numMoves is refused as well, since it would index before the
// array.
bool RummyMoveList::Add(const RummyMove& move) {
  if (numMoves < 0 || numMoves >= RUMMY_MAX_MOVES) {
    // The move is played but not kept: the list never grows past its room.
    unkeptMoves = unkeptMoves > 0 ? unkeptMoves + 1 : 1;
    return false;
  }
  moves[numMoves++] = move;
  return true;
}

namespace {

// For some meld, at least `least` of the moves put a card matching on it.
template <class Match>
bool HasMovesOnOneMeld(const RummyMoveList& list, int least, Match match) {
  int counts[RUMMY_MAX_MELDS] = {};
  // The count is capped here so that one larger than the array cannot lead the loop past its end.
  const int n = list.numMoves < RUMMY_MAX_MOVES ? list.numMoves : RUMMY_MAX_MOVES;
  for (int i = 0; i < n; ++i) {
    const RummyMove& move = list.moves[i];
    if (move.meld < 0 || move.meld >= RUMMY_MAX_MELDS || !match(move.card)) continue;
    if (++counts[move.meld] >= least) return true;
  }
  return false;
}

}  // namespace

// Counts only the moves of this list, not the cards already on the table: a fourth ace laid on an
// earlier set is one move and does not make three.
bool RummyMoveList::HasAceSet() const {
  return HasMovesOnOneMeld(*this, 3, [](CardCode card) { return GetRank(card) == ACEHIGH; });
}

bool RummyMoveList::HasLongMeld() const {
  return HasMovesOnOneMeld(*this, 5, [](CardCode) { return true; });
}

void RummyMoveList::Print() const {
  DebugPrintf("movelist: %d moves\n", numMoves);
  for (int i = 0; i < numMoves && i < RUMMY_MAX_MOVES; ++i) {
    const RummyMove& m = moves[i];
    if (m.kind == RUMMY_MOVE_MELD)
      DebugPrintf("move %d: meld card %d%d to %d at pos %d\n", i, GetSuit(m.card), GetRank(m.card), m.meld,
                  m.handPosition);
    else
      DebugPrintf("move %d: discard %d%d\n", i, GetSuit(m.card), GetRank(m.card));
  }
}

void RummyMeldPlace::Sync(RecordStream& s) {
  s.Sync(row);
  s.Sync(slot);
}

// Stops at the first empty place, so a card behind a gap is not counted. The capacity ends the
// count for a full array, which has no EMPTY_CARD.
int CountRummyCards(const CardCode* cards, int capacity) {
  int n = 0;
  while (n < capacity && cards[n] != EMPTY_CARD) ++n;
  return n;
}

// Three or four cards of one rank; the suits are not compared.
bool IsValidRummySet(const CardCode* cards, int capacity) {
  const int n = CountRummyCards(cards, capacity);
  if (n < 3 || n > 4) return false;
  for (int i = 1; i < n; ++i)
    if (GetRank(cards[i]) != GetRank(cards[0])) return false;
  return true;
}

// Marks the ranks held and looks for one unbroken stretch, so the order of the cards does not
// matter.
bool IsValidRummyRun(const CardCode* cards, int capacity) {
  const int n = CountRummyCards(cards, capacity);
  if (n == 0) {
    ASSERT(cards[0] != EMPTY_CARD);
    return false;
  }
  const int suit = GetSuit(cards[0]);
  bool marked[16] = {};
  for (int i = 0; i < n; ++i) {
    const int rank = GetRank(cards[i]);
    // The rank is checked before it is used as an index into marked.
    if (GetSuit(cards[i]) != suit || rank < ACELOW || rank > ACEHIGH) return false;
    marked[rank] = true;
    // An ace is marked at both ends; the bounds below then choose which end counts.
    if (rank == ACEHIGH || rank == ACELOW) marked[ACELOW] = marked[ACEHIGH] = true;
  }
  int low = ACELOW, high = ACEHIGH;
  // With A-2-3 the high ace is left out and the stretch runs from the low ace to 3. With Q-K-A the
  // low ace is left out and it runs from Q to A. Q-K-A-2 takes the first branch and fails on the
  // gap between 2 and Q, so a run cannot go round the corner.
  if (marked[ACEHIGH] && marked[TWO])
    high = KING;
  else if (marked[ACEHIGH] && marked[KING])
    low = TWO;
  int first = -1, last = -1;
  for (int r = low; r <= high; ++r)
    if (marked[r]) {
      if (first < 0) first = r;
      last = r;
    }
  if (first < 0) return false;
  for (int r = first; r <= last; ++r)
    if (!marked[r]) return false;
  // The length is measured in ranks, not cards: 5-5-6 spans two ranks and is refused.
  return last - first + 1 > 2;
}

int RummyHandCardValue(CardCode card, bool lowCardsFive) {
  const int rank = GetRank(card);
  // Aces are settled first, because a high ace would otherwise pass the test for TEN and above and
  // score 10.
  if (rank == ACELOW || rank == ACEHIGH) return 15;
  if (rank >= TEN) return 10;
  return lowCardsFive ? 5 : rank;
}

int RummyMeldedCardValue(const CardCode* meld, int capacity, CardCode card, bool lowCardsFive) {
  const int rank = GetRank(card);
  if (rank == ACELOW || rank == ACEHIGH) {
    // The ace is low only beside a two with no king: in A-2-3 it scores 1, or 5 with lowCardsFive.
    // In Q-K-A, in a set of aces and in a run from ace to king it scores 15.
    const bool low = HasCard(meld, capacity, TWO, ANY_SUIT) && !HasCard(meld, capacity, KING, ANY_SUIT);
    return low ? (lowCardsFive ? 5 : 1) : 15;
  }
  return RummyHandCardValue(card, lowCardsFive);
}

bool RummyMeld::HasRank(int rank) const { return ::HasCard(cards, RUMMY_MELD_SIZE, rank, ANY_SUIT); }

// Inserts by rank without asking whether the card fits; Accepts answers that. Only a full meld
// refuses.
bool RummyMeld::Add(CardCode card) {
  if (GetSize() >= RUMMY_MELD_SIZE) return false;
  InsertCardByRank(cards, RUMMY_MELD_SIZE, card);
  return true;
}

void RummyMeld::Remove(CardCode card) { RemoveCard(cards, RUMMY_MELD_SIZE, card); }

bool RummyMeld::Accepts(CardCode card) const {
  const int n = GetSize();
  // An empty meld accepts nothing: a single card can extend a meld but not begin one.
  if (n == 0 || n >= RUMMY_MELD_SIZE) return false;
  // A set takes only its rank and a run only its suit: the full checks run
  // only where one of them can hold.
  const bool sameRank = CountCardsOfRank(cards, n, GetRank(card)) == n;
  if (!sameRank && GetSuit(cards[0]) != GetSuit(card)) return false;
  // The card is tried on a copy, so this meld is unchanged whatever the answer.
  RummyMeld with = *this;
  with.Add(card);
  return with.IsValid();
}

int RummyMeld::GetCardValue(CardCode card, bool lowCardsFive) const {
  const int rank = GetRank(card);
  if (rank == ACELOW || rank == ACEHIGH) return HasRank(ACEHIGH) || HasRank(ACELOW) || HasRank(KING) ? 15 : 1;
  if (rank >= JACK) return 10;
  return lowCardsFive ? 5 : rank;
}

void RummyMeldSet::CopyFrom(const CardCode (&table)[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE]) {
  for (int i = 0; i < RUMMY_MAX_MELDS; ++i) {
    melds[i] = RummyMeld();
    std::memcpy(melds[i].cards, table[i], sizeof table[i]);
    // The index ties the copy to its row on the table.
    melds[i].index = i;
  }
}

int RummyMeldSet::CountNonEmpty() const {
  int n = 0;
  for (const RummyMeld& meld : melds)
    if (!meld.IsEmpty()) ++n;
  return n;
}

int RummyMeldSet::FindFree() const {
  for (int i = 0; i < RUMMY_MAX_MELDS; ++i)
    if (melds[i].IsEmpty()) return i;
  return -1;
}

// The lowest index wins when several melds would take the card. Empty melds refuse it, so -1 means
// that no meld already begun accepts it.
int RummyMeldSet::FindLayOff(CardCode card) const {
  for (int i = 0; i < RUMMY_MAX_MELDS; ++i)
    if (melds[i].Accepts(card)) return i;
  return -1;
}

void RummyCardLocations::Build(const CardCode (&melds)[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE], const CardCode* discards,
                               const CardCode* seat1Cards, const CardCode* seat0Cards) {
  // A card found in none of the arrays marked below stays unknown.
  for (auto& suit : location)
    for (int32_t& where : suit) where = RUMMY_CARD_LOCATION_UNKNOWN;
  auto mark = [this](const CardCode* cards, int capacity, int where) {
    for (int i = 0; i < capacity && cards[i] != EMPTY_CARD; ++i) Set(cards[i], where);
  };
  // Later marks replace earlier ones, so the order of these calls decides for a card that appears
  // in two places.
  mark(seat1Cards, RUMMY_FULL_HAND_SIZE, RUMMY_CARD_LOCATION_SEAT1);
  for (const auto& meld : melds) mark(meld, RUMMY_MELD_SIZE, RUMMY_CARD_LOCATION_MELD);
  mark(seat0Cards, RUMMY_FULL_HAND_SIZE, RUMMY_CARD_LOCATION_SEAT0);
  mark(discards, RUMMY_FULL_HAND_SIZE, RUMMY_CARD_LOCATION_DISCARDS);
}

// An ace is written under both ranks, so Get gives the same answer whichever one is asked for.
// Cards outside the four suits or the rank range are ignored, which keeps the index inside the
// table.
void RummyCardLocations::Set(CardCode card, int where) {
  const int suit = GetSuit(card), rank = GetRank(card);
  if (suit < CLUBS || suit > SPADES || rank < ACELOW || rank > ACEHIGH) return;
  location[suit - 1][rank] = where;
  if (rank == ACEHIGH) location[suit - 1][ACELOW] = where;
  if (rank == ACELOW) location[suit - 1][ACEHIGH] = where;
}

int RummyCardLocations::Get(int suit, int rank) const {
  if (suit < CLUBS || suit > SPADES || rank < ACELOW || rank > ACEHIGH) return RUMMY_CARD_LOCATION_UNKNOWN;
  return location[suit - 1][rank];
}

// There is one saved copy: a second Save replaces the first, so saves do not nest.
void RummyCardLocations::Save() { std::memcpy(saved, location, sizeof location); }
void RummyCardLocations::Restore() { std::memcpy(location, saved, sizeof location); }

void RummyCardLocations::Print() const {
  static const char kSuits[] = "CDHS";
  DebugPrintf("=  2  3  4  5  6  7  8  9  10 J  Q  K  A\n");
  for (int s = 0; s < 4; ++s) {
    // A row takes 2 characters and then 3 for each of 13 ranks, 41 in all, which fits the buffer.
    // The loop starts at TWO because the ace is already shown in the last column.
    char line[64];
    int at = std::snprintf(line, sizeof line, "%c ", kSuits[s]);
    for (int r = TWO; r <= ACEHIGH && at < 60; ++r) {
      const int where = location[s][r];
      const char letter = where == RUMMY_CARD_LOCATION_UNKNOWN ? '-'
                          : where == RUMMY_CARD_LOCATION_SEAT0 ? 'H'
                          : where == RUMMY_CARD_LOCATION_SEAT1 ? 'A'
                          : where == RUMMY_CARD_LOCATION_MELD  ? 'M'
                          : where == RUMMY_CARD_LOCATION_DISCARDS ? 'D'
                                                                  : '?';
      at += std::snprintf(line + at, sizeof line - at, "%c  ", letter);
    }
    DebugPrintf("%s\n", line);
  }
  DebugPrintf("========================================\n");
}
