// The casino's face maker: the catalogue's torsos each list their own
// clothing, read from the first catalogue resource found from 1020009 down;
// a new face and a random face take clothing from their torso only; a torso
// choice puts on that torso's first clothing; the dialog owns a fresh
// catalogue at each opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "casino/facemaker.h"
#include "casinotesting.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdroplist.h"
#include "shell/facerecord.h"
#include "shell/facesettings.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"

namespace {

namespace fs = std::filesystem;

// Torso 1 wears keys 1 to 3, torso 2 keys 4, 6 and 7 (with an empty entry
// between two blanks), torso 3 only keys whose clothing reads 0.
std::string Catalogue() {
  std::string ini =
      "[TORSO]\r\n1=1020000 1-3\r\n2=1020001 4  6-7\r\n3=1020002 8 9-9\r\n"
      "[CLOTHING]\r\n1=1020100\r\n2=1020101\r\n3=1020102\r\n4=1020103\r\n5=1020104\r\n6=1020105\r\n"
      "7=1020106\r\n8=0\r\n";
  auto section = [&](const char* name, int first, int count) {
    ini += "[" + std::string(name) + "]\r\n";
    for (int i = 0; i < count; ++i) ini += std::to_string(i + 1) + "=" + std::to_string(first + i * 3) + "\r\n";
  };
  section("HEAD", 1020200, 3);
  section("LEYE", 1020300, 4);
  section("REYE", 1020400, 4);
  section("HAIR", 1020500, 5);
  section("NOSE", 1020600, 3);
  section("MOUTH", 1020700, 3);
  section("LBROW", 1020800, 3);
  section("RBROW", 1020900, 3);
  section("FACIALHAIR", 1021000, 2);
  section("GLASSES", 1021100, 2);
  return ini;
}

class FaceMakerTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    // 1020003 comes before 1020001 in the search, which runs downwards.
    m_root.Write("user/resource/1020003.ini", Catalogue());
    m_root.Write("user/resource/1020001.ini", "[HEAD]\r\n1=1029999\r\n");
    shell = MakeCasino();
    Start(shell);
    fs::create_directories(m_root / "user/faces");
  }
  FaceCreatorDialog* Open(const char* faceFile = nullptr) {
    GetCurrentRoom()->OpenFaceCreator(faceFile);
    return g_poFaceCreatorDialog;
  }
  int32_t Piece(int kind) { return g_poFaceCreatorDialog->GetFace()->GetPiece(kind); }

  CasinoShell* shell = nullptr;
};

TEST(FaceMakerClothingKeys, EntriesAreKeysAndRangesSplitAtBlanks) {
  struct Case {
    const char* text;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"1020000 1-3", {1, 2, 3}},
      {"1020001 4 6-7", {4, 6, 7}},
      {"1020001 4  6", {4, 6}},  // two blanks: an empty entry, no key
      {"1020002 5-3 x 9", {9}},  // a reversed range and a word name nothing
      {"1020003", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FaceMakerCatalogue::ParseClothingKeys(c.text), c.keys) << c.text;
}

TEST_F(FaceMakerTest, EachTorsoOffersItsOwnClothing) {
  FaceMakerCatalogue catalogue;
  EXPECT_EQ(catalogue.GetCatalogueResource(), 1020003);
  ASSERT_EQ(catalogue.GetCount(TORSO), 3);
  struct Case {
    int32_t torso;
    std::vector<int32_t> clothing;
  };
  const Case cases[] = {
      {1020000, {1020100, 1020101, 1020102}},
      {1020001, {1020103, 1020105, 1020106}},
      {1020002, {}},  // its keys read 0 or are missing
      {1020077, {}},  // no such torso
  };
  for (const Case& c : cases) {
    ASSERT_EQ(catalogue.GetCount(CLOTHING, c.torso), static_cast<int>(c.clothing.size())) << c.torso;
    for (size_t i = 0; i < c.clothing.size(); ++i) {
      EXPECT_EQ(catalogue.GetPiece(CLOTHING, static_cast<int>(i), c.torso), c.clothing[i]);
      EXPECT_EQ(catalogue.FindIndex(CLOTHING, c.clothing[i], c.torso), static_cast<int>(i));
    }
    EXPECT_EQ(catalogue.GetPiece(CLOTHING, 0, c.torso), c.clothing.empty() ? -1 : c.clothing[0]);
  }
  EXPECT_EQ(catalogue.FindIndex(CLOTHING, 1020103, 1020000), -1);
  // Torsos match by their number modulo 100000.
  EXPECT_EQ(catalogue.FindTorso(2020001), 1);
  EXPECT_EQ(catalogue.FindTorso(1020077), -1);
  EXPECT_EQ(catalogue.GetCount(HEAD), 3);
  EXPECT_EQ(catalogue.GetPiece(HEAD, 0, 1020001), 1020200);
  EXPECT_TRUE(catalogue.IsPieceAvailable(GLASSES, 1));
}

