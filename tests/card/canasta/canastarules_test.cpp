// The rules' answers: every reason a move is refused, the hand score's parts,
// the meld minimums, Undo, and the two mends (a table with nobody human ends
// its first hand; a trial of a last-card meld gives nothing).
#include <functional>

#include "kivlib/platform/recordstream.h"
#include "tests/card/canasta/canastatesting.h"

namespace canastatest {
namespace {

// Sets up small tables in card notation and asks the rules about them: whether a move is legal and
// why not, what a hand scores, which rewards and events follow. The two table-driven tests call
// SetUp again for each row, lay a common starting hand and then let the row's setup change it, so
// that order matters. The later tests play real sequences of draws, melds and pile takes, and
// check the record and the rewards counted by the hooks after each important step.
enum Move { DISCARD, MELD, TAKE };

// One refused move. The card is null for TAKE, which asks about the pile's own top card, and the
// row counts only for MELD. The setup runs last, so it can replace the common hand.
struct ReasonCase {
  int reason;
  Move move;
  const char* card;
  int row;
  std::function<void(CanastaTest&)> setup;
};

// The using-declarations make the fixture's helpers public, so the setup lambdas can reach them
// through a CanastaRules reference.
class CanastaRules : public CanastaTest {
 public:
  // Seat 0 to move, its partnership melded with a legal meld of aces.
  void Melded() {
    Rec().hasMelded[0] = 1;
    Row(0, ACEHIGH, "AC AD AH");
  }
  using CanastaTest::Hand;
  using CanastaTest::Pile;
  using CanastaTest::Rec;
  using CanastaTest::Row;
  using CanastaTest::m_oHooks;
};

TEST_F(CanastaRules, EveryRefusalHasItsReason) {
  // Neighbouring cases differ in one respect. Reasons 4 and 16 both discard the last card: the
  // first has no canasta, the second has seven sevens but a partner who answered no (0). Reason 15
  // is the reverse, where a yes (1) forbids a discard that leaves 9D in the hand. In 14 the two
  // kings would both go into the meld and the pile holds nothing more, so the hand would be left
  // empty.
  const ReasonCase cases[] = {
      {1, DISCARD, "KC", 0, [](CanastaTest& t) { static_cast<CanastaRules&>(t).Row(0, FOUR, "4C 4D 4H"); }},
      {2, DISCARD, "KC", 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Row(0, FIVE, "5C 5D"); }},
      {3, DISCARD, "KC", 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Row(0, 2, "3C"); }},
      {4, DISCARD, "KC", 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Hand(0, "KC"); }},
      {5, MELD, "2H", 6, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Row(0, SIX, "6C 6D 2C 2D JoC"); c.Hand(0, "2H KC KD"); }},
      {6, MELD, "4C", 4, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Row(0, FOUR, "4D 4H"); c.Hand(0, "4C"); }},
      {7, MELD, "5C", 5, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Row(0, FOUR, "4C 4D"); c.Hand(0, "5C"); }},
      {8, MELD, "5S", 5, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Row(0, FIVE, "5C 5D 5H"); c.Hand(0, "5S"); }},
      {9, TAKE, nullptr, 0, [](CanastaTest& t) { static_cast<CanastaRules&>(t).Pile("7C 2C"); }},
      {10, TAKE, nullptr, 0, [](CanastaTest& t) { static_cast<CanastaRules&>(t).Pile("7C 3S"); }},
      {11, TAKE, nullptr, 0, [](CanastaTest& t) { static_cast<CanastaRules&>(t).Pile("7C KD"); }},
      {12, TAKE, nullptr, 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Pile("2C 7C KD"); }},
      {13, TAKE, nullptr, 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Pile("7C 8S KD"); }},
      {14, TAKE, nullptr, 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Pile("KD"); c.Hand(0, "KC KH"); }},
      {15, DISCARD, "KC", 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Hand(0, "KC 9D"); c.Rec().seats[0].goOutAnswer = 1; }},
      {16, DISCARD, "KC", 0, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S"); c.Hand(0, "KC"); c.Rec().seats[0].goOutAnswer = 0; }},
      {17, MELD, "5C", 5, [](CanastaTest& t) { auto& c = static_cast<CanastaRules&>(t); c.Melded(); c.Row(0, FIVE, "5D 5H 5S"); c.Hand(0, "5C 9D"); c.Rec().seats[0].goOutAnswer = 0; }},
      {18, DISCARD, "KC", 0, [](CanastaTest& t) {
         auto& c = static_cast<CanastaRules&>(t);
         c.Melded();
         // The top card has been taken, but the deuce left in the pile keeps it frozen and one
         // natural does not complete the take. The second hand card keeps going out from being the
         // reason.
         c.Pile("2C 7C");
         c.Hand(0, "KC 9D");
         c.Rec().seats[0].tookTopDiscard = 1;
         c.Rec().seats[0].frozenNaturals = 1;
       }},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.reason);
    // The framework calls SetUp once per test, so each row calls it again to lose the previous
    // row's table.
    SetUp();
    Hand(0, "KC 9D 9H 8C 8D 5C");
    Drawn(0);
    c.setup(*this);
    // Both start at values that fail the checks, so a call that sets nothing cannot pass.
    int reason = -1;
    bool legal = true;
    switch (c.move) {
      case DISCARD: legal = m_oState.CanDiscard(0, Card(c.card), reason); break;
      case MELD: legal = m_oState.CanMeld(0, Card(c.card), c.row, reason); break;
      case TAKE: legal = m_oState.CanTakeDiscardPile(0, m_oState.GetDiscardPileTopCard(), reason); break;
    }
    EXPECT_FALSE(legal);
    EXPECT_EQ(reason, c.reason);
    ASSERT_NE(GetCanastaReasonText(c.reason), nullptr);
  }
  EXPECT_FALSE(Asserted()) << Log();
  EXPECT_EQ(GetCanastaReasonText(20), nullptr);
  const size_t boxes = host::Headless().ShownBoxes().size();
  // Reasons without a text must show no box; counting boxes before and after proves it, whatever
  // was shown earlier.
  for (int reason : {0, 20}) m_oState.ShowInvalidPlayMessage(reason);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes) << "no box for an unknown reason";
  m_oState.ShowInvalidPlayMessage(CANASTA_CANNOT_TAKE_FROZEN);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_STREQ(GetCanastaReasonText(19)->text, "SID_CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED");
}

