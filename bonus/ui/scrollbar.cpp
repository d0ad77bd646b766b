/*
 * Implements a scroll bar and a list box that owns one. The bar holds a position within a range
 * and works out the rectangles of its parts from hitRect and that position whenever it draws or
 * tests the mouse. A press sets held or drag flags, Update steps the position while an arrow is
 * held, and a release clears the flags. In the list box, m_topRow and the bar's position describe
 * the same thing: Select and AddItem write the row into the bar, while mouse handling and Update
 * read it back.
 */
#include "bonus/ui/scrollbar.h"

#include <algorithm>
#include <cstring>

#include "bonus/engine/blitters.h"
#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/keys.h"

namespace {

// Codes compared with the result of TranslateVirtualKey. They are also stored in m_heldKey, where
// 0 means that nothing is held.
constexpr int32_t KEY_UP = 2, KEY_DOWN = 7;
constexpr uint8_t DISABLED_OPACITY = 150;
constexpr int32_t ROW_INSET = 5;
// Other alignment values, including the 12 used for a column without an entry, leave a field
// starting at its column's x.
constexpr uint8_t ALIGN_CENTRE = 1, ALIGN_RIGHT = 13;

// A part without a picture gets zero width and height, so layout code need not test for it.
CRect SizedAt(int left, int top, const CImage* picture) {
  CRect r;
  r.SetPosSize(static_cast<int16_t>(left), static_cast<int16_t>(top), picture ? picture->width : 0,
               picture ? picture->height : 0);
  return r;
}

// Out of order: the first character that differs, spaces and tabs skipped
// in both, is larger in a (signed 8-bit codes).
bool OutOfOrder(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && (a[i] == ' ' || a[i] == '\t')) ++i;
    while (j < b.size() && (b[j] == ' ' || b[j] == '\t')) ++j;
    // A string that runs out counts as in order, so "ab" and "abc" are not swapped whichever comes
    // first. Equal strings end here too, which keeps Sort from swapping them endlessly.
    if (i >= a.size() || j >= b.size()) return false;
    // As a signed value the byte 0xE4 is -28, so characters above 127 sort before the ASCII
    // letters.
    const auto ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[j]);
    if (ca != cb) return ca > cb;
    ++i, ++j;
  }
}

}  // namespace

// A negative index stands for a part the bar does not have and gives null, as does a missing pack.
const CImage* CScrollBar::Picture(int16_t index) const {
  return m_pack && index >= 0 ? m_pack->GetImage(index) : nullptr;
}

void CScrollBar::Init(CImagePack* pack, int16_t px, int16_t py, int16_t track, int16_t thumb, int16_t firstArrow,
                      int16_t secondArrow, int32_t minimum, int32_t maximum, int32_t position, int32_t step) {
  m_pack = pack;
  m_track = track;
  m_thumb = thumb;
  m_firstArrow = firstArrow;
  m_secondArrow = secondArrow;
  m_minimum = minimum;
  m_maximum = maximum;
  m_position = position;
  m_step = m_pageStep = step;
  kind = KIND_CUSTOM;
  x = CFixed(px);
  y = CFixed(py);
  const CImage *t = Picture(track), *th = Picture(thumb), *a1 = Picture(firstArrow), *a2 = Picture(secondArrow);
  const int w = t ? t->width : 0, h = t ? t->height : 0;
  // The flags are cleared before the shape is judged, because Vertical() and HasArrows() read them
  // further down. A 16 by 200 track is vertical, a 200 by 16 or a square one horizontal. Arrows
  // count only when both pictures exist; with one alone the bar has none.
  m_flags = 0;
  if (w < h) m_flags |= VERTICAL;
  if (a1 && a2) m_flags |= ARROWS;
  int width = w, height = h;
  if (HasArrows()) {
    width = std::max({w, static_cast<int>(a1->width), static_cast<int>(a2->width)});
    if (!Vertical()) height = h + a1->height + a2->height;
  }
  if (th && th->height >= height) height = th->height;
  hitRect.SetPosSize(px, py, static_cast<int16_t>(width + 1), static_cast<int16_t>(height + 1));
  rect = hitRect;
  SetNormal();
}

