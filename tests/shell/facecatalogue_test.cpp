// The face creator's catalogue: the piece lists read from the catalogue
// resource, lookups, the torso that goes with a clothing piece and the random
// choice of an available piece.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/facecatalogue.h"
#include "shell/facesettings.h"
#include "shelltesting.h"

namespace {

using namespace shelltest;

class FaceCatalogueTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    std::string clothing = "[CLOTHING]\r\n";
    for (int i = 1; i <= 14; ++i) clothing += std::to_string(i) + "=" + std::to_string(1021000 + i - 1) + "\r\n";
    m_root.Write("user/resource/1022005.ini",
                 "[TORSO]\r\n1=1020100\r\n2=1020101\r\n3=1020102\r\n4=1020103\r\n" + clothing +
                     "[HEAD]\r\n1=1020200\r\n2=1020210\r\n4=1020230\r\n"
                     "[NOSE]\r\n1=1020300\r\n2=0\r\n3=1020320\r\n"
                     "[MOUTH]\r\n2=1020400\r\n");
    m_poShell = MakeShell();
  }
  TestShell* m_poShell = nullptr;
};

TEST_F(FaceCatalogueTest, ListsEndAtAGapOrAZero) {
  FMResourceManager catalogue;
  EXPECT_TRUE(catalogue.HasAnyPieces());
  EXPECT_EQ(catalogue.GetCount(TORSO), 4);
  EXPECT_EQ(catalogue.GetCount(HEAD), 2);
  EXPECT_EQ(catalogue.GetPiece(HEAD, 1), 1020210);
  EXPECT_EQ(catalogue.GetPiece(HEAD, 2), -1);
  EXPECT_EQ(catalogue.GetCount(NOSE), 1);
  EXPECT_EQ(catalogue.GetCount(MOUTH), 0);  // no key "1"
  EXPECT_EQ(catalogue.GetCount(GLASSES), 0);
  EXPECT_EQ(catalogue.GetCount(12), 0);
  EXPECT_EQ(catalogue.GetPiece(-1, 0), -1);
  EXPECT_EQ(catalogue.FindIndex(CLOTHING, 1021007), 7);
  EXPECT_EQ(catalogue.FindIndex(CLOTHING, 5), -1);
}

TEST_F(FaceCatalogueTest, CopyOfTheCatalogueLiesInTheFacesFolder) {
  m_root.Write("user/resource/1000001.ini", "[HEAD]\r\n1=1020200\r\n");
  std::filesystem::create_directories(m_root / "user/faces");
  m_root.Write("user/faces/facecreator.ini", "old");
  { FMResourceManager catalogue; }
  EXPECT_EQ(m_root.Read("user/faces/facecreator.ini"), "[HEAD]\r\n1=1020200\r\n");
}

TEST_F(FaceCatalogueTest, ClothingComesInGroupsOfSixOverTheTorsos) {
  FMResourceManager catalogue;
  const struct {
    int clothingIndex;
    int32_t torso;
  } cases[] = {{0, 1020100}, {1, 1020101}, {5, 1020101}, {6, 1020102}, {7, 1020103}, {12, 1020100}, {13, 1020101}};
  for (const auto& c : cases)
    EXPECT_EQ(catalogue.GetTorsoForClothing(catalogue.GetPiece(CLOTHING, c.clothingIndex)), c.torso) << c.clothingIndex;
  EXPECT_EQ(catalogue.GetTorsoForClothing(42), 0);
}

TEST_F(FaceCatalogueTest, RandomPieceIsNeverMissingWhenNoneIsAvailable) {
  FMResourceManager catalogue;
  // Nobody is signed in: no piece is available, and the draw ends.
  EXPECT_FALSE(catalogue.IsPieceAvailable(HEAD, 0));
  EXPECT_EQ(catalogue.GetRandomAvailableIndex(HEAD), -1);
  EXPECT_EQ(catalogue.GetRandomAvailableIndex(GLASSES), -1);
  EXPECT_EQ(catalogue.GetRandomAvailableIndex(-1), -1);
}

class FaceCatalogueMissingTest : public ShellWorld {};

TEST_F(FaceCatalogueMissingTest, MissingCatalogueLeavesEveryListEmpty) {
  MakeShell();
  FMResourceManager catalogue;
  EXPECT_FALSE(catalogue.HasAnyPieces());
  catalogue.AddPiece(CLOTHING, 1021000);
  EXPECT_FALSE(catalogue.HasAnyPieces());  // the clothing list is not asked
  EXPECT_EQ(catalogue.GetRandomAvailableIndex(TORSO), -1);
}

TEST_F(FaceCatalogueTest, SeedFacesArriveButNeverOverwrite) {
  m_root.Write("prog/FaceCreator/Ava.fac", std::string(76, 'a'));
  m_root.Write("prog/FaceCreator/Ava.voc", std::string(4, 'v'));
  m_root.Write("prog/FaceCreator/Ben.fac", std::string(76, 'b'));
  std::filesystem::create_directories(m_root / "user/faces");
  m_root.Write("user/faces/Ava.fac", std::string(76, 'x'));
  InitFaceCreator();
  GetFaceFolder();  // as every reader of the folder: the copy is done
  EXPECT_EQ(m_root.Read("user/faces/Ava.fac"), std::string(76, 'x'));
  EXPECT_EQ(m_root.Read("user/faces/Ava.voc"), std::string(4, 'v'));
  EXPECT_EQ(m_root.Read("user/faces/Ben.fac"), std::string(76, 'b'));
  // A deleted seed face comes back at the next start.
  std::filesystem::remove(m_root / "user/faces/Ben.fac");
  InitFaceCreator();
  GetFaceFolder();
  EXPECT_EQ(m_root.Read("user/faces/Ben.fac"), std::string(76, 'b'));
  EXPECT_EQ(m_root.Read("user/faces/Ava.fac"), std::string(76, 'x'));
}

// The copy runs beside the start; a face list made the moment the start is
// over (the sign-in's) has every seed face all the same.
TEST_F(FaceCatalogueTest, FaceListRightAfterTheStartHasEverySeedFace) {
  const FaceRecord face{};  // no piece at all: it can speak
  constexpr int SEEDS = 40;
  for (int i = 0; i < SEEDS; ++i) {
    const std::string name = "prog/FaceCreator/Seed" + std::to_string(100 + i);
    m_root.Write(name + ".fac", face.ToBytes());
    m_root.Write(name + ".voc", std::string(4, 'v'));
  }
  InitFaceCreator();
  FaceSettings faces;
  ASSERT_EQ(faces.GetCount(), SEEDS);
  EXPECT_STREQ(faces.GetName(SEEDS - 1), "Seed139.fac");
  EXPECT_TRUE(std::filesystem::exists(m_root / "user/faces/Seed139.voc"));
}

}  // namespace
