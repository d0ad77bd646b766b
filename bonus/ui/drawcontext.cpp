/*
 * Measures text and draws text, lines and pictures into 24-bit images. CFontStyle joins a face,
 * size and flags into a name and looks the font up; CDrawContext turns coordinates relative to its
 * origin into screen ones and cuts them through Area and ScreenClip before anything is drawn.
 * Rectangles include their right and bottom edges. The context borrows its pack, style and target,
 * and draws nothing until SetTarget has been called.
 */
#include "bonus/ui/drawcontext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "bonus/engine/blitters.h"
#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/control.h"
#include "bonus/ui/fontset.h"

namespace {

// Checks every pixel against the image, so callers may pass points outside it. The image must have
// three bytes per pixel, stored blue first.
void PutPixel(CImage* image, int x, int y, int32_t colour) {
  if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
  uint8_t* p = image->GetPixels() + static_cast<size_t>(y) * image->GetPitch() + static_cast<size_t>(x) * 3;
  p[0] = static_cast<uint8_t>(colour);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour >> 16);
}

bool Usable24(const CImage* image) { return image && image->GetPixels() && image->GetBytesPerPixel() == 3; }

}  // namespace

// The face name stays empty until SetName, so SetSize(12) before it would look for "_12", not for
// a size of the default font.
CFontStyle::CFontStyle(const CFontSet* fonts) : m_fonts(fonts) {
  m_font = fonts ? fonts->FindFont(kDefaultFont) : nullptr;
}

// Call this before the other setters, since it resets what they set.
void CFontStyle::SetName(const char* name) {
  m_baseName = name ? name : "";
  m_bold = m_italic = 0;
  m_spaceWidth = 5;
  m_spacing = 0;
  m_colour = 0;
  m_size = -1;
  Rebuild();
}

void CFontStyle::SetSize(int16_t size) {
  m_size = size;
  Rebuild();
}

void CFontStyle::SetBold(int32_t flag) {
  m_bold = flag;
  Rebuild();
}

void CFontStyle::SetItalic(int32_t flag) {
  m_italic = flag;
  Rebuild();
}

// Suffixes have a fixed order: face ARIAL, size 14 and bold give "ARIAL_14_B". A size of zero or
// less adds no suffix. Each setter that calls this looks up its own intermediate name, so the font
// kept on a miss may come from an earlier step.
void CFontStyle::Rebuild() {
  std::string name = m_baseName;
  if (m_size > 0) name.append("_").append(std::to_string(m_size));
  if (m_bold) name += "_B";
  if (m_italic) name += "_I";
  if (const CFont* found = m_fonts ? m_fonts->FindFont(name.c_str()) : nullptr) m_font = found;
}

// A space takes the style's own width, not the font's; without a font every character does.
int32_t CFontStyle::CharWidth(char c) const {
  if (c == ' ' || !m_font) return m_spaceWidth;
  return m_font->GetTextWidthN(&c, 1);
}

void CFontStyle::Measure(const char* text, int32_t& width, int32_t& height) const {
  width = height = 0;
  if (!text || !*text) return;
  const int32_t n = static_cast<int32_t>(std::strlen(text));
  for (int32_t i = 0; i < n; ++i) width += CharWidth(text[i]);
  // Three characters of 7, 7 and 6 pixels with spacing 1 measure 20 + 2 = 22. The return above for
  // empty text keeps n - 1 from going negative.
  width += (n - 1) * m_spacing;
  height = GetHeight();
}

int32_t CFontStyle::GetHeight() const { return m_font ? m_font->GetHeight() : 0; }

// The caller owns the new context. The style is read at each DrawText, so later changes to it show
// in the next text drawn.
CDrawContext* CDrawContext::Create(int16_t width, int16_t height, CImagePack* pack, CFontStyle* style) {
  return new CDrawContext(width, height, pack, style);
}

// The rectangle is copied, so the caller's need not outlive the call.
void CDrawContext::SetClip(const CRect* clip) {
  m_hasClip = clip != nullptr;
  if (clip) m_clip = *clip;
}

// With origin (100, 50) and size 200 by 80 the area is x 100 to 299 and y 50 to 129, before the
// clip. On false, out may already be overwritten and must not be used.
bool CDrawContext::Area(CRect& out) const {
  out.SetPosSize(m_x, m_y, m_width, m_height);
  if (out.Width() <= 0 || out.Height() <= 0) return false;
  return !m_hasClip || IntersectRect(out, out, m_clip);
}

