// The room's seats and plaques: which seat menu a click on an opponent opens,
// clearing a seat and moving the others forward, exchanging a seat's
// character, and where the plaques, their tags' balloons and the comment
// buttons go.
#include <gtest/gtest.h>

#include <set>

#include "kivlib/kivfont.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "seattesting.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/plaquetag.h"
#include "shell/revengebutton.h"
#include "shell/shellproducts.h"

namespace {

using namespace seattest;

// Two questions decide the menu. More occupied seats than the minimum adds Clear. The human and
// computer limits then choose between a person, a character or both: with no computers allowed a
// person is the one choice. The second and fourth rows differ just in the least number of humans:
// at 1 the single human place is spoken for and a character is offered, at 0 a person is offered
// too.
TEST(SeatMenu, TheOccupiedSeatsAndTheGamesCountsChooseTheMenu) {
  struct Case {
    int occupied, minPlayers, minHumans, maxHumans, maxComputers, menu;
  } cases[] = {
      // At the minimum nobody can be cleared.
      {2, 2, 1, 4, 0, MENU_SEAT_PERSON},
      {2, 2, 1, 1, 3, MENU_SEAT_CHARACTER},
      {2, 2, 1, 2, 3, MENU_SEAT_PERSON_OR_CHARACTER},
      {2, 2, 0, 1, 3, MENU_SEAT_PERSON_OR_CHARACTER},
      // Above it Clear comes first.
      {3, 2, 1, 4, 0, MENU_SEAT_CLEAR_OR_PERSON},
      {3, 2, 1, 1, 3, MENU_SEAT_CLEAR_OR_CHARACTER},
      {4, 2, 1, 2, 3, MENU_SEAT_ALL},
  };
  for (const Case& c : cases) {
    PlayerCounts counts;
    counts.minPlayers = c.minPlayers;
    counts.maxPlayers = 4;
    counts.minHumans = c.minHumans;
    counts.maxHumans = c.maxHumans;
    counts.maxComputers = c.maxComputers;
    EXPECT_EQ(Room::ChooseSeatMenu(c.occupied, counts), c.menu) << c.occupied << " " << c.maxHumans;
  }
}

// The occupied seats 1, 3 and 4 come first, then the empty ones 0 and 2, and each group keeps its
// own order. The list holds pointers, so the players themselves stay where they are in memory and
// just get new seat numbers.
TEST(SeatCompaction, OccupiedSeatsMoveForwardInOrderWithConsecutiveIndices) {
  Player players[5];
  const int32_t types[5] = {PLAYER_EMPTY, PLAYER_COMPUTER, PLAYER_EMPTY, PLAYER_PORTRAIT, PLAYER_COMPUTER};
  std::vector<Player*> seats;
  for (int i = 0; i < 5; ++i) {
    players[i].GetSettings().m_nPlayerType = types[i];
    players[i].SetSeat(i);
    seats.push_back(&players[i]);
  }
  Room::CompactSeats(seats);
  const std::vector<Player*> expected{&players[1], &players[3], &players[4], &players[0], &players[2]};
  EXPECT_EQ(seats, expected);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(seats[static_cast<size_t>(i)]->GetSeat(), i);
}

// Every test starts at a table with Anna in seat 0 and three computer opponents in seats 1 to 3.
// The records are emptied last, so boxes shown while the table was set up do not count in the
// tests.
class SeatTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    StartWithAnna();
    EnterTable();
    ASSERT_EQ(m_poShell->NumComputerPlayersInGame(), 3);
    host::Headless().ClearRecords();
  }
  // A left press on a seat's figure, in main-plane coordinates.
  void PressOn(int seat) {
    Character* figure = Seat(seat)->GetCharacter();
    // Figures are set 100 apart, seat 2 at x 220, and the press lands 10 inside the corner. The
    // room's handler is called directly, so this helper does not test whether the figure would
    // have been hit.
    figure->MoveTo(100 * seat + 20, 100);
    figure->Show(false, 0);
    kivEvent event;
    event.m_nType = EVT_MOUSE_DOWN;
    event.m_nX = figure->GetX() + 10;
    event.m_nY = figure->GetY() + 10;
    event.m_poPlane = m_poShell->pMainPlane;
    Room()->OnSeatClicked(event, figure);
  }
  // The character of each seat in order, with 0 written for an empty one, although an emptied seat
  // itself reports -1.
  std::vector<int32_t> Characters() {
    std::vector<int32_t> characters;
    for (int seat = 0; seat < m_poShell->GetNumSeats(); ++seat)
      characters.push_back(Seat(seat)->IsEmpty() ? 0 : Seat(seat)->GetCharacterNumber());
    return characters;
  }
};

