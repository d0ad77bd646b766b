// The casino's own answers of the shared settings family: the game-players
// page's card and bank per person and the tournament's stake, the
// environment dialog's casino options and restart warning, the sign-in's
// card and held tournament bankroll, the setup wizard's pages, the overall
// figures and the gamblers' own biographies.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "casino/casinoenvironmentdialog.h"
#include "casino/casinologindialog.h"
#include "casino/casinoplayer.h"
#include "casino/casinoroom.h"
#include "casino/casinosettingsdialog.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/biographydialog.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/setupwizarddialog.h"
#include "shell/shelldialogs.h"
#include "tests/casino/casinotesting.h"

namespace {

// Drives the casino's settings, environment, sign-in, biography and wizard dialogs without a
// screen, and checks the money, levels and options they show and store. The fixture starts a
// shell, and most tests then seat one saved person, open a dialog through the current room and
// take it from the global pointer that holds it. Clicks and box changes go in by control id, and
// results are read from the controls, the dialog's working players or the user's bank. Message
// boxes take their answers from a queue that must be filled before the click that raises them, and
// shown boxes pile up until the records are cleared.
std::string Bank(const char* amount) { return std::string(GetString("SID_SHELL_BANK_COLON")) + " " + amount; }

// A missing dialog, a missing control and a control without text all come back as "(none)", so a
// comparison fails with a readable message instead of a crash. Tests that must prove a control is
// absent ask GetText directly, since this helper cannot tell the three apart.
std::string TextOf(kivDialogBox* dialog, int id) {
  kivText* text = dialog ? dialog->GetText(id) : nullptr;
  return text && text->GetText() ? text->GetText() : "(none)";
}

class CasinoSettingsTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    // The base world has to stand before a shell is made in it. Every test of this fixture
    // therefore begins with a casino that is already started.
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
  }

  // Null when there is no current room or it is not a casino room. EnterTable asserts on that,
  // while the open helpers below use the result unchecked, so they need a casino room to be
  // current.
  CasinoRoom* Room() { return dynamic_cast<CasinoRoom*>(GetCurrentRoom()); }
  CasinoPlayer* User() { return shell->GetCasinoPlayer(0); }

  // Maud at seat 0 with a bankroll and her profile on disk; at the table
  // the computer gamblers take the other seats.
  void SeatMaud(int bankroll) {
    CasinoPlayer* user = User();
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetProfilePath("user0.log");
    // Whole dollars, no cents: 3000 here is what the dialogs show as $3,000.00.
    user->SetBankroll(MakeMoney(bankroll, 0));
    // Saving comes last so that the file holds the name and the bankroll. A failed assertion in a
    // helper like this one returns from the helper only, and the calling test runs on.
    ASSERT_TRUE(user->Save());
  }
  // Goes through the setup room to the table. Call it after SeatMaud and after any settings the
  // dialogs should find, because the dialogs opened later show what the user holds by then.
  void EnterTable() {
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    m_oDriver.EnterGame(0, 1);
    ASSERT_NE(Room(), nullptr);
  }
  // The dialog stays in g_poSettingsDialog, and the returned pointer is only a view of it. It is
  // no longer usable once OK or Cancel has emptied that slot. Null means that no dialog opened or
  // that it was not the casino's own kind.
  CasinoSettingsDialog* OpenPlayers() {
    Room()->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
    return dynamic_cast<CasinoSettingsDialog*>(g_poSettingsDialog);
  }
  CasinoEnvironmentDialog* OpenEnvironment() {
    Room()->OpenEnvironmentDialog();
    return dynamic_cast<CasinoEnvironmentDialog*>(g_poEnvironmentDialog);
  }
  // Sets the box to a given state whatever it was before, without going through a click. Nothing
  // reaches the user's settings until the dialog saves.
  void SetBox(kivDialogBox* dialog, int id, bool on) {
    kivCheckBox* box = dialog->GetCheckBox(id);
    ASSERT_NE(box, nullptr) << id;
    if (on)
      box->Check();
    else
      box->Uncheck();
  }
  // A profile file of the casino as a player left it.
  void WriteProfile(const char* file, const char* name, int bankroll, int hold) {
    CasinoPlayer player;
    player.Init(0, PLAYER_PORTRAIT);
    std::snprintf(player.GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
    player.SetProfilePath(file);
    // This is a local copy of the bank. The changed amounts reach the player only through
    // StoreBank, which must therefore run before Save.
    CasinoPlayerBank bank = player.GetBank();
    bank.bankroll = MakeMoney(bankroll, 0);
    bank.tournamentHold = MakeMoney(hold, 0);
    player.StoreBank(bank);
    ASSERT_TRUE(player.Save());
  }

  // Made anew for each test by SetUp. The biography test deletes it and makes another, so a player
  // or room pointer taken earlier must not be kept across that.
  CasinoShell* shell = nullptr;
};

