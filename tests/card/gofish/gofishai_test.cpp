// The Go Fish computer player: how long an ask is remembered at each skill,
// which ask it values most, whom it asks on a tie, its memory of lacks and
// fishing, the fish it takes, and the lines it has the seats say.
#include <gtest/gtest.h>

#include <string>

#include "tests/card/gofish/gofishtesting.h"

namespace {

using namespace gofishtest;

class GoFishAITest : public GoFishTest {
 protected:
  GoFishAITest() { AllComputers(); }

  // The value and the ask of the computer player's choice.
  struct Choice {
    int value;
    int player;
    int rank;
  };
  Choice Choose() {
    const size_t mark = DebugMark();
    ai.ChooseAsk();
    const std::string log = DebugSince(mark);
    const size_t at = log.rfind("*** MoveValue = ");
    EXPECT_NE(at, std::string::npos);
    return {at == std::string::npos ? -1 : std::stoi(log.substr(at + 16)), state.GetAskedPlayer(),
            GetRank(state.GetHandCard(state.GetCurrentPlayer(), state.GetChosenCardIndex()))};
  }
};

// West asked for queens some turns ago; north holds a queen. The ask is
// recent for 4 turns at skill 1, 9 at skill 2 and 100 at skill 3.
TEST_F(GoFishAITest, AnAskIsRecentForFourNineOrAHundredTurns) {
  struct Case {
    int skill;
    int age;
    bool recent;
  } cases[] = {{1, 3, true}, {1, 4, false}, {2, 8, true}, {2, 9, false}, {3, 99, true}, {3, 100, false}};
  for (const Case& c : cases) {
    Lay({"5C", "QC", "QD 4D", "6C"}, "2C 2D", {0, 0, 0, 0}, 2);
    hooks.settings.skill = c.skill;
    state.SetTurnCount(200);
    ai.Forget();
    ai.SetMemory(1, QUEEN, 200 - c.age);
    const Choice choice = Choose();
    EXPECT_EQ(choice.value == 6, c.recent) << "skill " << c.skill << " age " << c.age;
    if (c.recent) {
      EXPECT_EQ(choice.player, 1);
      EXPECT_EQ(choice.rank, QUEEN);
    }
  }
}

// South asked for sevens last turn; west holds a seven and a five that the
// table knows it holds (a 5 at skill 2): the seven is asked of south.
TEST_F(GoFishAITest, ARecentAskOfARankHeldBeatsAKnownHolding) {
  Lay({"7C 3H", "7D 5D", "9C", "10C"}, "2C", {0, 0, 0, 0}, 1);
  hooks.settings.skill = 2;
  state.SetTurnCount(40);
  ai.SetMemory(0, SEVEN, 39);
  ai.SetMemory(1, FIVE, 30);
  const Choice choice = Choose();
  EXPECT_EQ(choice.value, 6);
  EXPECT_EQ(choice.player, 0);
  EXPECT_EQ(choice.rank, SEVEN);
}

// West is known to hold fives; nothing is known of the others. Skill 2
// values asking the biggest hand 5; skill 1 never does.
TEST_F(GoFishAITest, TheKnownHoldingCountsFromSkillTwoOnly) {
  for (int skill : {1, 2, 3}) {
    Lay({"9C 9D 9H", "5D", "JC", "10C"}, "2C", {0, 0, 0, 0}, 1);
    hooks.settings.skill = skill;
    state.SetTurnCount(40);
    ai.Forget();
    ai.SetMemory(1, FIVE, 30);
    const Choice choice = Choose();
    EXPECT_EQ(choice.value, skill == 1 ? 4 : 5) << skill;
    if (skill > 1) {
      EXPECT_EQ(choice.player, 0) << "the biggest hand";
    }
  }
}

// Two opponents score 4: the later one of the rotated list is asked.
TEST_F(GoFishAITest, OfTwoEqualAsksTheLaterCandidateIsTaken) {
  struct Case {
    uint32_t rotation;
    int asked;
  } cases[] = {{0, 3}, {1, 0}, {2, 2}};
  for (const Case& c : cases) {
    Lay({"9C", "5D", "JC", "10C"}, "2C", {0, 0, 0, 0}, 1);
    ai.Forget();
    random.Then({c.rotation, 0});
    const Choice choice = Choose();
    EXPECT_EQ(choice.value, 4);
    EXPECT_EQ(choice.player, c.asked) << c.rotation;
  }
}

TEST_F(GoFishAITest, AnAskMarksTheLackAndFishingAgesIt) {
  Lay({"7C", "7D", "9C", "10C"}, "2C");
  state.SetTurnCount(12);
  ai.RememberAsk(2, 1, SEVEN);
  EXPECT_EQ(ai.GetMemory(2, SEVEN), -1);
  EXPECT_EQ(ai.GetMemory(1, SEVEN), 12);
  ai.AgeMemory(2);
  ai.AgeMemory(2);
  EXPECT_EQ(ai.GetMemory(2, SEVEN), -3);
  EXPECT_EQ(ai.GetMemory(1, SEVEN), 12) << "only the fisher's lacks age";
  ai.ForgetRank(SEVEN);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(ai.GetMemory(p, SEVEN), -1);
  // A late turn's ask still reads as an ask.
  state.SetTurnCount(300);
  ai.RememberAsk(-1, 3, NINE);
  EXPECT_EQ(ai.GetMemory(3, NINE), 300);
}

TEST_F(GoFishAITest, ChoosesTheFishFromTheTable) {
  struct Fish {
    bool swimming;
    bool hidden;
    int x;
  };
  struct Case {
    const char* what;
    uint32_t start;
    Fish fish[5];
    int chosen;
  } cases[] = {
      {"one in the middle is taken at once", 0,
       {{false, false, 0}, {true, false, 100}, {true, false, 250}, {true, false, 400}, {false, false, 0}}, 2},
      {"a later swimmer replaces an earlier", 0,
       {{false, false, 0}, {true, false, 100}, {false, false, 0}, {true, false, 400}, {false, false, 0}}, 3},
      {"the fifth fish only when no other swims", 2,
       {{false, false, 0}, {false, false, 0}, {false, false, 0}, {false, false, 0}, {true, false, 30}}, 4},
      {"none swimming: the first in view after the last looked at", 1,
       {{false, false, 0}, {false, true, 0}, {false, true, 0}, {false, false, 0}, {false, false, 0}}, 3},
      {"none in view: no fish", 3,
       {{false, true, 0}, {false, true, 0}, {false, true, 0}, {false, true, 0}, {false, true, 0}}, -1},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < GOFISH_FISH_COUNT; ++i) table.fish[i] = {c.fish[i].swimming, c.fish[i].hidden, c.fish[i].x};
    random.Then({c.start});
    EXPECT_EQ(ai.ChooseFish(table), c.chosen) << c.what;
  }
}