TEST_F(CanastaRules, TwoNaturalsWithThreeWildCardsAreLegal) {
  Melded();
  Row(0, SIX, "6C 6D 2C 2D JoC");
  EXPECT_TRUE(m_oState.AreMeldsLegal(0));
  // Three wild cards are still within the limit here; it is the single natural that makes the meld
  // illegal.
  Row(0, SIX, "6C 2C 2D JoC");
  EXPECT_FALSE(m_oState.AreMeldsLegal(0));
}

// The expected total is written as its parts: cards melded, then bonuses, less the cards still
// held by seats 0 and 2.
struct ScoreCase {
  const char* name;
  std::function<void(CanastaRules&)> setup;
  int team0;
};

TEST_F(CanastaRules, HandScores) {
  // The mixed canasta, for example, is five eights at 10, a deuce at 20 and a joker at 50, making
  // 120, plus 300. Each five held costs 5, so a partnership loses 10, or only 5 when seat 0 has
  // gone out. Red threes count against a team that has not melded. Going out concealed earns 200
  // rather than 100, but not in the tutorial.
  const ScoreCase cases[] = {
      {"four red threes, melded", [](CanastaRules& c) { c.Melded(); c.Row(0, 3, "3D 3D 3H 3H"); }, 60 + 800 - 10},
      {"four red threes, not melded", [](CanastaRules& c) { c.Row(0, 3, "3D 3D 3H 3H"); }, -800 - 10},
      {"three red threes, melded", [](CanastaRules& c) { c.Melded(); c.Row(0, 3, "3D 3D 3H"); }, 60 + 300 - 10},
      {"three red threes, not melded", [](CanastaRules& c) { c.Row(0, 3, "3D 3D 3H"); }, -300 - 10},
      {"natural and mixed canastas",
       [](CanastaRules& c) {
         c.Melded();
         c.Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S");
         c.Row(0, EIGHT, "8C 8D 8H 8S 8C 2C JoC");
       },
       60 + 35 + 120 + 500 + 300 - 10},
      {"going out concealed",
       [](CanastaRules& c) {
         c.Melded();
         c.Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S");
         c.Hand(0, "");
       },
       60 + 35 + 500 + 200 - 5},
      {"going out after melding earlier",
       [](CanastaRules& c) {
         c.Melded();
         c.Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S");
         c.Hand(0, "");
         c.Rec().seats[2].meldedEarlier = 1;
       },
       60 + 35 + 500 + 100 - 5},
      {"going out concealed in the tutorial",
       [](CanastaRules& c) {
         c.Melded();
         c.Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S");
         c.Hand(0, "");
         c.m_oHooks.tutorial = true;
       },
       60 + 35 + 500 + 100 - 5},
      {"black threes", [](CanastaRules& c) { c.Melded(); c.Row(0, 2, "3C 3S 3C"); }, 60 + 15 - 10},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // One row switches the tutorial on; clearing it here keeps that from reaching the rows after
    // it.
    m_oHooks.tutorial = false;
    for (int seat = 0; seat < 4; ++seat) Hand(seat, "5C");
    c.setup(*this);
    EXPECT_EQ(m_oState.GetHandScore(0, false), c.team0);
  }
}

