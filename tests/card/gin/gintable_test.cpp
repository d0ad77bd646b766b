// The Gin table in the real card-games shell with the program's own data:
// whole hands played by a scripted person through the piles, the buttons and
// the card pictures at game speed 0 and 1 with every card accounted for; the
// offer's buttons and messages, drops on the pile, on the hand and
// elsewhere, the face-down knock, the showdown order, the Oklahoma box, the
// standings' rows, saved games and the options page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/cardtutorial.h"
#include "Card/gin/ginai.h"
#include "Card/gin/gintutorial.h"
#include "Card/gin/room/gindisplay.h"
#include "Card/gin/room/ginroom.h"
#include "Card/gin/room/ginroominterface.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/tutorial.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/card/gin/gintesting.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;
using gintest::Card;

// A left click on a card picture: pressed and released where it lies.
void Click(CardDisplay* card) {
  kivEvent event;
  event.m_nType = EVT_MOUSE_DOWN;
  event.m_nX = card->GetX() + 5;
  event.m_nY = card->GetY() + 5;
  card->LeftMouseDown(event);
  event.m_nType = EVT_MOUSE_UP;
  card->LeftMouseUp(event);
}

// A card picked up and dropped with its corner at (x, y).
void Drag(GinCardDisplay* card, int x, int y) {
  kivEvent event;
  event.m_nType = EVT_MOUSE_DOWN;
  event.m_nX = card->GetX() + 5;
  event.m_nY = card->GetY() + 5;
  card->LeftMouseDown(event);
  card->MoveTo(x, y);
  card->DropAt(x, y);
  cardBeingDragged = false;
}

class GinTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(GIN_GAME_NUMBER, new GinRoomInterface);
    gApp->m_poStringManager->LoadStrings(GIN_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
  }

  GinRoom* Enter(int speed = 0, uint32_t seed = 7) {
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = speed;
    m_oDriver.EnterGame(GIN_GAME_NUMBER, seed);
    m_poRoom = dynamic_cast<GinRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }

  GinState& State() { return m_poRoom->State(); }
  GinStateRecord& Rec() { return State().m_oRecord; }
  GinDisplay& Table() { return *m_poRoom->GetDisplay(); }

  // Frames until the person must act or the standings wait for OK.
  bool UntilPersonActs(int maxFrames = 6000) {
    return m_oDriver.RunUntil(
        [this] {
          if (m_poRoom->IsScriptBusy()) return false;
          if (Table().GetStandings()->IsShown()) return true;
          return !State().IsHandOver() && !State().NeedsDeal() && Rec().currentSeat == 0 &&
                 (Rec().awaitingUpCard || Rec().awaitingDiscard ||
                  (Rec().turn > 2 && State().CountHand(0) == GIN_DEAL_SIZE));
        },
        maxFrames);
  }

  // The buttons show exactly while the person may use them.
  void ExpectButtons() {
    const bool offer = Rec().awaitingUpCard && Rec().turn <= 2 && State().CountHand(0) == GIN_DEAL_SIZE;
    const bool knock = Rec().awaitingDiscard && !Rec().knockArmed && State().CountHand(0) == GIN_HAND_SIZE;
    EXPECT_EQ(Table().GetPassButton()->IsShown(), offer);
    EXPECT_EQ(Table().GetKnockButton()->IsShown(), knock);
  }

  // The person's move as a player makes it: OK under the standings, the
  // pass button or the pile during the offer, the stock, or the computer's
  // choice of discard clicked (after Knock when it knocks).
  void PersonActs(int turn) {
    if (Table().GetStandings()->IsShown()) {
      Table().GetStandings()->ButtonClicked(0);
      return;
    }
    ExpectButtons();
    if (State().CountHand(0) == GIN_HAND_SIZE) {
      bool knock = false;
      GinAI ai(State(), m_oRandom);
      const CardCode card = ai.ChooseDiscard(0, knock);
      if (knock) {
        m_poRoom->ButtonClicked(GIN_BUTTON_KNOCK);
        ASSERT_TRUE(Rec().knockArmed);
        ASSERT_FALSE(Table().GetKnockButton()->IsShown());
      }
      GinCardDisplay* picture = Table().GetPlayer(0)->FindCard(card);
      ASSERT_NE(picture, nullptr);
      Click(picture);
      return;
    }
    if (Rec().turn <= 2) {
      if (turn % 3 == 0)
        Table().GetDiscards()->OnClick();
      else
        m_poRoom->ButtonClicked(GIN_BUTTON_PASS);
      return;
    }
    ASSERT_TRUE(Table().GetStock()->CanClick());
    Table().GetStock()->OnClick();
  }

  // Plays until the hands have been scored, checking the cards after every
  // move.
  void PlayHands(int hands) {
    int scored = 0;
    for (int turn = 0; scored < hands; ++turn) {
      ASSERT_LT(turn, 2000);
      ASSERT_TRUE(UntilPersonActs()) << "stuck at turn " << Rec().turn;
      ASSERT_TRUE(Rec().IsValid());
      if (Table().GetStandings()->IsShown()) ++scored;
      PersonActs(turn);
      if (HasFatalFailure()) return;
      Frames(1);
    }
  }

  // Once the person acts, the table holds these hands and up-card, the rest
  // in the stock, at that turn with South to move.
  void DealFixed(const char* south, const char* north, const char* pile, int turn) {
    ASSERT_TRUE(UntilPersonActs());
    for (GinSeat& seat : Rec().seats) {
      ClearCards(seat.takenFromDiscards, GIN_HAND_SIZE);
      ClearCards(seat.ownDiscards, GIN_DECK_SIZE);
      seat.lastDrawn = EMPTY_CARD;
    }
    gintest::Fill(Rec().seats[0].hand, GIN_HAND_SIZE, south);
    gintest::Fill(Rec().seats[1].hand, GIN_HAND_SIZE, north);
    gintest::Fill(Rec().discards, GIN_DECK_SIZE, pile);
    ClearCards(Rec().stock, GIN_DECK_SIZE);
    const std::string dealt = std::string(south) + " " + north + " " + pile;
    const std::vector<CardCode> used = gintest::Cards(dealt.c_str());
    int n = 0;
    for (int suit = CLUBS; suit <= SPADES; ++suit)
      for (int rank = ACELOW; rank <= KING; ++rank)
        if (std::find(used.begin(), used.end(), MakeCard(rank, suit)) == used.end())
          Rec().stock[n++] = MakeCard(rank, suit);
    Rec().upCard = Rec().discards[0];
    Rec().knockValue = 10;
    Rec().turn = turn;
    Rec().currentSeat = 0;
    Rec().knocker = -1;
    Rec().awaitingUpCard = turn <= 2;
    Rec().awaitingDiscard = false;
    Rec().knockArmed = false;
    ASSERT_TRUE(Rec().IsValid());
    Table().Refresh();
  }

  CardShell* m_poShell = nullptr;
  GinRoom* m_poRoom = nullptr;
  Random m_oRandom{3};
};

TEST(GinTableLayout, PlacesOrderAndReorderTargets) {
  EXPECT_EQ(GinHandCardPosition(0, 2, false).x, 227 + 60);
  EXPECT_EQ(GinHandCardPosition(1, 2, false).x, 272 + 40);
  EXPECT_EQ(GinHandCardPosition(1, 0, true).y, 30);
  EXPECT_EQ(GinCardPriority(0, 3), 16);
  EXPECT_EQ(GinCharacterPosition(1).y, 25);
  // Cards at 0, 30, 60 and 90: from 0 onto the last card goes last; card 3
  // dropped just left of the first goes first; a drop beyond the hand's
  // reach is nowhere.
  const int xs[4] = {0, 30, 60, 90};
  EXPECT_EQ(GinReorderTarget(xs, 4, 0, 95), 3);
  EXPECT_EQ(GinReorderTarget(xs, 4, 3, -20), 0);
  EXPECT_EQ(GinReorderTarget(xs, 4, 3, 35), 2);
  EXPECT_EQ(GinReorderTarget(xs, 4, 0, 200), -1);
}

class GinShowdown : public gintest::GinTest {};

