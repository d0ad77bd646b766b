// The strategy coach: count advice, the action list, the hand advice with
// its explanation and chart cell, and the advice agreeing with the computer
// players' play over many dealt hands.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "casino/blackjack/blackjackai.h"
#include "tests/casino/blackjack/blackjackfixture.h"

namespace {

// The ids of a text's direct arguments.
std::vector<std::string> ArgIds(const BlackjackCoachText& text) {
  // The result stops at the first level, so a nested text appears only by its id. Numbers become
  // decimal strings, which lets one string vector check ids and numbers together, as in {deck,
  // style, "-5"}.
  std::vector<std::string> ids;
  for (const BlackjackCoachText& arg : text.args) ids.push_back(arg.isNumber ? std::to_string(arg.number) : arg.id);
  return ids;
}

// The coach calls in these tests take no seat, so the hand being advised is the one the table
// state holds as in turn. Deal therefore has to set the current seat as well as the cards.
class BlackjackCoachTest : public BlackjackFixture {
 protected:
  // The seat holds the cards against the dealer's up card and is in turn.
  void Deal(std::initializer_list<const char*> cards, const char* up, int seat = 0) {
    state->ResetRound();
    Bet(seat, 10);
    SetHand(seat, 0, cards);
    // The up card goes second in the dealer's hand; the 9C before it is the same in every deal, so
    // only the up card varies between cases.
    SetHand(BJ_DEALER, 0, {"9C", up});
    state->SetCurrentSeat(seat, false);
  }
};

// The cases sit on both sides of the changes: -1 to 1 is neutral, while 2 and -2 already turn rich
// and poor. At 5 and -5 the deck and style lines become the "very" forms, but the about text stays
// the one used at 2 and -2.
TEST_F(BlackjackCoachTest, CountAdviceByTrueCount) {
  struct Case {
    int t;
    const char* about;
    const char* deck;
    const char* style;
  };
  const Case cases[] = {
      {-5, "SID_BLACKJACK_ABOUT10POOR", "SID_BLACKJACK_VERY10POOR", "SID_BLACKJACK_VERYCONSERVATIVE"},
      {-2, "SID_BLACKJACK_ABOUT10POOR", "SID_BLACKJACK_10POOR", "SID_BLACKJACK_CONSERVATIVE"},
      {-1, "SID_BLACKJACK_ABOUT10NEUTRAL", "SID_BLACKJACK_10NEUTRAL", "SID_BLACKJACK_NORMAL"},
      {0, "SID_BLACKJACK_ABOUT10NEUTRAL", "SID_BLACKJACK_10NEUTRAL", "SID_BLACKJACK_NORMAL"},
      {1, "SID_BLACKJACK_ABOUT10NEUTRAL", "SID_BLACKJACK_10NEUTRAL", "SID_BLACKJACK_NORMAL"},
      {2, "SID_BLACKJACK_ABOUT10RICH", "SID_BLACKJACK_10RICH", "SID_BLACKJACK_AGGRESSIVE"},
      {5, "SID_BLACKJACK_ABOUT10RICH", "SID_BLACKJACK_VERY10RICH", "SID_BLACKJACK_VERYAGGRESSIVE"},
  };
  for (const Case& c : cases) {
    // The count is passed in, so no shoe has to be counted down to reach it.
    const BlackjackCoachTopic topic = state->ShowCountAdvice(c.t);
    EXPECT_EQ(topic.topic, 1);
    EXPECT_EQ(topic.caption, "SID_BLACKJACK_STRATEGY");
    EXPECT_EQ(topic.text.id, c.about) << c.t;
    // This must stop the test on failure, because the lines below index both arguments.
    ASSERT_EQ(topic.text.args.size(), 2u);
    EXPECT_EQ(topic.text.args[0].id, "SID_BLACKJACK_10RICH10POOR");
    const BlackjackCoachText& line = topic.text.args[1];
    EXPECT_EQ(line.id, "SID_BLACKJACK_CURRENTDECK_FORMAT");
    EXPECT_EQ(ArgIds(line), (std::vector<std::string>{c.deck, c.style, std::to_string(c.t)})) << c.t;
  }
}

TEST_F(BlackjackCoachTest, ActionChoicesListWhatTheHandMayTake) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> cards;
    bool surrender;
    // Ids expected after the three that every case shares, in the order the coach lists them.
    std::vector<std::string> extra;
  };
  // 10 and 6 are no pair, so split is absent. The three-card hand gets neither double nor
  // surrender, even though its rules allow surrender.
  const Case cases[] = {
      {"two cards, surrender allowed", {"10S", "6H"}, true,
       {"SID_BLACKJACK_INSTRUCTIONS_DOUBLEDOWN", "SID_BLACKJACK_INSTRUCTIONS_SURRENDER"}},
      {"a pair", {"8S", "8H"}, false, {"SID_BLACKJACK_INSTRUCTIONS_DOUBLEDOWN", "SID_BLACKJACK_iNSTRUCTIONS_SPLIT"}},
      {"three cards", {"2S", "3H", "4C"}, true, {}},
  };
  for (const Case& c : cases) {
    hooks.rules.noSurrender = c.surrender ? 0 : 1;
    Deal(c.cards, "KD");
    const BlackjackCoachTopic topic = state->ShowActionChoices();
    EXPECT_EQ(topic.topic, 0);
    EXPECT_EQ(topic.caption, "SID_SHELL_PLAY");
    // The outer text has no id of its own here; everything shown comes from its arguments.
    EXPECT_TRUE(topic.text.id.empty());
    std::vector<std::string> expected{"SID_BLACKJACK_CHOOSEACTION", "SID_BLACKJACK_INSTRUCTIONS_HIT",
                                      "SID_BLACKJACK_INSTRUCTIONS_STAND"};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(ArgIds(topic.text), expected) << c.what;
  }
}

