/*
 * A one-line text field that keeps the whole text but shows only the slice that fits.
 * m_firstVisible and m_visibleCount choose the slice, while m_cursor is an index into the whole
 * text. Most moves and edits set the count too high and then shrink it: ShrinkFromRight holds the
 * left edge, ShrinkFromLeft holds the right end. Typing, SetCaption and Paste all go through
 * OnChar, so the allowed set and the length limit apply to each. One byte is one character.
 */
#include "bonus/ui/edit.h"

#include <algorithm>
#include <cstring>

#include "bonus/engine/blitters.h"
#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/keys.h"
#include "bonus/ui/drawcontext.h"

namespace {

// These are results of TranslateVirtualKey, not virtual keys, and must agree with it.
constexpr int32_t KEY_LEFT = 4, KEY_RIGHT = 5, KEY_SPACE = 9, KEY_BACKSPACE = 12, KEY_DELETE = 13, KEY_HOME = 24,
                  KEY_END = 25;
// The insets are in pixels, but VIEW_STEP is in characters.
constexpr int32_t TEXT_INSET = 5, VIEW_STEP = 5, CARET_INSET = 4;
constexpr uint8_t DISABLED_OPACITY = 150;

}  // namespace

CEdit::CEdit() {
  for (int c = 32; c < 256; ++c) m_allowed[c] = true;
}

void CEdit::Init(CImagePack* pack, int16_t px, int16_t py, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                 int16_t picture, int32_t textColor, const char* text, const CFont* font, int32_t maxLength,
                 const char* allowed) {
  SetTextAndRect(text, x1, y1, x2, y2);
  m_pack = pack;
  x = CFixed(px);
  y = CFixed(py);
  frame = CFixed(picture);
  m_textColor = textColor;
  m_font = font;
  m_maxLength = maxLength;
  kind = KIND_CUSTOM;
  // OnChar needs the font and the length limit, so the caption comes after both. It comes before
  // the allowed set, so the first text is filtered by the set in force until then.
  SetCaption(text);
  if (allowed) SetAllowedChars(allowed);
}

// Does not call Changed; Cut does so itself.
void CEdit::Reset() {
  m_text.clear();
  m_cursor = m_firstVisible = m_visibleCount = 0;
}

void CEdit::SetCaption(const char* text) {
  Reset();
  for (const char* p = text; p && *p; ++p) OnChar(static_cast<uint8_t>(*p));
  m_cursor = static_cast<int16_t>(Length());
}

// Replaces the set: null forbids every character. Text already in the field is not checked again.
// The result is the length of the list, including characters below 32, which are not taken.
int32_t CEdit::SetAllowedChars(const char* text) {
  std::fill(m_allowed + 32, m_allowed + 256, false);
  if (!text) return 0;
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (c >= 32) m_allowed[c] = true;
  }
  return static_cast<int32_t>(std::strlen(text));
}

bool CEdit::IsAllowed(int32_t character) const { return character >= 32 && character < 256 && m_allowed[character]; }

void CEdit::SetTextColor(int32_t color) {
  m_textColor = color;
  if (visible) Changed();
}

// Gives 0 without a font or when first lies outside the text. The count is not checked against the
// text's end, so the shrink methods call CutToText before measuring.
int32_t CEdit::Width(int32_t first, int32_t count) const {
  if (!m_font || first < 0 || first >= Length() || count <= 0) return 0;
  return m_font->GetTextWidthN(m_text.c_str() + first, count);
}

// The comparison is strict: with 100 pixels between the edges, text of up to 94 pixels fits.
bool CEdit::Fits(int32_t first, int32_t count) const {
  return Width(first, count) < hitRect.right - hitRect.left - TEXT_INSET;
}

// The start must be cut first, because the count's limit depends on it. With 8 characters, start
// 10 and count 8 become 8 and 0.
void CEdit::CutToText() {
  m_firstVisible = static_cast<int16_t>(std::clamp<int32_t>(m_firstVisible, 0, Length()));
  m_visibleCount = static_cast<int16_t>(std::clamp<int32_t>(m_visibleCount, 0, Length() - m_firstVisible));
}

// Each step moves the start on and lowers the count, so their sum, the right end, stays put: 0 and
// 12 with three too many become 3 and 9. If not even one character fits, the count ends at 0.
void CEdit::ShrinkFromLeft() {
  CutToText();
  while (m_visibleCount > 0 && !Fits(m_firstVisible, m_visibleCount)) {
    ++m_firstVisible;
    --m_visibleCount;
  }
}

void CEdit::ShrinkFromRight() {
  CutToText();
  while (m_visibleCount > 0 && !Fits(m_firstVisible, m_visibleCount)) --m_visibleCount;
}

