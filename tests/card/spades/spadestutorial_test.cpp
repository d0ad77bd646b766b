// The Spades lesson: its step table against the lesson as written, the
// prepared deal, the rules state rebuilt for any step (every card legal when
// it is played, each trick led by the last winner, the scoring lesson's hand
// played out and scored), and the lesson at the real table (the Tutorials
// menu, the tutor in her seat, the table rebuilt for any step, the bids and
// cards it takes and what it says of the others).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesroominterface.h"
#include "Card/spades/spadesstate.h"
#include "Card/spades/spadestutorial.h"
#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/kivmenu.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/tutorial.h"
#include "tests/card/spades/spadestabletesting.h"
#include "tests/support/cardnotation.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

TEST(SpadesTutorialTable, RowsStepsAndLinesAsTheLessonWantsThem) {
  std::map<int, std::set<int>> steps;
  std::vector<int32_t> lines;
  const int32_t* row = GetSpadesTutorialTable();
  for (; row[0] != 0; row += 5) {
    steps[row[0]].insert(row[1]);
    EXPECT_EQ(row[4], 0);
    if (row[2] == TUTORIAL_ACTION_SPEAK) lines.push_back(row[3]);
    if (row[2] == TUTORIAL_ACTION_DELAY) {
      EXPECT_NE(row[7], TUTORIAL_ACTION_DELAY) << "step " << row[1];
    }
    // The person's move and the game's action belong to the next step.
    if (row[2] == TUTORIAL_ACTION_PLAYER || row[2] == TUTORIAL_ACTION_GAME) {
      EXPECT_EQ(row[6], row[1] + 1) << row[1];
    }
  }
  std::vector<int32_t> expected;
  for (int32_t line = SPADES_TUTORIAL_FIRST_LINE; line <= SPADES_TUTORIAL_LAST_LINE; line += 2) {
    expected.push_back(line);
    if (line + 1 == SPADES_TUTORIAL_ODD_LINE) expected.push_back(line + 1);
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(static_cast<int>(lines.size()), SPADES_TUTORIAL_LINES);
  const int ranges[5][2] = {{1, 1}, {2, 14}, {15, 23}, {24, 90}, {91, 99}};
  for (int lesson = 1; lesson <= 5; ++lesson) {
    std::set<int> want;
    for (int s = ranges[lesson - 1][0]; s <= ranges[lesson - 1][1]; ++s) want.insert(s);
    EXPECT_EQ(steps[lesson], want) << lesson;
  }
}

// Every card of South is a move the person is made to wait for, and nothing
// else is awaited but the two bidding moves.
TEST(SpadesTutorialTable, EverySouthCardIsAForcedMove) {
  std::set<int> awaited, south;
  for (const int32_t* row = GetSpadesTutorialTable(); row[0] != 0; row += 5)
    if (row[2] == TUTORIAL_ACTION_PLAYER) awaited.insert(row[6]);
  for (const SpadesTutorialPlayCardState* play = GetSpadesTutorialPlays(); play->step; ++play)
    if (play->seat == 0) south.insert(play->step);
  south.insert(SPADES_TUTORIAL_STEP_SHOW_HAND);
  south.insert(SPADES_TUTORIAL_STEP_BID_5);
  EXPECT_EQ(awaited, south);
  EXPECT_STREQ(GetSpadesTutorialMessage(19), "SID_SPADES_TUTORIAL_MUST_CLICK_SHOW_HAND");
  EXPECT_STREQ(GetSpadesTutorialMessage(20), "SID_SPADES_TUTORIAL_MUST_BID_5");
  EXPECT_EQ(GetSpadesTutorialMessage(26), nullptr);
}

TEST(SpadesTutorialTable, TheDealHoldsFiftyTwoDifferentCards) {
  std::set<CardCode> cards;
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat)
    for (int i = 0; i < SPADES_HAND_SIZE; ++i) {
      int rank = 0, suit = 0;
      ParseCardCode(GetSpadesTutorialDeal(seat), i, rank, suit);
      ASSERT_NE(rank, 0) << seat << " " << i;
      cards.insert(MakeCard(rank, suit));
    }
  EXPECT_EQ(cards.size(), 52u);
}