TEST_F(FaceMakerTest, WithoutACatalogueTheFaceMakerDoesNotOpen) {
  fs::remove(m_root / "user/resource/1020003.ini");
  fs::remove(m_root / "user/resource/1020001.ini");
  host::Headless().ClearRecords();
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_MISSINGFACEMAKER_FORMAT");
}

TEST_F(FaceMakerTest, ANewFaceStartsOnTheBodyTabAndATorsoBringsItsFirstClothing) {
  FaceCreatorDialog* maker = Open();
  ASSERT_NE(dynamic_cast<FaceMakerDialog*>(maker), nullptr);
  EXPECT_NE(dynamic_cast<FaceMakerFace*>(maker->GetFace()), nullptr);
  EXPECT_EQ(Piece(TORSO), 1020000);
  EXPECT_EQ(Piece(CLOTHING), 1020100);
  EXPECT_EQ(Piece(HEAD), 1020200);
  EXPECT_EQ(maker->GetCurrentKind(), TORSO);
  EXPECT_EQ(maker->GetRadioButtonGroup(FaceCreatorDialog::KIND_TAB_GROUP)->GetCheckedId(),
            FaceCreatorDialog::FIRST_KIND_TAB + TORSO);
  // The second torso replaces the clothing with its own first one.
  maker->GetPieceButton(1)->Click();
  EXPECT_EQ(Piece(TORSO), 1020001);
  EXPECT_EQ(Piece(CLOTHING), 1020103);
  // Its clothing page shows its three pieces; a choice there keeps the torso.
  maker->GetRadioButtonGroup(FaceCreatorDialog::KIND_TAB_GROUP)->CheckId(FaceCreatorDialog::FIRST_KIND_TAB + CLOTHING);
  EXPECT_FALSE(maker->GetPieceButton(2)->IsHidden());
  EXPECT_TRUE(maker->GetPieceButton(3)->IsHidden());
  maker->GetPieceButton(2)->Click();
  EXPECT_EQ(Piece(CLOTHING), 1020106);
  EXPECT_EQ(Piece(TORSO), 1020001);
  // Back to the first torso: its first clothing, though 1020106 was on.
  maker->GetRadioButtonGroup(FaceCreatorDialog::KIND_TAB_GROUP)->CheckId(FaceCreatorDialog::FIRST_KIND_TAB + TORSO);
  maker->GetPieceButton(0)->Click();
  EXPECT_EQ(Piece(CLOTHING), 1020100);
  // A torso with no clothing of its own wears none.
  maker->GetPieceButton(2)->Click();
  EXPECT_EQ(Piece(TORSO), 1020002);
  EXPECT_EQ(Piece(CLOTHING), 0);
}

TEST_F(FaceMakerTest, RandomFacesWearOnlyTheirTorsosClothingAndHalfHaveGlasses) {
  FaceCreatorDialog* maker = Open();
  ASSERT_NE(maker, nullptr);
  FaceMakerCatalogue catalogue;
  int facialHair = 0;
  int glasses = 0;
  int bare = 0;
  constexpr int FACES = 1000;
  for (int n = 0; n < FACES; ++n) {
    maker->RandomFace();
    const int32_t torso = Piece(TORSO);
    const int32_t clothing = Piece(CLOTHING);
    ASSERT_GE(catalogue.FindTorso(torso), 0);
    if (catalogue.GetCount(CLOTHING, torso) == 0) {
      EXPECT_EQ(clothing, 0);
      ++bare;
    } else {
      EXPECT_GE(catalogue.FindIndex(CLOTHING, clothing, torso), 0) << torso << " " << clothing;
    }
    // The right eye and brow match the left ones.
    EXPECT_EQ(catalogue.FindIndex(REYE, Piece(REYE)), catalogue.FindIndex(LEYE, Piece(LEYE)));
    facialHair += Piece(FACIALHAIR) != 0;
    glasses += Piece(GLASSES) != 0;
    // The voice list shows one of the casino's voices.
    const int item = maker->GetDropListButton(FaceCreatorDialog::ID_VOICE_LIST)->GetSelectedItem();
    EXPECT_GE(item, 100031 + 33);
    EXPECT_LE(item, 100031 + 42);
  }
  // Each is left out with chance one half: 1,000 faces stay well inside
  // 430..570 (more than four standard deviations).
  EXPECT_GT(facialHair, 430);
  EXPECT_LT(facialHair, 570);
  EXPECT_GT(glasses, 430);
  EXPECT_LT(glasses, 570);
  // A third of the torsos have no clothing.
  EXPECT_GT(bare, 200);
}

