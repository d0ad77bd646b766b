// The card faces of every face set, read back from the archive as the
// tables draw them: a card covered by the next one of a fan still shows its
// rank and its suit in the strip the fan leaves (Card/cardfaceindex.h), the
// turned pictures are the upright ones turned, and the faces are clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Card/cardfaceindex.h"
#include "kivlib/platform/sprite.h"
#include "tests/data/archivepictures.h"

namespace {

using cardface::Box;
using cardface::CARD_HEIGHT;
using cardface::CARD_WIDTH;

// The face sets of the cards dialog: large index (the default), standard,
// Halloween and simple faces.
constexpr int32_t kFaceSets[] = {3150140, 3150144, 3150164, 3150168};
// Cels: clubs, diamonds, hearts, spades, each two to ace; then the jokers.
constexpr int kCards = 52, kCels = 54;
constexpr int kAceOfClubs = 12, kAceOfHearts = 2 * 13 + 12;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // red in the low byte, alpha in the high
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Picture ReadCel(const TSprite& sprite, int32_t cel) {
  Picture p;
  p.width = sprite.GetWidth(0, cel);
  p.height = sprite.GetHeight(0, cel);
  p.pixels.resize(static_cast<size_t>(p.width * p.height));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      int32_t kind = 0;
      sprite.GetPixel(0, cel, x, y, p.pixels[static_cast<size_t>(y * p.width + x)], kind);
    }
  return p;
}

int Apart(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>((a >> (8 * c)) & 0xFF) - static_cast<int>((b >> (8 * c)) & 0xFF));
  return sum;
}

// How strongly a pixel stands out of the card's shading, 0 to 255: the
// shading runs across the card, so a column's colour on a row of the ace of
// clubs that holds nothing (between its index and its pip) is its plain card.
class Faces {
 public:
  explicit Faces(const TSprite& sprite) {
    for (int32_t cel = 0; cel < kCels; ++cel) cels.push_back(ReadCel(sprite, cel));
    const Picture& ace = cels[kAceOfClubs];
    for (int x = 0; x < CARD_WIDTH; ++x) plain.push_back(ace.At(x, 30));
  }

  int Ink(int cel, int x, int y) const {
    // The rounded corners are the card's own edge.
    const int dx = std::min(x, CARD_WIDTH - 1 - x), dy = std::min(y, CARD_HEIGHT - 1 - y);
    if (dx + dy < 5) return 0;
    if (x == 0 || y == 0 || x == CARD_WIDTH - 1 || y == CARD_HEIGHT - 1) return 0;
    return std::min(255, Apart(cels[static_cast<size_t>(cel)].At(x, y), plain[static_cast<size_t>(x)]));
  }
  bool IsInk(int cel, int x, int y) const { return Ink(cel, x, y) > 90; }

  int InkIn(int cel, const Box& b) const {
    int n = 0;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) n += IsInk(cel, x, y);
    return n;
  }

  // How far apart two cels look within a box: the sum of their ink
  // differences, so that a sign's shape and place count, not its shade.
  int Differ(int a, int b, const Box& box) const {
    int sum = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) sum += std::abs(Ink(a, x, y) - Ink(b, x, y));
    return sum;
  }
  // Pixels whose colours differ plainly within a box.
  int Pixels(int a, int b, const Box& box) const {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        n += Apart(cels[static_cast<size_t>(a)].At(x, y), cels[static_cast<size_t>(b)].At(x, y)) > 90;
    return n;
  }

  std::vector<Picture> cels;
  std::vector<uint32_t> plain;
};

bool Inside(int x, int y, const Box& b) { return x >= b.left && x < b.right && y >= b.top && y < b.bottom; }

// The strips the tightest fans leave in sight: along the left edge (a fan to
// the right) and along the top (a fan downwards).
constexpr Box kLeftStrip = {0, 0, cardface::FAN_STRIP_WIDTH, CARD_HEIGHT};
constexpr Box kTopStrip = {0, 0, CARD_WIDTH, cardface::FAN_STRIP_HEIGHT};

class CardFaces : public ArchivePictures {
 protected:
  void SetUp() override { OpenArchive("Pellor Card Games.pod"); }

  // The check on each face set's upright faces.
  template <class Check>
  void ForEachSet(Check check) {
    for (int32_t set : kFaceSets) {
      SCOPED_TRACE(set);
      std::unique_ptr<TSprite> sprite = Load(set);
      ASSERT_TRUE(sprite && sprite->GetCelCount(0) == kCels);
      check(Faces(*sprite));
    }
  }
};