class SpadesTutorialState : public testing::Test {
 protected:
  SpadesTutorialState() : state(hooks, random) {
    hooks.tutorial = true;
    hooks.humanSeat = 0;
    state.Init();
  }
  void SetUpStep(int lesson, int step) { SetUpSpadesTutorialState(state, lesson, step); }
  int Cards(int seat) const { return CountHandCards(state.live.seats[seat].hand); }
  bool HoldsSuit(int seat, int suit) const {
    for (CardCode c : state.live.seats[seat].hand)
      if (c != EMPTY_CARD && GetSuit(c) == suit) return true;
    return false;
  }

  TableSpadesHooks hooks;
  Random random{7};
  SpadesState state;
};

// Lessons 2 and 4 play out by the rules: at each card's step the table
// before it has that seat to play, the card is legal, and a new trick is led
// by the winner of the last.
TEST_F(SpadesTutorialState, TheLessonsTricksPlayOutLegally) {
  int tricks = 0;
  for (const SpadesTutorialPlayCardState* play = GetSpadesTutorialPlays(); play->step; ++play) {
    const int lesson = FindSpadesTutorialLesson(play->step);
    SetUpStep(lesson, play->step - 1);
    const SpadesStateData& r = state.live;
    ASSERT_EQ(state.GetNextPlayerInTrick(), play->seat) << "step " << play->step;
    EXPECT_EQ(r.currentPlayer, play->seat) << "step " << play->step;
    int reason = -1;
    EXPECT_TRUE(state.IsLegalPlay(play->seat, CardOf(*play), &reason)) << "step " << play->step << " " << reason;
    if (r.seats[r.leader].cardPlayed == EMPTY_CARD && r.trickNumber > 1) {
      ++tricks;
      EXPECT_EQ(r.leader, state.GetWinnerOfTrick(r.trickNumber - 1)) << "step " << play->step;
    }
  }
  EXPECT_EQ(tricks, 1 + 12);
}

TEST_F(SpadesTutorialState, LessonTwoHoldsTwelveCardsAndSouthTrumpsTheSecondHeart) {
  SetUpStep(SPADES_TUTORIAL_TRICKS, 2);
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) {
    EXPECT_EQ(Cards(seat), 12) << seat;
    EXPECT_EQ(state.GetBid(seat), 3);
  }
  EXPECT_EQ(state.live.currentPlayer, 2);
  SetUpStep(SPADES_TUTORIAL_TRICKS, 9);
  EXPECT_EQ(state.GetTrickNumber(), 2);
  EXPECT_FALSE(HoldsSuit(0, HEARTS));
  EXPECT_EQ(state.GetLeader(), 2);
  SetUpStep(SPADES_TUTORIAL_TRICKS, 14);
  EXPECT_EQ(state.GetTrickNumber(), 3);
  EXPECT_EQ(state.GetWinnerOfTrick(2), 0);
  EXPECT_TRUE(state.AreSpadesBroken(false));
}

TEST_F(SpadesTutorialState, TheBiddingLessonBidsStepByStep) {
  struct Case {
    int step;
    int bids[4];  // by seat; -1 not yet
    bool southBlind;
    int next;
  };
  const Case cases[] = {
      {15, {-1, -1, -1, -1}, true, 2}, {16, {-1, -1, -1, -1}, true, 2}, {17, {-1, -1, 3, -1}, true, 3},
      {18, {-1, -1, 3, 0}, true, 0},   {19, {-1, -1, 3, 0}, false, 0},  {20, {5, -1, 3, 0}, false, 1},
      {21, {5, 4, 3, 0}, false, 3},    {23, {5, 4, 3, 0}, false, 3},
  };
  for (const Case& c : cases) {
    SetUpStep(SPADES_TUTORIAL_BIDDING, c.step);
    for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) EXPECT_EQ(state.GetBid(seat), c.bids[seat]) << c.step;
    EXPECT_EQ(state.IsBlind(0), c.southBlind) << c.step;
    EXPECT_EQ(state.live.currentPlayer, c.next) << c.step;
    EXPECT_EQ(Cards(0), c.step == SPADES_TUTORIAL_STEP_BEFORE_DEAL ? 0 : 13) << c.step;
  }
}