TEST_F(FaceMakerTest, SavingANewFaceWritesTheFirstFreeNameAndTheChosenVoice) {
  FaceCreatorDialog* maker = Open();
  ASSERT_NE(maker, nullptr);
  m_root.Write("user/faces/0000000.fac", std::string(FACE_RECORD_SIZE, '\0'));
  maker->RandomFace();
  maker->GetDropListButton(FaceCreatorDialog::ID_VOICE_LIST)->SelectItem(100031 + 40, true);
  host::Headless().ClearRecords();
  maker->ButtonClicked(FaceCreatorDialog::ID_SAVE);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_FACEMAKER");
  EXPECT_STREQ(maker->GetFaceFile(), "0000001.fac");
  EXPECT_EQ(fs::file_size(m_root / "user/faces/0000001.fac"), static_cast<uintmax_t>(FACE_RECORD_SIZE));
  EXPECT_EQ(GetFaceVoice("0000001.fac"), 40);
}

TEST_F(FaceMakerTest, AVoiceFileOutsideTheVoicesCountsAsTheFirstVoice) {
  FaceRecord face;
  face.pieces[TORSO] = 1020001;
  face.pieces[CLOTHING] = 1020105;
  face.pieces[HEAD] = 1020203;
  m_root.Write("user/faces/0000005.fac", face.ToBytes());
  // Voice 7 would be no voice item at all.
  m_root.Write("user/faces/0000005.voc", std::string("\x07\0\0\0", 4));
  FaceCreatorDialog* maker = Open("0000005.fac");
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(Piece(CLOTHING), 1020105);
  EXPECT_EQ(maker->GetDropListButton(FaceCreatorDialog::ID_VOICE_LIST)->GetSelectedItem(), 100031 + 33);
  EXPECT_EQ(maker->GetShownVoice(), 33);
}

TEST_F(FaceMakerTest, EachOpeningReadsTheCatalogueAfreshAndWritesItsCopy) {
  m_root.Write("user/resource/1000001.ini", "; the catalogue\r\n");
  const fs::path copy = m_root / "user/faces/facecreator.ini";
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_NE(g_poFaceCreatorDialog->GetCatalogue(), GetCurrentRoom()->GetFaceCatalogue());
  GetCurrentRoom()->CloseFaceCreator();
  EXPECT_EQ(g_poFaceCreatorDialog, nullptr);
  fs::remove(copy);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(fs::exists(copy));
  GetCurrentRoom()->CloseFaceCreator();
}

// The casino's list of made faces holds only whole 76-byte records.
TEST_F(FaceMakerTest, OnlyFacesOfSeventySixBytesAreListed) {
  FaceRecord face;
  face.pieces[TORSO] = 1020000;
  face.pieces[HEAD] = 1020200;
  face.pieces[MOUTH] = 1020100;
  const std::string whole = face.ToBytes();
  ASSERT_EQ(whole.size(), static_cast<size_t>(FACE_RECORD_SIZE));
  m_root.Write("user/faces/0000001.fac", whole);
  m_root.Write("user/faces/0000002.fac", whole.substr(0, FACE_RECORD_SIZE - 1));
  m_root.Write("user/faces/0000003.fac", whole + "x");
  m_root.Write("user/faces/0000004.fac", "");
  FaceSettings faces;
  ASSERT_EQ(faces.GetCount(), 1);
  EXPECT_STREQ(faces.GetName(0), "0000001.fac");
}

}  // namespace
