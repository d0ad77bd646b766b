/*
 * Draws captions of one or more lines and background pictures as controls. SetCaption stores the
 * text with a line break added and MoveTo measures it into m_block, which Draw then fills line by
 * line, placed by anchor and over an optional shadow. The measuring needs the font and the anchor,
 * so Init sets them before the caption. CBackground holds one picture slot of its pack, loaded by
 * Init from the first format that works and freed by the next Init or the destructor.
 */
#include "bonus/ui/label.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bonus/engine/blitters.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/font.h"
#include "bonus/engine/imagefiles.h"
#include "bonus/engine/imagepack.h"

namespace {

constexpr uint8_t ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2, ALIGN_ACROSS = 6;

// Calls visit(line, length) for each line of the text; a line ends at each
// line break, and nothing after the last break counts as a line.
template <class Visit>
void ForEachLine(const char* text, Visit visit) {
  // An empty line is visited with length 0: "a", two breaks and "b" give lengths 1, 0 and 1.
  const char* start = text;
  for (const char* p = text; *p; ++p) {
    if (*p != '\n') continue;
    visit(start, static_cast<int32_t>(p - start));
    start = p + 1;
  }
  if (*start) visit(start, static_cast<int32_t>(std::strlen(start)));
}

// A smaller hitRect counts as not set, and the label then goes by its measured text block.
bool AtLeastTwoByTwo(const CRect& r) { return r.Width() >= 2 && r.Height() >= 2; }

}  // namespace

void CTextLabel::Init(int16_t px, int16_t py, const CFont* font, const char* caption, int32_t textColor,
                      uint8_t alignment, int16_t shadowOffset) {
  x = CFixed(px);
  y = CFixed(py);
  m_font = font;
  m_textColor = textColor;
  anchor = alignment;
  kind = KIND_CUSTOM;
  alpha = 255;  // this class's opacity
  m_shadowColor = 0;
  // An offset of 2 puts the shadow 2 pixels left and 2 down.
  m_shadowDx = static_cast<int16_t>(-shadowOffset);
  m_shadowDy = shadowOffset;
  SetCaption(caption);
  SetNormal();
}

void CTextLabel::SetCaption(const char* text) {
  std::string withBreak = text ? text : "";
  // With the break added, a null or empty caption still counts as one empty line, and a caption
  // that ends in a break of its own gets an extra empty line.
  withBreak += '\n';
  m_caption = CString(withBreak.c_str());
  MarkChanged();
  MoveTo(PosX(), PosY());
  m_textLength = m_caption.GetLength();
}

int32_t CTextLabel::GetLineCount() const {
  int32_t lines = 0;
  ForEachLine(m_caption.GetText(), [&](const char*, int32_t) { ++lines; });
  return lines;
}

void CTextLabel::MoveTo(int16_t px, int16_t py) {
  x = CFixed(px);
  y = CFixed(py);
  if (!m_font || m_caption.GetLength() == 0) {
    m_block.SetPosSize(px, py, 0, 0);
    return;
  }
  int32_t width = 0, lines = 0;
  ForEachLine(m_caption.GetText(), [&](const char* line, int32_t n) {
    width = std::max<int32_t>(width, m_font->GetTextWidthN(line, n));
    ++lines;
  });
  const int32_t lineHeight = m_font->GetHeight();
  int32_t left = px, top = py;
  switch (anchor) {
    case ALIGN_CENTRE:
      left = px - width / 2;
      top = py - lines * lineHeight / 2;
      break;
    case ALIGN_RIGHT: left = px - width; break;
    case ALIGN_ACROSS: left = px + hitRect.Width() / 2 - width / 2; break;
    default: break;
  }
  m_block.SetPosSize(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(width),
                     static_cast<int16_t>(lines * lineHeight));
  // What the screen redraws: the block with its shadow.
  rect = m_block;
  // With a shadow of -2, 2 the left edge moves out by 2, the right by 1, the top by 0 and the
  // bottom by 3.
  rect.left = static_cast<int16_t>(rect.left + std::min<int16_t>(m_shadowDx, 0));
  rect.right = static_cast<int16_t>(rect.right + 1 + std::max<int16_t>(m_shadowDx, 0));
  rect.top = static_cast<int16_t>(rect.top + std::min<int16_t>(m_shadowDy, 0));
  rect.bottom = static_cast<int16_t>(rect.bottom + 1 + std::max<int16_t>(m_shadowDy, 0));
}