TEST_F(GinShowdown, SetsRunsLayOffsThenDeadwoodAndNoLayOffsAfterGin) {
  // North knocks with 5 deadwood; South can lay the 9 of hearts and the king
  // of clubs on North's runs and the 4 of diamonds on its fours.
  Hand(1, "4C 4S 4H 6H 7H 8H 10C JC QC 5D");
  Hand(0, "2C 2D 2H 9H 4D KC KD 3S 6S AC");
  Rec().knocker = 1;
  Rec().seats[1].deadwood = 5;
  CardCode order[30];
  const int n = GinShowdownOrder(m_oState, 0, order, 30);
  std::string text;
  for (int i = 0; i < n; ++i) {
    char code[8] = "|";
    if (order[i] != EMPTY_CARD) FormatCardCode(code, GetRank(order[i]), GetSuit(order[i]), false);
    text += code;
    text += ' ';
  }
  EXPECT_NE(text.find("2C 2D 2H | "), std::string::npos) << text;
  const size_t layOffs = text.find("4D 9H KC | ");
  EXPECT_NE(layOffs, std::string::npos) << text;
  EXPECT_LT(text.find("2C"), layOffs);
  EXPECT_GT(text.find("KD"), layOffs);
  // After a gin the same cards are plain deadwood.
  Rec().seats[1].deadwood = 0;
  Hand(1, "4C 4S 4H 6H 7H 8H 10C JC QC KS");
  const int m = GinShowdownOrder(m_oState, 0, order, 30);
  int groups = 0;
  for (int i = 0; i < m; ++i) groups += order[i] == EMPTY_CARD;
  EXPECT_EQ(groups, 2);
}

TEST_F(GinTableTest, WholeHandsAtGameSpeedZero) {
  ASSERT_NE(Enter(0), nullptr);
  PlayHands(3);
}

TEST_F(GinTableTest, WholeHandsAtGameSpeedOne) {
  ASSERT_NE(Enter(1, 11), nullptr);
  PlayHands(2);
}

TEST_F(GinTableTest, TheOfferThePilesAndTheDrops) {
  ASSERT_NE(Enter(), nullptr);
  DealFixed("AC 2C 3C 5D 6D 7D 9H 9S KS QH", "4C 5C 6C 4H 5H 6H 8S 8D 8C JH", "KD", 1);
  ExpectButtons();
  EXPECT_TRUE(Table().GetPassButton()->IsShown());
  // The stock is closed during the offer: it says so and nothing moves.
  const size_t boxes = host::Headless().ShownBoxes().size();
  Table().GetStock()->OnClick();
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_GIN_MUSTPASS"));
  EXPECT_EQ(State().CountHand(0), GIN_DEAL_SIZE);
  // The pile takes the up-card.
  Table().GetDiscards()->OnClick();
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().CountHand(0), GIN_HAND_SIZE);
  EXPECT_TRUE(HasCardCode(Rec().seats[0].hand, GIN_HAND_SIZE, gintest::Card("KD")));
  ExpectButtons();
  EXPECT_FALSE(Table().GetPassButton()->IsShown());

  // Dropped far from the pile and the hand: back where it was.
  GinCardDisplay* first = Table().GetPlayer(0)->GetCard(0);
  const CardCode firstCard = first->GetCard();
  const int x = first->GetX(), y = first->GetY();
  Drag(first, 600, 120);
  EXPECT_EQ(first->GetX(), x);
  EXPECT_EQ(first->GetY(), y);
  EXPECT_EQ(Rec().seats[0].hand[0], firstCard);
  // Dropped on the hand just right of the fourth card: behind it.
  GinCardDisplay* fourth = Table().GetPlayer(0)->GetCard(3);
  Drag(first, fourth->GetX() + 10, fourth->GetY());
  EXPECT_EQ(Rec().seats[0].hand[3], firstCard);
  EXPECT_EQ(Table().GetPlayer(0)->GetCard(3)->GetCard(), firstCard);
  EXPECT_EQ(State().CountHand(0), GIN_HAND_SIZE);
  // Within 50 pixels of the pile: a discard.
  GinCardDisplay* king = Table().GetPlayer(0)->FindCard(gintest::Card("KS"));
  ASSERT_NE(king, nullptr);
  Drag(king, GIN_PILE_X + 40, GIN_PILES_Y - 30);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }));
  EXPECT_EQ(State().CountHand(0), GIN_DEAL_SIZE);
  EXPECT_EQ(State().GetTopDiscard(), gintest::Card("KS"));
}