TEST_F(CanastaRules, GoingOutEarnsItsRewardsOnlyForTeamZero) {
  for (int seat = 0; seat < 4; ++seat) Hand(seat, "5C");
  Hand(0, "");
  Melded();
  // Both canastas are all naturals, so the natural reward is counted twice and the two-canasta
  // reward once. The other partnership has no melds, which earns the reward for bare opponents.
  Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S");
  Row(0, EIGHT, "8C 8D 8H 8S 8C 8D 8H");
  Row(0, 3, "3D 3D 3H 3H");
  Rec().drawCount = 3;
  m_oState.ScoreHand();
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_NATURAL_CANASTA), 2);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_TWO_CANASTAS), 1);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_FOUR_RED_THREES), 1);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_CONCEALED_EARLY), 1);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_OPPONENTS_BARE), 1);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_HAND_WON), 1);
  EXPECT_EQ(Rec().pendingEvent, CANASTA_EVENT_WENT_OUT);
  EXPECT_EQ(Rec().pendingSeat, 0);
}

TEST_F(CanastaRules, TheMinimumFollowsTheScore) {
  // Scores on both sides of each step: 1499 still needs 50 and 1500 already needs 90.
  const int table[][2] = {{-10, 15}, {0, 50}, {1499, 50}, {1500, 90}, {2999, 90}, {3000, 120}};
  for (const auto& row : table) {
    Rec().score[0] = row[0];
    // NewHand stores the minimum from the score, so the score must be set first.
    m_oState.NewHand();
    EXPECT_EQ(Rec().meldMinimum[0], row[1]) << row[0];
    EXPECT_EQ(m_oState.GetInitialMeldMinimum(0), row[1]) << row[0];
  }
}

TEST_F(CanastaRules, BothTeamsPastTheTargetTheHigherWinsAndEqualIsATie) {
  Rec().score[0] = 5100;
  Rec().score[1] = 5300;
  EXPECT_EQ(m_oState.GetWinningTeam(), 1);
  // With equal scores there is no winner yet, and -1 says so.
  Rec().score[0] = 5300;
  EXPECT_EQ(m_oState.GetWinningTeam(), -1);
}

// Comparing the written bytes covers every field that Sync writes. The parameter is not const
// because Sync also reads into the record.
std::string Bytes(CanastaStateRecord& record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

TEST_F(CanastaRules, UndoAfterADrawAndThreeMeldsRestoresAllButTheRewardFlags) {
  Melded();
  Row(0, FOUR, "4C 4D JoC 2C 2D");
  Row(0, FIVE, "5C 5D 2H 2H JoD");
  Row(0, SIX, "6C 6D 2S 2S JoD");
  Row(0, SEVEN, "7C 7D 7H 7S 7C 7D JoC 2C");  // eleven wild cards on the table
  Hand(0, "8C 8D 9C KH 2D");
  Stock("8H QS QD");
  Pile("10C");
  Rec().currentPlayer = 0;
  const CardCode drawn = m_oState.GetDrawPileTopCard();
  m_oState.RemoveDrawPileTopCard();
  m_oState.DrawCard(0, drawn);
  // The copy is taken after the draw, because Undo takes back the melds and leaves the drawn card
  // in the hand.
  CanastaStateRecord before = Rec();
  // The deuce goes last, onto two naturals, and is the twelfth wild card on the table.
  for (const char* card : {"8C", "8D", "2D"}) m_oState.MeldCard(0, Card(card), EIGHT);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_TWELVE_WILDS), 1);
  EXPECT_EQ(m_oState.GetRowCount(0, EIGHT), 3);
  ASSERT_TRUE(Rec().undoAvailable);
  m_oState.Undo();
  // The reward has been paid by now, and Undo leaves its flag set. It is the one difference
  // expected from the copy.
  before.twelveWildGiven = 1;
  EXPECT_EQ(Bytes(Rec()), Bytes(before));
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaRules, WithNobodyHumanTheFirstHandCanEnd) {
  Melded();
  Row(0, SEVEN, "7C 7C 7D 7D 7H 7H 7S");
  Hand(0, "");
  Hand(1, "5C");
  ASSERT_TRUE(m_oState.IsUntouched());
  EXPECT_FALSE(m_oState.IsHandOver()) << "a person has not drawn yet";
  // The empty hand alone did not end the hand while a person had yet to draw. With no person at
  // the table there is nobody to wait for.
  for (bool& human : m_oHooks.human) human = false;
  EXPECT_TRUE(m_oState.IsHandOver());
}

