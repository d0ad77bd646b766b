// The face dialog of a person's seat: it opens at the seat's face, its list
// moves through the portraits or the faces made in the face creator, OK hands
// the choice to the settings dialog (which gives it to every seat of that
// person, and on its own OK seats them and saves the profile) and Cancel
// changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivtext.h"
#include "seattesting.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/facechoice.h"
#include "shell/facecreator.h"
#include "shell/facecreatordialog.h"
#include "shell/facedialogs.h"
#include "shell/settingsdialog.h"

namespace {

using namespace seattest;

// These tests drive the face dialog as a player would, through clicks and button ids, and check
// the result in three places: the dialog, the live settings and the profile files on disk. The
// fixture gives Anna a known face, enters the table and opens the face dialog through the settings
// dialog. A choice travels in two steps, first the face dialog's OK and then the settings dialog's
// OK, and a test that skips the second sees the old face. Made faces have to be on disk before the
// face radio is checked, because that click opens the face creator when it finds none.
class FaceTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The hook runs before the shell starts, so a derived fixture can still change which archives
    // are found.
    BeforeStart();
    StartWithAnna(2);
    GameSettings& anna = m_poShell->GetUser()->GetSettings();
    // Portrait 5 and a face file are both set and saved, so a test can tell an untouched profile
    // from one whose number changed or whose file name was cleared.
    anna.m_nPortraitIndex = 5;
    std::snprintf(anna.m_szFaceFile, sizeof anna.m_szFaceFile, "old.fac");
    ASSERT_TRUE(m_poShell->GetUser()->Save());
  }
  virtual void BeforeStart() {}
  // The settings dialog opened for a face, as the Face Creator command does
  // in a game room.
  HumanSettingsDialog* OpenFace() {
    // Needs a table already entered. The cast gives null both when no dialog opened and when
    // another kind did, so callers assert on the result before using it.
    Room()->MenuCommand(COMMAND_FACE_CREATOR, MENU_PLAYER_IN_GAME);
    return dynamic_cast<HumanSettingsDialog*>(g_poFaceChoiceDialog);
  }
  // The settings dialog's OK, which hands the choice to the shell.
  void SettingsOk() {
    ASSERT_NE(g_poSettingsDialog, nullptr);
    g_poSettingsDialog->ButtonClicked(SettingsDialog::ID_OK);
    // The settings dialog closes itself on OK and clears its global. A failed assertion here
    // leaves only this helper, and the test that called it runs on.
    ASSERT_EQ(g_poSettingsDialog, nullptr);
  }
  void MakeFaces(int count) {
    // The fixed zeros give seven digits only for counts up to 9: 3 makes 0000003.fac, while 10
    // would make the eight digits of 00000010.fac.
    for (int i = 1; i <= count; ++i) m_root.Write("user/faces/000000" + std::to_string(i) + ".fac", std::string(76, '\0'));
  }
  // Faces 0000001.fac ... each with a head piece of its own.
  void MakeDistinctFaces(int count) {
    std::filesystem::create_directories(m_root / "user/faces");
    for (int i = 1; i <= count; ++i) {
      FaceRecord record;
      // The head number names the face, so a test can read from a preview which file it shows:
      // 0000002.fac carries 1020002.
      record.pieces[HEAD] = 1020000 + i;
      ASSERT_TRUE(WriteFaceFile(("000000" + std::to_string(i) + ".fac").c_str(), record));
    }
  }
  // The face dialog of the person's seat, showing the made faces.
  HumanSettingsDialog* OpenMadeFaces() {
    // Enters the table itself, so a test using this helper does not call EnterTable as well, and
    // makes its faces first.
    EnterTable();
    HumanSettingsDialog* dialog = OpenFace();
    if (dialog) dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
    return dialog;
  }
  static const char* Shown(FaceChoiceDialog* dialog) { return dialog->GetText(FaceChoiceDialog::ID_FACE_TEXT)->GetText(); }
  // Loads a fresh Player from disk, so it sees what was written and not what the shell holds in
  // memory. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns
  // a value.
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
  // The text counts from one while the selection counts from zero, so index 5 reads as 6.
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
  // Choosing a portrait also clears the made face's file name; the fixture had set it to old.fac.
  EXPECT_STREQ(anna.m_szFaceFile, "");
  Player saved = Saved("user0.log");
  EXPECT_EQ(saved.GetSettings().m_nPortraitIndex, 6);
  EXPECT_STREQ(saved.GetSettings().m_szFaceFile, "");
}