TEST_F(SeatTest, AClickOnAnOpponentOpensTheSeatMenuForThatSeat) {
  PressOn(2);
  EXPECT_TRUE(Room()->IsMenuShown(MENU_SEAT_ALL));
  EXPECT_TRUE(Room()->IsSeatMenuUp());
  EXPECT_EQ(Room()->GetChosenSeat(), Seat(2));
  // The character commands then go to that seat.
  Room()->HideAllMenus();
  // The first character not yet at the table is picked, because one that is already seated would
  // be refused. The loop stops as soon as one is found.
  int32_t free = -1;
  for (int i = 0; i < m_poShell->GetNumAICharacters() && free == -1; ++i)
    if (!m_poShell->IsCharacterSeated(m_poShell->GetCharacterId(i))) free = m_poShell->GetCharacterId(i);
  Room()->MenuCommand(m_poShell->GetCharacterMenuCommand(free), MENU_SEAT_ALL);
  EXPECT_EQ(Seat(2)->GetCharacterNumber(), free);
  EXPECT_TRUE(Seat(2)->IsComputer());
  // Carrying out the choice ends it: the menu flag goes down and the chosen seat is forgotten, so
  // a later command cannot hit this seat by accident.
  EXPECT_FALSE(Room()->IsSeatMenuUp());
  EXPECT_EQ(Room()->GetChosenSeat(), nullptr);
  ASSERT_EQ(Room()->seatChanges.size(), 1u);
  // The room is told of the change with false and the new character. For a cleared seat the same
  // pair reads true and -1.
  EXPECT_EQ(Room()->seatChanges[0], std::make_pair(false, free));
}

TEST_F(SeatTest, OwnSeatsTutorialsAndOpenDialogsTakeNoClicks) {
  // Three presses are made, each under a different obstacle: the player's own seat, a running
  // tutorial and an open settings dialog. The checks at the end cover them together.
  PressOn(0);
  Room()->SetTutorialActive(true);
  PressOn(1);
  Room()->SetTutorialActive(false);
  Room()->OpenSettingsDialog(3, false);
  PressOn(1);
  Room()->CloseSettingsDialog();
  EXPECT_EQ(Room()->GetChosenSeat(), nullptr);
  EXPECT_FALSE(Room()->IsSeatMenuUp());
  // The loop relies on the ids of the seat menus being consecutive from the first to the last
  // named here.
  for (int menu = MENU_SEAT_ALL; menu <= MENU_SEAT_CHARACTER; ++menu) EXPECT_FALSE(Room()->IsMenuShown(menu));
}

TEST_F(SeatTest, WithoutComputerCharactersAClickAsksForAPerson) {
  struct NoCharacters : RoomShell {
    int GetNumAICharacters() override { return 0; }
  };
  DeleteShell();
  m_poShell = MakeShell<NoCharacters>();
  AddPictures();
  // Two seats are enough: Anna and, once seated below, Ben as the person whose seat is pressed.
  StartWithAnna(2);
  m_poGame->counts = {2, 2, 4, 1, 4, 0, 0};
  SeatPerson(1, "Ben", "user1.log");
  EnterTable();
  PressOn(1);
  // The seat stays chosen while the login dialog is open, and no menu is needed because a person
  // is the one thing left to choose.
  EXPECT_EQ(Room()->GetChosenSeat(), Seat(1));
  EXPECT_NE(g_poLoginDialog, nullptr);
}