// Both halves pass the same arguments for the same cards, and only the surrender rule differs. The
// explanation thus depends on the table's rules as well as on the totals given.
TEST_F(BlackjackCoachTest, SixteenAgainstATenWithAndWithoutSurrender) {
  hooks.rules.noSurrender = 0;
  Deal({"10S", "6H"}, "KD");
  BlackjackCoachText text = state->GetActionExplanation(16, 10, false);
  EXPECT_EQ(text.id, "SID_BLACKJACK_ACTION16_DEALERSTRONG_SURRENDERHALF");
  EXPECT_TRUE(text.args.empty());

  hooks.rules.noSurrender = 1;
  Deal({"10S", "6H"}, "KD");
  text = state->GetActionExplanation(16, 10, false);
  EXPECT_EQ(text.id, "SID_BLACKJACK_ACTION16_DEALERVERYSTRONG_MORE");
  // The one argument is the total the dealer is expected to reach, here the up card's 10 plus ten.
  EXPECT_EQ(ArgIds(text), std::vector<std::string>{"20"});
}

// The strategy row for nines stands against 7 and splits against 8 and 9, so these three up cards
// cover the gap in the row and the return to splitting.
TEST_F(BlackjackCoachTest, APairOfNines) {
  const std::pair<const char*, const char*> cases[] = {
      {"7D", "SID_BLACKJACK_ACTION18_DEALERWEAK_DONTSPLIT"},
      {"8D", "SID_BLACKJACK_ACTION18_SPLIT9SFOR10S_ELSEPUSH"},
      {"9D", "SID_BLACKJACK_ACTION18_SPLIT9SFOR10S_ELSELOSS"},
  };
  for (const auto& [up, explanation] : cases) {
    Deal({"9S", "9H"}, up);
    const BlackjackCoachTopic topic = state->ShowHandAdvice();
    // The advice line has seven arguments. The last two are the action's name at 5 and the
    // explanation at 6, so the count is checked before either is read.
    ASSERT_EQ(topic.text.args.size(), 7u);
    EXPECT_EQ(topic.text.args[6].id, explanation) << up;
    // The advice itself is the computer players' play.
    const bool stands = std::string(up) == "7D";
    EXPECT_EQ(topic.text.args[5].id, stands ? "SID_BLACKJACK_STAND" : "SID_BLACKJACK_SPLIT") << up;
    // The chart follows the action, not the cards: a pair that stands is shown on the hard chart
    // as an 18.
    EXPECT_EQ(topic.picture, stands ? BJ_CHART_HARD : BJ_CHART_PAIRS) << up;
  }
}

TEST_F(BlackjackCoachTest, TheHandSummaryNamesTheDealersCard) {
  std::map<std::string, std::string> texts{
      {"SID_BLACKJACK_HANDSUMMARY_FORMAT", "%s %d (%s) against %s (%s): %s. %s"},
      {"SID_BLACKJACK_HARD", "hard"},
      {"SID_BLACKJACK_SOFT", "soft"},
      {"SID_BLACKJACK_A", "an ace"},
      {"SID_BLACKJACK_VERYWEAK", "very weak"},
      {"SID_BLACKJACK_VERYSTRONG", "very strong"},
      {"SID_BLACKJACK_STRONG", "strong"},
      {"SID_BLACKJACK_HIT", "Hit"},
      {"SID_BLACKJACK_SURRENDER", "Surrender"},
      {"SID_BLACKJACK_ACTION15_DEALERVERYSTRONG_HIT", "why"},
      {"SID_BLACKJACK_ACTION15_DEALERSTRONG_SURRENDERHALF", "why not"},
      {"SID_BLACKJACK_ACTION15_DEALERSTRONG_HIT_FORMAT", "the dealer likely reaches %d"},
  };
  // A key without an entry comes back unchanged, so an unexpected id shows up by name in the
  // failed comparison.
  auto lookUp = [&texts](const char* key) { return texts.count(key) ? texts[key] : std::string(key); };
  // The ace is named through its own text while the king reads as 10. In the 9D case the
  // explanation has a %d of its own, filled with 9 + 10 = 19, so arguments are rendered with their
  // own arguments before they go into the line.
  const std::pair<const char*, const char*> cases[] = {
      {"AD", "hard 15 (very weak) against an ace (very strong): Hit. why"},
      {"KD", "hard 15 (very weak) against 10 (very strong): Surrender. why not"},
      {"9D", "hard 15 (very weak) against 9 (strong): Hit. the dealer likely reaches 19"},
  };
  for (const auto& [up, words] : cases) {
    Deal({"10S", "5H"}, up);
    EXPECT_EQ(state->ShowHandAdvice().text.Render(lookUp), words) << up;
  }
}

