// The best grouping of a hand into melds and deadwood, and the questions the
// scoring, the computer player and the display ask of a grouping. The search
// is exhaustive over at most eleven cards on fixed arrays: it runs for every
// candidate discard of the computer player.
#include <algorithm>

#include "Card/gin/ginstate.h"
#include "kivlib/platform/services.h"

namespace {

// Copies the undecided cards from..end (sorted), leaving out the marked ones,
// behind position at of out; returns the position after the last one copied,
// which holds the end mark.
int CopyRest(const CardCode* from, const bool* skip, CardCode* out, int at) {
  for (int i = 0; from[i] != EMPTY_CARD; ++i)
    if (!skip[i]) out[at++] = from[i];
  out[at] = EMPTY_CARD;
  return at;
}

bool IsSingleIn(const CardCode* grouping, int rank, int suit) {
  if (rank < ACELOW || rank > KING) return false;
  return GinState::IsDeadwoodCard(grouping, MakeCard(rank, suit));
}

}  // namespace

// A grouping is a row of groups, each closed by an empty slot; an empty slot where a group should
// start ends it, so 7 7 7 _ 2 _ _ holds groups of 3 and 1. This counts from index to the next end
// mark and gives 0 on a mark.
int GinState::GroupSize(const CardCode* grouping, int index) {
  int n = 0;
  while (index + n < GIN_GROUPING_SIZE && grouping[index + n] != EMPTY_CARD) ++n;
  return n;
}

// Works on a sorted copy, so the caller's order of cards stays as it is, and leaves the choice to
// SearchGroupings. For the opponent of a knocker the knocker's melds take part, so cards that can
// be laid off weigh nothing in the choice. Either output may be null.
void GinState::GroupHand(int seat, const CardCode* cards, int* deadwood, CardCode* grouping) {
  CardCode working[GIN_GROUPING_SIZE];
  CardCode best[GIN_GROUPING_SIZE];
  ClearCards(working, GIN_GROUPING_SIZE);
  ClearCards(best, GIN_GROUPING_SIZE);
  int n = 0;
  while (n < GIN_HAND_SIZE && cards[n] != EMPTY_CARD) {
    working[n] = cards[n];
    ++n;
  }
  SortCardsByRank(working, n);
  // -1 stands for no grouping yet, since 0 is a real result.
  int bestDeadwood = -1;

  const int knocker = m_oRecord.knocker;
  if (IsSeat(knocker) && seat == Opponent(knocker)) {
    CardCode knockerGrouping[GIN_GROUPING_SIZE];
    int knockerDeadwood = 0;
    // This goes one level deep: the knocker is not their own opponent, so the inner call takes the
    // plain branch.
    GroupHand(knocker, m_oRecord.seats[knocker].hand, &knockerDeadwood, knockerGrouping);
    // After a gin nothing may be laid off.
    SearchGroupings(working, 0, knockerDeadwood != 0 ? knockerGrouping : nullptr, bestDeadwood, best);
  } else {
    SearchGroupings(working, 0, nullptr, bestDeadwood, best);
  }
  if (deadwood) *deadwood = bestDeadwood;
  if (grouping) CopyCards(grouping, best, GIN_GROUPING_SIZE);
}

