// The Hearts lesson: its table against the lesson as written, the rules
// state rebuilt for any step, and the lesson at the real Hearts table (the
// Tutorials menu, the tutor, the fixed opponents, the cards it accepts, the
// faces shown and the scoring topic).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Card/hearts/heartstutorial.h"
#include "heartstabletesting.h"
#include "heartstesting.h"
#include "host/host.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivprop.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/roommenus.h"
#include "shell/tutorial.h"

namespace {

using namespace heartstest;

TEST(HeartsTutorialTable, FiveTopicsOf84StepsAndALineForEverySpeakingRow) {
  std::set<int> topics, steps;
  int32_t line = HEARTS_TUTORIAL_FIRST_LINE;
  int speaking = 0;
  const int32_t* row = GetHeartsTutorialTable();
  for (; row[0] != 0; row += 5) {
    topics.insert(row[0]);
    steps.insert(row[1]);
    EXPECT_EQ(row[4], 0);
    if (row[2] == TUTORIAL_ACTION_SPEAK) {
      EXPECT_EQ(row[3], line) << "step " << row[1];
      line += 2;
      ++speaking;
    }
    // A move or an action names the next row's step, in the same topic.
    if (row[2] == TUTORIAL_ACTION_PLAYER || row[2] == TUTORIAL_ACTION_GAME) {
      EXPECT_EQ(row[5], row[0]) << "step " << row[1];
      EXPECT_NE(row[6], row[1]) << "step " << row[1];
    }
  }
  EXPECT_EQ(speaking, HEARTS_TUTORIAL_LINES);
  EXPECT_EQ(line, 1003103870);
  EXPECT_EQ(topics, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(steps.size(), 84u);
  EXPECT_EQ(*steps.begin(), 1);
  EXPECT_EQ(*steps.rbegin(), 84);
  EXPECT_EQ(FindHeartsTutorialTopic(43), 4);
  EXPECT_EQ(FindHeartsTutorialTopic(85), 0);
}

class HeartsTutorialStateTest : public HeartsTest {};

TEST_F(HeartsTutorialStateTest, ThePlayingTopicStartsAfterThePassWithWestToLead) {
  SetUpHeartsTutorialState(m_oState, HEARTS_TUTORIAL_PLAYING, 15);
  EXPECT_EQ(Rec().trickNumber, 1);
  EXPECT_EQ(Rec().dealer, 2);
  EXPECT_EQ(m_oState.GetCurrentPlayer(), 1);
  for (const HeartsSeat& seat : Rec().seats) EXPECT_EQ(seat.cardPlayed, EMPTY_CARD);
  // South gave AS 9D 2C to West and has East's 8H 7H AD.
  std::multiset<CardCode> south(std::begin(Rec().seats[0].hand), std::end(Rec().seats[0].hand));
  std::vector<CardCode> expected = Cards("JH 10H 6H 3H 2H 8S 3S 7C 6C 4C 8H 7H AD");
  EXPECT_EQ(south, std::multiset<CardCode>(expected.begin(), expected.end()));
  EXPECT_TRUE(m_oState.IsPassCardSelected(0, Card("AS")) == false);
  EXPECT_TRUE(HeartsState::Holds(Rec().seats[1].hand, HEARTS_HAND_SIZE, Card("2C")));
}

TEST_F(HeartsTutorialStateTest, Step43ShowsFiveTricksSweptAndTheSixthUnderWay) {
  SetUpHeartsTutorialState(m_oState, HEARTS_TUTORIAL_PLAYING, 43);
  EXPECT_EQ(Rec().trickNumber, 6);
  EXPECT_EQ(Rec().tricks[4].cards[2], Card("KH"));  // North took trick 5
  EXPECT_EQ(Rec().leader, 2);
  EXPECT_EQ(Rec().seats[2].cardPlayed, Card("3D"));
  EXPECT_EQ(Rec().seats[3].cardPlayed, Card("7D"));
  EXPECT_EQ(m_oState.GetCurrentPlayer(), 0);
  const HeartsTutorialPlay* next = FindHeartsTutorialPlay(44);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->seat, 0);
  EXPECT_EQ(CardOf(*next), Card("10H"));
  // The scoring topic has every trick of the hand behind it.
  SetUpHeartsTutorialState(m_oState, HEARTS_TUTORIAL_SCORING, 82);
  EXPECT_EQ(Rec().trickNumber, HEARTS_NUM_TRICKS + 1);
  for (const HeartsSeat& seat : Rec().seats) EXPECT_EQ(seat.hand[0], EMPTY_CARD);
  EXPECT_FALSE(Asserted());
}

TEST_F(HeartsTutorialStateTest, TheTrickTakingTopicUsesTheShortHandsWithEastToLead) {
  SetUpHeartsTutorialState(m_oState, HEARTS_TUTORIAL_TRICKS, 4);
  EXPECT_EQ(Rec().seats[3].cardPlayed, Card("7D"));
  EXPECT_EQ(m_oState.GetCurrentPlayer(), 0);
  int cards = 0;
  for (CardCode card : Rec().seats[0].hand) cards += card != EMPTY_CARD;
  EXPECT_EQ(cards, 7);
  // Passing, before the deal, nobody holds a card; after step 13 all have
  // passed and the exchange waits.
  SetUpHeartsTutorialState(m_oState, HEARTS_TUTORIAL_PASSING, 9);
  EXPECT_EQ(Rec().seats[0].hand[0], EMPTY_CARD);
  SetUpHeartsTutorialState(m_oState, HEARTS_TUTORIAL_PASSING, 13);
  EXPECT_TRUE(m_oState.AllHavePassed());
  EXPECT_FALSE(Rec().passStarted);
  EXPECT_TRUE(m_oState.IsPassCardSelected(0, Card("9D")));
}

// The lesson at the real Hearts table, entered from the Tutorials menu.
class HeartsLessonTest : public HeartsTableTest {
 protected:
  Tutorial* Lesson() {
    RoomInterface* hearts = m_poShell->GetRoomInterface(HEARTS_GAME_NUMBER);
    EXPECT_EQ(hearts->GetTutorialsMenuItem()[0].commandId, HEARTS_TUTORIAL_ID);
    EXPECT_STREQ(hearts->GetTutorialsMenuItem()[0].label, "SID_HEARTS_TUTORIAL");
    EXPECT_TRUE(hearts->HasOwnGettingStarted());
    EXPECT_FALSE(hearts->HandleMenuCommand(HEARTS_GAME_ID, MENU_TUTORIALS));
    EXPECT_TRUE(hearts->HandleMenuCommand(HEARTS_TUTORIAL_ID, MENU_TUTORIALS));
    Frames(2);
    return heartsRoom ? heartsRoom->GetTutorial() : nullptr;
  }
  // Moves the lesson to the row of the step as the game would.
  void RunTo(Tutorial* tutorial, int step) {
    tutorial->GoToTopic(FindHeartsTutorialTopic(step) - 1);
    while (tutorial->GetCurrentRow()[1] != step) heartsRoom->GetTutorialStep();
    heartsRoom->AdvanceTutorial();
  }
  bool FaceUp(int seat) {
    HeartsCardDisplay* card = heartsDisplay->GetPlayer(seat)->GetHandCard(0);
    return card->IsShown() && !card->IsFaceDown();
  }
  std::string LastMessage() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
};

TEST_F(HeartsLessonTest, TheTutorialsMenuStartsTheLessonWithItsStripAndTutor) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(heartsRoom->IsTutorialActive());
  EXPECT_EQ(heartsRoom->GetPicture(), TUTORIAL_TABLE_PICTURE);
  EXPECT_EQ(tutorial->GetTopicCount(), 5);
  EXPECT_STREQ(tutorial->GetTopicButton(0)->GetLabelText(), "Overview");
  EXPECT_STREQ(tutorial->GetTopicButton(4)->GetLabelText(), "Scoring");
  EXPECT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), HEARTS_TUTORIAL_WEST);
  EXPECT_EQ(m_poShell->GetPlayer(2)->GetCharacterNumber(), HEARTS_TUTORIAL_TUTOR);
  EXPECT_EQ(m_poShell->GetPlayer(3)->GetCharacterNumber(), HEARTS_TUTORIAL_EAST);
  EXPECT_EQ(heartsRoom->GetTutorialCharacter(), m_poShell->GetCharacter(2));
  // The lines have no speech here: each goes on by itself, up to the wait
  // at the end of the overview.
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return tutorial->IsFlashing(TUTORIAL_NEXT); }, 900));
  EXPECT_EQ(tutorial->GetStepIndex(), 3);
  // The wait before the next topic counts for nothing: the bar is full.
  EXPECT_EQ(tutorial->GetProgressWidth(), 136);
  // Exit: a new game, the menu bar back, no lesson.
  tutorial->Exit();
  EXPECT_FALSE(heartsRoom->IsTutorialActive());
  EXPECT_EQ(heartsRoom->GetTutorial(), nullptr);
  EXPECT_NE(heartsRoom->GetPicture(), TUTORIAL_TABLE_PICTURE);
}

