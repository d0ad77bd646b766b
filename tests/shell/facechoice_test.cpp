// The face dialog of a person's seat: it opens at the seat's face, its list
// moves through the portraits or the faces made in the face creator, OK hands
// the choice to the settings dialog (which gives it to every seat of that
// person, and on its own OK seats them and saves the profile) and Cancel
// changes nothing.
#include <gtest/gtest.h>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "seattesting.h"
#include "shell/facechoice.h"
#include "shell/settingsdialog.h"

namespace {

using namespace seattest;

class FaceTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    StartWithAnna(2);
    GameSettings& anna = m_poShell->GetUser()->GetSettings();
    anna.m_nPortraitIndex = 5;
    std::snprintf(anna.m_szFaceFile, sizeof anna.m_szFaceFile, "old.fac");
    ASSERT_TRUE(m_poShell->GetUser()->Save());
  }
  // The settings dialog opened for a face, as the Face Creator command does
  // in a game room.
  HumanSettingsDialog* OpenFace() {
    Room()->MenuCommand(COMMAND_FACE_CREATOR, MENU_PLAYER_IN_GAME);
    return dynamic_cast<HumanSettingsDialog*>(g_poFaceChoiceDialog);
  }
  // The settings dialog's OK, which hands the choice to the shell.
  void SettingsOk() {
    ASSERT_NE(g_poSettingsDialog, nullptr);
    g_poSettingsDialog->ButtonClicked(SettingsDialog::ID_OK);
    ASSERT_EQ(g_poSettingsDialog, nullptr);
  }
  void MakeFaces(int count) {
    for (int i = 1; i <= count; ++i) m_root.Write("user/faces/000000" + std::to_string(i) + ".fac", std::string(76, '\0'));
  }
  static const char* Shown(FaceChoiceDialog* dialog) { return dialog->GetText(FaceChoiceDialog::ID_FACE_TEXT)->GetText(); }
  Player Saved(const char* profile) {
    Player player;
    EXPECT_TRUE(player.Load(profile));
    return player;
  }
};

TEST_F(FaceTest, TheDialogOpensAtTheSeatsPortraitAndOkStoresTheNewOne) {
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetSeat(), 0);
  EXPECT_FALSE(dialog->IsHidden());
  EXPECT_FALSE(dialog->IsCustomSelected());
  EXPECT_EQ(dialog->GetFaceList()->GetSelection(), 5);
  EXPECT_STREQ(Shown(dialog), "6 / 53");
  // The list's arrow moves the choice.
  dialog->GetFaceList()->GetForwardArrow()->Click();
  EXPECT_EQ(dialog->GetFaceList()->GetSelection(), 6);
  EXPECT_EQ(dialog->GetPortraitIndex(), 6);
  dialog->ButtonClicked(HumanSettingsDialog::ID_OK);
  EXPECT_EQ(g_poFaceChoiceDialog, nullptr);
  // Nothing reaches the shell before the settings dialog's OK.
  EXPECT_EQ(m_poShell->GetUser()->GetSettings().m_nPortraitIndex, 5);
  SettingsOk();
  const GameSettings& anna = m_poShell->GetUser()->GetSettings();
  EXPECT_EQ(anna.m_nPlayerType, PLAYER_PORTRAIT);
  EXPECT_EQ(anna.m_nPortraitIndex, 6);
  EXPECT_STREQ(anna.m_szFaceFile, "");
  Player saved = Saved("user0.log");
  EXPECT_EQ(saved.GetSettings().m_nPortraitIndex, 6);
  EXPECT_STREQ(saved.GetSettings().m_szFaceFile, "");
}

TEST_F(FaceTest, CancelLeavesTheFaceAsItWas) {
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  dialog->GetFaceList()->GetForwardArrow()->Click();
  dialog->ButtonClicked(HumanSettingsDialog::ID_CANCEL);
  EXPECT_EQ(g_poFaceChoiceDialog, nullptr);
  SettingsOk();
  EXPECT_EQ(m_poShell->GetUser()->GetSettings().m_nPortraitIndex, 5);
  EXPECT_STREQ(m_poShell->GetUser()->GetSettings().m_szFaceFile, "old.fac");
  EXPECT_EQ(Saved("user0.log").GetSettings().m_nPortraitIndex, 5);
}

TEST_F(FaceTest, AMadeFaceGoesToEverySeatOfThatPerson) {
  MakeFaces(2);
  m_poGame->counts.maxComputers = 0;
  SeatPerson(1, "Anna", "user1.log");
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
  EXPECT_TRUE(dialog->IsCustomSelected());
  EXPECT_EQ(dialog->GetFaceList()->GetNumItems(), 2);
  EXPECT_STREQ(Shown(dialog), "1 / 2");
  dialog->GetFaceList()->GetForwardArrow()->Click();
  EXPECT_STREQ(dialog->GetFaceFile(), "0000002.fac");
  dialog->ButtonClicked(HumanSettingsDialog::ID_OK);
  SettingsOk();
  for (int seat = 0; seat < 2; ++seat) {
    EXPECT_EQ(Seat(seat)->GetType(), PLAYER_FACE) << seat;
    EXPECT_STREQ(Seat(seat)->GetSettings().m_szFaceFile, "0000002.fac") << seat;
  }
  EXPECT_STREQ(Saved("user1.log").GetSettings().m_szFaceFile, "0000002.fac");

  // Opened again, it starts at that face.
  dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsCustomSelected());
  EXPECT_EQ(dialog->GetFaceList()->GetSelection(), 1);
}

TEST_F(FaceTest, WithoutMadeFacesTheFaceCreatorIsOfferedAndThePortraitsStay) {
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  host::Headless().ClearRecords();
  dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
  // The face creator has no pieces here: the player is told, and the face
  // dialog comes back at the portraits.
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(g_poFaceChoiceDialog, dialog);
  EXPECT_FALSE(dialog->IsHidden());
  EXPECT_FALSE(dialog->IsCustomSelected());
  EXPECT_EQ(dialog->GetFaceList()->GetSelection(), 5);
}

}  // namespace
