/*
 * Draws a cartoon person from the chest up and returns the drawing as a numbered run of cels.
 * DrawFigure, DrawPortrait and DrawGesture each read a Look, which stays the same for the whole
 * run, and build a list of Pose values, one per cel. DrawPoses paints each pose on a canvas of its
 * own through DrawPose, which calls DrawMouth and DrawProp, and then adds a clear cel. A pose's
 * place in the list is its cel number, and FigureMotions writes those numbers into its animation
 * data, so a change of order in DrawFigure or GesturePoses must be matched there.
 */
#include "tools/imagegen/figure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/imagegen/canvas.h"

namespace imagegen {

namespace {

constexpr Colour kFigureInk = Rgb(0x1A1A1A);
constexpr Colour kLips = Rgb(0x8A3B32);
constexpr Colour kMouth = Rgb(0x5A1E1A);

// What stays fixed through a run of cels. facing is held as exactly -1.0 or 1.0, because the
// drawing code multiplies by it to mirror offsets and DrawPose compares it with ==.
struct Look {
  Colour skin, hair, shirt;
  int style;
  bool glasses, beard;
  double facing;
};

enum class Eyes { Open, Half, Shut, Left, Right, Up, Wide, Wink };
enum class Prop { None, Hand, Chin, Shrug, Glove, Shock, Pie };

// One drawn moment of a figure.
struct Pose {
  int mouth = 0;  // 0 at rest, else a mouth shape 1 to 14
  Eyes eyes = Eyes::Open;
  double headDy = 0;  // the head bobs down (+) or up (-)
  Prop prop = Prop::None;
  double phase = 0;  // how far the prop has come, 0 to 1
};

// The mouth shapes: how far open, how wide (of the rest width) and whether
// the teeth show.
struct MouthShape {
  double open, wide;
  bool teeth;
};
constexpr MouthShape kMouths[15] = {
    {0.0, 1.0, false},                                                               // rest
    {0.0, 0.95, false},  {0.25, 1.0, false}, {1.0, 1.0, false},  {0.7, 0.65, false},  // closed slight wide round
    {0.3, 0.5, false},   {0.3, 1.25, true},  {0.55, 1.0, false}, {0.15, 1.05, true},  // pursed smile mid f/v
    {0.4, 1.0, false},   {0.35, 1.0, true},  {0.2, 1.2, true},   {0.4, 0.75, true},   // tongue tip teeth pushed
    {0.5, 0.9, false},   {0.35, 0.7, false}};                                         // back r

void DrawMouth(Canvas& c, double x, double y, double rx, double ry, int shape) {
  // The clamp keeps the lookup inside the 15 entries: a shape of 20 is drawn with entry 14, a
  // negative one with the rest entry.
  const MouthShape& m = kMouths[std::clamp(shape, 0, 14)];
  const double mw = rx * 0.36 * m.wide;
  // Shapes 0 and 1 have open 0 and become a plain line. The ellipse below would still show a gap,
  // since its half height starts at ry * 0.04.
  if (m.open <= 0.01) {
    c.Draw(Stroke(x - mw, y, x + mw, y, 1.4), kLips);
    return;
  }
  // With ry 21 the half height runs from 0.84 for a barely open mouth to 4.2 at open 1.0.
  const double mh = ry * 0.04 + ry * 0.16 * m.open;
  c.Draw(Ellipse(x, y, mw, mh), kMouth);
  if (m.teeth) c.Draw(Rect(x - mw * 0.7, y - mh, x + mw * 0.7, y - mh * 0.35), Rgb(0xF4F0E8));
  // Entry 9 alone gets a tongue. It reaches down to 0.85 of the mouth's half height, so a dark rim
  // stays below it.
  if (shape == 9) c.Draw(Ellipse(x, y + mh * 0.4, mw * 0.5, mh * 0.45), Rgb(0xC8505A));
}

// Paints the prop over a finished face. headY, rx and ry come from DrawPose, so the props placed
// by them follow the head when it bobs, and the phase sets how far each moving prop has come.
void DrawProp(Canvas& c, double w, double h, const Look& look, const Pose& pose, double headY, double rx,
              double ry) {
  const double cx = w / 2, side = look.facing, t = pose.phase;
  switch (pose.prop) {
    case Prop::None: return;
    case Prop::Hand: {  // a raised hand that waves
      // 6.28 is about two pi, so phase 0 to 1 makes one full wave. At phases 0.25, 0.5, 0.75 and 1
      // the hand stands at 0.35, 0.3, 0.25 and 0.3 of the width from the middle.
      const double hx = cx + side * w * (0.3 + 0.05 * std::sin(t * 6.28)), hy = h * 0.45;
      c.Draw(Stroke(cx + side * w * 0.28, h * 0.92, hx, hy + 6, 7), Shade(look.shirt, 0.05));
      c.Draw(Ellipse(hx, hy, 6, 7), look.skin);
      for (int f = -1; f <= 1; ++f) c.Draw(Stroke(hx + f * 3, hy - 4, hx + f * 4, hy - 11, 2.2), look.skin);
      return;
    }
    case Prop::Chin: {  // a hand to the chin, thinking
      const double hx = cx + side * rx * 0.3, hy = headY + ry * 0.95;
      c.Draw(Stroke(cx + side * w * 0.25, h, hx, hy + 4, 7), Shade(look.shirt, 0.05));
      c.Draw(Ellipse(hx, hy, 6, 5), look.skin);
      return;
    }
    case Prop::Shrug:  // both hands up and open
      for (double s : {-1.0, 1.0}) {
        // The hands rise from 0.7 to 0.62 of the height as the phase runs, while DrawPose lifts
        // the shoulders by the same phase.
        const double hx = cx + s * w * 0.36, hy = h * (0.7 - 0.08 * t);
        c.Draw(Ellipse(hx, hy, 6, 4.5), look.skin);
      }
      return;
    case Prop::Glove: {  // a boxing glove swings in from the side
      // The glove starts outside the picture, on the side the figure faces away from, and stops at
      // the cheek, 0.8 rx short of the middle.
      const double from = cx - side * w * 0.7, to = cx - side * rx * 0.8;
      // The factor 1.4 lands the glove early, at a phase of about 0.71. In a five cel gesture it
      // is still moving at phase 0.5 and has landed at 0.75, the cel where GesturePoses changes
      // the face.
      const double gx = from + (to - from) * std::min(1.0, t * 1.4), gy = headY + ry * 0.2;
      // The arm needs its corners in left to right order, and facing decides which end is on the
      // left.
      c.Draw(Rect(std::min(gx, from), gy - 3, std::max(gx, from), gy + 3), Rgb(0xE8E0D0));
      c.Draw(Ellipse(gx, gy, 11, 9), Rgb(0xC0282A));
      c.Draw(Ellipse(gx + side * 4, gy - 3, 4, 3), Rgb(0xE86060));
      return;
    }
    case Prop::Shock:  // bolts around the head, and the hair on end
      for (int k = 0; k < 6; ++k) {
        // 1.047 is about a third of pi, which spreads the six bolts evenly round the head; the
        // phase turns the whole ring.
        const double a = k * 1.047 + t * 2.0, r0 = rx * 1.2, r1 = rx * 1.6;
        const double x0 = cx + std::cos(a) * r0, y0 = headY + std::sin(a) * ry * 1.1;
        const double x1 = cx + std::cos(a + 0.2) * r1, y1 = headY + std::sin(a + 0.2) * ry * 1.4;
        // Each bolt is two strokes meeting at a midpoint pushed 3 to the right, which gives it its
        // kink.
        c.Draw(Stroke(x0, y0, (x0 + x1) / 2 + 3, (y0 + y1) / 2, 1.8), Rgb(0xFFE03A));
        c.Draw(Stroke((x0 + x1) / 2 + 3, (y0 + y1) / 2, x1, y1, 1.8), Rgb(0xFFE03A));
      }
      for (int k = -3; k <= 3; ++k)
        c.Draw(Stroke(cx + k * rx * 0.25, headY - ry * 0.8, cx + k * rx * 0.35, headY - ry * 1.35, 2), look.hair);
      return;
    case Prop::Pie: {  // a cream pie lands on the face and drips
      // The pie slides down by a quarter of ry over the phase, and its drips grow longer with it.
      const double py = headY + ry * 0.1 + t * ry * 0.25;
      c.Draw(Ellipse(cx, py, rx * 0.95, ry * 0.7), Rgb(0xFBF6EA));
      for (int k = -2; k <= 2; ++k) c.Draw(Ellipse(cx + k * rx * 0.35, py + ry * (0.6 + 0.15 * t), 3, 4 + 3 * t),
                                            Rgb(0xFBF6EA));
      c.Draw(Circle(cx + rx * 0.2, py - ry * 0.25, 3), Rgb(0xC0282A));
      return;
    }
  }
}

// Paints one moment from back to front, so the order of the calls decides what hides what. Sizes
// follow w and h, and the parts of the head hang on headY, so headDy moves them together while the
// shoulders stay put.
void DrawPose(Canvas& c, double w, double h, const Look& look, const Pose& pose) {
  // At 100 by 84 this gives cx 50, headY 31.92 at rest, rx 17 and ry 21.
  const double cx = w / 2, headY = h * 0.38 + pose.headDy, rx = w * 0.17, ry = h * 0.25;
  // The head's outline stays centred; shifting the features by this small amount, about 2 at rx
  // 17, is what makes the face look to one side.
  const double turn = look.facing * rx * 0.12;
  const bool shrug = pose.prop == Prop::Shrug;
  // Shoulders and chest, with a collar; a shrug lifts the shoulders.
  const double shoulders = h * 0.72 - (shrug ? 5 * pose.phase : 0);
  c.Draw(RoundRect(w * 0.12, shoulders, w * 0.88, h + 12, w * 0.18),
         Vertical(Shade(look.shirt, 0.15), Shade(look.shirt, -0.25), shoulders, h));
  c.Draw(Polygon({{cx - w * 0.08, shoulders}, {cx, shoulders + h * 0.14}, {cx + w * 0.08, shoulders}}),
         Shade(look.skin, -0.08));
  // The neck starts inside the head and ends 3 below the shoulder line, so no gap opens when the
  // head bobs or the shoulders lift. The head is painted over its top.
  c.Draw(Rect(cx - w * 0.06, headY + ry * 0.7, cx + w * 0.06, shoulders + 3), Shade(look.skin, -0.12));
  // Long hair falls behind the head.
  if (look.style == 1)
    c.Draw(RoundRect(cx - rx * 1.15, headY - ry * 0.9, cx + rx * 1.15, headY + ry * 1.25, rx * 0.8),
           Shade(look.hair, -0.1));
  c.Draw(Ellipse(cx, headY, rx, ry), Vertical(Shade(look.skin, 0.1), Shade(look.skin, -0.1), headY - ry, headY + ry));
  c.Draw(Ellipse(cx - rx, headY + ry * 0.1, rx * 0.16, ry * 0.2), Shade(look.skin, -0.1));
  c.Draw(Ellipse(cx + rx, headY + ry * 0.1, rx * 0.16, ry * 0.2), Shade(look.skin, -0.1));
  // Long hair has no case here and takes the default cap, as does a style number that is not
  // known. The bun falls through so that it gets the cap as well.
  switch (look.style) {
    case 2:  // bald: a fringe above the ears
      c.Draw(Ellipse(cx - rx * 0.92, headY - ry * 0.15, rx * 0.18, ry * 0.3), look.hair);
      c.Draw(Ellipse(cx + rx * 0.92, headY - ry * 0.15, rx * 0.18, ry * 0.3), look.hair);
      break;
    case 3:  // a bun on top
      c.Draw(Circle(cx, headY - ry * 1.05, rx * 0.45), look.hair);
      [[fallthrough]];
    default:
      c.Draw(Ellipse(cx + turn * 0.5, headY - ry * 0.7, rx * 1.04, ry * 0.42), look.hair);
      break;
  }
  // Eyes, brows and nose look a little to the facing side.
  const double eyeY = headY - ry * 0.08, eyeDx = rx * 0.42;
  const double browLift = pose.eyes == Eyes::Wide ? ry * 0.12 : 0;
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * eyeDx + turn;
    // A wink shuts the eye on the facing side. The exact comparison works because both values are
    // -1.0 or 1.0.
    const bool shut = pose.eyes == Eyes::Shut || (pose.eyes == Eyes::Wink && side == look.facing);
    if (shut) {
      c.Draw(Stroke(ex - rx * 0.16, eyeY, ex + rx * 0.16, eyeY, 1.2), kFigureInk);
    } else {
      const double open = pose.eyes == Eyes::Half ? 0.45 : pose.eyes == Eyes::Wide ? 1.3 : 1.0;
      // The pupils lean to the facing side at rest. Left and Right replace that lean with the
      // picture's own left or right, while Up keeps it and adds a lift.
      double lookX = turn * 0.6, lookY = 0;
      if (pose.eyes == Eyes::Left) lookX = -rx * 0.09;
      if (pose.eyes == Eyes::Right) lookX = rx * 0.09;
      if (pose.eyes == Eyes::Up) lookY = -ry * 0.04;
      c.Draw(Ellipse(ex, eyeY, rx * 0.17, ry * 0.1 * open), Rgb(0xFFFFFF));
      // Wide eyes show more white but keep the normal pupil; half shut ones shrink it to 0.45, so
      // it still fits inside the lower eye.
      c.Draw(Circle(ex + lookX, eyeY + lookY, ry * 0.07 * std::min(1.0, open)), kFigureInk);
      if (pose.eyes == Eyes::Half)
        c.Draw(Stroke(ex - rx * 0.17, eyeY - ry * 0.03, ex + rx * 0.17, eyeY - ry * 0.03, 1.3),
               Shade(look.skin, -0.25));
    }
    c.Draw(Stroke(ex - rx * 0.18, eyeY - ry * 0.2 - browLift, ex + rx * 0.18, eyeY - ry * 0.22 - browLift, 1.3),
           Shade(look.hair, -0.2));
    if (look.glasses)
      c.Draw(RoundFrame(ex - rx * 0.27, eyeY - ry * 0.16, ex + rx * 0.27, eyeY + ry * 0.16, 3, 1.1), kFigureInk);
  }
  if (look.glasses)
    c.Draw(Stroke(cx - eyeDx + turn + rx * 0.27, eyeY, cx + eyeDx + turn - rx * 0.27, eyeY, 1.0), kFigureInk);
  c.Draw(Polygon({{cx + turn, eyeY + ry * 0.05},
                  {cx + turn * 2.2, eyeY + ry * 0.38},
                  {cx + turn * 0.5 - look.facing * 2, eyeY + ry * 0.4}}),
         Shade(look.skin, -0.2));
  // The beard reaches over the mouth's place, so it has to be painted before the mouth.
  if (look.beard) c.Draw(Ellipse(cx + turn * 0.5, headY + ry * 0.72, rx * 0.7, ry * 0.35), look.hair);
  DrawMouth(c, cx + turn, headY + ry * 0.55, rx, ry, pose.mouth);
  // Last, because the pie, the glove and the chin hand must cover the face.
  DrawProp(c, w, h, look, pose, headY, rx, ry);
}

// Fills in a default for each missing key and reduces facing to its sign: -0.3 becomes -1.0, while
// 0 or 2 becomes 1.0.
Look ReadLook(const Recipe& r) {
  return Look{r.Col("skin", Rgb(0xE8B896)), r.Col("hair", Rgb(0x4A3020)), r.Col("shirt", Rgb(0x3A5F8A)),
              r.Int("style", 0),            r.Int("glasses", 0) != 0,    r.Int("beard", 0) != 0,
              r.Num("facing", 1) < 0 ? -1.0 : 1.0};
}

// Returns one loop with a cel for each pose, in list order, and a clear one after them, so 21
// poses give 22 cels.
Loops DrawPoses(const Recipe& r, const Look& look, const std::vector<Pose>& poses) {
  const auto [w, h] = r.Size("size", {100, 84});
  if (w <= 0 || h <= 0) RecipeError(r, "needs size=WxH");
  std::vector<CelPicture> loop;
  for (const Pose& pose : poses) {
    Canvas canvas(w, h, 3);
    DrawPose(canvas, w, h, look, pose);
    loop.push_back({w, h, 0, 0, canvas.Pixels()});
  }
  // The clear cel the head rests in.
  loop.push_back({w, h, 0, 0, Canvas(w, h, 3).Pixels()});
  return {std::move(loop)};
}

// The place of a name here is the case number in GesturePoses. A name added at the end also needs
// a case there, or it is drawn as the pie, which is the default.
const char* const kPoseNames[] = {"wave", "laugh", "shrug", "wink", "think", "nod", "glove", "shock", "pie"};
constexpr int GESTURE_CELS = 5;  // drawn; a clear cel follows

int PoseIndex(const Recipe& r) {
  const std::string name = r.Str("pose");
  for (int i = 0; i < static_cast<int>(std::size(kPoseNames)); ++i)
    if (name == kPoseNames[i]) return i;
  // No value is returned after this call, so RecipeError must not come back.
  RecipeError(r, "pose= must be wave, laugh, shrug, wink, think, nod, glove, shock or pie");
}

// The five moments of a gesture, from the start to its height.
std::vector<Pose> GesturePoses(int pose) {
  std::vector<Pose> poses;
  for (int k = 0; k < GESTURE_CELS; ++k) {
    // The phase takes the values 0, 0.25, 0.5, 0.75 and 1. The division needs GESTURE_CELS to be
    // at least 2.
    const double t = k / double(GESTURE_CELS - 1);
    Pose p;
    switch (pose) {
      // The values fill Pose in order: mouth, eyes, headDy, prop, phase. The wave starts with a
      // closed mouth and no hand, because its motions begin and end on cel 0.
      case 0: p = {k ? 6 : 0, Eyes::Open, 0, k ? Prop::Hand : Prop::None, t}; break;
      case 1: p = {k ? 3 : 6, k % 2 ? Eyes::Shut : Eyes::Half, k % 2 ? 2.0 : 0.0, Prop::None, t}; break;
      case 2: p = {k ? 5 : 0, k > 2 ? Eyes::Up : Eyes::Open, 0, Prop::Shrug, t}; break;
      case 3: p = {6, k > 1 ? Eyes::Wink : Eyes::Open, 0, Prop::None, t}; break;
      case 4: p = {k > 1 ? 5 : 0, k > 1 ? Eyes::Up : Eyes::Left, 0, Prop::Chin, t}; break;
      case 5: p = {6, Eyes::Open, (k % 2) * 3.0, Prop::None, t}; break;
      case 6: p = {k > 2 ? 3 : 0, k > 2 ? Eyes::Shut : Eyes::Wide, k > 2 ? 2.0 : 0.0, Prop::Glove, t}; break;
      case 7: p = {3, k % 2 ? Eyes::Wide : Eyes::Shut, (k % 2) * -2.0, Prop::Shock, t}; break;
      default: p = {k > 2 ? 4 : 0, k > 1 ? Eyes::Shut : Eyes::Wide, 0, k ? Prop::Pie : Prop::None, t}; break;
    }
    poses.push_back(p);
  }
  return poses;
}

// Frames of (cel, ticks).
using Frames = std::vector<std::pair<int, int>>;

// Flattens the frames to cel, ticks, cel, ticks. Each value must fit one byte, as 256 would wrap
// to 0; the longest hold made below is 135.
std::vector<uint8_t> Bytes(const Frames& frames) {
  std::vector<uint8_t> out;
  for (auto [cel, ticks] : frames) {
    out.push_back(static_cast<uint8_t>(cel));
    out.push_back(static_cast<uint8_t>(ticks));
  }
  return out;
}

}  // namespace

