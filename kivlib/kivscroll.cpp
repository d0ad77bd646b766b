/*
 * Builds a scrolling list box from five parts: background, track, two arrows and a thumb. The
 * parts turn mouse input into calls on the box, which keeps its place in firstVisibleItem, the
 * index of the item in row 0. Arrow and track clicks go through Scroll, which changes that index,
 * places the thumb and redraws; a thumb drag runs the other way, with SyncFromThumb deriving the
 * index from the thumb. Refresh draws the rows and decides whether arrows and thumb are usable.
 * Init has to come first, as it places the parts and sets the thumb's travel.
 */
#include "kivlib/kivscroll.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/osutil.h"

namespace {

// The arrows' auto-repeat: the first repeat after 20 ticks, then every 10.
constexpr int ARROW_REPEAT_DELAY = 20;
constexpr int ARROW_REPEAT_INTERVAL = 10;

}  // namespace

// ---------------------------------------------------------------------------
kivScrollRect::kivScrollRect(kivScrollBox* box) : m_poBox(box) {}
kivScrollRect::~kivScrollRect() = default;

void kivScrollRect::LeftMouseDown(kivEvent& event) { m_poBox->OnTrackClick(event); }

// ---------------------------------------------------------------------------
kivScrollButton::kivScrollButton(kivScrollBox* box, int direction) : m_poBox(box), m_nDirection(direction) {}
kivScrollButton::~kivScrollButton() = default;

void kivScrollButton::Click() { m_poBox->Scroll(m_nDirection == SCROLL_BACK, 1); }

// ---------------------------------------------------------------------------
kivScrollThumb::kivScrollThumb(kivScrollBox* box) : m_poBox(box) {}
kivScrollThumb::~kivScrollThumb() = default;

// Both are plane positions along the box's axis, not offsets: Init adds the box's x or y before
// calling.
void kivScrollThumb::SetTravel(int start, int end) {
  m_nTravelStart = start;
  m_nTravelEnd = end;
}

int kivScrollThumb::GetPosition() { return m_poBox->IsHorizontal() ? GetX() : GetY(); }

void kivScrollThumb::SetPosition(int position) {
  if (m_poBox->IsHorizontal())
    MoveTo(position, GetY());
  else
    MoveTo(GetX(), position);
}

bool kivScrollThumb::WantsEvent(kivEvent& event) { return m_poBox->IsEnabled() && kivProp::WantsEvent(event); }

void kivScrollThumb::LeftMouseDown(kivEvent& event) {
  MouseDown(event);
  event.m_bClaimed = true;
  // Keeps the grabbed spot under the pointer: a thumb at 100 pressed at 104 stores 4, so a move to
  // 150 puts it at 146.
  if (m_poBox->IsHorizontal())
    m_nDragOffsetX = event.m_nX - GetX();
  else
    m_nDragOffsetY = event.m_nY - GetY();
}

void kivScrollThumb::MouseMove(kivEvent& event) {
  if (!m_bLeftDown) return;
  const int position =
      m_poBox->IsHorizontal() ? event.m_nX - m_nDragOffsetX : event.m_nY - m_nDragOffsetY;
  SetPosition(std::max(m_nTravelStart, std::min(position, m_nTravelEnd)));
  m_poBox->SyncFromThumb();
  event.m_bClaimed = true;
}

void kivScrollThumb::LeftMouseUp(kivEvent& event) {
  MouseUp(event);
  event.m_bClaimed = true;
  // Picks the nearest item, then snaps the thumb to that item's place: with travel 0 to 100 and a
  // largest first item of 4, a release at 60 gives 60 / 25 = 2.4, so item 2 and position 50.
  m_poBox->SyncFromThumb();
  m_poBox->PositionThumb(m_poBox->GetFirstVisibleItem());
}

// ---------------------------------------------------------------------------
kivScrollBox::kivScrollBox()
    : m_poBackground(MakeWidgetPart(new kivProp)),
      m_poTrack(MakeWidgetPart(new kivScrollRect(this))),
      m_poForwardArrow(MakeWidgetPart(new kivScrollButton(this, SCROLL_FORWARD))),
      m_poBackArrow(MakeWidgetPart(new kivScrollButton(this, SCROLL_BACK))),
      m_poThumb(MakeWidgetPart(new kivScrollThumb(this))) {
  m_poForwardArrow->SetRepeat(ARROW_REPEAT_DELAY, ARROW_REPEAT_INTERVAL);
  m_poBackArrow->SetRepeat(ARROW_REPEAT_DELAY, ARROW_REPEAT_INTERVAL);
}

kivScrollBox::~kivScrollBox() {
  delete m_poThumb;
  delete m_poBackArrow;
  delete m_poForwardArrow;
  delete m_poTrack;
  delete m_poBackground;
}