// Nothing is cached: the result holds for the present position and hitRect only, so call it again
// after either changes.
CScrollBar::Layout CScrollBar::ComputeLayout() const {
  Layout layout;
  const CImage *t = Picture(m_track), *th = Picture(m_thumb), *a1 = Picture(m_firstArrow), *a2 = Picture(m_secondArrow);
  layout.track = SizedAt(0, 0, t);
  layout.track.AlignTo(hitRect, 1, 0);
  const bool arrows = HasArrows() && a1 && a2;
  // An empty range, as a list sets in Reset, would divide by zero below; 1 keeps the thumb at the
  // start instead.
  const int range = std::max(1, m_maximum - m_minimum);
  const int thumbW = th ? th->width : 0, thumbH = th ? th->height : 0;
  if (Vertical()) {
    int travel = hitRect.Height();
    int offset = 0;
    if (arrows) {
      layout.track.top = static_cast<int16_t>(layout.track.top + a1->height);
      layout.track.bottom = static_cast<int16_t>(layout.track.bottom - a1->height);
      // The arrows are centred across the track's width, since they may be wider or narrower than
      // it.
      const int across = layout.track.left + layout.track.Width() / 2;
      layout.first = SizedAt(across - a1->width / 2, hitRect.top, a1);
      layout.second = SizedAt(across - a2->width / 2, hitRect.bottom - a2->height + 1, a2);
      travel -= a1->height + a2->height;
      offset = a1->height;
    }
    layout.travel = travel;
    // The thumb moves over the travel less its own length, so at the maximum it ends where the
    // travel ends. With range 0 to 10, position 5, 100 pixels of travel, a thumb of 20 and a first
    // arrow of 15, it stands 5 * 80 / 10 + 15 = 55 pixels below the top.
    layout.thumb = SizedAt(hitRect.left, hitRect.top + (m_position - m_minimum) * (travel - thumbH) / range + offset, th);
  } else {
    int travel = hitRect.Width();
    int offset = 0;
    if (arrows) {
      layout.track.left = static_cast<int16_t>(layout.track.left + a1->width);
      layout.track.right = static_cast<int16_t>(layout.track.right - a1->width);
      const int across = layout.track.top + layout.track.Height() / 2;
      layout.first = SizedAt(hitRect.left, across - a1->height / 2, a1);
      layout.second = SizedAt(hitRect.right - a2->width + 1, across - a2->height / 2, a2);
      travel -= a1->width + a2->width;
      offset = a1->width;
    }
    layout.travel = travel;
    layout.thumb = SizedAt(hitRect.left + (m_position - m_minimum) * (travel - thumbW) / range + offset, hitRect.top + 1, th);
  }
  return layout;
}

// Update steps on either the key or the flag, so both must go together. The shape bits VERTICAL
// and ARROWS stay. m_dragging is not touched here; the mouse handlers reset it themselves.
void CScrollBar::ClearHeld() {
  m_heldKey = 0;
  m_flags &= ~(TRACK_DRAG | THUMB_DRAG | FIRST_HELD | SECOND_HELD);
}

// Each call while an arrow is held moves one step, so the scrolling speed follows the rate of
// calls. The key and the arrow picture share this path.
void CScrollBar::Update() {
  if (m_heldKey == KEY_UP || (m_flags & FIRST_HELD)) {
    SetPosition(m_position - m_step);
  } else if (m_heldKey == KEY_DOWN || (m_flags & SECOND_HELD)) {
    SetPosition(m_position + m_step);
  }
  rect = hitRect;
}

void CScrollBar::SetPosition(int32_t value) {
  // With a maximum below the minimum the minimum wins; std::clamp would be undefined for such a
  // range.
  m_position = std::max(m_minimum, std::min(value, m_maximum));
  MarkChanged();
}

