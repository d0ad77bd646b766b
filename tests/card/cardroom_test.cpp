// The card room: the table picture it chooses, the replayed hand's look,
// the tutorial panel kept in step with the game, the turn marker and the
// placement helpers; and the room's card-face set.
#include <gtest/gtest.h>

#include "Card/carddisplay.h"
#include "Card/cardgameroom.h"
#include "Card/cardtutorial.h"
#include "kivlib/kivmenu.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/plaquetag.h"
#include "tests/shell/roomtesting.h"
#include "tests/shell/seattesting.h"

namespace {

using namespace roomtest;

constexpr int32_t USER_BACKGROUND = 2300108;

// A card room that may keep a table of its own.
class OwnTableRoom : public CardRoom {
 public:
  bool UsesOwnBackground() override { return ownTable; }
  static inline bool ownTable = false;
};

class OwnTableGame : public CommandGame {
 public:
  OwnTableGame() : CommandGame(nullptr, "table") {}
  kivRoom* CreateRoom() override { return new OwnTableRoom; }
};

class CardRoomTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    OwnTableRoom::ownTable = false;
    m_poShell->games.push_back(new OwnTableGame);
    StartShell();
  }
  // Enters the game with the user's background chosen.
  OwnTableRoom* EnterTable() {
    EnterGame(0);
    m_poShell->SetBackground(USER_BACKGROUND);
    m_poShell->GoToRoom(0, false);
    Frame();
    return dynamic_cast<OwnTableRoom*>(g_poCurRoom);
  }
  static bool ItemEnabled(int command) {
    kivMenuItem* item = g_poCurRoom->FindMenuItem(command, 0);
    return item && item->IsEnabled();
  }
};

TEST_F(CardRoomTest, AGameRoomShowsTheUsersBackgroundAndOtherRoomsTheDefaultTable) {
  // The main navigation is a card room but no game room.
  ASSERT_NE(dynamic_cast<CardRoom*>(g_poCurRoom), nullptr);
  EXPECT_EQ(g_poCurRoom->GetPicture(), CardRoom::DEFAULT_TABLE_PICTURE);
  EXPECT_EQ(cardTutorialDialog, nullptr);
  OwnTableRoom* room = EnterTable();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetPicture(), USER_BACKGROUND);
}

TEST_F(CardRoomTest, TheReplayLookComesAndGoesWithTheTablePictureAndMenuItems) {
  OwnTableRoom* room = EnterTable();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->FindMenuItem(COMMAND_BACKGROUNDS, 0), nullptr);
  room->SetShowingStandings(true);
  EXPECT_TRUE(room->IsShowingStandings());
  EXPECT_EQ(room->GetPicture(), CardRoom::REPLAY_TABLE_PICTURE);
  EXPECT_FALSE(ItemEnabled(COMMAND_BACKGROUNDS));
  // A second switch-on keeps the real table in mind: one switch-off brings
  // it back.
  room->SetShowingStandings(true);
  room->SetShowingStandings(false);
  EXPECT_EQ(room->GetPicture(), USER_BACKGROUND);
  EXPECT_TRUE(ItemEnabled(COMMAND_BACKGROUNDS));
  // Switching off what was not on changes nothing.
  room->SetPicture(2300106);
  room->SetShowingStandings(false);
  EXPECT_EQ(room->GetPicture(), 2300106);
}

TEST_F(CardRoomTest, ARoomWithItsOwnTableKeepsTheReplayPictureAtTheEnd) {
  OwnTableRoom* room = EnterTable();
  ASSERT_NE(room, nullptr);
  room->SetShowingStandings(true);
  OwnTableRoom::ownTable = true;
  room->SetShowingStandings(false);
  EXPECT_EQ(room->GetPicture(), CardRoom::REPLAY_TABLE_PICTURE);
}

TEST_F(CardRoomTest, ThePanelFollowsThePlayersChoiceAndStaysAwayInTutorialMode) {
  OwnTableRoom* room = EnterTable();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(cardTutorialDialog, nullptr);
  EXPECT_TRUE(cardTutorialDialog->IsShown());
  kivMenuItem* item = room->FindMenuItem(COMMAND_TUTORIAL_OPTION, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsChecked());

  m_poShell->SetTutorialPanelOpen(false);
  room->UpdateTutorialDialog();
  EXPECT_FALSE(cardTutorialDialog->IsShown());
  EXPECT_FALSE(item->IsChecked());

  // Entered for a tutorial: no panel, and its menu item cannot be chosen.
  m_poShell->SetTutorialPanelOpen(true);
  m_poShell->GoToRoom(0, true);
  Frame();
  EXPECT_EQ(cardTutorialDialog, nullptr);
  EXPECT_FALSE(ItemEnabled(COMMAND_TUTORIAL_OPTION));
}