// A character that is not allowed gives 0; a full field gives 1 but leaves the text unchanged.
int32_t CEdit::OnChar(int32_t character) {
  if (!IsAllowed(character)) return 0;
  if (Length() >= m_maxLength) return 1;
  const auto c = static_cast<char>(character);
  // Both tests must come before the insert, which lengthens the text.
  const bool atEnd = m_cursor >= Length();
  const bool atViewEnd = m_cursor == m_firstVisible + m_visibleCount;
  m_text.insert(static_cast<size_t>(std::clamp<int32_t>(m_cursor, 0, Length())), 1, c);
  Changed();
  if (Fits(m_firstVisible, m_visibleCount + 1)) {
    ++m_cursor;
    ++m_visibleCount;
    return 1;
  }
  ++m_cursor;
  if (atEnd) {
    // With 10 of 10 characters shown, an eleventh that does not fit gives start 1 and count 11;
    // CutToText lowers the count to 10, and more drop off the left if the new one is wide.
    ++m_firstVisible;
    ++m_visibleCount;
    ShrinkFromLeft();
  } else if (atViewEnd) {
    m_firstVisible = static_cast<int16_t>(m_firstVisible + VIEW_STEP);
    m_visibleCount = static_cast<int16_t>(Length());
    m_cursor = static_cast<int16_t>(std::min<int32_t>(m_cursor, Length()));
    ShrinkFromLeft();
  } else {
    // The view stays; what no longer fits drops off its right end.
    ShrinkFromRight();
  }
  return 1;
}

// An empty field takes no keys. A result of 1 means the key was taken, even when nothing moved, as
// for Left at the start.
int32_t CEdit::OnKeyDown(int32_t key) {
  if (m_text.empty()) return 0;
  switch (TranslateVirtualKey(key)) {
    case KEY_LEFT:
      if (m_cursor > 0) --m_cursor;
      // Stepping back at the left edge brings hidden text into view before the caret: caret and
      // start both at 7 move the start to 2. The view is then refilled to the right.
      if (m_cursor <= m_firstVisible) m_firstVisible = static_cast<int16_t>(std::max(0, m_firstVisible - VIEW_STEP));
      m_visibleCount = static_cast<int16_t>(Length());
      ShrinkFromRight();
      return 1;
    case KEY_RIGHT:
      if (m_cursor < Length() && Length() <= m_maxLength) {
        ++m_cursor;
        // A caret equal to start plus count still stands at the view's right edge, so only one
        // beyond it scrolls.
        if (m_cursor > m_firstVisible + m_visibleCount) {
          m_firstVisible = static_cast<int16_t>(std::min<int32_t>(m_firstVisible + VIEW_STEP, m_cursor));
          m_visibleCount = static_cast<int16_t>(Length());
          ShrinkFromLeft();
        }
      }
      return 1;
    // The key itself inserts nothing; the space arrives through OnChar.
    case KEY_SPACE: return 1;
    case KEY_BACKSPACE:
      if (m_cursor == 0) return 0;
      --m_cursor;
      m_text.erase(static_cast<size_t>(m_cursor), 1);
      Changed();
      // Without this step, erasing at the left edge would leave the text before the caret out of
      // sight.
      if (m_cursor <= m_firstVisible) m_firstVisible = static_cast<int16_t>(std::max(0, m_firstVisible - VIEW_STEP));
      m_visibleCount = static_cast<int16_t>(Length());
      ShrinkFromRight();
      return 1;
    case KEY_DELETE:
      if (m_cursor < Length()) {
        m_text.erase(static_cast<size_t>(m_cursor), 1);
        m_cursor = static_cast<int16_t>(std::min<int32_t>(m_cursor, Length()));
        Changed();
        // The start stays, and the characters after the erased one move in from the right.
        m_visibleCount = static_cast<int16_t>(Length());
        ShrinkFromRight();
      }
      return 1;
    case KEY_HOME:
      if (m_cursor == 0) return 0;
      m_cursor = m_firstVisible = 0;
      m_visibleCount = static_cast<int16_t>(Length());
      ShrinkFromRight();
      Changed();
      return 1;
    case KEY_END:
      if (m_cursor == Length()) return 0;
      m_cursor = static_cast<int16_t>(Length());
      // With 30 characters and 12 shown the start becomes 18; if the last 12 are wider than the
      // field, ShrinkFromLeft moves it further.
      m_firstVisible = static_cast<int16_t>(std::max(0, Length() - m_visibleCount));
      ShrinkFromLeft();
      Changed();
      return 1;
    default: return 0;
  }
}