void CScrollBar::SetRange(int32_t minimum, int32_t maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  m_position = std::max(m_minimum, std::min(m_position, m_maximum));
}

void CScrollBar::SetStep(int32_t step) {
  // A negative step is ignored and the old one kept; zero is accepted and stops the arrows from
  // moving the position.
  if (step >= 0) m_step = step;
}

// Only records which arrow is held; the position moves at the next Update. A mouse press on an
// arrow differs in calling Update at once.
int32_t CScrollBar::OnKeyDown(int32_t key) {
  if (IsDisabled() || IsHidden()) return 0;
  ClearHeld();
  const int32_t code = TranslateVirtualKey(key);
  if (code == KEY_UP) {
    m_heldKey = KEY_UP;
    m_flags |= FIRST_HELD;
    return 1;
  }
  if (code == KEY_DOWN) {
    m_heldKey = KEY_DOWN;
    m_flags |= SECOND_HELD;
    return 1;
  }
  return 0;
}

// The key released is not looked at: letting go of any key ends the stepping.
int32_t CScrollBar::OnKeyUp(int32_t) {
  ClearHeld();
  return 0;
}

int32_t CScrollBar::OnLButtonDown(int16_t px, int16_t py) {
  if (IsDisabled() || IsHidden()) return 0;
  ClearHeld();
  m_dragging = false;
  const Layout layout = ComputeLayout();
  if (HasArrows() && layout.first.Contains(px, py)) {
    m_heldKey = KEY_UP;
    m_flags |= FIRST_HELD;
    Update();
    return 1;
  }
  if (HasArrows() && layout.second.Contains(px, py)) {
    m_heldKey = KEY_DOWN;
    m_flags |= SECOND_HELD;
    Update();
    return 1;
  }
  // The thumb lies over the track, so it is tested first; otherwise pressing it would count as a
  // press on the track and move the position at once.
  if (layout.thumb.Contains(px, py)) {
    m_flags |= THUMB_DRAG;
    m_dragging = true;
    return 1;
  }
  if (layout.track.Contains(px, py)) {
    m_flags |= TRACK_DRAG;
    // Must be set before the call below, since OnMouseMove leaves the position alone while no drag
    // is on.
    m_dragging = true;
    OnMouseMove(px, py);
    return 1;
  }
  MarkChanged();
  return 0;
}

int32_t CScrollBar::OnMouseMove(int16_t px, int16_t py) {
  if (IsDisabled() || IsHidden()) return 0;
  if (!m_dragging) return 1;
  const Layout layout = ComputeLayout();
  const CImage *th = Picture(m_thumb), *a1 = Picture(m_firstArrow), *a2 = Picture(m_secondArrow);
  const bool arrows = HasArrows() && a1 && a2;
  int travel, along;
  if (Vertical()) {
    travel = layout.track.Height() - (th ? th->height : 0) - (arrows ? a1->height + a2->height : 0);
    along = py - layout.track.top;
  } else {
    travel = layout.track.Width() - (th ? th->width : 0) - (arrows ? a1->width + a2->width : 0);
    along = px - layout.track.left;
  }
  // A pointer beyond either end gives a value outside the range, which SetPosition clamps. Without
  // any travel the position stays as it is.
  if (travel > 0) SetPosition(m_minimum + (m_maximum - m_minimum) * along / travel);
  return 1;
}

int32_t CScrollBar::OnLButtonUp(int16_t, int16_t) {
  if (IsDisabled() || IsHidden()) return 0;
  ClearHeld();
  m_dragging = false;
  MarkChanged();
  return 1;
}

