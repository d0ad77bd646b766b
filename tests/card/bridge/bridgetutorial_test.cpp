// The Bridge lesson: its table against the lesson as written, the two deals,
// the rules state rebuilt for any step, and the lesson at the real Bridge
// table (the Tutorials menu, the presenter in her seat, the calls and cards
// it accepts and the hints it gives, every hand shown in lesson 2, and a
// walk through all of it).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Card/bridge/bridgetutorial.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/cardtutorial.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/platform/services.h"
#include "shell/roommenus.h"
#include "shell/tutorial.h"
#include "tests/card/bridge/bridgeroomtesting.h"
#include "tests/card/bridge/bridgetesting.h"

namespace {

TEST(BridgeTutorialTable, RowsByActionStepsAndLinesAsTheLessonWantsThem) {
  std::map<int, int> actions;
  std::map<int, std::set<int>> steps;
  int32_t line = BRIDGE_TUTORIAL_FIRST_LINE;
  int rows = 0;
  const int32_t* row = GetBridgeTutorialTable();
  for (; row[0] != 0; row += 5, ++rows) {
    ++actions[row[2]];
    steps[row[0]].insert(row[1]);
    EXPECT_EQ(row[4], 0);
    if (row[2] == TUTORIAL_ACTION_SPEAK) {
      EXPECT_EQ(row[3], line) << "step " << row[1];
      line += 2;
    }
    if (row[2] == TUTORIAL_ACTION_DELAY) {
      EXPECT_TRUE(row[3] == 15 || row[3] == 30) << "step " << row[1];
      EXPECT_NE(row[7], TUTORIAL_ACTION_DELAY) << "step " << row[1];
    }
    // A move or an action names the next step, in the same lesson.
    if (row[2] == TUTORIAL_ACTION_PLAYER || row[2] == TUTORIAL_ACTION_GAME) {
      EXPECT_EQ(row[5], row[0]) << "step " << row[1];
      EXPECT_EQ(row[6], row[1] + 1) << "step " << row[1];
    }
  }
  EXPECT_EQ(rows, BRIDGE_TUTORIAL_ROWS);
  EXPECT_EQ(actions, (std::map<int, int>{{1, 45}, {2, 60}, {3, 30}, {4, 22}, {5, 57}}));
  EXPECT_EQ(line, 1003111920);
  const int32_t* table = GetBridgeTutorialTable();
  const int32_t first[4][5] = {
      {1, 1, 2, 1003111800, 0}, {1, 1, 1, 30, 0}, {1, 1, 2, 1003111802, 0}, {1, 1, 4, 0, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(table[5 * i + j], first[i][j]) << i;
  const int32_t* last = table + 5 * (BRIDGE_TUTORIAL_ROWS - 1);
  EXPECT_EQ(std::vector<int32_t>(last, last + 5), (std::vector<int32_t>{5, 116, 4, 0, 0}));
  // Every step of every lesson has its rows: 1; 2..16; 17..46; 47..112;
  // 113..116.
  const int ranges[5][2] = {{1, 1}, {2, 16}, {17, 46}, {47, 112}, {113, 116}};
  for (int lesson = 1; lesson <= 5; ++lesson) {
    std::set<int> expected;
    for (int s = ranges[lesson - 1][0]; s <= ranges[lesson - 1][1]; ++s) expected.insert(s);
    EXPECT_EQ(steps[lesson], expected) << lesson;
  }
  EXPECT_EQ(FindBridgeTutorialLesson(60), 4);
  EXPECT_EQ(FindBridgeTutorialLesson(117), 0);
  int plays = 0;
  for (const BridgeTutorialPlay* play = GetBridgeTutorialPlays(); play->step; ++play) ++plays;
  EXPECT_EQ(plays, 60);
}

TEST(BridgeTutorialTable, BothDealsHoldFiftyTwoDifferentCards) {
  for (int lesson : {BRIDGE_TUTORIAL_TRICKS, BRIDGE_TUTORIAL_BIDDING}) {
    std::set<CardCode> cards;
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      const std::vector<CardCode> hand = bridgetest::Cards(GetBridgeTutorialDeal(lesson, seat));
      EXPECT_EQ(hand.size(), 13u) << lesson << " " << seat;
      cards.insert(hand.begin(), hand.end());
    }
    EXPECT_EQ(cards.size(), 52u) << lesson;
  }
}

// The rules state alone, with the tutorial on.
class BridgeTutorialState : public bridgetest::BridgeTable {
 protected:
  struct LessonHooks : ShellBridgeHooks {
    bool IsTutorialActive() override { return true; }
  };
  void SetUpStep(int lesson, int step) { SetUpBridgeTutorialState(m_oLesson, lesson, step); }
  BridgeHandState& L() { return m_oLesson.GetHandState(); }
  bool Holds(int seat, CardCode card) {
    for (CardCode c : L().seats[seat].hand)
      if (c == card) return true;
    return false;
  }

  LessonHooks m_oLessonHooks;
  BridgeState m_oLesson{m_oLessonHooks};
};

TEST_F(BridgeTutorialState, LessonTwoKeepsEveryScriptedCardInItsHand) {
  using bridgetest::Card;
  SetUpStep(BRIDGE_TUTORIAL_TRICKS, 3);
  EXPECT_EQ(m_oLesson.GetDeclarer(), WEST);
  EXPECT_EQ(m_oLesson.GetTrumpSuit(), SPADES);
  EXPECT_EQ(L().trickNumber, 6);
  EXPECT_EQ(L().tricks[1].cards[EAST], Card("KD"));
  EXPECT_EQ(L().tricks[4].cards[WEST], Card("3D"));
  EXPECT_EQ(L().activeSeat, NORTH);
  for (const BridgeTutorialPlay* play = GetBridgeTutorialPlays(); play->step < 16; ++play)
    EXPECT_TRUE(Holds(play->seat, CardOf(*play))) << play->step;
  EXPECT_TRUE(IsBridgeTutorialShowAllHands(m_oLesson));
  // Step 16: both scripted tricks gathered, South's two of spades won.
  SetUpStep(BRIDGE_TUTORIAL_TRICKS, 16);
  EXPECT_EQ(L().trickNumber, 8);
  EXPECT_EQ(m_oLesson.DescribeTrick(7), SOUTH);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeTutorialState, LessonFourAtStepSixtyWaitsForWestsEightOfHearts) {
  using bridgetest::Card;
  SetUpStep(BRIDGE_TUTORIAL_PLAYING, 60);
  EXPECT_EQ(m_oLesson.GetContractLevel(), 4);
  EXPECT_EQ(m_oLesson.GetContractDenomination(), BRIDGE_DENOMINATION_HEARTS);
  EXPECT_EQ(m_oLesson.GetDeclarer(), SOUTH);
  EXPECT_EQ(L().dealer, EAST);
  EXPECT_EQ(L().trickNumber, 3);
  EXPECT_EQ(L().tricks[0].cards[NORTH], Card("AD"));
  EXPECT_EQ(L().tricks[1].cards[WEST], Card("6H"));
  EXPECT_EQ(L().seats[NORTH].played, Card("QH"));
  EXPECT_EQ(L().seats[EAST].played, Card("9H"));
  EXPECT_EQ(L().seats[SOUTH].played, Card("4H"));
  EXPECT_EQ(L().seats[WEST].played, EMPTY_CARD);
  EXPECT_EQ(L().activeSeat, WEST);
  EXPECT_TRUE(Holds(WEST, Card("8H")));
  EXPECT_TRUE(L().playStarted && L().humanDeclares);
  EXPECT_TRUE(m_oLesson.IsPlayedByHuman(NORTH));
  EXPECT_FALSE(IsBridgeTutorialShowAllHands(m_oLesson));
  // The scoring lesson scores the whole hand: four hearts and one over.
  SetUpStep(BRIDGE_TUTORIAL_SCORING, 114);
  EXPECT_EQ(L().trickNumber, 14);
  EXPECT_EQ(m_oLesson.GetSideTricks(SOUTH), 11);
  EXPECT_EQ(L().score[BRIDGE_ROW_GAME1][0], 120);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeTutorialState, TheBiddingLessonCallsFromTheirStepsOn) {
  SetUpStep(BRIDGE_TUTORIAL_BIDDING, 17);
  EXPECT_EQ(L().seats[SOUTH].hand[0], EMPTY_CARD);
  SetUpStep(BRIDGE_TUTORIAL_BIDDING, 29);
  EXPECT_EQ(L().callCount, 1);
  EXPECT_EQ(L().activeSeat, SOUTH);
  SetUpStep(BRIDGE_TUTORIAL_BIDDING, 38);
  EXPECT_EQ(L().callCount, 4);
  EXPECT_EQ(m_oLesson.GetContractLevel(), 3);
  SetUpStep(BRIDGE_TUTORIAL_BIDDING, 46);
  EXPECT_TRUE(m_oLesson.IsAuctionOver());
  EXPECT_EQ(m_oLesson.GetDeclarer(), SOUTH);
  EXPECT_EQ(BridgeTutorialExpectedCall(30), BridgeBid(1, BRIDGE_DENOMINATION_HEARTS));
  EXPECT_EQ(BridgeTutorialExpectedCall(42), BridgeBid(4, BRIDGE_DENOMINATION_HEARTS));
  EXPECT_EQ(Asserts(), 0);
}

// The lesson at the real Bridge table, entered from the Tutorials menu.
class BridgeLessonTest : public bridgeroomtest::BridgeRoomWorld {
 protected:
  Tutorial* Lesson() {
    // The topic names the lessons share live in the other games' tables.
    gApp->m_poStringManager->LoadStrings(3115000);
    Enter();
    RoomInterface* bridge = m_poShell->GetRoomInterface(BRIDGE_GAME_NUMBER);
    EXPECT_EQ(bridge->GetTutorialsMenuItem()[0].commandId, BRIDGE_TUTORIAL_ID);
    EXPECT_TRUE(bridge->HandleMenuCommand(BRIDGE_TUTORIAL_ID, MENU_TUTORIALS));
    Frames(2);
    return bridgeRoom ? bridgeRoom->GetTutorial() : nullptr;
  }
  // Moves the lesson to the row of the step as the game would.
  void RunTo(Tutorial* tutorial, int step) {
    tutorial->GoToTopic(FindBridgeTutorialLesson(step) - 1);
    while (tutorial->GetCurrentRow()[1] != step) bridgeRoom->GetTutorialStep();
    bridgeRoom->AdvanceTutorial();
  }
  // To the row that waits for the person's move of the step.
  void RunToMove(Tutorial* tutorial, int step) {
    RunTo(tutorial, step - 1);
    ASSERT_TRUE(m_oDriver.RunUntil([step] { return bridgeDisplay->GetTutorialStep() == step; }, 600));
  }
  BridgeCardDisplay* HandCard(int seat, CardCode card) { return bridgeDisplay->GetPlayer(seat)->FindHandCard(card); }
  std::string LastMessage() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
  // The awaited move of the step, as the person makes it.
  void MakeMove(int step) {
    if (const int call = BridgeTutorialExpectedCall(step)) {
      bridgeDisplay->GetCallDialog()->ButtonClicked(call);
      return;
    }
    const BridgeTutorialPlay* play = FindBridgeTutorialPlay(step);
    ASSERT_NE(play, nullptr) << step;
    BridgeCardDisplay* card = HandCard(play->seat, CardOf(*play));
    ASSERT_NE(card, nullptr) << step;
    card->OnClick();
  }
};

TEST_F(BridgeLessonTest, TheTutorialsMenuSeatsThePresenterAndShowsTheStrip) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(bridgeRoom->IsTutorialActive());
  EXPECT_EQ(tutorial->GetTopicCount(), 5);
  EXPECT_STREQ(tutorial->GetTopicButton(1)->GetLabelText(), GetString("SID_TUTORIAL_TRICKS_AND_TRUMPS"));
  EXPECT_STREQ(tutorial->GetTopicButton(2)->GetLabelText(), GetString("SID_TUTORIAL_BIDDING"));
  EXPECT_EQ(m_poShell->GetPlayer(WEST)->GetCharacterNumber(), BRIDGE_TUTORIAL_WEST);
  EXPECT_EQ(m_poShell->GetPlayer(NORTH)->GetCharacterNumber(), BRIDGE_TUTORIAL_TUTOR);
  EXPECT_EQ(m_poShell->GetPlayer(EAST)->GetCharacterNumber(), BRIDGE_TUTORIAL_EAST);
  EXPECT_EQ(bridgeRoom->GetTutorialCharacter(), m_poShell->GetCharacter(NORTH));
  EXPECT_EQ(bridgeDisplay->GetCallDialog()->GetDragBarHeight(), -1);
  EXPECT_TRUE(bridgeDisplay->GetPlaySummary()->IsDisabled());
  // Lesson 2 shows every hand face up.
  RunTo(tutorial, 3);
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    BridgeCardDisplay* card = bridgeDisplay->GetPlayer(seat)->GetHandCard(0);
    EXPECT_TRUE(card->IsShown() && !card->IsFaceDown()) << seat;
  }
  tutorial->Exit();
  EXPECT_FALSE(bridgeRoom->IsTutorialActive());
  EXPECT_EQ(bridgeDisplay->GetCallDialog()->GetDragBarHeight(), 28);
  EXPECT_FALSE(bridgeDisplay->GetPlaySummary()->IsDisabled());
}