TEST_F(CanastaRules, TryingALastCardMeldGivesNothingAndRaisesNothing) {
  Melded();
  Row(0, FOUR, "4C 4D JoC 2C 2D");
  Row(0, FIVE, "5C 5D 2H 2H JoD");
  Row(0, SIX, "6C 6D 2S 2S JoD");
  Row(0, SEVEN, "7C 7D 7H 7S 7C 7D JoC 2C");
  Row(0, EIGHT, "8C 8D 8H");
  Hand(0, "2D");
  Drawn(0);
  int reason = -1;
  // CanMeld has to try the meld to answer, and this one would be both the twelfth wild card and
  // the last card held. The trial must leave no reward, event or flag behind.
  EXPECT_TRUE(m_oState.CanMeld(0, Card("2D"), EIGHT, reason));
  EXPECT_TRUE(m_oHooks.rewards.empty());
  EXPECT_EQ(Rec().pendingEvent, CANASTA_EVENT_NONE);
  EXPECT_FALSE(Rec().twelveWildGiven);
  // The real meld does pay, which shows that the silence above was not for want of a cause.
  m_oState.MeldCard(0, Card("2D"), EIGHT);
  EXPECT_EQ(m_oHooks.Count(CANASTA_REWARD_TWELVE_WILDS), 1);
}

TEST_F(CanastaRules, AFrozenPileNeedsTwoNaturalsMeldedBeforeTheDiscard) {
  Melded();
  Pile("2C 9S KD");
  Hand(0, "KC KH 5C 6C");
  Rec().currentPlayer = 0;
  int reason = -1;
  ASSERT_TRUE(m_oState.CanTakeDiscardPile(0, Card("KD"), reason));
  // The order of a take: lift the top card, meld it, add two naturals from the hand, and only then
  // collect the rest. Until that is complete no discard is allowed.
  m_oState.RemoveDiscardPileTopCard();
  m_oState.MeldDiscardPileTopCard(0, Card("KD"), KING);
  EXPECT_FALSE(m_oState.CanDiscard(0, Card("5C"), reason));
  EXPECT_EQ(reason, CANASTA_ILLEGAL_MELD);
  m_oState.MeldCard(0, Card("KC"), KING);
  EXPECT_FALSE(m_oState.IsPileTakeComplete(0));
  m_oState.MeldCard(0, Card("KH"), KING);
  ASSERT_TRUE(m_oState.IsPileTakeComplete(0));
  m_oState.TakeDiscardPile(0);
  // Four cards less the two kings, plus the 2C and 9S left in the pile, make four again.
  EXPECT_EQ(m_oState.GetHandCount(0), 4);
  EXPECT_EQ(Rec().pendingEvent, CANASTA_EVENT_SMALL_PILE);
  EXPECT_TRUE(m_oState.CanDiscard(0, Card("5C"), reason));
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaRules, TheInitialMeldSetsTheFlagAtOnceAndRaisesItsEvent) {
  Hand(0, "AC AD AH KC KD KH 5C");
  Drawn(0);
  m_oState.MeldCard(0, Card("AC"), ACEHIGH);
  m_oState.MeldCard(0, Card("AD"), ACEHIGH);
  EXPECT_FALSE(m_oState.GetHasMelded(0));
  m_oState.MeldCard(0, Card("AH"), ACEHIGH);  // 60 reaches 50
  EXPECT_TRUE(m_oState.GetHasMelded(0));
  EXPECT_EQ(Rec().pendingEvent, CANASTA_EVENT_INITIAL_MELD);
  EXPECT_EQ(Rec().pendingSeat, 0);

  SetUp();
  Rec().score[0] = 1500;  // 90 needed
  Hand(0, "AC AD AH KC KD KH 5C");
  Drawn(0);
  // Three aces and two kings make 60 + 20 = 80, short of 90. The third king brings exactly 90,
  // which is enough.
  for (const char* card : {"AC", "AD", "AH", "KC", "KD"}) m_oState.MeldCard(0, Card(card), GetRank(Card(card)));
  EXPECT_FALSE(m_oState.GetHasMelded(0));
  int reason = 0;
  EXPECT_FALSE(m_oState.CanDiscard(0, Card("5C"), reason));
  EXPECT_EQ(reason, CANASTA_ILLEGAL_MELD);
  m_oState.MeldCard(0, Card("KH"), KING);
  EXPECT_TRUE(m_oState.GetHasMelded(0));
}

}  // namespace
}  // namespace canastatest