void CScrollBar::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible) return;
  const int opacity = IsDisabled() ? DISABLED_OPACITY : 255;
  const Layout layout = ComputeLayout();
  // The track keeps to its rectangle, which the arrows shorten.
  CRect trackClip;
  if (IntersectRect(trackClip, layout.track, clip)) {
    DrawControlPicture(target, Picture(m_track), layout.track.left, layout.track.top, opacity, &trackClip);
  }
  DrawControlPicture(target, Picture(m_thumb), layout.thumb.left, layout.thumb.top, opacity, &clip);
  if (!HasArrows()) return;
  // The pressed look of an arrow is the picture right after its normal one in the pack, so the two
  // must stay neighbours there.
  const int16_t first = static_cast<int16_t>(m_firstArrow + ((m_flags & FIRST_HELD) ? 1 : 0));
  const int16_t second = static_cast<int16_t>(m_secondArrow + ((m_flags & SECOND_HELD) ? 1 : 0));
  DrawControlPicture(target, Picture(first), layout.first.left, layout.first.top, opacity, &clip);
  DrawControlPicture(target, Picture(second), layout.second.left, layout.second.top, opacity, &clip);
}

const CImage* CListBox::Picture(int16_t index) const {
  return m_pack && index >= 0 ? m_pack->GetImage(index) : nullptr;
}

void CListBox::Init(CImagePack* pack, const CFont* font, int16_t px, int16_t py, int16_t barX, int16_t barY,
                    const CRect& textArea, int32_t rowSpacing, const Look& look, int32_t textColor,
                    int32_t selectedColor, const std::vector<int16_t>& columnX, const std::vector<uint8_t>& columnAlign) {
  m_pack = pack;
  m_font = font;
  m_look = look;
  m_textColor = textColor;
  m_selectedColor = selectedColor;
  m_rowSpacing = rowSpacing;
  m_textRect = textArea;
  x = CFixed(px);
  y = CFixed(py);
  // The range 0 to 10 and position 5 are only starting values; Reset and AddItem replace them. The
  // step of 1 is one row. The bar must be set up before its hitRect joins the union below.
  m_scrollBar.Init(pack, barX, barY, look.track, look.thumb, look.firstArrow, look.secondArrow, 0, 10, 5, 1);
  const CImage* background = Picture(look.background);
  CRect list;
  list.SetPosSize(px, py, background ? background->width : textArea.Width(),
                  background ? background->height : textArea.Height());
  // The list's hit area covers background, rows and bar together, as the bar is not a control of
  // the dialog by itself but gets its mouse input from the list.
  UnionRect(hitRect, list, m_textRect);
  UnionRect(hitRect, hitRect, m_scrollBar.hitRect);
  rect = hitRect;
  kind = KIND_CUSTOM;
  visible = 1;
  m_columnX = columnX;
  m_columnAlign = columnAlign;
}

int32_t CListBox::Pitch() const {
  // A list without its font and without spacing still has rows of a pixel.
  return std::max(1, (m_font ? m_font->GetHeight() : 0) + m_rowSpacing);
}

// Counts whole rows only: an area 100 high with a font of 14 and a spacing of 2 has a pitch of 16
// and shows 6 rows.
int32_t CListBox::VisibleRows() const { return std::max(0, static_cast<int32_t>(m_textRect.Height()) / Pitch()); }

void CListBox::Reset() {
  m_items.clear();
  m_selected = -1;
  m_topRow = 0;
  // The range is emptied first, so that the position set next is clamped to the new limits.
  m_scrollBar.SetRange(0, 0);
  m_scrollBar.SetPosition(0);
  MarkChanged();
}

void CListBox::AddItem(const char* text) {
  if (!text) return;
  m_items.emplace_back(text);
  MarkChanged();
  // The maximum is the top row that still fills the area: 12 items with 10 visible rows give a
  // range of 0 to 2. Top row and bar position then return to 0 together so that they agree.
  if (Scrolls()) m_scrollBar.SetRange(0, GetCount() - VisibleRows());
  m_topRow = 0;
  m_scrollBar.SetPosition(0);
}

// Passes of neighbour swaps run until one makes no change, and rows that compare alike keep their
// order. The selection is an index and does not follow its text.
void CListBox::Sort() {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 1; i < m_items.size(); ++i) {
      if (!OutOfOrder(m_items[i - 1], m_items[i])) continue;
      std::swap(m_items[i - 1], m_items[i]);
      swapped = true;
    }
  }
  MarkChanged();
}

