// The window-free rules of the solitaire table: which cards a game's deck
// holds, and the declarative rules by which a pile accepts a card, lets a
// run be lifted and lays out a stack. The card and pile actors ask these.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace sol {

// A card as the rules see it: rank 1-14 (14 an ace played high), old suit
// 0 spades, 1 clubs, 2 diamonds, 3 hearts.
struct SolCardFace {
  int rank = 0;
  int oldSuit = 0;
  bool faceUp = true;
};

// 1 black (spades, clubs), 2 red (diamonds, hearts).
int GetColour(int oldSuit);

// The game's deck in the order its cards are created, and where its top
// index starts: 52 cards, 104 in the two-pack games 35-44, 24 in Euchre
// solitaire (14); in game 49 the court cards are all aces; in game 0 aces
// are high.
std::vector<SolCardFace> DeckComposition(int gameId);
int InitialDeckTop(int gameId);
bool AcesHigh(int gameId);

// Pile kinds.
enum SolPileKind { SOL_TABLEAU = 0, SOL_FOUNDATION = 1, SOL_WASTE = 2, SOL_FLIP = 3, SOL_RESERVE = 4 };

// What a card laid on a pile's top card must be.
enum SolSequenceRule {
  SEQ_NEVER = 0,
  SEQ_UP = 1,
  SEQ_DOWN = 2,
  SEQ_UP_OR_DOWN = 3,
  SEQ_UP_SAME_SUIT = 4,
  SEQ_DOWN_SAME_SUIT = 5,
  SEQ_UP_OTHER_COLOUR = 6,
  SEQ_DOWN_OTHER_COLOUR = 7,
  SEQ_DOWN_OTHER_SUIT = 8,
  SEQ_UP_OR_DOWN_OTHER_COLOUR = 9,
  SEQ_ALWAYS = 10,
};

// What an empty pile takes.
enum SolEmptyRule { EMPTY_NOTHING = 0, EMPTY_ACE = 1, EMPTY_KING = 2, EMPTY_RANK = 3, EMPTY_ANY = 4 };

// What may be lifted: the top card; a whole run that cannot be split; any
// run; any card with everything above it (any other value).
enum SolPickUpRule { PICKUP_TOP = 0, PICKUP_WHOLE_RUN = 1, PICKUP_ANY_RUN = 2, PICKUP_ANY = 3 };

// Where the pile's cards may go.
enum SolLeaveRule { LEAVE_ANYWHERE = 0, LEAVE_TO_FOUNDATIONS = 1, LEAVE_NEVER = 2 };

// A pile's rules as each variant sets them up.
struct SolPileRules {
  int kind = SOL_TABLEAU;
  bool wrap = false;  // king and ace are neighbours
  int capacity = 0;
  int sequenceRule = SEQ_NEVER;
  int step = 1;
  int emptyRule = EMPTY_NOTHING;
  int emptyRank = 0;  // under EMPTY_RANK; 0 takes any rank
  int pickUpRule = PICKUP_TOP;
  int leaveRule = LEAVE_ANYWHERE;
};

bool IsStepUp(const SolPileRules& pile, const SolCardFace& top, const SolCardFace& card);
bool IsStepDown(const SolPileRules& pile, const SolCardFace& top, const SolCardFace& card);
bool IsSameSuit(const SolCardFace& top, const SolCardFace& card);
bool IsOtherColour(const SolCardFace& top, const SolCardFace& card);
// The sequence rule: may `card` lie on `top`?
bool Follows(const SolPileRules& pile, const SolCardFace& top, const SolCardFace& card);
// The empty rule, for an empty pile; aces count as 14 when aces are high.
bool EmptyAccepts(const SolPileRules& pile, const SolCardFace& card, bool acesHigh);
// The leave rule of the pile a card comes from, towards a pile of `toKind`.
bool SourceAllows(int sourceLeaveRule, int toKind);
// May the cards from `index` to the top of `cards` (bottom first) be lifted
// together under the pile's rules?
bool IsMovableRun(const SolPileRules& pile, const std::vector<SolCardFace>& cards, std::size_t index);

// Games in which a single card taken from inside a tableau column counts
// as the whole run above it against the capacity of the pile it goes to.
bool CountsRunFromInside(int gameId);

// The offset of a stack's next card from its outline: the jitter of the
// first (cards - 1) cards, then two left and one up.
std::pair<int, int> StackOffset(int cards);

// The outline picture and cel of an empty pile of this kind.
struct SolOutline {
  int view;
  int cel;
};
SolOutline OutlineFor(int kind, int gameId);

}  // namespace sol