TEST(BlackjackCoachText, RenderingFillsConversionsInOrderAndNeverReadsPastTheArguments) {
  // Returning the key itself makes each id below serve directly as its format string.
  auto lookUp = [](const char* key) { return std::string(key); };
  BlackjackCoachText text = BlackjackCoachText::Id("%s has %d%% and %hd");
  text.With(BlackjackCoachText::Id("Ann")).With(7).With(-3);
  EXPECT_EQ(text.Render(lookUp), "Ann has 7% and -3");
  // Three conversions would follow but only one argument is given: the second %s and the %d come
  // out empty, and the lone % at the end is kept. That leaves two spaces after the comma.
  BlackjackCoachText shortOne = BlackjackCoachText::Id("%s, %s and %d%");
  shortOne.With(BlackjackCoachText::Id("one"));
  EXPECT_EQ(shortOne.Render(lookUp), "one,  and %");
}

TEST(BlackjackCoachChart, CellsOfEachChart) {
  struct Case {
    int32_t chart;
    int total;
    int dealer;
    // Tells a pair of aces from a pair of sixes, since both total 12. The flag puts the aces on
    // the top row, y 0, and the sixes at y 90.
    bool aces;
    int x;
    int y;
  };
  // Columns are 14 wide and start at dealer 2, with an ace as 11: dealer 6 gives (6 - 2) * 14 =
  // 56. Rows are 18 high, and their order depends on the chart. On the pairs chart, tens are row 1
  // and twos row 9, so y is 18 and 162.
  const Case cases[] = {
      {BJ_CHART_SOFT_DOUBLE, 19, 2, false, 0, 0},   {BJ_CHART_SOFT_DOUBLE, 17, 6, false, 56, 18},
      {BJ_CHART_SOFT_DOUBLE, 13, 5, false, 42, 54}, {BJ_CHART_HARD, 17, 11, false, 126, 0},
      {BJ_CHART_HARD, 16, 10, false, 112, 18},      {BJ_CHART_HARD, 12, 4, false, 28, 36},
      {BJ_CHART_HARD, 11, 3, false, 14, 54},        {BJ_CHART_SOFT, 20, 9, false, 98, 0},
      {BJ_CHART_SOFT, 18, 9, false, 98, 18},        {BJ_CHART_SOFT, 13, 7, false, 70, 36},
      {BJ_CHART_PAIRS, 12, 6, true, 56, 0},         {BJ_CHART_PAIRS, 20, 6, false, 56, 18},
      // A pair of sixes is on the sixes' row, not the aces'.
      {BJ_CHART_PAIRS, 12, 6, false, 56, 90},       {BJ_CHART_PAIRS, 4, 7, false, 70, 162},
      {BJ_CHART_SURRENDER, 16, 10, false, 112, 18}, {BJ_CHART_SURRENDER, 15, 10, false, 112, 36},
      {BJ_CHART_SURRENDER, 14, 11, false, 126, 54}, {BJ_CHART_HARD_DOUBLE, 12, 2, false, 0, 0},
      {BJ_CHART_HARD_DOUBLE, 11, 10, false, 112, 18}, {BJ_CHART_HARD_DOUBLE, 8, 5, false, 42, 72},
      // Outside the chart's rows: the top row.
      {BJ_CHART_HARD_DOUBLE, 15, 5, false, 42, 0},
  };
  for (const Case& c : cases) {
    const kivPoint cell = BlackjackState::GetStrategyChartCell(c.chart, c.total, c.dealer, c.aces);
    EXPECT_EQ(cell.x, c.x) << c.chart << " " << c.total << " " << c.dealer;
    EXPECT_EQ(cell.y, c.y) << c.chart << " " << c.total << " " << c.dealer;
  }
}

