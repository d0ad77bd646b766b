/*
 * Turns the bytes of a "tex " image into loops of cels with a pointer to each row of runs, then
 * draws cels into a frame buffer and answers questions about their size, offset and pixels. Parse
 * runs at the end of construction; when the bytes are not such an image it first has BuildFromTga
 * try to encode one from TGA pictures. Queries and drawing reach a cel through FindCel, which
 * finds nothing until Parse has accepted the whole image. The row pointers lead into the
 * resource's own bytes, so those bytes must stay in place while the tables are in use.
 */
#include "kivlib/platform/sprite.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/tex.h"
#include "kivlib/platform/texbuilder.h"
#include "kivlib/platform/textga.h"
#include "kivlib/platform/services.h"

// Running total over all sprites, counted in cel pixels after clipping and before magnification: a
// 10 by 10 cel drawn whole at scale 3 adds 100, not 900.
int64_t TSprite::ms_nDrawnArea = 0;

TSprite::TSprite(ResourceType type, int32_t number, ResourceManager* manager) : Resource(type, number, manager) {
  Parse();
}

TSprite::TSprite(ResourceType type, const char* name, ResourceManager* manager) : Resource(type, name, manager) {
  Parse();
}

TSprite::TSprite(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager)
    : Resource(type, number, bytes, size, manager) {
  Parse();
}

TSprite::~TSprite() = default;

namespace {

// The size is tested before the compare, so a null or very short block gives false without being
// read.
bool IsTex(const uint8_t* data, int32_t size) { return data && size >= 4 && std::memcmp(data, "tex ", 4) == 0; }

}  // namespace

// Builds the tables in a local vector and moves them into the sprite only after the last row has
// passed, so a half-read image never becomes visible. The second test is needed because
// BuildFromTga may leave the bytes as they were.
void TSprite::Parse() {
  if (!IsTex(m_pData, m_nSize)) BuildFromTga();
  if (!IsTex(m_pData, m_nSize)) return;

  // Every count and length is checked against the bytes left: a damaged image
  // gets no tables, so it draws nothing and answers every query with 0.
  const uint8_t* data = m_pData;
  // IsTex has already required at least 4 bytes, so the cast cannot turn a negative size into a
  // huge one. From here on pos moves only after a check, which keeps size - pos from wrapping.
  const size_t size = static_cast<size_t>(m_nSize);
  auto damaged = [&]() {
    m_aLoops.clear();
    m_nLoopCount = 0;
    if (m_szName.empty())
      DebugPrintf("Resource %d.TEX is damaged and cannot be drawn.\r\n", m_nNumber);
    else
      DebugPrintf("Resource %s.TEX is damaged and cannot be drawn.\r\n", m_szName.c_str());
  };
  if (size < tex::HEADER_SIZE) return damaged();
  const int32_t loopCount = tex::ReadI16(data + tex::LOOP_COUNT_OFFSET);
  if (loopCount < 0) return damaged();

  std::vector<Loop> loops(static_cast<size_t>(loopCount));
  size_t pos = tex::HEADER_SIZE;
  for (Loop& loop : loops) {
    if (size - pos < 2) return damaged();
    const uint16_t celCount = tex::ReadU16(data + pos);
    pos += 2;
    // Each cel needs at least its header: a count the bytes cannot hold is
    // refused before anything is allocated for it.
    if ((size - pos) / tex::CEL_HEADER_SIZE < celCount) return damaged();
    loop.celCount = static_cast<int16_t>(celCount);
    loop.cels.resize(celCount);
    for (Cel& cel : loop.cels) {
      if (size - pos < tex::CEL_HEADER_SIZE) return damaged();
      const uint8_t* h = data + pos;
      cel.width = tex::ReadI16(h);
      cel.height = tex::ReadI16(h + 2);
      cel.reserved1 = tex::ReadI16(h + 4);
      cel.reserved2 = tex::ReadI16(h + 6);
      cel.xOffset = tex::ReadI16(h + 8);
      cel.yOffset = tex::ReadI16(h + 10);
      pos += tex::CEL_HEADER_SIZE;
      if (cel.width < 0 || cel.height < 0) return damaged();
      // A row takes at least its two length bytes, so a height of 100 needs 200 bytes left.
      // Testing this first stops a damaged height from causing a large allocation.
      if ((size - pos) / 2 < static_cast<size_t>(cel.height)) return damaged();
      cel.rows.resize(static_cast<size_t>(cel.height));
      for (const uint8_t*& row : cel.rows) {
        if (size - pos < 2) return damaged();
        const size_t length = tex::ReadU16(data + pos);
        pos += 2;
        // The row decoders and LocatePixel are given no row length, so a row that does not fit its
        // bytes or the cel's width has to be refused here.
        if (size - pos < length || !tex::IsRowValid(data + pos, length, cel.width)) return damaged();
        // This is a pointer into m_pData, not a copy. BuildFromTga replaces that block, so it must
        // run before the tables are made.
        row = data + pos;
        pos += length;
      }
    }
  }

  for (int i = 0; i < 256; ++i) {
    const uint8_t* rgb = data + tex::PALETTE_OFFSET + 3 * i;
    m_aPalette[i] = MakePixel(rgb[0], rgb[1], rgb[2]);
  }
  m_pHeader = data;
  m_aLoops = std::move(loops);
  m_nLoopCount = loopCount;
  // FindCel and GetCelCount test this flag first, so it is set once everything they read is in
  // place.
  m_bHasTables = true;
}