TEST_F(BridgeLessonTest, OnlyOneHeartOpensAndAWrongCardNamesTheRightOne) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunToMove(tutorial, BRIDGE_TUTORIAL_STEP_BID_1H);
  BridgeCallDialog* box = bridgeDisplay->GetCallDialog();
  ASSERT_TRUE(box->IsShown());
  EXPECT_FALSE(box->IsDisabled());
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());
  box->ButtonClicked(BridgeBid(1, BRIDGE_DENOMINATION_SPADES));
  EXPECT_EQ(LastMessage(), GetString("SID_BRIDGE_TUTORIAL_MUST_BID_1H"));
  EXPECT_EQ(Hand().callCount, 1);
  const int row = tutorial->GetStepIndex();
  box->ButtonClicked(BridgeBid(1, BRIDGE_DENOMINATION_HEARTS));
  EXPECT_EQ(tutorial->GetStepIndex(), row + 1);
  EXPECT_EQ(Hand().callCount, 2);

  // Lesson 4, step 51: South must play the two of diamonds.
  RunToMove(tutorial, 51);
  BridgeCardDisplay* three = HandCard(SOUTH, bridgetest::Card("3D"));
  ASSERT_NE(three, nullptr);
  three->OnClick();
  const std::string expected = GetCardName(2, DIAMONDS);
  EXPECT_NE(LastMessage().find(expected), std::string::npos) << LastMessage();
  EXPECT_EQ(Hand().seats[SOUTH].played, EMPTY_CARD);
  MakeMove(51);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Hand().seats[SOUTH].played != EMPTY_CARD; }, 600));
  EXPECT_EQ(Hand().seats[SOUTH].played, bridgetest::Card("2D"));
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// In the lesson a press or a release on the bidding box redraws the table
// and brings the pointers back to the button they point at; a call before
// the lesson asks for one is not taken, and neither is a wrong call, which
// also says which call the lesson wants.
TEST_F(BridgeLessonTest, TheBiddingBoxRefreshesThePointersAndTakesOnlyTheAwaitedCall) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  BridgeCallDialog* box = bridgeDisplay->GetCallDialog();
  const int oneHeart = BridgeBid(1, BRIDGE_DENOMINATION_HEARTS);
  // The presenter's line before the move: the lesson asks for no call yet.
  RunTo(tutorial, BRIDGE_TUTORIAL_STEP_BID_1H - 1);
  ASSERT_TRUE(box->IsShown());
  ASSERT_EQ(bridgeDisplay->GetTutorialStep(), 0);
  const size_t boxes = host::Headless().ShownBoxes().size();
  box->ButtonClicked(oneHeart);
  EXPECT_EQ(Hand().callCount, 1) << "no call is taken before the lesson asks";
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes) << "and nothing is said about it";
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());

  RunToMove(tutorial, BRIDGE_TUTORIAL_STEP_BID_1H);
  kivButton* button = box->GetCallButton(oneHeart);
  const kivPoint tip{box->GetX() + button->GetX() + button->GetWidth() / 2 - 50,
                     box->GetY() + button->GetY() + button->GetHeight() / 2 - 42};
  kivProp* pointer = tutorial->GetPointer(0);
  // A blank spot of the box, below its scores.
  const int x = box->GetX() + 150, y = box->GetY() + 218;
  for (int type : {EVT_MOUSE_DOWN, EVT_MOUSE_UP}) {
    pointer->Hide();
    pointer->MoveTo(0, 0);
    m_oDriver.SendAt(type, x, y);
    EXPECT_FALSE(pointer->IsHidden()) << type;
    EXPECT_EQ(pointer->GetX(), tip.x) << type;
    EXPECT_EQ(pointer->GetY(), tip.y) << type;
  }
  EXPECT_EQ(Hand().callCount, 1);

  pointer->Hide();
  box->ButtonClicked(BridgeBid(1, BRIDGE_DENOMINATION_SPADES));
  EXPECT_EQ(LastMessage(), GetString("SID_BRIDGE_TUTORIAL_MUST_BID_1H"));
  EXPECT_EQ(Hand().callCount, 1);
  EXPECT_FALSE(pointer->IsHidden()) << "the pointer shows the call again";
  box->ButtonClicked(oneHeart);
  EXPECT_EQ(Hand().callCount, 2);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// Every row from the first to the last, the person's moves made as the
