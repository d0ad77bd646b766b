// The Hearts computer player on crafted hands: what it passes, when it
// believes in a moon shot, what it plays, what the characters say, and how
// it fares against random legal play.
#include <gtest/gtest.h>

#include <cstdio>

#include "Card/hearts/heartsai.h"
#include "shell/character.h"
#include "card/hearts/heartstesting.h"

namespace heartstest {
namespace {

class HeartsAITest : public HeartsTest {
 protected:
  HeartsAITest() : m_oAI(m_oState, m_oHooks, m_oRandom) { m_oHooks.random = &m_oRandom; }

  // Seat p holds the cards (given in hand order) and is to play trick t,
  // after the cards already on the table.
  void ToPlay(int t, int leader) {
    Rec().trickNumber = static_cast<int8_t>(t);
    Rec().leader = static_cast<int8_t>(leader);
  }
  std::vector<CardCode> Passed(int seat, int skill) {
    CardCode cards[HEARTS_PASS_SIZE];
    m_oAI.ChoosePass(seat, skill, cards);
    return {cards[0], cards[1], cards[2]};
  }

  HeartsAI m_oAI;
};

// --- Passing ------------------------------------------------------------------------

struct PassCase {
  const char* name;
  const char* hand;
  const char* passes;  // in the order chosen
};

class HeartsAIPassTest : public HeartsAITest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(HeartsAIPassTest, PassesTheExpectedCards) {
  const PassCase& c = GetParam();
  Rec().trickNumber = 1;
  Hand(0, c.hand);
  EXPECT_EQ(Passed(0, 3), Cards(c.passes)) << c.name;
  EXPECT_FALSE(Asserted());
}

INSTANTIATE_TEST_SUITE_P(
    Hands, HeartsAIPassTest,
    ::testing::Values(
        // Four high hearts and the three spade honours: the spades (value 4)
        // go, the hearts wait.
        PassCase{"spade honours before high hearts", "3C 5C 7C 2D 4D 6D QS KS AS 10H JH QH KH", "QS KS AS"},
        // A singleton club is passed whole, then the hearts of value 2.
        PassCase{"singleton club", "9C 2D 3D 4D 5D 6D 2S 3S 4S 5S 6S 5H 7H", "9C 5H 7H"},
        // A doubleton club follows the ace of hearts (value 4).
        PassCase{"doubleton club", "9C JC 2D 3D 4D 5D 2S 3S 4S 5S 6S 2H AH", "AH 9C JC"}));

TEST_F(HeartsAITest, TheLowestHeartsOfValueFourAreSetAsideFirst) {
  // Five cards of value 4: the queen, king and ace of spades and the two
  // highest hearts; the hearts are set aside from the lowest up.
  Hand(0, "3C 5C 7C 2D 4D 6D 8D 9D QS KS AS 10H KH");
  EXPECT_EQ(Passed(0, 3), Cards("QS KS AS"));
  EXPECT_EQ(m_oAI.GetPassValue(Card("10H")), 14);
  EXPECT_EQ(m_oAI.GetPassValue(Card("KH")), 14);
}

TEST_F(HeartsAITest, PassValuesOfCardsNotInTheHandReadMinusOne) {
  Hand(0, "3C 5C 8D 9D QS KS AS 10H JH QH KH AH 2H");
  Passed(0, 3);
  EXPECT_EQ(m_oAI.GetPassValue(Card("QS")), 4);
  EXPECT_EQ(m_oAI.GetPassValue(Card("2D")), -1);
  EXPECT_TRUE(Asserted("i < HEARTS_HAND_SIZE"));
}

// --- The moon -------------------------------------------------------------------------

// West has taken the first trick with a heart in it and holds a run of
// hearts from the ace with safe side suits: an expert West tries the moon.
constexpr const char* kMoonHand = "KC AD KS AS 6H 8H 9H 10H JH QH KH AH";

class HeartsAIMoonTest : public HeartsAITest {
 protected:
  void FirstTrick() {
    Hand(1, kMoonHand);
    Trick(1, 0, "2C AC 3C 2H");
    ToPlay(2, 1);
  }
  // Six hearts gone, all to West, and West leads the king of hearts.
  void SixHeartsToWest() {
    Trick(2, 1, "5D AD 6D 3H");
    Trick(3, 1, "4C KC 5C 4H");
    Trick(4, 1, "2S AS 3S 5H");
    Trick(5, 1, "4S KS 5S 7H");
    Trick(6, 1, "7D 10D 8D 6H");
    ToPlay(7, 1);
    Played(1, "KH");
  }
};

TEST_F(HeartsAIMoonTest, NobodyTriesTheMoonBeforeTheFirstTrickIsComplete) {
  Hand(1, kMoonHand);
  ToPlay(1, 0);
  Played(0, "2C");
  Played(1, "KC");
  Played(2, "3C");
  m_oAI.NoteCardPlayed(1, 1, 3);
  m_oAI.NoteCardPlayed(2, 1, 3);
  for (const HeartsSeat& seat : Rec().seats) EXPECT_EQ(seat.moonShooter, -1);
}

TEST_F(HeartsAIMoonTest, AnExpertTriesTheMoonAndTheOthersSuspectIt) {
  FirstTrick();
  m_oAI.NoteCardPlayed(1, 1, 3);
  EXPECT_EQ(Rec().seats[1].moonShooter, 1);
  EXPECT_NE(Log().find("HEARTS: WEST is going to try to shoot the moon"), std::string::npos);
  SixHeartsToWest();
  m_oAI.NoteCardPlayed(2, 1, 3);
  EXPECT_EQ(Rec().seats[2].moonShooter, 1);
  EXPECT_NE(Log().find("HEARTS: NORTH thinks WEST will try to shoot the moon"), std::string::npos);
  // Once another seat takes points the belief is dropped.
  Trick(6, 1, "7D 10D JD 6H");
  m_oAI.NoteCardPlayed(2, 1, 3);
  EXPECT_EQ(Rec().seats[2].moonShooter, -1);
  EXPECT_NE(Log().find("HEARTS: NORTH NO LONGER thinks WEST will try to shoot the moon"), std::string::npos);
}

TEST_F(HeartsAIMoonTest, BeginnersNeverSuspectAndOnlyExpertsShoot) {
  FirstTrick();
  for (int skill : {1, 2}) {
    m_oAI.NoteCardPlayed(1, 1, skill);
    EXPECT_EQ(Rec().seats[1].moonShooter, -1) << skill;
  }
  SixHeartsToWest();
  m_oAI.NoteCardPlayed(2, 1, 1);
  EXPECT_EQ(Rec().seats[2].moonShooter, -1);
}

// --- Playing --------------------------------------------------------------------------

TEST_F(HeartsAITest, TheTwoOfClubsLeadsTheFirstTrick) {
  Hand(2, "2C AC KD QS AS 2H 3H 4H 5H 6H 7H 8H 9H");
  ToPlay(1, 2);
  for (int skill : {1, 2, 3}) EXPECT_EQ(m_oAI.ChoosePlay(2, skill), Card("2C")) << skill;
  EXPECT_FALSE(Asserted());
}

TEST_F(HeartsAITest, TheQueenDropsUnderTheKingOfSpadesBeforeTrickEleven) {
  Hand(0, "3C 2S 5S QS 4H");
  for (int t : {9, 10}) {
    ToPlay(t, 3);
    Played(3, "KS");
    for (int skill : {1, 2, 3}) EXPECT_EQ(m_oAI.ChoosePlay(0, skill), Card("QS")) << t << " " << skill;
  }
  EXPECT_FALSE(Asserted());
}

TEST_F(HeartsAITest, ARefusedHeuristicCardIsReplacedByTheFirstLegalCard) {
  // A beginner West believes North shoots the moon and, void in clubs on the
  // first trick, would throw a heart from its longest suit: the rules refuse
  // it, and the first legal card of the hand goes instead.
  Hand(1, "3D 9D 2S 5S 7S 9S 4H 6H 8H 10H QH KH AH");
  Rec().seats[1].moonShooter = 2;
  ToPlay(1, 0);
  Played(0, "2C");
  EXPECT_EQ(m_oAI.ChoosePlay(1, 1), Card("3D"));
  EXPECT_TRUE(Asserted("Assert: false"));
  EXPECT_NE(Log().find("Player 1 played 3D, reason: first legal card"), std::string::npos);
}

TEST_F(HeartsAITest, EveryPlayIsLoggedWithItsReason) {
  Hand(1, "4C 9C KD 2S 5H");
  ToPlay(9, 0);
  Played(0, "7C");
  const CardCode card = m_oAI.ChoosePlay(1, 3);
  EXPECT_EQ(GetSuit(card), CLUBS);
  EXPECT_NE(Log().find("Player 1 played " + HeartsCardText(card) + ", reason: HEARTS_AI_"), std::string::npos);
}

// --- Chat -----------------------------------------------------------------------------

struct ChatResult {
  bool spoken;
  int speaker;  // -2: any computer seat
  int situation;
  int alternative;
};

class HeartsAIChatTest : public HeartsAITest {
 protected:
  void SetUp() override {
    HeartsAITest::SetUp();
    m_oHooks.humanSeat = 0;  // South is a person
  }
  void Expect(int event, ChatResult want, const char* what) {
    CardRemark request;
    const bool spoken = m_oAI.ChooseChat(event, request);
    ASSERT_EQ(spoken, want.spoken) << what;
    if (!spoken) return;
    if (want.speaker == -2) EXPECT_TRUE(m_oHooks.IsPlayerAI(request.seat)) << what;
    else EXPECT_EQ(request.seat, want.speaker) << what;
    EXPECT_EQ(request.situation, want.situation) << what;
    EXPECT_EQ(request.alternativeSituation, want.alternative) << what;
    EXPECT_EQ(request.alternativeChance, 0.5);
    EXPECT_EQ(request.importance, 1.0);
  }
};

TEST_F(HeartsAIChatTest, APersonBreakingHeartsIsRemarkedOnceByAComputerSeat) {
  ToPlay(3, 3);
  Trick(1, 0, "2C 3C 4C 5C");
  Trick(2, 3, "6C 7C 8C 9C");
  Played(3, "10C");
  Played(0, "5H");
  Expect(1, {true, -2, HEARTS_YOU_BREAK_HEARTS, -1}, "first heart by a person");
  Played(1, "6H");
  Expect(1, {false, 0, 0, 0}, "a second heart in the trick");
}

TEST_F(HeartsAIChatTest, CardPlayedLines) {
  ToPlay(3, 3);
  Trick(1, 0, "2C 3C 4C 5C");
  Trick(2, 3, "6C 7C 8C 9C");
  Played(3, "2D");
  Played(0, "QS");
  Expect(1, {false, 0, 0, 0}, "the queen of spades says nothing");
  Played(1, "KS");
  Expect(1, {true, 1, GENERIC_GOOD_RESULT_FOR_ME, -1}, "king of spades discarded, nobody has points");
  // With exactly one seat holding points the same discard passes in silence.
  Trick(2, 3, "6C 7C 8C 2H");
  Expect(1, {false, 0, 0, 0}, "king of spades discarded, one seat has points");
  Expect(7, {false, 0, 0, 0}, "an unknown event");
}

TEST_F(HeartsAIChatTest, TrickCompleteLines) {
  ToPlay(3, 3);
  Trick(1, 0, "2C 3C 4C 5C");
  Trick(2, 3, "6C 7C 8C 9C");
  Played(3, "10D");
  Played(0, "2D");
  Played(1, "QS");
  Played(2, "3D");
  Expect(2, {true, 3, GENERIC_BAD_RESULT_FOR_ME, GENERIC_BAD_RESULT_FOR_ME}, "East takes the queen");
  Played(1, "4D");
  Expect(2, {false, 0, 0, 0}, "a trick without points closes in silence");
}

TEST_F(HeartsAIChatTest, AComputerMoonThreatStoppedByAPerson) {
  // West alone has taken 20 points; South (a person) takes hearts now.
  Won(1, 1, Cards("QS 2H 3H"));
  Won(2, 1, Cards("4H 5H 6H"));
  Won(3, 1, Cards("7H 8H 9H"));
  ToPlay(4, 0);
  Played(0, "AD");
  Played(1, "2D");
  Played(2, "10H");
  Played(3, "3D");
  Expect(2, {true, 1, HEARTS_MY_SHOT_BLOCKED, GENERIC_BAD_RESULT_FOR_ME}, "West's shot is blocked");
}

TEST_F(HeartsAIChatTest, HandOverLines) {
  Rec().trickNumber = HEARTS_HAND_OVER;
  Rec().seats[0].score = 40;
  Rec().seats[1].score = 60;
  Rec().seats[2].score = 70;
  Rec().seats[3].score = 80;
  Expect(3, {false, 0, 0, 0}, "the game goes on");
  Rec().seats[3].score = 100;
  Expect(3, {true, -2, GENERIC_YOU_WON_GAME, -1}, "a person wins");
  Rec().seats[1].score = 40;
  Expect(3, {true, 1, GENERIC_TIED_GAME, -1}, "a tie with West");
  // A moon shot is the news even at the end of the game: North takes every
  // heart and the queen.
  for (int t = 1; t <= 13; ++t) Won(t, 2, t == 1 ? Cards("QS 2H 3H") : Cards("4D 5D 6D"));
  for (int t = 2; t <= 12; ++t) Rec().tricks[t - 1].cards[3] = MakeCard(t + 2, HEARTS);
  Expect(3, {true, 2, HEARTS_I_SHOOT_MOON, -1}, "North shoots the moon");
}

TEST_F(HeartsAIChatTest, ATableOfPeopleHearsNothing) {
  ToPlay(3, 3);
  Trick(1, 0, "2C 3C 4C 5C");
  Trick(2, 3, "6C 7C 8C 9C");
  Played(3, "10C");
  Played(0, "5H");
  // Every seat a person: the hooks find no computer seat to speak.
  struct AllPeople : TableHeartsHooks {
    bool IsPlayerHuman(int) override { return true; }
  } people;
  HeartsState state(people, m_oRandom);
  state.m_oRecord = Rec();
  HeartsAI ai(state, people, m_oRandom);
  people.random = &m_oRandom;
  CardRemark request;
  EXPECT_FALSE(ai.ChooseChat(1, request));
  EXPECT_EQ(request.seat, -1);
}

// --- Whole games ------------------------------------------------------------------------

struct OptionsCase {
  const char* name;
  int offset;  // the option's byte in the settings block
  int value;
};

class HeartsAIGamesTest : public ::testing::TestWithParam<OptionsCase> {};

// Four computer players at each skill level keep to the rules under every
// option: no refused card, no bad pass, no assertion, no line without a seat.
TEST_P(HeartsAIGamesTest, ComputerPlayersKeepToTheRules) {
  const OptionsCase& c = GetParam();
  host::Headless().ClearRecords();
  for (int skill : {1, 2, 3}) {
    HeartsRandomTable table(static_cast<uint32_t>(skill * 31 + c.offset));
    table.Hooks().block[c.offset] = static_cast<uint8_t>(c.value);
    table.SetSkill(skill);
    table.SetComputerSeats(0xF);
    table.SetDrainLog(true, false);
    for (int g = 0; g < 8; ++g) table.PlayGame();
    const HeartsPlayTally& tally = table.Tally();
    EXPECT_EQ(tally.illegalPlays, 0) << c.name << " " << skill;
    EXPECT_EQ(tally.passMistakes, 0) << c.name << " " << skill;
    EXPECT_EQ(tally.asserts, 0) << c.name << " " << skill << "\n" << tally.firstAsserts;
    EXPECT_EQ(tally.speechWithoutSeat, 0) << c.name << " " << skill;
    EXPECT_EQ(tally.badHands, 0) << c.name << " " << skill;
  }
}

INSTANTIATE_TEST_SUITE_P(Options, HeartsAIGamesTest,
                         ::testing::Values(OptionsCase{"usual", 12, 2}, OptionsCase{"jack of diamonds", 8, 1},
                                           OptionsCase{"points on the first trick", 1, 1},
                                           OptionsCase{"no two of clubs lead", 2, 0},
                                           OptionsCase{"queen does not break hearts", 0, 0},
                                           OptionsCase{"always pass left", 4, 0},
                                           OptionsCase{"never pass", 4, 2}));

// --- Strength -------------------------------------------------------------------------

// Three experts against one seat of random legal cards, seeded: the experts
// take far fewer points a hand. Returns the random seat's points a hand less
// the experts'.
double ExpertsLeadOverRandomPlay(int games) {
  HeartsRandomTable table(1);
  table.SetSkill(3);
  table.SetComputerSeats(0xE);  // West, North and East
  table.SetDrainLog(true, false);
  for (int g = 0; g < games; ++g) table.PlayGame();
  const HeartsPlayTally& tally = table.Tally();
  EXPECT_GT(tally.hands, 0);
  if (tally.hands == 0) return 0;
  const double random = double(tally.points[0]) / tally.hands;
  double experts = 0;
  for (int p = 1; p < HEARTS_NUM_PLAYERS; ++p) experts += double(tally.points[p]) / tally.hands / 3;
  EXPECT_EQ(tally.illegalPlays, 0);
  EXPECT_EQ(tally.asserts, 0);
  std::printf("%d games, %d hands: random %.2f points a hand, the experts %.2f\n", games, tally.hands, random,
              experts);
  return random - experts;
}

// The suite's size, about 4 seconds in a Debug build. Measured: random 15.57
// points a hand, the experts 3.85 (2,091 hands), 1.7 points clear of the mark.
TEST(HeartsAIStrength, ExpertsBeatRandomPlay) { EXPECT_GT(ExpertsLeadOverRandomPlay(300), 10.0); }

// The long run (the suite runs it under its own name). Measured: random 15.34
// points a hand, the experts 3.82 (14,198 hands).
TEST(HeartsAIStrength, DISABLED_ExpertsBeatRandomPlayLong) { EXPECT_GT(ExpertsLeadOverRandomPlay(2000), 10.0); }

}  // namespace
}  // namespace heartstest