// Gives null for a sprite without tables and for a loop or cel out of range, which lets callers
// pass indexes unchecked.
const TSprite::Cel* TSprite::FindCel(int32_t loop, int32_t cel) const {
  if (!m_bHasTables || loop < 0 || loop >= m_nLoopCount) return nullptr;
  const Loop& l = m_aLoops[static_cast<size_t>(loop)];
  if (cel < 0 || cel >= static_cast<int32_t>(l.cels.size())) return nullptr;
  return &l.cels[static_cast<size_t>(cel)];
}

// An existing loop may hold no cels, so 0 does not tell an empty loop from a missing one.
int32_t TSprite::GetCelCount(int32_t loop) const {
  if (!m_bHasTables || loop < 0 || loop >= m_nLoopCount) return 0;
  return static_cast<int32_t>(m_aLoops[static_cast<size_t>(loop)].cels.size());
}

int32_t TSprite::GetWidth(int32_t loop, int32_t cel) const {
  const Cel* c = FindCel(loop, cel);
  return c ? c->width : 0;
}

int32_t TSprite::GetHeight(int32_t loop, int32_t cel) const {
  const Cel* c = FindCel(loop, cel);
  return c ? c->height : 0;
}

// The offset is signed and 0 is an ordinary value, so the result does not show whether the cel
// exists.
int32_t TSprite::GetCelX(int32_t loop, int32_t cel) const {
  const Cel* c = FindCel(loop, cel);
  return c ? c->xOffset : 0;
}

int32_t TSprite::GetCelY(int32_t loop, int32_t cel) const {
  const Cel* c = FindCel(loop, cel);
  return c ? c->yOffset : 0;
}

// Each cast keeps the low 8 bits, so the top byte is ignored: 0x00FF8040 gives 255, 128, 64.
void TSprite::PaletteWordToRGB(uint32_t word, uint8_t& red, uint8_t& green, uint8_t& blue) {
  red = static_cast<uint8_t>(word >> 16);
  green = static_cast<uint8_t>(word >> 8);
  blue = static_cast<uint8_t>(word);
}

