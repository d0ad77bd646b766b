// The sign-in dialog: the players with a profile, "LastLogin" chosen at
// start, new players (names checked, the profile number taken by creating
// its file, the setup wizard after a new player from the main screen), a
// deleted player's files, signing in as the user with the seats swapped,
// and a row whose profile cannot be read is neither saved nor signed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/inifile.h"
#include "shell/messagebox.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "seattesting.h"
#include "shelltesting.h"
#include "tools/common/signin.h"

namespace {

using namespace shelltest;
namespace fs = std::filesystem;

// Drives the sign-in dialog against real profile files in a temporary user folder and checks both
// the dialog's state and what is left on disk. A test first lays out the files, whole ones through
// Player::Save and broken ones as raw bytes, then starts the shell, which reads them as the dialog
// opens. Buttons are pressed by calling ButtonClicked directly, and message boxes are answered
// from a queue filled beforehand. The table tests at the end use another fixture, where people
// already hold seats, to check how signing in moves them.
class LoginTest : public ShellWorld {
 protected:
  // The settings text is in ini form, such as "LastLogin=Bea\r\n", and has to be given here
  // because the dialog picks its first row while it opens. Profiles that should be listed must be
  // on disk before this call.
  TestShell* StartShell(const std::string& settings = "") {
    m_poShell = MakeShell(settings);
    StartAtSignIn(m_poShell);
    return m_poShell;
  }
  // A profile on disk, made as the dialog would make it.
  void WriteProfile(int number, const char* name, int type = PLAYER_PORTRAIT, int portrait = 0) {
    // Saving through Player itself gives a file that loads again, unlike the raw bytes other tests
    // write. Number 7 becomes "user7.log". The ASSERT_TRUE leaves only this helper, so the calling
    // test goes on after a failed save.
    Player player;
    player.Init(0, type);
    std::snprintf(player.GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
    player.GetSettings().m_nPortraitIndex = portrait;
    const std::string file = "user" + std::to_string(number) + ".log";
    player.SetProfilePath(file.c_str());
    ASSERT_TRUE(player.Save());
  }
  // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
  // proves that the file is there.
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The new-player dialog must already be open, either from the start or through ID_NEW. An
  // accepted name closes it and a refused one keeps it, so callers fetch the dialog again
  // afterwards instead of holding a pointer.
  static void TypeName(const char* name) {
    ASSERT_NE(g_poLoginDialog, nullptr);
    NewPlayerDialog* dialog = g_poLoginDialog->GetNewPlayerDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->GetEditBox(NewPlayerDialog::ID_NAME)->SetText(name);
    dialog->ButtonClicked(NewPlayerDialog::ID_OK);
  }
  // Gives the texts in the order the list shows them, so comparisons check sorting as well as
  // content. The sign-in dialog must be open.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    LoginListBox* list = g_poLoginDialog->GetPlayerList();
    for (int i = 0; i < list->GetNumItems(); ++i) rows.push_back(list->GetItemText(i));
    return rows;
  }
  // Room for 50 characters and the terminator. A missing key and an emptied one both give "", so a
  // test cannot tell them apart here.
  static std::string LastLogin() {
    char last[51] = {};
    gApp->m_poSettings->GetString("LastLogin", "", last, sizeof last);
    return last;
  }
  // The boxes pile up over a test, so this may return one from an earlier step; a check means
  // something only if the expected text differs from the box before it.
  static std::string LastBox() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }

  TestShell* m_poShell = nullptr;
};