TEST_F(HeartsLessonTest, OneSeatingPutsTheLessonsCharactersInPlaceWhereverTheySat) {
  ASSERT_NE(Enter(), nullptr);
  // Three characters outside the lesson first, then East's character at
  // West's seat and the tutor at East's.
  int next = 0;
  for (int seat = 1; seat <= 3; ++seat) {
    int32_t spare = -1;
    for (; next < m_poShell->GetNumCharacters() && spare < 0; ++next) {
      const int32_t c = m_poShell->GetCharacterId(next);
      if (c != HEARTS_TUTORIAL_WEST && c != HEARTS_TUTORIAL_TUTOR && c != HEARTS_TUTORIAL_EAST &&
          !m_poShell->IsCharacterSeated(c))
        spare = c;
    }
    ASSERT_GE(spare, 0);
    heartsRoom->ChangeSeatCharacterAt(seat, spare);
  }
  heartsRoom->ChangeSeatCharacterAt(1, HEARTS_TUTORIAL_EAST);
  heartsRoom->ChangeSeatCharacterAt(3, HEARTS_TUTORIAL_TUTOR);
  ASSERT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), HEARTS_TUTORIAL_EAST);
  ASSERT_EQ(m_poShell->GetPlayer(3)->GetCharacterNumber(), HEARTS_TUTORIAL_TUTOR);
  // Each of them first makes way at the other seat: a seat change to a
  // character seated elsewhere would be refused.
  heartsRoom->SeatLessonCharacters();
  EXPECT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), HEARTS_TUTORIAL_WEST);
  EXPECT_EQ(m_poShell->GetPlayer(2)->GetCharacterNumber(), HEARTS_TUTORIAL_TUTOR);
  EXPECT_EQ(m_poShell->GetPlayer(3)->GetCharacterNumber(), HEARTS_TUTORIAL_EAST);
}