// The caret goes before the first character whose right edge lies beyond the click. With
// hitRect.left 100 and characters 8 wide, the edges are 113 and 121, so a click at 118 lands
// before the second one shown.
int32_t CEdit::OnLButtonDown(int16_t px, int16_t) {
  if (!m_font) return 0;
  if (m_text.empty()) return 1;
  int32_t caret = m_firstVisible, right = hitRect.left + TEXT_INSET;
  for (int32_t k = m_firstVisible; k < m_firstVisible + m_visibleCount && k < Length(); ++k) {
    right += Width(k, 1);
    if (right > px) break;
    caret = k + 1;
  }
  m_cursor = static_cast<int16_t>(std::min<int32_t>(caret, Length()));
  // A click at either end of the view scrolls it towards the hidden text, if there is some on that
  // side.
  if (m_cursor >= m_firstVisible + m_visibleCount && m_cursor < Length()) {
    m_firstVisible = static_cast<int16_t>(m_firstVisible + VIEW_STEP);
    m_visibleCount = static_cast<int16_t>(Length());
    ShrinkFromLeft();
  } else if (m_cursor <= m_firstVisible && m_cursor != 0) {
    m_firstVisible = static_cast<int16_t>(std::max(0, m_firstVisible - VIEW_STEP));
    ShrinkFromRight();
  }
  Changed();
  return 1;
}

// Inserts at the caret and stops at length or at a zero byte, whichever comes first. Line breaks
// are dropped by OnChar, as they are below 32. The result is 1 even if no character was accepted.
int32_t CEdit::Paste(const char* text, int32_t length) {
  if (!text || length <= 0) return 0;
  for (int32_t i = 0; i < length && text[i]; ++i) OnChar(static_cast<uint8_t>(text[i]));
  return 1;
}

int32_t CEdit::Copy(char* buffer, int32_t size) {
  if (!buffer || m_text.empty() || size <= 0) return 0;
  const size_t n = std::min(m_text.size(), static_cast<size_t>(size));
  std::memcpy(buffer, m_text.data(), n);
  buffer[n] = '\0';
  return 1;
}

// The text is cleared only after Copy succeeds, so a null buffer or a size of 0 loses nothing.
int32_t CEdit::Cut(char* buffer, int32_t size) {
  if (!Copy(buffer, size)) return 0;
  Reset();
  Changed();
  return 1;
}

void CEdit::Update() {
  // Counts down to -10; the next step turns -11 into 11, so a cycle lasts 22 updates. It stands
  // still while the field is not highlighted.
  if (IsHighlighted() && --m_blink < -10) m_blink = static_cast<int16_t>(-m_blink);
  const CImage* picture = m_pack && frame.ToInt() >= 0 ? m_pack->GetImage(frame.ToInt()) : nullptr;
  if (picture) {
    rect.SetPosSize(PosX(), PosY(), picture->width, picture->height);
    // The text area may reach beyond the picture, so the control's rectangle covers both.
    UnionRect(rect, rect, hitRect);
  } else {
    rect = hitRect;
  }
  if (visible) Changed();
}

// Anchor 1 centres the visible slice: 80 pixels of text in a width of 200 start 60 from the left
// edge.
int32_t CEdit::TextLeft() const {
  if (anchor == 1 && m_font) {
    return hitRect.left + (hitRect.Width() - Width(m_firstVisible, m_visibleCount)) / 2;
  }
  return hitRect.left + TEXT_INSET;
}

// Width gives 0 for a count of zero or less, so a caret at or before the first visible character
// sits at the text's left edge.
int32_t CEdit::CaretX() const { return TextLeft() + Width(m_firstVisible, m_cursor - m_firstVisible); }

void CEdit::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible || !m_font) return;
  const int opacity = IsDisabled() ? DISABLED_OPACITY : 255;
  if (const CImage* picture = m_pack && frame.ToInt() >= 0 ? m_pack->GetImage(frame.ToInt()) : nullptr) {
    DrawControlPicture(target, picture, PosX(), PosY(), opacity, &clip);
  }
  CRect field;
  if (!IntersectRect(field, hitRect, clip)) return;
  // Centres the font's height plus 2: edges 100 and 130 with a height of 14 give (230 - 16) / 2 =
  // 107.
  const int32_t top = (hitRect.top + hitRect.bottom - (m_font->GetHeight() + 2)) / 2;
  // substr throws when its start is past the end, and a negative count would turn into a huge one,
  // so both are bounded.
  const std::string shown = m_text.substr(static_cast<size_t>(std::min<int32_t>(m_firstVisible, Length())),
                                          static_cast<size_t>(std::max<int16_t>(m_visibleCount, 0)));
  const CRect fontClip = FontClip(field);
  m_font->DrawText(target, TextLeft(), top, shown.c_str(), m_textColor, opacity, &fontClip);
  if (!CaretShown()) return;
  const int caret = CaretX();
  for (int dx = 0; dx < 2; ++dx) {
    // DrawLine24 cuts only to the image, so each of the caret's two columns is checked against the
    // field here.
    if (caret + dx < field.left || caret + dx > field.right) continue;
    DrawLine24(target, caret + dx, std::max<int>(hitRect.top + CARET_INSET, field.top), caret + dx,
               std::min<int>(hitRect.bottom - CARET_INSET, field.bottom), m_textColor);
  }
}