// --- The game-players page ------------------------------------------------------

TEST_F(CasinoSettingsTest, APersonsSeatShowsTheCardAndBankAComputersNeither) {
  SeatMaud(3000);
  // Set before the dialog opens, because the dialog works on its own player for the seat and the
  // test expects that one to show level 2.
  User()->SetLevel(2);
  EnterTable();
  ASSERT_TRUE(shell->GetPlayer(1) && shell->GetPlayer(1)->IsComputer());
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  // The card and the bank text share one number, the first card id plus the seat, and are told
  // apart only by asking for a view or a text. Seat 1 holds a computer, so the same number plus 1
  // finds neither.
  kivView* card = dialog->GetView(CasinoSettingsDialog::ID_FIRST_CARD);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetView(), CasinoSettingsDialog::CARD_VIEW);
  // The test world has no pictures, and a view's cel is held within its
  // picture's cels: the working player's level is what the cel is set to.
  auto* working = dynamic_cast<CasinoPlayer*>(dialog->GetWorkingPlayer(0));
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->GetLevel(), 2);
  EXPECT_EQ(TextOf(dialog, CasinoSettingsDialog::ID_FIRST_CARD), Bank("$3,000.00"));
  EXPECT_EQ(dialog->GetView(CasinoSettingsDialog::ID_FIRST_CARD + 1), nullptr);
  EXPECT_EQ(dialog->GetText(CasinoSettingsDialog::ID_FIRST_CARD + 1), nullptr);
  // The seat emptied: its card and bank go with the person.
  dialog->HideSeatControls(0);
  EXPECT_EQ(dialog->GetView(CasinoSettingsDialog::ID_FIRST_CARD), nullptr);
  EXPECT_EQ(dialog->GetText(CasinoSettingsDialog::ID_FIRST_CARD), nullptr);
}

TEST_F(CasinoSettingsTest, APersonSeatedInATournamentStakesTheBuyInAndHoldsTheRest) {
  SeatMaud(12000);
  EnterTable();
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  // The working player is the dialog's own stand for seat 0. The stake is checked on it, before
  // any OK.
  auto* working = dynamic_cast<CasinoPlayer*>(dialog->GetWorkingPlayer(0));
  ASSERT_NE(working, nullptr);
  // Outside a tournament a seat change leaves the money alone.
  dialog->OnSeatChanged(0);
  EXPECT_EQ(working->GetBankrollDollars(), 12000);
  // Switched on while the dialog is already open, so the same call on the same player shows both
  // behaviours: 12000 untouched before, split after.
  shell->GetState().tournamentStarting = true;
  shell->GetState().tournamentStake = 5000;
  dialog->OnSeatChanged(0);
  // The buy-in of 5000 becomes the playing bankroll and 12000 - 5000 = 7000 is the remainder. The
  // hold keeps the full 12000, the stake included, not just the 7000.
  EXPECT_EQ(working->GetBankrollDollars(), 5000);
  EXPECT_EQ(working->GetHeldRemainder().dollars, 7000);
  EXPECT_EQ(working->GetTournamentHold().dollars, 12000);
}

