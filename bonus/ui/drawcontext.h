// What the rich-text pages and the edit box measure and draw with: the font
// style (a face, a size, bold and italic found in the font set), a drawing
// context with an origin, a size and a clip, and lines drawn straight into
// 24-bit images.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/engine/rect.h"

class CFont;
class CFontSet;
class CImage;
class CImagePack;

class CFontStyle {
 public:
  static constexpr const char* kDefaultFont = "ARIAL_14";

  explicit CFontStyle(const CFontSet* fonts);

  // A new face: bold and italic off, no size, space 5, spacing 0, colour 0.
  void SetName(const char* name);
  void SetSize(int16_t size);
  void SetBold(int32_t flag);
  void SetItalic(int32_t flag);
  void SetColour(int32_t colour) { m_colour = colour; }
  void SetSpacing(uint8_t spacing) { m_spacing = spacing; }
  // The font named face[_size][_B][_I]; a name the set lacks keeps the font.
  void Rebuild();

  int32_t CharWidth(char c) const;
  // The width of the characters and the spacing between them, and the
  // font's height; 0 and 0 for an empty or null text.
  void Measure(const char* text, int32_t& width, int32_t& height) const;
  int32_t GetSpaceWidth() const { return m_spaceWidth; }
  int32_t GetHeight() const;
  const CFont* GetFont() const { return m_font; }
  int32_t GetColour() const { return m_colour; }

 private:
  std::string m_baseName;
  int32_t m_bold = 0, m_italic = 0;
  int16_t m_size = -1;
  const CFont* m_font = nullptr;
  uint8_t m_spaceWidth = 5;
  uint8_t m_spacing = 0;
  int32_t m_colour = 0;
  const CFontSet* m_fonts;
};

// Coordinates are relative to the origin unless said otherwise; the clip
// is in screen coordinates.
class CDrawContext {
 public:
  static CDrawContext* Create(int16_t width, int16_t height, CImagePack* pack, CFontStyle* style);
  virtual ~CDrawContext() = default;

  void SetOrigin(int16_t x, int16_t y) { m_x = x, m_y = y; }
  void SetSize(int16_t width, int16_t height) { m_width = width, m_height = height; }
  void SetTarget(CImage* target) { m_target = target; }
  // Null removes the clip.
  void SetClip(const CRect* clip);
  int16_t GetOriginX() const { return m_x; }
  int16_t GetOriginY() const { return m_y; }
  int16_t GetWidth() const { return m_width; }
  int16_t GetHeight() const { return m_height; }

  void Fill(int32_t colour);
  void DrawText(const char* text, int16_t x, int16_t y, const CRect* clip);
  // Horizontal and vertical lines only, first cut to the clip given.
  void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const CRect* clip, int32_t colour);
  void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t colour);
  void DrawFrameClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const CRect* clip, int32_t colour);
  // The pack's first picture of that name, its top-left at (x, y); a
  // target with a transparency plane takes the picture's plane (or zeros)
  // where it is drawn.
  void DrawImage(const char* name, int16_t x, int16_t y, const CRect* clip);
  int32_t ImageWidth(const char* name) const;
  int32_t ImageHeight(const char* name) const;

 private:
  CDrawContext(int16_t width, int16_t height, CImagePack* pack, CFontStyle* style)
      : m_width(width), m_height(height), m_style(style), m_pack(pack) {}
  // The area in screen coordinates, cut by the context's clip; false when
  // nothing of it is left.
  bool Area(CRect& out) const;
  // The given clip moved to the screen (the whole area without one), cut by
  // the area; false when nothing is left.
  bool ScreenClip(const CRect* clip, CRect& out) const;
  const CImage* FindImage(const char* name) const;

  int16_t m_x = 0, m_y = 0;
  int16_t m_width, m_height;
  CFontStyle* m_style;
  CImage* m_target = nullptr;
  CImagePack* m_pack;
  CRect m_clip;
  bool m_hasClip = false;
};

// A horizontal (equal y) or vertical (equal x) line of a 24-bit image,
// endpoints in either order, cut to the clip and the image; any other line
// draws nothing.
void DrawAxisLine24(CImage* image, int x1, int y1, int x2, int y2, int32_t colour, const CRect& clip);
// Any line of a 24-bit image, two pixels thick along its inner steps;
// pixels outside the image are left out.
void DrawLine24(CImage* image, int x1, int y1, int x2, int y2, int32_t colour);