// The pointer belongs to the stored string, so use it before the list is changed.
const char* CListBox::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].c_str() : nullptr;
}

void CListBox::Select(int32_t index) {
  SetValue(index != m_selected ? 1 : 0);
  // An empty list is handled apart, because std::clamp must not be given an upper bound of -1
  // below its lower bound of 0.
  index = GetCount() == 0 ? -1 : std::clamp(index, 0, GetCount() - 1);
  MarkChanged();
  const int32_t v = VisibleRows();
  // Leaving the window moves it by about a page. With 20 items and 5 visible rows, going from row
  // 4 to 5 makes 5 the top row, and going back to 4 makes 0 the top row. The clamp below keeps the
  // last page full, so selecting row 18 gives top row 15.
  if (index >= m_topRow + v) {
    m_topRow = index;
  } else if (index < m_topRow) {
    m_topRow = index - v + 1;
  }
  m_topRow = std::max(0, std::min(m_topRow, GetCount() - v));
  m_selected = index;
  m_scrollBar.SetPosition(m_topRow);
}

int32_t CListBox::OnKeyDown(int32_t key) {
  if (IsDisabled() || IsHidden()) return 0;
  const int32_t code = TranslateVirtualKey(key);
  if (code == KEY_UP) {
    Select(m_selected - 1);
    return 1;
  }
  if (code == KEY_DOWN) {
    Select(m_selected + 1);
    return 1;
  }
  return 0;
}

int32_t CListBox::OnLButtonDown(int16_t px, int16_t py) {
  const int32_t pitch = Pitch();
  // Rows are tested before the bar, so where the two overlap the row gets the click.
  for (int32_t i = 0; i < GetCount() - m_topRow; ++i) {
    const int32_t top = m_textRect.top + i * pitch;
    if (top > m_textRect.bottom) break;  // rows below the text area are not shown
    const CRect row(m_textRect.left, static_cast<int16_t>(top), static_cast<int16_t>(m_textRect.right - m_rowSpacing),
                    static_cast<int16_t>(top + pitch));
    if (!row.Contains(px, py)) continue;
    Select(m_topRow + i);
    return 1;
  }
  if (!m_scrollBar.OnLButtonDown(px, py)) return 0;
  const uint32_t flags = m_scrollBar.GetFlags();
  // The bar has already moved its own position during the press. Select overwrites it with the top
  // row that the new selection needs, so an arrow click moves the selection by one.
  if (flags & CScrollBar::FIRST_HELD) {
    Select(m_selected - 1);
  } else if (flags & CScrollBar::SECOND_HELD) {
    Select(m_selected + 1);
  } else if (flags & CScrollBar::TRACK_DRAG) {
    m_topRow = m_scrollBar.GetPosition();
    // After a jump on the track the selection is pulled to the nearest visible row: with rows 10
    // to 14 in view, 3 becomes 10 and 18 becomes 14. A selection of -1 stays.
    const int32_t last = m_topRow + VisibleRows() - 1;
    if (m_selected > last) m_selected = last;
    if (m_selected >= 0 && m_selected < m_topRow) m_selected = m_topRow;
    MarkChanged();
  }
  return 0;
}

int32_t CListBox::OnMouseMove(int16_t px, int16_t py) {
  if (Scrolls()) {
    m_scrollBar.OnMouseMove(px, py);
    // The bar ignores movement without a drag, so this then reads back an unchanged position. The
    // selection is left alone and may scroll out of view.
    m_topRow = m_scrollBar.GetPosition();
  }
  MarkChanged();
  return 1;
}

int32_t CListBox::OnLButtonUp(int16_t px, int16_t py) {
  if (Scrolls()) {
    m_scrollBar.OnLButtonUp(px, py);
    m_topRow = m_scrollBar.GetPosition();
  }
  return 1;
}