TEST_F(GinTableTest, AKnockLeavesThePileFaceDownAndTheStandingsShowTheHand) {
  ASSERT_NE(Enter(), nullptr);
  // South holds two runs and a set; the ten of spades is its only deadwood.
  DealFixed("AC 2C 3C 5D 6D 7D 9H 9S 9C 10S", "4C 5C 6C 4H 5H 6H 8S 8D 8C JH", "KD", 3);
  Rec().awaitingUpCard = false;
  Table().GetStock()->OnClick();
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().CountHand(0), GIN_HAND_SIZE);
  ExpectButtons();
  ASSERT_TRUE(Table().GetKnockButton()->IsShown());
  m_poRoom->ButtonClicked(GIN_BUTTON_KNOCK);
  EXPECT_FALSE(Table().GetKnockButton()->IsShown());
  const CardCode drawn = Rec().seats[0].lastDrawn;
  bool knock = false;
  GinAI ai(State(), m_oRandom);
  CardCode discard = ai.ChooseDiscard(0, knock);
  if (!State().CanKnock(0, discard)) discard = drawn;
  ASSERT_TRUE(State().CanKnock(0, discard));
  Click(Table().GetPlayer(0)->FindCard(discard));
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_EQ(Rec().knocker, 0);
  EXPECT_EQ(Table().GetDiscards()->GetTopCardDisplay()->GetCard(), FACE_DOWN_CARD);
  ASSERT_TRUE(Table().GetStandings()->IsShown());
  GinStandingsDialog* standings = Table().GetStandings();
  for (int row : {0, 2, 6, 7, 8, 12, 13}) EXPECT_TRUE(standings->IsRowShown(row)) << row;
  EXPECT_FALSE(standings->IsRowShown(5));
  EXPECT_FALSE(standings->IsRowShown(9));
  EXPECT_FALSE(standings->IsRowShown(10));
  EXPECT_EQ(standings->IsRowShown(4), Rec().seats[State().GetHandWinner()].ginBonus != 0 ||
                                          Rec().seats[State().GetHandWinner()].undercutBonus != 0);
  EXPECT_NE(std::string(standings->GetTitleText()).find(GetString("SID_GIN_HAND")), std::string::npos);
  // At the showdown South's pictures lie in groups, 60 pixels apart.
  int gaps = 0;
  for (int i = 1; i < GIN_DEAL_SIZE; ++i) {
    GinCardDisplay* a = Table().GetPlayer(0)->GetCard(i - 1);
    GinCardDisplay* b = Table().GetPlayer(0)->GetCard(i);
    ASSERT_TRUE(a->IsShown() && b->IsShown());
    if (b->GetX() - a->GetX() == 60) ++gaps;
  }
  EXPECT_GE(gaps, 2);
  standings->ButtonClicked(0);
  EXPECT_FALSE(standings->IsShown());
}

TEST_F(GinTableTest, OklahomaShowsTheUpCardBoxAndAnAceAsksForGin) {
  ASSERT_NE(Enter(), nullptr);
  EXPECT_FALSE(Table().GetScorePanel()->GetUpCardBox()->IsShown());
  State().SetGinGameType(GIN_TYPE_OKLAHOMA);
  DealFixed("2C 3C 4C 5D 6D 7D 9H 9S KS QH", "4H 5C 6C 5H 8H 6H 8S 8D 8C JH", "AD", 1);
  Rec().knockValue = 0;
  Table().Refresh();
  EXPECT_TRUE(Table().GetScorePanel()->GetUpCardBox()->IsShown());
  EXPECT_STREQ(Table().GetScorePanel()->GetKnockText()->GetText(), GetString("SID_GIN_GINREQUIRED"));
  Rec().knockValue = 7;
  Table().Refresh();
  EXPECT_NE(std::string(Table().GetScorePanel()->GetKnockText()->GetText()).find('7'), std::string::npos);
}

TEST_F(GinTableTest, SaveAndRestoreMidHandAndADamagedSaveChangesNothing) {
  ASSERT_NE(Enter(), nullptr);
  for (int turn = 0; turn < 4; ++turn) {
    ASSERT_TRUE(UntilPersonActs());
    PersonActs(turn);
    Frames(1);
  }
  ASSERT_TRUE(UntilPersonActs());
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  ASSERT_EQ(saved.size(), 696u);
  m_poRoom->SaveState(saved.data());
  PersonActs(1);
  Frames(3);
  m_poRoom->RestoreState(saved.data());
  std::vector<uint8_t> again(saved.size());
  m_poRoom->SaveState(again.data());
  EXPECT_EQ(again, saved);
  ASSERT_TRUE(UntilPersonActs());

  // A card twice: refused with a message, and nothing changes.
  RecordStream live;
  Rec().Sync(live);
  GinStateRecord twice = Rec();
  twice.stock[1] = twice.stock[0];
  RecordStream written;
  twice.Sync(written);
  std::vector<uint8_t> damaged(written.Bytes().begin(), written.Bytes().end());
  SavedGame file;
  file.state.assign(damaged.begin(), damaged.end());
  ASSERT_FALSE(m_poRoom->IsSavedGameSound(file));
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  RecordStream after;
  Rec().Sync(after);
  EXPECT_EQ(after.Bytes(), live.Bytes());
}