TEST_F(SeatTest, ClearingASeatMovesTheOthersForwardAndStoresTheCount) {
  const std::vector<int32_t> before = Characters();
  // With the game over the seat is cleared without a question, which the check for boxes below
  // confirms.
  Room()->gameOver = true;
  Room()->SetChosenSeat(Seat(1));
  // The pointers are kept to show that the players themselves move up, instead of their characters
  // being copied from seat to seat.
  Player* second = Seat(2);
  Player* third = Seat(3);
  Room()->ClearChosenSeat();
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  // With seats a, b, c, d and seat 1 cleared, the row becomes a, c, d and an empty seat at the
  // end. Each player is also renumbered, so the number in a player matches its place.
  EXPECT_EQ(Characters(), (std::vector<int32_t>{before[0], before[2], before[3], 0}));
  EXPECT_EQ(Seat(1), second);
  EXPECT_EQ(Seat(2), third);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Seat(seat)->GetSeat(), seat);
  EXPECT_EQ(Room()->GetChosenSeat(), nullptr);
  ASSERT_EQ(Room()->seatChanges.size(), 1u);
  EXPECT_EQ(Room()->seatChanges[0], std::make_pair(true, -1));
  // The new number of players is Anna's, and in her profile.
  Player saved;
  // Loading the file into a new player proves that the count was written to disk and not just
  // changed in memory.
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettingByte(0), 3);
  // With the minimum seated the menu offers no Clear.
  Room()->gameOver = false;
  // Three are seated now, and raising the minimum to 3 puts the table at its minimum, where the
  // same press that could offer Clear must offer the menu without it.
  m_poGame->counts.minPlayers = 3;
  PressOn(1);
  EXPECT_TRUE(Room()->IsMenuShown(MENU_SEAT_PERSON_OR_CHARACTER));
}

TEST_F(SeatTest, AGameInProgressAsksBeforeASeatIsCleared) {
  const std::vector<int32_t> before = Characters();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  Room()->SetChosenSeat(Seat(2));
  Room()->ClearChosenSeat();
  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_GENERIC_WARNING"});
  EXPECT_EQ(Characters(), before);
  // A No drops the chosen seat as well, so the question has to start over with a new click.
  EXPECT_EQ(Room()->GetChosenSeat(), nullptr);
  EXPECT_TRUE(Room()->seatChanges.empty());
  // A room that refuses the change keeps the seat even after a Yes.
  Room()->confirm = false;
  Room()->SetChosenSeat(Seat(2));
  Room()->ClearChosenSeat();
  // The room's own refusal has the same outcome as a No: the characters stay as they were before
  // the first attempt.
  EXPECT_EQ(Characters(), before);
}

TEST_F(SeatTest, ACharacterAlreadyAtTheTableOrAtThatSeatChangesNothing) {
  const std::vector<int32_t> before = Characters();
  // The seat's own character: the choice just closes.
  Room()->SetChosenSeat(Seat(1));
  // Choosing the character that already sits there is not an error, so it ends quietly, without a
  // box and without a change reported.
  Room()->ChangeSeatCharacter(before[1]);
  EXPECT_EQ(Room()->GetChosenSeat(), nullptr);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  // Another seat's character: the player is told.
  Room()->ChangeSeatCharacterAt(1, before[2]);
  EXPECT_EQ(Captions(), std::vector<std::string>{"SID_SHELL_ALREADYINGAME_TITLE"});
  EXPECT_EQ(Characters(), before);
  // Neither attempt reaches the step that tells the room about a change.
  EXPECT_TRUE(Room()->seatChanges.empty());
}

TEST_F(SeatTest, SeatingAPersonCopiesThePlayerAndMakesTheFigure) {
  Player ben;
  ben.Init(7, PLAYER_PORTRAIT);
  Name(&ben, "Ben");
  // The seat must keep a copy: ben is a local that ends with this test body, while the table lasts
  // until the fixture is taken down.
  Room()->SetSeatPlayer(3, &ben);
  EXPECT_TRUE(Seat(3)->IsHuman());
  EXPECT_STREQ(Seat(3)->GetName(), "Ben");
  EXPECT_EQ(Seat(3)->GetSeat(), 3);
  EXPECT_NE(Seat(3)->GetCharacter(), nullptr);
  // Emptying the seat keeps a figure for it, without a character.
  Room()->SetSeatPlayer(3, nullptr);
  // A null player empties the seat. It is then no longer human, and its character number is -1.
  EXPECT_TRUE(Seat(3)->IsEmpty());
  EXPECT_EQ(Seat(3)->GetCharacterNumber(), -1);
}