void CListBox::Update() {
  rect = hitRect;
  m_scrollBar.Update();
  // Rows follow a held arrow of the bar.
  if (Scrolls() && m_scrollBar.GetPosition() != m_topRow) {
    m_topRow = m_scrollBar.GetPosition();
    MarkChanged();
  }
}

// With the area's left at 20 and a bullet 12 wide, text starts at 20 + 5 + 12 + 5 = 42; without a
// bullet at 25.
int32_t CListBox::RowTextLeft() const {
  const CImage* bullet = Picture(m_look.bullet);
  return m_textRect.left + ROW_INSET + (bullet ? bullet->width + ROW_INSET : 0);
}

// The column's x is the left edge, middle or right edge of the field by its alignment: at x 100 a
// field 30 wide starts at 100, 85 or 70. A column beyond the given offsets starts at the row's
// left.
int32_t CListBox::ColumnLeft(int32_t rowLeft, size_t j, int32_t fieldWidth) const {
  const int32_t left = rowLeft + (j < m_columnX.size() ? m_columnX[j] : 0);
  const uint8_t align = j < m_columnAlign.size() ? m_columnAlign[j] : 12;
  if (align == ALIGN_CENTRE) return left - fieldWidth / 2;
  if (align == ALIGN_RIGHT) return left - fieldWidth;
  return left;
}

void CListBox::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible) return;
  const int opacity = IsDisabled() ? DISABLED_OPACITY : 255;
  DrawControlPicture(target, Picture(m_look.background), PosX(), PosY(), opacity, &clip);
  if (Scrolls()) {
    // The bar is not told when the list is enabled or disabled, so its state is matched here
    // before it draws.
    if (IsDisabled()) {
      m_scrollBar.SetDisabled();
    } else {
      m_scrollBar.SetNormal();
    }
    m_scrollBar.Draw(target, clip);
  }
  CRect area;
  if (!IntersectRect(area, m_textRect, clip)) return;
  const int32_t pitch = Pitch(), v = VisibleRows();
  const int32_t selectionTop = m_textRect.top + (m_selected - m_topRow) * pitch;
  // The selection picture is drawn only when its whole row lies within the area, and before the
  // text so that the text stays on top.
  if (m_selected >= m_topRow && selectionTop + pitch - 1 <= m_textRect.bottom) {
    DrawControlPicture(target, Picture(m_look.selection), hitRect.left, selectionTop, opacity, &area);
  }
  if (!m_font) return;
  const CRect fontClip = FontClip(area);
  const int32_t textLeft = RowTextLeft();
  for (int32_t k = m_topRow; k < m_topRow + v && k < GetCount(); ++k) {
    const int32_t top = m_textRect.top + (k - m_topRow) * pitch;
    const bool chosen = k == m_selected;
    if (m_look.bullet >= 0) {
      DrawControlPicture(target, Picture(static_cast<int16_t>(m_look.bullet + (chosen ? 1 : 0))),
                         m_textRect.left + ROW_INSET, top, opacity, &area);
    }
    const int32_t colour = chosen ? m_selectedColor : m_textColor;
    const std::string& row = m_items[static_cast<size_t>(k)];
    if (m_columnX.empty()) {
      m_font->DrawText(target, textLeft, top, row.c_str(), colour, opacity, &fontClip);
      continue;
    }
    size_t start = 0;
    // The test allows start to equal the size, so a trailing tab still yields an empty last field.
    // For "ab\tc" the fields start at 0 and 3; then start becomes 5, past the size of 4, and the
    // loop ends.
    for (size_t j = 0; start <= row.size(); ++j) {
      size_t end = row.find('\t', start);
      if (end == std::string::npos) end = row.size();
      const std::string field = row.substr(start, end - start);
      const int32_t left = ColumnLeft(textLeft, j, m_font->GetTextWidth(field.c_str()));
      m_font->DrawText(target, left, top, field.c_str(), colour, opacity, &fontClip);
      start = end + 1;
    }
  }
}