// The dx and dy values, thumbOffset and the travel limits are relative to x, y. The box needs its
// own plane beforehand, because that plane is handed on to the parts.
void kivScrollBox::Init(int view, int x, int y, int priority, int orientation, int forwardArrowView,
                        int forwardArrowDx, int forwardArrowDy, int backArrowView, int backArrowDx, int backArrowDy,
                        int thumbView, int thumbOffset, int travelStart, int travelEnd, int trackDx, int trackDy,
                        int trackWidth, int trackHeight, int id) {
  InitAt(x, y, priority, id);
  m_nOrientation = orientation;
  for (kivFeature* part : std::initializer_list<kivFeature*>{m_poBackground, m_poTrack, m_poForwardArrow,
                                                             m_poBackArrow, m_poThumb})
    part->SetPlane(m_poPlane);
  m_poBackground->SetViewAndInit(view, x, y, priority, -1);
  if (view == 0) m_poBackground->Hide();
  m_poTrack->InitRect(trackWidth, trackHeight, x + trackDx, y + trackDy, priority + 1, -1);
  m_poForwardArrow->SetViewAndInit(forwardArrowView, x + forwardArrowDx, y + forwardArrowDy, priority + 2, -1);
  m_poBackArrow->SetViewAndInit(backArrowView, x + backArrowDx, y + backArrowDy, priority + 2, -1);
  if (IsHorizontal()) {
    m_poThumb->SetTravel(x + travelStart, x + travelEnd);
    m_poThumb->SetViewAndInit(thumbView, x + travelStart, y + thumbOffset, priority + 3, -1);
  } else {
    m_poThumb->SetTravel(y + travelStart, y + travelEnd);
    m_poThumb->SetViewAndInit(thumbView, x + thumbOffset, y + travelStart, priority + 3, -1);
  }
}

// A hidden or disabled box keeps its arrows off and its thumb out of sight
// whatever its items do; Show and Enable bring them back.
void kivScrollBox::Enable() {
  m_bEnabled = true;
  // The item count is not consulted here; the next Refresh hides the thumb and disables the arrows
  // again when the items fit.
  if (IsShown()) m_poThumb->Show();
  m_poForwardArrow->Enable();
  m_poBackArrow->Enable();
}

void kivScrollBox::Disable() {
  // Refresh reads this flag, so redrawing a disabled box does not bring the controls back.
  m_bEnabled = false;
  m_poThumb->Hide();
  m_poForwardArrow->Disable();
  m_poBackArrow->Disable();
}

int kivScrollBox::GetNumItems() { return 0; }
int kivScrollBox::GetNumVisibleItems() { return 0; }
bool kivScrollBox::CanScrollWhenFull() { return false; }
void kivScrollBox::DrawItem(int, int) {}
void kivScrollBox::ClearRow(int) {}

void kivScrollBox::ClearSelection() {
  m_nSelection = -1;
  Refresh();
}

void kivScrollBox::OnSelectionChanged() {
  if (m_poPlane) m_poPlane->ListChanged(GetID());
}

void kivScrollBox::Refresh() {
  const int rows = GetNumVisibleItems();
  if (rows == 0) return;
  const int count = GetNumItems();
  if (count > rows && m_bEnabled) {
    m_poForwardArrow->Enable();
    m_poBackArrow->Enable();
    if (IsShown()) m_poThumb->Show();
  } else {
    m_poForwardArrow->Disable();
    m_poBackArrow->Disable();
    m_poThumb->Hide();
  }
  // Rows beyond the last item are cleared, or old contents would remain: with 5 items, 4 rows and
  // first item 3, rows 0 and 1 are drawn, 2 and 3 cleared.
  for (int row = 0, item = firstVisibleItem; item < firstVisibleItem + rows; ++row, ++item) {
    if (item < count)
      DrawItem(item, row);
    else
      ClearRow(row);
  }
}

int kivScrollBox::GetMaxFirstVisible() { return std::max(0, GetNumItems() - GetNumVisibleItems()); }

int kivScrollBox::GetThumbTravel() const { return m_poThumb->GetTravelEnd() - m_poThumb->GetTravelStart(); }

bool kivScrollBox::IsItemVisible(int index) {
  return firstVisibleItem <= index && index < firstVisibleItem + GetNumVisibleItems();
}

// Stops at either end. With 10 items, 4 rows and first item 4, forward by 2 gives 6; forward by 3
// tests 4 + 3 + 3 = 10, which is not below 10, so the last full page at 6 is used.
void kivScrollBox::Scroll(bool back, int count) {
  if (GetMaxFirstVisible() == 0 && !CanScrollWhenFull()) return;
  const int items = GetNumItems();
  const int rows = GetNumVisibleItems();
  const int before = firstVisibleItem;
  if (back)
    firstVisibleItem = std::max(0, firstVisibleItem - count);
  else if (firstVisibleItem + count + rows - 1 < items)
    firstVisibleItem += count;
  else
    firstVisibleItem = items - rows;
  if (firstVisibleItem == before) return;
  if (firstVisibleItem < 0 || firstVisibleItem > items - 1)
    Assert("firstVisibleItem >= 0 && firstVisibleItem <= (GetNumItems() - 1)", __FILE__, __LINE__);
  PositionThumb(firstVisibleItem);
  Refresh();
}