TEST_F(BlackjackCoachTest, APairOfSixesHighlightsTheSixesRow) {
  Deal({"6S", "6H"}, "5D");
  const BlackjackCoachTopic topic = state->ShowHandAdvice();
  EXPECT_EQ(topic.picture, BJ_CHART_PAIRS);
  EXPECT_EQ(topic.highlight, BJ_CHART_HIGHLIGHT);
  // The highlight is the chart cell moved by 39 across and 60 down. Dealer 5 is column 3, giving
  // 81, and the sixes are row 5, giving 150.
  EXPECT_EQ(topic.highlightX, 3 * 14 + 39);
  EXPECT_EQ(topic.highlightY, 5 * 18 + 60);
  Deal({"AS", "AH"}, "5D");
  // Aces are row 0, so only the offset of 60 remains.
  EXPECT_EQ(state->ShowHandAdvice().highlightY, 60);
}

// Hands dealt from a seeded shoe, sometimes with a card or two more, under
// several rule sets: the coach advises exactly what the computer players
// play, names it and picks its chart.
TEST_F(BlackjackCoachTest, EveryAdviceIsTheComputerPlayersPlay) {
  // The charts each action may be shown on. Hit, stand and double have a hard and a soft chart, so
  // the test accepts either; split and surrender have one each.
  const std::map<int, std::vector<int32_t>> charts{
      {BJ_STAND, {BJ_CHART_HARD, BJ_CHART_SOFT}},       {BJ_HIT, {BJ_CHART_HARD, BJ_CHART_SOFT}},
      {BJ_DOUBLE, {BJ_CHART_HARD_DOUBLE, BJ_CHART_SOFT_DOUBLE}}, {BJ_SPLIT, {BJ_CHART_PAIRS}},
      {BJ_SURRENDER, {BJ_CHART_SURRENDER}}};
  // Indexed by the action's value, as is seen below, so the order here must match the BJ_ action
  // constants.
  const char* const names[] = {"SID_BLACKJACK_STAND", "SID_BLACKJACK_HIT", "SID_BLACKJACK_DOUBLEDOWN",
                               "SID_BLACKJACK_SPLIT", "SID_BLACKJACK_SURRENDER"};
  // A fixed seed gives the same hands on each run, so a reported hand number can be reproduced.
  Random deck(2026);
  int seen[5] = {};
  for (int i = 0; i < 3000; ++i) {
    // Every third hand forbids surrender and the double rule cycles through 0 to 4. As 3 and 5
    // share no factor, 15 hands in a row meet each pairing once.
    hooks.rules.noSurrender = static_cast<uint8_t>(i % 3 == 0);
    hooks.rules.doubleRule = static_cast<uint8_t>(i % 5);
    state->ResetRound();
    Bet(0, 10);
    // Ranks run from 1 to 13 and suits from 0 to 3. Cards are drawn independently, so the same
    // card can turn up twice in a hand.
    auto draw = [&deck]() { return MakeCard(static_cast<int>(deck.Range(13)) + 1, static_cast<int>(deck.Range(4))); };
    // Every fourth hand has three or four cards, which brings in hands past the first decision.
    const int cards = 2 + (i % 4 == 0 ? static_cast<int>(deck.Range(2)) + 1 : 0);
    for (int c = 0; c < cards; ++c) state->SetPlayerCard(0, 0, c, draw());
    // A bust hand has no play left to compare, so it is skipped before the dealer's cards are
    // drawn.
    if (state->GetHandTotal(0) > 21) continue;
    state->SetPlayerCard(BJ_DEALER, 0, 0, draw());
    state->SetPlayerCard(BJ_DEALER, 0, 1, draw());
    state->SetCurrentSeat(0, false);

    BlackjackCoachText text;
    int32_t chart = 0;
    const int advised = state->GetAdvisedAction(text, chart);
    const int played = ai->GetPlayAction(0);
    // A mismatch ends the test at once, before the action is used as an index and a map key.
    ASSERT_EQ(advised, played) << "hand " << i;
    EXPECT_EQ(text.id, names[played]);
    const std::vector<int32_t>& allowed = charts.at(played);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), chart), allowed.end()) << "hand " << i;
    const BlackjackCoachTopic topic = state->ShowHandAdvice();
    ASSERT_EQ(topic.text.args.size(), 7u);
    EXPECT_EQ(topic.text.args[5].id, names[played]);
    EXPECT_FALSE(topic.text.args[6].id.empty()) << "hand " << i;
    EXPECT_EQ(topic.picture, chart);
    ++seen[played];
  }
  // Agreement would mean little if some action never came up, so each of the five must have been
  // played at least once.
  for (int action = 0; action < 5; ++action) EXPECT_GT(seen[action], 0) << names[action];
}

}  // namespace
