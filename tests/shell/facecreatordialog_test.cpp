// The face creator: a new face wears the first body, clothing and head; the
// clothing brings its body; no piece takes a piece off (the clothing comes
// back instead); the eyes change one side or both; nudges stop at the
// bounds; the page numbers follow the page past 21 pages; saving asks only
// about a face that would be lost, writes the next free name, tells the
// player when it cannot, and hands the saved face to the sign-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "seattesting.h"
#include "shell/facecatalogue.h"
#include "shell/facechoice.h"
#include "shell/facecreator.h"
#include "shell/facecreatordialog.h"
#include "shell/facedialogs.h"
#include "shell/logindialog.h"
#include "shelltesting.h"

namespace {

using namespace seattest;
namespace fs = std::filesystem;

// A catalogue with every kind; the hair runs to 300 pieces (25 pages).
std::string Catalogue() {
  std::string ini;
  auto section = [&](const char* name, int first, int count) {
    ini += "[" + std::string(name) + "]\r\n";
    for (int i = 0; i < count; ++i) ini += std::to_string(i + 1) + "=" + std::to_string(first + i * 3) + "\r\n";
  };
  section("TORSO", 1020000, 4);
  section("CLOTHING", 1020100, 12);
  section("HEAD", 1020200, 3);
  section("LEYE", 1020300, 4);
  section("REYE", 1020400, 4);
  section("HAIR", 1021000, 300);
  section("NOSE", 1020500, 3);
  section("MOUTH", 1020600, 3);
  section("LBROW", 1020700, 3);
  section("RBROW", 1020800, 3);
  section("FACIALHAIR", 1020900, 2);
  section("GLASSES", 1020950, 2);
  return ini;
}

class FaceCreatorTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    m_root.Write("user/resource/1022005.ini", Catalogue());
    StartWithAnna(2);
    EnterTable();
    fs::create_directories(m_root / "user/faces");
  }
  FaceCreatorDialog* Open(const char* faceFile = nullptr) {
    Room()->OpenFaceCreator(faceFile);
    return g_poFaceCreatorDialog;
  }
  FMResourceManager* Pieces() { return g_poFaceCreatorDialog->GetCatalogue(); }
  int32_t Piece(int kind) { return g_poFaceCreatorDialog->GetFace()->GetPiece(kind); }
  int32_t CataloguePiece(int kind, int index) { return Pieces()->GetPiece(kind, index); }
  void Tab(int kind) {
    g_poFaceCreatorDialog->GetRadioButtonGroup(FaceCreatorDialog::KIND_TAB_GROUP)
        ->CheckId(FaceCreatorDialog::FIRST_KIND_TAB + kind);
  }
  void Side(int id) { g_poFaceCreatorDialog->GetRadioButtonGroup(FaceCreatorDialog::SIDE_GROUP)->CheckId(id); }
  size_t Boxes() { return host::Headless().ShownBoxes().size(); }
};

TEST_F(FaceCreatorTest, ANewFaceWearsTheFirstBodyClothingAndHeadOnTheClothingTab) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(Piece(TORSO), CataloguePiece(TORSO, 0));
  EXPECT_EQ(Piece(CLOTHING), CataloguePiece(CLOTHING, 0));
  EXPECT_EQ(Piece(HEAD), CataloguePiece(HEAD, 0));
  EXPECT_EQ(Piece(HAIR), 0);
  EXPECT_EQ(creator->GetFace()->GetSkin(), 1);
  EXPECT_EQ(creator->GetCurrentKind(), CLOTHING);
  EXPECT_TRUE(creator->GetPieceButton(0)->IsChecked());
  // The clothing cannot move.
  EXPECT_FALSE(creator->GetButton(FaceCreatorDialog::ID_UP)->IsEnabled());
}

TEST_F(FaceCreatorTest, ClothingBringsItsBodyAndNoPiecePutsTheFirstClothingBack) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  // Clothing 6 is cut for the third body.
  creator->GetPieceButton(6)->Click();
  EXPECT_EQ(Piece(CLOTHING), CataloguePiece(CLOTHING, 6));
  EXPECT_EQ(Piece(TORSO), CataloguePiece(TORSO, 2));
  creator->ButtonClicked(FaceCreatorDialog::ID_NONE);
  EXPECT_EQ(Piece(CLOTHING), CataloguePiece(CLOTHING, 0));
  EXPECT_EQ(Piece(TORSO), CataloguePiece(TORSO, 2));
  // On the hair tab, no piece is no hair.
  Tab(HAIR);
  creator->GetPieceButton(3)->Click();
  EXPECT_EQ(Piece(HAIR), CataloguePiece(HAIR, 3));
  creator->ButtonClicked(FaceCreatorDialog::ID_NONE);
  EXPECT_EQ(Piece(HAIR), 0);
  EXPECT_EQ(creator->GetSelectedIndex(), -1);
}