// While a round is on, emptying a seat asks the restart question: No keeps
// the dialog open with nothing applied, Yes closes it.
TEST_F(CasinoSettingsTest, ASeatEmptiedDuringTheGameAsksTheRestartQuestion) {
  SeatMaud(3000);
  EnterTable();
  // Puts a hand in progress on the table. Without it the room might count the game as over, and
  // then OK would ask nothing.
  casinotest::HoldAHandOnTheTable();
  ASSERT_FALSE(Room()->IsGameOver());
  // Taken before the dialog opens, as the mark for both counts below: the dialog's own count drops
  // by one at the clear button, while the shell's count must stay here until the question is
  // answered with Yes.
  const int seated = shell->NumPlayersInGame();
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  dialog->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 1);
  ASSERT_EQ(dialog->CountSeatedPlayers(), seated - 1);
  host::Headless().ClearRecords();
  // Queued before the click, since the question is asked and answered inside the OK press itself.
  // The records were cleared just above so that box 0 can only be this question.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(SettingsDialog::ID_OK);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, GetString("SID_SHELL_CHANGESWILLRESTART"));
  EXPECT_EQ(g_poSettingsDialog, dialog);
  EXPECT_EQ(shell->NumPlayersInGame(), seated);
  // The same dialog is still open with seat 1 still emptied, so pressing OK again is enough to
  // raise the question a second time.
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(SettingsDialog::ID_OK);
  EXPECT_EQ(g_poSettingsDialog, nullptr);
}

// With the game over (the setup room), a seat emptied starts the next game
// at once: no question, and the dialog closes.
TEST_F(CasinoSettingsTest, GameOverWithASeatEmptiedStartsWithoutAQuestion) {
  SeatMaud(3000);
  m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
  ASSERT_TRUE(Room()->IsGameOver());
  // Maud and a gambler at the table.
  Player* gambler = shell->GetPlayer(1);
  // Seated straight in the shell, because no table has been entered. This makes two players in the
  // game and gives the dialog a seat 1 that can be emptied.
  gambler->Init(1, PLAYER_COMPUTER);
  gambler->SetCharacter(19);
  ASSERT_EQ(shell->NumPlayersInGame(), 2);
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->CountSeatedPlayers(), 2);
  dialog->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + 1);
  ASSERT_EQ(dialog->CountSeatedPlayers(), 1);
  host::Headless().ClearRecords();
  dialog->ButtonClicked(SettingsDialog::ID_OK);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(g_poSettingsDialog, nullptr);
}

// The seat lists of the casino number a person 100075 and the gamblers
// 100076 + their number; the card games' person command (100079) does not
// open the sign-in here.
TEST_F(CasinoSettingsTest, TheSeatListsCommandsAreTheCasinos) {
  SeatMaud(3000);
  EnterTable();
  struct Case {
    int command;
    int character;  // -1: the sign-in opens
  } const cases[] = {{100095, 19}, {100104, 28}, {100075, -1}};
  for (const Case& c : cases) {
    CasinoSettingsDialog* dialog = OpenPlayers();
    ASSERT_NE(dialog, nullptr);
    // Every seat but the first is emptied, so whatever seat 2 holds afterwards came from the
    // command. The person's case relies on it too: there the seat must still be empty while the
    // sign-in is open.
    for (int seat = 1; seat < SettingsDialog::MAX_SEATS; ++seat)
      dialog->ButtonClicked(SettingsDialog::ID_FIRST_CLEAR_BUTTON + seat);
    if (c.character >= 0) {
      ASSERT_EQ(shell->GetCharacterMenuCommand(c.character), c.command);
    }
    // The seat is given twice, as the edited seat and within the control id, and both must name
    // seat 2.
    dialog->SetEditedSeat(2);
    dialog->DropListChanged(c.command, SettingsDialog::ID_FIRST_SEAT_CONTROL + 2);
    Player* player = dialog->GetWorkingPlayer(2);
    if (c.character >= 0) {
      EXPECT_TRUE(player->IsComputer()) << c.command;
      EXPECT_EQ(player->GetCharacterNumber(), c.character) << c.command;
      EXPECT_EQ(g_poLoginDialog, nullptr) << c.command;
    } else {
      EXPECT_TRUE(player->IsEmpty());
      EXPECT_NE(g_poLoginDialog, nullptr);
      // The sign-in is removed by hand before the settings dialog closes. Left in its slot, it
      // would make the check for 100079 after the loop fail.
      DisposeDialogSlot(g_poLoginDialog);
    }
    // Closes the dialog so that each case opens a fresh one.
    dialog->ButtonClicked(SettingsDialog::ID_CANCEL);
    ASSERT_EQ(g_poSettingsDialog, nullptr);
  }
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  dialog->SetEditedSeat(2);
  dialog->DropListChanged(100079, SettingsDialog::ID_FIRST_SEAT_CONTROL + 2);
  EXPECT_EQ(g_poLoginDialog, nullptr);
}