// A table of three: two computer opponents beside the user, the fourth seat
// empty.
class TurnMarker : public seattest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    StartWithAnna(3);
    EnterTable();
  }
  Plaque* PlaqueOf(int seat) { return m_poShell->GetCharacter(seat)->GetPlaque(); }
};

TEST_F(TurnMarker, SitsOnOnePlaqueAtATime) {
  ASSERT_NE(m_poShell->GetCharacter(2), nullptr);
  Room()->ShowTurnMarker(1);
  EXPECT_TRUE(PlaqueOf(1)->HasTag(CardRoom::TURN_MARKER_VIEW));
  Room()->ShowTurnMarker(2);
  EXPECT_FALSE(PlaqueOf(1)->HasTag(CardRoom::TURN_MARKER_VIEW));
  EXPECT_TRUE(PlaqueOf(2)->HasTag(CardRoom::TURN_MARKER_VIEW));

  // A seat without a figure: reported, and the marker stays where it was.
  ASSERT_EQ(m_poShell->GetCharacter(3), nullptr);
  const size_t mark = host::Headless().DebugText().size();
  Room()->ShowTurnMarker(3);
  EXPECT_NE(host::Headless().DebugText().find("Assert:", mark), std::string::npos);
  EXPECT_TRUE(PlaqueOf(2)->HasTag(CardRoom::TURN_MARKER_VIEW));

  Room()->HideTurnMarker();
  for (int seat = 0; seat < 3; ++seat) EXPECT_FALSE(PlaqueOf(seat)->HasTag(CardRoom::TURN_MARKER_VIEW)) << seat;
}

// A plaque at the window's foot keeps its marker above the menu bar, which
// would be drawn over it; higher up the marker hangs at its usual place.
TEST_F(TurnMarker, AtTheWindowsFootTheMarkerStaysAboveTheMenuBar) {
  Character* figure = m_poShell->GetCharacter(1);
  ASSERT_NE(figure, nullptr);
  const int barTop = m_poShell->GetMenuBarPosition().y;
  ASSERT_GT(barTop, 0);
  for (int y : {200, barTop - 75 - 30}) {
    figure->MoveTo(300, y);
    figure->Show(true, 0);
    Room()->ShowTurnMarker(1);
    Plaque* plaque = figure->GetPlaque();
    PlaqueTag* tag = plaque->GetTag(0);
    ASSERT_NE(tag, nullptr);
    EXPECT_LE(tag->GetY() + tag->GetHeight(), barTop) << y;
    if (y == 200) {
      EXPECT_EQ(tag->GetY(), plaque->GetY() + 50);
    }
    Room()->HideTurnMarker();
  }
}

TEST_F(TurnMarker, PlaquesSitUnderTheFigure) {
  Character* figure = m_poShell->GetCharacter(1);
  ASSERT_NE(figure, nullptr);
  Room()->PlacePlaque(figure->GetPlaque(), figure);
  EXPECT_EQ(figure->GetPlaque()->GetX(), figure->GetX() - 8);
  EXPECT_EQ(figure->GetPlaque()->GetY(), figure->GetY() + 75);
  EXPECT_EQ(Room()->GetPlaqueView(false), 2300620);
  EXPECT_EQ(Room()->GetPlaqueView(true), 2300621);
}

TEST_F(CardRoomTest, FindCardDisplayStopsAtTheFirstHiddenPicture) {
  ASSERT_NE(EnterTable(), nullptr);
  const CardCode a = MakeCard(ACEHIGH, SPADES), b = MakeCard(TWO, HEARTS);
  CardDisplay first(0), hidden(0), last(0);
  first.SetCard(a);
  first.MoveTo(100, 200);
  first.Show();
  hidden.SetCard(MakeCard(KING, CLUBS));
  hidden.Hide();
  last.SetCard(b);
  last.Show();
  CardDisplay* displays[] = {&first, &hidden, &last};
  EXPECT_EQ(CardRoom::FindCardDisplay(displays, 3, a), &first);
  EXPECT_EQ(CardRoom::FindCardDisplay(displays, 3, b), nullptr);
  const kivPoint pointer = CardRoom::GetPointerPosition(&first);
  EXPECT_EQ(pointer.x, 110);
  EXPECT_EQ(pointer.y, 212);
}

TEST_F(CardRoomTest, TheRoomsFaceSetIsTheUsersFrontDesign) {
  OwnTableRoom* room = EnterTable();
  ASSERT_NE(room, nullptr);
  const int32_t sets[] = {3150144, 3150140, 3150164, 3150168};
  for (int front = 0; front < 4; ++front) {
    m_poShell->SetCardFront(front);
    EXPECT_EQ(room->GetCardBack(), sets[front]) << front;
  }
}

