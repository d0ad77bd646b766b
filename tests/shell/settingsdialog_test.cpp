// The settings dialog: working copies of the seated players that reach the
// shell only on OK, the players page's seats and buttons, the restart
// question, the help line and the game page on its own tab.
#include <gtest/gtest.h>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "seattesting.h"
#include "shell/character.h"
#include "shell/facechoice.h"
#include "shell/settingsdialog.h"

namespace {

using namespace seattest;

// The tests play the user by calling the dialog's handlers with control ids, so no screen is
// needed. A seat's own control has the id of the first one plus the seat's number, counted from 0:
// seat 2's Clear button is ID_FIRST_CLEAR_BUTTON + 2.
class SettingsTest : public TableTest {
 protected:
  // Anna and three computers at a table of maxPlayers seats; the dialog open
  // at the players page.
  void Open(int players = 4, int maxPlayers = 4) {
    StartWithAnna(players, maxPlayers);
    EnterTable();
    // Boxes recorded while the table was being set up are dropped here, so that Captions() and
    // ShownBoxes() later hold only what the dialog raised.
    host::Headless().ClearRecords();
    Room()->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
    ASSERT_NE(g_poSettingsDialog, nullptr);
  }
  // The global is read afresh at each call. It is null once OK or Cancel has closed the dialog, so
  // a test checks it before it goes on through Dialog().
  SettingsDialog* Dialog() { return g_poSettingsDialog; }
  // This is the dialog's copy, while Seat(seat) is the shell's own player. The tests compare the
  // two to see on which side a change has landed.
  Player* Working(int seat) { return Dialog()->GetWorkingPlayer(seat); }
  kivButton* Button(int id) { return Dialog()->GetButton(id); }
  kivDropListButton* SeatControl(int seat) {
    return Dialog()->GetDropListButton(SettingsDialog::ID_FIRST_SEAT_CONTROL + seat);
  }
  // Chooses a computer character for a seat through its drop list.
  void ChooseCharacter(int seat, int32_t character) {
    // The press on the seat's control comes first, as it would with a mouse. The choice then
    // arrives as a menu command together with the id of the control it belongs to.
    Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_SEAT_CONTROL + seat);
    Dialog()->DropListChanged(m_poShell->GetCharacterMenuCommand(character),
                              SettingsDialog::ID_FIRST_SEAT_CONTROL + seat);
  }
  // Takes the first character in the shell's order that it does not report as seated. The callers
  // pass the result on without looking for -1, so they count on the shell knowing more characters
  // than the table holds.
  int32_t FreeCharacter() {
    for (int i = 0; i < m_poShell->GetNumAICharacters(); ++i)
      if (!m_poShell->IsCharacterSeated(m_poShell->GetCharacterId(i))) return m_poShell->GetCharacterId(i);
    return -1;
  }
  // An empty seat is entered as 0 instead of being left out. Every character thus keeps its
  // position, and comparing two lists shows a move between seats as well as a replacement.
  std::vector<int32_t> ShellCharacters() {
    std::vector<int32_t> characters;
    for (int seat = 0; seat < m_poShell->GetNumSeats(); ++seat)
      characters.push_back(Seat(seat)->IsEmpty() ? 0 : Seat(seat)->GetCharacterNumber());
    return characters;
  }
  // The help line's text for a mouse move over the centre of a feature.
  std::string HelpOver(kivFeature* feature) {
    // The event goes straight to the help line, not through the dialog. A null feature gives the
    // point (2, 2), which the tests count on being over no control.
    kivEvent event;
    event.m_nType = EVT_MOUSE_MOVE;
    event.m_nX = feature ? feature->GetX() + feature->GetWidth() / 2 : 2;
    event.m_nY = feature ? feature->GetY() + feature->GetHeight() / 2 : 2;
    event.m_poPlane = Dialog();
    Dialog()->GetHelpLine()->HandleEvent(event);
    return Dialog()->GetHelpLine()->GetText();
  }
};