TEST_F(LoginTest, AFirstStartAsksANameMakesThePlayerWalksTheWizardAndSignsIn) {
  StartShell();
  ASSERT_NE(g_poLoginDialog, nullptr);
  NewPlayerDialog* newPlayer = g_poLoginDialog->GetNewPlayerDialog();
  ASSERT_NE(newPlayer, nullptr);
  // Nobody to choose at start: cancelling would leave the program.
  EXPECT_STREQ(newPlayer->GetButton(NewPlayerDialog::ID_CANCEL)->GetLabelText(), "SID_GENERIC_QUIT");
  EXPECT_STREQ(g_poLoginDialog->GetButton(LoginDialog::ID_CANCEL)->GetLabelText(), "SID_GENERIC_QUIT");

  // The spaces around the name are there to be trimmed: the row below reads "Ann".
  TypeName("  Ann  ");
  EXPECT_EQ(g_poLoginDialog->GetNewPlayerDialog(), nullptr);
  EXPECT_TRUE(fs::exists(fs::path(m_user) / "user0.log"));
  EXPECT_EQ(Rows(), std::vector<std::string>{"Ann"});
  // The rewards account is made with the player.
  EXPECT_EQ(fs::file_size(fs::path(m_user) / "user0" / "rchk0.log"), 2813u);

  // From the main screen a new player goes through the setup wizard, whose
  // Done writes the choices into the new profile.
  ASSERT_NE(g_poSetupWizardDialog, nullptr);
  EXPECT_EQ(g_poSetupWizardDialog->GetPlayer(), g_poLoginDialog->GetCreatedPlayer());
  g_poSetupWizardDialog->GetPlayer()->GetSettings().m_nChattiness = 9;
  g_poSetupWizardDialog->ButtonClicked(SetupWizardDialog::ID_DONE);
  EXPECT_EQ(g_poSetupWizardDialog, nullptr);
  // A fresh Player loaded from disk shows what was really written, not what the dialog still holds
  // in memory.
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_STREQ(saved.GetName(), "Ann");

  g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  EXPECT_EQ(g_poLoginDialog, nullptr);
  EXPECT_STREQ(m_poShell->GetUser()->GetName(), "Ann");
  EXPECT_EQ(m_poShell->GetUser()->GetSeat(), 0);
  EXPECT_FALSE(m_poShell->IsComputerOnlyGame());
  EXPECT_EQ(LastLogin(), "Ann");
}

TEST_F(LoginTest, NewNamesMustBeNewNotEmptyAndNotTooLong) {
  // With Ann on disk there is somebody to list, so the new-player dialog is opened with ID_NEW.
  // She also holds number 0, which makes user1.log the file a wrongly accepted name would leave.
  WriteProfile(0, "Ann");
  StartShell();
  ASSERT_NE(g_poLoginDialog, nullptr);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_NEW);
  struct Case {
    std::string name;
    const char* message;
  };
  // "aNN" clashes with "Ann" because case is ignored, three spaces trim to nothing, and 51
  // characters is over the limit. Each case expects a different message, so the box left by the
  // previous one cannot satisfy the check.
  for (const Case& c : {Case{"aNN", "SID_SHELL_PLAYEREXISTS"}, Case{"   ", "SID_SHELL_MUSTCREATEPLAYER"},
                        Case{std::string(51, 'x'), "SID_SHELL_NAMETOOLONG"}}) {
    TypeName(c.name.c_str());
    EXPECT_EQ(LastBox(), c.message) << c.name;
    // The dialog stays for another name; nothing was made.
    EXPECT_NE(g_poLoginDialog->GetNewPlayerDialog(), nullptr);
    EXPECT_FALSE(fs::exists(fs::path(m_user) / "user1.log"));
  }
  // Cancel with players listed goes back to the list.
  g_poLoginDialog->GetNewPlayerDialog()->ButtonClicked(NewPlayerDialog::ID_CANCEL);
  EXPECT_EQ(g_poLoginDialog->GetNewPlayerDialog(), nullptr);
  EXPECT_NE(g_poLoginDialog, nullptr);
}