// A game room of five empty parts that counts its redraws and notes whether
// the room script had gone when a part went.
bool g_bScriptGone = false;
bool g_bScriptGoneBeforeParts = false;
struct GonePart {
  ~GonePart() { g_bScriptGoneBeforeParts = g_bScriptGone; }
};
class NotingScript : public kivScript {
 public:
  ~NotingScript() override { g_bScriptGone = true; }
};
class CountingGameRoom : public CardGameRoom<GonePart, GonePart, GonePart, GonePart, GonePart> {
 public:
  CountingGameRoom() { m_pState = std::make_unique<GonePart>(); }
  void RefreshDisplay() override { ++refreshes; }
  int refreshes = 0;
};

TEST_F(CardRoomTest, AGameRoomRedrawsOnRefreshUnlessACardIsMovingAndStopsItsScriptBeforeItsParts) {
  LeaveShellRoom();
  g_bScriptGone = g_bScriptGoneBeforeParts = false;
  {
    CountingGameRoom room;
    room.Refresh();
    EXPECT_EQ(room.refreshes, 1);
    // A move runs as the room script's child: the table stays as it has it.
    room.SetScript(new NotingScript);
    room.GetScript()->SetChild(new kivScript);
    room.Refresh();
    EXPECT_EQ(room.refreshes, 1);
    room.GetScript()->SetChild(nullptr);
    room.Refresh();
    EXPECT_EQ(room.refreshes, 2);
  }
  EXPECT_TRUE(g_bScriptGoneBeforeParts);
}

// Parts with the usual members, and a room on them that counts its new
// games and its showings of changed seats.
struct UsualDisplay {
  void Refresh() { ++refreshes; }
  void OnButton(int id) { lastButton = id; }
  int refreshes = 0;
  int lastButton = -1;
};
struct UsualGame {
  void Step() { ++steps; }
  int steps = 0;
};
class UsualGameRoom : public CardGameRoom<GonePart, GonePart, UsualGame, GonePart, UsualDisplay> {
 public:
  UsualGameRoom() : CardGameRoom({.gameNumber = 7, .gameItem = 3107000}) {
    m_pGame = std::make_unique<UsualGame>();
    m_pDisplay = std::make_unique<UsualDisplay>();
  }
  using CardGameRoom::TakeTurnStep;
  void NewGame(bool) override { ++newGames; }
  void ShowChangedSeats() override { ++seatShows; }
  int newGames = 0;
  int seatShows = 0;
};

TEST_F(CardRoomTest, AGameRoomsUsualAnswersReachItsPartsAndChangedSeatsRestartOrShow) {
  LeaveShellRoom();
  UsualGameRoom room;
  EXPECT_EQ(room.GetGameNumber(), 7);
  room.RefreshDisplay();
  room.ButtonClicked(12);
  room.TakeTurnStep();
  EXPECT_EQ(room.GetDisplay()->refreshes, 1);
  EXPECT_EQ(room.GetDisplay()->lastButton, 12);
  EXPECT_EQ(room.GetGame()->steps, 1);
  // A change that needs a new game starts one and shows nothing; any other
  // shows the seats as they now are.
  room.OnSeatsChanged(true, -1);
  EXPECT_EQ(room.newGames, 1);
  EXPECT_EQ(room.seatShows, 0);
  room.OnSeatsChanged(false, -1);
  EXPECT_EQ(room.newGames, 1);
  EXPECT_EQ(room.seatShows, 1);
  // A room named by no ids answers as every room does.
  EXPECT_EQ(CountingGameRoom().GetGameNumber(), -1);
}

// A room that counts its turn steps.
class StepCountingRoom : public CardRoom {
 public:
  using CardRoom::StartTurnScript;
  int steps = 0;

 protected:
  void TakeTurnStep() override { ++steps; }
};

TEST_F(CardRoomTest, AMovesAnimationRunsInTheTurnScriptsPlaceAndItsEndCuesTheNextStep) {
  LeaveShellRoom();
  StepCountingRoom room;
  // Without a room script an animation is dropped, and ending one or cueing
  // the turn does nothing.
  g_bScriptGone = false;
  room.RunTurnScript(new NotingScript);
  EXPECT_TRUE(g_bScriptGone);
  room.EndTurnScript(0);
  room.CueTurn(0);

  kivScript* script = room.StartTurnScript();
  g_bScriptGone = false;
  auto* animation = new NotingScript;
  room.RunTurnScript(animation);
  EXPECT_EQ(script->GetChild(), animation);
  // While it runs the room script waits for no tick of its own.
  EXPECT_EQ(script->GetWakeTick(), 0);
  room.EndTurnScript(5);
  EXPECT_TRUE(g_bScriptGone);
  EXPECT_EQ(script->GetChild(), nullptr);
  EXPECT_EQ(script->GetNextState(), CardTurnScript::TURN_STATE);
  EXPECT_NE(script->GetWakeTick(), 0);
  script->Cue();
  EXPECT_EQ(room.steps, 1);
  room.SetScript(nullptr);
}

}  // namespace
