/*
 * Builds the card list for a game id and decides which cards may be laid, lifted or put on an
 * empty pile, working only from its arguments and constant tables. Follows joins the rank-step
 * tests with the suit and colour tests, and IsMovableRun applies it to neighbouring cards to judge
 * a lift. The ranks DeckComposition hands out are what these tests compare, so its choice of 1 or
 * 14 for an ace must match the acesHigh flag given to EmptyAccepts.
 */
#include "Card/solitaire/solrules.h"

namespace sol {

namespace {

constexpr int kRanks = 13;
constexpr int kEuchreSolitaire = 14;
constexpr int kCourtsAsAces = 49;
constexpr int kAcesHighGame = 0;

bool TwoPacks(int gameId) { return gameId >= 35 && gameId <= 44; }

}  // namespace

int GetColour(int oldSuit) { return oldSuit <= 1 ? 1 : 2; }

bool AcesHigh(int gameId) { return gameId == kAcesHighGame; }

std::vector<SolCardFace> DeckComposition(int gameId) {
  std::vector<SolCardFace> cards;
  const int ace = AcesHigh(gameId) ? 14 : 1;
  if (gameId == kEuchreSolitaire) {
    for (int suit = 0; suit < 4; ++suit)
      for (int rank : {9, 10, 11, 12, 13, 1}) cards.push_back({rank == 1 ? ace : rank, suit, false});
    return cards;
  }
  const int packs = TwoPacks(gameId) ? 2 : 1;
  for (int pack = 0; pack < packs; ++pack)
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= kRanks; ++rank) {
        int made = rank == 1 ? ace : rank;
        // Ranks 11 to 13 all become 1 here, so this pack holds sixteen cards of rank 1 and none
        // above 10.
        if (gameId == kCourtsAsAces && rank >= 11) made = 1;
        cards.push_back({made, suit, false});
      }
  return cards;
}

// The index of the last card, one less than the size DeckComposition builds: 24, 104 or 52 cards.
// A change to either function's pack sizes has to be made in both.
int InitialDeckTop(int gameId) {
  if (gameId == kEuchreSolitaire) return 23;
  return TwoPacks(gameId) ? 103 : 51;
}

// With wrap, a rank past the king comes back by thirteen: step 1 on a king gives 13 + 1 - 13 = 1,
// an ace, and on a high ace 14 + 1 - 13 = 2.
bool IsStepUp(const SolPileRules& pile, const SolCardFace& top, const SolCardFace& card) {
  return card.rank == top.rank + pile.step || (pile.wrap && card.rank == top.rank + pile.step - kRanks);
}

// The mirror case: step 2 below an ace of rank 1 gives 1 - 2 + 13 = 12, a queen.
bool IsStepDown(const SolPileRules& pile, const SolCardFace& top, const SolCardFace& card) {
  return card.rank == top.rank - pile.step || (pile.wrap && card.rank == top.rank - pile.step + kRanks);
}

bool IsSameSuit(const SolCardFace& top, const SolCardFace& card) { return top.oldSuit == card.oldSuit; }

bool IsOtherColour(const SolCardFace& top, const SolCardFace& card) {
  return GetColour(top.oldSuit) != GetColour(card.oldSuit);
}

bool Follows(const SolPileRules& pile, const SolCardFace& top, const SolCardFace& card) {
  const bool up = IsStepUp(pile, top, card);
  const bool down = IsStepDown(pile, top, card);
  switch (pile.sequenceRule) {
    case SEQ_UP: return up;
    case SEQ_DOWN: return down;
    case SEQ_UP_OR_DOWN: return up || down;
    case SEQ_UP_SAME_SUIT: return up && IsSameSuit(top, card);
    case SEQ_DOWN_SAME_SUIT: return down && IsSameSuit(top, card);
    case SEQ_UP_OTHER_COLOUR: return up && IsOtherColour(top, card);
    case SEQ_DOWN_OTHER_COLOUR: return down && IsOtherColour(top, card);
    case SEQ_DOWN_OTHER_SUIT: return down && !IsSameSuit(top, card);
    case SEQ_UP_OR_DOWN_OTHER_COLOUR: return (up || down) && IsOtherColour(top, card);
    case SEQ_ALWAYS: return true;
    default: return false;
  }
}