void CTextLabel::ShiftBy(int16_t dx, int16_t dy) {
  hitRect.Offset(dx, dy);
  MoveTo(static_cast<int16_t>(PosX() + dx), static_cast<int16_t>(PosY() + dy));
}

void CTextLabel::SetTextColor(int32_t color) {
  m_textColor = color;
  if (visible) MarkChanged();
}

void CTextLabel::Update() {
  if (AtLeastTwoByTwo(hitRect)) rect = hitRect;
}

void CTextLabel::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible || !m_font) return;
  CRect area;
  if (!IntersectRect(area, AtLeastTwoByTwo(hitRect) ? hitRect : m_block, clip)) return;
  const CRect fontClip = FontClip(area);
  const int32_t lineHeight = m_font->GetHeight();
  const int32_t blockWidth = m_block.Width();
  int32_t i = 0;
  ForEachLine(m_caption.GetText(), [&](const char* line, int32_t n) {
    const std::string text(line, static_cast<size_t>(n));
    const int32_t lineWidth = m_font->GetTextWidth(text.c_str());
    int32_t left = m_block.left;
    // Each line is placed by its own width: in a centred block 100 wide, a line of 60 starts 20
    // pixels in.
    if (anchor == ALIGN_CENTRE) left = m_block.left + (blockWidth - lineWidth) / 2;
    if (anchor == ALIGN_RIGHT) left = m_block.left + blockWidth - lineWidth;
    if (anchor == ALIGN_ACROSS) left = hitRect.left + (hitRect.Width() - lineWidth) / 2;
    const int32_t top = m_block.top + i * lineHeight;
    if (m_shadowDx != 0 || m_shadowDy != 0) {
      m_font->DrawText(target, left + m_shadowDx, top + m_shadowDy, text.c_str(), m_shadowColor, alpha / 2, &fontClip);
    }
    m_font->DrawText(target, left, top, text.c_str(), m_textColor, alpha, &fontClip);
    ++i;
  });
}

CBackground::~CBackground() {
  if (m_pack && m_pictureImage >= 0) m_pack->FreeDynamicImage(m_pictureImage);
}

void CBackground::Init(CImagePack* pack, int16_t px, int16_t py, int32_t number, const char* folder,
                       uint8_t anchorByte) {
  // A background loaded again lets its old picture go.
  if (m_pack && m_pictureImage >= 0) m_pack->FreeDynamicImage(m_pictureImage);
  m_pictureImage = -1;
  m_pictureKind = PICTURE_NONE;
  m_pack = pack;
  x = CFixed(px);
  y = CFixed(py);
  alpha = 255;  // the screen draws it: full opacity
  hitRect.SetPosSize(px, py, 0, 0);
  if (pack && number >= 0) {
    // TGA is tried first, then JPM, then JPEG, and the slot is set afresh before each try so that
    // nothing a failed one wrote there carries over.
    int16_t slot = static_cast<int16_t>(0x8000);
    if (LoadTgaImage(number, &slot, pack, folder)) {
      m_pictureKind = PICTURE_TRANSPARENT;
    } else if (slot = static_cast<int16_t>(0x8000), LoadJpmImage(number, &slot, pack, folder, filekeys::PACK_JPEG)) {
      m_pictureKind = PICTURE_TRANSPARENT;
    } else if (slot = static_cast<int16_t>(0x8000), LoadJpegImage(number, &slot, pack, folder)) {
      m_pictureKind = PICTURE_JPEG;
    }
    if (m_pictureKind != PICTURE_NONE) {
      m_pictureImage = slot;
      const CImage* picture = pack->GetDynamicImage(slot);
      hitRect.SetPosSize(px, py, picture->width, picture->height);
      // frame counts from the pack's loaded base, while m_pictureImage keeps the bare slot that
      // the pack's dynamic image calls take.
      frame = CFixed(pack->GetLoadedBase() + slot);
    }
  }
  anchor = anchorByte;
  SetNormal();
}

// A background rests in the base class's disabled state; one without a picture is also made
// invisible. Init calls this last because it reads the picture kind and hitRect.
void CBackground::SetNormal() {
  CControl::SetDisabled();
  if (m_pictureKind == PICTURE_NONE) visible = 0;
  rect = hitRect;
}
