// The environment dialog (the stored values in its controls and back, the
// song list and its greyed songs, the help box) and the setup wizard's
// music rule, both against a shell whose songs and music the test sees.
#include <gtest/gtest.h>

#include <set>

#include "host/host.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivslider.h"
#include "roomtesting.h"

namespace {

using namespace roomtest;

// Gives the dialog three songs of which two are owned, and counts music starts and stops. Starting
// is only counted, while stopping is counted and then passed on to RoomShell. Tests compare the
// counters before and after a button, since other steps may move them too.
class MusicShell : public RoomShell {
 public:
  int GetNumSongs() override { return static_cast<int>(songs.size()); }
  int32_t GetSongId(int index) override { return songs[static_cast<size_t>(index)]; }
  // The index is a position in songs, not a song id and not a row of the sorted list.
  bool IsSongAvailable(int index) override { return owned.count(index) != 0; }
  void StartRoomMusic() override { ++starts; }
  void StopAllMusic() override {
    ++stops;
    RoomShell::StopAllMusic();
  }

  // Storm, The Great Outdoors, Rio.
  std::vector<int32_t> songs{2405001, 2405000, 2405002};
  // Positions 0 and 1 are Storm and The Great Outdoors, so Rio, at position 2, is the song that
  // gets refused.
  std::set<int> owned{0, 1};
  int starts = 0;
  int stops = 0;
};

class EnvironmentDialogTest : public RoomTest {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    m_poMusic = MakeShell<MusicShell>();
    m_poShell = m_poMusic;
    AddPictures();
    // The buttons' picture, so that they have a size to point at; before
    // the start, whose sign-in asks for it first.
    std::vector<uint8_t> indices(84 * 28, 5);
    const texbytes::Cel cel = texbytes::EncodeOpaqueCel(indices, 84, 28, DM_BLEND);
    // The same cel is used four times, because the tests need only its size of 84 by 28 and not a
    // different look for each button state.
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {{cel, cel, cel, cel}});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, 3300222, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    AddGame();
    StartShell();
  }
  // In the game's room, signed in with a profile of its own.
  void EnterTheGame() {
    EnterGame(0);
    m_poShell->GetUser()->SetProfilePath("user0.log");
  }
  GameSettings& Settings() { return m_poShell->GetUser()->GetSettings(); }
  // Opening sets the global that is returned here. OK and Cancel clear it again, so the pointer
  // must not be used after either of them.
  EnvironmentDialog* Open() {
    CurrentRoom()->OpenEnvironmentDialog();
    return g_poEnvironmentDialog;
  }
  static std::vector<std::string> Rows(kivListBox* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetNumItems(); ++i) rows.push_back(list->GetItemText(i));
    return rows;
  }

  // The same shell as m_poShell, kept under its own type to reach the counters.
  MusicShell* m_poMusic = nullptr;
};

TEST_F(EnvironmentDialogTest, TheSpeedSliderRunsFromSlowToFast) {
  EnterTheGame();
  // Each pair is the stored speed and the slider value expected for it, which is 10 minus the
  // stored one: 3 shows as 7.
  const int cases[][2] = {{10, 0}, {0, 10}, {3, 7}};
  for (const auto& c : cases) {
    Settings().m_nGameSpeed = static_cast<uint8_t>(c[0]);
    // Attitude is not turned round as the speed is; a reversed slider would show 6 here.
    Settings().m_nChattiness = 4;
    EnvironmentDialog* dialog = Open();
    EXPECT_EQ(dialog->GetSlider(EnvironmentDialog::ID_SPEED)->GetValue(), c[1]) << c[0];
    EXPECT_EQ(dialog->GetSlider(EnvironmentDialog::ID_ATTITUDE)->GetValue(), 4);
    // OK writes back what it showed.
    dialog->ButtonClicked(EnvironmentDialog::ID_OK);
    // The slider's value is turned back on writing: 7 becomes 3 again. An untouched dialog
    // therefore leaves the speed as it was.
    EXPECT_EQ(Settings().m_nGameSpeed, c[0]);
    EXPECT_EQ(g_poEnvironmentDialog, nullptr);
  }
}

TEST_F(EnvironmentDialogTest, ThisProductOffersNoNoiseOrMovieBoxes) {
  EnterTheGame();
  EnvironmentDialog* dialog = Open();
  // A control the dialog does not offer is looked up as null.
  EXPECT_EQ(dialog->GetCheckBox(EnvironmentDialog::ID_NOISE), nullptr);
  EXPECT_EQ(dialog->GetCheckBox(EnvironmentDialog::ID_MOVIE), nullptr);
  // The reward warnings move up a row; the movie's row stays empty.
  ASSERT_NE(dialog->GetCheckBox(EnvironmentDialog::ID_WARNINGS), nullptr);
  EXPECT_EQ(dialog->GetCheckBox(EnvironmentDialog::ID_WARNINGS)->GetY(), 132);
  EXPECT_EQ(dialog->GetSlider(EnvironmentDialog::ID_VOLUME), nullptr);
}

TEST_F(EnvironmentDialogTest, SongsAreSortedWithRandomLastAndAnUnboughtOneIsRefused) {
  EnterTheGame();
  // Storm is first in the shell's songs but third by name, so the selected row is 2.
  Settings().m_nSong = 2405001;
  EnvironmentDialog* dialog = Open();
  kivListBox* songs = dialog->GetListBox(EnvironmentDialog::ID_SONGS);
  ASSERT_NE(songs, nullptr);
  EXPECT_EQ(Rows(songs), (std::vector<std::string>{"SID_SHELL_BACKGROUNDMUSIC_OUTDOORS", "SID_SHELL_BACKGROUNDMUSIC_RIO",
                                                   "SID_SHELL_BACKGROUNDMUSIC_STORM", "SID_SHELL_RANDOM"}));
  EXPECT_TRUE(songs->IsEnabled());
  EXPECT_EQ(songs->GetSelection(), 2);
  // Row 1 is Rio, the song not owned. Choosing it must leave Storm selected and show one message
  // box.
  EXPECT_FALSE(songs->IsItemEnabled(1));
  songs->Select(1, true);
  EXPECT_EQ(songs->GetSelection(), 2);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_REWARDS_MUSIC_UNAVAILABLE");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_REWARDS_WARNING");
}