TEST_F(SeatTest, PlaquesAndCommentButtonsSitUnderTheFigure) {
  Character* figure = Seat(1)->GetCharacter();
  figure->MoveTo(100, 50);
  Plaque* plaque = figure->GetPlaque();
  // A card room puts the plaque 8 left of the figure and 75 below its top.
  Room()->PlacePlaque(plaque, figure);
  EXPECT_EQ(plaque->GetX(), 92);
  EXPECT_EQ(plaque->GetY(), 125);
  // These follow PlacePlaque, since the texts are placed from the plaque's position. With the
  // plaque at 92, 125 the name starts at its left edge, the score 3 and the second score 6 to the
  // right.
  Room()->PlacePlaqueName(plaque, 0);
  Room()->PlacePlaqueScore(plaque, 0);
  Room()->PlacePlaqueScore2(plaque, 0);
  struct Placed {
    kivText* text;
    int x, y, width, height, font;
  } placed[] = {
      // The card games carry comment buttons: the name and score stand
      // higher to make room for them.
      {plaque->GetNameText(), 92, 125 + 13, 111, 19, 145},
      {plaque->GetScoreText(), 95, 125 + 21, 108, 15, 77},
      {plaque->GetScore2Text(), 98, 125 + 41, 108, 15, 77},
  };
  for (const Placed& p : placed) {
    EXPECT_EQ(p.text->GetX(), p.x);
    EXPECT_EQ(p.text->GetY(), p.y);
    EXPECT_EQ(p.text->GetLayoutWidth(), p.width);
    EXPECT_EQ(p.text->GetLayoutHeight(), p.height);
    EXPECT_EQ(p.text->GetFont(), p.font);
  }
  // The flag chooses the side: the left button stands 2 left of the plaque, the right one 92 to
  // the right of its edge, and both share the height of 37 below its top.
  EXPECT_EQ(Room()->GetCommentButtonX(1, true), 90);
  EXPECT_EQ(Room()->GetCommentButtonX(1, false), 184);
  EXPECT_EQ(Room()->GetCommentButtonY(1, true), 125 + 37);
  EXPECT_TRUE(Room()->CommentsAllowed());
  // A seat outside the seats is reported and answered for seat 0.
  const int x0 = Room()->GetCommentButtonX(0, true);
  EXPECT_EQ(Room()->GetCommentButtonX(9, true), x0);
  EXPECT_NE(DebugText().find("playerIndex >= 0 && playerIndex < shell->GetMaxPlayersInAnyGame()\troom\t1558"),
            std::string::npos);
  // A seat without a figure has no buttons.
  Seat(3)->DeleteCharacter();
  EXPECT_EQ(Room()->GetCommentButtonY(3, false), -1);
}

TEST_F(SeatTest, ATagsBalloonGrowsALineEvery23CharactersAndOpensTowardTheTable) {
  // A line is 20 high and the count is the length divided by 23, plus one: 22 gives one line, 23
  // already gives two, and 46 gives three.
  EXPECT_EQ(PlaqueTag::BalloonHeight(22), 20);
  EXPECT_EQ(PlaqueTag::BalloonHeight(23), 40);
  EXPECT_EQ(PlaqueTag::BalloonHeight(46), 60);

  Character* figure = Seat(1)->GetCharacter();
  Plaque* plaque = figure->GetPlaque();
  struct Case {
    int x;
    const char* text;
    int rectX, height;
  } cases[] = {{40, "Dealer", 135, 20}, {600, "Deals the next hand, always", 465, 40}};
  for (const Case& c : cases) {
    figure->MoveTo(c.x, 100);
    PlaqueTag tag(plaque);
    tag.Setup(2600716, c.text);
    EXPECT_TRUE(tag.IsHidden());
    // Showing the tag does not show its balloon; that takes a call of its own. Hiding the tag
    // takes the balloon with it.
    tag.Show();
    EXPECT_TRUE(tag.GetBalloonRect()->IsHidden());
    tag.ShowBalloon();
    const IntRect& rect = tag.GetBalloonRect()->GetRect();
    EXPECT_EQ(rect.left, c.rectX);
    EXPECT_EQ(rect.Height(), c.height);
    // The lower edge stays at 195, so a taller balloon grows upward: the top is 175 for one line
    // and 155 for two.
    EXPECT_EQ(rect.top, 100 + 25 + 70 - c.height);
    EXPECT_EQ(tag.GetBalloonText()->GetX(), c.rectX + 3);
    EXPECT_FALSE(tag.GetBalloonText()->IsHidden());
    tag.Hide();
    EXPECT_TRUE(tag.GetBalloonRect()->IsHidden());
  }
  // Tags come off by their view, or all at once.
  ASSERT_EQ(plaque->AddTag(2600716), 0);
  ASSERT_EQ(plaque->AddTag(2600717), 1);
  plaque->RemoveTag(2600716);
  EXPECT_FALSE(plaque->HasTag(2600716));
  EXPECT_TRUE(plaque->HasTag(2600717));
  plaque->RemoveAllTags();
  EXPECT_FALSE(plaque->HasTag(2600717));
}

