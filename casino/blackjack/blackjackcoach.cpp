// The strategy coach: the texts the tutorial panel shows a person at the
// blackjack table. The advised action is the computer players' own choice
// (BlackjackAI::GetPlayAction over the one strategy table), so the coach and
// the computer players never disagree.
#include "casino/blackjack/blackjackcoach.h"

#include "casino/blackjack/blackjackai.h"
#include "casino/blackjack/blackjackstate.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr const char* kSource = "blackjackstate";

using Text = BlackjackCoachText;

Text Id(const char* key) { return Text::Id(key); }
// A text that takes the total the dealer is likely to reach.
Text Likely(const char* key, int dealerValue) { return Text::Id(key).With(dealerValue + 10); }

}  // namespace

// The arguments are rendered first, each by the same method, so a text can nest others to any
// depth. Their words then replace the conversions of the looked-up format from left to right.
std::string BlackjackCoachText::Render(const std::function<std::string(const char*)>& lookUp) const {
  if (isNumber) return std::to_string(number);
  std::vector<std::string> words;
  words.reserve(args.size());
  for (const BlackjackCoachText& arg : args) words.push_back(arg.Render(lookUp));
  // Without an id there is nothing to look up. ShowActionChoices builds its text this way, adding
  // one sentence per action.
  if (id.empty()) {
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
    return joined;
  }
  const std::string format = lookUp(id.c_str());
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A percent sign at the very end has no conversion letter after it and is copied as it stands.
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    if (format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    // Skips the h of %hd so the test below sees the d; the bound keeps j inside the format.
    if (format[j] == 'h' && j + 1 < format.size()) ++j;
    if (format[j] == 'd' || format[j] == 's') {
      // The counter moves on even when the words have run out, so every surplus conversion simply
      // yields nothing.
      if (next < words.size()) out += words[next];
      ++next;
      i = j;
      continue;
    }
    // An unknown conversion loses nothing: the percent sign is copied here and the following
    // characters go through the loop as ordinary text.
    out += format[i];
  }
  return out;
}

// Counts from -1 to 1 are neutral, 2 to 4 rich and 5 or more very rich, with the same steps on the
// negative side. The deck and style texts have two grades on each side, the longer explanation
// only one.
BlackjackCoachTopic BlackjackState::ShowCountAdvice(int t) {
  const char* deck = "SID_BLACKJACK_10NEUTRAL";
  const char* style = "SID_BLACKJACK_NORMAL";
  const char* about = "SID_BLACKJACK_ABOUT10NEUTRAL";
  if (t > 1) {
    deck = t > 4 ? "SID_BLACKJACK_VERY10RICH" : "SID_BLACKJACK_10RICH";
    style = t > 4 ? "SID_BLACKJACK_VERYAGGRESSIVE" : "SID_BLACKJACK_AGGRESSIVE";
    about = "SID_BLACKJACK_ABOUT10RICH";
  } else if (t < -1) {
    deck = t < -4 ? "SID_BLACKJACK_VERY10POOR" : "SID_BLACKJACK_10POOR";
    style = t < -4 ? "SID_BLACKJACK_VERYCONSERVATIVE" : "SID_BLACKJACK_CONSERVATIVE";
    about = "SID_BLACKJACK_ABOUT10POOR";
  }
  BlackjackCoachTopic topic;
  topic.topic = 1;
  topic.caption = "SID_BLACKJACK_STRATEGY";
  Text line = Id("SID_BLACKJACK_CURRENTDECK_FORMAT");
  // The arguments follow the order of the format's conversions: deck, style, count. The finished
  // line then becomes the last argument of the explanation.
  line.With(Id(deck)).With(Id(style)).With(t);
  topic.text = Id(about);
  topic.text.With(Id("SID_BLACKJACK_10RICH10POOR")).With(std::move(line));
  return topic;
}

BlackjackCoachTopic BlackjackState::ShowActionChoices() {
  const int seat = m_nCurrentSeat;
  BlackjackCoachTopic topic;
  topic.topic = 0;
  topic.caption = "SID_SHELL_PLAY";
  topic.text.With(Id("SID_BLACKJACK_CHOOSEACTION"))
      .With(Id("SID_BLACKJACK_INSTRUCTIONS_HIT"))
      .With(Id("SID_BLACKJACK_INSTRUCTIONS_STAND"));
  // Without a current seat only the general instruction, hit and stand are shown. The return also
  // keeps an invalid seat number away from the three checks below.
  if (seat < 0 || seat >= BJ_SEATS) return topic;
  if (CanDoubleDown(seat)) topic.text.With(Id("SID_BLACKJACK_INSTRUCTIONS_DOUBLEDOWN"));
  if (CanSplit(seat)) topic.text.With(Id("SID_BLACKJACK_iNSTRUCTIONS_SPLIT"));
  if (CanSurrender(seat)) topic.text.With(Id("SID_BLACKJACK_INSTRUCTIONS_SURRENDER"));
  return topic;
}

