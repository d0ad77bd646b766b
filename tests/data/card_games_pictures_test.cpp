#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/platform/archive.h"
#include "kivlib/platform/sprite.h"
#include "tests/data/archivepictures.h"
#include "tests/data/fixturelist.h"

namespace {

using Needed = NeededPicture;

std::vector<Needed> ReadFixture() { return ReadPictureFixture("card-games-pictures.txt"); }

class CardGamesPictures : public ArchivePictures {
 protected:
  void SetUp() override { OpenArchive("Pellor Card Games.pod"); }
};

TEST_F(CardGamesPictures, EveryNamedPictureIsThereWithItsCels) {
  const std::vector<Needed> needed = ReadFixture();
  ASSERT_GT(needed.size(), 150u);
  ExpectEveryPicture(needed);
}

// A button's, check box's and menu item's states swap cels in place: the
// cels of one look have one size.
TEST_F(CardGamesPictures, StateCelsShareTheirSize) {
  for (const Needed& n : ReadFixture()) {
    if (n.cels.empty() || (n.cels[0] != 4 && n.cels[0] != 7 && n.cels[0] != 8)) continue;
    // The tutorial panel's cels are its folds, each as high as its lines.
    if (n.number == 1227) continue;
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

// A pile fanned down leaves the top 17 rows of a covered card in sight: there
// every face set shows the suit with the rank, so two cards of one rank and
// one colour (clubs and spades, diamonds and hearts) differ in that strip.
TEST_F(CardGamesPictures, TheStripAFannedPileLeavesShowsTheSuit) {
  constexpr int32_t kStrip = 17, kCorner = 37;  // the left half of the strip
  // A suit sign a few pixels high, told apart from its twin by its shape.
  constexpr int kDifferentPixels = 6;
  const auto differ = [](uint32_t a, uint32_t b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>((a >> (8 * c)) & 0xFF) - static_cast<int>((b >> (8 * c)) & 0xFF));
    return sum > 120;
  };
  for (int32_t set : {3150140, 3150144, 3150164, 3150168}) {
    std::unique_ptr<TSprite> faces = Load(set);
    ASSERT_TRUE(faces) << set;
    for (int32_t rank = 0; rank < 13; ++rank) {
      // Cels: clubs, diamonds, hearts, spades, each two to ace.
      for (const auto& [first, second] : {std::pair<int32_t, int32_t>{0, 3}, {1, 2}}) {
        int different = 0;
        for (int32_t y = 0; y < kStrip; ++y)
          for (int32_t x = 0; x < kCorner; ++x) {
            uint32_t a = 0, b = 0;
            int32_t kind = 0;
            faces->GetPixel(0, first * 13 + rank, x, y, a, kind);
            faces->GetPixel(0, second * 13 + rank, x, y, b, kind);
            if (differ(a, b)) ++different;
          }
        EXPECT_GE(different, kDifferentPixels) << "set " << set << " rank " << rank << " suits " << first << "/" << second;
      }
    }
  }
}

// An Old Maid hand lies 25 pixels apart along the bottom: the strip left of
// the next card holds each card's name, in navy letters down its edge (the
// animals' and the troll's), readable where the rest of the card is hidden.
TEST_F(CardGamesPictures, TheStripAnOldMaidHandLeavesNamesTheCard) {
  constexpr int32_t kLeft = 4, kRight = 21, kTop = 8, kBottom = 72;
  constexpr int kLetterPixels = 20;
  const auto navy = [](uint32_t c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return r < 90 && g < 100 && b < 120 && b > r + 12;
  };
  const auto count = [&](TSprite& sprite, int32_t cel) {
    int ink = 0;
    for (int32_t y = kTop; y < kBottom; ++y)
      for (int32_t x = kLeft; x < kRight; ++x) {
        uint32_t colour = 0;
        int32_t kind = 0;
        sprite.GetPixel(0, cel, x, y, colour, kind);
        if (navy(colour)) ++ink;
      }
    return ink;
  };
  std::unique_ptr<TSprite> animals = Load(3108032);
  ASSERT_TRUE(animals);
  for (int32_t rank = 0; rank < 10; ++rank) EXPECT_GE(count(*animals, rank), kLetterPixels) << "animal " << rank + 1;
  std::unique_ptr<TSprite> troll = Load(3108031);
  ASSERT_TRUE(troll);
  EXPECT_GE(count(*troll, 0), kLetterPixels) << "the troll";
}

// The solitaire result band of a won game carries a gold star at its left,
// where the band of a lost game has plain parchment: the star is solid
// gold, not a faint mark in the parchment.
TEST_F(CardGamesPictures, TheSolitaireWinnersBandCarriesAGoldStar) {
  std::unique_ptr<TSprite> plain = Load(3101002), winner = Load(3101003);
  ASSERT_TRUE(plain && winner);
  const auto goldness = [](const TSprite& sprite, int32_t x, int32_t y) {
    uint32_t colour = 0;
    int32_t kind = 0;
    sprite.GetPixel(0, 0, x, y, colour, kind);
    // Red less blue: high for gold, low for parchment.
    return static_cast<int>(colour & 0xFF) - static_cast<int>((colour >> 16) & 0xFF);
  };
  // Points on the star's upper arm, its left arm and its body, left of the
  // texts and clear of the time (the medal's lighter middle left out).
  for (const auto& [x, y] : {std::pair<int32_t, int32_t>{30, 38}, {20, 47}, {26, 63}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_GT(std::abs(goldness(*winner, x, y)), 90);
    EXPECT_LT(std::abs(goldness(*plain, x, y)), 60);
  }
}

// Every arcade table names the digits it shows: a caption over the total
// and over the round's clock, whose seconds and tenths a point parts (the
// digits stand at 201, 215 and 234, 14 wide; the total's at 606 to 690).
TEST_F(CardGamesPictures, TheArcadeTablesCaptionTheirTotalAndClock) {
  const auto bright = [](const TSprite& sprite, int32_t x, int32_t y) {
    uint32_t colour = 0;
    int32_t kind = 0;
    sprite.GetPixel(0, 0, x, y, colour, kind);
    // Gold ink: strong red and green, whichever end of the word red is.
    return std::max(colour & 0xFF, (colour >> 16) & 0xFF) > 200 && ((colour >> 8) & 0xFF) > 170;
  };
  const auto ink = [&](const TSprite& sprite, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int count = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) count += bright(sprite, x, y);
    return count;
  };
  for (int32_t table = 3101081; table <= 3101085; ++table) {
    SCOPED_TRACE(table);
    std::unique_ptr<TSprite> picture = Load(table);
    ASSERT_TRUE(picture);
    EXPECT_GT(ink(*picture, 606, 110, 690, 127), 20) << "the total's caption";
    EXPECT_GT(ink(*picture, 201, 467, 248, 484), 20) << "the clock's caption";
    EXPECT_GT(ink(*picture, 230, 503, 234, 507), 3) << "the decimal point";
    EXPECT_EQ(ink(*picture, 230, 490, 234, 500), 0) << "the plate above the point";
  }
}

// A downscaled copy of a cel: the mean colour of each block, for comparing
// pictures by their look rather than their pixels.
std::vector<double> Thumb(const TSprite& sprite, int32_t loop, int32_t columns, int32_t rows) {
  const int32_t w = sprite.GetWidth(loop, 0), h = sprite.GetHeight(loop, 0);
  std::vector<double> out(static_cast<size_t>(columns * rows * 3), 0.0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint32_t colour = 0;
      int32_t kind = 0;
      sprite.GetPixel(loop, 0, x, y, colour, kind);
      const size_t block = static_cast<size_t>((y * rows / h) * columns + x * columns / w) * 3;
      const double alpha = (colour >> 24) / 255.0;
      for (int c = 0; c < 3; ++c) out[block + c] += ((colour >> (8 * c)) & 0xFF) * alpha;
    }
  const double area = static_cast<double>(w) * h / (columns * rows);
  for (double& v : out) v /= area;
  return out;
}

// Mean difference of two thumbs per channel, 0 to 255.
double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

// Every game has its own picture on the main screen, at the sizes the
// carousel and the strip place, and no two games look alike, even at the
// strip's size.
TEST_F(CardGamesPictures, GameTilesHaveTheirSizesAndDifferFromEachOther) {
  struct Tile {
    std::string game;
    std::vector<double> button, strip;
  };
  std::vector<Tile> tiles;
  for (const std::string& line : ReadFixtureList("card-games-tiles.txt")) {
    const int32_t number = std::atoi(line.c_str());
    const std::string game = line.substr(line.find(' ') + 1);
    SCOPED_TRACE(game);
    std::unique_ptr<TSprite> sprite = Load(number);
    ASSERT_TRUE(sprite && sprite->HasImage());
    ASSERT_EQ(sprite->GetLoopCount(), 3);
    ASSERT_EQ(sprite->GetCelCount(0), 4);
    for (int32_t cel = 0; cel < 4; ++cel) {
      EXPECT_EQ(sprite->GetWidth(0, cel), 346);
      EXPECT_EQ(sprite->GetHeight(0, cel), 200);
    }
    EXPECT_EQ(sprite->GetWidth(1, 0), 64);
    EXPECT_EQ(sprite->GetHeight(1, 0), 42);
    EXPECT_EQ(sprite->GetWidth(2, 0), 56);
    EXPECT_EQ(sprite->GetHeight(2, 0), 42);
    tiles.push_back({game, Thumb(*sprite, 0, 24, 14), Thumb(*sprite, 2, 8, 6)});
  }
  ASSERT_EQ(tiles.size(), 20u);
  // One layout in two of the games' felts differs by about 15; the games'
  // own tables differ by 25 and more.
  constexpr double kButtonApart = 20, kStripApart = 16;
  for (size_t i = 0; i < tiles.size(); ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j) {
      EXPECT_GT(Distance(tiles[i].button, tiles[j].button), kButtonApart) << tiles[i].game << " and " << tiles[j].game;
      EXPECT_GT(Distance(tiles[i].strip, tiles[j].strip), kStripApart) << tiles[i].game << " and " << tiles[j].game;
    }
}

// Pinochle's frame over a raised card fits a card upright and, turned, a
// card of a side seat.
TEST_F(CardGamesPictures, ThePinochleMeldFrameFitsACardEitherWay) {
  std::unique_ptr<TSprite> frame = Load(3112001);
  ASSERT_TRUE(frame);
  ASSERT_GE(frame->GetCelCount(0), 2);
  EXPECT_EQ(frame->GetWidth(0, 0), 75);
  EXPECT_EQ(frame->GetHeight(0, 0), 113);
  EXPECT_EQ(frame->GetWidth(0, 1), 113);
  EXPECT_EQ(frame->GetHeight(0, 1), 75);
}

// Pinochle's suit buttons draw hearts and diamonds in red, clubs and
// spades not, in every state but the greyed one.
TEST_F(CardGamesPictures, PinochlesRedSuitsButtonsAreRed) {
  const auto red = [](uint32_t c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return r > 150 && g < 90 && b < 90;
  };
  for (int32_t suit = 0; suit < 4; ++suit) {
    std::unique_ptr<TSprite> button = Load(3112010 + suit);
    ASSERT_TRUE(button) << suit;
    for (int32_t cel : {0, 1, 3}) {
      int reds = 0;
      for (int32_t y = 0; y < button->GetHeight(0, cel); ++y)
        for (int32_t x = 0; x < button->GetWidth(0, cel); ++x) {
          uint32_t c = 0;
          int32_t kind = 0;
          button->GetPixel(0, cel, x, y, c, kind);
          if (kind != 1 && red(c)) ++reds;
        }
      const bool redSuit = suit == 1 || suit == 2;
      EXPECT_EQ(reds > 100, redSuit) << "suit " << suit << " cel " << cel << ": " << reds << " red pixels";
    }
  }
}

}  // namespace