TEST_F(EnvironmentDialogTest, FromTheMainMenuTheSongListIsOffButTheMusicBoxIsNot) {
  // Used in place of EnterTheGame: there is a user whose settings the dialog can show, but no game
  // room has been entered.
  m_poShell->GetUser()->Init(0, PLAYER_PORTRAIT);
  EnvironmentDialog* dialog = Open();
  EXPECT_FALSE(dialog->GetListBox(EnvironmentDialog::ID_SONGS)->IsEnabled());
  EXPECT_TRUE(dialog->GetCheckBox(EnvironmentDialog::ID_MUSIC)->IsEnabled());
}

TEST_F(EnvironmentDialogTest, ApplyWritesAndRestartsTheMusicAndCancelKeepsWhatWasApplied) {
  EnterTheGame();
  Settings().m_bSoundEffects = 1;
  Settings().m_nSong = 2405001;
  EnvironmentDialog* dialog = Open();
  dialog->GetCheckBox(EnvironmentDialog::ID_SOUNDS)->Uncheck();
  // Row 3 is the random row after the three songs, and it is stored as -1.
  dialog->GetListBox(EnvironmentDialog::ID_SONGS)->Select(3, true);
  // The slider's 9 is stored as 10 - 9 = 1.
  dialog->GetSlider(EnvironmentDialog::ID_SPEED)->SetValue(9, true);
  // Read just before Apply, so that starts from entering the game do not count.
  const int starts = m_poMusic->starts;
  dialog->ButtonClicked(EnvironmentDialog::ID_APPLY);
  EXPECT_EQ(m_poMusic->starts, starts + 1);
  EXPECT_EQ(Settings().m_bSoundEffects, 0);
  EXPECT_EQ(Settings().m_nSong, -1);
  EXPECT_EQ(Settings().m_nGameSpeed, 1);
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_nSong, -1);

  // Changed after Apply, so that Cancel has something to drop. The stored 0 and the start count
  // must stay as Apply left them.
  dialog->GetCheckBox(EnvironmentDialog::ID_SOUNDS)->Check();
  dialog->ButtonClicked(EnvironmentDialog::ID_CANCEL);
  EXPECT_EQ(g_poEnvironmentDialog, nullptr);
  EXPECT_EQ(Settings().m_bSoundEffects, 0);
  EXPECT_EQ(m_poMusic->starts, starts + 1);
}

TEST_F(EnvironmentDialogTest, TheHelpBoxExplainsTheControlUnderThePointer) {
  EnterTheGame();
  EnvironmentDialog* dialog = Open();
  Frame();
  kivButton* apply = dialog->GetButton(EnvironmentDialog::ID_APPLY);
  // A button's position is relative to its dialog, so the two are added. Four pixels further in
  // lies inside the button only because the fixture gave it a picture with a size.
  Send(EVT_MOUSE_MOVE, dialog->GetX() + apply->GetX() + 4, dialog->GetY() + apply->GetY() + 4);
  EXPECT_STREQ(dialog->GetHelpBox()->GetHelpText()->GetText(), "SID_SHELL_ENVIRONMENT_ROLLOVER_APPLY");
  // This spot has no control with a help text, so the box must be emptied and not keep the last
  // one.
  Send(EVT_MOUSE_MOVE, dialog->GetX() + 200, dialog->GetY() + 8);
  EXPECT_STREQ(dialog->GetHelpBox()->GetHelpText()->GetText(), "");
}

// The wizard changes the music at once, but not while the sign-in (which
// starts the music itself when it closes) is open.
TEST_F(EnvironmentDialogTest, TheWizardLeavesTheMusicToAnOpenSignIn) {
  EnterTheGame();
  // Both passes use the same shell, so each one switches the music setting on again after the Done
  // of the pass before switched it off.
  for (bool signIn : {false, true}) {
    Settings().m_bMusicOn = 1;
    if (signIn) CurrentRoom()->OpenLoginDialog(false, false, -1, -1, false);
    CurrentRoom()->OpenSetupWizard(nullptr);
    ASSERT_NE(g_poSetupWizardDialog, nullptr);
    g_poSetupWizardDialog->GetCheckBox(SetupWizardDialog::FIRST_PAGE_ID + 2)->Uncheck();
    // Read after both dialogs are open, so only stops caused by Done are counted.
    const int stops = m_poMusic->stops;
    g_poSetupWizardDialog->ButtonClicked(SetupWizardDialog::ID_DONE);
    EXPECT_EQ(Settings().m_bMusicOn, 0);
    // Without the sign-in Done stops the music once; with it the count stays. The setting itself
    // is written and saved in both cases.
    EXPECT_EQ(m_poMusic->stops, signIn ? stops : stops + 1) << signIn;
    EXPECT_EQ(g_poSetupWizardDialog, nullptr);
    // Done on the first page saved the choice.
    Player saved;
    ASSERT_TRUE(saved.Load("user0.log"));
    EXPECT_EQ(saved.GetSettings().m_bMusicOn, 0);
    if (signIn) CurrentRoom()->CloseLoginDialog();
  }
}

}  // namespace