TEST_F(LoginTest, AProfileThatIsThereButUnreadableIsNeverWrittenOver) {
  // Numbers 0 and 2 are taken by things that are not profiles, a two-byte file and a folder. Ann
  // therefore gets 1, and Bea, finding 0, 1 and 2 in use, gets 3.
  m_root.Write("user/user0.log", "xy");
  fs::create_directories(fs::path(m_user) / "user2.log");
  StartShell();
  TypeName("Ann");
  EXPECT_EQ(Bytes(fs::path(m_user) / "user0.log"), "xy");
  EXPECT_STREQ(g_poLoginDialog->GetNewProfileFile(), "user1.log");
  ASSERT_NE(g_poSetupWizardDialog, nullptr);
  g_poSetupWizardDialog->ButtonClicked(SetupWizardDialog::ID_DONE);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_NEW);
  TypeName("Bea");
  EXPECT_STREQ(g_poLoginDialog->GetNewProfileFile(), "user3.log") << LastBox();
  EXPECT_TRUE(fs::is_directory(fs::path(m_user) / "user2.log"));
}

TEST_F(LoginTest, TheHundredthPlayerIsTheLast) {
  // Empty files are enough to use up the numbers 0 to 99. Number 0 is then replaced by a real
  // profile so that the list has a player and New can be pressed from it.
  for (int n = 0; n < 100; ++n) m_root.Write("user/user" + std::to_string(n) + ".log", "");
  WriteProfile(0, "Ann");
  StartShell();
  ASSERT_NE(g_poLoginDialog, nullptr);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_NEW);
  EXPECT_EQ(LastBox(), "SID_SHELL_100PLAYERS");
  EXPECT_EQ(g_poLoginDialog->GetNewPlayerDialog(), nullptr);
}

TEST_F(LoginTest, LastLoginIsChosenAtStartAndForgottenWhenThatPlayerIsDeleted) {
  // The numbers and the names' capitals are chosen to show the sorting: by number Cleo would come
  // first, and by plain character codes "ann" would come last.
  WriteProfile(0, "Cleo");
  WriteProfile(4, "ann");
  WriteProfile(7, "Bea", PLAYER_PORTRAIT, 1);
  StartShell("LastLogin=Bea\r\n");
  ASSERT_NE(g_poLoginDialog, nullptr);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ann", "Bea", "Cleo"}));
  EXPECT_STREQ(g_poLoginDialog->GetSelectedRow()->GetText(), "Bea");
  EXPECT_STREQ(g_poLoginDialog->GetText(FaceChoiceDialog::ID_FACE_TEXT)->GetText(), "Bea");
  // Bea was saved with portrait 1, so this cannot pass on a face list left at its first entry.
  EXPECT_EQ(g_poLoginDialog->GetFaceList()->GetSelection(), 1);
  ASSERT_NE(g_poLoginDialog->GetSelectedTempPlayer(), nullptr);
  EXPECT_STREQ(g_poLoginDialog->GetSelectedTempPlayer()->GetName(), "Bea");

  // Bea's saved games and reward files go with her, and then her folder.
  m_root.Write("user/user7/hearts.sav", "game");
  ASSERT_TRUE(fs::exists(fs::path(m_user) / "user7" / "rchk7.log"));
  // The answer must be queued before the click, since the question is asked and answered inside
  // ButtonClicked.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_DELETE);
  EXPECT_TRUE(fs::exists(fs::path(m_user) / "user7.log"));
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_DELETE);
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user7.log"));
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user7"));
  // Bea was the remembered player, so her name must not stay behind to be looked for at the next
  // start.
  EXPECT_EQ(LastLogin(), "");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ann", "Cleo"}));
  EXPECT_STREQ(g_poLoginDialog->GetSelectedRow()->GetText(), "ann");
}

TEST_F(LoginTest, ARowWhoseProfileNoLongerLoadsIsNeitherSavedNorSignedIn) {
  WriteProfile(0, "Ann");
  WriteProfile(1, "Bea");
  StartShell();
  ASSERT_NE(g_poLoginDialog, nullptr);
  // The order matters: Bea's file is still good when she is listed and selected, and is spoiled
  // only afterwards. Spoiled before the start, it would get a damaged row instead, as in the next
  // test.
  g_poLoginDialog->GetPlayerList()->SelectText("Bea", true);
  m_root.Write("user/user1.log", "damaged");
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  EXPECT_EQ(Bytes(fs::path(m_user) / "user1.log"), "damaged");
  EXPECT_EQ(LastBox(), "SID_SHELL_PROFILENOTREAD");
  EXPECT_NE(g_poLoginDialog, nullptr);
  EXPECT_TRUE(m_poShell->IsComputerOnlyGame());
}