bool EmptyAccepts(const SolPileRules& pile, const SolCardFace& card, bool acesHigh) {
  switch (pile.emptyRule) {
    case EMPTY_ACE: return card.rank == (acesHigh ? 14 : 1);
    case EMPTY_KING: return card.rank == 13;
    // An emptyRank of 0 sets no particular rank, so any card may start the pile.
    case EMPTY_RANK: return pile.emptyRank == 0 || card.rank == pile.emptyRank;
    case EMPTY_ANY: return true;
    default: return false;
  }
}

bool SourceAllows(int sourceLeaveRule, int toKind) {
  return sourceLeaveRule == LEAVE_ANYWHERE || (sourceLeaveRule == LEAVE_TO_FOUNDATIONS && toKind == SOL_FOUNDATION);
}

// The last element is the pile's top card. Pick-up rules other than the top-card and run rules
// allow any index without checking the sequence above it.
bool IsMovableRun(const SolPileRules& pile, const std::vector<SolCardFace>& cards, std::size_t index) {
  if (index >= cards.size() || pile.leaveRule == LEAVE_NEVER) return false;
  const bool top = index + 1 == cards.size();
  if (pile.pickUpRule == PICKUP_TOP) return top;
  if (pile.pickUpRule != PICKUP_WHOLE_RUN && pile.pickUpRule != PICKUP_ANY_RUN) return true;
  for (std::size_t i = index + 1; i < cards.size(); ++i)
    if (!Follows(pile, cards[i - 1], cards[i])) return false;
  // A whole run moves together: a card the face-up card below it leads to
  // is part of a longer run and cannot be lifted from the middle.
  if (pile.pickUpRule == PICKUP_WHOLE_RUN && index > 0) {
    // With 9, 8, 7 face up on a descending pile, lifting from the 8 is refused and from the 9
    // allowed; were the 9 face down, the 8 could go.
    const SolCardFace& below = cards[index - 1];
    if (below.faceUp && Follows(pile, below, cards[index])) return false;
  }
  return true;
}

bool CountsRunFromInside(int gameId) {
  switch (gameId) {
    case 1: case 8: case 11: case 15: case 21: case 24: case 27:
    case 29: case 31: case 34: case 37: case 40: case 42:
      return true;
    default:
      return false;
  }
}

std::pair<int, int> StackOffset(int cards) {
  static constexpr int kJitter[13][2] = {{0, 0},  {-1, -1}, {1, 0},  {0, -1}, {-1, 1}, {1, 0}, {0, -1},
                                         {-1, 0}, {0, -1},  {1, 1},  {-1, -1}, {1, 0}, {-1, 0}};
  int dx = 0;
  int dy = 0;
  // One step is added for each card after the first, so zero or one card gives (-2, -1) and three
  // cards give (-3, -2). The table repeats after thirteen steps, each full round drifting by (-1,
  // -3).
  for (int i = 0; i < cards - 1; ++i) {
    dx += kJitter[i % 13][0];
    dy += kJitter[i % 13][1];
  }
  return {dx - 2, dy - 1};
}

SolOutline OutlineFor(int kind, int gameId) {
  switch (kind) {
    case SOL_FOUNDATION: return {3100065, gameId == 5 ? 1 : 2};
    case SOL_WASTE: return {3100066, gameId == 21 ? 4 : 1};
    case SOL_FLIP: return {3100064, 4};
    case SOL_RESERVE: return {3100067, 6};
    default: return {3100070, 0};
  }
}

}  // namespace sol