// The lines of each moment. West (a computer) asks north or south for the
// asked card's rank; a random computer seat is drawn as 1 + a draw of 3.
TEST_F(GoFishAITest, TheChatTable) {
  struct Case {
    const char* what;
    int situation;
    int count;
    int asker;
    int asked;
    bool southPerson;
    const char* askerHand;
    const char* stock;
    int books[4];
    int seat;
    int line;
    int alternative;
    double chance;
    double importance;
  } cases[] = {
      {"asking a person", 1, 0, 1, 0, true, "9C", "2C", {0, 0, 0, 0}, 1, 1068, -1, 0.0, 1.0},
      {"naming a rank", 2, 0, 1, 2, true, "9C", "2C", {0, 0, 0, 0}, 1, 4067, -1, 0.0, 1.0},
      {"naming an ace", 2, 0, 1, 2, true, "AC", "2C", {0, 0, 0, 0}, 1, 4072, -1, 0.0, 1.0},
      {"a person says nothing", 2, 0, 0, 2, true, "9C", "2C", {0, 0, 0, 0}, 0, -1, -1, 0.0, 1.0},
      {"go fish", 3, 0, 1, 2, true, "9C", "2C", {0, 0, 0, 0}, 2, 4077, -1, 0.0, 1.0},
      {"go fish, the pond empty", 3, 0, 1, 2, true, "9C", "", {0, 0, 0, 0}, 2, 4078, -1, 0.0, 1.0},
      {"handing over two", 4, 2, 1, 2, true, "9C", "2C", {0, 0, 0, 0}, 2, 4075, -1, 0.0, 1.0},
      {"a person hands over", 4, 2, 1, 0, true, "9C", "2C", {0, 0, 0, 0}, 0, -1, -1, 0.0, 1.0},
      {"a lucky computer", 5, 0, 1, 2, true, "9C", "2C", {0, 0, 0, 0}, 1, 4073, -1, 0.0, 1.0},
      {"a lucky person", 5, 0, 0, 2, true, "9C", "2C", {0, 0, 0, 0}, 3, -1, 1064, 1.0, 1.0},
      {"a computer leads", 6, 0, 1, 2, true, "9C", "2C", {1, 3, 1, 0}, 1, -1, 1069, 0.5, 0.5},
      {"a computer last", 6, 0, 3, 2, true, "9C", "2C", {1, 3, 2, 0}, 3, -1, 1070, 0.5, 0.5},
      {"a person leads", 6, 0, 0, 2, true, "9C", "2C", {3, 1, 1, 0}, 3, -1, 1150, 0.5, 0.5},
      {"a person last", 6, 0, 0, 2, true, "9C", "2C", {0, 1, 1, 2}, 3, -1, 1151, 0.5, 0.5},
      {"a book in the middle", 6, 0, 1, 2, true, "9C", "2C", {1, 2, 3, 0}, 1, -1, -1, 0.5, 0.5},
      {"the person won", 8, 0, 1, 2, true, "", "", {5, 3, 3, 2}, 3, -1, 1167, 1.0, 1.0},
      {"a computer won", 8, 0, 1, 2, true, "", "", {3, 3, 5, 2}, 2, -1, 1091, 1.0, 1.0},
      {"a tie with the person", 8, 0, 1, 2, true, "", "", {4, 4, 3, 2}, 1, -1, 1126, 1.0, 1.0},
      {"computers alone", 8, 0, 1, 2, false, "", "", {3, 5, 3, 2}, 1, -1, 1091, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> hands(4, "5D");
    hands[c.asker] = c.askerHand;
    if (c.situation == 8) hands.assign(4, "");
    Lay(hands, c.stock, {c.books[0], c.books[1], c.books[2], c.books[3]}, c.asker);
    for (auto& seat : hooks.seats) seat = RecordingHooks::COMPUTER;
    if (c.southPerson) hooks.seats[0] = RecordingHooks::HUMAN;
    state.SetAskedPlayer(c.asked);
    state.SetChosenCardIndex(0);
    random.Then({2});
    const GoFishChat chat = ai.Chat(c.situation, c.count);
    EXPECT_EQ(chat.remark.seat, c.seat) << c.what;
    EXPECT_EQ(chat.remark.situation, c.line) << c.what;
    EXPECT_EQ(chat.remark.alternativeSituation, c.alternative) << c.what;
    EXPECT_DOUBLE_EQ(chat.remark.alternativeChance, c.chance) << c.what;
    EXPECT_DOUBLE_EQ(chat.remark.importance, c.importance) << c.what;
    EXPECT_EQ(chat.speak, c.line >= 0 || c.alternative >= 0) << c.what;
    random.queue.clear();
  }
}

}  // namespace