// Moves only the thumb and leaves firstVisibleItem alone. With travel 20 to 120, a largest first
// item of 6 and first 2, the position is 20 + 200 / 6 = 53.
void kivScrollBox::PositionThumb(int first) {
  int position = m_poThumb->GetTravelStart();
  const int maxFirst = GetMaxFirstVisible();
  // The last page gets the exact travel end, free of rounding. The test for 0 keeps the thumb at
  // the start when the items fit and the difference is 0 or less.
  if (first != 0 && first >= GetNumItems() - GetNumVisibleItems())
    position = m_poThumb->GetTravelEnd();
  else if (maxFirst != 0)
    position += first * GetThumbTravel() / maxFirst;
  m_poThumb->SetPosition(position);
}

void kivScrollBox::SyncFromThumb() {
  const int offset = m_poThumb->GetPosition() - m_poThumb->GetTravelStart();
  if (firstVisibleItem >= GetNumItems()) firstVisibleItem = 0;
  const int maxFirst = GetMaxFirstVisible();
  const int travel = GetThumbTravel();
  // Without travel the thumb says nothing about the window.
  if (maxFirst != 0 && travel > 0) {
    const double step = static_cast<double>(travel) / maxFirst;
    // Rounding to the nearest item undoes the truncation in PositionThumb: offset 33 of 100 with 6
    // steps is 1.98, so item 2 again.
    const double g = offset / step;
    const double whole = std::floor(g);
    const int first = static_cast<int>(g - whole < 0.5 ? whole : std::ceil(g));
    firstVisibleItem = std::max(0, std::min(first, maxFirst));
  }
  Refresh();
}

void kivScrollBox::ScrollToItem(int index) {
  if (IsItemVisible(index)) return;
  // An item below the window becomes the first row if a full page starts there, else the last page
  // is shown. With 10 items, 4 rows and first item 0, index 5 scrolls by 5; index 8 asks for 10 +
  // 1 - 0 - 4 = 7, one too many, and Scroll settles on 6.
  const int rows = GetNumVisibleItems();
  if (index < firstVisibleItem)
    Scroll(true, firstVisibleItem - index);
  else if (index + rows - 1 < GetNumItems())
    Scroll(false, index - firstVisibleItem);
  else
    Scroll(false, GetNumItems() + 1 - firstVisibleItem - rows);
}

void kivScrollBox::Select(int index, bool scrollIntoView) {
  if (index == m_nSelection) return;
  m_nSelection = index;
  // A negative index only drops the selection, with no redraw or notice.
  if (index < 0) return;
  if (scrollIntoView && !IsItemVisible(index)) {
    PositionThumb(index);
    if (!IsItemVisible(index)) {
      ScrollToItem(index);
      SyncFromThumb();
    }
  }
  Refresh();
  OnSelectionChanged();
}

void kivScrollBox::OnTrackClick(kivEvent& event) {
  if (!m_bEnabled) return;
  event.m_bClaimed = true;
  // One row less than a page keeps an item in view as a reference: 4 rows move by 3. The minimum
  // of 1 lets a single-row list move too.
  const int page = std::max(1, GetNumVisibleItems() - 1);
  const int click = IsHorizontal() ? event.m_nX : event.m_nY;
  Scroll(click < m_poThumb->GetPosition(), page);
}

// ---------------------------------------------------------------------------
void kivScrollBox::MoveTo(int x, int y) {
  // x and y are the track's new corner; arrows and thumb move by the same distance.
  const int dx = x - m_poTrack->GetX();
  const int dy = y - m_poTrack->GetY();
  m_poTrack->MoveTo(x, y);
  for (kivFeature* part : std::initializer_list<kivFeature*>{m_poForwardArrow, m_poBackArrow, m_poThumb})
    part->MoveTo(part->GetX() + dx, part->GetY() + dy);
}

int kivScrollBox::GetX() { return m_poBackground->GetX(); }
int kivScrollBox::GetY() { return m_poBackground->GetY(); }
bool kivScrollBox::Contains(int x, int y) { return m_poBackground->Contains(x, y); }

void kivScrollBox::SetPriority(int priority) {
  kivFeature::SetPriority(priority);
  m_poBackground->SetPriority(priority);
  m_poTrack->SetPriority(priority + 1);
  m_poForwardArrow->SetPriority(priority + 2);
  m_poBackArrow->SetPriority(priority + 2);
  m_poThumb->SetPriority(priority + 3);
}

void kivScrollBox::Hide() {
  kivFeature::Hide();
  for (kivFeature* part : std::initializer_list<kivFeature*>{m_poBackground, m_poTrack, m_poForwardArrow,
                                                             m_poBackArrow, m_poThumb})
    part->Hide();
}

void kivScrollBox::Show() {
  kivFeature::Show();
  for (kivFeature* part : std::initializer_list<kivFeature*>{m_poBackground, m_poTrack, m_poForwardArrow,
                                                             m_poBackArrow, m_poThumb})
    part->Show();
  // Has to follow the loop above, which shows the thumb regardless: Refresh hides it again for a
  // disabled box or when the items fit.
  Refresh();
}