// The casino's page has no row of three radio buttons and no list box: a
// game asking for one is told by an assertion and gets nothing.
TEST_F(CasinoSettingsTest, ThePageHasNoRadioRowsOrListBoxes) {
  SeatMaud(3000);
  EnterTable();
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  // Taking the count also resets it, so the two expected at the end are one from the radio row and
  // one from the list box, and nothing from entering the table.
  TakeReportedAsserts();
  const char* labels[] = {"One", "Two", "Three"};
  dialog->AddRadioRow(40, "Row", 10, 60, 200, 3, labels, 80, 150);
  EXPECT_EQ(dialog->GetRadioButton(SettingsDialog::GetControlId(40, 0), SettingsDialog::GetControlId(40, -1) + 1),
            nullptr);
  dialog->AddListBox(new kivListBox, 41, 10, 200, 2);
  EXPECT_EQ(dialog->GetListBox(SettingsDialog::GetControlId(41, -1)), nullptr);
  EXPECT_EQ(TakeReportedAsserts(), 2);
}

// In a tournament the players page is left out: its tab is disabled but
// stays in the tab row, and the dialog opens at the game page.
TEST_F(CasinoSettingsTest, ALeftOutTabStaysInTheRowDisabled) {
  SeatMaud(3000);
  EnterTable();
  // Set before the dialog opens, because the choice of the opening page and the disabled tab are
  // checked straight after opening.
  shell->GetState().tournamentActive = true;
  CasinoSettingsDialog* dialog = OpenPlayers();
  ASSERT_NE(dialog, nullptr);
  SettingsDialogTab* players = dialog->GetPlayersTab();
  ASSERT_NE(players, nullptr);
  EXPECT_FALSE(players->IsEnabled());
  EXPECT_FALSE(players->IsHidden());
  EXPECT_TRUE(dialog->GetGameTab()->IsChecked());
  shell->GetState().tournamentActive = false;
}

TEST_F(CasinoSettingsTest, TheFiguresKeepQuietInTheDialogs) {
  EXPECT_FALSE(shell->CharactersSpeakInDialogs());
  EXPECT_EQ(shell->GetNumSetupWizardPages(), 4);
}

// --- Biographies -------------------------------------------------------------------

TEST_F(CasinoSettingsTest, TheGamblersBiographiesAreTheCasinosOwnTexts) {
  // The text file has to exist before the shell is made, which is why the shell from SetUp is
  // thrown away and made again. Anne's line carries a casino key yet is found under the shell's
  // key, so the casino answers for it. Bart's line carries the shell's key and is returned as it
  // stands.
  m_root.Write("user/resource/3200004.txt",
               "SID_CASINO_BIO_ANNE1 Anne at the casino\r\nSID_SHELL_BIO_BART1 Bart of the card games\r\n");
  DeleteShell();
  shell = MakeCasino();
  EXPECT_STREQ(GetString("SID_SHELL_BIO_ANNE1"), "Anne at the casino");
  // Not a gambler of the casino: the shared text.
  EXPECT_STREQ(GetString("SID_SHELL_BIO_BART1"), "Bart of the card games");
  // Jessica (21) and Marcus (24) have one paragraph only.
  for (int32_t character : {21, 24}) EXPECT_EQ(AIBiographyDialog::BiographyKey(character, 2), "") << character;
}