TEST_F(SpadesTutorialState, TheScoringLessonShowsTheWholeHandScored) {
  SetUpStep(SPADES_TUTORIAL_SCORING, 91);
  const SpadesStateData& r = state.live;
  EXPECT_EQ(r.trickNumber, SPADES_HAND_OVER);
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) EXPECT_EQ(Cards(seat), 0) << seat;
  // North-South bid 8 and East nil; every trick is in the record.
  EXPECT_EQ(state.GetTeamTricks(0) + state.GetTeamTricks(1), 13);
  EXPECT_NE(r.score[0], 0);
  EXPECT_NE(r.score[1], 0);
  EXPECT_NE(r.scoreLines[0][0][0], '\0');
  EXPECT_NE(r.scoreLines[1][0][0], '\0');
  // The introduction is an empty table.
  SetUpStep(SPADES_TUTORIAL_INTRODUCTION, 1);
  EXPECT_EQ(state.GetTrickNumber(), 0);
  EXPECT_EQ(Cards(0), 0);
}

}  // namespace

// The lesson at the real Spades table, entered from the Tutorials menu.
namespace {

using namespace spadestabletest;

class SpadesLessonTest : public SpadesTableTest {
 protected:
  Tutorial* Lesson() {
    RoomInterface* spades = m_poShell->GetRoomInterface(SPADES_GAME_INDEX);
    EXPECT_EQ(spades->GetTutorialsMenuItem()[0].commandId, SPADES_TUTORIAL_ID);
    EXPECT_STREQ(spades->GetTutorialsMenuItem()[0].label, "SID_SPADES_TUTORIAL");
    EXPECT_TRUE(spades->HasOwnGettingStarted());
    EXPECT_TRUE(spades->HandleMenuCommand(SPADES_TUTORIAL_ID, MENU_TUTORIALS));
    Frames(2);
    m_poRoom = spadesRoom;
    return spadesRoom ? spadesRoom->GetTutorial() : nullptr;
  }
  // Moves the lesson to the row of the step as the game would.
  void RunTo(Tutorial* tutorial, int step) {
    tutorial->GoToTopic(FindSpadesTutorialLesson(step) - 1);
    while (tutorial->GetCurrentRow()[1] != step) spadesRoom->GetTutorialStep();
    spadesRoom->AdvanceTutorial();
  }
  bool UntilAwaited(int step) {
    return m_oDriver.RunUntil([this, step] { return Table().GetTutorialWaitStep() == step; }, 900);
  }
  std::string LastMessage() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
  SpadesCardDisplay* South(const char* card) {
    return Table().GetPlayer(0)->FindHandCard(cardtest::Card(card));
  }
};

TEST_F(SpadesLessonTest, TheTutorialsMenuSeatsTheTutorAndGoesOnWithoutSpeech) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(spadesRoom->IsTutorialActive());
  EXPECT_EQ(tutorial->GetTopicCount(), 5);
  EXPECT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), SPADES_TUTORIAL_WEST);
  EXPECT_EQ(m_poShell->GetPlayer(2)->GetCharacterNumber(), SPADES_TUTORIAL_TUTOR);
  EXPECT_EQ(m_poShell->GetPlayer(3)->GetCharacterNumber(), SPADES_TUTORIAL_EAST);
  EXPECT_EQ(spadesRoom->GetTutorialCharacter(), m_poShell->GetCharacter(2));
  // The lines have no speech here: each goes on by itself, up to the wait
  // at the end of the introduction.
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return tutorial->IsFlashing(TUTORIAL_NEXT); }, 900));
  EXPECT_EQ(tutorial->GetStepIndex(), 3);
  // The lesson's prepared table is no game to save.
  kivMenuItem* save = spadesRoom->FindMenuItem(COMMAND_SAVE, 0);
  EXPECT_TRUE(save && !save->IsEnabled());
  tutorial->Exit();
  EXPECT_FALSE(spadesRoom->IsTutorialActive());
}

// The table as a step sets it up: both records, the count of games begun
// (every rebuild begins one) left out.
std::string TableBytes(const SpadesState& state) {
  RecordStream out;
  for (SpadesStateData record : {state.live, state.handStart}) {
    record.gamesStarted = 0;
    record.Sync(out);
  }
  return out.Bytes();
}

// The example tricks show every hand face up; the bidding lesson only
// South's, once shown.
TEST_F(SpadesLessonTest, TheTricksLessonShowsEveryHand) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 4);
  for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(Table().GetPlayer(seat)->IsFaceUp()) << seat;
  RunTo(tutorial, 21);
  EXPECT_TRUE(Table().GetPlayer(0)->IsFaceUp());
  EXPECT_FALSE(Table().GetPlayer(1)->IsFaceUp());
}

