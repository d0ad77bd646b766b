// The Canasta lesson: its step table and card rows as written, the rules
// state rebuilt for every step, and the lesson at the real Canasta table
// (the Tutorials menu, the tutor and the lesson's seats, the moves it
// accepts and refuses, Next making the player's move, and the scoring).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Card/canasta/canastatutorial.h"
#include "host/host.h"
#include "kivlib/kivmenu.h"
#include "kivlib/platform/services.h"
#include "shell/roommenus.h"
#include "shell/tutorial.h"
#include "tests/card/canasta/canastatabletesting.h"
#include "tests/card/canasta/canastatesting.h"

namespace {

using shelltest::DebugText;

TEST(CanastaTutorialTable, ThreeTopicsOf73StepsAndTheLinesInOrder) {
  std::set<int> topics, steps;
  int32_t last = 0;
  int speaking = 0;
  const int32_t* row = GetCanastaTutorialTable();
  for (; row[0] != 0; row += 5) {
    topics.insert(row[0]);
    steps.insert(row[1]);
    EXPECT_EQ(row[4], 0);
    if (row[2] == TUTORIAL_ACTION_SPEAK) {
      EXPECT_GT(row[3], last) << "step " << row[1];
      EXPECT_EQ((row[3] - CANASTA_TUTORIAL_FIRST_LINE) % 2, 0) << "step " << row[1];
      EXPECT_LE(row[3], CANASTA_TUTORIAL_FIRST_LINE + 2 * (CANASTA_TUTORIAL_LINES - 1));
      last = row[3];
      ++speaking;
    }
    // A move names the next row's step, in the same topic.
    if (row[2] == TUTORIAL_ACTION_PLAYER || row[2] == TUTORIAL_ACTION_GAME) {
      EXPECT_EQ(row[5], row[0]) << "step " << row[1];
      EXPECT_NE(row[6], row[1]) << "step " << row[1];
      // ... and that step has a card row to play.
      EXPECT_NE(FindCanastaTutorialMove(row[6]), nullptr) << "step " << row[1];
    }
    // The table never pauses twice in a row.
    if (row[2] == TUTORIAL_ACTION_DELAY) {
      EXPECT_NE(row[7], TUTORIAL_ACTION_DELAY) << "step " << row[1];
    }
  }
  EXPECT_EQ(speaking, 32);  // every line but the unspoken 56
  EXPECT_EQ(topics, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(steps.size(), 73u);
  EXPECT_EQ(*steps.rbegin(), 73);
  EXPECT_EQ(FindCanastaTutorialTopic(72), 3);

  int moves = 0;
  for (const CanastaTutorialMove* move = GetCanastaTutorialMoves(); move->step; ++move, ++moves) {
    if (moves > 0) {
      EXPECT_GE(move->step, (move - 1)->step);
    }
  }
  EXPECT_EQ(moves, CANASTA_TUTORIAL_MOVES);
}

class CanastaTutorialStateTest : public canastatest::CanastaTest {
 protected:
  void SetUp() override {
    CanastaTest::SetUp();
    m_oHooks.tutorial = true;
  }
};

TEST_F(CanastaTutorialStateTest, EveryStepSetsUpWithoutAnAssertion) {
  for (const int32_t* row = GetCanastaTutorialTable(); row[0] != 0; row += 5) {
    SetUpCanastaTutorialState(m_oState, row[0], row[1]);
    ASSERT_FALSE(Asserted()) << "topic " << row[0] << " step " << row[1] << Log();
    EXPECT_EQ(Rec().dealer, 2);
  }
}

TEST_F(CanastaTutorialStateTest, Step42ShowsEastsFiveOfDiamondsOnThePile) {
  SetUpCanastaTutorialState(m_oState, CANASTA_TUTORIAL_PLAYING, 42);
  EXPECT_EQ(m_oState.GetDiscardPileTopCard(), cardtest::Card("5D"));
  EXPECT_EQ(Rec().currentPlayer, 0);
  EXPECT_EQ(Rec().actingSeat, 0);
  EXPECT_TRUE(m_oState.GetHasMelded(0));
  EXPECT_TRUE(m_oState.GetHasMelded(1));
  EXPECT_EQ(m_oState.GetRowCount(1, 7), 7);  // West and East's canasta
  EXPECT_EQ(m_oState.GetRowCount(0, 11), 4);  // North's jacks
  // The rules let South take it: two natural fives in hand.
  int reason = 0;
  EXPECT_TRUE(m_oState.CanTakeDiscardPile(0, cardtest::Card("5D"), reason)) << reason;
  // The stock is arranged for South's scripted draws.
  SetUpCanastaTutorialState(m_oState, CANASTA_TUTORIAL_PLAYING, 5);
  EXPECT_EQ(m_oState.GetDrawPileTopCard(), cardtest::Card("9S"));
  SetUpCanastaTutorialState(m_oState, CANASTA_TUTORIAL_PLAYING, 26);
  EXPECT_EQ(Rec().drawPile[0], cardtest::Card("3D"));
  EXPECT_EQ(Rec().drawPile[1], cardtest::Card("6S"));
  // The introduction is a table without cards.
  SetUpCanastaTutorialState(m_oState, CANASTA_TUTORIAL_INTRODUCTION, 1);
  EXPECT_EQ(m_oState.GetHandCount(0), 0);
  EXPECT_EQ(Rec().actingSeat, -1);
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(CanastaTutorialStateTest, TheScoringTopicHoldsBothHandScores) {
  SetUpCanastaTutorialState(m_oState, CANASTA_TUTORIAL_SCORING, 72);
  EXPECT_EQ(Rec().score[0], m_oState.GetHandScore(0, false));
  EXPECT_EQ(Rec().score[1], m_oState.GetHandScore(1, false));
  EXPECT_GT(Rec().score[0], 0);
  EXPECT_TRUE(m_oHooks.rewards.empty());
}

// The lesson at the real Canasta table, entered from the Tutorials menu.
class CanastaLessonTest : public canastatable::CanastaTableTest {
 protected:
  void SetUp() override {
    CanastaTableTest::SetUp();
    // The topics' names are shared with the Hearts lesson's.
    gApp->m_poStringManager->LoadStrings(3103000);
  }
  Tutorial* Lesson() {
    RoomInterface* canasta = m_poShell->GetRoomInterface(CANASTA_GAME_NUMBER);
    EXPECT_EQ(canasta->GetTutorialsMenuItem()[0].commandId, CANASTA_TUTORIAL_ID);
    EXPECT_STREQ(canasta->GetTutorialsMenuItem()[0].label, "SID_CANASTA_TUTORIAL");
    EXPECT_TRUE(canasta->HasOwnGettingStarted());
    EXPECT_TRUE(canasta->HandleMenuCommand(CANASTA_TUTORIAL_ID, MENU_TUTORIALS));
    Frames(2);
    return canastaRoom ? canastaRoom->GetTutorial() : nullptr;
  }
  // Moves the lesson to the first row of the step, then on until the
  // player's move is awaited.
  void RunTo(Tutorial* tutorial, int step) {
    tutorial->GoToTopic(FindCanastaTutorialTopic(step) - 1);
    while (tutorial->GetCurrentRow()[1] != step) canastaRoom->GetTutorialStep();
    canastaRoom->AdvanceTutorial();
  }
  bool AwaitStep(int step) {
    return m_oDriver.RunUntil([&] { return canastaDisplay->GetTutorialStep() == step && !canastaRoom->IsScriptBusy(); },
                              2000);
  }
  CanastaCardDisplay* SouthCard(const char* card) { return Seat(0)->FindCard(cardtest::Card(card)); }
  std::string LastMessage() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
};

TEST_F(CanastaLessonTest, TheTutorialsMenuStartsTheLessonWithItsSeatsAndTutor) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(canastaRoom->IsTutorialActive());
  EXPECT_EQ(tutorial->GetTopicCount(), 3);
  EXPECT_STREQ(tutorial->GetTopicButton(0)->GetLabelText(), GetString("SID_TUTORIAL_INTRODUCTION"));
  EXPECT_STREQ(tutorial->GetTopicButton(1)->GetLabelText(), GetString("SID_TUTORIAL_PLAYING"));
  EXPECT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), CANASTA_TUTORIAL_WEST);
  EXPECT_EQ(m_poShell->GetPlayer(2)->GetCharacterNumber(), CANASTA_TUTORIAL_TUTOR);
  EXPECT_EQ(m_poShell->GetPlayer(3)->GetCharacterNumber(), CANASTA_TUTORIAL_EAST);
  EXPECT_EQ(canastaRoom->GetTutorialCharacter(), m_poShell->GetCharacter(2));
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return tutorial->IsFlashing(TUTORIAL_NEXT); }, 900));
  // With no step set, the hand and the piles are inert.
  EXPECT_FALSE(canastaDisplay->GetStock()->IsShown() && canastaDisplay->GetStock()->CanClick());
  // Exit: a normal game starts, dealt by the rules.
  tutorial->Exit();
  EXPECT_FALSE(canastaRoom->IsTutorialActive());
  // Its getting-started page opens first.
  canastaRoom->CloseGettingStartedDialog();
  EXPECT_TRUE(UntilPersonActs());
  EXPECT_EQ(canastaState->GetHandCount(0), 11);
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