TEST_F(SettingsTest, TheSeatsShowTheWorkingPlayersWithTheirControls) {
  Open();
  EXPECT_TRUE(Dialog()->GetPlayersTab()->IsChecked());
  for (int seat = 0; seat < 4; ++seat) {
    ASSERT_NE(SeatControl(seat), nullptr) << seat;
    // Nothing has been edited yet, so each working copy must still carry the name of the shell's
    // player at the same seat.
    EXPECT_STREQ(Dialog()->GetText(seat)->GetText(), Seat(seat)->GetName()) << seat;
    EXPECT_NE(Dialog()->GetView(seat), nullptr) << seat;
    ASSERT_NE(Working(seat)->GetCharacter(), nullptr) << seat;
    // The figures stand in two columns: seats 0 and 3 at x 12, seats 1 and 2 at x 265.
    EXPECT_EQ(Working(seat)->GetCharacter()->GetX(), seat == 1 || seat == 2 ? 265 : 12) << seat;
  }
  // Seat 1 is the signed-in player's: a Face button, a disabled control and
  // never a Clear button; the computers have a biography and a check box.
  EXPECT_FALSE(SeatControl(0)->IsEnabled());
  EXPECT_NE(Button(SettingsDialog::ID_FIRST_FACE_BUTTON), nullptr);
  EXPECT_EQ(Button(SettingsDialog::ID_FIRST_CLEAR_BUTTON), nullptr);
  for (int seat = 1; seat < 4; ++seat) {
    EXPECT_TRUE(SeatControl(seat)->IsEnabled());
    EXPECT_NE(Button(SettingsDialog::ID_FIRST_BIO_BUTTON + seat), nullptr);
    EXPECT_NE(Dialog()->GetCheckBox(SettingsDialog::ID_FIRST_PREFERRED_BOX + seat), nullptr);
    EXPECT_NE(Button(SettingsDialog::ID_FIRST_CLEAR_BUTTON + seat), nullptr);
  }
  // Four seats: no page buttons.
  EXPECT_EQ(Button(SettingsDialog::ID_FIRST_PAGE), nullptr);
  EXPECT_EQ(Button(SettingsDialog::ID_SECOND_PAGE), nullptr);
}

TEST_F(SettingsTest, AtTheGamesMinimumNoSeatCanBeCleared) {
  Open();
  // Both presses name seat 1 on purpose. After the first, the computers behind it move forward, so
  // the second clears the one that began at seat 2. What remains is the computer from seat 3, now
  // at seat 1, and the shell still has it at Seat(3).
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 1);
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 1);
  // Two left (the minimum): the later computer moved forward, no Clear.
  EXPECT_EQ(Dialog()->CountSeatedPlayers(), 2);
  EXPECT_EQ(Working(1)->GetCharacterNumber(), Seat(3)->GetCharacterNumber());
  EXPECT_TRUE(Working(2)->IsEmpty());
  // At the minimum the buttons do not exist at all. A button that was merely disabled would fail
  // this check.
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Button(SettingsDialog::ID_FIRST_CLEAR_BUTTON + seat), nullptr);
  // Seat 2 is now empty and offers to add a player, while seat 1 is taken and offers to replace
  // its computer.
  EXPECT_STREQ(SeatControl(2)->GetLabelText(), GetString("SID_SHELL_ADD"));
  EXPECT_STREQ(SeatControl(1)->GetLabelText(), GetString("SID_SHELL_REPLACE"));
  EXPECT_EQ(Dialog()->GetView(2), nullptr);
}

TEST_F(SettingsTest, PageButtonsComeWithMoreThanFourSeatsOnceFourAreTaken) {
  // With three players at six seats the page buttons are already made, but stay hidden as long as
  // one of the first four seats is free.
  Open(3, 6);
  kivButton* first = Button(SettingsDialog::ID_FIRST_PAGE);
  kivButton* second = Button(SettingsDialog::ID_SECOND_PAGE);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->IsHidden());
  EXPECT_TRUE(second->IsHidden());
  // Seat 3 is the free one, and filling it brings the count from three to four. The same button
  // objects then appear, so the pointers fetched above stay in use.
  ChooseCharacter(3, FreeCharacter());
  EXPECT_EQ(Dialog()->CountSeatedPlayers(), 4);
  EXPECT_FALSE(first->IsHidden());
  EXPECT_FALSE(second->IsHidden());
  EXPECT_FALSE(first->IsEnabled());
  // The second page: seats 5 and 6 in the first cells, seats 1 to 4 hidden.
  Dialog()->ButtonClicked(SettingsDialog::ID_SECOND_PAGE);
  // Pages count from 0, so page 1 holds seats 4 and 5.
  EXPECT_EQ(Dialog()->GetSeatPage(), 1);
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_FALSE(second->IsEnabled());
  EXPECT_TRUE(SeatControl(0)->IsHidden());
  EXPECT_FALSE(SeatControl(4)->IsHidden());
  // A seat on the other page has no figure at all. Changing tabs is different: there the figure is
  // kept and only hidden.
  EXPECT_EQ(Working(0)->GetCharacter(), nullptr);
  EXPECT_EQ(SeatControl(4)->GetX(), SeatControl(0)->GetX());
}

