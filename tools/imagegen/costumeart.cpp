/*
 * Paints one costumed bust on a stand, under a spotlight, from the costume named in a recipe.
 * DrawCostume sizes the bust from the picture's height, then paints back to front: the light,
 * pieces behind the head, stand, shoulders, neck, pieces tucked behind the head's edge, the head
 * itself, and last the hats, hair and face details. A Look, filled in from the costume's name,
 * tells the body helpers which colours to use and which plain features to leave out. The helpers
 * share only the canvas and the Bust measures, so the order of the calls alone decides what covers
 * what. One costume's pieces may be spread over several of these steps.
 */
#include "tools/imagegen/costumeart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

constexpr Colour kBlack = Rgb(0x1A1A1A);
constexpr Colour kWhite = Rgb(0xFFFFFF);
// The skin a costume gets unless it sets its own, through the default in Look.
constexpr Colour kSkinTone = Rgb(0xECC09A);

// The bust's measures: the head's middle and radii, the shoulders' top, and
// the width and height of the bust's own design (5 by 4, however wide the
// picture is).
struct Bust {
  // All in canvas units with y growing downwards; rx and ry are half the head's width and height.
  // DrawCostume fills these by position, and as they are all doubles the compiler will not notice
  // two that are swapped.
  double cx, cy, rx, ry, shoulders, w, h;
};

// What the costume changes of the plain face.
struct Look {
  // The defaults are the plain face, so a costume needs to name only what differs from it.
  Colour skin = kSkinTone;
  Colour shirt = Rgb(0x6A7A8A);
  // Turn a feature off when the costume draws its own in that place or is to have none; Head
  // paints whatever is still on before the costume's details go over it.
  bool eyes = true, nose = true, mouth = true, ears = true;
  // Swaps the skin-coloured head for a slightly larger brown one with four specks. Head then
  // ignores skin for the head's oval, though the neck still takes it.
  bool potato = false;
};

// Lays a smaller warm oval over a larger tinted one, both translucent, so the light is strongest
// where they overlap. The w passed in is the bust's width, not the picture's, which keeps the pool
// of light in proportion on a wide picture.
void Spotlight(Canvas& c, double cx, double w, double h, Colour tint) {
  c.Draw(Ellipse(cx, h * 0.5, w * 0.46, h * 0.5), Argb(70, ChannelR(tint), ChannelG(tint), ChannelB(tint)));
  c.Draw(Ellipse(cx, h * 0.5, w * 0.34, h * 0.42), Argb(60, 0xFF, 0xF8, 0xE0));
}

void Stand(Canvas& c, const Bust& b) {
  c.Draw(Ellipse(b.cx, b.h * 0.96, b.w * 0.16, b.h * 0.035), Vertical(Rgb(0x6A4A2A), Rgb(0x3A2414), b.h * 0.92, b.h));
  // The post starts at 0.88 of the height while the shirt reaches down to 0.9, so the shirt,
  // painted later, hides the joint.
  c.Draw(Rect(b.cx - 3, b.h * 0.88, b.cx + 3, b.h * 0.96), Rgb(0x4A3020));
}

void Shoulders(Canvas& c, const Bust& b, Colour shirt) {
  c.Draw(RoundRect(b.cx - b.w * 0.22, b.shoulders, b.cx + b.w * 0.22, b.h * 0.9, 10),
         Vertical(Shade(shirt, 0.15), Shade(shirt, -0.3), b.shoulders, b.h * 0.9));
}

// Must come after Shoulders and before Head: its foot overlaps the shirt by 4 units, and its top,
// at 0.6 ry below the head's middle, lies under the chin at 1.0 ry. That way neither end shows a
// gap.
void Neck(Canvas& c, const Bust& b, Colour skin) {
  c.Draw(Rect(b.cx - b.rx * 0.4, b.cy + b.ry * 0.6, b.cx + b.rx * 0.4, b.shoulders + 4), Shade(skin, -0.12));
}

void Head(Canvas& c, const Bust& b, const Look& look) {
  // The ears are centred on the head's edge and painted first, so the head covers their inner
  // halves.
  if (look.ears)
    for (int side : {-1, 1}) c.Draw(Ellipse(b.cx + side * b.rx, b.cy + 1, b.rx * 0.2, b.ry * 0.22), Shade(look.skin, -0.08));
  if (look.potato) {
    c.Draw(Ellipse(b.cx, b.cy, b.rx * 1.05, b.ry * 1.1), Vertical(Rgb(0xC8985A), Rgb(0x8A6030), b.cy - b.ry, b.cy + b.ry));
    // The specks are given as fractions of rx and ry from the head's middle, so they keep their
    // places at any size.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-0.5, -0.6}, {0.6, 0.3}, {-0.3, 0.7}, {0.4, -0.8}})
      c.Draw(Circle(b.cx + x * b.rx, b.cy + y * b.ry, 1), Rgb(0x6A4A20));
  } else {
    c.Draw(Ellipse(b.cx, b.cy, b.rx, b.ry), Vertical(Shade(look.skin, 0.08), Shade(look.skin, -0.15), b.cy - b.ry, b.cy + b.ry));
  }
  if (look.eyes)
    for (int side : {-1, 1}) {
      c.Draw(Ellipse(b.cx + side * b.rx * 0.38, b.cy - b.ry * 0.1, b.rx * 0.17, b.ry * 0.1), kWhite);
      c.Draw(Circle(b.cx + side * b.rx * 0.38, b.cy - b.ry * 0.1, b.rx * 0.08), Rgb(0x3A2A1A));
    }
  if (look.nose) c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.18, b.rx * 0.1, b.ry * 0.1), Shade(look.skin, -0.22));
  if (look.mouth) {
    // Two strokes meet at the middle, 0.55 ry down, with their outer ends higher at 0.45 ry; since
    // y grows downwards this makes a smile.
    c.Draw(Stroke(b.cx - b.rx * 0.3, b.cy + b.ry * 0.45, b.cx, b.cy + b.ry * 0.55, 1.2), Rgb(0x8A3A2A));
    c.Draw(Stroke(b.cx, b.cy + b.ry * 0.55, b.cx + b.rx * 0.3, b.cy + b.ry * 0.45, 1.2), Rgb(0x8A3A2A));
  }
}