// Each gambler's paragraphs stand where the casino places them.
TEST_F(CasinoSettingsTest, TheBiographyParagraphsFollowTheCasinosTable) {
  struct Place {
    int x, y, width, height;
  };
  struct Case {
    // One gambler with the rectangles expected for the first and second paragraph, in the order x,
    // y, width, height.
    int32_t character;
    Place first;
    Place second;  // height 0: none
  } const cases[] = {
      {0, {131, 43, 188, 100}, {131, 118, 188, 90}},  {3, {131, 43, 188, 85}, {131, 140, 188, 60}},
      {11, {131, 43, 188, 100}, {131, 146, 188, 45}}, {19, {131, 43, 192, 150}, {132, 140, 188, 60}},
      {21, {131, 43, 192, 150}, {0, 0, 0, 0}},        {23, {131, 43, 192, 120}, {131, 147, 200, 60}},
      {24, {131, 43, 188, 100}, {0, 0, 0, 0}},        {25, {131, 43, 192, 150}, {132, 140, 188, 76}},
      {28, {131, 43, 192, 150}, {132, 170, 188, 60}},
  };
  for (const Case& c : cases) {
    AIBiographyDialog dialog(c.character);
    dialog.Init();
    int id = 0;
    for (const Place& place : {c.first, c.second}) {
      // Paragraphs are texts 0 and 1. The id is raised in this same line, so the failure messages
      // below print one more than the number that was looked up.
      kivText* text = dialog.GetText(id++);
      // A height of 0 in the table means that the text must not exist at all, not that it is
      // empty.
      if (place.height == 0) {
        EXPECT_EQ(text, nullptr) << c.character;
        continue;
      }
      ASSERT_NE(text, nullptr) << c.character << " " << id;
      EXPECT_EQ(text->GetX(), place.x) << c.character << " " << id;
      EXPECT_EQ(text->GetY(), place.y) << c.character << " " << id;
      EXPECT_EQ(text->GetWidth(), place.width) << c.character << " " << id;
      EXPECT_EQ(text->GetHeight(), place.height) << c.character << " " << id;
    }
  }
}

// --- Environment -----------------------------------------------------------------

TEST_F(CasinoSettingsTest, TheEnvironmentShowsTheVolumeSliderAndMusicBoxAt251) {
  SeatMaud(3000);
  EnterTable();
  CasinoEnvironmentDialog* dialog = OpenEnvironment();
  ASSERT_NE(dialog, nullptr);
  kivCheckBox* music = dialog->GetCheckBox(dialog->ControlId(EnvironmentDialog::ID_MUSIC));
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->GetY(), 251);
  // The song list keeps a number here, but no control is made under it. The warnings box further
  // down has no number at all, which ControlId reports as -1.
  EXPECT_EQ(dialog->GetListBox(dialog->ControlId(EnvironmentDialog::ID_SONGS)), nullptr);
  ASSERT_NE(dialog->GetSlider(dialog->ControlId(EnvironmentDialog::ID_VOLUME)), nullptr);
  EXPECT_EQ(dialog->ControlId(EnvironmentDialog::ID_WARNINGS), -1);
  // The speed slider stores 10 minus its place.
  kivSlider* speed = dialog->GetSlider(dialog->ControlId(EnvironmentDialog::ID_SPEED));
  ASSERT_NE(speed, nullptr);
  // Both ends and a middle place: 10 stores speed 0, 3 stores 7 and 0 stores 10.
  for (int place : {10, 3, 0}) {
    speed->SetValue(place, true);
    dialog->SaveSettings();
    EXPECT_EQ(User()->GetSettings().m_nGameSpeed, 10 - place) << place;
  }
}