TEST_F(SettingsTest, CancelLeavesTheShellsPlayersUntouched) {
  Open();
  const std::vector<int32_t> before = ShellCharacters();
  // The user files are compared as well as the seats, because a cancelled dialog must not write a
  // profile either.
  const auto files = UserFiles();
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 1);
  ChooseCharacter(2, FreeCharacter());
  // Checked before Cancel too: the edits must not have reached the shell even while the dialog is
  // open.
  EXPECT_EQ(ShellCharacters(), before);
  Dialog()->ButtonClicked(SettingsDialog::ID_CANCEL);
  EXPECT_EQ(g_poSettingsDialog, nullptr);
  EXPECT_EQ(ShellCharacters(), before);
  EXPECT_EQ(UserFiles(), files);
  EXPECT_EQ(Room()->newGames, 0);
}

TEST_F(SettingsTest, AChangedCountAfterTheGameStartsANewGameWithoutAsking) {
  Open();
  // With the game over there is nothing to lose by a restart, so OK goes through without a box.
  Room()->gameOver = true;
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 3);
  Dialog()->ButtonClicked(SettingsDialog::ID_OK);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(g_poSettingsDialog, nullptr);
  EXPECT_EQ(m_poShell->NumPlayersInGame(), 3);
  // The new number is kept in the user's settings as well as at the table.
  EXPECT_EQ(m_poShell->GetUser()->GetSettings().m_aNumPlayers[0], 3);
  EXPECT_EQ(Room()->newGames, 1);
}

TEST_F(SettingsTest, DuringAGameTheRestartIsAskedAndNoKeepsEveryChange) {
  Open();
  const std::vector<int32_t> before = ShellCharacters();
  const int32_t chosen = FreeCharacter();
  ChooseCharacter(1, chosen);
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 3);
  // The answer has to be queued before OK is pressed, because the box is asked and answered inside
  // that call.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  Dialog()->ButtonClicked(SettingsDialog::ID_OK);
  ASSERT_EQ(Captions(), std::vector<std::string>{GetString("SID_SHELL_GAMEWILLRESTART")});
  // No returns to the open dialog with both edits intact: the character chosen at seat 1 and the
  // cleared seat 3. The shell's players are still the old ones.
  ASSERT_NE(g_poSettingsDialog, nullptr);
  EXPECT_EQ(Working(1)->GetCharacterNumber(), chosen);
  EXPECT_EQ(Dialog()->CountSeatedPlayers(), 3);
  EXPECT_EQ(ShellCharacters(), before);
  // Yes seats them and starts again.
  Dialog()->ButtonClicked(SettingsDialog::ID_OK);
  EXPECT_EQ(g_poSettingsDialog, nullptr);
  EXPECT_EQ(Seat(1)->GetCharacterNumber(), chosen);
  EXPECT_EQ(m_poShell->NumPlayersInGame(), 3);
  EXPECT_EQ(Room()->newGames, 1);
}

TEST_F(SettingsTest, AGamePageNeedingARestartAsksEvenWithTheSamePlayers) {
  Open();
  Room()->gameOver = true;
  // A finished game let a changed count through without a question in an earlier test. Here the
  // players are unchanged too, so it must be this flag that brings the box.
  Room()->needsRestart = true;
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  Dialog()->ButtonClicked(SettingsDialog::ID_OK);
  EXPECT_EQ(Captions().size(), 1u);
  EXPECT_NE(g_poSettingsDialog, nullptr);
}