// Any step rebuilds the same table, whatever was on it before.
TEST_F(SpadesLessonTest, EveryStepRebuildsItsTableFromAnything) {
  ASSERT_NE(Lesson(), nullptr);
  std::map<int, std::string> tables;
  std::vector<std::pair<int, int>> steps;
  for (const int32_t* row = GetSpadesTutorialTable(); row[0] != 0; row += 5)
    if (steps.empty() || steps.back().second != row[1]) steps.emplace_back(row[0], row[1]);
  for (auto [lesson, step] : steps) {
    Table().SetUpTutorialStep(lesson, step);
    tables[step] = TableBytes(State());
    EXPECT_TRUE(State().live.IsValid()) << step;
    if (lesson == SPADES_TUTORIAL_TRICKS && step < 3) {
      for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CountHandCards(State().live.seats[seat].hand), 12) << seat;
    }
  }
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    Table().SetUpTutorialStep(it->first, it->second);
    EXPECT_TRUE(TableBytes(State()) == tables[it->second]) << it->second;
  }
}

TEST_F(SpadesLessonTest, TheScoringLessonEnteredDirectlyShowsTheScoredHand) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  tutorial->GoToTopic(4);
  Frames(2);
  EXPECT_EQ(State().live.trickNumber, SPADES_HAND_OVER);
  EXPECT_NE(State().live.score[0], 0);
  EXPECT_NE(State().live.score[1], 0);
  ASSERT_TRUE(Table().GetStandings()->IsShown());
  EXPECT_TRUE(Table().GetStandings()->IsDisabled());
  tutorial->Exit();
  EXPECT_FALSE(Table().GetStandings()->IsDisabled());
}

TEST_F(SpadesLessonTest, TheBiddingLessonTakesOnlyShowHandThenFive) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 18);
  ASSERT_TRUE(UntilAwaited(SPADES_TUTORIAL_STEP_SHOW_HAND));
  EXPECT_TRUE(Table().GetBidDisplay()->IsShown());
  // Double nil is refused with what the lesson waits for.
  m_poRoom->ButtonClicked(SPADES_BUTTON_NIL);
  EXPECT_EQ(LastMessage(), GetString("SID_SPADES_TUTORIAL_MUST_CLICK_SHOW_HAND"));
  EXPECT_EQ(State().GetBid(0), -1);
  m_poRoom->ButtonClicked(SPADES_BUTTON_SHOW_HAND);
  EXPECT_FALSE(State().IsBlind(0));
  ASSERT_TRUE(UntilAwaited(SPADES_TUTORIAL_STEP_BID_5));
  for (int id : {4, 6, SPADES_BUTTON_NIL}) {
    host::Headless().ClearRecords();
    m_poRoom->ButtonClicked(id);
    EXPECT_EQ(LastMessage(), GetString("SID_SPADES_TUTORIAL_MUST_BID_5")) << id;
    EXPECT_EQ(State().GetBid(0), -1) << id;
  }
  m_poRoom->ButtonClicked(5);
  EXPECT_EQ(State().GetBid(0), 5);
  EXPECT_FALSE(Table().GetBidDisplay()->IsShown());
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return tutorial->GetCurrentStep() >= 21; }, 900));
}

TEST_F(SpadesLessonTest, AWrongCardSaysWhichOneTheLessonWants) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 25);
  ASSERT_TRUE(UntilAwaited(26));
  // The pointer is on the jack of diamonds.
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());
  // A legal diamond but not the one: the lesson names the jack.
  RightClick(South("QD"));
  const char* jack = GetCardName(JACK, DIAMONDS);
  EXPECT_NE(LastMessage().find(jack), std::string::npos) << LastMessage();
  // A club on a diamond lead: the rules' own reason.
  RightClick(South("AC"));
  EXPECT_EQ(LastMessage(), GetString("SID_SPADES_MUSTFOLLOWSUIT"));
  EXPECT_EQ(State().GetPlayerCardPlayed(0), EMPTY_CARD);
  const int row = tutorial->GetStepIndex();
  RightClick(South("JD"));
  EXPECT_EQ(tutorial->GetStepIndex(), row + 1);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return State().GetTrickNumber() == 1 && State().live.seats[0].cardPlayed != EMPTY_CARD; }, 600));
  EXPECT_EQ(State().GetPlayerCardPlayed(0), cardtest::Card("JD"));
}

}  // namespace