// The program's own pictures, found before anything is drawn.
class OwnPicturesFaceTest : public FaceTest {
 protected:
  void BeforeStart() override {
    // The link has to exist before AddArchives looks for it, and the archives have to be open
    // before the shell starts and draws.
    std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/Pellor Card Games.pod",
                                    m_root / "user/Pellor Card Games.pod");
    m_poShell->AddArchives();
    gApp->OpenArchives();
  }
  void TearDown() override {
    // The flag is static and outlives the test. Resetting it in TearDown also covers a test that
    // stopped at a failed assertion, so later tests do not inherit the longer list.
    FacePictureScroll::showProductPortraits = false;
    FaceTest::TearDown();
  }
};

// Every portrait the list offers draws its picture on the preview, the
// shell's and, where the sign-in lists them, the product's.
TEST_F(OwnPicturesFaceTest, EveryPortraitTheListOffersDrawsItsPicture) {
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  FacePictureScroll* list = dialog->GetFaceList();
  Character* figure = list->GetPreviewPlayer()->GetCharacter();
  ASSERT_NE(figure, nullptr);
  // The order matters: the product pass comes last, and the count checked after the loop is the
  // one with the flag on.
  for (bool product : {false, true}) {
    FacePictureScroll::showProductPortraits = product;
    // Goes back to the first portrait so that the selection and i agree again; the pass before
    // ended on the last item.
    list->Select(0, true);
    for (int i = 0; i < list->GetNumItems(); ++i) {
      if (i > 0) list->GetForwardArrow()->Click();
      // Stops at once if the arrow and the index drift apart, since the messages below would then
      // name the wrong portrait.
      ASSERT_EQ(list->GetSelection(), i);
      EXPECT_FALSE(figure->GetBody()->IsHidden()) << i;
      EXPECT_TRUE(figure->GetBody()->HasPicture()) << i << ": " << figure->GetBody()->GetView();
      EXPECT_TRUE(figure->GetHead()->HasPicture()) << i << ": " << figure->GetHead()->GetView();
    }
  }
  EXPECT_STREQ(Shown(dialog), "90 / 90");
}

TEST_F(FaceTest, CancelLeavesTheFaceAsItWas) {
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  dialog->GetFaceList()->GetForwardArrow()->Click();
  dialog->ButtonClicked(HumanSettingsDialog::ID_CANCEL);
  EXPECT_EQ(g_poFaceChoiceDialog, nullptr);
  // The settings dialog still gets its OK, so this also shows that the cancelled choice was not
  // left waiting to be handed over.
  SettingsOk();
  EXPECT_EQ(m_poShell->GetUser()->GetSettings().m_nPortraitIndex, 5);
  EXPECT_STREQ(m_poShell->GetUser()->GetSettings().m_szFaceFile, "old.fac");
  EXPECT_EQ(Saved("user0.log").GetSettings().m_nPortraitIndex, 5);
}

TEST_F(FaceTest, AMadeFaceGoesToEverySeatOfThatPerson) {
  MakeFaces(2);
  m_poGame->counts.maxComputers = 0;
  // The second seat has the same name but a profile file of its own, so the face has to reach two
  // seats and two files.
  SeatPerson(1, "Anna", "user1.log");
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
  EXPECT_TRUE(dialog->IsCustomSelected());
  EXPECT_EQ(dialog->GetFaceList()->GetNumItems(), 2);
  // The seat's old.fac is not among the files made here, so the list starts at its first face.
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
  // Index 1 is 0000002.fac, the second of the two faces.
  EXPECT_EQ(dialog->GetFaceList()->GetSelection(), 1);
}

