// A made face as it is drawn: its views show the pieces' pictures in the
// right cels and order, keep to their bounds, move the mouth, jaw, eyes and
// brows with the lips, and a person who wears the face sits at the table in
// it.
#include <gtest/gtest.h>

#include "kivlib/platform/sprite.h"
#include "seattesting.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/facecreator.h"
#include "shell/facefeature.h"
#include "tools/common/texbytes.h"

namespace {

using namespace seattest;

constexpr int32_t kTorso = 1020000;
constexpr int32_t kHead = 1020030;  // four jaws: 1020030 to 1020033
constexpr int32_t kEye = 1020050;   // three views with different offsets
constexpr int32_t kMouth = 1020060;
constexpr int32_t kBrow = 1020070;
constexpr int32_t kStillGlasses = 1020080;
constexpr int32_t kGlintGlasses = 1020081;

class FaceDrawingTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    StartWithAnna(2);
    Picture(kTorso, 5, 90, 30, 5, 54);
    for (int jaw = 0; jaw < 4; ++jaw) Picture(kHead + jaw, jaw == 0 ? 5 : 4, 44, 56, 28, 8);
    // The eye's three layers: different offsets and sizes.
    Picture(kEye, 5, 10, 6, 30, 20);
    Picture(kEye + 1, 5, 4, 4, 34, 24);
    Picture(kEye + 2, 1, 14, 8, 28, 22);
    for (int layer = 0; layer < 3; ++layer) Picture(kMouth + layer, 15, 20, 10, 40, 48);
    for (int layer = 0; layer < 3; ++layer) Picture(kBrow + layer, 3, 12, 4, 30, 24);
    Picture(kStillGlasses, 1, 44, 14, 28, 27);
    Picture(kGlintGlasses, 4, 44, 14, 28, 27);
  }
  // A picture of count cels of w x h at the cel offset (x, y).
  static void Picture(int32_t number, int count, int w, int h, int x, int y) {
    std::vector<texbytes::Cel> cels;
    for (int i = 0; i < count; ++i)
      cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(static_cast<size_t>(w * h), 3), w, h, DM_BLEND, x, y));
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }
  static FaceRecord Face() {
    FaceRecord record;
    record.pieces[TORSO] = kTorso;
    record.pieces[HEAD] = kHead;
    record.pieces[LEYE] = kEye;
    record.pieces[MOUTH] = kMouth;
    record.pieces[LBROW] = kBrow;
    record.skin = 2;
    return record;
  }
  // A face with its views on no plane, at (100, 50).
  void Make(FaceCreatorFace& face, const FaceRecord& record) {
    face.CreateFeatures(nullptr, nullptr);
    face.SetRecord(record);
    face.MoveTo(100, 50);
    face.Show();
  }
};

TEST_F(FaceDrawingTest, ViewsShowThePiecesInTheirCelsAndOrder) {
  FaceCreatorFace face;
  Make(face, Face());
  // The torso and the head draw their picture twice: the skin, then cel 4.
  EXPECT_EQ(face.GetView(0)->GetView(), kTorso);
  EXPECT_EQ(face.GetView(0)->GetCel(), 2);
  EXPECT_EQ(face.GetView(1)->GetView(), kTorso);
  EXPECT_EQ(face.GetView(1)->GetCel(), 4);
  EXPECT_EQ(face.GetView(3)->GetView(), kHead);
  EXPECT_EQ(face.GetView(3)->GetCel(), 2);
  EXPECT_EQ(face.GetView(4)->GetCel(), 4);
  // A piece of three views takes three pictures in a row.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(face.GetView(FaceCreatorFace::FirstViewOf(LEYE) + i)->GetView(), kEye + i);
  // Kinds without a piece show nothing.
  EXPECT_TRUE(face.GetView(FaceCreatorFace::FirstViewOf(HAIR))->IsHidden());
  EXPECT_EQ(face.GetView(FaceCreatorFace::FirstViewOf(HAIR))->GetView(), 0);
  EXPECT_TRUE(face.GetFirstView(TORSO)->IsShown());
  // The glasses on top, the back of the torso at the bottom.
  face.SetPriority(110);
  EXPECT_EQ(face.GetView(26)->GetPriority(), 157);
  EXPECT_EQ(face.GetView(1)->GetPriority(), 111);
  EXPECT_EQ(face.GetView(11)->GetPriority(), 155);
  face.Hide();
  EXPECT_TRUE(face.IsHidden());
}

TEST_F(FaceDrawingTest, TheJawFollowsTheMouthShape) {
  const int jaws[] = {0, 1, 0, 1, 1, 2, 3, 1, 2, 1, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0};
  for (int shape = 0; shape <= 20; ++shape) EXPECT_EQ(FaceCreatorFace::JawOf(shape), jaws[shape]) << shape;
  EXPECT_EQ(FaceCreatorFace::JawOf(-1), 0);
  FaceCreatorFace face;
  Make(face, Face());
  face.SetMouthShape(6, 1);
  EXPECT_EQ(face.GetView(3)->GetView(), kHead + 3);
  EXPECT_EQ(face.GetView(3)->GetCel(), 2);
  EXPECT_EQ(face.GetView(4)->GetView(), kHead);
  EXPECT_EQ(face.GetFirstView(MOUTH)->GetCel(), 6);
  EXPECT_EQ(face.GetFirstView(LBROW)->GetCel(), 1);
  // The eye's white has one cel: it keeps it; lashes and iris follow.
  face.SetMouthShape(17, 0);
  EXPECT_EQ(face.GetView(3)->GetView(), kHead);
  EXPECT_EQ(face.GetFirstView(MOUTH)->GetCel(), 0);
  EXPECT_EQ(face.GetView(5)->GetCel(), 3);
  EXPECT_EQ(face.GetView(6)->GetCel(), 3);
  EXPECT_EQ(face.GetView(7)->GetCel(), 0);
  // A brow state out of range is reported and rests the brows.
  face.SetMouthShape(0, 7);
  EXPECT_EQ(face.GetFirstView(LBROW)->GetCel(), 0);
  EXPECT_NE(DebugText().find("Assert"), std::string::npos);
}