TEST_F(FaceCreatorTest, TheRightSideAloneChangesOnlyTheRightEyeAndBothChangesBoth) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  Tab(LEYE);
  EXPECT_FALSE(creator->GetRadioButtonGroup(FaceCreatorDialog::FRAME_GROUP)->GetButton(0)->IsHidden());
  creator->GetPieceButton(1)->Click();
  EXPECT_EQ(Piece(LEYE), CataloguePiece(LEYE, 1));
  EXPECT_EQ(Piece(REYE), CataloguePiece(REYE, 1));
  Side(FaceCreatorDialog::ID_SIDE_RIGHT);
  creator->ButtonClicked(FaceCreatorDialog::FIRST_FRAME + 3);
  EXPECT_EQ(Piece(LEYE), CataloguePiece(LEYE, 1));
  EXPECT_EQ(Piece(REYE), CataloguePiece(REYE, 3));
  // No piece on the right side takes off the right eye only.
  creator->ButtonClicked(FaceCreatorDialog::ID_NONE);
  EXPECT_EQ(Piece(LEYE), CataloguePiece(LEYE, 1));
  EXPECT_EQ(Piece(REYE), 0);
  EXPECT_FALSE(creator->GetButton(FaceCreatorDialog::ID_UP)->IsEnabled());
  Side(FaceCreatorDialog::ID_SIDE_LEFT);
  EXPECT_TRUE(creator->GetButton(FaceCreatorDialog::ID_UP)->IsEnabled());
}

TEST_F(FaceCreatorTest, NudgesStopAtTheBoundsAndResetPutsThePieceBack) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  Tab(NOSE);
  creator->GetPieceButton(0)->Click();
  FaceCreatorFace* face = creator->GetFace();
  ASSERT_TRUE(creator->GetButton(FaceCreatorDialog::ID_DOWN)->IsEnabled());
  for (int i = 0; i < 200; ++i) creator->ButtonClicked(FaceCreatorDialog::ID_DOWN);
  EXPECT_EQ(face->GetOffsetY(NOSE), face->GetMaxOffsetY(NOSE));
  for (int i = 0; i < 400; ++i) creator->ButtonClicked(FaceCreatorDialog::ID_UP);
  EXPECT_EQ(face->GetOffsetY(NOSE), face->GetMinOffsetY(NOSE));
  for (int i = 0; i < 200; ++i) creator->ButtonClicked(FaceCreatorDialog::ID_RIGHT);
  EXPECT_EQ(face->GetOffsetX(NOSE), face->GetMaxOffsetX(NOSE));
  creator->ButtonClicked(FaceCreatorDialog::ID_RESET);
  EXPECT_EQ(face->GetOffsetX(NOSE), 0);
  EXPECT_EQ(face->GetOffsetY(NOSE), 0);
  // Other kinds never moved.
  EXPECT_EQ(face->GetOffsetY(HEAD), 0);
}

TEST_F(FaceCreatorTest, PageNumbersShiftPastTwentyOnePagesSoTheCurrentPageStaysInView) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  Tab(HAIR);
  EXPECT_EQ(creator->GetPageCount(), 25);
  auto label = [&](int n) { return std::string(creator->GetPageButton(n)->GetLabelText()); };
  EXPECT_EQ(label(0), "1");
  EXPECT_EQ(label(20), "21");
  // To the last page: the numbers end at 25 and the last ten lead up to it.
  for (int i = 0; i < 24; ++i) creator->ButtonClicked(FaceCreatorDialog::ID_NEXT_PAGE);
  EXPECT_EQ(creator->GetPage(), 24);
  EXPECT_EQ(label(0), "16");
  EXPECT_EQ(label(9), "25");
  EXPECT_TRUE(creator->GetRadioButtonGroup(FaceCreatorDialog::PAGE_GROUP)->FindButton(24 + 1139)->IsChecked());
  EXPECT_FALSE(creator->GetButton(FaceCreatorDialog::ID_NEXT_PAGE)->IsEnabled());
  // The last page holds the pieces 288 to 299: every place is filled.
  EXPECT_EQ(creator->GetPieceButton(11)->GetIndex(), 299);
  // Back before the first number shown: the numbers start four before the
  // page, and stay while the page is among them.
  creator->ButtonClicked(9 + 1139);
  EXPECT_EQ(creator->GetPage(), 9);
  creator->ButtonClicked(FaceCreatorDialog::ID_PREV_PAGE);
  EXPECT_EQ(creator->GetPage(), 8);
  EXPECT_EQ(label(0), "5");
  creator->ButtonClicked(FaceCreatorDialog::ID_PREV_PAGE);
  EXPECT_EQ(label(0), "5");
  // With few pages, the extra numbers are hidden.
  Tab(NOSE);
  EXPECT_FALSE(creator->GetPageButton(0)->IsHidden());
  EXPECT_TRUE(creator->GetPageButton(1)->IsHidden());
  EXPECT_FALSE(creator->GetButton(FaceCreatorDialog::ID_PREV_PAGE)->IsEnabled());
}