namespace {

// Tests run from special to general, so their order matters: a soft 17 is caught as strong before
// the neutral test that takes a hard 17, and a soft 12 likewise. What reaches the last line is a
// hard 13 to 16.
const char* HandStrength(int t, bool soft) {
  if (t >= 20 || t == 10 || t == 11) return "SID_BLACKJACK_VERYSTRONG";
  if (t == 18 || t == 19 || t == 8 || t == 9) return "SID_BLACKJACK_STRONG";
  if (soft && t >= 12 && t <= 19) return "SID_BLACKJACK_STRONG";
  if (t == 17 || t == 12 || t == 7) return "SID_BLACKJACK_NEUTRAL";
  if (t <= 6) return "SID_BLACKJACK_WEAK";
  return "SID_BLACKJACK_VERYWEAK";  // 13 to 16
}

// Expects the ace as 11, as ShowHandAdvice passes it. The 2 has to be tested before the range up
// to 4, or it would count as weak instead of neutral.
const char* DealerStrength(int u) {
  if (u >= 10) return "SID_BLACKJACK_VERYSTRONG";
  if (u >= 8) return "SID_BLACKJACK_STRONG";
  if (u == 7 || u == 2) return "SID_BLACKJACK_NEUTRAL";
  if (u <= 4) return "SID_BLACKJACK_WEAK";
  return "SID_BLACKJACK_VERYWEAK";  // 5 and 6
}

}  // namespace

// Puts together the advice for the current hand: the summary sentence, the chart that covers the
// advised action and the position of the highlight on it. GetAdvisedAction has to run before
// GetStrategyChartCell because it picks the chart whose rows are then searched.
BlackjackCoachTopic BlackjackState::ShowHandAdvice() {
  const int seat = m_nCurrentSeat;
  BlackjackCoachTopic topic;
  topic.topic = 1;
  topic.caption = "SID_BLACKJACK_STRATEGY";
  // A missing seat or up card leaves a topic with its caption but no text or picture.
  if (seat < 0 || seat >= BJ_SEATS || GetPlayerCard(BJ_DEALER, 0, 1) == EMPTY_CARD) {
    Assert("false", kSource, __LINE__);
    return topic;
  }
  const int t = GetHandTotal(seat);
  int u = GetCardValue(BJ_DEALER, 0, 1);
  // Counting the ace as 11 puts it after the ten, which the chart's columns and the comparisons in
  // the helper methods rely on.
  if (u == 1) u = 11;
  // The hand is soft when the total in use differs from the one that counts aces as one.
  const bool soft = GetHardTotal(seat) != t;

  Text action;
  int32_t chart = 0;
  GetAdvisedAction(action, chart);
  // Twelve alone cannot tell two aces from two sixes, so the chart lookup is told separately.
  const bool aces = IsPair(seat) && GetRank(GetPlayerCard(seat, -1, 0)) == ACELOW;
  const kivPoint cell = GetStrategyChartCell(chart, t, u, aces);

  topic.text = Id("SID_BLACKJACK_HANDSUMMARY_FORMAT");
  // These seven arguments fill the format by position: softness, total, hand strength, up card,
  // dealer strength, action, explanation. Changing the order here means changing the format text
  // too.
  topic.text.With(Id(soft ? "SID_BLACKJACK_SOFT" : "SID_BLACKJACK_HARD"))
      .With(t)
      .With(Id(HandStrength(t, soft)))
      .With(u == 11 ? Id("SID_BLACKJACK_A") : Text::Number(u))
      .With(Id(DealerStrength(u)))
      .With(std::move(action))
      .With(GetActionExplanation(t, u, soft));
  topic.picture = chart;
  topic.highlight = BJ_CHART_HIGHLIGHT;
  // The cell is relative to the chart's first cell, so the margins are added here. A hard 16
  // against a 6 stands: row 1, column 4, giving (56, 18) and a highlight at (95, 78).
  topic.highlightX = cell.x + BJ_CHART_LEFT;
  topic.highlightY = cell.y + BJ_CHART_TOP;
  return topic;
}