TEST_F(SettingsTest, AComputerAlreadySeatedIsRefusedWithItsMessage) {
  Open();
  // Seat 2's character is offered to seat 1, which would put the same computer at the table twice.
  const int32_t taken = Seat(2)->GetCharacterNumber();
  const int32_t mine = Working(1)->GetCharacterNumber();
  ChooseCharacter(1, taken);
  ASSERT_EQ(Captions(), std::vector<std::string>{GetString("SID_SHELL_ALREADYINGAME_TITLE")});
  EXPECT_EQ(Working(1)->GetCharacterNumber(), mine);
  // Its own character again is no change and no message.
  host::Headless().ClearRecords();
  ChooseCharacter(1, mine);
  EXPECT_TRUE(Captions().empty());
  EXPECT_EQ(Working(1)->GetCharacterNumber(), mine);
}

TEST_F(SettingsTest, AFaceForOnePersonReachesEverySeatOfThatPersonOnOk) {
  StartWithAnna(2);
  // Without computers allowed, the second seat can be a person's. It is given the same name and
  // profile file as the first, so one person holds both seats.
  m_poGame->counts.maxComputers = 0;
  SeatPerson(1, "Anna", "user1.log");
  EnterTable();
  Room()->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_FACE_BUTTON + 1);
  ASSERT_NE(g_poFaceChoiceDialog, nullptr);
  // The edited seat tells ApplyFaceChoice whose face was chosen. It is -1 again once the choice
  // has been applied.
  EXPECT_EQ(Dialog()->GetEditedSeat(), 1);
  Dialog()->ApplyFaceChoice(PLAYER_PORTRAIT, 9, "");
  EXPECT_EQ(g_poFaceChoiceDialog, nullptr);
  EXPECT_EQ(Dialog()->GetEditedSeat(), -1);
  // The choice was made for seat 1, yet both working copies take it because they belong to one
  // person. The shell's player keeps the old portrait until OK.
  for (int seat = 0; seat < 2; ++seat) EXPECT_EQ(Working(seat)->GetSettings().m_nPortraitIndex, 9) << seat;
  EXPECT_NE(Seat(0)->GetSettings().m_nPortraitIndex, 9);
  Dialog()->ButtonClicked(SettingsDialog::ID_OK);
  for (int seat = 0; seat < 2; ++seat) EXPECT_EQ(Seat(seat)->GetSettings().m_nPortraitIndex, 9) << seat;
  // A fresh Player loaded from the file shows that OK also saved the portrait, not just changed
  // the players in memory.
  Player saved;
  ASSERT_TRUE(saved.Load("user1.log"));
  EXPECT_EQ(saved.GetSettings().m_nPortraitIndex, 9);
}

TEST_F(SettingsTest, AProfileThatCannotBeReadLeavesTheSeatAsItWas) {
  Open();
  // The damaged file is written before the list of files is taken, so it stands in both lists and
  // any difference comes from SeatPlayer.
  m_root.Write("user/user5.log", "damaged");
  const int32_t before = Working(2)->GetCharacterNumber();
  const auto files = UserFiles();
  // SeatPlayer works on the edited seat, which pressing a seat's control would otherwise set. It
  // is set again below for the second attempt.
  Dialog()->SetEditedSeat(2);
  Dialog()->SeatPlayer("user5.log", PLAYER_PORTRAIT, 3, "");
  EXPECT_EQ(Captions(), std::vector<std::string>{GetString("SID_SHELL_PROFILENOTREAD_TITLE")});
  EXPECT_TRUE(Working(2)->IsComputer());
  EXPECT_EQ(Working(2)->GetCharacterNumber(), before);
  EXPECT_EQ(UserFiles(), files);
  // A good profile seats its person.
  SeatPerson(3, "Ben", "user3.log");
  Dialog()->SetEditedSeat(2);
  Dialog()->SeatPlayer("user3.log", PLAYER_PORTRAIT, 4, "");
  EXPECT_TRUE(Working(2)->IsHuman());
  EXPECT_STREQ(Working(2)->GetName(), "Ben");
  EXPECT_TRUE(Dialog()->IsHumanNameSeated("Ben"));
  EXPECT_TRUE(m_poShell->IsPlayerNameInUse(Working(2)));
}

