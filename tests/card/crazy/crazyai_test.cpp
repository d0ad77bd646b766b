// The Crazy Eights computer player: when it draws, when it plays its eights,
// the seats it weighs a card against, the suit it names, and its lines.
#include "Card/crazy/crazyai.h"
#include "tests/card/crazy/crazytesting.h"

using namespace crazytest;

namespace {

class CrazyAITest : public CrazyStateTest {
 protected:
  CrazyAITest() : ai(state) {}
  CrazyAI ai;
};

TEST_F(CrazyAITest, NoPlayableCardDrawsAndOnlyEightsPlayAnEight) {
  Seat(2);
  for (int skill : {1, 2, 3}) {
    Lay({"3D 4D", "5D 6D"}, "9C", "KD KH");
    EXPECT_EQ(ai.ChoosePlay(0, skill), EMPTY_CARD) << skill;
    Lay({"3D 8S 8H", "5D 6D"}, "9C", "KD KH");
    EXPECT_EQ(GetRank(ai.ChoosePlay(0, skill)), EIGHT) << skill;
    // Another playable card goes first; the eights are kept.
    Lay({"3D 9D 8S", "5D 6D"}, "9C", "KD KH");
    if (skill > 1) {
      EXPECT_EQ(ai.ChoosePlay(0, skill), Card("9D")) << skill;
    }
  }
}

TEST_F(CrazyAITest, AnEightGoesFirstWhenAnOpponentIsClosing) {
  Seat(2);
  hooks.settings.targetScore = 100;
  // West named diamonds: the nine of diamonds is the worse card.
  Lay({"9D 8S 3H", "5D 6D"}, "9C", "KD KH");
  state.block.seats[1].namedSuit[DIAMONDS] = 1;
  EXPECT_EQ(ai.ChoosePlay(0, 3), Card("8S"));
  hooks.settings.targetScore = 0;  // scoring off: no closing test
  EXPECT_EQ(ai.ChoosePlay(0, 3), Card("9D"));
}

TEST_F(CrazyAITest, TheExpertDrawsRatherThanFeedAPlayerWithOneCard) {
  Seat(2);
  // West holds one card and named clubs before: a club hurts.
  Lay({"3C 4D", "5D"}, "9C", "KD KH");
  state.block.seats[1].namedSuit[CLUBS] = 1;
  ai.SetPlayer(0, 3);
  EXPECT_LT(ai.EvaluateCard(Card("3C")), -500);
  EXPECT_EQ(ai.ChoosePlay(0, 3), EMPTY_CARD);
  // With a single card of his own he never draws by choice.
  Lay({"3C", "5D"}, "9C", "KD KH");
  state.block.seats[1].namedSuit[CLUBS] = 1;
  EXPECT_EQ(ai.ChoosePlay(0, 3), Card("3C"));
}

TEST_F(CrazyAITest, AJackWithTwoPlayersWeighsTheOwnSeat) {
  Seat(2);
  hooks.settings.gameType = 1;
  Lay({"JC 4D 5D", "6H 7H"}, "9C", "KD KH");
  ai.SetPlayer(0, 3);
  // The jack skips West: South moves next, and South named clubs.
  state.block.seats[0].namedSuit[CLUBS] = 1;
  int withOwnClubs = ai.EvaluateCard(Card("JC"));
  state.block.seats[0].namedSuit[CLUBS] = 0;
  state.block.seats[1].namedSuit[CLUBS] = 1;  // West's belief no longer counts
  int withWestsClubs = ai.EvaluateCard(Card("JC"));
  EXPECT_EQ(withOwnClubs, withWestsClubs - 100);
}

TEST_F(CrazyAITest, SuitTiesGoToTheLowerSuitAndAnEmptyHandNamesClubs) {
  Seat(2);
  Lay({"3D 4D 5H 6H 7S", "6C 7C"}, "8C", "KD KH");
  ai.SetPlayer(0, 1);
  EXPECT_EQ(ai.ChooseMostFrequentSuit(), DIAMONDS);
  EXPECT_EQ(ai.ChooseSuit(0, 1), DIAMONDS);
  state.block.seats[0].hand[0] = EMPTY_CARD;
  ClearCards(state.block.seats[0].hand, 52);
  EXPECT_EQ(ai.ChooseMostFrequentSuit(), CLUBS);
}

TEST_F(CrazyAITest, TheBestSuitIsOneTheNextPlayerLacksWhenHeIsClosing) {
  Seat(2);
  Lay({"3D 4D 5H", "6C"}, "8C", "KD KH");
  state.block.seats[1].drewOnSuit[SPADES] = 1;
  EXPECT_EQ(ai.ChooseSuit(0, 3), SPADES);
}

TEST_F(CrazyAITest, LinesFollowTheEvent) {
  Seat(3);
  hooks.settings.gameType = 1;
  struct Case {
    const char* what;
    int event;
    int eventSeat;
    int penalty;
    bool drawable;
    int situation;
    int alternative;
  };
  const Case cases[] = {
      {"a computer drew", CRAZY_EVENT_DREW, 1, 0, true, -1, 1046},
      {"a person drew", CRAZY_EVENT_DREW, 0, 0, true, -1, 1047},
      {"a draw from an empty pile", CRAZY_EVENT_DREW, 1, 0, false, -1, -1},
      {"a computer drew many", CRAZY_EVENT_DREW_MANY, 2, 0, true, 4024, 1046},
      {"a person drew many", CRAZY_EVENT_DREW_MANY, 0, 0, true, 4034, 1047},
      {"a computer skipped", CRAZY_EVENT_SKIP, 2, 0, true, 4028, 1046},
      {"a person skipped", CRAZY_EVENT_SKIP, 0, 0, true, 4029, -1},
      {"a computer reverses", CRAZY_EVENT_REVERSE, 1, 0, true, 4027, -1},
      {"a person reverses", CRAZY_EVENT_REVERSE, 0, 0, true, -1, -1},
      {"a computer passes", CRAZY_EVENT_PASS, 1, 0, true, 1084, -1},
      {"a person passes", CRAZY_EVENT_PASS, 0, 0, true, 1160, 1047},
      {"two on a computer", CRAZY_EVENT_DRAW2, 0, -2, true, 4025, 1046},
      {"four on a computer", CRAZY_EVENT_DRAW2, 0, -4, true, 4026, 1046},
      {"the queen on a computer", CRAZY_EVENT_DRAW5, 0, 105, true, 4032, 1046},
      {"a blocked hand", CRAZY_EVENT_HAND_BLOCKED, -1, 0, true, -1, -1},
      {"playable after many draws", CRAZY_EVENT_DREW_THEN_PLAYABLE, 1, 0, true, -1, -1},
  };
  for (const Case& c : cases) {
    // West (seat 1) moves and can play nothing on the nine of clubs.
    Lay({"3D 4D", "5D 6D 7D", "5H 6H 7H"}, "9C", c.drawable ? "KD KH" : "", 1);
    state.block.eventSeat = c.eventSeat;
    state.block.penalty = c.penalty;
    CardRemark chat;
    bool says = ai.GetChat(c.event, chat);
    EXPECT_EQ(says, c.situation != -1 || c.alternative != -1) << c.what;
    if (!says) continue;
    EXPECT_EQ(chat.situation, c.situation) << c.what;
    EXPECT_EQ(chat.alternativeSituation, c.alternative) << c.what;
  }
}

TEST_F(CrazyAITest, AWonGameIsCloseWhenAnotherHadOneCardLeft) {
  Seat(2);
  Lay({"3C", "5D"}, "9C", "KD KH", 0);
  state.PlayCard(Card("3C"));
  CardRemark chat;
  ASSERT_TRUE(ai.GetChat(CRAZY_EVENT_HAND_WON, chat));
  EXPECT_EQ(chat.seat, 0);
  EXPECT_EQ(chat.situation, 1118);  // a person won, and West held a single card
  Lay({"5D 6D", "3C"}, "9C", "KD KH", 1);
  state.PlayCard(Card("3C"));
  ASSERT_TRUE(ai.GetChat(CRAZY_EVENT_HAND_WON, chat));
  EXPECT_EQ(chat.situation, 1091);
}

}  // namespace