// In each strip there is nothing but the index: no pip, frame or figure
// reaches into it, and the index there holds the rank with a suit sign.
TEST_F(CardFaces, TheStripsOfTheTightestFansHoldOnlyTheIndex) {
  using namespace cardface;
  ForEachSet([&](const Faces& face) {
    const Faces* f = &face;
    for (int cel = 0; cel < kCels; ++cel) {
      SCOPED_TRACE(cel);
      int stray = 0;
      for (int y = 0; y < CARD_HEIGHT; ++y)
        for (int x = 0; x < CARD_WIDTH; ++x) {
          const bool inStrip = Inside(x, y, kLeftStrip) || Inside(x, y, kTopStrip);
          if (inStrip && f->IsInk(cel, x, y) && !Inside(x, y, COLUMN) && !Inside(x, y, ROW)) ++stray;
        }
      EXPECT_EQ(stray, 0) << "ink in a strip outside the index";
      EXPECT_GE(f->InkIn(cel, RANK), 12) << "the rank";
      EXPECT_GE(f->InkIn(cel, SUIT_UNDER), 8) << "the suit under the rank";
      if (cel < kCards) {
        EXPECT_GE(f->InkIn(cel, SUIT_BESIDE), 8) << "the suit beside the rank";
      }
      // The bottom-right corner holds the same turned half round.
      EXPECT_GE(f->InkIn(cel, HalfTurned(RANK)), 12) << "the turned rank";
    }
  });
}

// Each card's rank box shows the rank's own sign, and each suit box the
// suit's: told against every rank's and suit's signs (as the clubs and the
// twos show them), the nearest is the card's own; and no two cards' strips
// look alike, so every card reads apart from every other.
TEST_F(CardFaces, EachStripShowsItsCardsRankAndSuitAndNoOtherCards) {
  using namespace cardface;
  ForEachSet([&](const Faces& face) {
    const Faces* f = &face;
    for (int cel = 0; cel < kCards; ++cel) {
      const int suit = cel / 13, rank = cel % 13;
      // The rank's sign, told by shape only among the clubs' ranks.
      int nearest = -1, best = 1 << 30;
      for (int r = 0; r < 13; ++r)
        if (const int d = f->Differ(cel, r, RANK); d < best) best = d, nearest = r;
      EXPECT_EQ(nearest, rank) << "card " << cel << ": its rank box looks like rank " << nearest;
      for (const Box& box : {SUIT_UNDER, SUIT_BESIDE}) {
        int suitNearest = -1, suitBest = 1 << 30;
        for (int s = 0; s < 4; ++s)
          if (const int d = f->Differ(cel, s * 13, box); d < suitBest) suitBest = d, suitNearest = s;
        EXPECT_EQ(suitNearest, suit) << "card " << cel << ": its suit box at " << box.left << "," << box.top
                                     << " looks like suit " << suitNearest;
      }
    }
    // A suit sign a few pixels high differs from its twin by its shape.
    constexpr int kApart = 6;
    for (int a = 0; a < kCels; ++a)
      for (int b = a + 1; b < kCels; ++b) {
        EXPECT_GE(f->Pixels(a, b, COLUMN), kApart) << "cels " << a << " and " << b << " in a fan to the right";
        EXPECT_GE(f->Pixels(a, b, ROW), kApart) << "cels " << a << " and " << b << " in a fan downwards";
      }
  });
}

// The seats' turned pictures (West's a quarter clockwise, North's upside
// down, East's a quarter anticlockwise) are the upright faces turned, pixel
// for pixel: what the upright strips show, the turned ones show.
TEST_F(CardFaces, TurnedFacesAreTheUprightOnesTurned) {
  for (int32_t set : kFaceSets) {
    std::unique_ptr<TSprite> upright = Load(set);
    ASSERT_TRUE(upright);
    for (int32_t design = 1; design < 4; ++design) {
      SCOPED_TRACE(set + design);
      std::unique_ptr<TSprite> turned = Load(set + design);
      ASSERT_TRUE(turned);
      for (int32_t cel = 0; cel < kCels; ++cel) {
        const Picture up = ReadCel(*upright, cel), side = ReadCel(*turned, cel);
        int wrong = 0;
        for (int y = 0; y < CARD_HEIGHT; ++y)
          for (int x = 0; x < CARD_WIDTH; ++x) {
            int tx = x, ty = y;
            if (design == 1) tx = CARD_HEIGHT - 1 - y, ty = x;
            if (design == 2) tx = CARD_WIDTH - 1 - x, ty = CARD_HEIGHT - 1 - y;
            if (design == 3) tx = y, ty = CARD_WIDTH - 1 - x;
            wrong += up.At(x, y) != side.At(tx, ty);
          }
        EXPECT_EQ(wrong, 0) << "cel " << cel;
      }
    }
  }
}

