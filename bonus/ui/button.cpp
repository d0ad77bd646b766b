/*
 * Draws picture buttons and check boxes, and turns clicks and keys into a pending command by
 * setting the control's value to 1. The four state setters go through ShowState, which picks
 * picture, caption colour and transparency; Update asks for a redraw when the rest of the look has
 * changed, and Draw paints picture, icon and caption in that order. hitRect is the area laid out
 * and drawn, while m_activeRect takes the mouse. A check box reuses all this and puts its own
 * picture in place after a state change.
 */
#include "bonus/ui/button.h"

#include <algorithm>
#include <utility>

#include "bonus/engine/blitters.h"
#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/keys.h"

namespace {

constexpr int32_t KEY_SPACE = 9, KEY_ENTER = 10;
// A disabled button without its own picture shows the normal one faded.
constexpr uint8_t DISABLED_TRANSPARENCY = 150;

// The key is translated first; the two constants are codes of the translated kind, not virtual
// keys.
bool IsClickKey(int32_t key) {
  const int32_t code = TranslateVirtualKey(key);
  return code == KEY_SPACE || code == KEY_ENTER;
}

// The looks use -1 for no picture, so a negative index is caught before the pack is asked.
const CImage* PictureIn(const CImagePack* pack, int32_t index) {
  return pack && index >= 0 ? pack->GetImage(index) : nullptr;
}

}  // namespace

void CButton::Init(const char* caption, CImagePack* pack, const CFont* font, int16_t px, int16_t py, const Look& look,
                   const Placement& placement, bool pixelExact, bool drawByScreen) {
  m_look = look;
  m_iconImage = placement.icon;
  m_iconPlacement = placement.iconCode;
  m_iconOffset = placement.iconOffset;
  m_pack = pack;
  m_pixelExact = pixelExact;
  x = CFixed(px);
  y = CFixed(py);
  // The order matters from here: the icon is aligned while hitRect is still the bare picture, the
  // caption may then stretch it, and the mouse area is copied last so that it takes in a caption
  // placed outside.
  SizeToPicture(m_look.images[0]);
  SetIcon(m_iconImage);
  m_font = font;
  m_caption = CString(caption ? caption : "");
  m_captionOffset = placement.captionOffset;
  anchor = static_cast<uint8_t>(placement.captionCode);
  LayOutCaption(true);
  m_activeRect = hitRect;
  kind = drawByScreen ? KIND_ALPHA : KIND_CUSTOM;
  SetNormal();
}

void CButton::SizeToPicture(int16_t picture) {
  const CImage* image = PictureIn(m_pack, picture);
  hitRect.SetPosSize(PosX(), PosY(), image ? image->width : 0, image ? image->height : 0);
}

void CButton::SetIcon(int16_t picture) {
  m_iconImage = picture;
  const CImage* icon = PictureIn(m_pack, picture);
  // With no icon to show, the old rectangle is left alone; Draw looks the picture up again and
  // skips it too.
  if (picture < 0 || !icon) return;
  m_iconRect.SetPosSize(0, 0, icon->width, icon->height);
  m_iconRect.AlignTo(hitRect, m_iconPlacement, m_iconOffset);
}

// The sign of the caption offset chooses the layout. Above 0 the text area is as wide as the
// picture, otherwise as wide as the text; below 0, with grow, hitRect is stretched over picture
// and caption.
void CButton::LayOutCaption(bool grow) {
  if (!m_font) {
    m_textRect = hitRect;
    return;
  }
  const CImage* picture = FramePicture();
  const int16_t pictureWidth = picture ? picture->width : hitRect.Width();
  const int16_t pictureHeight = picture ? picture->height : hitRect.Height();
  const int16_t width = m_captionOffset > 0 ? pictureWidth : m_font->GetTextWidth(m_caption.GetText());
  // A font 20 high on a picture 16 high gets a text area of 16.
  const int16_t height = std::min<int16_t>(m_font->GetHeight(), pictureHeight);
  m_textRect.SetPosSize(0, 0, width, height);
  m_textRect.AlignTo(hitRect, anchor, m_captionOffset);
  if (grow && m_captionOffset < 0) UnionRect(hitRect, hitRect, m_textRect);
}

const CImage* CButton::FramePicture() const { return PictureIn(m_pack, frame.ToInt()); }