TEST_F(LoginTest, ADamagedProfileIsListedAndSetAsideOnlyWhenThePersonSaysSo) {
  WriteProfile(0, "Ann");
  m_root.Write("user/user1.log", "damaged");
  m_root.Write("user/user1/hearts.sav", "game");
  // Occupies the first name a set-aside file would take, so that the move has to find another one.
  m_root.Write("user/user1.log.damaged", "older");
  fs::create_directories(fs::path(m_user) / "user2.log");  // a folder is no profile
  StartShell();
  ASSERT_NE(g_poLoginDialog, nullptr);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"Ann", "SID_SHELL_PROFILEDAMAGED_ROW", "SID_SHELL_PROFILEFOLDER_ROW"}));
  g_poLoginDialog->GetPlayerList()->Select(1, true);

  // Signing in with it says what is wrong and, on No, leaves everything.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  EXPECT_EQ(LastBox(), "SID_SHELL_PROFILEDAMAGED_FORMAT");
  ASSERT_NE(g_poLoginDialog, nullptr);
  EXPECT_EQ(Bytes(fs::path(m_user) / "user1.log"), "damaged");
  EXPECT_TRUE(m_poShell->IsComputerOnlyGame());

  // Delete asks the same; Yes moves the file and its folder aside under
  // free names, deleting nothing.
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_DELETE);
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user1.log"));
  EXPECT_EQ(Bytes(fs::path(m_user) / "user1.log.damaged"), "older");
  // The file and its folder look for free names separately: "user1.log.damaged" was taken, so the
  // file gets a 2, while "user1.damaged" was free and the folder needs no number.
  EXPECT_EQ(Bytes(fs::path(m_user) / "user1.log.damaged2"), "damaged");
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user1"));
  EXPECT_EQ(Bytes(fs::path(m_user) / "user1.damaged" / "hearts.sav"), "game");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann", "SID_SHELL_PROFILEFOLDER_ROW"}));
  EXPECT_STREQ(g_poLoginDialog->GetSelectedRow()->GetText(), "Ann");

  // A folder in a player file's place is said as one, and set aside whole.
  m_root.Write("user/user2.log/inside", "kept");
  // With the damaged row gone, the folder's row has moved up from 2 to 1.
  g_poLoginDialog->GetPlayerList()->Select(1, true);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  EXPECT_EQ(LastBox(), "SID_SHELL_PROFILEFOLDER_FORMAT");
  EXPECT_FALSE(fs::exists(fs::path(m_user) / "user2.log"));
  EXPECT_EQ(Bytes(fs::path(m_user) / "user2.log.damaged" / "inside"), "kept");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann"}));
}

