// Makes the font resources of the engine's font table from DejaVu faces.
//
//   pellor-fontgen RECIPE FONT_FOLDER OUT_FOLDER
//
// The recipe has one font per line ('#' starts a note):
//   ttf    RESOURCE FACE
//       the face file copied as "RESOURCE.ttf", a "TTF " resource;
//   sheet  FONT FACE PIXELS RRGGBB EFFECT [RRGGBB]
//       a glyph-sheet image "<2100000 + FONT>.tex": cel 0 the blank, cels 1 to
//       95 the codes 33 to 127, cels 96 to 190 the codes 161 to 255, each
//       cel as high as the font table's line height and as wide as the
//       glyph's advance less the table's spacing, so the spacing brings the
//       pen back to the face's own advance; a negative spacing leaves that
//       many pixels of room around the glyph, which the effect may use;
//   bitmap FONT FACE PIXELS RRGGBB LINE_HEIGHT
//       a bitmap font: "FONT.font" with the glyph rectangles and
//       "<21000 + FONT>.tex", the one-cel image they lie in.
//   selvo  NAME FACE PIXELS
//       a glyph sheet of Selvo Solitaire, "NAME.png", for characters 32 to
//       255: its alpha holds the sheet's plane inverted (alpha 255 = full
//       ink), row 0 the metrics table (two halves of the line height, then
//       sheet x, left offset, width and right spacing of each character as
//       little-endian 16-bit values), the rows below the glyphs side by
//       side, one clear column between them. selvo-pack packs it as a plane.
// EFFECT is plain, shadow (one pixel down and right), outline (a one-pixel
// ring) or framed (ring and shadow), drawn in the second colour (black when
// none is given). The faces are rendered with FreeType, hinted, in 8-bit
// coverage; the same recipe, faces and FreeType give the same bytes.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "kivlib/kivfont.h"
#include "tools/common/filewrite.h"
#include "tools/common/pngwrite.h"

namespace {

constexpr int BITMAP_SHEET_BASE = 21000;
constexpr int BITMAP_GLYPHS = 137;  // slots 0..126 and the ten extra glyphs
constexpr int BITMAP_SHEET_WIDTH = 512;
// The bytes drawn by the bitmap glyph slots 127 to 136.
constexpr uint32_t BITMAP_EXTRA[10] = {0x017D, 0xA1, 0xA5, 0xA8, 0xA9, 0xAA, 0xD2, 0xD3, 0xD4, 0xD5};

enum class Effect { Plain, Shadow, Outline, Framed };

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
};

bool ParseColour(const std::string& text, Colour& colour) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long v = std::stoul(text, nullptr, 16);
  colour = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  return true;
}

bool ParseEffect(const std::string& text, Effect& effect) {
  if (text == "plain") effect = Effect::Plain;
  else if (text == "shadow") effect = Effect::Shadow;
  else if (text == "outline") effect = Effect::Outline;
  else if (text == "framed") effect = Effect::Framed;
  else return false;
  return true;
}


bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A coverage map of one glyph cell.
struct Coverage {
  int width = 0, height = 0;
  std::vector<uint8_t> a;
  uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return a[static_cast<size_t>(y) * width + x];
  }
};