TEST_F(FaceTest, WithoutMadeFacesTheFaceCreatorIsOfferedAndThePortraitsStay) {
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  // Clears earlier message boxes so that the count below covers only what the radio click causes.
  host::Headless().ClearRecords();
  dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
  // The face creator has no pieces here: the player is told, and the face
  // dialog comes back at the portraits.
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(g_poFaceChoiceDialog, dialog);
  EXPECT_FALSE(dialog->IsHidden());
  EXPECT_FALSE(dialog->IsCustomSelected());
  // The portrait chosen before the click is kept; the list does not restart at 0.
  EXPECT_EQ(dialog->GetFaceList()->GetSelection(), 5);
}

TEST_F(FaceTest, WithPiecesTheFaceRadioOpensTheCreatorWhenNoFaceIsMade) {
  // One head piece is enough of a catalogue for the creator to open; the test above has none and
  // gets a message instead.
  m_root.Write("user/resource/1022005.ini", "[HEAD]\r\n1=1020030\r\n");
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
  EXPECT_NE(g_poFaceCreatorDialog, nullptr);
  // The face dialog is hidden, not closed, while the creator is open.
  EXPECT_TRUE(dialog->IsHidden());
}

TEST_F(FaceTest, ArrowsChangeThePreviewAtOnce) {
  MakeDistinctFaces(3);
  HumanSettingsDialog* dialog = OpenMadeFaces();
  ASSERT_NE(dialog, nullptr);
  // The pointer is fetched once and used after each click, so the test relies on the arrows
  // changing this same figure and not replacing it.
  Character* preview = dialog->GetFaceList()->GetPreviewPlayer()->GetCharacter();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetFace()->GetPiece(HEAD), 1020001);
  dialog->GetFaceList()->GetForwardArrow()->Click();
  EXPECT_EQ(preview->GetFace()->GetPiece(HEAD), 1020002);
  EXPECT_TRUE(preview->GetFace()->IsShown());
  dialog->GetFaceList()->GetBackArrow()->Click();
  EXPECT_EQ(preview->GetFace()->GetPiece(HEAD), 1020001);
}

TEST_F(FaceTest, DeletingAFaceChoosesItsNeighbourAndTheLastLeavesThePortraits) {
  MakeDistinctFaces(3);
  HumanSettingsDialog* dialog = OpenMadeFaces();
  ASSERT_NE(dialog, nullptr);
  FacePictureScroll* list = dialog->GetFaceList();
  list->GetForwardArrow()->Click();
  list->GetForwardArrow()->Click();
  ASSERT_STREQ(list->GetSelectedName(), "0000003.fac");
  // Called for its side effect: asking for the voice of a face that has no voice file writes one,
  // which the deletion below must remove as well.
  GetFaceVoice("0000003.fac");
  ASSERT_TRUE(std::filesystem::exists(m_root / "user/faces/0000003.voc"));
  // No: nothing happens.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(FaceChoiceDialog::ID_DELETE_BUTTON);
  EXPECT_EQ(list->GetFaceCount(), 3);
  // No answer is queued this time, and the headless host's own answer lets the deletion go ahead.
  dialog->ButtonClicked(FaceChoiceDialog::ID_DELETE_BUTTON);
  EXPECT_EQ(list->GetFaceCount(), 2);
  // The deleted face was the last in the list, so the choice falls to the one before it.
  EXPECT_STREQ(list->GetSelectedName(), "0000002.fac");
  EXPECT_FALSE(std::filesystem::exists(m_root / "user/faces/0000003.fac"));
  EXPECT_FALSE(std::filesystem::exists(m_root / "user/faces/0000003.voc"));
  list->GetBackArrow()->Click();
  dialog->ButtonClicked(FaceChoiceDialog::ID_DELETE_BUTTON);
  // Here the first of two faces was deleted, so the choice moves to the one after it.
  EXPECT_STREQ(list->GetSelectedName(), "0000002.fac");
  dialog->ButtonClicked(FaceChoiceDialog::ID_DELETE_BUTTON);
  EXPECT_FALSE(dialog->IsCustomSelected());
  // With the last face gone the list shows the portraits from the first one, not the seat's
  // portrait 5.
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_FALSE(dialog->GetButton(FaceChoiceDialog::ID_DELETE_BUTTON)->IsEnabled());
}