// Without the card games' reward-warnings box every control after the
// movie box is numbered one lower: attitude 9, speed 10, music 12, volume 13.
TEST_F(CasinoSettingsTest, TheEnvironmentNumbersTheControlsAfterTheMovieBoxOneLower) {
  SeatMaud(3000);
  GameSettings& settings = User()->GetSettings();
  // The three values give three different slider places, so a mixed-up number would show: attitude
  // 2, speed 10 - 7 = 3 and volume 6. They are set before the dialog opens because the sliders
  // take them then.
  settings.m_nChattiness = 2;
  settings.m_nGameSpeed = 7;
  settings.m_nMusicVolume = 6;
  EnterTable();
  CasinoEnvironmentDialog* dialog = OpenEnvironment();
  ASSERT_NE(dialog, nullptr);
  const struct {
    int cardGamesId;
    int id;
  } ids[] = {{EnvironmentDialog::ID_SPEECH, 3},   {EnvironmentDialog::ID_SOUNDS, 6}, {EnvironmentDialog::ID_ATTITUDE, 9},
             {EnvironmentDialog::ID_SPEED, 10},   {EnvironmentDialog::ID_SONGS, 11}, {EnvironmentDialog::ID_MUSIC, 12},
             {EnvironmentDialog::ID_VOLUME, 13}, {EnvironmentDialog::ID_WARNINGS, -1}};
  for (const auto& row : ids) EXPECT_EQ(dialog->ControlId(row.cardGamesId), row.id) << row.cardGamesId;
  // The controls themselves under those numbers: each slider by the value
  // it shows, the music box by where it stands.
  ASSERT_NE(dialog->GetSlider(9), nullptr);
  EXPECT_EQ(dialog->GetSlider(9)->GetValue(), 2);
  ASSERT_NE(dialog->GetSlider(10), nullptr);
  EXPECT_EQ(dialog->GetSlider(10)->GetValue(), 3);
  ASSERT_NE(dialog->GetCheckBox(12), nullptr);
  EXPECT_EQ(dialog->GetCheckBox(12)->GetY(), 251);
  ASSERT_NE(dialog->GetSlider(13), nullptr);
  EXPECT_EQ(dialog->GetSlider(13)->GetValue(), 6);
  // Number 11 is the song list's, which has no control here, and 14 lies past the last one. Number
  // 13 is a slider, so asking for a check box under it finds nothing.
  EXPECT_EQ(dialog->GetSlider(11), nullptr);
  EXPECT_EQ(dialog->GetSlider(14), nullptr);
  EXPECT_EQ(dialog->GetCheckBox(13), nullptr);
}

TEST_F(CasinoSettingsTest, TheCasinoBoxesLoadFromAndSaveToTheBank) {
  SeatMaud(3000);
  EnterTable();
  struct Case {
    bool showBets;
    bool playAlone;
  } const cases[] = {{true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    // Starts from the opposite of the wanted state, so that each pass proves both the loading of
    // the old value and a real change on saving.
    User()->SetShowBetAmounts(!c.showBets);
    CasinoEnvironmentDialog* dialog = OpenEnvironment();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCheckBox(CasinoEnvironmentDialog::ID_SHOW_BET_AMOUNTS)->IsChecked(), !c.showBets);
    EXPECT_EQ(dialog->GetCheckBox(CasinoEnvironmentDialog::ID_PLAY_ALONE)->IsChecked(), !User()->PlaysWithOthers());
    SetBox(dialog, CasinoEnvironmentDialog::ID_SHOW_BET_AMOUNTS, c.showBets);
    // The box and the bank say opposite things: a ticked box means playing alone, which is stored
    // as playWithOthers 0. Turning one of them round without the other would swap the meaning.
    SetBox(dialog, CasinoEnvironmentDialog::ID_PLAY_ALONE, c.playAlone);
    dialog->SaveSettings();
    const CasinoPlayerBank bank = User()->GetBank();
    EXPECT_EQ(bank.showBetAmounts, c.showBets ? 1 : 0);
    EXPECT_EQ(bank.playWithOthers, c.playAlone ? 0 : 1);
    Room()->CloseEnvironmentDialog();
  }
}

// The four calls cover every pair of arguments: two equal values ask for a restart, two different
// ones do not. The next test reaches the same rule through the dialog.
TEST(CasinoEnvironmentRule, PlayingAloneWarnsWhenTheTableWouldChange) {
  EXPECT_TRUE(CasinoEnvironmentDialog::PlayAloneNeedsRestart(true, true));
  EXPECT_TRUE(CasinoEnvironmentDialog::PlayAloneNeedsRestart(false, false));
  EXPECT_FALSE(CasinoEnvironmentDialog::PlayAloneNeedsRestart(true, false));
  EXPECT_FALSE(CasinoEnvironmentDialog::PlayAloneNeedsRestart(false, true));
}