// lesson asks and each Next pressed.
TEST_F(BridgeLessonTest, TheWholeLessonWalksThroughAllItsSteps) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  // The steps of every row the lesson has passed.
  std::set<int> seen;
  int passed = 0;
  auto note = [&] {
    for (; passed <= tutorial->GetStepIndex() && passed < BRIDGE_TUTORIAL_ROWS; ++passed)
      seen.insert(GetBridgeTutorialTable()[5 * passed + 1]);
  };
  auto waiting = [&] {
    note();
    return tutorial->IsFlashing(TUTORIAL_NEXT) || tutorial->IsFlashing(TUTORIAL_EXIT);
  };
  for (int guard = 0; guard < 1000 && !tutorial->IsFlashing(TUTORIAL_EXIT); ++guard) {
    ASSERT_TRUE(m_oDriver.RunUntil(waiting, 3000)) << "row " << tutorial->GetStepIndex();
    if (tutorial->IsFlashing(TUTORIAL_EXIT)) break;
    const int32_t* row = tutorial->GetCurrentRow();
    if (row[2] == TUTORIAL_ACTION_PLAYER) {
      const int index = tutorial->GetStepIndex();
      MakeMove(row[6]);
      ASSERT_EQ(tutorial->GetStepIndex(), index + 1) << "step " << row[6];
      // The row after a move speaks, pauses or acts: it stops the flashing.
      ASSERT_TRUE(m_oDriver.RunUntil([&] { return !tutorial->IsFlashing(TUTORIAL_NEXT); }, 3000)) << row[6];
    } else {
      tutorial->Next();
    }
  }
  note();
  EXPECT_TRUE(tutorial->IsFlashing(TUTORIAL_EXIT));
  EXPECT_EQ(passed, BRIDGE_TUTORIAL_ROWS);
  EXPECT_EQ(seen.size(), 116u);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

}  // namespace