TEST_F(FaceCreatorTest, RandomTwiceAsksNothingButRandomThenCloseAsks) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  host::Headless().ClearRecords();
  creator->ButtonClicked(FaceCreatorDialog::ID_RANDOM);
  creator->ButtonClicked(FaceCreatorDialog::ID_RANDOM);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_NE(Piece(HEAD), 0);
  EXPECT_NE(Piece(LEYE), 0);
  EXPECT_EQ(Pieces()->FindIndex(LEYE, Piece(LEYE)), Pieces()->FindIndex(REYE, Piece(REYE)));
  // Cancel keeps the creator open; No closes without saving.
  host::Headless().QueueMessageBoxAnswer(host::IDR_CANCEL);
  creator->ButtonClicked(FaceCreatorDialog::ID_CLOSE);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(Texts()[0], GetString("SID_SHELL_SAVEFACE_QUESTION"));
  EXPECT_NE(g_poFaceCreatorDialog, nullptr);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  creator->ButtonClicked(FaceCreatorDialog::ID_CLOSE);
  EXPECT_EQ(g_poFaceCreatorDialog, nullptr);
  EXPECT_TRUE(fs::is_empty(m_root / "user/faces"));
}

TEST_F(FaceCreatorTest, SavingANewFaceWritesTheNextFreeNameAndTheVersionDialogServesAnEditedOne) {
  m_root.Write("user/faces/0000000.fac", "not a face at all");
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  Tab(HAIR);
  creator->GetPieceButton(2)->Click();
  host::Headless().ClearRecords();
  creator->ButtonClicked(FaceCreatorDialog::ID_SAVE);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(Texts()[0], GetString("SID_SHELL_FACESAVED"));
  EXPECT_STREQ(creator->GetFaceFile(), "0000001.fac");
  EXPECT_EQ(m_root.Read("user/faces/0000000.fac"), "not a face at all");
  FaceRecord saved;
  ASSERT_TRUE(ReadFaceFile("0000001.fac", saved));
  EXPECT_EQ(saved.pieces[HAIR], CataloguePiece(HAIR, 2));
  // Neither face dialog is open: the face becomes the player's own.
  EXPECT_STREQ(m_poShell->GetUser()->GetSettings().m_szFaceFile, "0000001.fac");
  EXPECT_EQ(m_poShell->GetUser()->GetType(), PLAYER_FACE);
  // Unchanged and named: nothing to ask before a new face.
  host::Headless().ClearRecords();
  creator->ButtonClicked(FaceCreatorDialog::ID_NEW);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_STREQ(creator->GetFaceFile(), "");
  // Loaded and changed: saving asks add or update; add keeps the old file
  // and writes the next free one, update writes over it.
  ASSERT_TRUE(creator->LoadFace("0000001.fac"));
  EXPECT_EQ(Piece(HAIR), CataloguePiece(HAIR, 2));
  creator->ButtonClicked(FaceCreatorDialog::ID_FIRST_SKIN + 3);
  creator->ButtonClicked(FaceCreatorDialog::ID_SAVE);
  ASSERT_NE(g_poFaceVersionDialog, nullptr);
  g_poFaceVersionDialog->ButtonClicked(WhichFaceVersionDialog::ID_ADD);
  EXPECT_STREQ(creator->GetFaceFile(), "0000002.fac");
  ASSERT_TRUE(ReadFaceFile("0000001.fac", saved));
  EXPECT_EQ(saved.skin, 1);
  ASSERT_TRUE(ReadFaceFile("0000002.fac", saved));
  EXPECT_EQ(saved.skin, 3);
  creator->ButtonClicked(FaceCreatorDialog::ID_FIRST_SKIN + 0);
  // Closing asks first; the version dialog's update writes over the face,
  // then the close goes on.
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  creator->ButtonClicked(FaceCreatorDialog::ID_CLOSE);
  ASSERT_NE(g_poFaceVersionDialog, nullptr);
  g_poFaceVersionDialog->ButtonClicked(WhichFaceVersionDialog::ID_UPDATE);
  ASSERT_TRUE(ReadFaceFile("0000002.fac", saved));
  EXPECT_EQ(saved.skin, 0);
  EXPECT_FALSE(fs::exists(m_root / "user/faces/0000003.fac"));
  EXPECT_EQ(g_poFaceCreatorDialog, nullptr);
}