TEST_F(CasinoSettingsTest, PlayAloneWarnsOnlyInAGameRoomWithAComputerSeated) {
  SeatMaud(3000);
  // Outside a game room: no warning.
  m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
  CasinoEnvironmentDialog* dialog = OpenEnvironment();
  ASSERT_NE(dialog, nullptr);
  SetBox(dialog, CasinoEnvironmentDialog::ID_PLAY_ALONE, true);
  host::Headless().ClearRecords();
  dialog->SaveSettings();
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  Room()->CloseEnvironmentDialog();
  // At the table with the gamblers seated: switching back to company needs
  // nothing, switching to alone again warns.
  User()->StoreBank([&] {
    CasinoPlayerBank bank = User()->GetBank();
    bank.playWithOthers = 1;
    return bank;
  }());
  m_oDriver.EnterGame(0, 1);
  ASSERT_TRUE(shell->GetPlayer(1) && shell->GetPlayer(1)->IsComputer());
  dialog = OpenEnvironment();
  ASSERT_NE(dialog, nullptr);
  host::Headless().ClearRecords();
  // Nothing has been changed in the dialog, so this save must stay silent. The records are not
  // cleared again afterwards, so the single box counted below also proves that this one showed
  // none.
  dialog->SaveSettings();
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  SetBox(dialog, CasinoEnvironmentDialog::ID_PLAY_ALONE, true);
  dialog->SaveSettings();
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, GetString("SID_CASINO_RESTART_GAME_FOR_CHANGES"));
}

// --- Sign-in -------------------------------------------------------------------------

TEST_F(CasinoSettingsTest, ASignInChoiceGivesBackAHeldTournamentBankroll) {
  // The bankroll of 5000 and the hold of 8000 differ so that the result tells what happened: 8000
  // means the hold replaced the bankroll, while 13000 would mean that it was added.
  WriteProfile("user0.log", "Hedy", 5000, 8000);
  Room()->OpenLoginDialog(0, 1, -1, -1, false);
  auto* login = dynamic_cast<CasinoLoginDialog*>(g_poLoginDialog);
  ASSERT_NE(login, nullptr);
  login->UpdatePlayerInfo();
  EXPECT_EQ(TextOf(login, CasinoLoginDialog::ID_BANK), Bank("$8,000.00"));
  EXPECT_EQ(TextOf(login, CasinoLoginDialog::ID_PLAYER_NAME), "Hedy");
  ASSERT_NE(login->GetView(CasinoLoginDialog::ID_CARD), nullptr);
  // Read back from disk into a fresh player, which shows that the return was saved at once and not
  // only displayed. With the hold at zero in the file, the next sign-in has nothing left to give
  // back.
  CasinoPlayer saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetBankrollDollars(), 8000);
  EXPECT_TRUE(saved.GetTournamentHold().Equals(0, 0));
}

TEST_F(CasinoSettingsTest, NoNewPlayerIsAskedForDuringATournament) {
  ASSERT_NE(Room(), nullptr);
  shell->GetState().tournamentStarting = true;
  auto* login = new CasinoLoginDialog(false, false, -1, -1, true);
  // Placed in the global slot by hand, as an opened sign-in would be. The refusal empties that
  // slot, so login must not be used after the call.
  g_poLoginDialog = login;
  host::Headless().ClearRecords();
  EXPECT_FALSE(login->OpensNewPlayerWhenEmpty());
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, GetString("SID_SHELL_NOMOREHUMANS"));
  EXPECT_EQ(g_poLoginDialog, nullptr);
  shell->GetState().tournamentStarting = false;
  auto* other = new CasinoLoginDialog(false, false, -1, -1, true);
  EXPECT_TRUE(other->OpensNewPlayerWhenEmpty());
  // This one was never put in the slot, so the test owns it and has to delete it.
  delete other;
}

// --- Setup wizard --------------------------------------------------------------------

TEST_F(CasinoSettingsTest, TheWizardsAllButtonSwitchesTheGameBoxes) {
  SeatMaud(3000);
  // Off before the wizard opens, so that the blackjack box starts unticked and the button starts
  // by offering to switch all on. The label names what the next press will do, so it changes with
  // every press.
  User()->SetTutorialOn(false);
  Room()->OpenSetupWizard(User());
  ASSERT_NE(g_poSetupWizardDialog, nullptr);
  kivDialogBox* wizard = g_poSetupWizardDialog;
  kivButton* all = wizard->GetButton(8);
  ASSERT_NE(all, nullptr);
  EXPECT_STREQ(all->GetLabelText(), GetString("SID_CASINO_WIZARDS_ALLON"));
  kivCheckBox* blackjack = wizard->GetCheckBox(SetupWizardDialog::FIRST_PAGE_ID + 4);
  ASSERT_NE(blackjack, nullptr);
  EXPECT_FALSE(blackjack->IsChecked());
  wizard->ButtonClicked(8);
  EXPECT_TRUE(blackjack->IsChecked());
  EXPECT_STREQ(all->GetLabelText(), GetString("SID_CASINO_WIZARDS_ALLOFF"));
  wizard->ButtonClicked(8);
  EXPECT_FALSE(blackjack->IsChecked());
  EXPECT_STREQ(all->GetLabelText(), GetString("SID_CASINO_WIZARDS_ALLON"));
}