TEST_F(HeartsLessonTest, OnlyTheLessonsPassCardsAreTakenAndFacesFollowTheSteps) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  // Taking tricks: every hand face up.
  RunTo(tutorial, 3);
  for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(FaceUp(seat)) << seat;
  // The deal hides even South's cards; passing shows only South's.
  RunTo(tutorial, 10);
  EXPECT_FALSE(FaceUp(0));
  EXPECT_FALSE(FaceUp(1));
  RunTo(tutorial, 12);
  EXPECT_TRUE(FaceUp(0));
  EXPECT_FALSE(FaceUp(1));
  EXPECT_EQ(heartsDisplay->GetTutorialInput(), 13);
  EXPECT_TRUE(heartsDisplay->GetPassDisplay()->IsShown());
  // Pointers on the two of clubs, the nine of diamonds and the ace of
  // spades.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(tutorial->GetPointer(i)->IsHidden()) << i;
  EXPECT_TRUE(tutorial->GetPointer(3)->IsHidden());
  ClickCard(Shown(Card("JH")));
  EXPECT_EQ(LastMessage(), GetString("SID_HEARTS_TUTORIAL_BAD_PASS_CARD"));
  EXPECT_FALSE(heartsState->IsPassCardSelected(0, Card("JH")));
  for (const char* card : {"AS", "9D", "2C"}) ClickCard(Shown(Card(card)));
  EXPECT_TRUE(heartsState->IsPassCardSelected(0, Card("2C")));
  kivButton* ok = heartsDisplay->GetPassDisplay()->GetOkButton();
  ASSERT_TRUE(ok->IsEnabled());
  heartsDisplay->DoCommand(HEARTS_COMMAND_PASS_OK);
  Frames(2);
  EXPECT_GE(tutorial->GetCurrentStep(), 13);
}