// Hats, hair and the other pieces, drawn in the bust's measures.
void Cone(Canvas& c, const Bust& b, double height, Colour colour, double lean = 0) {
  // The base sits 0.62 ry above the head's middle, inside the head's outline, so the hat looks
  // worn and not balanced on the crown. Height is measured from that base, and lean moves only the
  // tip sideways; anything placed on the tip has to repeat this sum.
  c.Draw(Polygon({{b.cx - b.rx * 0.75, b.cy - b.ry * 0.62}, {b.cx + b.rx * 0.75, b.cy - b.ry * 0.62},
                  {b.cx + lean, b.cy - b.ry * 0.62 - height}}),
         Horizontal(Shade(colour, 0.2), Shade(colour, -0.25), b.cx - b.rx, b.cx + b.rx));
}

void Ears(Canvas& c, const Bust& b, Colour outer, Colour inner, double tall, bool floppy) {
  for (int side : {-1, 1}) {
    if (floppy) {
      c.Draw(Ellipse(b.cx + side * b.rx * 0.95, b.cy + b.ry * 0.1, b.rx * 0.28, b.ry * 0.6), outer);
      continue;
    }
    const double bx = b.cx + side * b.rx * 0.55, by = b.cy - b.ry * 0.7;
    c.Draw(Polygon({{bx - b.rx * 0.32, by + 4}, {bx + b.rx * 0.32, by + 4}, {bx + side * b.rx * 0.2, by - tall}}), outer);
    c.Draw(Polygon({{bx - b.rx * 0.16, by + 2}, {bx + b.rx * 0.16, by + 2}, {bx + side * b.rx * 0.16, by - tall * 0.7}}), inner);
  }
}

void Whiskers(Canvas& c, const Bust& b, Colour nose) {
  c.Draw(Polygon({{b.cx - b.rx * 0.12, b.cy + b.ry * 0.15}, {b.cx + b.rx * 0.12, b.cy + b.ry * 0.15}, {b.cx, b.cy + b.ry * 0.28}}), nose);
  // The three whiskers of a side share a root at 0.3 ry and fan out to 0.08, 0.2 and 0.32 ry as k
  // goes from -1 to 1.
  for (int side : {-1, 1})
    for (int k = -1; k <= 1; ++k)
      c.Draw(Stroke(b.cx + side * b.rx * 0.2, b.cy + b.ry * 0.3, b.cx + side * b.rx * 1.2, b.cy + b.ry * (0.2 + 0.12 * k), 0.5), kBlack);
}

void PartyHat(Canvas& c, const Bust& b, Colour colour) {
  Cone(c, b, b.ry * 1.3, colour, b.rx * 0.3);
  for (int k = 0; k < 3; ++k) c.Draw(Circle(b.cx - b.rx * 0.25 + k * b.rx * 0.25, b.cy - b.ry * (0.9 + 0.25 * k), 1.6), kWhite);
  // The bobble belongs on the hat's tip: the cone ends at 0.62 + 1.3 = 1.92 ry above the middle
  // and leans 0.3 rx, so a change to the Cone call above must be carried over here.
  c.Draw(Circle(b.cx + b.rx * 0.3, b.cy - b.ry * 1.95, 3), Rgb(0xF2C230));
  // The streamer blown from the mouth.
  for (int k = 0; k < 6; ++k)
    c.Draw(Stroke(b.cx + b.rx * (0.1 + k * 0.2), b.cy + b.ry * (0.5 + 0.08 * (k % 2)), b.cx + b.rx * (0.3 + k * 0.2),
                  b.cy + b.ry * (0.5 + 0.08 * ((k + 1) % 2)), 2.2),
           k % 2 ? Rgb(0x3FBF8F) : Rgb(0xE84A8A));
}

// Positions are fractions of rx and ry from the head's middle; (1.05, 0.3), for one, is the lobe
// of the right-hand ear. The rings themselves stay 4.4 units across whatever the size of the head.
void Rings(Canvas& c, const std::vector<std::pair<double, double>>& at, const Bust& b) {
  for (const auto& [x, y] : at)
    c.Draw(RoundFrame(b.cx + x * b.rx - 2.2, b.cy + y * b.ry - 2.2, b.cx + x * b.rx + 2.2, b.cy + y * b.ry + 2.2, 2.2, 0.8), Rgb(0xD8D8E0));
}

// The low factor is the oval's half height in ry, about a centre 0.45 ry above the head's middle,
// so raising it lifts the crown and drops the fringe by the same amount. At 0.55 the hair just
// reaches the top of the head; at 0.6 it stands 0.05 ry above it.
void Hair(Canvas& c, const Bust& b, Colour colour, double low) {
  c.Draw(Ellipse(b.cx, b.cy - b.ry * 0.45, b.rx * 1.05, b.ry * low), Vertical(Shade(colour, 0.2), Shade(colour, -0.2), b.cy - b.ry, b.cy));
}

}  // namespace