TEST_F(SettingsTest, TheTitleNamesThePlayersWhenTheGameHasNoSettings) {
  StartWithAnna();
  EnterTable();
  // This has to be set before the dialog opens. The game page is then asked for on purpose,
  // although the game has none to show.
  Room()->noGameSettings = true;
  Room()->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  char expected[256];
  std::snprintf(expected, sizeof expected, GetString("SID_SHELL_GAMEPLAYERS_FORMAT"), "Test Hearts");
  bool found = false;
  // The title is looked for among all of the dialog's texts, so the test does not depend on its
  // position in the list.
  for (int i = 0; i < Dialog()->m_oTexts.Size(); ++i)
    found = found || std::string(Dialog()->m_oTexts.AtAs<kivText>(i)->GetText()) == expected;
  EXPECT_TRUE(found) << expected;
  EXPECT_FALSE(Dialog()->GetGameTab()->IsEnabled());
  EXPECT_TRUE(Dialog()->GetGameTab()->IsHidden());
}

TEST_F(SettingsTest, TheHelpLineNamesTheControlUnderTheMouse) {
  Open();
  EXPECT_EQ(HelpOver(Button(SettingsDialog::ID_OK)), GetString("SID_SHELL_SETTINGS_ROLLOVER1"));
  EXPECT_EQ(HelpOver(Button(SettingsDialog::ID_CANCEL)), GetString("SID_SHELL_SETTINGS_ROLLOVER2"));
  // Seat 0's control is disabled, yet the help line still explains it.
  EXPECT_EQ(HelpOver(SeatControl(0)), GetString("SID_SHELL_SETTINGS_ROLLOVER11"));
  // The table allows computers and two people.
  EXPECT_EQ(HelpOver(SeatControl(1)), GetString("SID_SHELL_SETTINGS_ROLLOVER6"));
  EXPECT_EQ(HelpOver(Button(SettingsDialog::ID_FIRST_FACE_BUTTON)), GetString("SID_SHELL_SETTINGS_ROLLOVER7"));
  EXPECT_EQ(HelpOver(Button(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 2)), GetString("SID_SHELL_SETTINGS_ROLLOVER8"));
  EXPECT_EQ(HelpOver(Button(SettingsDialog::ID_FIRST_BIO_BUTTON + 2)), GetString("SID_SHELL_SETTINGS_ROLLOVER9"));
  // Seat 3 is the last one, so clearing it moves no other computer. Its control now belongs to an
  // empty seat and gets a different help text.
  Dialog()->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 3);
  EXPECT_EQ(HelpOver(SeatControl(3)), GetString("SID_SHELL_SETTINGS_ROLLOVER3"));
  // Over nothing the line empties.
  EXPECT_EQ(HelpOver(nullptr), "");
}

TEST_F(SettingsTest, APressOnAComputerFigureGreets) {
  Open();
  Character* figure = Working(1)->GetCharacter();
  ASSERT_NE(figure, nullptr);
  // The count is taken first because only the difference matters: the press must add exactly one
  // request, whatever the figure was asked before.
  const int requests = figure->GetRequestCount();
  kivEvent event;
  event.m_nType = EVT_MOUSE_DOWN;
  event.m_nX = figure->GetX() + 10;
  event.m_nY = figure->GetY() + 10;
  event.m_nModifiers = MOD_LEFT_BUTTON;
  event.m_poPlane = Dialog();
  Dialog()->HandleEvent(event);
  ASSERT_EQ(figure->GetRequestCount(), requests + 1);
  const LipSyncRequest& request = figure->GetLastRequest();
  // The situation itself stays -1, so the greeting is carried by the alternative one, whose chance
  // of 1.0 makes it certain. Either of two numbers is accepted.
  EXPECT_EQ(request.situation, -1);
  EXPECT_TRUE(request.alternativeSituation == 1079 || request.alternativeSituation == 1074);
  EXPECT_EQ(request.alternativeChance, 1.0);
}

TEST_F(SettingsTest, TheSeatsFiguresGoWithThePlayersTab) {
  Open();
  Character* figure = Working(1)->GetCharacter();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->IsShown());
  // The pointer stays good across the change of tabs, since the figure is hidden and shown again
  // rather than made anew.
  Dialog()->GetGameTab()->Check();
  EXPECT_TRUE(figure->IsHidden());
  EXPECT_TRUE(SeatControl(1)->IsHidden());
  Dialog()->GetPlayersTab()->Check();
  EXPECT_TRUE(figure->IsShown());
  EXPECT_FALSE(SeatControl(1)->IsHidden());
}

}  // namespace
