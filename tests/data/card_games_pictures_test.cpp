#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kivlib/platform/archive.h"
#include "kivlib/platform/sprite.h"
#include "tests/data/fixturelist.h"

namespace {

const std::string kArchive = std::string(PELLOR_BIN_DIR) + "/Pellor Card Games.pod";

// One picture the engine or the shell asks for: its number and the least
// number of cels each of its loops must hold.
struct Needed {
  int32_t number = 0;
  std::vector<int32_t> cels;
  std::string note;
};

std::vector<Needed> ReadFixture() {
  std::vector<Needed> out;
  for (const std::string& line : ReadFixtureList("card-games-pictures.txt")) {
    std::istringstream words(line);
    Needed n;
    std::string cels;
    words >> n.number >> cels;
    std::getline(words, n.note);
    std::istringstream list(cels);
    for (std::string c; std::getline(list, c, ',');) n.cels.push_back(std::atoi(c.c_str()));
    out.push_back(n);
  }
  return out;
}

class CardGamesPictures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oArchive.Open(kArchive.c_str(), "rb")) << kArchive; }

  // The picture as the programs load it, or null when the archive lacks it.
  std::unique_ptr<TSprite> Load(int32_t number) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (!m_oArchive.LoadEntry(RT_TEX, number, &data, &size)) return nullptr;
    auto sprite = std::make_unique<TSprite>(RT_TEX, number, data, size, nullptr);
    std::free(data);
    return sprite;
  }

  PRF m_oArchive;
};

TEST_F(CardGamesPictures, EveryNamedPictureIsThereWithItsCels) {
  const std::vector<Needed> needed = ReadFixture();
  ASSERT_GT(needed.size(), 150u);
  for (const Needed& n : needed) {
    SCOPED_TRACE(std::to_string(n.number) + n.note);
    std::unique_ptr<TSprite> sprite = Load(n.number);
    ASSERT_TRUE(sprite) << "missing from the archive";
    ASSERT_TRUE(sprite->HasImage());
    ASSERT_GE(sprite->GetLoopCount(), static_cast<int32_t>(n.cels.size()));
    for (size_t loop = 0; loop < n.cels.size(); ++loop) {
      const int32_t l = static_cast<int32_t>(loop);
      ASSERT_GE(sprite->GetCelCount(l), n.cels[loop]) << "loop " << loop;
      for (int32_t c = 0; c < n.cels[loop]; ++c) {
        EXPECT_GT(sprite->GetWidth(l, c), 0) << "loop " << loop << " cel " << c;
        EXPECT_GT(sprite->GetHeight(l, c), 0) << "loop " << loop << " cel " << c;
      }
    }
  }
}

// A button's, check box's and menu item's states swap cels in place: the
// cels of one look have one size.
TEST_F(CardGamesPictures, StateCelsShareTheirSize) {
  for (const Needed& n : ReadFixture()) {
    if (n.cels.empty() || (n.cels[0] != 4 && n.cels[0] != 7 && n.cels[0] != 8)) continue;
    std::unique_ptr<TSprite> sprite = Load(n.number);
    ASSERT_TRUE(sprite);
    // Check boxes have eight state cels; a menu's later cels are its edges.
    const bool menu = n.note.find("menu") != std::string::npos;
    const int32_t states = n.cels[0] == 8 && !menu ? 8 : 4;
    for (int32_t c = 1; c < states; ++c) {
      EXPECT_EQ(sprite->GetWidth(0, c), sprite->GetWidth(0, 0)) << n.number << " cel " << c;
      EXPECT_EQ(sprite->GetHeight(0, c), sprite->GetHeight(0, 0)) << n.number << " cel " << c;
    }
  }
}

// The menu backgrounds of one style must rise in width, and the main
// screen's button counter runs over the loops of 3100501, each of which must
// be a button look of 3200928 too.
TEST_F(CardGamesPictures, MenuWidthsRiseAndNavigationLoopsMatch) {
  int32_t previous = 0;
  for (int32_t number : {3300005, 3300006, 3300007, 3300008}) {
    std::unique_ptr<TSprite> menu = Load(number);
    ASSERT_TRUE(menu);
    EXPECT_GT(menu->GetWidth(0, 0), previous) << number;
    previous = menu->GetWidth(0, 0);
  }
  std::unique_ptr<TSprite> counter = Load(3100501), look = Load(3200928);
  ASSERT_TRUE(counter && look);
  for (int32_t loop = 0; loop < counter->GetLoopCount(); ++loop) {
    ASSERT_GE(look->GetCelCount(loop), 4) << loop;
    EXPECT_EQ(look->GetWidth(loop, 0), look->GetWidth(0, 0)) << loop;
  }
}

// Every face set has its 54 cards and each seat design its turn: the cards
// stand 75 by 113 (the backs too), and West's and East's lie on their side.
TEST_F(CardGamesPictures, CardFacesAndBacksHaveTheCardSizeInEveryDesign) {
  constexpr int32_t W = 75, H = 113;
  for (int32_t set : {3150140, 3150144, 3150164, 3150168}) {
    for (int32_t design = 0; design < 4; ++design) {
      SCOPED_TRACE(set + design);
      std::unique_ptr<TSprite> faces = Load(set + design);
      ASSERT_TRUE(faces);
      ASSERT_EQ(faces->GetCelCount(0), 54);
      for (int32_t cel = 0; cel < 54; ++cel) {
        EXPECT_EQ(faces->GetWidth(0, cel), design % 2 ? H : W) << cel;
        EXPECT_EQ(faces->GetHeight(0, cel), design % 2 ? W : H) << cel;
      }
    }
  }
  for (int32_t back = 3150640; back <= 3150674; ++back) {
    std::unique_ptr<TSprite> picture = Load(back);
    ASSERT_TRUE(picture) << back;
    for (int32_t design = 0; design < 4; ++design) {
      EXPECT_EQ(picture->GetWidth(0, design), design % 2 ? H : W) << back;
      EXPECT_EQ(picture->GetHeight(0, design), design % 2 ? W : H) << back;
    }
  }
}

}  // namespace