TEST_F(GinTableTest, TheOptionsPageAndWhatRestarts) {
  ASSERT_NE(Enter(), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRadioSelection(1), 0);
  EXPECT_EQ(dialog->GetRadioSelection(2), 1);
  EXPECT_EQ(dialog->GetRadioSelection(3), 1);
  // The skill never restarts; the game type always does.
  dialog->SetRadioSelection(3, 2);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetRadioSelection(1, 1);
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  EXPECT_TRUE(m_poRoom->OptionRestartsMatch(0));
  EXPECT_FALSE(m_poRoom->OptionRestartsMatch(9));
  dialog->SetRadioSelection(1, 0);
  // Five games: a restart only once the person has decided something.
  dialog->SetRadioSelection(2, 5);
  EXPECT_EQ(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID), !m_poRoom->IsGameOver());
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  EXPECT_EQ(State().GetGinSkillLevel(), 3);
  EXPECT_EQ(State().GetGinMatchKind(), GIN_MATCH_GAMES);
  EXPECT_EQ(State().GetGinMatchGames(), 5);
  m_poRoom->CloseSettingsDialog();
  Frames(1);
  const uint8_t* block = GameSettingsBlockBytes(m_poShell->GetUser()->GetGameSettings(GIN_GAME_NUMBER));
  EXPECT_EQ(ReadGinRewardOptions(block).skill, 3);
}

TEST_F(GinTableTest, TheGettingStartedColumnHoldsFourTips) {
  gettingstartedtest::ExpectTips(Enter(), {"SID_GIN_GETTINGSTARTED1_WIN", "SID_GIN_GETTINGSTARTED2_WIN",
                                            "SID_GIN_GETTINGSTARTED3_WIN", "SID_GIN_GETTINGSTARTED4_WIN"});
}

TEST_F(GinTableTest, TheTutorialPanelHoldsGinsFourTopics) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_NE(cardTutorialDialog, nullptr);
  ASSERT_EQ(cardTutorialDialog->GetTopicCount(), 4);
  const char* const captions[4] = {"SID_TUTORIAL_SUMMARY", "SID_TUTORIAL_HOWTOPLAY", "SID_TUTORIAL_RULES",
                                   "SID_TUTORIAL_OPTIONS"};
  const char* const texts[4] = {"SID_GIN_TUTORIAL_SUMMARY", "SID_GIN_TUTORIAL_HOWTOPLAY", "SID_GIN_TUTORIAL_RULES",
                                "SID_GIN_TUTORIAL_OPTIONS"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(cardTutorialDialog->GetTopic(i).captionKey, captions[i]);
    EXPECT_STREQ(cardTutorialDialog->GetTopic(i).textKey, texts[i]);
    EXPECT_EQ(cardTutorialDialog->GetTopic(i).width, 600);
    EXPECT_EQ(cardTutorialDialog->GetTopic(i).height, -1);
  }
}

TEST_F(GinTableTest, TheGettingStartedTutorialButtonOpensTheLesson) {
  gettingstartedtest::ExpectTutorialButtonOpensLesson(Enter());
  EXPECT_EQ(m_poRoom->GetTutorial()->GetTopicCount(), 5);
  EXPECT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), GIN_TUTORIAL_TUTOR);
}