TEST_F(CanastaLessonTest, Step43TakesThePileByClick) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 42);
  ASSERT_TRUE(AwaitStep(43));
  EXPECT_EQ(canastaState->GetDiscardPileTopCard(), cardtest::Card("5D"));
  EXPECT_TRUE(canastaDisplay->TutorialAllowsPileTake(0));
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());
  // A draw from the stock is not the lesson's move.
  canastaDisplay->GetStock()->OnClick();
  EXPECT_EQ(LastMessage(), GetString("SID_CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED"));
  EXPECT_EQ(canastaState->GetHandCount(0), 11);
  m_oDriver.ClickAt(CANASTA_DISCARD_X + 20, CANASTA_DISCARD_Y + 30);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return canastaState->GetRowCount(0, 5) == 1; }, 600));
  EXPECT_TRUE(AwaitStep(45));
}

TEST_F(CanastaLessonTest, AtStep48OnlyTheSixOfDiamondsOnItsMeldIsTaken) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 47);
  ASSERT_TRUE(AwaitStep(48));
  const size_t boxes = host::Headless().ShownBoxes().size();
  // Another card onto the sixes: the lesson's reason, and nothing moves.
  CanastaMeldDisplay* sixes = Meld(0, 6);
  ASSERT_NE(SouthCard("6H"), nullptr);
  DragTo(SouthCard("6H"), sixes->GetX() + 5, sixes->GetY() + 10);
  EXPECT_EQ(LastMessage(), GetString("SID_CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED"));
  // The right card onto the discard pile is refused too.
  DragTo(SouthCard("6D"), CANASTA_DISCARD_LEFT + 40, CANASTA_DISCARD_TOP + 40);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 2);
  EXPECT_NE(SouthCard("6D"), nullptr);
  EXPECT_EQ(canastaState->GetRowCount(0, 6), 0);
  DragTo(SouthCard("6D"), sixes->GetX() + 5, sixes->GetY() + 10);
  EXPECT_EQ(canastaState->GetRowCount(0, 6), 1);
  EXPECT_TRUE(AwaitStep(49));
}