// Places the lowest undecided card and recurses for the rest. Before index lie finished groups
// with their end marks, from index on the undecided cards in order of rank, closed by an empty
// slot. Lower cards are already placed, so this card can open a run but not continue one; trying
// sets, runs from it and the card alone is therefore enough. Each step places at least one card,
// which ends the recursion.
void GinState::SearchGroupings(const CardCode* working, int index, const CardCode* melds, int& bestDeadwood,
                               CardCode* bestGrouping) {
  const CardCode lowest = working[index];
  if (lowest == EMPTY_CARD) {
    const int deadwood = CountDeadwood(working, melds);
    // Only a strictly lower count replaces the best, so among equals the first one found stays.
    // The order of the branches below thus matters: sets, then runs from long to short, then the
    // lone card.
    if (bestDeadwood == -1 || deadwood < bestDeadwood) {
      bestDeadwood = deadwood;
      // Slots behind the end mark may still hold cards of earlier tries.
      ClearCards(bestGrouping, GIN_GROUPING_SIZE);
      CopyCards(bestGrouping, working, index);
    }
    return;
  }
  const CardCode* undecided = working + index;
  int undecidedCount = 0;
  while (undecided[undecidedCount] != EMPTY_CARD) ++undecidedCount;
  CardCode next[GIN_GROUPING_SIZE];
  bool skip[GIN_HAND_SIZE + 1];

  // A set of every card of the lowest card's rank (sorted, so they lead).
  int sameRank = 0;
  while (sameRank < undecidedCount && GetRank(undecided[sameRank]) == GetRank(lowest)) ++sameRank;
  if (sameRank >= 3) {
    // The copy already has the set in place at index, and just the end mark has to go in behind
    // it: 7 7 7 9 _ becomes 7 7 7 _ 9 _.
    CopyCards(next, working, GIN_GROUPING_SIZE);
    std::fill(skip, skip + undecidedCount, false);
    for (int i = 0; i < sameRank; ++i) skip[i] = true;
    CopyRest(undecided, skip, next, index + sameRank + 1);
    next[index + sameRank] = EMPTY_CARD;
    SearchGroupings(next, index + sameRank + 1, melds, bestDeadwood, bestGrouping);
  }
  // A set of three taken from four: the card left out goes first among the
  // undecided cards.
  if (sameRank == 4) {
    // With the equal cards a b c d, then an 8, and out = 1, next reads a c d _ b 8 _. Card b is
    // free again for a run or to stand alone, and as the lowest rank it must lead to keep the rest
    // sorted.
    for (int out = 0; out < 4; ++out) {
      CopyCards(next, working, GIN_GROUPING_SIZE);
      int at = index;
      for (int i = 0; i < 4; ++i)
        if (i != out) next[at++] = undecided[i];
      next[at++] = EMPTY_CARD;
      next[at++] = undecided[out];
      std::fill(skip, skip + undecidedCount, false);
      for (int i = 0; i < 4; ++i) skip[i] = true;
      CopyRest(undecided, skip, next, at);
      SearchGroupings(next, index + 4, melds, bestDeadwood, bestGrouping);
    }
  }
  // Runs starting at the lowest card, longest first.
  int collected[GIN_HAND_SIZE];
  // runLength is also how far above the lowest rank the next card must lie, so one pass over the
  // sorted cards is enough: 5S 5H 6S 7D 7S gives the positions 0, 2 and 4. A missing rank ends the
  // growth.
  int runLength = 0;
  for (int i = 0; i < undecidedCount; ++i)
    if (GetSuit(undecided[i]) == GetSuit(lowest) && GetRank(undecided[i]) == GetRank(lowest) + runLength)
      collected[runLength++] = i;
  // Shorter runs matter when an upper card serves better in a set: with 4S 5S 6S 7S 7H 7D the run
  // of four leaves two sevens over, the run of three leaves none.
  for (int length = runLength; length >= 3; --length) {
    CopyCards(next, working, GIN_GROUPING_SIZE);
    std::fill(skip, skip + undecidedCount, false);
    for (int i = 0; i < length; ++i) {
      next[index + i] = undecided[collected[i]];
      skip[collected[i]] = true;
    }
    next[index + length] = EMPTY_CARD;
    // The undecided cards are sorted, so what is left keeps the rank order.
    CopyRest(undecided, skip, next, index + length + 1);
    SearchGroupings(next, index + length + 1, melds, bestDeadwood, bestGrouping);
  }
  // The lowest card alone, as deadwood.
  CopyCards(next, working, GIN_GROUPING_SIZE);
  next[index] = lowest;
  next[index + 1] = EMPTY_CARD;
  std::fill(skip, skip + undecidedCount, false);
  skip[0] = true;
  CopyRest(undecided, skip, next, index + 2);
  SearchGroupings(next, index + 2, melds, bestDeadwood, bestGrouping);
}

// Adds up the single cards; longer groups count nothing. With melds given, a card that can be laid
// off goes to laidOff instead of the result: a lone 4 and a lone 9 against a run of 5 to 7 in the
// suit of the 4 give deadwood 9 and 4 laid off.
int GinState::CountDeadwood(const CardCode* grouping, const CardCode* melds, int* laidOff) {
  int deadwood = 0;
  int off = 0;
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g)) {
    if (GroupSize(grouping, g) != 1) continue;
    const int points = GetCardPoints(grouping[g]);
    if (melds && CanLayOff(grouping[g], grouping, melds))
      off += points;
    else
      deadwood += points;
  }
  if (laidOff) *laidOff = off;
  return deadwood;
}

// The knocker's single cards are passed over, which FitsMeld relies on: it reads the second card
// of the group.
bool GinState::CanLayOff(CardCode card, const CardCode* ownGrouping, const CardCode* knockerGrouping) {
  for (int g = 0; g < GIN_GROUPING_SIZE && knockerGrouping[g] != EMPTY_CARD; g = NextGroup(knockerGrouping, g))
    if (GroupSize(knockerGrouping, g) >= 2 && FitsMeld(card, ownGrouping, knockerGrouping + g)) return true;
  return false;
}