TEST_F(FaceTest, AFaceAnotherProfileWearsIsDeletedOnlyAfterTheWarning) {
  MakeDistinctFaces(2);
  Player other;
  other.Init(0, PLAYER_FACE);
  std::snprintf(other.GetSettings().m_szName, GameSettings::NAME_SIZE, "Bo");
  std::snprintf(other.GetSettings().m_szFaceFile, sizeof other.GetSettings().m_szFaceFile, "0000001.fac");
  other.SetProfilePath("user5.log");
  // The other profile is in no seat, so the dialog can learn of this face only from the saved
  // file.
  ASSERT_TRUE(other.Save());
  HumanSettingsDialog* dialog = OpenMadeFaces();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsFaceInUse("0000001.fac"));
  EXPECT_FALSE(dialog->IsFaceInUse("0000002.fac"));
  host::Headless().ClearRecords();
  dialog->ButtonClicked(FaceChoiceDialog::ID_DELETE_BUTTON);
  // Exactly one box appears, so the warning takes the place of the usual question and does not
  // follow it.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], GetString("SID_SHELL_FACEINUSEMESSAGE"));
  EXPECT_EQ(dialog->GetFaceList()->GetFaceCount(), 1);
}

TEST_F(FaceTest, VoiceControlsServeMadeFacesOnly) {
  MakeDistinctFaces(2);
  EnterTable();
  HumanSettingsDialog* dialog = OpenFace();
  ASSERT_NE(dialog, nullptr);
  kivDropListButton* voices = dialog->GetDropListButton(FaceChoiceDialog::ID_VOICE_LIST);
  ASSERT_NE(voices, nullptr);
  EXPECT_FALSE(dialog->GetButton(FaceChoiceDialog::ID_VOICE_BUTTON)->IsEnabled());
  EXPECT_FALSE(voices->IsEnabled());
  // The same item shows for a portrait and, further down, for a made face whose voice has not been
  // chosen.
  EXPECT_EQ(voices->GetSelectedItem(), 100068);
  dialog->GetRadioButtonGroup(FaceChoiceDialog::KIND_GROUP)->CheckId(FaceChoiceDialog::ID_FACE_RADIO);
  EXPECT_TRUE(voices->IsEnabled());
  EXPECT_TRUE(dialog->GetButton(FaceChoiceDialog::ID_DELETE_BUTTON)->IsEnabled());
  // Choosing a voice writes the face's voice file; the next face has its own.
  dialog->DropListChanged(100075, FaceChoiceDialog::ID_VOICE_LIST);
  // The list's item number and the stored voice are different numbers: choosing item 100075 stores
  // 40.
  EXPECT_EQ(GetFaceVoice("0000001.fac"), 40);
  dialog->GetFaceList()->GetForwardArrow()->Click();
  EXPECT_EQ(voices->GetSelectedItem(), 100068);
  dialog->GetFaceList()->GetBackArrow()->Click();
  // Coming back shows the stored voice again, so the list follows the selected face and does not
  // keep the last item clicked.
  EXPECT_EQ(voices->GetSelectedItem(), 100075);
  // The sample asks the preview for the voice sample line.
  dialog->ButtonClicked(FaceChoiceDialog::ID_VOICE_BUTTON);
  Character* preview = dialog->GetFaceList()->GetPreviewPlayer()->GetCharacter();
  EXPECT_EQ(preview->GetLastRequest().situation, FaceChoiceDialog::VOICE_SAMPLE_SITUATION);
}