void CButton::SetCaption(const char* text) {
  // hitRect is cut back to the picture first, so a shorter caption does not keep the room of a
  // longer one.
  SizeToPicture(static_cast<int16_t>(frame.ToInt()));
  m_caption = CString(text ? text : "");
  LayOutCaption(true);
}

// index counts from 0 in the order of Look's arrays, while the states count from 1 because 0 means
// hidden.
void CButton::ShowState(int32_t state, int32_t index) {
  EnterState(state);
  alpha = 0;
  frame = CFixed(m_look.images[index]);
  // Without a disabled picture the normal one is drawn at opacity 255 - 150 = 105.
  if (index == 3 && m_look.images[3] < 0) {
    frame = CFixed(m_look.images[0]);
    alpha = DISABLED_TRANSPARENCY;
  }
  colour = m_look.colors[index];
  rect = hitRect;
  MarkChanged();
}

void CButton::SetNormal() { ShowState(STATE_NORMAL, 0); }
void CButton::SetHighlighted() { ShowState(STATE_HIGHLIGHTED, 1); }
void CButton::SetPressed() { ShowState(STATE_PRESSED, 2); }
void CButton::SetDisabled() { ShowState(STATE_DISABLED, 3); }

// Shows from the next state change on, as the current frame and colour are not touched.
void CButton::SetImagesAndColors(const int16_t images[4], const int32_t colors[4]) {
  std::copy_n(images, 4, m_look.images);
  std::copy_n(colors, 4, m_look.colors);
}

CButton::DrawnLook CButton::CurrentLook() const {
  DrawnLook look;
  look.caption = m_caption;
  look.colour = colour;
  look.icon = m_iconImage;
  look.font = m_font;
  look.hit = hitRect;
  look.text = m_textRect;
  look.iconRect = m_iconRect;
  return look;
}

// Redrawn only when its look changed: a still menu costs no drawing.
void CButton::Update() {
  rect = hitRect;
  if (!visible) return;
  DrawnLook look = CurrentLook();
  // The flag lets the first visible update through, when m_drawn still holds its defaults.
  if (m_bDrawnOnce && look == m_drawn) return;
  m_drawn = std::move(look);
  m_bDrawnOnce = true;
  MarkChanged();
}

void CButton::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible) return;
  const CImage* picture = FramePicture();
  CRect area;
  if (!IntersectRect(area, hitRect, clip)) return;
  const int opacity = 255 - alpha;
  if (picture) {
    CRect pictureRect;
    // A caption placed outside can make hitRect larger than the picture, so the picture is clipped
    // by a rectangle of its own size.
    pictureRect.SetPosSize(hitRect.left, hitRect.top, picture->width, picture->height);
    CRect cut;
    if (IntersectRect(cut, pictureRect, clip)) DrawControlPicture(target, picture, hitRect.left, hitRect.top, opacity, &cut);
  }
  if (const CImage* icon = m_iconImage >= 0 ? PictureIn(m_pack, m_iconImage) : nullptr) {
    DrawControlPicture(target, icon, m_iconRect.left, m_iconRect.top, opacity, &clip);
  }
  if (!m_font || m_caption.GetLength() == 0) return;
  CRect textArea;
  // A caption placed outside may use both rectangles; any other is cut off at the button's edge.
  if (m_captionOffset < 0) {
    UnionRect(textArea, m_textRect, hitRect);
  } else if (!IntersectRect(textArea, m_textRect, hitRect)) {
    return;
  }
  if (!IntersectRect(textArea, textArea, clip)) return;
  const CRect fontClip = FontClip(textArea);
  // Drawn at full opacity even on a faded button: only picture and icon fade.
  m_font->DrawText(target, m_textRect.left, m_textRect.top, m_caption.GetText(), colour, 255, &fontClip);
}

bool CButton::HitTest(int16_t px, int16_t py) const {
  if (IsHidden()) return false;
  const CImage* picture = m_pixelExact ? FramePicture() : nullptr;
  const int dx = px - m_activeRect.left, dy = py - m_activeRect.top;
  if (picture && picture->GetAlpha() && m_activeRect.Contains(px, py) && dx >= 0 && dy >= 0) {
    // The plane is read row by row: point (5, 3) in a picture 40 wide is entry 3 * 40 + 5 = 125. A
    // value of 240 or more lets the click pass through. Past the plane's end the rectangle alone
    // decides.
    const int64_t index = int64_t{dy} * picture->width + dx;
    if (index < int64_t{picture->width} * picture->height) return picture->GetAlpha()[index] < 240;
  }
  return m_activeRect.Contains(px, py);
}