class Face {
 public:
  Face(FT_Library library, const std::string& path, int pixels) {
    if (!ReadFile(path, m_aBytes) || m_aBytes.empty()) return;
    if (FT_New_Memory_Face(library, m_aBytes.data(), static_cast<FT_Long>(m_aBytes.size()), 0, &m_hFace) != 0) {
      m_hFace = nullptr;
      return;
    }
    FT_Set_Pixel_Sizes(m_hFace, 0, static_cast<FT_UInt>(pixels));
    const double scale = static_cast<double>(pixels) / m_hFace->units_per_EM;
    m_dAscent = m_hFace->ascender * scale;
    m_dDescent = -m_hFace->descender * scale;
  }
  ~Face() {
    if (m_hFace) FT_Done_Face(m_hFace);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  bool Ok() const { return m_hFace != nullptr; }
  // The baseline's row in a cell of the given height, the face's ascent and
  // descent centred in it.
  int Baseline(int cellHeight) const {
    return static_cast<int>(std::lround((cellHeight - (m_dAscent + m_dDescent)) / 2 + m_dAscent));
  }
  int NaturalHeight() const { return static_cast<int>(std::lround(m_dAscent + m_dDescent)); }

  // Renders a code point into a cell, its origin at (originX, baseline);
  // gives the rounded advance.
  int Render(uint32_t codePoint, int originX, int baseline, Coverage& cell) const {
    if (FT_Load_Char(m_hFace, codePoint, FT_LOAD_RENDER) != 0) return 0;
    const FT_GlyphSlot slot = m_hFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (unsigned r = 0; r < bitmap.rows; ++r) {
        const int y = baseline - slot->bitmap_top + static_cast<int>(r);
        for (unsigned k = 0; k < bitmap.width; ++k) {
          const int x = originX + slot->bitmap_left + static_cast<int>(k);
          if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) continue;
          cell.a[static_cast<size_t>(y) * cell.width + x] = bitmap.buffer[r * bitmap.pitch + k];
        }
      }
    }
    return Advance(codePoint);
  }

  int Advance(uint32_t codePoint) const {
    if (FT_Load_Char(m_hFace, codePoint, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>((m_hFace->glyph->advance.x + 32) >> 6);
  }

 private:
  std::vector<uint8_t> m_aBytes;
  FT_Face m_hFace = nullptr;
  double m_dAscent = 0, m_dDescent = 0;
};

// The glyph's coverage in its colour over the effect's coverage in the effect
// colour, as red, green, blue, alpha bytes (integer arithmetic only).
GlyphPicture Compose(const Coverage& glyph, Colour ink, Effect effect, Colour edge) {
  GlyphPicture picture;
  picture.width = glyph.width;
  picture.height = glyph.height;
  picture.rgba.assign(static_cast<size_t>(glyph.width) * glyph.height * 4, 0);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      int under = 0;
      if (effect == Effect::Outline || effect == Effect::Framed)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) under = std::max(under, static_cast<int>(glyph.At(x + dx, y + dy)));
      if (effect == Effect::Shadow || effect == Effect::Framed)
        under = std::max(under, static_cast<int>(glyph.At(x - 1, y - 1)));
      const int g = glyph.At(x, y);
      // Alphas in 0..255; the effect shows where the glyph leaves room.
      const int e = under * (255 - g) / 255;
      const int a = g + e;
      if (a == 0) continue;
      uint8_t* px = &picture.rgba[(static_cast<size_t>(y) * glyph.width + x) * 4];
      px[0] = static_cast<uint8_t>((ink.r * g + edge.r * e + a / 2) / a);
      px[1] = static_cast<uint8_t>((ink.g * g + edge.g * e + a / 2) / a);
      px[2] = static_cast<uint8_t>((ink.b * g + edge.b * e + a / 2) / a);
      px[3] = static_cast<uint8_t>(a);
    }
  }
  return picture;
}

// The code of glyph-sheet cel k (see MapChar): the blank, 33..127, 161..255.
int SheetCode(int cel) { return cel < 96 ? 32 + cel : 161 + (cel - 96); }

std::vector<uint8_t> MakeGlyphSheet(const Face& face, int fontNumber, Colour ink, Effect effect, Colour edge) {
  const FontTableEntry& row = GetFontTableEntry(fontNumber);
  const int spacing = row.spacing;
  // A table line height of 0 gives no cell height; the face's own is used.
  const int height = row.lineHeight > 0 ? row.lineHeight : face.NaturalHeight() + 2;
  const int baseline = face.Baseline(height);
  const int originX = spacing < 0 ? -spacing / 2 : 0;
  std::vector<GlyphPicture> cels;
  for (int cel = 0; cel < 191; ++cel) {
    const int code = SheetCode(cel);
    // The delete code shows as a blank.
    const uint32_t codePoint = code == 127 ? 32 : Cp1252ToUnicode(static_cast<uint8_t>(code));
    const int advance = face.Advance(codePoint);
    Coverage glyph;
    glyph.width = std::max(advance - spacing, 1);
    glyph.height = height;
    glyph.a.assign(static_cast<size_t>(glyph.width) * height, 0);
    face.Render(codePoint, originX, baseline, glyph);
    cels.push_back(Compose(glyph, ink, effect, edge));
  }
  return EncodeGlyphSheet(cels);
}