// Clips in magnified units, returns to cel units, then decodes the visible part of each row. After
// the return, dest.left and dest.top are buffer pixels while the width and height of dest count
// cel pixels, so the far edge on screen is left + width * k.
void TSprite::Draw(const SpriteDrawRequest& request) {
  const Cel* cel = FindCel(request.loop, request.cel);
  FrameBuffer* fb = request.frameBuffer;
  if (!cel || !fb) return;
  const int32_t fbWidth = fb->GetWidth(), fbHeight = fb->GetHeight();
  const int32_t k = std::max(request.scale, 1);
  IntRect dest = request.destRect, source = request.sourceRect;
  IntRect celRect{0, 0, cel->width, cel->height};
  const IntRect bounds{0, 0, fbWidth, fbHeight};

  const IntRect rememberedSource = source;
  // Only the extent grows; left and top stay. At scale 3 a span from 10 to 20 becomes 10 to 40.
  auto stretch = [k](IntRect& r) {
    r.right = (r.right - r.left) * k + r.left;
    r.bottom = (r.bottom - r.top) * k + r.top;
  };
  if (k > 1) {
    stretch(dest);
    stretch(source);
    stretch(celRect);
  }
  if (!ClipBlitRects(dest, bounds, source, celRect)) return;

  if (k > 1) {
    // Back to cel units; the destination keeps its magnified position.
    const int32_t width = (dest.Width() + k - 1) / k, height = (dest.Height() + k - 1) / k;
    // The width was rounded up: with dest.left 90, a buffer 100 wide and scale 3, the 10 pixels
    // left become 4 cel pixels. These would end at 102, so one is dropped below and the drawing
    // ends at 99. Rounding adds less than one magnified pixel, so dropping one is enough.
    dest.right = dest.left + width;
    dest.bottom = dest.top + height;
    // Only the distance clipped off is in magnified units, so it alone is divided: from 10 clipped
    // to 16 at scale 3, the source starts at 10 + 6 / 3 = 12.
    source.left = rememberedSource.left + (source.left - rememberedSource.left) / k;
    source.top = rememberedSource.top + (source.top - rememberedSource.top) / k;
    source.right = source.left + width;
    source.bottom = source.top + height;
    // A magnified pixel that only partly fits is left out.
    if (dest.left + width * k > fbWidth) {
      --dest.right;
      --source.right;
    }
    if (dest.top + height * k > fbHeight) {
      --dest.bottom;
      --source.bottom;
    }
  }

  // Rectangles of unequal size draw only what both hold.
  dest.right = dest.left + std::min(dest.Width(), source.Width());
  source.right = source.left + dest.Width();
  dest.bottom = dest.top + std::min(dest.Height(), source.Height());
  source.bottom = source.top + dest.Height();

  // The request may not reach outside the cel or the buffer; one that does is
  // reported and not drawn.
#define SPRITE_CHECK(expr) ((expr) || (Assert(#expr, __FILE__, __LINE__), false))
  if (!(SPRITE_CHECK(dest.top < fbHeight) && SPRITE_CHECK(dest.left < fbWidth) &&
        SPRITE_CHECK(dest.bottom <= fbHeight) && SPRITE_CHECK(dest.right <= fbWidth) &&
        SPRITE_CHECK(source.top < cel->height) && SPRITE_CHECK(source.left < cel->width) &&
        SPRITE_CHECK(source.bottom <= cel->height) && SPRITE_CHECK(source.right <= cel->width)))
    return;
  // The checks above compare dest.right and dest.bottom, which are in cel units here, so a
  // magnified request needs its true extent tested too.
  if (k > 1 && !(SPRITE_CHECK(dest.left + dest.Width() * k <= fbWidth) &&
                 SPRITE_CHECK(dest.top + dest.Height() * k <= fbHeight)))
    return;
#undef SPRITE_CHECK
  // The checks above test upper limits only. Empty rectangles and negative starts are dropped here
  // without a report.
  if (dest.IsEmpty() || dest.left < 0 || dest.top < 0 || source.left < 0 || source.top < 0) return;

  ms_nDrawnArea += static_cast<int64_t>(dest.Width()) * dest.Height();

  const int32_t alpha = std::clamp(request.alpha, 0, 255);
  const bool coloured = g_bShowColoredAlpha || request.coloured;
  // The plain decoder takes no alpha, scale or table, so it serves only full opacity at scale 1
  // without colouring.
  const bool plain = !coloured && alpha == 255 && k == 1;
  const uint8_t* table = plain ? nullptr : tex::GetEffectiveAlphaTable(alpha);
  const int32_t n = dest.Width();
  for (int32_t i = 0; i < dest.Height(); ++i) {
    const uint8_t* row = cel->rows[static_cast<size_t>(source.top + i)];
    // Each cel row is decoded k times, into k buffer rows: at scale 3 with dest.top 20, row 2
    // fills rows 26, 27 and 28. The decoder widens it sideways.
    for (int32_t j = 0; j < k; ++j) {
      uint32_t* out = fb->GetPixelRow(dest.top + i * k + j) + dest.left;
      if (plain)
        tex::DecodeRowPlain(out, row, source.left, n, m_aPalette);
      else if (coloured)
        tex::DecodeRowColoured(out, row, source.left, n, m_aPalette, alpha, k, table);
      else
        tex::DecodeRowFaded(out, row, source.left, n, m_aPalette, alpha, k, table);
    }
  }
}

// Finds the run that covers x and sets offset to the place of x within it. The bounds test must
// come first, since y indexes the rows directly.
const uint8_t* TSprite::LocatePixel(const Cel& cel, int32_t x, int32_t y, int32_t& offset) const {
  if (x < 0 || y < 0 || x >= cel.width || y >= cel.height) return nullptr;
  return tex::PositionRow(cel.rows[static_cast<size_t>(y)], x, offset);
}