TEST_F(CanastaLessonTest, NextMakesThePlayersMove) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 11);
  ASSERT_TRUE(AwaitStep(12));
  EXPECT_EQ(canastaState->GetHandCount(0), 12);
  // The pointers: the seven of hearts and the pile.
  EXPECT_FALSE(tutorial->GetPointer(1)->IsHidden());
  tutorial->Next();
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return canastaState->GetDiscardPileTopCard() == cardtest::Card("7H"); }, 600));
  EXPECT_EQ(canastaState->GetHandCount(0), 11);
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

TEST_F(CanastaLessonTest, TheScoringTopicShowsBothHandScoresInTheOpenStandings) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  tutorial->GoToTopic(2);
  CanastaStandingsDialog* panel = canastaDisplay->GetStandings(false);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_FALSE(canastaDisplay->GetStandings(true)->IsShown());
  EXPECT_EQ(std::to_string(canastaState->GetHandScore(0, false)), panel->GetCellText(7, 1));
  EXPECT_EQ(std::to_string(canastaState->GetHandScore(1, false)), panel->GetCellText(7, 2));
  EXPECT_EQ(Rec().score[0], canastaState->GetHandScore(0, false));
  tutorial->Exit();
  EXPECT_FALSE(panel->IsShown());
}

}  // namespace
