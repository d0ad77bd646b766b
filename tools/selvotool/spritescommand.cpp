// selvo-tool render --sprites: the sprite drawing on test pictures made
// here, captioned with a small glyph sheet made here too.
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/blitters.h"
#include "bonus/engine/font.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "bonus/engine/sprite.h"
#include "tools/selvopack/packwrite.h"
#include "tools/selvotool/rendercommand.h"

namespace {

// 5 x 7 capitals for the captions, one row of five bits a byte, top first.
struct Letter {
  char c;
  // Bit 4 is the leftmost pixel and bit 0 the rightmost: 14 is 01110, a bar with both ends clear.
  uint8_t rows[7];
};
// Holds the characters the captions need, not the whole alphabet: F, J, K, Q and Z are absent, for
// instance. A caption with a new character needs an entry here, or its metrics stay zero.
constexpr Letter LETTERS[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'G', {14, 17, 16, 23, 17, 17, 15}},
    {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},      {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 25, 21, 19, 17, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},
    {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},  {'Y', {17, 17, 10, 4, 4, 4, 4}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},      {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'5', {31, 16, 30, 1, 1, 17, 14}},   {'%', {25, 25, 2, 4, 8, 19, 19}},    {'.', {0, 0, 0, 0, 0, 12, 12}},
};

// The glyph sheet's transparency plane for the characters 32 to 90: the
// metrics in row 0, each letter's mask in rows 1 to 8 (one blank row below).
PackRecord GlyphSheet() {
  // 59 characters give 2 + 4 * 59 = 238 table entries of two bytes, so 476 columns, and 240 more
  // hold up to 40 glyphs of 6 columns: 716 in all.
  const int first = 32, count = 91 - first, width = 2 * (2 + 4 * count) + 6 * 40;
  PackRecord sheet{14, width, 9, 0, "testfont", std::vector<uint8_t>(static_cast<size_t>(width) * 9, 255)};
  // Entries are 16 bits wide, low byte first, and lie in row 0 as if its pixels were plain bytes.
  auto put = [&](int i, int v) {
    sheet.data[2 * i] = static_cast<uint8_t>(v);
    sheet.data[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  };
  // The sheet starts out filled with 255, so the table must be zeroed first; characters without a
  // letter then keep four zero entries.
  for (int i = 0; i < 2 + 4 * count; ++i) put(i, 0);
  put(0, 7);
  put(1, 1);
  int column = 2 * (2 + 4 * count);  // glyphs to the right of the table's bytes
  for (const Letter& letter : LETTERS) {
    // Four entries belong to each character: 'A' is 65, so k is 33 and its entries are 134 to 137.
    const int k = letter.c - first;
    put(2 + 4 * k, column + 1);
    put(3 + 4 * k, 0);
    put(4 + 4 * k, 5);
    put(5 + 4 * k, 1);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 5; ++x) {
        // A set bit becomes 0, opaque, on a plane that is 255, clear, elsewhere. The + 1 steps
        // over the metrics row. For the stem of 'T' the row is 4, so only x = 2 is set.
        if (letter.rows[y] >> (4 - x) & 1) sheet.data[static_cast<size_t>(y + 1) * width + column + x] = 0;
      }
    }
    // Five pixels and one blank column; the 27 letters take 162 of the 240 columns.
    column += 6;
  }
  return sheet;
}

// A 72 x 100 card: a cream face, a red diamond, a soft border; and a round
// glow, bright in the middle and fading to clear.
std::vector<PackRecord> Pictures() {
  PackRecord card{2, 72, 100, 1, "card", std::vector<uint8_t>(72 * 100 * 3)};
  PackRecord cardPlane{14, 72, 100, 0, "cardplane", std::vector<uint8_t>(72 * 100, 0)};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 72; ++x) {
      uint8_t* p = &card.data[static_cast<size_t>(y * 72 + x) * 3];
      // Cross-multiplying keeps the card's 72 to 100 proportions in whole numbers. Along the
      // middle row the diamond reaches 17 pixels each way (1700), along the middle column 24
      // (1728); 18 or 25 gives 1800 and falls outside.
      const bool diamond = std::abs(x - 36) * 100 + std::abs(y - 50) * 72 < 1800;
      // A small mark in the top left corner alone, so a mirrored or turned card can be told from a
      // plain one.
      const bool corner = x < 18 && y < 24 && std::abs(x - 9) + std::abs(y - 12) < 6;
      // Bytes run blue, green, red: 40, 40, 200 is the red of the diamond.
      p[0] = diamond || corner ? 40 : 225;
      p[1] = diamond || corner ? 40 : 240;
      p[2] = diamond || corner ? 200 : 245;
      // 160 lies between opaque 0 and clear 255, which makes the one-pixel edge partly
      // see-through.
      if (x == 0 || y == 0 || x == 71 || y == 99) cardPlane.data[static_cast<size_t>(y * 72 + x)] = 160;
    }
  }
  PackRecord glow{2, 48, 48, 3, "glow", std::vector<uint8_t>(48 * 48 * 3)};
  PackRecord glowPlane{14, 48, 48, 0, "glowplane", std::vector<uint8_t>(48 * 48)};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int d2 = (x - 24) * (x - 24) + (y - 24) * (y - 24);
      uint8_t* p = &glow.data[static_cast<size_t>(y * 48 + x) * 3];
      p[0] = 80;
      p[1] = static_cast<uint8_t>(d2 < 100 ? 255 : 180);
      p[2] = 255;
      // Clearness grows with the squared distance: 0 at the centre, 127 at d2 = 264, and 255 from
      // radius 23 outwards. The cut-off also keeps the quotient within a byte.
      glowPlane.data[static_cast<size_t>(y * 48 + x)] = static_cast<uint8_t>(d2 >= 23 * 23 ? 255 : d2 * 255 / (23 * 23));
    }
  }
  // The fourth field of card and glow, 1 and 3, matches the position of their planes in this list,
  // so keep the two in step when adding or moving a record.
  return {card, cardPlane, glow, glowPlane, GlyphSheet()};
}

}  // namespace