TEST_F(SeatTest, TagsSitSideBySideOnThePlaqueAndAFourthIsRefused) {
  Plaque* plaque = Seat(1)->GetCharacter()->GetPlaque();
  plaque->RemoveAllTags();
  plaque->MoveTo(200, 300);
  const int32_t views[] = {2600716, 2600717, 2600000};
  // The row of tags is centred on 31 with 18 between neighbours. Adding one therefore moves those
  // before it: the first tag goes from 31 to 22 and then to 13, which is why each round checks
  // them all again.
  const std::vector<std::vector<int>> xs = {{31}, {22, 40}, {13, 31, 49}};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(plaque->AddTag(views[n], 0, nullptr), n);
    for (int k = 0; k <= n; ++k) {
      EXPECT_EQ(plaque->GetTag(k)->GetX(), 200 + xs[static_cast<size_t>(n)][static_cast<size_t>(k)]) << n << k;
      EXPECT_EQ(plaque->GetTag(k)->GetY(), 350);
      EXPECT_FALSE(plaque->GetTag(k)->IsHidden());
    }
  }
  // Both refusals give -1, but a repeated view is accepted silently while a fourth tag raises an
  // assertion. The repeat has to be tried first, while the debug text is still free of one.
  EXPECT_EQ(plaque->AddTag(2600717, 0, nullptr), -1);  // already there: no assertion
  EXPECT_EQ(DebugText().find("Assert: false"), std::string::npos);
  EXPECT_EQ(plaque->AddTag(2300607, 0, nullptr), -1);
  EXPECT_NE(DebugText().find("Assert: false"), std::string::npos);
  // The tags follow the plaque; a freed slot is taken again.
  plaque->RemoveTag(2600717);
  plaque->MoveTo(100, 100);
  // With slot 1 empty the two that are left are spaced as a pair, at 22 and 40 from the plaque.
  // They keep their slots 0 and 2, so a slot number is not a place in the row.
  EXPECT_EQ(plaque->GetTag(0)->GetX(), 122);
  EXPECT_EQ(plaque->GetTag(2)->GetX(), 140);
  EXPECT_EQ(plaque->AddTag(2600717, 0, nullptr), 1);
  plaque->RemoveAllTags();
}

TEST_F(SeatTest, RevengeReactionsPlayTheFiguresGestureWithItsSound) {
  Character* figure = Seat(1)->GetCharacter();
  const int32_t id = Seat(1)->GetCharacterNumber();
  const CharacterRow& row = g_aCharacterRows[m_poShell->FindCharacterRow(id)];
  struct Range {
    const char* name;
    int32_t first, last;
  } ranges[] = {{"PIE_IN_FACE", 2300608, 2300610}, {"BOXING_GLOVE", 2300611, 2300615},
                {"ELECTRIC_SHOCK", 2300616, 2300618}};
  std::set<int32_t> seen;
  // A fixed seed makes the random choices the same on every run, so sixty rounds either always or
  // never bring up all three reactions.
  GameDriver::Seed(5);
  for (int i = 0; i < 60; ++i) {
    figure->PlayRevengeReaction(nullptr, true);
    // The figure reports just the view it played, so the matching row of the gesture table is
    // found by that view.
    const CharacterGesture* played = nullptr;
    for (const CharacterGesture& g : row.gestures)
      if (g.view == figure->GetLastGesture()) played = &g;
    ASSERT_NE(played, nullptr) << id;
    EXPECT_EQ(played->kind, GESTURE_REVENGE);
    // Variants count from 0, so the one played must be below the number the table gives.
    EXPECT_LT(figure->GetLastGestureVariant(), played->variants);
    for (const Range& r : ranges) {
      // The sound is compared with the range of the gesture's own name; the other two ranges are
      // passed over.
      if (std::string(played->name) != r.name) continue;
      EXPECT_GE(figure->GetLastEffectSound(), r.first);
      EXPECT_LE(figure->GetLastEffectSound(), r.last);
    }
    // Passing true records this follow-up, whereas the button below leaves -1, meaning none.
    EXPECT_EQ(figure->GetLastFollowUp(), 1182);
    seen.insert(played->view);
  }
  EXPECT_EQ(seen.size(), 3u);  // each reaction comes up

  // The revenge button claims its press with 'r' and reacts without a
  // follow-up.
  RevengeButton button(figure);
  kivEvent press;
  press.m_nType = EVT_MOUSE_DOWN;
  button.LeftMouseDown(press);
  EXPECT_TRUE(press.m_bClaimed);
  EXPECT_EQ(press.m_cKey, 'r');
  EXPECT_EQ(figure->GetLastFollowUp(), -1);
}