bool CDrawContext::ScreenClip(const CRect* clip, CRect& out) const {
  CRect area;
  if (!Area(area)) return false;
  if (!clip) {
    out = area;
    return true;
  }
  // The caller's clip is relative to the origin and must be moved, while m_clip is already in
  // screen coordinates. With origin x 100, a clip from 10 to 30 becomes 110 to 130.
  CRect moved = *clip;
  moved.Offset(m_x, m_y);
  return IntersectRect(out, moved, area) != 0;
}

void CDrawContext::Fill(int32_t colour) {
  CRect area;
  if (Usable24(m_target) && Area(area)) FillRect24(m_target, colour, area);
}

void CDrawContext::DrawText(const char* text, int16_t x, int16_t y, const CRect* clip) {
  CRect cut;
  if (!m_target || !text || !m_style || !m_style->GetFont() || !ScreenClip(clip, cut)) return;
  const CRect fontClip = FontClip(cut);
  m_style->GetFont()->DrawText(m_target, m_x + x, m_y + y, text, m_style->GetColour(), 255, &fontClip);
}

// Cuts twice: first to the caller's clip in relative coordinates, then, after the origin is added,
// to the area and the image. The clip's edges must be in order, because std::clamp needs its low
// bound not above its high one.
void CDrawContext::DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const CRect* clip, int32_t colour) {
  if (x1 != x2 && y1 != y2) return;
  int a1 = x1, b1 = y1, a2 = x2, b2 = y2;
  if (clip) {
    if (y1 == y2) {
      if (y1 < clip->top || y1 > clip->bottom) return;
      a1 = std::clamp<int>(std::min(x1, x2), clip->left, clip->right);
      a2 = std::clamp<int>(std::max(x1, x2), clip->left, clip->right);
      // Clamping alone would leave a dot on the clip's edge: a line from 30 to 40 under a clip
      // from 10 to 20 becomes 20 to 20. This test drops such a line.
      if (std::max(x1, x2) < clip->left || std::min(x1, x2) > clip->right) return;
    } else {
      if (x1 < clip->left || x1 > clip->right) return;
      b1 = std::clamp<int>(std::min(y1, y2), clip->top, clip->bottom);
      b2 = std::clamp<int>(std::max(y1, y2), clip->top, clip->bottom);
      if (std::max(y1, y2) < clip->top || std::min(y1, y2) > clip->bottom) return;
    }
  }
  CRect area;
  if (!Usable24(m_target) || !Area(area)) return;
  DrawAxisLine24(m_target, m_x + a1, m_y + b1, m_x + a2, m_y + b2, colour, area);
}

void CDrawContext::DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t colour) {
  DrawFrameClipped(x1, y1, x2, y2, nullptr, colour);
}

// Both corners belong to the frame: (0, 0) to (10, 5) covers 11 by 6 pixels.
void CDrawContext::DrawFrameClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const CRect* clip,
                                    int32_t colour) {
  DrawLine(x1, y1, x2, y1, clip, colour);
  DrawLine(x1, y2, x2, y2, clip, colour);
  DrawLine(x1, y1, x1, y2, clip, colour);
  DrawLine(x2, y1, x2, y2, clip, colour);
}

const CImage* CDrawContext::FindImage(const char* name) const {
  if (!m_pack || !name) return nullptr;
  return m_pack->GetImage(m_pack->FindImage(name, 0, 0x8000));
}

int32_t CDrawContext::ImageWidth(const char* name) const {
  const CImage* image = FindImage(name);
  return image ? image->width : 0;
}

int32_t CDrawContext::ImageHeight(const char* name) const {
  const CImage* image = FindImage(name);
  return image ? image->height : 0;
}