TEST_F(FaceDrawingTest, OffsetsStayInsideTheBoundsOfTheirPictures) {
  FaceCreatorFace face;
  Make(face, Face());
  // Vertical bounds: the smallest y offset and the largest offset and
  // height; horizontal: the largest x offset and the smallest, with the
  // widest picture.
  EXPECT_EQ(face.GetMinOffsetY(LEYE), -20);
  EXPECT_EQ(face.GetMaxOffsetY(LEYE), 84 - 24 - 8);
  EXPECT_EQ(face.GetMinOffsetX(LEYE), -34);
  EXPECT_EQ(face.GetMaxOffsetX(LEYE), 100 - 28 - 14);
  face.NudgeFeature(LEYE, false, -100);
  EXPECT_EQ(face.GetOffsetY(LEYE), -20);
  face.NudgeFeature(LEYE, true, 120);
  EXPECT_EQ(face.GetOffsetX(LEYE), 58);
  EXPECT_EQ(face.GetView(5)->GetX(), 158);
  EXPECT_EQ(face.GetView(5)->GetY(), 30);
  face.NudgeFeature(LEYE, false, 200);
  EXPECT_EQ(face.GetOffsetY(LEYE), 52);
  // The torso is never held back; a kind without a piece keeps its offsets.
  face.NudgeFeature(TORSO, false, 90);
  EXPECT_EQ(face.GetOffsetY(TORSO), 90);
  FaceRecord record = Face();
  record.pieces[LEYE] = 0;
  record.offsetY[LEYE] = -60;
  face.SetRecord(record);
  face.Show();
  EXPECT_EQ(face.GetOffsetY(LEYE), -60);
  EXPECT_TRUE(face.ResetOffset(LEYE));
  EXPECT_EQ(face.GetOffsetY(LEYE), 0);
}

TEST_F(FaceDrawingTest, GlassesOfSeveralCelsGlintAndOneCelStandsStill) {
  FaceCreatorFace face;
  FaceRecord record = Face();
  record.pieces[GLASSES] = kGlintGlasses;
  Make(face, record);
  EXPECT_NE(face.GetFirstView(GLASSES)->GetCycle(), nullptr);
  EXPECT_EQ(face.GetFirstView(GLASSES)->GetTicksPerCel(), 10);
  face.SetPiece(GLASSES, kStillGlasses);
  EXPECT_EQ(face.GetFirstView(GLASSES)->GetCycle(), nullptr);
  EXPECT_EQ(face.GetFirstView(GLASSES)->GetTicksPerCel(), 4);
  face.SetPiece(GLASSES, 0);
  EXPECT_TRUE(face.GetFirstView(GLASSES)->IsHidden());
}

TEST_F(FaceDrawingTest, APersonWearingTheFaceSitsInIt) {
  std::filesystem::create_directories(m_root / "user/faces");
  ASSERT_TRUE(WriteFaceFile("Mine.fac", Face()));
  Player* anna = m_poShell->GetUser();
  anna->GetSettings().m_nPlayerType = PLAYER_FACE;
  std::snprintf(anna->GetSettings().m_szFaceFile, sizeof anna->GetSettings().m_szFaceFile, "Mine.fac");
  ASSERT_TRUE(anna->Save());
  EnterTable();
  Character* figure = Seat(0)->GetCharacter();
  ASSERT_NE(figure, nullptr);
  figure->MoveTo(200, 300);
  figure->Show(true, 0);
  FaceCreatorFace* face = figure->GetFace();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(figure->IsShown());
  EXPECT_TRUE(face->IsShown());
  EXPECT_TRUE(figure->GetHead()->IsHidden());
  EXPECT_EQ(face->GetFirstView(HEAD)->GetX(), 200);
  EXPECT_EQ(face->GetFirstView(HEAD)->GetCel(), 2);
  figure->Hide(false);
  EXPECT_TRUE(face->IsHidden());
  EXPECT_TRUE(figure->IsHidden());
}

TEST_F(FaceDrawingTest, AFaceFileThatCannotBeReadLeavesThePortrait) {
  Player* anna = m_poShell->GetUser();
  anna->GetSettings().m_nPlayerType = PLAYER_FACE;
  std::snprintf(anna->GetSettings().m_szFaceFile, sizeof anna->GetSettings().m_szFaceFile, "Gone.fac");
  EnterTable();
  EXPECT_EQ(Seat(0)->GetType(), PLAYER_PORTRAIT);
  EXPECT_STREQ(Seat(0)->GetFaceFile(), "");
}

}  // namespace