TEST_F(LoginTest, TheHelpBoxExplainsTheControlUnderThePointer) {
  WriteProfile(0, "Ann");
  // The shell is made but not yet started, because the pictures must be in the resource manager
  // before the dialog is built.
  m_poShell = MakeShell();
  // The buttons' pictures, so that they have a size to point at.
  std::vector<uint8_t> indices(84 * 28, 5);
  const texbytes::Cel cel = texbytes::EncodeOpaqueCel(indices, 84, 28, DM_BLEND);
  std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {{cel, cel, cel, cel}});
  ResourceManager* manager = gApp->m_poResourceManager;
  for (int view : {3300222, 3300229})
    manager->AddResource(new TSprite(RT_TEX, view, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  StartAtSignIn(m_poShell);
  LoginDialog* dialog = g_poLoginDialog;
  ASSERT_NE(dialog, nullptr);
  struct Case {
    int button;
    const char* help;
  };
  // At start-up the cancel button quits, and its help says so.
  for (const Case& c : {Case{LoginDialog::ID_OK, "SID_SHELL_LOGINROLLOVER_OK"},
                        Case{LoginDialog::ID_CANCEL, "SID_SHELL_LOGINROLLOVER_QUIT"},
                        Case{LoginDialog::ID_NEW, "SID_SHELL_LOGINROLLOVER_NEW"}}) {
    kivButton* button = dialog->GetButton(c.button);
    // A button's position is relative to the dialog, so both are added; 4 pixels more lands inside
    // its edge.
    m_oDriver.SendAt(EVT_MOUSE_MOVE, dialog->GetX() + button->GetX() + 4, dialog->GetY() + button->GetY() + 4);
    EXPECT_STREQ(dialog->GetHelpBox()->GetHelpText()->GetText(), c.help);
  }
  // A spot away from the three buttons must clear the text, not keep the last help.
  m_oDriver.SendAt(EVT_MOUSE_MOVE, dialog->GetX() + 300, dialog->GetY() + 8);
  EXPECT_STREQ(dialog->GetHelpBox()->GetHelpText()->GetText(), "");
}

class LoginTableTest : public seattest::TableTest {};

// Ben already holds seat 1 when he signs in as the user. Both the order of the seats and each
// player's own seat number have to change, so both are checked.
TEST_F(LoginTableTest, SigningInAsTheUserSomeoneSeatedElsewhereSwapsTheSeats) {
  StartWithAnna(2);
  SeatPerson(1, "Ben", "user1.log");
  EnterTable();
  Room()->OpenLoginDialog(1, 0, -1, -1, false);
  ASSERT_NE(g_poLoginDialog, nullptr);
  g_poLoginDialog->GetPlayerList()->SelectText("Ben", true);
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  EXPECT_EQ(g_poLoginDialog, nullptr);
  EXPECT_STREQ(Seat(0)->GetName(), "Ben");
  EXPECT_EQ(Seat(0)->GetSeat(), 0);
  EXPECT_STREQ(Seat(1)->GetName(), "Anna");
  EXPECT_EQ(Seat(1)->GetSeat(), 1);
}

// Cleo's profile is written by hand because WriteProfile belongs to the other fixture. She is
// saved with seat 0 and portrait 2, so ending in seat 2 shows that the noted seat decides, while
// the portrait comes from her profile.
TEST_F(LoginTableTest, APersonChosenForANotedSeatSitsThere) {
  StartWithAnna(3);
  Player cleo;
  cleo.Init(0, PLAYER_PORTRAIT);
  Name(&cleo, "Cleo");
  cleo.GetSettings().m_nPortraitIndex = 2;
  cleo.SetProfilePath("user4.log");
  ASSERT_TRUE(cleo.Save());
  EnterTable();
  ASSERT_TRUE(Seat(2)->IsComputer());
  // The seat must be noted before the dialog opens. Signing in uses it up, and it is null again
  // afterwards.
  Room()->SetChosenSeat(Seat(2));
  Room()->OpenLoginDialog(0, 0, -1, -1, true);
  ASSERT_NE(g_poLoginDialog, nullptr);
  // Anna sits at the table already, so only Cleo is offered.
  ASSERT_EQ(g_poLoginDialog->GetPlayerList()->GetNumItems(), 1);
  // Nothing is selected by hand: the only row is already chosen when the dialog opens.
  g_poLoginDialog->ButtonClicked(LoginDialog::ID_OK);
  EXPECT_STREQ(Seat(2)->GetName(), "Cleo");
  EXPECT_EQ(Seat(2)->GetType(), PLAYER_PORTRAIT);
  EXPECT_EQ(Seat(2)->GetPortraitIndex(), 2);
  EXPECT_EQ(Room()->GetChosenSeat(), nullptr);
  EXPECT_STREQ(Seat(0)->GetName(), "Anna");
}

}  // namespace
