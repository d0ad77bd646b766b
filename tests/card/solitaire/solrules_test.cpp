// The solitaire decks and the piles' declarative rules: sequence, wrap,
// empty, pick-up and leave rules, runs against capacity, stack jitter and
// outlines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Card/solitaire/solrules.h"

namespace {
namespace solrules_test {

using namespace sol;

// Suits in the numbering of SolCardFace, from 0. The first two share one colour and the last two
// the other, which the colour rules below depend on.
constexpr int S = 0, C = 1, D = 2, H = 3;

// Builds a pile with the rules under test and room for 52 cards. Fields not set here keep the
// defaults of SolPileRules, and tests that need another step, pick-up or leave rule set it
// afterwards.
SolPileRules Rules(int sequence, bool wrap = false, int empty = EMPTY_NOTHING) {
  SolPileRules pile;
  pile.sequenceRule = sequence;
  pile.wrap = wrap;
  pile.emptyRule = empty;
  pile.capacity = 52;
  return pile;
}

// On the seven of spades, the candidates a-g; the letters each rule lets in.
TEST(SolPileRules, SequenceRulesOnASevenOfSpades) {
  const SolCardFace top{7, S};
  // A map walks its keys in order, so the accepted letters come out alphabetically and can be
  // compared with the strings below.
  const std::map<char, SolCardFace> candidates = {
      {'a', {8, S}}, {'b', {8, C}}, {'c', {8, H}}, {'d', {6, S}},
      {'e', {6, C}}, {'f', {6, D}}, {'g', {7, H}},
  };
  // Indexed by the rule's number. Rule 1 lets in the three eights, rule 4 only the eight of the
  // same suit, rule 8 the sixes of the other suits and rule 9 the red eight and red six. The
  // seven, letter g, gets in only under rule 10. Wrap may change nothing here, since a seven is
  // next to neither king nor ace.
  const char* expected[] = {"", "abc", "def", "abcdef", "a", "d", "c", "f", "ef", "cf", "abcdefg"};
  for (int rule = 0; rule <= 10; ++rule) {
    for (bool wrap : {false, true}) {
      std::string got;
      for (const auto& [letter, card] : candidates)
        if (Follows(Rules(rule, wrap), top, card)) got += letter;
      EXPECT_EQ(got, expected[rule]) << "rule " << rule << " wrap " << wrap;
    }
  }
}

// Wrap joins king and ace both ways; without it they are strangers.
TEST(SolPileRules, WrapJoinsKingAndAce) {
  // Wrapping does not loosen the suit or colour part of a rule: a heart ace is still refused on a
  // spade king when the suit must match. The last row shows that an ordinary step, queen to king,
  // works with or without it.
  const struct {
    int rule;
    SolCardFace top, card;
    bool plain, wrapped;
  } cases[] = {
      {SEQ_UP, {13, S}, {1, H}, false, true},
      {SEQ_DOWN, {1, S}, {13, H}, false, true},
      {SEQ_UP_OR_DOWN, {13, S}, {1, S}, false, true},
      {SEQ_UP_SAME_SUIT, {13, S}, {1, H}, false, false},
      {SEQ_DOWN_OTHER_COLOUR, {1, S}, {13, D}, false, true},
      {SEQ_UP, {12, S}, {13, H}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Follows(Rules(c.rule, false), c.top, c.card), c.plain) << c.rule;
    EXPECT_EQ(Follows(Rules(c.rule, true), c.top, c.card), c.wrapped) << c.rule;
  }
  SolPileRules byTwo = Rules(SEQ_UP, true);
  // With a step of two, the queen leads to 12 + 2 = 14, which wraps past 13 to the ace. Five to
  // seven needs no wrap.
  byTwo.step = 2;
  EXPECT_TRUE(Follows(byTwo, {12, S}, {1, S}));
  EXPECT_TRUE(Follows(byTwo, {5, S}, {7, S}));
}

TEST(SolPileRules, EmptyRules) {
  // The ace appears both as rank 1 and as rank 14, because a game with high aces holds it as 14.
  // EMPTY_ACE takes only the form that fits the acesHigh flag.
  const SolCardFace ace{1, H}, highAce{14, H}, king{13, C}, five{5, D};
  const struct {
    int rule, rank;
    bool acesHigh;
    const char* takes;  // of ace, high ace, king, five
  } cases[] = {
      {EMPTY_NOTHING, 0, false, "...."}, {EMPTY_ACE, 0, false, "A..."}, {EMPTY_ACE, 0, true, ".A.."},
      {EMPTY_KING, 0, false, "..K."},    {EMPTY_RANK, 5, false, "...5"}, {EMPTY_RANK, 0, false, "AAK5"},
      {EMPTY_ANY, 0, false, "AAK5"},
  };
  for (const auto& c : cases) {
    SolPileRules pile = Rules(SEQ_DOWN, false, c.rule);
    // Only EMPTY_RANK looks for a particular rank here: 5 admits just the five, while 0 admits
    // every card in the list.
    pile.emptyRank = c.rank;
    std::string got;
    const std::pair<SolCardFace, char> cards[] = {{ace, 'A'}, {highAce, 'A'}, {king, 'K'}, {five, '5'}};
    for (const auto& [card, mark] : cards) got += EmptyAccepts(pile, card, c.acesHigh) ? mark : '.';
    EXPECT_EQ(got, c.takes) << "empty rule " << c.rule << " rank " << c.rank;
  }
}

TEST(SolPileRules, LeaveRules) {
  EXPECT_TRUE(SourceAllows(LEAVE_ANYWHERE, SOL_TABLEAU));
  EXPECT_TRUE(SourceAllows(LEAVE_TO_FOUNDATIONS, SOL_FOUNDATION));
  EXPECT_FALSE(SourceAllows(LEAVE_TO_FOUNDATIONS, SOL_RESERVE));
  EXPECT_FALSE(SourceAllows(LEAVE_NEVER, SOL_FOUNDATION));
}

// A face-up 10-9-8-7 of alternating colours under the pick-up rules: the
// whole-run rule lifts only from the start of the run, the any-run rule from
// anywhere in it; a break in the run stops both.
TEST(SolPileRules, PickUpRules) {
  const std::vector<SolCardFace> run = {{10, H}, {9, S}, {8, D}, {7, C}};
  const std::vector<SolCardFace> downUnder = {{10, H, false}, {9, S}, {8, D}, {7, C}};
  // The two eights do not follow each other, so a run can start only at index 2. PICKUP_ANY
  // ignores the break and lifts from all three places.
  const std::vector<SolCardFace> broken = {{9, S}, {8, D}, {8, C}};
  const struct {
    int rule;
    const std::vector<SolCardFace>* cards;
    const char* liftable;  // by index, bottom first
  } cases[] = {
      {PICKUP_TOP, &run, "...x"},       {PICKUP_WHOLE_RUN, &run, "x..."},
      {PICKUP_ANY_RUN, &run, "xxxx"},   {PICKUP_ANY, &run, "xxxx"},
      {PICKUP_WHOLE_RUN, &downUnder, "xx.."}, {PICKUP_WHOLE_RUN, &broken, "..x"},
      {PICKUP_ANY_RUN, &broken, "..x"}, {PICKUP_ANY, &broken, "xxx"},
  };
  for (const auto& c : cases) {
    // The sequence rule decides what counts as a run, so it has to match the alternating,
    // descending cards above.
    SolPileRules pile = Rules(SEQ_DOWN_OTHER_COLOUR);
    pile.pickUpRule = c.rule;
    std::string got;
    // The index is the lowest card to be lifted, together with everything on top of it. In
    // downUnder the face-down ten ends the run, so the nine at index 1 may be lifted, which the
    // fully face-up run refuses.
    for (size_t i = 0; i < c.cards->size(); ++i) got += IsMovableRun(pile, *c.cards, i) ? 'x' : '.';
    EXPECT_EQ(got, c.liftable) << "pick-up rule " << c.rule;
  }
  SolPileRules fixed = Rules(SEQ_DOWN_OTHER_COLOUR);
  fixed.pickUpRule = PICKUP_ANY;
  fixed.leaveRule = LEAVE_NEVER;
  // Index 3 is the top card, which PICKUP_ANY would lift, so the refusal comes from LEAVE_NEVER.
  EXPECT_FALSE(IsMovableRun(fixed, run, 3));
}

TEST(SolPileRules, RunsFromInsideCountAgainstCapacityInTheListedGames) {
  // Joining the ids into one string makes a failure show the whole list at once.
  std::string listed;
  for (int id = 0; id < 50; ++id)
    if (CountsRunFromInside(id)) listed += std::to_string(id) + " ";
  EXPECT_EQ(listed, "1 8 11 15 21 24 27 29 31 34 37 40 42 ");
}

TEST(SolDeck, Compositions) {
  // The top is an index, so it is one less than the deck's size.
  const struct {
    int game;
    size_t size;
    int top;
  } cases[] = {{0, 52, 51}, {21, 52, 51}, {14, 24, 23}, {49, 52, 51}, {35, 104, 103}, {44, 104, 103}, {45, 52, 51}};
  for (const auto& c : cases) {
    const std::vector<SolCardFace> deck = DeckComposition(c.game);
    EXPECT_EQ(deck.size(), c.size) << c.game;
    EXPECT_EQ(InitialDeckTop(c.game), c.top) << c.game;
    std::map<std::pair<int, int>, int> count;
    for (const SolCardFace& card : deck) ++count[{card.rank, card.oldSuit}];
    for (int suit = 0; suit < 4; ++suit) {
      // Ranks run to 14 so that both places for an ace are checked, and a deck with aces in the
      // wrong one fails.
      for (int rank = 1; rank <= 14; ++rank) {
        int want = 0;
        // Copies expected of each rank in one suit. Game 14 has six ranks, 6 x 4 = 24 cards. Game
        // 49 has four aces and one each of 2 to 10, 13 per suit, so 52. Game 0 runs from 2 to 14
        // with high aces. The others hold one full pack for each 52 cards, so two copies at 104.
        if (c.game == 14) want = (rank >= 9 && rank <= 13) || rank == 1;
        else if (c.game == 49) want = rank == 1 ? 4 : rank <= 10;
        else if (c.game == 0) want = rank >= 2;
        else want = rank <= 13 ? static_cast<int>(c.size / 52) : 0;
        const int got = count.count({rank, suit}) ? count[{rank, suit}] : 0;
        EXPECT_EQ(got, want) << "game " << c.game << " rank " << rank << " suit " << suit;
      }
    }
  }
  EXPECT_TRUE(AcesHigh(0));
  EXPECT_FALSE(AcesHigh(21));
}

TEST(SolDeck, ColoursFollowTheSuits) {
  EXPECT_EQ(GetColour(S), GetColour(C));
  EXPECT_EQ(GetColour(D), GetColour(H));
  EXPECT_NE(GetColour(S), GetColour(H));
  EXPECT_EQ(GetColour(S), 1);
  EXPECT_EQ(GetColour(D), 2);
}

TEST(SolPileLayout, StackJitterAndOutlines) {
  EXPECT_EQ(StackOffset(0), std::make_pair(-2, -1));
  EXPECT_EQ(StackOffset(1), std::make_pair(-2, -1));
  EXPECT_EQ(StackOffset(3), std::make_pair(-3, -2));
  // Thirteen entries sum to (-1, -3); the table repeats.
  EXPECT_EQ(StackOffset(14), std::make_pair(-3, -4));
  // Two full rounds past entry 1: (-2, -1) plus twice (-1, -3) gives (-4, -7). The offsets are
  // running sums and do not start again after each round.
  EXPECT_EQ(StackOffset(27), std::make_pair(-4, -7));

  // Foundation and waste change their cel with the game while the view stays the same. Kind 9 gets
  // the same outline as a tableau pile.
  const struct {
    int kind, game, view, cel;
  } cases[] = {{SOL_TABLEAU, 21, 3100070, 0}, {SOL_FOUNDATION, 21, 3100065, 2}, {SOL_FOUNDATION, 5, 3100065, 1},
               {SOL_WASTE, 21, 3100066, 4},   {SOL_WASTE, 0, 3100066, 1},      {SOL_FLIP, 0, 3100064, 4},
               {SOL_RESERVE, 0, 3100067, 6},  {9, 0, 3100070, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(OutlineFor(c.kind, c.game).view, c.view) << c.kind;
    EXPECT_EQ(OutlineFor(c.kind, c.game).cel, c.cel) << c.kind << " " << c.game;
  }
}

}  // namespace solrules_test
}  // namespace