// Without a cel or pixel the answer is palette entry 0 with alpha 0, and kind RK_SKIP. Otherwise
// alpha goes in the top byte, and red and blue are swapped from their order in the palette words.
void TSprite::GetPixel(int32_t loop, int32_t cel, int32_t x, int32_t y, uint32_t& colour, int32_t& kind) const {
  colour = SwapRedBlue(m_aPalette[0]) & 0x00FFFFFFu;
  kind = tex::RK_SKIP;
  const Cel* c = FindCel(loop, cel);
  int32_t offset = 0;
  const uint8_t* run = c ? LocatePixel(*c, x, y, offset) : nullptr;
  if (!run) return;
  kind = run[0];
  const uint8_t* pay = run + tex::RUN_HEADER_SIZE;
  uint32_t word = 0, alpha = 255;
  switch (kind) {
    case tex::RK_SKIP:
      word = m_aPalette[0];
      alpha = 0;
      break;
    case tex::RK_LITERAL:
    case tex::RK_ADD:
    case tex::RK_MULTIPLY:
      word = m_aPalette[pay[offset]];
      break;
    // These blends report their colour with alpha 0, so only kind tells them from a skipped pixel.
    case tex::RK_SOFTLIGHT:
    case tex::RK_SCREEN:
    case tex::RK_ADDPRODUCT:
      word = m_aPalette[pay[offset]];
      alpha = 0;
      break;
    case tex::RK_TRANSLUCENT:
      // The payload holds pairs of palette index and alpha: offset 3 reads bytes 6 and 7.
      word = m_aPalette[pay[2 * offset]];
      alpha = pay[2 * offset + 1];
      break;
    case tex::RK_FILL:
      // A fill stores one colour for the whole run, so offset plays no part.
      word = m_aPalette[pay[0]];
      break;
    // True-colour runs report their own colour, like their palette twins.
    case tex::RK_TC_LITERAL:
      word = MakePixel(pay[3 * offset + 2], pay[3 * offset + 1], pay[3 * offset]);
      break;
    case tex::RK_TC_TRANSLUCENT:
      word = MakePixel(pay[4 * offset + 2], pay[4 * offset + 1], pay[4 * offset]);
      alpha = pay[4 * offset + 3];
      break;
    case tex::RK_TC_FILL:
      word = MakePixel(pay[2], pay[1], pay[0]);
      break;
    // An unlisted kind keeps word 0 and alpha 255, and is still passed back in kind.
    default:
      break;
  }
  colour = (SwapRedBlue(word) & 0x00FFFFFFu) | (alpha << 24);
}

// Literal and fill pixels hit whatever the threshold; translucent ones need an alpha that reaches
// it, so 100 misses at 128. Skipped and blended pixels never hit, even the add and multiply kinds
// that GetPixel reports with alpha 255.
bool TSprite::IsPixelHit(int32_t loop, int32_t cel, int32_t x, int32_t y, int32_t threshold) const {
  const Cel* c = FindCel(loop, cel);
  int32_t offset = 0;
  const uint8_t* run = c ? LocatePixel(*c, x, y, offset) : nullptr;
  if (!run) return false;
  const uint8_t* pay = run + tex::RUN_HEADER_SIZE;
  switch (run[0]) {
    case tex::RK_LITERAL:
    case tex::RK_FILL:
    case tex::RK_TC_LITERAL:
    case tex::RK_TC_FILL:
      return true;
    case tex::RK_TRANSLUCENT:
      return pay[2 * offset + 1] >= threshold;
    case tex::RK_TC_TRANSLUCENT:
      return pay[4 * offset + 3] >= threshold;
    default:
      return false;
  }
}

// Replaces the resource's bytes with an image encoded from TGA pictures. When no pictures are
// collected or memory runs out, the old bytes stay and Parse gives up.
void TSprite::BuildFromTga() {
  TgaLoops loops;
  int32_t number = m_nNumber;
  if (!CollectTgaPictures(m_szName, number, loops)) return;
  if (m_nNumber == 0) m_nNumber = number;

  // One palette for every cel. The colours are gathered after each picture's
  // alpha is set up as its coding will set it, so that a picture stored
  // without alpha (and so made opaque) still gives its colours to the palette.
  TEX builder;
  for (auto& loop : loops)
    for (TgaCel& cel : loop) {
      TEX::PrepareAlpha(cel.image.pixels.data(), cel.image.pixels.size(), cel.mode);
      builder.GatherColours(cel.image.pixels.data(), cel.image.width, cel.image.height);
    }
  // The palette is shared, so colours from all the pictures must be gathered before the first one
  // is encoded.
  builder.FinishPalette();
  for (size_t l = 0; l < loops.size(); ++l) {
    // The first loop needs no call, so three loops make two.
    if (l > 0) builder.AddLoop();
    for (const TgaCel& cel : loops[l]) {
      builder.EncodeImage(cel.image.pixels.data(), cel.image.width, cel.image.height, cel.mode, false);
      builder.SetCelOffset(cel.x, cel.y);
    }
  }

  const int32_t size = builder.GetEncodedSize();
  // The block becomes m_pData, which is released with std::free below, so it must come from
  // malloc.
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
  if (!bytes) return;
  builder.Write(bytes);
  // The old block goes only after the new one is written, so a failed allocation loses nothing.
  std::free(m_pData);
  m_pData = bytes;
  m_nSize = size;
}