TEST_F(HeartsLessonTest, AWrongCardNamesTheOneTheLessonWants) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 18);
  m_oDriver.RunUntil([&] { return heartsDisplay->GetTutorialInput() == 19; }, 600);
  ASSERT_EQ(heartsDisplay->GetTutorialInput(), 19);
  ClickCard(Shown(Card("6C")));
  EXPECT_NE(LastMessage().find(GetString("SID_CARD_7C")), std::string::npos) << LastMessage();
  EXPECT_EQ(heartsState->GetPlayerCardPlayed(0), EMPTY_CARD);
  // The right card moves the lesson on and is played.
  const int row = tutorial->GetStepIndex();
  ClickCard(Shown(Card("7C")));
  EXPECT_EQ(tutorial->GetStepIndex(), row + 1);
  m_oDriver.RunUntil([&] { return heartsState->GetPlayerCardPlayed(0) != EMPTY_CARD; }, 600);
  EXPECT_EQ(heartsState->GetPlayerCardPlayed(0), Card("7C"));
}

TEST_F(HeartsLessonTest, ResumingAtStep43AndScoringWhileTheTutorTalks) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 43);
  EXPECT_EQ(Rec().trickNumber, 6);
  EXPECT_TRUE(heartsDisplay->GetPlayer(2)->GetTrickCard()->IsShown());
  EXPECT_EQ(heartsDisplay->GetPlayer(2)->GetTrickCard()->GetCard(), Card("3D"));
  EXPECT_EQ(heartsDisplay->GetPlayer(3)->GetTrickCard()->GetCard(), Card("7D"));
  EXPECT_FALSE(heartsDisplay->GetPlayer(1)->GetTrickCard()->IsShown());
  EXPECT_EQ(heartsDisplay->GetTutorialInput(), 44);
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());
  // Next plays the ten of hearts for the player.
  tutorial->Next();
  m_oDriver.RunUntil([&] { return heartsState->GetPlayerCardPlayed(0) != EMPTY_CARD; }, 600);
  EXPECT_EQ(heartsState->GetPlayerCardPlayed(0), Card("10H"));
  // Scoring: the results stay up while the room goes on.
  tutorial->GoToTopic(4);
  ASSERT_TRUE(StandingsShown());
  EXPECT_TRUE(heartsDisplay->GetHandResults()->IsDisabled());
  const int row = tutorial->GetStepIndex();
  m_oDriver.RunUntil([&] { return tutorial->GetStepIndex() > row + 1; }, 600);
  EXPECT_GT(tutorial->GetStepIndex(), row + 1);
  tutorial->Exit();
  EXPECT_FALSE(heartsDisplay->GetHandResults()->IsDisabled());
}

}  // namespace