Loops DrawFigure(const Recipe& r) {
  const Look look = ReadLook(r);
  std::vector<Pose> poses;
  poses.push_back(Pose{});
  for (int shape = 1; shape <= 14; ++shape) poses.push_back(Pose{shape});
  // This order gives cels 15 to 20, the numbers kIdles uses: half 15, shut 16, left 17, right 18,
  // up 19, wide 20.
  for (Eyes eyes : {Eyes::Half, Eyes::Shut, Eyes::Left, Eyes::Right, Eyes::Up, Eyes::Wide})
    poses.push_back(Pose{0, eyes});
  return DrawPoses(r, look, poses);
}

// The numbering differs from DrawFigure's, with the half shut eyes at cel 1 here and at cel 15
// there, so kIdles does not fit these cels.
Loops DrawPortrait(const Recipe& r) {
  const Look look = ReadLook(r);
  // Rest, the blink (half shut, shut), glances left and right, a word, a
  // smile, raised brows and a look up: the cels the portrait idles play.
  const std::vector<Pose> poses = {Pose{},         Pose{0, Eyes::Half}, Pose{0, Eyes::Shut},
                                   Pose{0, Eyes::Left}, Pose{0, Eyes::Right}, Pose{2},
                                   Pose{6},        Pose{0, Eyes::Wide}, Pose{0, Eyes::Up}};
  return DrawPoses(r, look, poses);
}