void CButton::MoveTo(int16_t px, int16_t py) {
  // Saved because the layout needs the new place and the base the old one: CControl::MoveTo takes
  // its shift from PosX and PosY, and with the new values already there the shift would be 0 and
  // rect would stay behind.
  const int16_t oldX = PosX(), oldY = PosY();
  x = CFixed(px);
  y = CFixed(py);
  SizeToPicture(m_look.images[0]);
  LayOutCaption(false);
  SetIcon(m_iconImage);
  // The base moves the bounding and active rectangles from the old place.
  x = CFixed(oldX);
  y = CFixed(oldY);
  CControl::MoveTo(px, py);
}

int32_t CButton::OnKeyDown(int32_t key) {
  if (!IsPressed() || !IsClickKey(key)) return 0;
  SetValue(1);
  return 1;
}

// The qualified name keeps to the button's own handler even where a derived class overrides
// OnKeyDown.
int32_t CButton::OnKeyUp(int32_t key) { return CButton::OnKeyDown(key); }

int32_t CButton::OnLButtonUp(int16_t, int16_t) {
  if (!IsPressed()) return 0;
  SetValue(1);
  return 1;
}

void CCheckBox::Init(const char* caption, CImagePack* pack, const CFont* font, int16_t px, int16_t py, int16_t first,
                     const int32_t colors[4], const Placement& placement) {
  int16_t checks[6];
  for (int16_t i = 0; i < 6; ++i) checks[i] = static_cast<int16_t>(first + i);
  Look look;
  // With first 20 the look is 20, 24, 22 and 26, and the checks are 20 to 25. ShowCheck replaces
  // the frame anyway, so the look mainly gives the button's size and, by having a fourth picture,
  // keeps a disabled box from fading.
  look.images[0] = first;
  look.images[1] = static_cast<int16_t>(first + 4);
  look.images[2] = static_cast<int16_t>(first + 2);
  look.images[3] = static_cast<int16_t>(first + 6);
  std::copy_n(colors, 4, look.colors);
  Init(caption, pack, font, px, py, look, checks, placement);
}

void CCheckBox::Init(const char* caption, CImagePack* pack, const CFont* font, int16_t px, int16_t py,
                     const Look& look, const int16_t checks[6], const Placement& placement) {
  // Has to come before CButton::Init, whose last step is a virtual SetNormal that already reads
  // these pictures.
  std::copy_n(checks, 6, m_checkImages);
  CButton::Init(caption, pack, font, px, py, look, placement, false, false);
}

void CCheckBox::ShowCheck(int32_t look) {
  // The checked pictures follow the three unchecked ones: highlighted and checked is entry 1 + 3 =
  // 4.
  frame = CFixed(m_checkImages[look + (m_checked ? 3 : 0)]);
  MarkChanged();
}

// The button's setter goes first, for state, colour and transparency; it also sets a frame, which
// ShowCheck then replaces.
void CCheckBox::SetNormal() {
  CButton::SetNormal();
  ShowCheck(0);
}

void CCheckBox::SetHighlighted() {
  CButton::SetHighlighted();
  ShowCheck(1);
}

void CCheckBox::SetPressed() {
  CButton::SetPressed();
  ShowCheck(2);
}

void CCheckBox::SetDisabled() {
  CButton::SetDisabled();
  // The six checks have none for disabled, so the normal one is used, with the transparency the
  // button's setter chose.
  ShowCheck(0);
}

void CCheckBox::SetChecked(int32_t flag) {
  m_checked = flag;
  // Enters the current state again to fetch the picture for the new flag; a hidden box stays
  // hidden.
  switch (GetState()) {
    case STATE_HIDDEN: Hide(); break;
    case STATE_HIGHLIGHTED: SetHighlighted(); break;
    case STATE_PRESSED: SetPressed(); break;
    case STATE_DISABLED: SetDisabled(); break;
    default: SetNormal(); break;
  }
}

// Both callers require the pressed state, so the new check first appears in its pressed picture.
int32_t CCheckBox::Toggle() {
  SetValue(1);
  SetChecked(!m_checked);
  return 1;
}

int32_t CCheckBox::OnKeyUp(int32_t key) { return IsPressed() && IsClickKey(key) ? Toggle() : 0; }

int32_t CCheckBox::OnLButtonUp(int16_t, int16_t) { return IsPressed() ? Toggle() : 0; }