int RunSpritesRender(const std::string& png, std::ostream& out, std::ostream& err) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char folderName[] = "/tmp/selvo_spritesXXXXXX";
  if (!mkdtemp(folderName)) {
    err << "cannot make a temporary folder\n";
    return 1;
  }
  const std::string folder = folderName;
  std::string error;
  PackFailure failure;
  CImagePack pack;
  // Loading is tried only once the pack has been written.
  const bool made = WriteImagePack(folder + "/pack", Pictures(), 0, &error) &&
                    pack.TryLoad((folder + "/pack").c_str(), 0, 0, &failure);
  // Removed before the result is looked at, so the failure path below cleans up too. The pictures
  // are used from the loaded pack from here on.
  std::system(("rm -rf '" + folder + "'").c_str());
  if (!made) {
    err << "cannot make the test pictures: " << error << failure.message << "\n";
    return 1;
  }
  const int card = pack.FindImage("card", 0, 0x8000), glow = pack.FindImage("glow", 0, 0x8000);

  CApplication app;
  CObjectList objects(100);
  CRectList dirty(100);
  CScreen screen;
  screen.Attach(&app, &pack, &objects, &dirty);
  screen.fillBackground = 1;
  screen.backgroundColour = 0x1E5A32;

  struct Shown {
    const char* caption;
    // A scale or turn of 256 means unchanged: 384 is 150%, and a turn of 100 narrows the card to
    // about 39% of its width. The angle is in degrees.
    int picture, angle, scale, mirror, turn, additive, slow, subpixel;
  };
  const Shown shown[] = {
      {"PLAIN", card, 0, 256, 0, 256, 0, 0, 0},      {"TURNED 30", card, 30, 256, 0, 256, 0, 0, 0},
      {"BICUBIC", card, 30, 256, 0, 256, 0, 1, 0},   {"SCALED 150%", card, 0, 384, 0, 256, 0, 0, 0},
      {"MIRRORED", card, 0, 256, 3, 256, 0, 0, 0},    {"TURN WIDTH", card, 0, 256, 0, 100, 0, 0, 0},
      {"ADDED", glow, 15, 320, 0, 256, 1, 0, 0},      {"SUBPIXEL", card, 0, 256, 0, 256, 0, 0, 1},
  };
  // Sized once, because the screen is handed pointers to the elements.
  std::vector<CSprite> sprites(std::size(shown));
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Shown& s = shown[i];
    CSprite& sprite = sprites[i];
    sprite.pack = &pack;
    sprite.frame = s.picture;
    sprite.visible = 1;
    sprite.scale = s.scale;
    sprite.mirror = static_cast<uint8_t>(s.mirror);
    sprite.turnWidth = s.turn;
    sprite.additive = s.additive;
    sprite.slow = static_cast<uint8_t>(s.slow);
    // Mirroring and sub-pixel placement show on the uncached paths.
    sprite.useCache = s.mirror || s.subpixel ? 0 : 1;
    sprite.subpixel = static_cast<uint8_t>(s.subpixel);
    // Four to a row: sprite 5 has column 1 and row 1, so it stands at (300, 420).
    sprite.SetPosition(100 + static_cast<int>(i % 4) * 200, 170 + static_cast<int>(i / 4) * 250, 0, s.angle);
    // Nudges the x that SetPosition has just stored, so it has to come after that call.
    if (s.subpixel) sprite.x = CFixed::FromRaw(sprite.x.Raw() + 128);
    sprite.Update();
    screen.AddObject(&sprite);
  }
  screen.Draw(0);

  CFont font;
  // 90 and 32 are the last and first characters of the sheet and must agree with the range in
  // GlyphSheet.
  font.Init(pack.GetImage(pack.FindImage("testfont", 0, 0x8000)), 4, 90, 32);
  CDibImage& buffer = *app.GetBackBuffer();
  buffer.Lock();
  font.DrawTextSolid(&buffer, 20, 20, "SELVO SPRITES", 0xFFFFFF, nullptr);
  for (size_t i = 0; i < sprites.size(); ++i) {
    // Repeats the sprites' grid, 95 pixels lower, so a change to one must be made to the other.
    // Half the text width is taken off x to centre the caption under its sprite.
    const int x = 100 + static_cast<int>(i % 4) * 200, y = 170 + static_cast<int>(i / 4) * 250 + 95;
    font.DrawText(&buffer, x - font.GetTextWidth(shown[i].caption) / 2, y, shown[i].caption, 0xFFF0A0, 230, nullptr);
  }
  buffer.Unlock();
  if (!WriteBackBufferPng(buffer, png)) return 1;
  out << "wrote " << png << "\n";
  return 0;
}