// The card's plain part is smooth: the shading runs across the card and a
// column of it keeps one colour (no dither pattern, which turned on its side
// reads as rows of garbled print); and the ace of hearts carries nothing but
// its pip and its index (no mark of the deck's makers).
TEST_F(CardFaces, FacesAreClean) {
  using namespace cardface;
  ForEachSet([&](const Faces& face) {
    const Faces* f = &face;
    for (int cel = 0; cel < kCels; ++cel) {
      int rough = 0;
      for (int x = 2; x < 10; ++x)
        for (int y = SUIT_UNDER.bottom + 2; y < CARD_HEIGHT - 10; ++y)
          rough += Apart(f->cels[static_cast<size_t>(cel)].At(x, y), f->cels[static_cast<size_t>(cel)].At(x, y + 1)) > 4;
      EXPECT_EQ(rough, 0) << "cel " << cel;
    }
    constexpr Box kPip = {27, 45, 48, 68};
    int stray = 0;
    for (int y = 0; y < CARD_HEIGHT; ++y)
      for (int x = 0; x < CARD_WIDTH; ++x)
        if (f->IsInk(kAceOfHearts, x, y) && !Inside(x, y, kPip) && !Inside(x, y, COLUMN) && !Inside(x, y, ROW) &&
            !Inside(x, y, HalfTurned(COLUMN)) && !Inside(x, y, HalfTurned(ROW)))
          ++stray;
    EXPECT_EQ(stray, 0) << "the ace of hearts";
  });
}

// What the tables lay over a card leaves its index in sight: Pinochle's
// frame over a raised card and Go Fish's mark on an asked player's cards
// (upright, and turned for a side seat, where the index stands at the top
// right and the bottom left) are clear there; Spite and Malice's crown over a
// king sits on the card's top edge, beside its index; Crazy Eights' special
// cards keep the plain card's index inside their coloured frames.
TEST_F(CardFaces, WhatTheTablesLayOverACardLeavesItsIndex) {
  using namespace cardface;
  const Box views[] = {COLUMN, ROW, HalfTurned(COLUMN), HalfTurned(ROW)};
  for (int32_t overlay : {3112001, 3402030, 3402031}) {
    std::unique_ptr<TSprite> picture = Load(overlay);
    ASSERT_TRUE(picture) << overlay;
    for (int32_t cel = 0; cel < 2; ++cel) {
      const bool turned = cel == 1;
      ASSERT_EQ(picture->GetWidth(0, cel), turned ? CARD_HEIGHT : CARD_WIDTH) << overlay;
      const Picture p = ReadCel(*picture, cel);
      int covered = 0;
      for (const Box& b : views)
        for (int y = b.top; y < b.bottom; ++y)
          for (int x = b.left; x < b.right; ++x)
            covered += (turned ? p.At(CARD_HEIGHT - 1 - y, x) : p.At(x, y)) >> 24 != 0;
      EXPECT_EQ(covered, 0) << overlay << " cel " << cel;
    }
  }

  std::unique_ptr<TSprite> crown = Load(3122001);
  ASSERT_TRUE(crown);
  const Box onCard = {crown->GetCelX(0, 0), crown->GetCelY(0, 0), crown->GetCelX(0, 0) + crown->GetWidth(0, 0),
                      crown->GetCelY(0, 0) + crown->GetHeight(0, 0)};
  for (const Box& b : views)
    EXPECT_TRUE(onCard.right <= b.left || b.right <= onCard.left || onCard.bottom <= b.top || b.bottom <= onCard.top)
        << "the crown over the index at " << b.left << "," << b.top;
  EXPECT_LT(onCard.top, 0) << "the crown rides the card's top edge";

  // Crazy Eights' cels: spades, clubs, diamonds, hearts, each ace to king;
  // the framed twos from 53, jacks from 69, the queen of spades at 73, the
  // kings from 74.
  std::unique_ptr<TSprite> crazy = Load(3406032);
  ASSERT_TRUE(crazy);
  std::vector<std::pair<int, int>> framed = {{73, 11}};
  for (int block = 0; block < 4; ++block) {
    framed.push_back({53 + block, block * 13 + 1});
    framed.push_back({69 + block, block * 13 + 10});
    framed.push_back({74 + block, block * 13 + 12});
  }
  for (const auto& [special, plain] : framed) {
    const Picture a = ReadCel(*crazy, special), b = ReadCel(*crazy, plain);
    int changed = 0;
    for (const Box& box : views)
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) changed += a.At(x, y) != b.At(x, y);
    EXPECT_EQ(changed, 0) << "cel " << special;
  }
}

}  // namespace