// Two first cards of equal rank mean a set, which takes another card of its rank. On a run of 5 to
// 7, the 4 and the 8 of the suit fit directly; the 3 fits if the 4 is deadwood in ownGrouping, the
// 9 if the 8 is.
bool GinState::FitsMeld(CardCode card, const CardCode* ownGrouping, const CardCode* meld) {
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  if (GetRank(meld[0]) == GetRank(meld[1])) return rank == GetRank(meld[0]);
  if (suit != GetSuit(meld[0])) return false;
  const int low = GetRank(meld[0]);
  int high = low;
  for (int i = 0; meld[i] != EMPTY_CARD; ++i) high = GetRank(meld[i]);
  if (rank == low - 1 || rank == high + 1) return true;
  // Two beyond an end only together with the card between, laid off too.
  if (rank == low - 2 && IsSingleIn(ownGrouping, rank + 1, suit)) return true;
  if (rank == high + 2 && IsSingleIn(ownGrouping, rank - 1, suit)) return true;
  return false;
}

bool GinState::IsDeadwoodCard(const CardCode* grouping, CardCode card) {
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g))
    if (grouping[g] == card && GroupSize(grouping, g) == 1) return true;
  return false;
}

namespace {

bool GroupHolds(const CardCode* group, CardCode card) {
  for (int i = 0; group[i] != EMPTY_CARD; ++i)
    if (group[i] == card) return true;
  return false;
}

}  // namespace

bool GinState::FindRunWith(const CardCode* grouping, CardCode card, int* index) {
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g)) {
    const CardCode* group = grouping + g;
    // The end mark is tested first to keep single cards out; the next rank in the same suit then
    // tells a run from a set.
    if (group[1] != EMPTY_CARD && group[1] == MakeCard(GetRank(group[0]) + 1, GetSuit(group[0])) &&
        GroupHolds(group, card)) {
      if (index) *index = g;
      return true;
    }
  }
  return false;
}

bool GinState::FindSetWith(const CardCode* grouping, CardCode card, int* index) {
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g)) {
    const CardCode* group = grouping + g;
    if (group[1] != EMPTY_CARD && GetRank(group[1]) == GetRank(group[0]) && GroupHolds(group, card)) {
      if (index) *index = g;
      return true;
    }
  }
  return false;
}

// A spare card can go without breaking a meld: it is deadwood, or one of a set of four, which
// leaves three. A card in a run does not count as spare, whatever the length of the run.
bool GinState::IsSpareCard(const CardCode* grouping, CardCode card) {
  if (IsDeadwoodCard(grouping, card)) return true;
  int g = 0;
  return FindSetWith(grouping, card, &g) && GroupSize(grouping, g) == 4;
}

bool GinState::FindGroupOfSize(const CardCode* grouping, int minimum, int* index) {
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g))
    if (GroupSize(grouping, g) >= minimum) {
      if (index) *index = g;
      return true;
    }
  return false;
}

int GinState::CountDeadwoodCards(const CardCode* grouping, const CardCode* melds) {
  return CountDeadwoodByRank(grouping, ANY_RANK, melds);
}

int GinState::CountDeadwoodByRank(const CardCode* grouping, int rank, const CardCode* melds) {
  int n = 0;
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g)) {
    if (GroupSize(grouping, g) != 1) continue;
    if (rank != ANY_RANK && GetRank(grouping[g]) != rank) continue;
    if (melds && CanLayOff(grouping[g], grouping, melds)) continue;
    ++n;
  }
  return n;
}

CardCode GinState::GetHighestDeadwood(const CardCode* grouping, const CardCode* melds) {
  CardCode highest = EMPTY_CARD;
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g)) {
    if (GroupSize(grouping, g) != 1) continue;
    if (melds && CanLayOff(grouping[g], grouping, melds)) continue;
    // Ranks are compared, not points, so a king goes before a ten; of equal ranks the earlier one
    // stays. Without deadwood the result is EMPTY_CARD.
    if (highest == EMPTY_CARD || GetRank(grouping[g]) > GetRank(highest)) highest = grouping[g];
  }
  return highest;
}

void GinState::LogGrouping(const char* title, int seat, const CardCode* grouping, int deadwood) {
  (void)seat;
  DebugPrintf("%s", title);
  int number = 0;
  for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = NextGroup(grouping, g)) {
    DebugPrintf("\n     Group %d: ", number++);
    for (int i = g; i < GIN_GROUPING_SIZE && grouping[i] != EMPTY_CARD; ++i) {
      char code[8];
      FormatCardCode(code, GetRank(grouping[i]), GetSuit(grouping[i]), false);
      DebugPrintf(" %s", code);
    }
  }
  DebugPrintf("\n     best deadwood: %d\n", deadwood);
}