// Returns the action and fills in its name and the chart to show. Hit and stand share a chart,
// while doubling has one each for soft and hard hands; splits and surrender have one chart
// regardless of softness.
int BlackjackState::GetAdvisedAction(BlackjackCoachText& text, int32_t& chart) {
  const int seat = m_nCurrentSeat;
  BlackjackAI ai(*this, m_rRandom);  // the play decision draws nothing
  const int action = ai.GetPlayAction(seat);
  const bool soft = !IsHardHand(seat);
  switch (action) {
    case BJ_HIT:
      text = Id("SID_BLACKJACK_HIT");
      chart = soft ? BJ_CHART_SOFT : BJ_CHART_HARD;
      break;
    case BJ_DOUBLE:
      text = Id("SID_BLACKJACK_DOUBLEDOWN");
      chart = soft ? BJ_CHART_SOFT_DOUBLE : BJ_CHART_HARD_DOUBLE;
      break;
    case BJ_SPLIT:
      text = Id("SID_BLACKJACK_SPLIT");
      chart = BJ_CHART_PAIRS;
      break;
    case BJ_SURRENDER:
      text = Id("SID_BLACKJACK_SURRENDER");
      chart = BJ_CHART_SURRENDER;
      break;
    default:
      text = Id("SID_BLACKJACK_STAND");
      chart = soft ? BJ_CHART_SOFT : BJ_CHART_HARD;
      break;
  }
  return action;
}

// Turns a total and an up card into a pixel offset within the chart. Each chart groups totals into
// its own rows, counted from the top; a total that a chart does not list asserts and falls back to
// the top row.
kivPoint BlackjackState::GetStrategyChartCell(int32_t chart, int t, int u, bool pairOfAces) {
  int row = -1;
  switch (chart) {
    case BJ_CHART_SOFT_DOUBLE:
      row = t >= 19 ? 0 : t >= 17 ? 1 : t >= 15 ? 2 : t >= 13 ? 3 : -1;
      break;
    case BJ_CHART_HARD:
      row = t >= 17 ? 0 : t >= 13 ? 1 : t == 12 ? 2 : t >= 4 ? 3 : -1;
      break;
    case BJ_CHART_SOFT:
      row = t >= 19 ? 0 : t == 18 ? 1 : t >= 12 ? 2 : -1;
      break;
    case BJ_CHART_PAIRS:
      // Twelve is a pair of aces or a pair of sixes: only the aces take the
      // top row, every other pair its rank's row (tens 1 down to twos 9).
      if (pairOfAces)
        row = 0;
      else if (t >= 4 && t <= 20 && t % 2 == 0)
        row = 11 - t / 2;
      break;
    case BJ_CHART_SURRENDER:
      row = t >= 17 ? 0 : t == 16 ? 1 : t == 15 ? 2 : t == 14 ? 3 : -1;
      break;
    case BJ_CHART_HARD_DOUBLE:
      // Twelve takes the top row and 8 the fifth, so an 11 is in row 1.
      row = t >= 8 && t <= 12 ? 12 - t : -1;
      break;
    default:
      break;
  }
  if (row < 0) {
    Assert("false", kSource, __LINE__);
    row = 0;
  }
  // The up card runs from 2 to 11, so a 2 gives x = 0 and an ace (11 - 2) * 14 = 126.
  return {(u - 2) * BJ_CHART_CELL_WIDTH, row * BJ_CHART_CELL_HEIGHT};
}

