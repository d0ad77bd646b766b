#include "tools/imagegen/cribbageart.h"

#include <string>

#include "Card/cribbage/room/cribbageboardgeometry.h"
#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// The board's picture reaches this far left of and above its origin (the
// top bend's holes lie above it) and is this large: no taller than the
// table above the menu bar (555 rows), so the board stands whole.
constexpr int kLeft = 10;
constexpr int kTop = 12;
constexpr int kWidth = 142;
constexpr int kHeight = 555;

// A peg's picture around its hole: the hole's centre is kPegX, kPegY in it.
constexpr int kPegW = 12;
constexpr int kPegH = 32;
constexpr int kPegX = 6;
constexpr int kPegY = 27;
constexpr int kPegCels = 4;
constexpr int kLiftPerCel = 3;

template <class Fn>
void EveryHole(Fn fn) {
  for (int track : {CRIBBAGE_TRACK_A, CRIBBAGE_TRACK_B}) {
    for (int hole = 0; hole < CRIBBAGE_GAME_HOLE; ++hole) fn(CribbageHolePosition(track, hole), 2.4);
    for (int peg = 0; peg < 3; ++peg) fn(CribbageStartPosition(track, peg), 2.4);
    for (int won = 1; won <= 7; ++won) fn(CribbageGamesWonPosition(track, won), 2.4);
  }
  fn(CribbageHolePosition(CRIBBAGE_TRACK_A, CRIBBAGE_GAME_HOLE), 3.2);
}

}  // namespace

Loops DrawCribbageBoard(const Recipe& r) {
  const Colour wood = r.Col("wood", kWood);
  const Colour rim = r.Col("rim", Shade(wood, -0.35));
  const Colour hole = r.Col("hole", Rgb(0x140C06));
  const uint32_t seed = static_cast<uint32_t>(r.Int("seed", 11));
  CelPicture cel = Render(
      kWidth, kHeight, 4,
      [&](Canvas& c, double w, double h) {
        c.Draw(RoundRect(1, 1, w - 1, h - 1, 18), Wood(wood, seed, r.Num("grain", 0.45)));
        c.Draw(RoundFrame(1, 1, w - 1, h - 1, 18, 2.2), Solid(rim));
        // Each hole: a dark well with a light lip on its lower edge.
        EveryHole([&](kivPoint at, double radius) {
          const double x = at.x + kLeft, y = at.y + kTop;
          c.Draw(Circle(x, y + 0.6, radius + 0.7), WithAlpha(Shade(wood, 0.35), 150));
          c.Draw(Circle(x, y, radius), Solid(hole));
        });
      },
      -kLeft, -kTop);
  return {{cel}};
}

Loops DrawCribbageOverlay(const Recipe& r) {
  const Colour inlay = r.Col("inlay", kGold);
  CelPicture cel = Render(
      kWidth, kHeight, 4,
      [&](Canvas& c, double, double) {
        // A thin inlaid line around the holes of both tracks, and ticks
        // between the groups of five.
        // Its top and bottom run in the narrow margins past the bends' and the
        // games' holes.
        c.Draw(RoundFrame(6, 4, kWidth - 6, kHeight - 4.5, 14, 1.2), WithAlpha(inlay, 200));
        for (int k = 5; k < 36; k += 5) {
          const double y = CribbageHoleRowY(k) + kTop + 8;
          c.Draw(Stroke(kLeft + 1, y, kLeft + 25, y, 0.9), WithAlpha(inlay, 190));
          c.Draw(Stroke(kLeft + 51, y, kLeft + 75, y, 0.9), WithAlpha(inlay, 190));
          c.Draw(Stroke(kLeft + 101, y, kLeft + 125, y, 0.9), WithAlpha(inlay, 190));
        }
        // The scores along the first side (5 to 35) and the far side (45 to
        // 80), in the gaps beside the tracks.
        for (int score = 5; score <= 35; score += 5) {
          const kivPoint at = CribbageHolePosition(CRIBBAGE_TRACK_B, score - 1);
          c.Text(std::to_string(score), kLeft + 38, at.y + kTop + 3, 8, Solid(inlay), true, 1);
        }
        for (int score = 45; score <= 80; score += 5) {
          const kivPoint at = CribbageHolePosition(CRIBBAGE_TRACK_B, score - 1);
          c.Text(std::to_string(score), kLeft + 88, at.y + kTop + 3, 8, Solid(inlay), true, 1);
        }
        // A small diamond right of the start holes.
        const double cx = kLeft + 40, cy = kTop + 505;
        c.Draw(Polygon({{cx, cy - 9}, {cx + 7, cy}, {cx, cy + 9}, {cx - 7, cy}}), WithAlpha(inlay, 220));
      },
      -kLeft, -kTop);
  return {{cel}};
}

Loops DrawPeg(const Recipe& r) {
  const Colour ink = r.Col("ink", kRed);
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < kPegCels; ++cel) {
    const double lift = cel * kLiftPerCel;
    cels.push_back(Render(
        kPegW, kPegH, 4,
        [&](Canvas& c, double, double) {
          if (cel > 0)
            c.Draw(Ellipse(kPegX, kPegY, 3.2 - cel * 0.3, 1.6), WithAlpha(Rgb(0x000000), 110 - cel * 15));
          const double top = kPegY - 15 - lift, bottom = kPegY + 1 - lift;
          // A turned peg: the shaft, a collar and a round head, lit from
          // the left.
          const Paint body = Horizontal(Shade(ink, 0.35), Shade(ink, -0.35), kPegX - 3, kPegX + 3);
          c.Draw(RoundRect(kPegX - 2.2, top + 4, kPegX + 2.2, bottom, 1.2), body);
          c.Draw(RoundRect(kPegX - 3, top + 3, kPegX + 3, top + 6, 1.2), body);
          c.Draw(Circle(kPegX, top + 2.6, 3.0), body);
          c.Draw(Circle(kPegX - 1, top + 1.6, 0.9), WithAlpha(Rgb(0xFFFFFF), 150));
        },
        -kPegX, -kPegY));
  }
  return {cels};
}

}  // namespace imagegen