TEST_F(SeatTest, ASeatedComputerShowsItsFigureInTheViewOfItsSide) {
  // Bart has a second picture for the right side of the table.
  constexpr int32_t BART = 0;
  Seat(1)->CreateCharacter(BART, nullptr, true, true, true);
  Character* figure = Seat(1)->GetCharacter();
  CharacterPart* head = figure->GetHead();
  CharacterPart* body = figure->GetBody();
  const int32_t base = g_aCharacterRows[m_poShell->FindCharacterRow(BART)].baseView;
  // Far enough right for the figure to count as being on the other side, whatever the width of the
  // plane.
  const int right = m_poShell->pMainPlane->GetWidth() - 120;
  struct Case {
    int x;
    bool left;
    int32_t view;
  } cases[] = {{20, true, base}, {right, false, base + 1}};
  for (const Case& c : cases) {
    // The figure is moved before it is shown, because its position decides which side it is on and
    // so whether the base view or the one after it is used.
    figure->MoveTo(c.x, 100);
    figure->Show(true, 0);
    EXPECT_EQ(figure->IsOnLeftSide(), c.left);
    EXPECT_EQ(figure->GetX(), c.x);
    EXPECT_EQ(body->GetX(), c.x);
    // The body shows the frames, the head rests at its last (clear) cel.
    EXPECT_EQ(head->GetView(), c.view);
    EXPECT_EQ(body->GetView(), c.view);
    // A last cel below zero is taken as 0.
    EXPECT_EQ(head->GetCel(), std::max(0, head->GetLastCel()));
    EXPECT_EQ(body->GetCel(), 0);
    EXPECT_TRUE(head->IsShown() && body->IsShown());
    EXPECT_EQ(head->GetPriority(), 111);
    EXPECT_EQ(figure->GetPriority(), 110);
  }
  figure->Hide(true);
  EXPECT_TRUE(figure->IsHidden());
  EXPECT_TRUE(body->IsHidden());

  // An empty seat shows no figure.
  Seat(1)->GetSettings().m_nPlayerType = PLAYER_EMPTY;
  figure->Show(true, 0);
  EXPECT_TRUE(figure->IsHidden());
}

TEST_F(SeatTest, OneFigureDrawsItsBodyAboveItsHead) {
  for (int32_t id : {5, 13}) {
    Seat(1)->CreateCharacter(id, nullptr, true, true, true);
    Character* figure = Seat(1)->GetCharacter();
    // The figure hands its priority on: the head takes 200 as it is, and the body goes one below
    // it at 199, or for character 5 one above it at 201.
    figure->SetPriority(200);
    EXPECT_EQ(figure->GetHead()->GetPriority(), 200);
    EXPECT_EQ(figure->GetBody()->GetPriority(), id == 5 ? 201 : 199) << id;
  }
}

TEST_F(SeatTest, AClickOnTheFigureReachesTheRoomThroughItsBody) {
  Character* figure = Seat(2)->GetCharacter();
  figure->MoveTo(220, 100);
  figure->Show(true, 0);
  kivEvent press;
  press.m_nType = EVT_MOUSE_DOWN;
  press.m_nModifiers = MOD_LEFT_BUTTON;
  press.m_nX = 220 + 50;
  press.m_nY = 100 + 78;
  // Asserted first, so that a point outside the figure is not mistaken for a broken path to the
  // room.
  ASSERT_TRUE(figure->HitTest(press));
  figure->GetBody()->HandleEvent(press);
  EXPECT_TRUE(press.m_bClaimed);
  // The copy carries over the position and the claim of the press. The claim has to be reset, or
  // the check after the release would pass without the release having been handled.
  kivEvent release = press;
  release.m_bClaimed = false;
  release.m_nType = EVT_MOUSE_UP;
  figure->GetBody()->HandleEvent(release);
  EXPECT_TRUE(release.m_bClaimed);
  // After press and release together the seat menu is up for seat 2, the same result as calling
  // the room's handler directly.
  EXPECT_TRUE(Room()->IsSeatMenuUp());
  EXPECT_EQ(Room()->GetChosenSeat(), Seat(2));
}

}  // namespace