// The costume name is tested again at each layer, so a new costume needs an entry in the last
// chain, even when all its pieces are drawn earlier, or it is reported as unknown.
void DrawCostume(Canvas& c, double w, double h, const Recipe& r) {
  const std::string costume = r.Str("costume");
  // Taking the width from the height keeps the 5 by 4 shape: a picture of 300 by 100 gets a bust
  // 125 wide, centred at 150.
  const double bw = h * 1.25;
  Spotlight(c, w / 2, bw, h, r.Col("colour", Rgb(0xF0D8A0)));
  // With h = 100 this gives the head a middle at y = 42, rx = 16.25 and ry = 23, so it spans y
  // from 19 to 65, with the shoulders at 70.
  const Bust b{w / 2, h * 0.42, bw * 0.13, h * 0.23, h * 0.7, bw, h};
  Look look;
  // Pieces behind the head first.
  if (costume == "angel")
    for (int side : {-1, 1})
      c.Draw(Ellipse(b.cx + side * b.rx * 1.6, b.cy + b.ry * 0.6, b.rx * 1.0, b.ry * 0.8), Vertical(kWhite, Rgb(0xD8DCE8), b.cy, b.cy + b.ry * 1.4));
  if (costume == "superhero")
    c.Draw(Polygon({{b.cx - b.w * 0.2, b.shoulders}, {b.cx + b.w * 0.2, b.shoulders}, {b.cx + b.w * 0.34, h * 0.92}, {b.cx - b.w * 0.34, h * 0.92}}),
           Rgb(0xB8201A));
  if (costume == "vampire" || costume == "nightqueen") {
    const Colour collar = costume == "vampire" ? Rgb(0xA01818) : Rgb(0x4A1A6A);
    // The two outer corners rise to about eye level while the inner edge dips to the neck, making
    // a standing collar. Its lower part goes under the shirt.
    c.Draw(Polygon({{b.cx - b.w * 0.28, b.cy - b.ry * 0.2}, {b.cx - b.rx * 0.6, b.shoulders + 4}, {b.cx + b.rx * 0.6, b.shoulders + 4},
                    {b.cx + b.w * 0.28, b.cy - b.ry * 0.2}, {b.cx + b.w * 0.24, b.shoulders + 6}, {b.cx - b.w * 0.24, b.shoulders + 6}}),
           collar);
  }
  if (costume == "bride") {
    c.Draw(Ellipse(b.cx, b.cy - b.ry * 1.2, b.rx * 0.95, b.ry * 1.2), Rgb(0x1E1A1E));
    // The streaks start inside the head's outline so that the head, painted later, hides their
    // lower ends and they seem to rise from the hairline.
    c.Draw(Stroke(b.cx - b.rx * 0.3, b.cy - b.ry * 0.5, b.cx - b.rx * 0.1, b.cy - b.ry * 2.3, 3), Rgb(0xF4F4F4));
    c.Draw(Stroke(b.cx + b.rx * 0.3, b.cy - b.ry * 0.5, b.cx + b.rx * 0.15, b.cy - b.ry * 2.3, 3), Rgb(0xF4F4F4));
  }
  if (costume == "shedevil" || costume == "piercedgal")
    c.Draw(RoundRect(b.cx - b.rx * 1.25, b.cy - b.ry * 0.9, b.cx + b.rx * 1.25, b.cy + b.ry * 1.3, b.rx),
           costume == "shedevil" ? Rgb(0x2A1A14) : Rgb(0x8A3AA8));

  // The colours of the face and the shirt.
  if (costume == "vampire") look.skin = Rgb(0xE8E4DC), look.shirt = Rgb(0x1A1A1A);
  if (costume == "monster") look.skin = Rgb(0x8AB07A), look.shirt = Rgb(0x3A3A3A);
  if (costume == "bride") look.skin = Rgb(0xD8E0D0), look.shirt = Rgb(0xF4F4F4);
  if (costume == "alien") look.skin = Rgb(0x7ACF6A), look.shirt = Rgb(0xB8C0C8), look.eyes = false, look.nose = false, look.ears = false;
  if (costume == "fisheye") look.skin = Rgb(0x5AA89A), look.shirt = Rgb(0x2A5A6A), look.eyes = false, look.ears = false;
  if (costume == "devil" || costume == "shedevil") look.skin = Rgb(0xE8624A), look.shirt = Rgb(0x2A1A1A);
  // These animals lose the human ears. All but the parrot get their own, drawn either just before
  // the head or in the last chain.
  if (costume == "cat" || costume == "partydog" || costume == "dog" || costume == "bunnykitty" || costume == "partypig" ||
      costume == "partyparrot")
    look.ears = false;
  if (costume == "cat") look.skin = Rgb(0xE8A050), look.nose = false;
  if (costume == "bunnykitty") look.skin = Rgb(0xF4F0F0), look.nose = false, look.shirt = Rgb(0xF0A0C0);
  if (costume == "dog" || costume == "partydog") look.skin = Rgb(0xC8904A), look.nose = false;
  if (costume == "partypig") look.skin = Rgb(0xF4B0B8), look.nose = false;
  if (costume == "partyparrot") look.skin = Rgb(0x3FBF4A), look.nose = false, look.mouth = false;
  if (costume == "crooner") look.shirt = Rgb(0x1A1A22);
  if (costume == "superhero") look.shirt = Rgb(0x2A4AB8);
  // No plain mouth here because the beard fills that part of the face.
  if (costume == "viking") look.shirt = Rgb(0x7A5A3A), look.mouth = false;
  if (costume == "santa") look.shirt = Rgb(0xC8201A), look.mouth = false;
  if (costume == "elf") look.shirt = Rgb(0x2F8A3A);
  if (costume == "clown") look.shirt = Rgb(0xF2C230), look.nose = false;
  if (costume == "cyborg") look.shirt = Rgb(0x4A4E58);
  if (costume == "angel") look.shirt = Rgb(0xF4F4FA);
  if (costume == "nightqueen") look.shirt = Rgb(0x2A1A3A), look.skin = Rgb(0xE8D8D8);
  if (costume == "surfer") look.shirt = Rgb(0x2AA8C8), look.skin = Rgb(0xD8A070);
  if (costume == "punk") look.shirt = Rgb(0x1A1A1A);
  // A search with rfind from position 0 matches only at the start, so this tests the prefix and
  // takes in the longer names too. The flag set here, not the name, later picks the potato's
  // branch.
  if (costume.rfind("spud", 0) == 0 || costume.rfind("mrsspud", 0) == 0)
    look.potato = true, look.ears = false, look.mouth = false, look.nose = false, look.shirt = Rgb(0x8A6A3A);

  // From here the order matters: the shirt covers the post, the neck covers the collar line, and
  // the pieces before Head have their inner edges hidden by it.
  Stand(c, b);
  Shoulders(c, b, look.shirt);
  Neck(c, b, look.skin);
  if (costume == "conehead") {
    // The cone is shaded with the same two skin tones as the head, and its wide base lies within
    // the head's span, so the two read as one skull.
    c.Draw(Polygon({{b.cx - b.rx * 0.95, b.cy - b.ry * 0.2}, {b.cx + b.rx * 0.95, b.cy - b.ry * 0.2}, {b.cx + b.rx * 0.2, b.cy - b.ry * 2.2},
                    {b.cx - b.rx * 0.2, b.cy - b.ry * 2.2}}),
           Horizontal(Shade(look.skin, 0.08), Shade(look.skin, -0.15), b.cx - b.rx, b.cx + b.rx));
  }
  // Painted before the head, so only the outer part of each ear shows; the party dog's are painted
  // after it and lie on top.
  if (costume == "dog") Ears(c, b, Rgb(0x6A4A2A), Rgb(0x6A4A2A), 0, true);
  if (costume == "fisheye")
    for (int side : {-1, 1})
      c.Draw(Polygon({{b.cx + side * b.rx * 0.9, b.cy - b.ry * 0.3}, {b.cx + side * b.rx * 1.6, b.cy - b.ry * 0.6},
                      {b.cx + side * b.rx * 1.5, b.cy + b.ry * 0.4}, {b.cx + side * b.rx * 0.9, b.cy + b.ry * 0.3}}),
             Rgb(0x3A8A7A));
  if (costume == "elf" || costume == "vampire")
    for (int side : {-1, 1})
      c.Draw(Polygon({{b.cx + side * b.rx * 0.9, b.cy - b.ry * 0.1}, {b.cx + side * b.rx * 1.55, b.cy - b.ry * 0.55},
                      {b.cx + side * b.rx * 0.95, b.cy + b.ry * 0.3}}),
             Shade(look.skin, -0.08));
  Head(c, b, look);

  // The plain head's highest point. Smaller values are higher, so top - 12 is above the head and
  // top + b.ry is its middle. Bare numbers such as that 12 are canvas units and do not grow with
  // the picture, unlike the multiples of rx and ry.
  const double top = b.cy - b.ry;
  if (costume == "crooner") {
    Hair(c, b, Rgb(0x1E1A16), 0.6);
    c.Draw(Stroke(b.cx - b.rx * 0.5, top + 3, b.cx + b.rx * 0.3, top + 1, 1.2), Argb(150, 255, 255, 255));
    // The black pieces, the white shirt front and the red bow tie overlap, so they are painted in
    // that order, with the tie on top.
    c.Draw(Polygon({{b.cx - b.w * 0.07, b.shoulders + 2}, {b.cx, b.shoulders + 8}, {b.cx - b.w * 0.07, b.shoulders + 14}}), kBlack);
    c.Draw(Polygon({{b.cx + b.w * 0.07, b.shoulders + 2}, {b.cx, b.shoulders + 8}, {b.cx + b.w * 0.07, b.shoulders + 14}}), kBlack);
    c.Draw(Polygon({{b.cx - b.w * 0.06, b.shoulders}, {b.cx + b.w * 0.06, b.shoulders}, {b.cx, h * 0.88}}), kWhite);
    c.Draw(Polygon({{b.cx - 6, b.shoulders + 3}, {b.cx, b.shoulders + 6}, {b.cx - 6, b.shoulders + 9}}), Rgb(0xB8201A));
    c.Draw(Polygon({{b.cx + 6, b.shoulders + 3}, {b.cx, b.shoulders + 6}, {b.cx + 6, b.shoulders + 9}}), Rgb(0xB8201A));
  } else if (costume == "cat" || costume == "bunnykitty") {
    const bool bunny = costume == "bunnykitty";
    if (bunny)
      for (int side : {-1, 1}) {
        c.Draw(Ellipse(b.cx + side * b.rx * 0.45, top - b.ry * 0.55, b.rx * 0.22, b.ry * 0.7), look.skin);
        // The pink is both shorter and narrower than the ear and sits 0.05 ry lower, so a rim of
        // fur is left all round it.
        c.Draw(Ellipse(b.cx + side * b.rx * 0.45, top - b.ry * 0.5, b.rx * 0.1, b.ry * 0.55), Rgb(0xF4A0B8));
      }
    else
      Ears(c, b, look.skin, Rgb(0xF4A0B8), b.ry * 0.7, false);
    Whiskers(c, b, Rgb(0xF07A9A));
    // The stripes spread slightly, from 0.25 to 0.3 rx off the middle, to follow the curve of the
    // forehead.
    if (!bunny)
      for (int k = -1; k <= 1; ++k) c.Draw(Stroke(b.cx + k * b.rx * 0.25, top + 2, b.cx + k * b.rx * 0.3, top + b.ry * 0.3, 1.6), Rgb(0xB86A20));
  } else if (costume == "dog") {
    c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.2, b.rx * 0.2, b.ry * 0.12), kBlack);
    c.Draw(Ellipse(b.cx + b.rx * 0.12, b.cy + b.ry * 0.62, b.rx * 0.12, b.ry * 0.14), Rgb(0xE86A7A));
  } else if (costume == "vampire") {
    // The lower edge makes a widow's peak: it climbs from the temples to 0.3 ry below the top at
    // half the width, then dips to 0.6 ry in the middle.
    c.Draw(Polygon({{b.cx - b.rx * 1.02, b.cy - b.ry * 0.2}, {b.cx - b.rx, top - 2}, {b.cx + b.rx, top - 2}, {b.cx + b.rx * 1.02, b.cy - b.ry * 0.2},
                    {b.cx + b.rx * 0.5, top + b.ry * 0.3}, {b.cx, top + b.ry * 0.6}, {b.cx - b.rx * 0.5, top + b.ry * 0.3}}),
           Rgb(0x141014));
    for (int side : {-1, 1})
      c.Draw(Polygon({{b.cx + side * b.rx * 0.12, b.cy + b.ry * 0.5}, {b.cx + side * b.rx * 0.24, b.cy + b.ry * 0.5},
                      {b.cx + side * b.rx * 0.18, b.cy + b.ry * 0.7}}),
             kWhite);
  } else if (costume == "monster") {
    // A flat block a little wider than the head hides the round crown and squares off the skull.
    c.Draw(Rect(b.cx - b.rx * 1.02, top - 4, b.cx + b.rx * 1.02, top + b.ry * 0.35), Rgb(0x1A1A1A));
    c.Draw(Stroke(b.cx - b.rx * 0.6, top + b.ry * 0.55, b.cx + b.rx * 0.3, top + b.ry * 0.5, 0.9), Rgb(0x2A3A2A));
    // Five stitches at -0.5, -0.3, -0.1, 0.1 and 0.3 rx, each long enough to cross the slanting
    // scar, which lies between 0.5 and 0.55 ry.
    for (int k = 0; k < 5; ++k)
      c.Draw(Stroke(b.cx - b.rx * 0.5 + k * b.rx * 0.2, top + b.ry * 0.45, b.cx - b.rx * 0.5 + k * b.rx * 0.2, top + b.ry * 0.62, 0.7),
             Rgb(0x2A3A2A));
    for (int side : {-1, 1}) {
      c.Draw(Rect(b.cx + side * b.rx * 0.45 - 2, b.cy + b.ry * 0.85, b.cx + side * b.rx * 0.45 + 2 + side * 6, b.cy + b.ry * 0.95), Rgb(0x9A9AA2));
      c.Draw(Circle(b.cx + side * (b.rx * 0.45 + 7), b.cy + b.ry * 0.9, 2.4), Rgb(0x7A7A82));
    }
  } else if (costume == "bride") {
    c.Draw(Stroke(b.cx - b.rx * 0.3, b.cy + b.ry * 0.5, b.cx + b.rx * 0.3, b.cy + b.ry * 0.5, 1.4), Rgb(0x6A2A3A));
  } else if (costume == "nightqueen") {
    Hair(c, b, Rgb(0x1A1420), 0.6);
    // The middle spike is 12 units tall above the head, its neighbours 9 and the outer ones 6. The
    // band comes after them to cover their feet.
    for (int k = -2; k <= 2; ++k)
      c.Draw(Polygon({{b.cx + k * b.rx * 0.35 - 4, top + 2}, {b.cx + k * b.rx * 0.35 + 4, top + 2}, {b.cx + k * b.rx * 0.35, top - 12 + std::abs(k) * 3}}),
             Rgb(0x2A1A3A));
    c.Draw(Rect(b.cx - b.rx * 0.9, top - 1, b.cx + b.rx * 0.9, top + 4), Rgb(0x3A2A4A));
    c.Draw(Circle(b.cx, top + 1, 2.2), Rgb(0xB83AE8));
    c.Draw(Stroke(b.cx - b.rx * 0.3, b.cy + b.ry * 0.5, b.cx + b.rx * 0.3, b.cy + b.ry * 0.5, 1.6), Rgb(0x5A1A4A));
  } else if (costume == "superhero") {
    c.Draw(Polygon({{b.cx - b.rx * 0.8, b.cy - b.ry * 0.25}, {b.cx + b.rx * 0.8, b.cy - b.ry * 0.25}, {b.cx + b.rx * 0.75, b.cy + b.ry * 0.05},
                    {b.cx, b.cy + b.ry * 0.0}, {b.cx - b.rx * 0.75, b.cy + b.ry * 0.05}}),
           Rgb(0x1A2A8A));
    for (int side : {-1, 1}) c.Draw(Ellipse(b.cx + side * b.rx * 0.38, b.cy - b.ry * 0.1, b.rx * 0.13, b.ry * 0.07), kWhite);
    Hair(c, b, Rgb(0x1A1A1A), 0.55);
    // The diamond spans 4 to 18 below the shoulder line, so its centre, and the disc's, is at 11.
    c.Draw(Polygon({{b.cx, b.shoulders + 4}, {b.cx + 8, b.shoulders + 11}, {b.cx, b.shoulders + 18}, {b.cx - 8, b.shoulders + 11}}), Rgb(0xF2C230));
    c.Draw(Circle(b.cx, b.shoulders + 11, 2.6), Rgb(0xB8201A));
  } else if (costume == "alien") {
    for (int side : {-1, 1}) {
      const Colour eye = Rgb(0x101018);
      c.Draw(Polygon({{b.cx + side * b.rx * 0.1, b.cy}, {b.cx + side * b.rx * 0.8, b.cy - b.ry * 0.35}, {b.cx + side * b.rx * 0.7, b.cy + b.ry * 0.05}}), eye);
      // The feeler starts a little inside the head's outline so that it does not float when the
      // head is small.
      c.Draw(Stroke(b.cx + side * b.rx * 0.3, top + 2, b.cx + side * b.rx * 0.6, top - 12, 1), Rgb(0x5AAF4A));
      c.Draw(Circle(b.cx + side * b.rx * 0.6, top - 12, 2.4), Rgb(0xE8F05A));
    }
    c.Draw(Stroke(b.cx - b.rx * 0.15, b.cy + b.ry * 0.5, b.cx + b.rx * 0.15, b.cy + b.ry * 0.5, 1), Rgb(0x2A5A2A));
  } else if (costume == "fisheye") {
    for (int side : {-1, 1}) {
      c.Draw(Circle(b.cx + side * b.rx * 0.5, b.cy - b.ry * 0.3, b.rx * 0.38), Rgb(0xF4F0D8));
      // The pupils sit slightly outside the centres of the eyes, which makes the eyes look apart.
      c.Draw(Circle(b.cx + side * b.rx * 0.55, b.cy - b.ry * 0.28, b.rx * 0.16), kBlack);
    }
    // Six scales in two rows of three: the remainder picks the column and the whole-number
    // division the row. For k = 4 that is column 1, row 1, or the middle at 0.35 ry down.
    for (int k = 0; k < 6; ++k)
      c.Draw(Circle(b.cx - b.rx * 0.5 + (k % 3) * b.rx * 0.5, b.cy + b.ry * (0.15 + 0.2 * (k / 3)), b.rx * 0.12), Argb(110, 0x2A, 0x6A, 0x5A));
    c.Draw(Polygon({{b.cx - b.rx * 0.4, top + 3}, {b.cx + b.rx * 0.4, top + 3}, {b.cx, top - 10}}), Rgb(0x3A8A7A));
  } else if (costume == "cyborg") {
    c.Draw(Polygon({{b.cx, top - 1}, {b.cx + b.rx * 1.02, b.cy - b.ry * 0.3}, {b.cx + b.rx * 1.02, b.cy + b.ry * 0.3}, {b.cx + b.rx * 0.5, b.cy + b.ry * 0.9},
                    {b.cx, b.cy + b.ry}}),
           Horizontal(Rgb(0xC8CCD4), Rgb(0x5E626C), b.cx, b.cx + b.rx));
    // The red lens uses the same centre as the plain right-hand eye painted by Head, and replaces
    // it; move the two together.
    c.Draw(Circle(b.cx + b.rx * 0.38, b.cy - b.ry * 0.1, b.rx * 0.2), Rgb(0x2A0A0A));
    c.Draw(Circle(b.cx + b.rx * 0.38, b.cy - b.ry * 0.1, b.rx * 0.12), Rgb(0xFF2A1A));
    for (int k = 0; k < 4; ++k) c.Draw(Circle(b.cx + b.rx * 0.15, top + b.ry * (0.3 + 0.45 * k), 1), Rgb(0x3A3E48));
    Hair(c, b, Rgb(0x3A2A1A), 0.5);
  } else if (costume == "devil" || costume == "shedevil") {
    for (int side : {-1, 1})
      c.Draw(Polygon({{b.cx + side * b.rx * 0.3, top + 4}, {b.cx + side * b.rx * 0.75, top + 6}, {b.cx + side * b.rx * 0.7, top - 12}}), Rgb(0x8A1010));
    if (costume == "devil") {
      c.Draw(Polygon({{b.cx - b.rx * 0.2, b.cy + b.ry * 0.65}, {b.cx + b.rx * 0.2, b.cy + b.ry * 0.65}, {b.cx, b.cy + b.ry * 1.1}}), Rgb(0x2A1010));
      c.Draw(Stroke(b.cx - b.rx * 0.45, b.cy + b.ry * 0.35, b.cx + b.rx * 0.45, b.cy + b.ry * 0.35, 1.2), Rgb(0x2A1010));
      for (int side : {-1, 1})
        c.Draw(Stroke(b.cx + side * b.rx * 0.2, b.cy - b.ry * 0.32, b.cx + side * b.rx * 0.6, b.cy - b.ry * 0.22, 1.2), Rgb(0x2A1010));
    } else {
      c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.52, b.rx * 0.28, b.ry * 0.1), Rgb(0xA0101A));
      Hair(c, b, Rgb(0x2A1A14), 0.55);
      // The hair has just been painted over the roots of the horns, so they are drawn again with
      // the same corners in a brighter red. Keep these corners equal to those above, or the darker
      // pair will show.
      for (int side : {-1, 1})
        c.Draw(Polygon({{b.cx + side * b.rx * 0.3, top + 4}, {b.cx + side * b.rx * 0.75, top + 6}, {b.cx + side * b.rx * 0.7, top - 12}}), Rgb(0xC81818));
    }
  } else if (costume == "angel") {
    Hair(c, b, Rgb(0xE8C860), 0.6);
    // The corner radius of 4.5 is half the height of 9, so the ends are fully round and the frame
    // becomes a halo, with its lower edge 3 units over the head.
    c.Draw(RoundFrame(b.cx - b.rx * 0.9, top - 12, b.cx + b.rx * 0.9, top - 3, 4.5, 2.4), Vertical(kGoldLight, kGoldDark, top - 12, top - 3));
  } else if (costume == "viking") {
    for (int side : {-1, 1}) {
      std::vector<std::pair<double, double>> horn;
      // The outline runs out along the upper edge and then back along the lower one; going the
      // same way twice would make the polygon cross itself. The horn is 3 + 5 = 8 units thick at
      // the root, 4 at k = 4, and nothing at k = 8, where both edges meet in the tip.
      for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        horn.emplace_back(b.cx + side * (b.rx * 0.8 + t * b.rx * 0.8), top + b.ry * 0.2 - t * b.ry * 0.7 - (1 - t) * 3);
      }
      for (int k = 8; k >= 0; --k) {
        const double t = k / 8.0;
        horn.emplace_back(b.cx + side * (b.rx * 0.8 + t * b.rx * 0.8), top + b.ry * 0.2 - t * b.ry * 0.7 + (1 - t) * 5);
      }
      c.Draw(Polygon(horn), Vertical(Rgb(0xF4ECD8), Rgb(0xB8A888), top - b.ry, top + b.ry * 0.3));
    }
    // The helmet follows the horns so that it covers their roots, which start at 0.8 rx, inside
    // its own 1.05.
    c.Draw(Ellipse(b.cx, top + b.ry * 0.3, b.rx * 1.05, b.ry * 0.55), Vertical(Rgb(0xC8CCD4), Rgb(0x5E626C), top - 4, top + b.ry * 0.6));
    c.Draw(Rect(b.cx - b.rx * 1.05, top + b.ry * 0.3, b.cx + b.rx * 1.05, top + b.ry * 0.45), Rgb(0x8A6A2A));
    c.Draw(Rect(b.cx - 1.5, top + b.ry * 0.3, b.cx + 1.5, b.cy + b.ry * 0.1), Rgb(0x8A8E98));
    const Colour beard = Rgb(0xD8781E);
    c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.65, b.rx * 0.85, b.ry * 0.55), beard);
    // Two plaits of four beads below the beard. The remainder is taken before the multiplication,
    // so the shade alternates between 0 and -0.15.
    for (int side : {-1, 1})
      for (int k = 0; k < 4; ++k) c.Draw(Circle(b.cx + side * b.rx * 0.3, b.cy + b.ry * (1.1 + 0.15 * k), 2.6), Shade(beard, k % 2 * -0.15));
  } else if (costume == "drinkhat") {
    c.Draw(Ellipse(b.cx, top + b.ry * 0.3, b.rx * 1.05, b.ry * 0.55), Rgb(0xF2C230));
    c.Draw(Rect(b.cx - b.rx * 1.2, top + b.ry * 0.3, b.cx + b.rx * 1.2, top + b.ry * 0.42), Rgb(0xE8B020));
    for (int side : {-1, 1}) {
      const double x = b.cx + side * b.rx * 1.2;
      c.Draw(RoundRect(x - 5, top - 10, x + 5, top + 8, 2), Horizontal(Rgb(0xE8402A), Rgb(0x9A1A10), x - 5, x + 5));
      c.Draw(Rect(x - 5, top - 4, x + 5, top + 1), kWhite);
      // The straw is a chain of six short strokes, each starting at the last one's end.
      // Multiplying by side turns both inwards: each runs from the can's foot at 1.2 rx to 0.48
      // rx, falling 18 units.
      for (int k = 0; k < 6; ++k)
        c.Draw(Stroke(x - side * k * b.rx * 0.12, top + 8 + k * 3, x - side * (k + 1) * b.rx * 0.12, top + 8 + (k + 1) * 3, 1),
               kWhite);
    }
  } else if (costume == "arrow") {
    Hair(c, b, Rgb(0x6A4A2A), 0.55);
    // The shaft is drawn as two pieces with nothing between -0.9 and 0.9 rx, so it appears to pass
    // through the head.
    c.Draw(Stroke(b.cx - b.rx * 2, top + b.ry * 0.2, b.cx - b.rx * 0.9, top + b.ry * 0.35, 1.6), Rgb(0x8A5A2A));
    c.Draw(Stroke(b.cx + b.rx * 0.9, top + b.ry * 0.45, b.cx + b.rx * 1.8, top + b.ry * 0.58, 1.6), Rgb(0x8A5A2A));
    const double fx = b.cx - b.rx * 2, fy = top + b.ry * 0.2;
    for (int side : {-1, 1}) c.Draw(Polygon({{fx, fy}, {fx + 5, fy + 0.7}, {fx - 1, fy + side * 4}}), Rgb(0xC8302A));
    const double tx = b.cx + b.rx * 1.8, ty = top + b.ry * 0.58;
    c.Draw(Polygon({{tx + 5, ty + 0.8}, {tx - 1, ty - 3}, {tx - 1, ty + 4}}), Rgb(0x9A9AA2));
  } else if (costume == "newspaper") {
    c.Draw(Polygon({{b.cx - b.rx * 1.3, top + b.ry * 0.3}, {b.cx + b.rx * 1.3, top + b.ry * 0.3}, {b.cx, top - b.ry * 0.9}}), Rgb(0xF0ECE0));
    c.Draw(Rect(b.cx - b.rx * 1.3, top + b.ry * 0.22, b.cx + b.rx * 1.3, top + b.ry * 0.4), Rgb(0xE0DCD0));
    // The lines of print widen with the hat, from 0.3 to 1.1 rx to either side, and stay within
    // its sloping edges.
    for (int k = 0; k < 5; ++k) {
      const double y = top - b.ry * 0.4 + k * b.ry * 0.14, half = b.rx * (0.3 + 0.2 * k);
      c.Draw(Stroke(b.cx - half, y, b.cx + half, y, 0.7), Rgb(0x6A6A6A));
    }
    c.Draw(Rect(b.cx - b.rx * 0.5, top - b.ry * 0.55, b.cx + b.rx * 0.5, top - b.ry * 0.45), Rgb(0x2A2A2A));
  } else if (costume == "partydog" || costume == "partypig" || costume == "partyparrot") {
    if (costume == "partydog") {
      Ears(c, b, Rgb(0x6A4A2A), Rgb(0x6A4A2A), 0, true);
      c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.2, b.rx * 0.2, b.ry * 0.12), kBlack);
    } else if (costume == "partypig") {
      Ears(c, b, Rgb(0xF090A0), Rgb(0xE07080), b.ry * 0.4, false);
      c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.22, b.rx * 0.3, b.ry * 0.17), Rgb(0xF090A0));
      for (int side : {-1, 1}) c.Draw(Circle(b.cx + side * b.rx * 0.1, b.cy + b.ry * 0.22, 1.3), Rgb(0x8A3A4A));
    } else {
      c.Draw(Polygon({{b.cx - b.rx * 0.25, b.cy + b.ry * 0.05}, {b.cx + b.rx * 0.3, b.cy + b.ry * 0.05}, {b.cx + b.rx * 0.1, b.cy + b.ry * 0.7}}),
             Rgb(0xF2C230));
      c.Draw(Ellipse(b.cx, b.cy - b.ry * 0.5, b.rx * 0.6, b.ry * 0.3), Rgb(0xE8402A));
    }
    // The hat goes on last for all three, so that it covers the ears' roots and the streamer lies
    // over the snout or beak.
    PartyHat(c, b, costume == "partydog" ? Rgb(0x3A8AE8) : costume == "partypig" ? Rgb(0xB84AE8) : Rgb(0xE8402A));
  } else if (costume == "clown") {
    for (int k = 0; k < 6; ++k) {
      // One colour for each puff, indexed by k, so the list and the loop's limit of 6 must change
      // together.
      static const Colour kRainbow[] = {Rgb(0xE8402A), Rgb(0xF28A2A), Rgb(0xF2D230), Rgb(0x4FBF4A), Rgb(0x3A8AE8), Rgb(0x8A4AC8)};
      // The puffs step out by 1.0, 1.1 and 1.2 rx and then start again, which makes the outline of
      // the wig uneven. They are painted over the head, so they also cover its edge.
      for (int side : {-1, 1}) c.Draw(Circle(b.cx + side * b.rx * (1.0 + 0.1 * (k % 3)), top + b.ry * (0.2 + 0.2 * k), b.rx * 0.3), kRainbow[k]);
    }
    c.Draw(Circle(b.cx, b.cy + b.ry * 0.2, b.rx * 0.2), Rgb(0xE8201A));
    c.Draw(Polygon({{b.cx - b.rx * 0.6, b.cy + b.ry * 0.4}, {b.cx + b.rx * 0.6, b.cy + b.ry * 0.4}, {b.cx, b.cy + b.ry * 0.75}}), Rgb(0xC8201A));
    for (int side : {-1, 1}) c.Draw(Stroke(b.cx + side * b.rx * 0.38, b.cy - b.ry * 0.35, b.cx + side * b.rx * 0.38, b.cy + b.ry * 0.1, 1), Rgb(0x3A5AC8));
    c.Draw(Polygon({{b.cx - 10, b.shoulders + 2}, {b.cx, b.shoulders + 8}, {b.cx - 10, b.shoulders + 14}}), Rgb(0x3A8AE8));
    c.Draw(Polygon({{b.cx + 10, b.shoulders + 2}, {b.cx, b.shoulders + 8}, {b.cx + 10, b.shoulders + 14}}), Rgb(0x3A8AE8));
  } else if (look.potato) {
    // The first test looks only at the start of the name, the second anywhere in it, so the two
    // choices combine freely: mrsspuddeluxe, for one, sets both.
    const bool mrs = costume.rfind("mrs", 0) == 0, deluxe = costume.find("deluxe") != std::string::npos;
    for (int side : {-1, 1}) {
      c.Draw(Circle(b.cx + side * b.rx * 0.38, b.cy - b.ry * 0.25, b.rx * 0.2), kWhite);
      c.Draw(Circle(b.cx + side * b.rx * 0.38, b.cy - b.ry * 0.22, b.rx * 0.1), kBlack);
      if (!mrs) c.Draw(Ellipse(b.cx + side * b.rx * 1.05, b.cy, b.rx * 0.22, b.ry * 0.2), Rgb(0xF08AA0));
    }
    c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.15, b.rx * 0.22, b.ry * 0.14), Rgb(0xF0802A));
    if (mrs) {
      c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.55, b.rx * 0.35, b.ry * 0.12), Rgb(0xE8102A));
      c.Draw(Stroke(b.cx - b.rx * 0.35, b.cy + b.ry * 0.55, b.cx + b.rx * 0.35, b.cy + b.ry * 0.55, 0.6), Rgb(0x8A0A1A));
    } else {
      c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.55, b.rx * 0.3, b.ry * 0.1), Rgb(0xC8302A));
      c.Draw(Rect(b.cx - b.rx * 0.2, b.cy + b.ry * 0.5, b.cx + b.rx * 0.2, b.cy + b.ry * 0.55), kWhite);
    }
    if (deluxe && !mrs) {
      c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.36, b.rx * 0.5, b.ry * 0.1), Rgb(0x1A1A1A));
      c.Draw(Rect(b.cx - b.rx * 1.2, top + b.ry * 0.05, b.cx + b.rx * 1.2, top + b.ry * 0.18), Rgb(0x1A1A1A));
      // The crown overlaps the brim, and the red band follows it, ending at 0.05 ry below the top,
      // just where the brim begins.
      c.Draw(Rect(b.cx - b.rx * 0.75, top - b.ry * 0.7, b.cx + b.rx * 0.75, top + b.ry * 0.1), Rgb(0x1A1A1A));
      c.Draw(Rect(b.cx - b.rx * 0.75, top - b.ry * 0.05, b.cx + b.rx * 0.75, top + b.ry * 0.05), Rgb(0xB8201A));
    }
    if (deluxe && mrs) {
      for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k)
          c.Draw(Stroke(b.cx + side * b.rx * (0.38 + 0.1 * k), b.cy - b.ry * 0.42, b.cx + side * b.rx * (0.38 + 0.15 * k), b.cy - b.ry * 0.55, 0.7), kBlack);
      c.Draw(Ellipse(b.cx, top + b.ry * 0.1, b.rx * 1.3, b.ry * 0.15), Rgb(0xE8C8D8));
      c.Draw(Ellipse(b.cx, top - b.ry * 0.05, b.rx * 0.7, b.ry * 0.3), Rgb(0xE8C8D8));
      for (int k = 0; k < 3; ++k) c.Draw(Circle(b.cx - b.rx * 0.5 + k * b.rx * 0.5, top - b.ry * 0.1, b.rx * 0.16), k == 1 ? Rgb(0xF2C230) : Rgb(0xE84A8A));
    }
  } else if (costume == "bandages") {
    Hair(c, b, Rgb(0x5A3A1A), 0.5);
    // Draws one sticking plaster about the point x, y: a long strip, then a shorter, darker pad
    // turned by the same angle so that it stays in line.
    const auto plaster = [&](double x, double y, double a) {
      const std::vector<std::pair<double, double>> strip = TurnedRect(x, y, b.rx * 0.9, b.ry * 0.16, a);
      c.Draw(Polygon(strip), Rgb(0xE8C8A0));
      c.Draw(Polygon(TurnedRect(x, y, b.rx * 0.3, b.ry * 0.12, a)), Rgb(0xD8B088));
    };
    plaster(b.cx - b.rx * 0.45, b.cy - b.ry * 0.5, 0.7);
    // The same centre with the opposite angle, so this one crosses the plaster before it in an X.
    plaster(b.cx - b.rx * 0.45, b.cy - b.ry * 0.5, -0.7);
    plaster(b.cx + b.rx * 0.5, b.cy + b.ry * 0.3, 0.4);
    plaster(b.cx + b.rx * 0.1, b.cy + b.ry * 0.8, 0);
  } else if (costume == "elf") {
    Cone(c, b, b.ry * 1.4, Rgb(0x2F8A3A), b.rx * 1.2);
    c.Draw(Rect(b.cx - b.rx * 0.85, top + b.ry * 0.3, b.cx + b.rx * 0.85, top + b.ry * 0.5), Rgb(0xC8201A));
    // The bobble repeats the tip that Cone works out: a base 0.62 ry above the middle is 0.38 ry
    // below the top, less the height of 1.4 ry, with the same lean of 1.2 rx.
    c.Draw(Circle(b.cx + b.rx * 1.2, top + b.ry * 0.38 - b.ry * 1.4, 3), Rgb(0xF2C230));
  } else if (costume == "santa") {
    // Beard, moustache and mouth are layered in this order; the mouth would vanish under the beard
    // if it were drawn by Head.
    c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.7, b.rx * 1.0, b.ry * 0.65), kWhite);
    c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.38, b.rx * 0.5, b.ry * 0.12), Rgb(0xF4F4F4));
    c.Draw(Ellipse(b.cx, b.cy + b.ry * 0.55, b.rx * 0.18, b.ry * 0.07), Rgb(0xC8605A));
    // The third corner is the hat's tip, which folds over to the right and hangs lower than the
    // brim's edge. The bobble below uses the same point, and the white trim hides the straight
    // base.
    c.Draw(Polygon({{b.cx - b.rx, top + b.ry * 0.4}, {b.cx + b.rx, top + b.ry * 0.4}, {b.cx + b.rx * 1.6, top + b.ry * 0.6}, {b.cx + b.rx * 0.4, top - b.ry * 0.6}}),
           Rgb(0xC8201A));
    c.Draw(RoundRect(b.cx - b.rx * 1.1, top + b.ry * 0.25, b.cx + b.rx * 1.1, top + b.ry * 0.55, 3), kWhite);
    c.Draw(Circle(b.cx + b.rx * 1.6, top + b.ry * 0.6, 3.5), kWhite);
  } else if (costume == "punk") {
    c.Draw(Ellipse(b.cx, top + b.ry * 0.25, b.rx * 1.0, b.ry * 0.4), Rgb(0x5A4A3A));
    static const Colour kSpikes[] = {Rgb(0xE84A8A), Rgb(0x4FBF4A), Rgb(0x3A8AE8), Rgb(0xF2C230), Rgb(0xE8402A)};
    for (int k = 0; k < 5; ++k) {
      const double x = b.cx - b.rx * 0.5 + k * b.rx * 0.25;
      // The middle spike is upright and 16 units tall; towards the sides they lean outwards by 1.5
      // units a step and lose 2 in height, so the outermost lean 3 and are 12 tall.
      c.Draw(Polygon({{x - 3, top + 4}, {x + 3, top + 4}, {x + (k - 2) * 1.5, top - 16 + std::abs(k - 2) * 2}}), kSpikes[k]);
    }
    Rings(c, {{-1.05, 0.25}, {1.05, 0.25}}, b);
  } else if (costume == "surfer") {
    c.Draw(Ellipse(b.cx, top + b.ry * 0.35, b.rx * 1.15, b.ry * 0.55), Rgb(0xF2D27A));
    for (int k = -3; k <= 3; ++k)
      c.Draw(Polygon({{b.cx + k * b.rx * 0.3 - 4, top + b.ry * 0.5}, {b.cx + k * b.rx * 0.3 + 4, top + b.ry * 0.5}, {b.cx + k * b.rx * 0.3 + 2, top + b.ry * 0.9}}),
             Rgb(0xE8C060));
    c.Draw(Stroke(b.cx - b.rx * 0.4, b.cy + b.ry * 0.45, b.cx + b.rx * 0.4, b.cy + b.ry * 0.5, 1.4), kWhite);
    c.Draw(Polygon({{b.cx - 12, b.shoulders + 6}, {b.cx - 4, b.shoulders + 12}, {b.cx - 10, b.shoulders + 16}}), Rgb(0xF2E65A));
    c.Draw(Polygon({{b.cx + 10, b.shoulders + 10}, {b.cx + 16, b.shoulders + 6}, {b.cx + 14, b.shoulders + 16}}), Rgb(0xF27AA0));
  } else if (costume == "piercedguy") {
    Hair(c, b, Rgb(0x2A1A10), 0.5);
    // Both lobes, the side of the nose and the brow above the right-hand eye, in the face's own
    // fractions.
    Rings(c, {{-1.05, 0.3}, {1.05, 0.3}, {0.12, 0.3}, {0.58, -0.32}}, b);
  } else if (costume == "piercedgal") {
    Hair(c, b, Rgb(0x8A3AA8), 0.6);
    Rings(c, {{-1.05, 0.3}, {1.05, 0.3}, {-0.12, 0.62}}, b);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-1.05, 0.05}, {1.05, 0.05}, {-0.6, -0.3}})
      c.Draw(Circle(b.cx + x * b.rx, b.cy + y * b.ry, 1.4), Rgb(0xE8E8F0));
  } else if (costume != "conehead") {
    RecipeError(r, "unknown costume " + costume);
  }
}

}  // namespace imagegen