TEST_F(FaceCreatorTest, TheLoadDialogOpensASavedFaceForEditing) {
  FaceRecord record;
  record.pieces[HEAD] = 1020203;
  record.pieces[HAIR] = 1021006;
  record.skin = 2;
  ASSERT_TRUE(WriteFaceFile("0000004.fac", record));
  SetFaceVoice("0000004.fac", 40);
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  creator->ButtonClicked(FaceCreatorDialog::ID_LOAD);
  ASSERT_NE(g_poLoadFaceDialog, nullptr);
  g_poLoadFaceDialog->ButtonClicked(LoadFaceDialog::ID_LOAD);
  EXPECT_EQ(g_poLoadFaceDialog, nullptr);
  EXPECT_STREQ(creator->GetFaceFile(), "0000004.fac");
  EXPECT_EQ(Piece(HAIR), 1021006);
  EXPECT_EQ(creator->GetFace()->GetSkin(), 2);
  EXPECT_TRUE(creator->GetSavedRecord() == creator->GetCurrentRecord());
  if (creator->GetDropListButton(FaceCreatorDialog::ID_VOICE_LIST)) {
    EXPECT_EQ(creator->GetShownVoice(), 40);
  }
  // Deleting the face being edited in the load dialog starts a new one.
  creator->ButtonClicked(FaceCreatorDialog::ID_LOAD);
  ASSERT_NE(g_poLoadFaceDialog, nullptr);
  g_poLoadFaceDialog->ButtonClicked(FaceChoiceDialog::ID_DELETE_BUTTON);
  EXPECT_STREQ(creator->GetFaceFile(), "");
  EXPECT_EQ(Piece(HAIR), 0);
}

TEST_F(FaceCreatorTest, AFaceThatCannotBeSavedIsSaidAndStaysInTheCreator) {
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  creator->ButtonClicked(FaceCreatorDialog::ID_RANDOM);
  const FaceRecord made = creator->GetCurrentRecord();
  // The faces folder has become a file: nothing can be written there.
  fs::remove_all(m_root / "user/faces");
  m_root.Write("user/faces", "in the way");
  host::Headless().ClearRecords();
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  creator->ButtonClicked(FaceCreatorDialog::ID_CLOSE);
  ASSERT_EQ(Boxes(), 2u);
  EXPECT_EQ(Texts()[1], GetString("SID_SHELL_FACENOTSAVED"));
  ASSERT_EQ(g_poFaceCreatorDialog, creator);
  EXPECT_TRUE(creator->GetCurrentRecord() == made);
  EXPECT_STREQ(creator->GetFaceFile(), "");
}

TEST_F(FaceCreatorTest, AThousandFacesLeaveNoRoomAndThePlayerIsTold) {
  for (int n = 0; n < MAX_FACE_FILES; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "user/faces/%07d.fac", n);
    m_root.Write(name, std::string(FACE_RECORD_SIZE, '\0'));
  }
  FaceCreatorDialog* creator = Open();
  ASSERT_NE(creator, nullptr);
  host::Headless().ClearRecords();
  creator->ButtonClicked(FaceCreatorDialog::ID_SAVE);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(Texts()[0], GetString("SID_SHELL_TOOMANYFACES_MESSAGE"));
  EXPECT_STREQ(creator->GetFaceFile(), "");
}

// The sign-in waits while its face creator is open; a face saved there
// joins its list, chosen.
class FaceCreatorSignInTest : public shelltest::ShellWorld {};

TEST_F(FaceCreatorSignInTest, AFaceSavedWhileTheSignInIsOpenAppearsThereChosen) {
  m_root.Write("user/resource/1022005.ini", Catalogue());
  fs::create_directories(m_root / "user/faces");
  Player player;
  player.Init(0, PLAYER_PORTRAIT);
  std::snprintf(player.GetSettings().m_szName, GameSettings::NAME_SIZE, "Robin");
  player.SetProfilePath("user0.log");
  ASSERT_TRUE(player.Save());
  shelltest::TestShell* shell = MakeShell();
  StartAtSignIn(shell);
  ASSERT_NE(g_poLoginDialog, nullptr);
  g_poLoginDialog->ButtonClicked(FaceChoiceDialog::ID_CREATOR_BUTTON);
  FaceCreatorDialog* creator = g_poFaceCreatorDialog;
  ASSERT_NE(creator, nullptr);
  EXPECT_TRUE(g_poLoginDialog->IsHidden());
  creator->ButtonClicked(FaceCreatorDialog::ID_RANDOM);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  creator->ButtonClicked(FaceCreatorDialog::ID_CLOSE);
  EXPECT_EQ(g_poFaceCreatorDialog, nullptr);
  EXPECT_FALSE(g_poLoginDialog->IsHidden());
  EXPECT_TRUE(g_poLoginDialog->IsCustomSelected());
  EXPECT_STREQ(g_poLoginDialog->GetFaceList()->GetSelectedName(), "0000000.fac");
}

}  // namespace