// Draws a gesture in the look of another recipe, so that the same person appears in both.
Loops DrawGesture(const Recipe& r, const RecipeBook& book) {
  const int32_t figure = r.Int("figure", 0);
  auto found = book.find(figure);
  if (found == book.end() || found->second->kind != "figure") RecipeError(r, "figure= must name a figure recipe");
  Look look = ReadLook(*found->second);
  // The figure's facing holds unless the gesture gives its own, which is cut to its sign just as
  // ReadLook does.
  if (r.Has("facing")) look.facing = r.Num("facing", 1) < 0 ? -1.0 : 1.0;
  // A copy, since the size may have to be filled in. The gesture's own size wins, then the
  // figure's, then the default in DrawPoses.
  Recipe sized = r;
  if (!r.Has("size") && found->second->Has("size")) sized.keys["size"] = found->second->Str("size");
  return DrawPoses(sized, look, GesturePoses(PoseIndex(r)));
}

std::vector<std::vector<uint8_t>> FigureMotions(const Recipe& r) {
  std::vector<std::vector<uint8_t>> out;
  if (r.kind == "figure") {
    // A blink, a look round, a double blink, a glance up in surprise.
    static const Frames kIdles[] = {
        {{15, 3}, {16, 6}, {15, 3}, {0, 2}},
        {{17, 40}, {0, 12}, {18, 40}, {0, 4}},
        {{15, 2}, {16, 5}, {15, 2}, {0, 8}, {15, 2}, {16, 5}, {15, 2}, {0, 2}},
        {{19, 30}, {20, 24}, {19, 10}, {0, 4}},
    };
    const int idles = r.Int("idles", 0);
    if (idles < 0 || idles > 16) RecipeError(r, "idles= must be 0 to 16");
    // The four idles repeat in turn: idles=6 gives tables 0, 1, 2, 3, 0, 1. Each one ends on the
    // rest cel, so another can follow it.
    for (int k = 0; k < idles; ++k) out.push_back(Bytes(kIdles[k % 4]));
  } else if (r.kind == "gesture") {
    const int variants = r.Int("variants", 0);
    if (variants < 0 || variants > 8) RecipeError(r, "variants= must be 0 to 8");
    for (int v = 0; v < variants; ++v) {
      // Up to the height of the gesture, held, and back; later variants
      // hold longer and repeat the last two moments.
      Frames frames;
      // Variant 0 comes to cels 0 to 4 at 6 ticks, cel 4 for 30 more, then 3 to 0 at 5 ticks: ten
      // pairs and 80 ticks. Each later variant adds 27 ticks.
      for (int cel = 0; cel < GESTURE_CELS; ++cel) frames.push_back({cel, 6});
      for (int repeat = 0; repeat < v; ++repeat) {
        frames.push_back({GESTURE_CELS - 2, 6});
        frames.push_back({GESTURE_CELS - 1, 6});
      }
      // With at most 8 variants v stops at 7 and the hold at 135 ticks. A v of 16 would give 270,
      // too much for the single byte in Bytes.
      frames.push_back({GESTURE_CELS - 1, 30 + 15 * v});
      for (int cel = GESTURE_CELS - 2; cel >= 0; --cel) frames.push_back({cel, 5});
      out.push_back(Bytes(frames));
    }
  }
  return out;
}

}  // namespace imagegen
