/*
 * Holds what the widgets share: state, place, caption, pictures per state and an owned helper
 * object, along with drawing helpers for controls that paint themselves. The base's state setters
 * go through EnterState, which also sets the visibility; of them only Hide asks for a redraw by
 * itself. Moving goes through the virtual GetRect and SetRect, so a derived class can have its own
 * mouse area moved.
 */
#include "bonus/ui/control.h"

#include <algorithm>
#include <cstring>

#include "bonus/engine/blitters.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"

int16_t ControlTypeCode(const char* typeText) {
  static const char* const kNames[] = {"LABEL",      "BUTTON",    "CHECKBOX",     "EDIT",
                                       "BACKGROUND", "STATIC LABEL", "TEXT LABEL", "SCROLL BAR",
                                       "LIST BOX",   "PROGRESS BAR", "ANIMATED PROGRESS BAR", "HTMLVIEW"};
  if (!typeText) return TYPE_UNKNOWN;
  CString upper(typeText);
  upper.MakeUpper();
  // The code is the place in the table plus 1, so the names must keep the order of the enum:
  // "checkbox" is third and gives 3.
  for (int16_t i = 0; i < static_cast<int16_t>(std::size(kNames)); ++i) {
    if (std::strcmp(upper.GetText(), kNames[i]) == 0) return static_cast<int16_t>(i + 1);
  }
  return TYPE_UNKNOWN;
}

ControlDesc::ControlDesc() {
  std::fill(std::begin(align), std::end(align), uint8_t{12});
  std::fill(std::begin(stateImages), std::end(stateImages), int16_t{-1});
}

CControl::CControl() { std::fill(std::begin(m_stateImages), std::end(m_stateImages), int16_t{-1}); }

CControl::~CControl() { DeleteHelper(); }

void CControl::DeleteHelper() {
  if (m_helper && m_deleteHelper) m_deleteHelper(m_helper);
  // Cleared so that a second call finds nothing to delete.
  m_helper = nullptr;
}

void CControl::SetCaption(const char* text) { m_caption = CString(text ? text : ""); }

void CControl::EnterState(int32_t state) {
  m_state = state;
  // A disabled control stays visible.
  visible = state == STATE_HIDDEN ? 0 : 1;
}

void CControl::Hide() {
  EnterState(STATE_HIDDEN);
  MarkChanged();
}

void CControl::SetNormal() { EnterState(STATE_NORMAL); }
void CControl::SetHighlighted() { EnterState(STATE_HIGHLIGHTED); }
void CControl::SetPressed() { EnterState(STATE_PRESSED); }
void CControl::SetDisabled() { EnterState(STATE_DISABLED); }

void CControl::MoveTo(int16_t newX, int16_t newY) {
  // The shift is taken before x and y are overwritten: from 10 to 25 it is 15.
  const int16_t dx = static_cast<int16_t>(newX - PosX()), dy = static_cast<int16_t>(newY - PosY());
  rect.Offset(dx, dy);
  x = CFixed(newX);
  y = CFixed(newY);
  CRect r = GetRect();
  r.MoveTo(newX, newY);
  SetRect(r.left, r.top, r.right, r.bottom);
}

void CControl::ShiftBy(int16_t dx, int16_t dy) {
  // MoveTo puts GetRect's corner at the place it is given, so the target is counted from that
  // corner, not from x and y.
  const CRect at = GetRect();
  MoveTo(static_cast<int16_t>(at.left + dx), static_cast<int16_t>(at.top + dy));
}

void CControl::SetData(const int16_t* images, int32_t count) {
  std::fill(std::begin(m_stateImages), std::end(m_stateImages), int16_t{-1});
  if (!images) return;
  // A negative count copies nothing, and one above 10 is cut to 10.
  const int32_t n = std::clamp(count, 0, kStateImages);
  std::copy_n(images, n, m_stateImages);
}

int16_t CControl::GetStateData() const {
  return m_state >= 0 && m_state < kStateImages ? m_stateImages[m_state] : int16_t{-1};
}

void CControl::InitPlain(CImagePack* pack, int16_t px, int16_t py, int32_t image, uint8_t anchorByte) {
  x = CFixed(px);
  y = CFixed(py);
  frame = CFixed(image);
  const CImage* picture = pack && image >= 0 ? pack->GetImage(image) : nullptr;
  // The edges are inclusive, so a right edge of px - 1 makes an empty rectangle, which it remains
  // without a picture.
  hitRect.Set(px, py, static_cast<int16_t>(px - 1), static_cast<int16_t>(py - 1));
  if (picture) hitRect.SetSize(picture->width, picture->height);
  rect = hitRect;
  alpha = 255;  // the screen draws it: full opacity
  SetDisabled();
  // Follows SetDisabled, which would make the control visible even without an image.
  visible = image >= 0 ? 1 : 0;
  anchor = anchorByte;
}

void CControl::SetTextAndRect(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  m_caption = CString(text ? text : "");
  hitRect.Set(x1, y1, x2, y2);
  SetNormal();
}

void DrawControlPicture(CImage* target, const CImage* picture, int px, int py, int opacity, const CRect* clip) {
  if (!target || !picture || opacity <= 0) return;
  const bool faded = opacity < 255;
  // The picture's format picks the blit, and below 255 its opacity form is used; a format not
  // named here keeps its own.
  int kind = picture->format;
  if (kind == KIND_ALPHA || kind == KIND_ALPHA_OPACITY) {
    kind = faded ? KIND_ALPHA_OPACITY : KIND_ALPHA;
  } else if (kind == KIND_COPY && faded) {
    kind = KIND_OPACITY;
  } else if (kind == KIND_KEYED && faded) {
    kind = KIND_KEYED_OPACITY;
  }
  BlitKind(kind, MIRROR_NONE, target, picture, px, py, nullptr, std::min(opacity, 255), clip);
}

CRect FontClip(const CRect& inclusive) {
  // Columns 10 to 19 inclusive become 10 to 20 exclusive.
  return CRect(inclusive.left, inclusive.top, static_cast<int16_t>(inclusive.right + 1),
               static_cast<int16_t>(inclusive.bottom + 1));
}