TEST_F(FaceTest, TheLoadDialogSaysWhenThereIsNothingToLoad) {
  m_root.Write("user/resource/1022005.ini", "[HEAD]\r\n1=1020030\r\n");
  EnterTable();
  Room()->OpenFaceCreator(nullptr);
  ASSERT_NE(g_poFaceCreatorDialog, nullptr);
  host::Headless().ClearRecords();
  auto* load = new LoadFaceDialog;
  // With no faces to list, Init tells the player and the dialog is gone again, so the test looks
  // at the global and leaves load alone.
  load->Init();
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(g_poLoadFaceDialog, nullptr);
}

TEST_F(FaceTest, AddKeepsTheOldFaceAndUpdateReplacesIt) {
  m_root.Write("user/resource/1022005.ini", "[HEAD]\r\n1=1020030\r\n");
  MakeDistinctFaces(1);
  EnterTable();
  Room()->OpenFaceCreator("0000001.fac");
  ASSERT_NE(g_poFaceCreatorDialog, nullptr);
  // Add has to come first: it moves the creator on to 0000000.fac, and Update then writes over
  // that file and not over 0000001.fac.
  for (int id : {WhichFaceVersionDialog::ID_ADD, WhichFaceVersionDialog::ID_UPDATE}) {
    auto* version = new WhichFaceVersionDialog(-1);
    version->Init();
    // Holds in both rounds, because the face added in the first one keeps the head of 0000001.fac.
    EXPECT_EQ(version->GetOldFace()->GetPiece(HEAD), 1020001);
    version->ButtonClicked(id);
    EXPECT_EQ(g_poFaceVersionDialog, nullptr);
  }
  // Add wrote the first free name and went on with it; Update wrote over it.
  EXPECT_TRUE(std::filesystem::exists(m_root / "user/faces/0000001.fac"));
  EXPECT_TRUE(std::filesystem::exists(m_root / "user/faces/0000000.fac"));
  EXPECT_STREQ(g_poFaceCreatorDialog->GetFaceFile(), "0000000.fac");
  // 0000002.fac would be the next free name after Add, so its absence shows that Update made no
  // new file.
  EXPECT_FALSE(std::filesystem::exists(m_root / "user/faces/0000002.fac"));
}

TEST_F(FaceTest, ANewFaceNeverTakesTheNameOfAFileAlreadyThere) {
  std::filesystem::create_directories(m_root / "user/faces");
  m_root.Write("user/faces/0000000.fac", "not a face at all");
  // A name counts as taken when a file has it, whatever the file holds, so the unreadable
  // 0000000.fac is passed over.
  EXPECT_EQ(ClaimNewFaceName(), "0000001.fac");
  EXPECT_EQ(m_root.Read("user/faces/0000000.fac"), "not a face at all");
  // No face was written between the two calls, so claiming a name is itself enough to take it.
  EXPECT_EQ(ClaimNewFaceName(), "0000002.fac");
}

TEST_F(FaceTest, AFaceThatCannotBeWrittenIsSaidAndStaysInTheCreator) {
  m_root.Write("user/resource/1022005.ini", "[HEAD]\r\n1=1020030\r\n");
  MakeDistinctFaces(1);
  EnterTable();
  Room()->OpenFaceCreator("0000001.fac");
  ASSERT_NE(g_poFaceCreatorDialog, nullptr);
  // Its file has become a folder: nothing can be written over it.
  std::filesystem::remove(m_root / "user/faces/0000001.fac");
  std::filesystem::create_directories(m_root / "user/faces/0000001.fac");
  host::Headless().ClearRecords();
  // The id is the command to carry on with after a successful save; the test above passes -1 and
  // its creator stays open.
  auto* version = new WhichFaceVersionDialog(FaceCreatorDialog::ID_CLOSE);
  version->Init();
  version->ButtonClicked(WhichFaceVersionDialog::ID_UPDATE);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], GetString("SID_SHELL_FACENOTSAVED"));
  // The command that asked for the save (closing the creator) waits.
  EXPECT_NE(g_poFaceCreatorDialog, nullptr);
  EXPECT_STREQ(g_poFaceCreatorDialog->GetFaceFile(), "0000001.fac");
}

}  // namespace