// The lesson at the real Gin table, entered from the Tutorials menu.
class GinLessonTest : public GinTableTest {
 protected:
  Tutorial* Lesson() {
    RoomInterface* gin = m_poShell->GetRoomInterface(GIN_GAME_NUMBER);
    EXPECT_EQ(gin->GetTutorialsMenuItem()[0].commandId, GIN_TUTORIAL_ID);
    EXPECT_FALSE(gin->HandleMenuCommand(GIN_TUTORIAL_ID, 100030));
    EXPECT_TRUE(gin->HandleMenuCommand(GIN_TUTORIAL_ID, MENU_TUTORIALS));
    Frames(2);
    m_poRoom = dynamic_cast<GinRoom*>(g_poCurRoom);
    return m_poRoom ? m_poRoom->GetTutorial() : nullptr;
  }
  // Moves the lesson to the row of the step as the game would.
  void RunTo(Tutorial* tutorial, int step) {
    int topic = 0;
    for (const int32_t* row = GetGinTutorialTable(); row[0] != 0 && !topic; row += 5)
      if (row[1] == step) topic = row[0];
    tutorial->GoToTopic(topic - 1);
    while (tutorial->GetCurrentRow()[1] != step) m_poRoom->GetTutorialStep();
    m_poRoom->AdvanceTutorial();
  }
  std::string LastMessage() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
};

TEST_F(GinLessonTest, TheTutorialsMenuStartsTheLessonWithTheTutorInSeatOne) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(m_poRoom->IsTutorialActive());
  EXPECT_EQ(tutorial->GetTopicCount(), 5);
  EXPECT_EQ(m_poShell->GetPlayer(1)->GetCharacterNumber(), GIN_TUTORIAL_TUTOR);
  EXPECT_EQ(m_poRoom->GetTutorialCharacter(), m_poShell->GetCharacter(1));
  // Jumping to the second hand replays the first, its scoring and the deal.
  tutorial->GoToTopic(3);
  EXPECT_EQ(Rec().handsInGame, 2);
  EXPECT_EQ(Rec().seats[0].boxes, 1);
  EXPECT_FALSE(Table().GetStandings()->IsShown());
  tutorial->Exit();
  EXPECT_FALSE(m_poRoom->IsTutorialActive());
}

TEST_F(GinLessonTest, OnlyTheLessonsDiscardIsTakenAndTheKnockComesFirst) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  RunTo(tutorial, 12);
  ASSERT_EQ(Table().GetTutorialStep(), 13);
  EXPECT_FALSE(tutorial->GetPointer(0)->IsHidden());
  GinCardDisplay* six = Table().GetPlayer(0)->FindCard(Card("6D"));
  ASSERT_NE(six, nullptr);
  Click(six);
  EXPECT_EQ(LastMessage(), GetString("SID_GIN_INVALIDTUTORIALDISCARD"));
  EXPECT_EQ(State().CountHand(0), GIN_HAND_SIZE);
  EXPECT_EQ(Table().GetTutorialStep(), 13);
  // The king of clubs moves the lesson on and is discarded.
  Click(Table().GetPlayer(0)->FindCard(Card("KC")));
  EXPECT_EQ(tutorial->GetCurrentRow()[1], 13);
  // The lesson plays on: North takes the king.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return tutorial->GetCurrentRow()[1] >= 15; }, 1200));
  EXPECT_TRUE(HasCardCode(Rec().seats[1].hand, GIN_HAND_SIZE, Card("KC")));

  // Step 42: a discard before the knock is refused; Knock moves on.
  RunTo(tutorial, 41);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Table().GetTutorialStep() == 42; }, 600));
  ASSERT_TRUE(Table().GetKnockButton()->IsShown());
  Click(Table().GetPlayer(0)->FindCard(Card("5H")));
  EXPECT_EQ(LastMessage(), GetString("SID_GIN_INVALIDTUTORIALDICARDWITHOUTKNOCK"));
  EXPECT_EQ(State().CountHand(0), GIN_HAND_SIZE);
  m_poRoom->ButtonClicked(GIN_BUTTON_KNOCK);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Table().GetTutorialStep() == 43; }, 600));
  EXPECT_TRUE(Rec().knockArmed);
}

TEST_F(GinLessonTest, TheLessonsStandingsIgnoreTheirOk) {
  Tutorial* tutorial = Lesson();
  ASSERT_NE(tutorial, nullptr);
  tutorial->GoToTopic(4);
  ASSERT_TRUE(Table().GetStandings()->IsShown());
  EXPECT_TRUE(Table().GetStandings()->IsDisabled());
  tutorial->Exit();
  EXPECT_FALSE(Table().GetStandings()->IsDisabled());
}

}  // namespace