void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A bitmap font: its glyphs side by side in rows of one cel, and the "FONT"
// record of their rectangles.
bool MakeBitmapFont(const Face& face, int fontNumber, Colour ink, int lineHeight, std::vector<uint8_t>& font,
                    std::vector<uint8_t>& sheet) {
  struct Slot {
    int left = 0, top = 0, width = 0;
    uint32_t codePoint = 0;
  };
  std::vector<Slot> slots(BITMAP_GLYPHS);
  // Column 0 stays empty, so glyphs of no width can lie at x 1 with their
  // right edge left of their left one.
  int x = 1, y = 0;
  for (int s = 0; s < BITMAP_GLYPHS; ++s) {
    Slot& slot = slots[static_cast<size_t>(s)];
    if (s >= 127)
      slot.codePoint = BITMAP_EXTRA[s - 127];
    else if (s == 0)
      slot.codePoint = 32;  // unmapped bytes show as a blank
    else if (s < 32)
      slot.codePoint = 0;  // control codes take no room
    else
      slot.codePoint = static_cast<uint32_t>(s);
    slot.width = slot.codePoint ? face.Advance(slot.codePoint) : 0;
    if (x + slot.width > BITMAP_SHEET_WIDTH) {
      x = 1;
      y += lineHeight;
    }
    slot.left = x;
    slot.top = y;
    x += slot.width;
  }
  const int height = y + lineHeight;
  if (height > 0xFFFF) return false;
  Coverage atlas;
  atlas.width = BITMAP_SHEET_WIDTH;
  atlas.height = height;
  atlas.a.assign(static_cast<size_t>(atlas.width) * height, 0);
  const int baseline = face.Baseline(lineHeight);
  for (const Slot& slot : slots) {
    if (!slot.width) continue;
    // Each glyph is rendered into its own cell, so nothing of it strays into
    // its neighbours' rectangles.
    Coverage cell;
    cell.width = slot.width;
    cell.height = lineHeight;
    cell.a.assign(static_cast<size_t>(cell.width) * lineHeight, 0);
    face.Render(slot.codePoint, 0, baseline, cell);
    for (int r = 0; r < lineHeight; ++r)
      std::memcpy(&atlas.a[static_cast<size_t>(slot.top + r) * atlas.width + slot.left],
                  &cell.a[static_cast<size_t>(r) * cell.width], static_cast<size_t>(cell.width));
  }
  sheet = EncodeGlyphSheet({Compose(atlas, ink, Effect::Plain, {})});

  font.clear();
  Put16(font, BITMAP_SHEET_BASE + fontNumber);
  Put16(font, 0);  // extra cell width
  Put16(font, 0);  // extra cell height
  Put16(font, 0);  // spacing
  Put16(font, lineHeight);
  Put16(font, BITMAP_GLYPHS);
  for (const Slot& slot : slots) {
    Put16(font, slot.top);
    Put16(font, slot.left);
    Put16(font, slot.top + lineHeight - 1);
    Put16(font, slot.left + slot.width - 1);  // a glyph of no width: right = left - 1
  }
  return true;
}

