/*
 * Holds a string, measures and wraps it, and draws it glyph by glyph with an optional caret.
 * SetFont turns a font number into a sprite through one of three routes (glyph sheet, bitmap font
 * or TrueType sheet), and MapChar, GetCellSize and GetGlyphSource hide the differences from the
 * layout. GetLineBreak is the one place that decides where lines end; measuring, drawing and
 * placing the caret from a point walk the text through it and so agree on the lines. Setters that
 * change the look call Invalidate, and the drawing happens later in Draw.
 */
#include "kivlib/kivtext.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/window.h"

namespace {

// Null while there is no application object, so users of the result have to test it.
ResourceManager* Resources() { return gApp ? gApp->m_poResourceManager : nullptr; }

// Does nothing once the resource manager is gone, so a text may be destroyed late.
void Release(Resource* resource) {
  if (resource && Resources()) Resources()->ReleaseResource(resource);
}

// The "FONT" resource: five fields of the font record, the glyph count and
// the rectangles.
constexpr int32_t FONT_HEADER_SIZE = 12;
constexpr int32_t FONT_RECT_SIZE = 8;

// Low byte first, put together byte by byte, so neither alignment nor the machine's byte order
// matters: 0x34 0x12 reads as 0x1234.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

kivText::kivText() { SetFont(DEFAULT_FONT, -1, KIV_DEFAULT_TEXT_COLOR); }

kivText::~kivText() {
  // The plane must not keep a focus pointer to a text that is being destroyed.
  if (m_poPlane && m_poPlane->GetFocus() == this) m_poPlane->SetFocus(nullptr);
  ReleaseFont();
  delete m_poGlyphTable;
  m_poGlyphTable = nullptr;
}

void kivText::SetNumber(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%i", value);
  SetText(buffer);
}

void kivText::SetText(const char* text) {
  // The same text again costs no redraw. A first empty string still gets through, because
  // m_bHasText tells an empty text from none at all.
  if (m_bHasText && text && m_szText == text) return;
  // For other texts the caret index stays, even beyond the end of a shorter one; Draw then shows
  // the caret after the last character.
  if (!text || !text[0]) m_nCaretIndex = 0;
  m_bHasText = text != nullptr;
  m_szText = text ? text : "";
  Invalidate();
}

const char* kivText::GetText() { return m_bHasText ? m_szText.c_str() : ""; }

bool kivText::CanDraw() { return m_bHasText && m_poPlane && m_poFontSprite && !m_bHidden; }

// Being the plane's focus is not enough. Under a modal root the text must sit on the root itself.
// Under any other root it must sit on a descendant, and that plane must be the last one in the
// shell's list that shares the root's surface.
bool kivText::HasFocus() {
  if (m_bHidden || !m_poPlane || m_poPlane->IsHidden()) return false;
  kivPlane* root = m_poPlane;
  while (root->GetParent()) root = root->GetParent();
  if (root->IsModal() && root != m_poPlane) return false;
  if (!root->IsModal()) {
    if (root == m_poPlane) return false;
    if (KIVshell) {
      for (int i = KIVshell->planes.Size() - 1; i >= 0; --i) {
        kivPlane* plane = KIVshell->planes.AtAs<kivPlane>(i);
        if (!plane || plane->GetSurface() != root->GetSurface()) continue;
        if (plane != m_poPlane) return false;
        break;
      }
    }
  }
  return m_poPlane->GetFocus() == this;
}

void kivText::Init() {
  kivFeature::Init();
  Invalidate();
}

// A font number of -1 keeps the font the text already has, as SetFont then returns at once.
void kivText::Init(const char* text, int fontNumber, int width, int height, int x, int y, int priority,
                   int justification, int id) {
  InitAt(x, y, priority, id);
  SetFont(fontNumber, -1, KIV_DEFAULT_TEXT_COLOR);
  SetText(text);
  SetWidth(width);
  SetHeight(height);
  SetJustification(justification);
}

void kivText::SetTextFit(const char* text) {
  SetText(text);
  if (!text || std::strlen(text) >= 255) return;
  std::string copy = text;
  // Cuts one character at a time until the text is narrower than the box; an exact fit still loses
  // one. Right-justified text loses its beginning, other text its end. Each shorter copy has to be
  // stored, because GetTextWidth measures the stored text, as a single line.
  while (!copy.empty() && m_nWidth <= GetTextWidth()) {
    if (m_nJustification & JUSTIFY_RIGHT)
      copy.erase(0, 1);
    else
      copy.pop_back();
    SetText(copy.c_str());
  }
}

void kivText::SetWidth(int width) {
  // Invalidated before and after the change, so that both the old and the new area are repainted.
  Invalidate();
  m_nWidth = width;
  kivFeature::SetWidth(width);
  Invalidate();
}

void kivText::SetHeight(int height) {
  Invalidate();
  m_nHeight = height;
  kivFeature::SetHeight(height);
  Invalidate();
}

void kivText::SetJustification(int flags) {
  m_nJustification = flags;
  Invalidate();
}

void kivText::SetLeftTopMargin(int left, int top) {
  m_nLeftMargin = left;
  m_nTopMargin = top;
  Invalidate();
}

void kivText::SetRightBottomMargin(int right, int bottom) {
  m_nRightMargin = right;
  m_nBottomMargin = bottom;
  Invalidate();
}

void kivText::SetBackgroundColor(int red, int green, int blue) {
  SetFillColor(red, green, blue);
  m_aBackground[0] = static_cast<uint8_t>(red);
  m_aBackground[1] = static_cast<uint8_t>(green);
  m_aBackground[2] = static_cast<uint8_t>(blue);
  Invalidate();
}

// Red sits in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
void kivText::SetBackgroundColor(uint32_t rgb) {
  SetBackgroundColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>((rgb >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------
// Fonts.

void kivText::SetLineHeight(int lineHeight) {
  // With -1 the override ends, but the current line height stays until a font is loaded again.
  m_nLineHeightOverride = lineHeight;
  // The override also holds for the font already set: a text made in the
  // default font and given a line height keeps that line height.
  if (lineHeight != -1) m_oFontRecord.lineHeight = static_cast<int16_t>(lineHeight);
  Invalidate();
}

// The order matters: the face reads the font bytes in place, so it must go before the resource
// that holds them, and the library goes after its face. Clearing each pointer makes a second call
// harmless.
void kivText::ReleaseFont() {
  Release(m_poFontSprite);
  m_poFontSprite = nullptr;
  if (m_hFTFace) FT_Done_Face(m_hFTFace);
  m_hFTFace = nullptr;
  Release(m_poFTFontResource);
  m_poFTFontResource = nullptr;
  if (m_hFTLibrary) FT_Done_FreeType(m_hFTLibrary);
  m_hFTLibrary = nullptr;
}

// Loads the font unless it is already set; for TrueType the size and colour must match as well. A
// font whose load ended in FONT_KIND_NONE is tried again on each call.
void kivText::SetFont(int fontNumber, int pointSize, uint32_t colour) {
  if (fontNumber == -1) return;
  const FontTableEntry& row = GetFontTableEntry(fontNumber);
  const kivFontKind kind = GetFontTableKind(row);
  if (fontNumber == m_nFont) {
    if (m_nFontKind == FONT_KIND_BITMAP || m_nFontKind == FONT_KIND_GLYPH_SHEET) return;
    if (m_nFontKind == FONT_KIND_TRUETYPE && pointSize == m_rFTFontInfo.iPointSize &&
        (colour & 0xFFFFFF) == (static_cast<uint32_t>(m_rFTFontInfo.red) | m_rFTFontInfo.green << 8 |
                                static_cast<uint32_t>(m_rFTFontInfo.blue) << 16))
      return;
  }

  m_nFont = fontNumber;
  // A copy, because the loaders overwrite fields such as the line height and the extra cell width,
  // and the font table must keep its own.
  m_oFontRecord = row;
  ReleaseFont();
  m_rFTFontInfo = FTFontInfo{};
  m_rFTFontInfo.iPointSize = -1;
  m_rFTFontInfo.red = m_rFTFontInfo.green = m_rFTFontInfo.blue = 127;
  m_nFontKind = FONT_KIND_NONE;
  std::memset(m_aLeftBearings, 0, sizeof m_aLeftBearings);

  ResourceManager* resources = Resources();
  switch (kind) {
    case FONT_KIND_GLYPH_SHEET:
      if (resources)
        m_poFontSprite = dynamic_cast<TSprite*>(resources->GetResource(RT_TEX, m_oFontRecord.resourceNumber));
      // The kind is set even when the sheet is missing. Cells then measure as the bare extra size,
      // and CanDraw refuses for want of a sprite.
      m_nFontKind = FONT_KIND_GLYPH_SHEET;
      break;
    case FONT_KIND_BITMAP:
      LoadBitmapFont(fontNumber);
      break;
    case FONT_KIND_TRUETYPE:
      LoadTrueTypeFont(fontNumber, pointSize, colour);
      // The fallback has run a complete SetFont of its own, so the line height override and the
      // redraw are already done.
      if (m_nFontKind != FONT_KIND_TRUETYPE) return;  // fell back to the default font
      break;
    default:
      break;
  }
  // Has to come after the loaders, which write the font's own line height into the record.
  if (m_nLineHeightOverride != -1) m_oFontRecord.lineHeight = static_cast<int16_t>(m_nLineHeightOverride);
  Invalidate();
}

// Tries the asked font, then the fallback font, and ends with no font at all if neither is usable.
// After a fallback m_nFont holds the fallback's number, so a later SetFont with the asked number
// tries that font again.
void kivText::LoadBitmapFont(int fontNumber) {
  ResourceManager* resources = Resources();
  if (!resources) return;
  // A "FONT" resource is used only when its header and every rectangle it
  // counts are there; a damaged one counts as missing.
  auto usable = [](const Resource* font) {
    if (!font || !font->GetData() || font->GetSize() < FONT_HEADER_SIZE) return false;
    // The count comes from the data, so it is checked against the size before any rectangle is
    // read: 100 glyphs need 12 + 8 * 100 = 812 bytes.
    const int count = ReadU16(font->GetData() + 10);
    return count <= 256 && font->GetSize() >= FONT_HEADER_SIZE + FONT_RECT_SIZE * count;
  };
  Resource* font = resources->GetResource(RT_FONT, fontNumber);
  if (!usable(font)) {
    Release(font);
    font = resources->GetResource(RT_FONT, FALLBACK_BITMAP_FONT);
    m_nFont = FALLBACK_BITMAP_FONT;
  }
  m_nFontKind = FONT_KIND_BITMAP;
  if (!usable(font)) {
    Release(font);
    m_nFontKind = FONT_KIND_NONE;
    delete m_poGlyphTable;
    m_poGlyphTable = nullptr;
    return;
  }
  const uint8_t* data = font->GetData();
  // The header replaces what the font table said; its first field names the picture that holds the
  // glyphs.
  m_oFontRecord.resourceNumber = ReadU16(data);
  m_oFontRecord.extraCellWidth = ReadU16(data + 2);
  m_oFontRecord.extraCellHeight = ReadU16(data + 4);
  m_oFontRecord.spacing = static_cast<int16_t>(ReadU16(data + 6));
  m_oFontRecord.lineHeight = static_cast<int16_t>(ReadU16(data + 8));
  if (!m_poGlyphTable) m_poGlyphTable = new GlyphTable;
  m_poGlyphTable->count = ReadU16(data + 10);
  for (int i = 0; i < m_poGlyphTable->count; ++i)
    for (int k = 0; k < 4; ++k)
      m_poGlyphTable->rects[i][k] = ReadU16(data + FONT_HEADER_SIZE + FONT_RECT_SIZE * i + 2 * k);
  // The rectangles are copied by now, so the font resource can go; the picture stays held until
  // ReleaseFont.
  Release(font);
  m_poFontSprite = dynamic_cast<TSprite*>(resources->GetResource(RT_TEX, m_oFontRecord.resourceNumber));
}

void kivText::FallBackToDefaultFont() {
  ReleaseFont();
  m_nFontKind = FONT_KIND_NONE;
  // With number and kind reset, SetFont cannot take the default font for one already loaded and
  // return early.
  m_nFont = -1;
  SetFont(DEFAULT_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
}

// Opens the font with FreeType, settles size and colour, and then looks for a finished sheet under
// a key made from them. If there is none, it renders a sheet and adds it to the resource manager,
// so later texts with the same key share it. Failures before the size is settled end in the
// default font.
void kivText::LoadTrueTypeFont(int fontNumber, int pointSize, uint32_t colour) {
  ResourceManager* resources = Resources();
  if (FT_Init_FreeType(&m_hFTLibrary) != 0 || !resources) {
    m_hFTLibrary = nullptr;
    Assert("m_hFTLibrary", __FILE__, __LINE__);
    return FallBackToDefaultFont();
  }
  m_nFontKind = FONT_KIND_TRUETYPE;
  // Kept in a member because FreeType does not copy a memory font: the bytes must outlive the
  // face.
  m_poFTFontResource = resources->GetResource(RT_TTF, m_oFontRecord.resourceNumber);
  if (!m_poFTFontResource || !m_poFTFontResource->GetData()) {
    Assert("m_poFTFontResource && m_poFTFontResource->GetData()", __FILE__, __LINE__);
    return FallBackToDefaultFont();
  }
  if (FT_New_Memory_Face(m_hFTLibrary, m_poFTFontResource->GetData(), m_poFTFontResource->GetSize(), 0,
                         &m_hFTFace) != 0) {
    m_hFTFace = nullptr;
    Assert("m_hFTFace", __FILE__, __LINE__);
    return FallBackToDefaultFont();
  }
  if (!FT_IS_SCALABLE(m_hFTFace)) Assert("FT_IS_SCALABLE(m_hFTFace)", __FILE__, __LINE__);

  // The info id sits in the extra cell width of a TrueType row; it is no
  // width, so the text measures with no extra cell width.
  const int infoId = m_oFontRecord.extraCellWidth;
  m_oFontRecord.extraCellWidth = 0;
  m_rFTFontInfo = FTFontInfo{};
  m_rFTFontInfo.iFTInfoID = -1;
  FTFontInfo row{};
  if (infoId != 0) {
    row = GetFTFontInfo(infoId);
    if (row.iFTInfoID == 0) Assert("rFTFontInfo.iFTInfoID", __FILE__, __LINE__);
  }
  // The caller's size wins, then the size of the info row, then 11 when the font names no row.
  const int size = pointSize >= 1 ? pointSize : (infoId != 0 ? row.iPointSize : 11);
  m_rFTFontInfo.iPointSize = size;
  // FreeType takes sizes in 64ths of a point, so 11 becomes 704. The zeros mean a width equal to
  // the height and 72 dots per inch.
  FT_Set_Char_Size(m_hFTFace, static_cast<FT_F26Dot6>(size) * 64, 0, 0, 0);
  uint32_t use = colour & 0xFFFFFF;
  // The row's colour applies just when the caller passed the default colour; another colour given
  // by the caller wins.
  if (use == KIV_DEFAULT_TEXT_COLOR && infoId != 0)
    use = static_cast<uint32_t>(row.red) | static_cast<uint32_t>(row.green) << 8 |
          static_cast<uint32_t>(row.blue) << 16;
  m_rFTFontInfo.red = static_cast<uint8_t>(use);
  m_rFTFontInfo.green = static_cast<uint8_t>(use >> 8);
  m_rFTFontInfo.blue = static_cast<uint8_t>(use >> 16);
  m_rFTFontInfo.smoothing = infoId != 0 ? row.smoothing : 1;
  if (fontNumber >= 256) Assert("fontNumber < 256", __FILE__, __LINE__);
  if (m_rFTFontInfo.iPointSize >= 64) Assert("m_rFTFontInfo.iPointSize < 64", __FILE__, __LINE__);

  const uint32_t key = kivTextFontCacheKey(fontNumber, m_rFTFontInfo.iPointSize, m_rFTFontInfo.red,
                                           m_rFTFontInfo.green, m_rFTFontInfo.blue);
  // Resource numbers are signed; the key keeps its 32 bits in them.
  const int32_t number = static_cast<int32_t>(key);
  Resource* cached = resources->GetResource(RT_FNTS, number);
  auto* sprite = dynamic_cast<FontSprite*>(cached);
  // A sheet can be used only with its pixels and all three attachments: left bearings, line height
  // and font info. They save measuring the face again.
  if (sprite && sprite->GetData() && sprite->GetAttachedData(0) && sprite->GetAttachedData(1) &&
      sprite->GetAttachedData(2)) {
    std::memcpy(m_aLeftBearings, sprite->GetAttachedData(0), sizeof m_aLeftBearings);
    int16_t lineHeight = 0;
    std::memcpy(&lineHeight, sprite->GetAttachedData(1), sizeof lineHeight);
    m_oFontRecord.lineHeight = lineHeight;
    std::memcpy(&m_rFTFontInfo, sprite->GetAttachedData(2), sizeof m_rFTFontInfo);
    m_poFontSprite = sprite;
    return;
  }
  // Anything else under the key (the empty resource of a search that found
  // nothing, or a loose file that is no sheet of ours) makes way for the sheet.
  if (cached) resources->FreeResource(cached);

  TrueTypeSheet sheet;
  const uint32_t packed = static_cast<uint32_t>(m_rFTFontInfo.red) | m_rFTFontInfo.green << 8 |
                          static_cast<uint32_t>(m_rFTFontInfo.blue) << 16;
  // On failure the sprite stays null, so CanDraw refuses and the text is not drawn.
  if (!RenderTrueTypeSheet(m_hFTFace, packed, m_rFTFontInfo.smoothing != 0, sheet)) return;
  auto* made = new FontSprite(RT_FNTS, number, sheet.texBytes.data(), static_cast<int32_t>(sheet.texBytes.size()),
                              resources);
  resources->AddResource(made);
  std::memcpy(m_aLeftBearings, sheet.leftBearings, sizeof m_aLeftBearings);
  m_oFontRecord.lineHeight = sheet.lineHeight;
  // The slots 0, 1 and 2 are the ones the cache branch above reads back, so both places must
  // change together.
  made->SetAttachedData(0, sheet.leftBearings, true, sizeof sheet.leftBearings, true);
  made->SetAttachedData(1, &sheet.lineHeight, true, sizeof sheet.lineHeight, true);
  made->SetAttachedData(2, &m_rFTFontInfo, true, sizeof m_rFTFontInfo, true);
  m_poFontSprite = made;
}

// Turns a character into its slot in the current font; codes below 128 map to themselves.
int kivText::MapChar(uint8_t ch) const {
  if (ch < 128) return ch;
  switch (m_nFontKind) {
    case FONT_KIND_BITMAP: {
      static constexpr uint8_t special[] = {0x8E, 0xA1, 0xA5, 0xA8, 0xA9, 0xAA, 0xD2, 0xD3, 0xD4, 0xD5};
      // The listed characters follow on from slot 127 in table order, the first at 127 and the
      // tenth at 136; others fall to slot 0.
      for (int i = 0; i < 10; ++i)
        if (special[i] == ch) return 127 + i;
      return 0;
    }
    case FONT_KIND_GLYPH_SHEET:
      // Closes the gap of codes that have no glyph: 161 becomes slot 128 and 255 becomes slot 222.
      return ch <= 160 ? 0 : ch - 33;
    case FONT_KIND_TRUETYPE:
      return ch;
    default:
      return 0;
  }
}

// The cel of a glyph-sheet slot: cels start at the blank; a sheet of one
// cel draws every character with it.
static int SheetCel(const TSprite* sprite, int slot) {
  if (sprite && sprite->GetCelCount(0) == 1) return 0;
  // Slot 65 ('A') is cel 33. Slots below 32, among them the 0 of unmapped characters, end at cel
  // 0.
  return std::max(slot - 32, 0);
}

// Gives the size of a character's cell with the extra cell size included. A slot beyond the glyph
// table, or a missing sprite, leaves just that extra.
int kivText::GetCellSize(uint8_t ch, bool height) const {
  const int slot = MapChar(ch);
  const int extra = height ? m_oFontRecord.extraCellHeight : m_oFontRecord.extraCellWidth;
  switch (m_nFontKind) {
    case FONT_KIND_BITMAP: {
      int size = 0;
      if (m_poGlyphTable && slot < m_poGlyphTable->count) {
        const uint16_t* r = m_poGlyphTable->rects[slot];  // top, left, bottom, right
        // The rectangles include their last row and column, hence the 1: left 10 and right 17 make
        // a width of 8.
        size = height ? r[2] - r[0] + 1 : r[3] - r[1] + 1;
      }
      return size + extra;
    }
    case FONT_KIND_GLYPH_SHEET:
    case FONT_KIND_TRUETYPE: {
      if (!m_poFontSprite) return extra;
      const int cel = m_nFontKind == FONT_KIND_TRUETYPE ? slot : SheetCel(m_poFontSprite, slot);
      return (height ? m_poFontSprite->GetHeight(0, cel) : m_poFontSprite->GetWidth(0, cel)) + extra;
    }
    default:
      return 0;
  }
}

int kivText::GetCharWidth(uint8_t ch, uint8_t) const { return GetCellSize(ch, false); }
int kivText::GetCharHeight(uint8_t ch) const { return GetCellSize(ch, true); }

int kivText::GetAdvance(uint8_t ch) const {
  if (m_nFontKind == FONT_KIND_NONE) return 0;
  // The extra cell width enlarges what is drawn but not the step to the next character. A glyph 8
  // wide with 2 extra has a cell of 10, and with a spacing of 1 it advances by 9.
  return GetCharWidth(ch) - m_oFontRecord.extraCellWidth + m_oFontRecord.spacing;
}

// Returns the cel to draw and puts the part of it to copy into source; an empty source means there
// is nothing to draw.
int kivText::GetGlyphSource(uint8_t ch, IntRect& source) const {
  const int slot = MapChar(ch);
  switch (m_nFontKind) {
    case FONT_KIND_BITMAP:
      if (!m_poGlyphTable || slot >= m_poGlyphTable->count) break;
      // The table's order is top, left, bottom, right, while IntRect wants left, top, right,
      // bottom with the last two exclusive. All bitmap glyphs share one picture, so the cel is 0.
      source = {m_poGlyphTable->rects[slot][1], m_poGlyphTable->rects[slot][0],
                m_poGlyphTable->rects[slot][3] + 1 + m_oFontRecord.extraCellWidth,
                m_poGlyphTable->rects[slot][2] + 1 + m_oFontRecord.extraCellHeight};
      return 0;
    case FONT_KIND_GLYPH_SHEET:
      source = {0, 0, GetCharWidth(ch), GetCharHeight(ch)};
      return SheetCel(m_poFontSprite, slot);
    case FONT_KIND_TRUETYPE:
      if (ch == '\r' || ch == '\n') break;
      source = {0, 0, GetCharWidth(ch), GetCharHeight(ch)};
      return slot;
    default:
      break;
  }
  source = {};
  return 0;
}

// ---------------------------------------------------------------------------
// Layout.

void kivText::GetLineBreak(int start, int& lineStart, int& next, int& width, const char* text) const {
  // Finds one line from start. lineStart is its first character, next the place to go on from, and
  // width the sum of its advances, without the line feed.
  if (!text) text = Chars();
  const int room = m_nWidth - m_nLeftMargin - m_nRightMargin;
  // Blanks at the start of the whole text are kept; those at the start of later lines are dropped.
  if (start > 0)
    while (text[start] == ' ') ++start;
  lineStart = start;
  // At least one character is used up even if it is wider than the room, so loops that go on from
  // next cannot stall. When lineStart is already at the terminator, next lies beyond it, which is
  // why callers test text[lineStart] first.
  next = start + 1;
  width = 0;
  bool remembered = false;
  int rememberedNext = 0, rememberedWidth = 0;
  for (int i = lineStart;; ++i) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == 0 || c == TEXT_CODE_MARK) break;
    // Remembers the line as it stood before the blank. With advances of 10 and a room of 45, "ab
    // cdef" overflows at d (50); it goes back to next 2 and width 20, and the following line skips
    // the blank and holds "cdef".
    if (c == ' ') {
      remembered = true;
      rememberedNext = next;
      rememberedWidth = width;
    }
    if (c == '\n') {
      next = i + 1;
      break;
    }
    const int candidate = width + GetAdvance(c);
    if (candidate > room) {
      // Without a blank to go back to, or with nothing before it, the word is split at the
      // character that does not fit.
      if (remembered && rememberedWidth > 0) {
        next = rememberedNext;
        width = rememberedWidth;
      }
      break;
    }
    next = i + 1;
    width = candidate;
  }
}

void kivText::MeasureWrapped(const char* text, int& maxWidth, int& height) const {
  maxWidth = 0;
  int lines = 0;
  if (text) {
    for (int position = 0; text[position];) {
      int lineStart = 0, next = 0, width = 0;
      GetLineBreak(position, lineStart, next, width, text);
      if (!text[lineStart]) break;
      maxWidth = std::max(maxWidth, width);
      ++lines;
      position = next;
    }
  }
  // An empty or null text still measures one line high.
  lines = std::max(lines, 1);
  height = GetLineHeight() * lines;
  maxWidth -= m_oFontRecord.extraCellWidth;
}

// Wraps as MeasureWrapped does, but an empty text gives 0 here.
int kivText::CountLines() const {
  int lines = 0;
  const char* text = Chars();
  for (int position = 0; text[position];) {
    int lineStart = 0, next = 0, width = 0;
    GetLineBreak(position, lineStart, next, width, text);
    if (!text[lineStart]) break;
    ++lines;
    position = next;
  }
  return lines;
}

// Ignores wrapping; a final line feed counts as one more line.
int kivText::GetHeightByNewlines() const {
  return GetLineHeight() * (1 + static_cast<int>(std::count(m_szText.begin(), m_szText.end(), '\n')));
}

int kivText::GetWidestLineWidth() const {
  int widest = 0, width = 0;
  for (char c : m_szText) {
    if (c == '\n') {
      width = 0;
      continue;
    }
    width += GetAdvance(static_cast<uint8_t>(c));
    widest = std::max(widest, width);
  }
  return widest;
}

int kivText::GetTextWidth() const { return GetTextWidth(Chars()); }

int kivText::GetTextWidth(const char* text) const {
  int width = 0;
  // Measures everything as a single line, with a line feed as wide as a blank.
  for (; text && *text; ++text) width += GetAdvance(*text == '\n' ? ' ' : static_cast<uint8_t>(*text));
  return width;
}

int kivText::GetWrappedWidth() const {
  int width = 0, height = 0;
  MeasureWrapped(Chars(), width, height);
  return width;
}

int kivText::GetWrappedHeight() const {
  int width = 0, height = 0;
  MeasureWrapped(Chars(), width, height);
  return height;
}

void kivText::SizeToText() {
  if (!m_bHasText) return;
  switch (m_nFontKind) {
    case FONT_KIND_BITMAP: {
      // Wrapping uses the whole main plane.
      if (KIVshell && KIVshell->pMainPlane) {
        // Set without SetWidth because this is a passing value: GetLineBreak takes its room from
        // m_nWidth, and the final size is set below.
        m_nWidth = KIVshell->pMainPlane->GetWidth();
        m_nHeight = KIVshell->pMainPlane->GetHeight();
      }
      int width = 0, height = 0;
      MeasureWrapped(Chars(), width, height);
      SetWidth(width + 2);
      // Room for descenders.
      int descent = 0;
      if (m_poGlyphTable && MapChar('y') < m_poGlyphTable->count && MapChar('Y') < m_poGlyphTable->count) {
        const uint16_t* y = m_poGlyphTable->rects[MapChar('y')];
        const uint16_t* Y = m_poGlyphTable->rects[MapChar('Y')];
        // About a third of the taller glyph box: with the larger bottom at 22 and the larger top
        // at 4, 0.3 * 18 is cut to 5.
        descent = static_cast<int>(0.3 * (std::max(y[2], Y[2]) - std::max(y[0], Y[0])));
      }
      SetHeight(height + descent);
      break;
    }
    case FONT_KIND_GLYPH_SHEET:
    case FONT_KIND_TRUETYPE:
      // These fonts are sized by their line feeds alone, without wrapping to the main plane.
      SetWidth(GetWidestLineWidth());
      SetHeight(GetHeightByNewlines());
      break;
    default:
      break;
  }
}

int kivText::LineStartX(int lineWidth) const {
  // Right-justified lines end at the right margin; a left margin never pushes
  // them out of the box.
  if (m_nJustification & JUSTIFY_LEFT) return m_nLeftMargin;
  // In a box of 100 with a right margin of 5, a line of 40 starts at 55; centred without a left
  // margin it would start at 30.
  if (m_nJustification & JUSTIFY_RIGHT) return m_nWidth - m_nRightMargin - lineWidth;
  if (m_nJustification & JUSTIFY_CENTER) return (m_nWidth - lineWidth) / 2 + m_nLeftMargin;
  return m_nLeftMargin;  // no horizontal flag: laid out as left-justified
}

// Places a block of the given height in the box, relative to the box's top. Top wins over bottom
// and bottom over centre when several flags are set.
int kivText::FirstLineTop(int total) const {
  int y = 0;
  if (m_nJustification & JUSTIFY_TOP)
    y = 0;
  else if (m_nJustification & JUSTIFY_BOTTOM)
    y = m_nHeight - total;
  else if (m_nJustification & JUSTIFY_VCENTER)
    y = (m_nHeight - total) / 2;
  return y + m_nTopMargin;
}

// ---------------------------------------------------------------------------
// Drawing.

void kivText::DrawGlyph(uint8_t ch, int penX, int y, const IntRect& clip) {
  // penX and y count from the corner of the text, dest and clip are in plane coordinates, and the
  // plane's own position is added last for the surface.
  IntRect source;
  const int cel = GetGlyphSource(ch, source);
  if (source.IsEmpty()) return;
  IntRect dest{m_oRect.left + penX, m_oRect.top + y, m_oRect.left + penX + source.Width(),
               m_oRect.top + y + source.Height()};
  // Destination and source are cut together to the clip rectangle.
  IntRect cut;
  if (!IntersectRects(cut, dest, clip)) return;
  // Each side loses as much in the source as in the destination. A glyph 8 wide at 96 with the
  // clip ending at 100 loses 4 columns on its right.
  source.left += cut.left - dest.left;
  source.top += cut.top - dest.top;
  source.right -= dest.right - cut.right;
  source.bottom -= dest.bottom - cut.bottom;
  VWindow* surface = m_poPlane->GetSurface();
  FrameBuffer* buffer = surface ? surface->GetFrameBuffer() : nullptr;
  if (!buffer || !m_poFontSprite) return;
  const int dx = m_poPlane->GetX(), dy = m_poPlane->GetY();
  SpriteDrawRequest request;
  request.loop = 0;
  request.cel = m_poFontSprite->GetCelCount(0) == 1 ? 0 : cel;
  request.frameBuffer = buffer;
  request.destRect = {cut.left + dx, cut.top + dy, cut.right + dx, cut.bottom + dy};
  request.sourceRect = source;
  request.alpha = m_nAlpha;
  request.scale = 1;
  m_poFontSprite->Draw(request);
}

void kivText::Draw(const IntRect& update) {
  if (!CanDraw()) return;
  kivRect::Draw(update);
  IntRect clip;
  if (!IntersectRects(clip, m_oRect, update)) return;

  const char* text = Chars();
  const int length = Length();
  const int lineHeight = GetLineHeight();
  const int spacing = m_oFontRecord.spacing;
  int maxWidth = 0, total = 0;
  MeasureWrapped(text, maxWidth, total);
  // An overfull text is placed by the height that can be shown. In a box 50 high with lines of 20,
  // a total of 60 counts as 50 and starts at the top, while 100 shrinks to 40, two whole lines. A
  // line height of 0 would loop for ever without the test.
  if (length > 0 && (total > m_nHeight || maxWidth > m_nWidth)) {
    if (total < m_nHeight + lineHeight)
      total = m_nHeight;
    else
      while (total > m_nHeight && lineHeight > 0) total -= lineHeight;
  }
  int y = FirstLineTop(total);

  int caretX = 0, caretY = y, caretWidth = 0;
  // i lives outside the loop because the caret code below needs the place after the last character
  // handled.
  int penX = 0, lastLineWidth = 0, previousEnd = 0, i = 0;
  bool first = true;
  for (int position = 0; text[position];) {
    int lineStart = 0, next = 0, width = 0;
    GetLineBreak(position, lineStart, next, width, text);
    // The first line is drawn even in a box too low for it; later ones need room for their full
    // height.
    if (!first && y + lineHeight > m_nHeight) break;
    if (!text[lineStart]) break;
    penX = LineStartX(width);
    if (m_nJustification & JUSTIFY_LEFT)
      penX += spacing / 2;
    else if (m_nJustification & JUSTIFY_RIGHT)
      penX += spacing;
    // A caret among the blanks skipped at a wrap stays at the end of the line
    // before.
    if (!first && m_nCaretIndex >= position && m_nCaretIndex < lineStart) {
      caretX = previousEnd;
      caretY = y - lineHeight;
      caretWidth = lastLineWidth;
    }
    for (i = lineStart; i < next && i < length; ++i) {
      const uint8_t ch = static_cast<uint8_t>(text[i]);
      DrawGlyph(ch, penX, y, clip);
      if (i == m_nCaretIndex) {
        caretX = penX + 1;
        caretY = y;
        caretWidth = width;
      }
      IntRect source;
      GetGlyphSource(ch, source);
      // For a glyph with a source this equals GetAdvance, so a line is drawn as wide as
      // GetLineBreak measured it.
      penX += source.Width() - m_oFontRecord.extraCellWidth + spacing;
    }
    previousEnd = penX + 1;
    lastLineWidth = width;
    first = false;
    y += lineHeight;
    position = next;
  }

  // The caret after the last character drawn.
  if (i > 0 && i <= m_nCaretIndex) {
    caretX = penX + 1;
    caretY = y - lineHeight;
    caretWidth = lastLineWidth;
    // After a final line feed the caret starts the empty line below, when
    // that line has room; the text itself is never changed here.
    if (text[i - 1] == '\n' && y + lineHeight <= m_nHeight) {
      caretY = y;
      caretX = LineStartX(lastLineWidth) + 1;
    }
  }
  DrawCaret(caretX, caretY, clip, caretWidth);
}

void kivText::DrawCaret(int x, int y, const IntRect& clip, int lineWidth) {
  if (m_nCaretIndex == 0)
    x = LineStartX(lineWidth) - 1;
  else
    x -= 1;
  // A caret just outside the box (left of a text without left margin, right
  // of a right-justified one) would be clipped away: it stays at the edge.
  x = std::clamp(x, 0, std::max(GetWidth() - 1, 0));
  // Recorded before the tests, so the place is known even while the caret is blinked off or the
  // text lacks the focus.
  m_oDrawnCaret = {x, y};
  if (!m_bCaretEnabled || !m_bCaretVisible || !HasFocus()) return;
  const int left = m_oRect.left + x, top = m_oRect.top + y;
  const int bottom = top + GetCharHeight('|');
  if (left < clip.left || left >= clip.right) return;
  // y2 is the last row drawn, not the one after it, hence the 1 taken off and the test for y1
  // above y2.
  const int y1 = std::max(top, clip.top), y2 = std::min(bottom, clip.bottom) - 1;
  if (y1 > y2) return;
  m_poPlane->DrawVerticalLine(left, y1, y2, 0xFF000000u, DM_COPY);
}

// ---------------------------------------------------------------------------
// Caret.

void kivText::DisableCaret() {
  m_bCaretEnabled = false;
  m_bCaretVisible = false;
}

void kivText::SetCaretVisible(bool visible) {
  // A blinking script may go on calling this after DisableCaret without bringing the caret back.
  if (!m_bCaretEnabled) return;
  m_bCaretVisible = visible;
  if (HasFocus()) Invalidate();
}

// Sets the caret from a point relative to the text's corner by walking the lines as they are
// wrapped. An empty text leaves the caret where it was.
void kivText::SetCaretFromPoint(int x, int y) {
  if (!m_bHasText || m_szText.empty()) return;
  const char* text = Chars();
  int maxWidth = 0, total = 0;
  MeasureWrapped(text, maxWidth, total);
  int lineTop = FirstLineTop(total);
  const int lineHeight = GetLineHeight();
  for (int position = 0; text[position];) {
    int lineStart = 0, next = 0, width = 0;
    GetLineBreak(position, lineStart, next, width, text);
    if (!text[lineStart]) return;
    int followingStart = 0, followingNext = 0, followingWidth = 0;
    // Looks one line ahead: if just blanks or nothing follow, this line is the last, and it is
    // searched whatever y is.
    GetLineBreak(next, followingStart, followingNext, followingWidth, text);
    const bool last = !text[followingStart];
    if (last || (lineTop <= y && y < lineTop + lineHeight)) {
      int pen = LineStartX(width);
      for (int i = lineStart; i < next && text[i]; ++i) {
        const uint8_t ch = static_cast<uint8_t>(text[i]);
        const int right = pen + GetCharWidth(ch);
        if (x <= right) {
          // The nearer side of the character wins: with edges at 10 and 18, x 13 puts the caret
          // before it and x 14 after it.
          m_nCaretIndex = x < (pen + right) / 2 ? i : i + 1;
          return;
        }
        // A point to the right of the whole text puts the caret after its last character.
        if (!text[i + 1] && right < x) {
          m_nCaretIndex = i + 1;
          return;
        }
        pen += GetCharWidth(ch) + m_oFontRecord.spacing;
      }
    }
    lineTop += lineHeight;
    position = next;
  }
}

// ---------------------------------------------------------------------------
void CaretScript::DoState() {
  // The two states cue each other, so the caret keeps switching between shown and hidden.
  switch (GetState()) {
    case 0:
      m_poText->SetCaretVisible(true);
      CueIn(1, 30);
      break;
    case 1:
      m_poText->SetCaretVisible(false);
      CueIn(0, 30);
      break;
    default:
      break;
  }
}

// Replaces destination with source, or with nothing if source is null, and then adds the mark and
// the number: "Ok" with code 12 becomes "Ok", the mark and "12". A code of -1 adds nothing.
void AppendTextCode(std::string& destination, const char* source, int code) {
  destination = source ? source : "";
  if (code == -1) return;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%d", TEXT_CODE_MARK, code);
  destination += buffer;
}