TEST_F(CasinoSettingsTest, TheWizardAppliesItsBoxesAndTheMusicBoxTakesTheNoiseAlong) {
  SeatMaud(3000);
  // A reference to the user's own settings, still good after the wizard has closed. Both sounds
  // start at 1 so that the single box that clears them shows in both.
  GameSettings& settings = User()->GetSettings();
  settings.m_bMusicOn = 1;
  settings.m_bBackgroundNoise = 1;
  Room()->OpenSetupWizard(User());
  ASSERT_NE(g_poSetupWizardDialog, nullptr);
  kivDialogBox* wizard = g_poSetupWizardDialog;
  const int first = SetupWizardDialog::FIRST_PAGE_ID;
  // Each page shows only its own boxes.
  EXPECT_FALSE(wizard->GetCheckBox(first + 3)->IsHidden() && wizard->GetCheckBox(first)->IsHidden());
  // This box belongs to a later page and is hidden at first, yet it already exists. That is why
  // the boxes below can be set without turning any pages.
  EXPECT_TRUE(wizard->GetCheckBox(first + 3)->IsHidden());
  SetBox(wizard, first + 1, true);   // play alone
  SetBox(wizard, first + 2, false);  // animations
  SetBox(wizard, first + 3, false);  // music and the casino's sounds
  SetBox(wizard, first + 4, true);   // blackjack's tutorial
  // Done applies the boxes of all pages and closes the wizard, so the settings are read only after
  // it.
  wizard->ButtonClicked(SetupWizardDialog::ID_DONE);
  EXPECT_EQ(g_poSetupWizardDialog, nullptr);
  EXPECT_EQ(settings.m_bMusicOn, 0);
  EXPECT_EQ(settings.m_bBackgroundNoise, 0);
  EXPECT_EQ(settings.m_bWinAnimation, 0);
  EXPECT_FALSE(User()->PlaysWithOthers());
  EXPECT_TRUE(User()->IsTutorialOn());
}

// --- Overall figures -------------------------------------------------------------------

TEST_F(CasinoSettingsTest, FiguresShowTheLoanOfTheLevelAndNothingForAnUnseatedName) {
  SeatMaud(3000);
  EnterTable();
  CasinoPlayer other;
  other.Init(0, PLAYER_PORTRAIT);
  std::snprintf(other.GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Nobody Here");
  // Both amounts start at one dollar, so the zeros checked below prove that the call wrote them
  // for a name that has no seat.
  Money play = MakeMoney(1, 0), tournament = MakeMoney(1, 0);
  shell->GetSeatedPlayerTotals(other, play, tournament);
  EXPECT_TRUE(play.Equals(0, 0));
  EXPECT_TRUE(tournament.Equals(0, 0));
  EXPECT_EQ(shell->FindSeatedPlayerByName("Nobody Here"), nullptr);
  EXPECT_EQ(shell->FindSeatedPlayerByName("Maud"), User());

  CasinoPlayerBank bank = other.GetBank();
  bank.level = 2;
  // The loan is stored as a mark and not as an amount. The figure comes from the level, so level 2
  // with the mark set shows $10,000.00.
  bank.loanOutstanding = 1;
  other.StoreBank(bank);
  kivDialogBox figures(true, nullptr);
  shell->FillCasinoStatistics(&figures, other);
  EXPECT_EQ(TextOf(&figures, 60), "$10,000.00");
  EXPECT_EQ(TextOf(&figures, 53), "$0.00");
  bank.loanOutstanding = 0;
  other.StoreBank(bank);
  // Filled a second time into the same box: the new text under 60 must take the place of the old
  // one, and with the mark cleared the same level shows $0.00.
  shell->FillCasinoStatistics(&figures, other);
  EXPECT_EQ(TextOf(&figures, 60), "$0.00");
}

}  // namespace