void CDrawContext::DrawImage(const char* name, int16_t x, int16_t y, const CRect* clip) {
  const CImage* image = FindImage(name);
  CRect cut, placed;
  if (!image || !Usable24(m_target) || !ScreenClip(clip, cut)) return;
  const int left = m_x + x, top = m_y + y;
  placed.SetPosSize(static_cast<int16_t>(left), static_cast<int16_t>(top), image->width, image->height);
  CRect target(0, 0, static_cast<int16_t>(m_target->width - 1), static_cast<int16_t>(m_target->height - 1));
  // The raw copies below rely on both cuts: the first keeps the offsets inside the picture, the
  // second keeps the writes inside the target.
  if (!IntersectRect(cut, cut, placed) || !IntersectRect(cut, cut, target)) return;
  // The plane has one byte per pixel and rows exactly width bytes apart, unlike the pixels, which
  // go by pitch. It is replaced, not blended.
  if (uint8_t* plane = m_target->GetAlpha()) {
    const uint8_t* source = image->GetAlpha();
    for (int row = cut.top; row <= cut.bottom; ++row) {
      uint8_t* out = plane + static_cast<size_t>(row) * m_target->width + cut.left;
      const int count = cut.right - cut.left + 1;
      if (source) {
        // A picture placed at left -10 is cut at column 0, so its copy starts at source column 10.
        std::memcpy(out, source + static_cast<size_t>(row - top) * image->width + (cut.left - left), static_cast<size_t>(count));
      } else {
        std::memset(out, 0, static_cast<size_t>(count));
      }
    }
  }
  const int format = image->format;
  // A picture of any other kind leaves the target's colours as they are.
  if (format == KIND_COPY || format == KIND_KEYED || format == KIND_ALPHA || format == KIND_SHADOW) {
    BlitKind(format, MIRROR_NONE, m_target, image, left, top, nullptr, 255, &cut);
  }
}

void DrawAxisLine24(CImage* image, int x1, int y1, int x2, int y2, int32_t colour, const CRect& clip) {
  if (!Usable24(image) || (x1 != x2 && y1 != y2)) return;
  const int left = std::max<int>(clip.left, 0), right = std::min<int>(clip.right, image->width - 1);
  const int top = std::max<int>(clip.top, 0), bottom = std::min<int>(clip.bottom, image->height - 1);
  if (y1 == y2) {
    if (y1 < top || y1 > bottom) return;
    // Starts at the larger low end and stops at the smaller high end, so a line wholly outside
    // gives an empty range and needs no extra test.
    for (int x = std::max(std::min(x1, x2), left); x <= std::min(std::max(x1, x2), right); ++x) PutPixel(image, x, y1, colour);
  } else {
    if (x1 < left || x1 > right) return;
    for (int y = std::max(std::min(y1, y2), top); y <= std::min(std::max(y1, y2), bottom); ++y) PutPixel(image, x1, y, colour);
  }
}

void DrawLine24(CImage* image, int x1, int y1, int x2, int y2, int32_t colour) {
  if (!Usable24(image)) return;
  // After the swap y only grows, so only x needs a direction.
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y1 == y2) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) PutPixel(image, x, y1, colour);
    return;
  }
  if (x1 == x2) {
    for (int y = y1; y <= y2; ++y) PutPixel(image, x1, y, colour);
    return;
  }
  const int sx = x2 > x1 ? 1 : -1;
  const int dx = std::abs(x2 - x1), dy = y2 - y1;
  const bool steep = dy > dx;
  const int longer = steep ? dy : dx, shorter = steep ? dx : dy;
  // The slope in 65536ths. For dx 4 and dy 2 it is 32768, so y moves on every second step. The
  // longer side is not zero here, as straight lines have already returned.
  const uint32_t step = static_cast<uint32_t>(static_cast<uint64_t>(shorter) * 65536 / static_cast<uint64_t>(longer));
  uint32_t fraction = 0;
  int x = x1, y = y1;
  PutPixel(image, x, y, colour);
  // The fraction stays below 65536 between steps and a carry moves the shorter axis by one; at 45
  // degrees the step is 65536 and carries every time. The end points are drawn outside the loop,
  // one pixel each.
  for (int i = 1; i < longer; ++i) {
    fraction += step;
    const bool minor = fraction > 0xFFFF;
    fraction &= 0xFFFF;
    if (steep) {
      ++y;
      if (minor) x += sx;
      PutPixel(image, x, y, colour);
      // The second pixel lies beside the first on a steep line and below it on a flat one, so the
      // thickness runs across the line.
      PutPixel(image, x + sx, y, colour);
    } else {
      x += sx;
      if (minor) ++y;
      PutPixel(image, x, y, colour);
      PutPixel(image, x, y + 1, colour);
    }
  }
  PutPixel(image, x2, y2, colour);
}