// A Selvo glyph sheet as RGBA rows (white, alpha = ink).
std::vector<uint8_t> MakeSelvoSheet(FT_Face face, int& width, int& height) {
  constexpr int FIRST = 32, COUNT = 224;
  const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  struct Entry {
    int sheetX = 1, left = 0, width = 0, right = 0;
    std::vector<uint8_t> coverage;  // width x lineHeight
  };
  const int lineHeight = ascent + descent;
  std::vector<Entry> entries(COUNT);
  int cursor = 0;
  for (int k = 1; k < COUNT; ++k) {
    Entry& e = entries[static_cast<size_t>(k)];
    const uint32_t codePoint = Cp1252ToUnicode(static_cast<uint8_t>(FIRST + k));
    if (FIRST + k == 127 || !codePoint || FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    e.width = slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? static_cast<int>(slot->bitmap.width) : 0;
    e.left = e.width ? slot->bitmap_left : 0;
    e.right = advance - e.left - e.width;
    e.sheetX = cursor + 1;
    e.coverage.assign(static_cast<size_t>(e.width) * lineHeight, 0);
    for (unsigned r = 0; r < slot->bitmap.rows && e.width; ++r) {
      const int y = ascent - slot->bitmap_top + static_cast<int>(r);
      if (y < 0 || y >= lineHeight) continue;
      std::memcpy(&e.coverage[static_cast<size_t>(y) * e.width], slot->bitmap.buffer + r * slot->bitmap.pitch,
                  static_cast<size_t>(e.width));
    }
    cursor += e.width + 1;
  }
  // Row 0 must hold the whole table: 2 + 4 x 224 values.
  width = std::max(cursor + 1, 2 * (2 + 4 * COUNT));
  width += width & 1;
  height = lineHeight + 1;
  std::vector<uint8_t> plane(static_cast<size_t>(width) * height, 255);
  auto put = [&](int index, int v) {
    plane[2 * static_cast<size_t>(index)] = static_cast<uint8_t>(v & 0xFF);
    plane[2 * static_cast<size_t>(index) + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  put(0, ascent);
  put(1, descent);
  for (int k = 0; k < COUNT; ++k) {
    const Entry& e = entries[static_cast<size_t>(k)];
    put(2 + 4 * k, e.sheetX);
    put(3 + 4 * k, e.left);
    put(4 + 4 * k, e.width);
    put(5 + 4 * k, e.right);
    for (int y = 0; y < lineHeight; ++y)
      for (int x = 0; x < e.width; ++x)
        plane[static_cast<size_t>(1 + y) * width + e.sheetX - 1 + x] =
            static_cast<uint8_t>(255 - e.coverage[static_cast<size_t>(y) * e.width + x]);
  }
  std::vector<uint8_t> rgba(plane.size() * 4, 255);
  for (size_t i = 0; i < plane.size(); ++i) rgba[4 * i + 3] = static_cast<uint8_t>(255 - plane[i]);
  return rgba;
}

int Fail(const std::string& where, const std::string& message) {
  std::cerr << where << ": " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " RECIPE FONT_FOLDER OUT_FOLDER\n";
    return 2;
  }
  const std::string recipe = argv[1], faces = std::string(argv[2]) + "/", out = std::string(argv[3]) + "/";
  std::ifstream in(recipe);
  if (!in) return Fail(recipe, "cannot be read");
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return Fail(argv[0], "FreeType cannot be started");

  std::string line;
  int lineNumber = 0, status = 0;
  while (std::getline(in, line) && status == 0) {
    ++lineNumber;
    const std::string where = recipe + ":" + std::to_string(lineNumber);
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string kind, faceName, colourText, fourth;
    int number = 0;
    if (!(fields >> kind)) continue;
    if (kind == "selvo") {
      std::string name;
      int pixels = 0;
      if (!(fields >> name >> faceName >> pixels) || pixels < 4 || pixels > 64 || name.size() > 19) {
        status = Fail(where, "expected a name of at most 19 characters, a face and a pixel size");
        break;
      }
      std::vector<uint8_t> bytes;
      FT_Face face = nullptr;
      if (!ReadFile(faces + faceName, bytes) || bytes.empty() ||
          FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        status = Fail(where, faceName + " cannot be opened");
        break;
      }
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
      int width = 0, height = 0;
      const std::vector<uint8_t> rgba = MakeSelvoSheet(face, width, height);
      FT_Done_Face(face);
      if (!WritePng(out + name + ".png", width, height, 4, rgba.data())) status = Fail(where, "cannot write");
      continue;
    }
    if (!(fields >> number >> faceName)) {
      status = Fail(where, "expected a number and a face");
      break;
    }
    if (kind == "ttf") {
      std::vector<uint8_t> bytes;
      if (!ReadFile(faces + faceName, bytes) || bytes.empty()) status = Fail(where, faceName + " cannot be read");
      else if (!WriteFileAtomically(out + std::to_string(number) + ".ttf", bytes)) status = Fail(where, "cannot write");
      continue;
    }
    int pixels = 0;
    Colour ink;
    if (!(fields >> pixels >> colourText >> fourth) || pixels < 4 || pixels > 64 || !ParseColour(colourText, ink)) {
      status = Fail(where, "expected pixel size, colour and a fourth field");
      break;
    }
    if (number < 0 || number >= FONT_TABLE_SIZE) {
      status = Fail(where, "no such font number");
      break;
    }
    Face face(library, faces + faceName, pixels);
    if (!face.Ok()) {
      status = Fail(where, faceName + " cannot be opened");
      break;
    }
    const kivFontKind tableKind = GetFontTableKind(GetFontTableEntry(number));
    if (kind == "sheet") {
      Effect effect;
      Colour edge;
      std::string edgeText;
      if (!ParseEffect(fourth, effect) || ((fields >> edgeText) && !ParseColour(edgeText, edge))) {
        status = Fail(where, "bad effect or effect colour");
      } else if (tableKind != FONT_KIND_GLYPH_SHEET) {
        status = Fail(where, "the font table has no glyph sheet for this font");
      } else {
        const std::vector<uint8_t> bytes = MakeGlyphSheet(face, number, ink, effect, edge);
        if (!WriteFileAtomically(out + std::to_string(FONT_RESOURCE_BASE + number) + ".tex", bytes))
          status = Fail(where, "cannot write");
      }
    } else if (kind == "bitmap") {
      const int lineHeight = std::atoi(fourth.c_str());
      std::vector<uint8_t> font, sheet;
      if (tableKind != FONT_KIND_BITMAP || lineHeight < 1 || lineHeight > 255)
        status = Fail(where, "not a bitmap font of the table, or a bad line height");
      else if (!MakeBitmapFont(face, number, ink, lineHeight, font, sheet))
        status = Fail(where, "the glyphs do not fit one image");
      else if (!WriteFileAtomically(out + std::to_string(number) + ".font", font) ||
               !WriteFileAtomically(out + std::to_string(BITMAP_SHEET_BASE + number) + ".tex", sheet))
        status = Fail(where, "cannot write");
    } else {
      status = Fail(where, "unknown kind " + kind);
    }
  }
  FT_Done_FreeType(library);
  return status;
}