// Picks the reason from the total, the up card and what the seat may do, without looking at the
// advised action. The limits below repeat those of kBlackjackStrategy, so a change to the table
// needs the matching change here or the reason contradicts the advice.
BlackjackCoachText BlackjackState::GetActionExplanation(int t, int u, bool soft) {
  const int seat = m_nCurrentSeat;
  const bool valid = seat >= 0 && seat < BJ_SEATS;
  // The seat is checked before each query, so an invalid one counts as having none of these
  // options.
  const bool S = valid && CanSplit(seat);
  const bool D = valid && CanDoubleDown(seat);
  const bool R = valid && CanSurrender(seat);
  const char* safe = "SID_BLACKJACK_NORISKOFBUSTING";
  switch (t) {
    case 4:
      // When a split is possible a 4 is a pair of 2s, which the table splits against 2 to 7.
      if (!S) return Id(safe);
      return Id(u < 8 ? "SID_BLACKJACK_ACTION4_DEALERWEAK" : "SID_BLACKJACK_ACTION4_DEALERSTRONG");
    case 5:
    case 7:
      return Id(safe);
    case 6:
      if (!S) return Id(safe);
      return Id(u < 8 ? "SID_BLACKJACK_ACTION6_DEALERWEAK" : "SID_BLACKJACK_ACTION6_DEALERSTRONG");
    case 8:
      // A splittable 8 is a pair of 4s. The table splits it only against 5 and 6, hence the
      // separate range.
      if (!S) return Id(safe);
      if (u <= 4) return Id("SID_BLACKJACK_ACTION8_DEALERWEAK");
      if (u <= 6) return Id("SID_BLACKJACK_ACTION8_DEALERVERYWEAK");
      return Id("SID_BLACKJACK_ACTION8_DEALERSTRONG");
    case 9:
      return Id(D && u >= 3 && u <= 6 ? "SID_BLACKJACK_ACTION9_DEALERWEAK" : safe);
    case 10:
      // A splittable 10 is a pair of 5s, which the table never splits: it doubles up to a dealer 9
      // and hits above that.
      if (S) return Id(u <= 9 ? "SID_BLACKJACK_ACTION10_DOUBLE" : "SID_BLACKJACK_ACTION10_DEALERSTRONG");
      if (D) return Id(u <= 9 ? "SID_BLACKJACK_ACTION10_STRONGHAND" : "SID_BLACKJACK_ACTION10_DEALERVERYSTRONG");
      return Id(safe);
    case 11:
      if (!D) return Id(safe);
      return Id(u <= 10 ? "SID_BLACKJACK_ACTION11_STRONGHAND" : "SID_BLACKJACK_ACTION11_DEALERSTRONG");
    case 12:
      // A soft 12 is a pair of aces, so the sixes are the only splittable pair left below.
      if (soft) return Id(S ? "SID_BLACKJACK_ACTION12_SPLITACES" : safe);
      if (S) {
        if (u <= 6) return Id("SID_BLACKJACK_ACTION12_DEALERWEAK");
        if (u <= 10) return Likely("SID_BLACKJACK_ACTION12_DEALERSTRONG_DONTSPLIT_FORMAT", u);
        return Id("SID_BLACKJACK_ACTION12_DEALERVERYSTRONG_DONTSPLIT");
      }
      // Hard 12 hits against 2 and 3, stands against 4 to 6 and hits again from 7 up, as row 8 of
      // the table does. Against a 7 the text names a likely dealer total of 17.
      if (u <= 3) return Id("SID_BLACKJACK_ACTION12_DEALERSTRONG_TAKEHIT_TRUECOUNTHIGH");
      if (u <= 6) return Likely("SID_BLACKJACK_ACTION12_DEALERWEAK_FORMAT", u);
      if (u <= 10) return Likely("SID_BLACKJACK_ACTION12_DEALERSTRONG_FORMAT", u);
      return Id("SID_BLACKJACK_ACTION12_DEALERVERYSTRONG");
    case 13:
      if (soft) return Id((D && u == 5) || u == 6 ? "SID_BLACKJACK_ACTION13_DEALERWEAK_DOUBLEORHIT" : safe);
      if (u <= 3) return Likely("SID_BLACKJACK_ACTION13_DEALERWEAK_TRUECOUNTLOW_FORMAT", u);
      if (u <= 6) return Likely("SID_BLACKJACK_ACTION13_DEALERWEAK_FORMAT", u);
      if (u <= 10) return Likely("SID_BLACKJACK_DEALERSTRONG_FORMAT", u);
      return Id("SID_BLACKJACK_DEALERVERYSTRONG");
    case 14:
      if (soft) return Id((D && u == 5) || u == 6 ? "SID_BLACKJACK_ACTION14_DEALERWEAK_DOUBLEORHIT" : safe);
      // The splittable 14 is a pair of 7s, split up to a dealer 7.
      if (S) {
        if (u <= 7) return Id("SID_BLACKJACK_ACTION14_DEALERWEAK_SPLIT7");
        if (u <= 10) return Likely("SID_BLACKJACK_ACTION14_DEALERSTRONG_DONTSPLIT7_FORMAT", u);
        return Id("SID_BLACKJACK_ACTION14_DEALERVERYSTRONG_DONTSPLIT7");
      }
      if (u <= 6) return Likely("SID_BLACKJACK_ACTION14_DEALERWEAK_DONTHIT_FORMAT", u);
      if (u <= 10) return Likely("SID_BLACKJACK_ACTION14_DEALERSTRONG_HIT_FORMAT", u);
      return Id("SID_BLACKJACK_ACTION14_DEALERVERYSTRONG_HIT");
    case 15:
    case 16: {
      if (soft) {
        // The table doubles soft 15 and 16 only against 4 to 6; against the other cards they hit.
        if (u <= 3) return Id(safe);
        if (u <= 6)
          return Id(!D ? safe
                       : t == 15 ? "SID_BLACKJACK_ACTION15_DEALERVERYWEAK_DOUBLEORHIT"
                                 : "SID_BLACKJACK_ACTION16_DEALERVERYWEAK_DOUBLEORHIT");
        return Id(D ? "SID_BLACKJACK_NORISKOFBUSTING_DONTDOUBLE" : safe);
      }
      if (t == 15) {
        if (u <= 6) return Likely("SID_BLACKJACK_ACTION15_DEALERWEAK_DONTHIT_FORMAT", u);
        // A hard 15 is surrendered against a ten only, a hard 16 further down against 9, ten and
        // ace.
        if (u == 10 && R) return Id("SID_BLACKJACK_ACTION15_DEALERSTRONG_SURRENDERHALF");
        if (u <= 10) return Likely("SID_BLACKJACK_ACTION15_DEALERSTRONG_HIT_FORMAT", u);
        return Id("SID_BLACKJACK_ACTION15_DEALERVERYSTRONG_HIT");
      }
      // Comes before the tests on the dealer's card because a pair of 8s is split against all of
      // them.
      if (S) return Id("SID_BLACKJACK_ACTION16_AVOIDHAND");
      if (u <= 6) return Likely("SID_BLACKJACK_ACTION16_DEALERWEAK_DONTHIT_FORMAT", u);
      if (u >= 9 && R) return Id("SID_BLACKJACK_ACTION16_DEALERSTRONG_SURRENDERHALF");
      if (u < 10) return Likely("SID_BLACKJACK_ACTION16_DEALERSTRONG_HIT_FORMAT", u);
      if (u == 10) return Likely("SID_BLACKJACK_ACTION16_DEALERVERYSTRONG_MORE", u);
      return Id("SID_BLACKJACK_ACTION16_DEALERVERYSTRONG_HIT");
    }
    case 17:
      if (!soft) return Id("SID_BLACKJACK_GOODHAND_STAND");
      // Soft 17 never stands in the table: it doubles against 3 to 6 when allowed and otherwise
      // hits.
      if (u == 2) return Id("SID_BLACKJACK_ACTION17_HIT");
      if (u <= 6) return Id(D ? "SID_BLACKJACK_ACTION17_DEALERWEAK_DOUBLEORHIT" : "SID_BLACKJACK_ACTION17_HIT");
      return Id("SID_BLACKJACK_ACTION17_DEALERSTRONG");
    case 18:
      if (soft) {
        // Soft 18 follows row 18: stand against 2, 7 and 8, double or stand against 3 to 6, hit
        // from 9 up.
        if (u == 2) return Id("SID_BLACKJACK_ACTION18_DONTHIT");
        if (u <= 6)
          return Id(D ? "SID_BLACKJACK_ACTION18_DEALERWEAK_DOUBLEORSTAND" : "SID_BLACKJACK_ACTION18_DEALERWEAK_DONTHIT");
        if (u <= 8)
          return Likely(D ? "SID_BLACKJACK_ACTION18_SOFT_DONTDOUBLE_FORMAT" : "SID_BLACKJACK_ACTION18_SOFT_FORMAT", u);
        if (u <= 10) return Likely("SID_BLACKJACK_ACTION18_ONEHIT_FORMAT", u);
        return Id("SID_BLACKJACK_ACTION18_ONEHIT");
      }
      // The splittable 18 is a pair of 9s, split against 2 to 6, 8 and 9. Against a 7 it stands,
      // since 18 beats the likely 17.
      if (!S) return Id("SID_BLACKJACK_GOODHAND_STAND");
      if (u <= 6) return Id("SID_BLACKJACK_ACTION18_DEALERWEAK_SPLIT");
      if (u == 7) return Id("SID_BLACKJACK_ACTION18_DEALERWEAK_DONTSPLIT");
      if (u == 8) return Id("SID_BLACKJACK_ACTION18_SPLIT9SFOR10S_ELSEPUSH");
      if (u == 9) return Id("SID_BLACKJACK_ACTION18_SPLIT9SFOR10S_ELSELOSS");
      return Id("SID_BLACKJACK_ACTION18_DEALERVERYSTONG_STAND");
    case 19:
      return Id(soft ? "SID_BLACKJACK_ACTION19_DONTHIT" : "SID_BLACKJACK_GOODHAND_STAND");
    case 20:
      if (soft) return Id("SID_BLACKJACK_ACTION20_DONTHIT");
      return Id(S ? "SID_BLACKJACK_ACTION20_DONTSPLIT" : "SID_BLACKJACK_GOODHAND_STAND");
    case 21:
      return Id("SID_BLACKJACK_ACTION21");
    default:
      Assert("false", kSource, __LINE__);
      // A total outside 4 to 21 gets a text with no id and no arguments, which renders as an empty
      // string.
      return Text{};
  }
}
