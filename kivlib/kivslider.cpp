/*
 * Turns mouse presses and moves into a whole number, and a number back into a thumb position. A
 * press or drag first moves the thumb; ValueFromThumb then derives the value from where the thumb
 * ended up, and SetValue stores it and tells the plane. Code that sets a value goes the other way,
 * through SetValue and PositionThumb. Both parts point back to the slider and read its travel,
 * orientation and enabled flag, which the long Init sets up except for the flag.
 */
#include "kivlib/kivslider.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/osutil.h"

kivSliderThumb::kivSliderThumb(kivSlider* slider) : m_poSlider(slider) {}
kivSliderThumb::~kivSliderThumb() = default;

bool kivSliderThumb::WantsEvent(kivEvent& event) { return m_poSlider->IsEnabled() && kivProp::WantsEvent(event); }

// Drags, ruler clicks and PositionThumb all pass through this clamp, so they may ask for positions
// beyond the travel.
void kivSliderThumb::MoveTo(int x, int y) {
  const int start = m_poSlider->GetTravelStart();
  const int end = m_poSlider->GetTravelEnd();
  if (m_poSlider->IsHorizontal())
    x = std::max(start, std::min(x, end));
  else
    y = std::max(start, std::min(y, end));
  kivProp::MoveTo(x, y);
}

// Stands in for a LeftMouseDown the thumb did not get. One offset is enough, since MouseMove reads
// just the one along the axis.
void kivSliderThumb::StartDrag(int offset) {
  m_bLeftDown = true;
  if (m_poSlider->IsHorizontal())
    m_nDragOffsetX = offset;
  else
    m_nDragOffsetY = offset;
}

void kivSliderThumb::LeftMouseDown(kivEvent& event) {
  MouseDown(event);
  event.m_bClaimed = true;
  // A press at 107 on a thumb at 100 keeps an offset of 7, so a move to 150 puts the thumb at 143
  // instead of jumping its edge to the pointer.
  m_nDragOffsetX = event.m_nX - GetX();
  m_nDragOffsetY = event.m_nY - GetY();
}

void kivSliderThumb::MouseMove(kivEvent& event) {
  if (!m_bLeftDown) return;
  if (m_poSlider->IsHorizontal())
    MoveTo(event.m_nX - m_nDragOffsetX, GetY());
  else
    MoveTo(GetX(), event.m_nY - m_nDragOffsetY);
  // The value is set first, so a plane that reads it on SliderTracking finds the new one.
  m_poSlider->ValueFromThumb();
  m_poSlider->ReportTracking();
  event.m_bClaimed = true;
}

void kivSliderThumb::LeftMouseUp(kivEvent& event) {
  MouseUp(event);
  event.m_bClaimed = true;
}

// ---------------------------------------------------------------------------
kivSliderRuler::kivSliderRuler(kivSlider* slider) : m_poSlider(slider) {}
kivSliderRuler::~kivSliderRuler() = default;

bool kivSliderRuler::WantsEvent(kivEvent& event) { return m_poSlider->IsEnabled() && kivView::WantsEvent(event); }

// The ruler keeps no pressed state of its own: the thumb takes over the
// press and gets the release.
void kivSliderRuler::LeftMouseDown(kivEvent& event) {
  kivSliderThumb* thumb = m_poSlider->GetThumb();
  // Left unclaimed, so that the thumb can take the press itself.
  if (thumb->ContainsEvent(event)) return;
  event.m_bClaimed = true;
  int offset = 0;
  if (m_poSlider->IsHorizontal()) {
    thumb->MoveTo(event.m_nX - thumb->GetWidth(), thumb->GetY());
    // Measured after the move, because MoveTo may have clamped. With a travel of 100 to 200 and a
    // thumb 10 wide, a click at 150 gives place 140 and offset 10, a click at 105 gives place 100
    // and offset 5.
    offset = event.m_nX - thumb->GetX();
  } else {
    thumb->MoveTo(thumb->GetX(), event.m_nY - thumb->GetHeight());
    offset = event.m_nY - thumb->GetY();
  }
  m_poSlider->ValueFromThumb();
  m_poSlider->ReportTracking();
  thumb->StartDrag(offset);
}

// ---------------------------------------------------------------------------
kivSlider::kivSlider()
    : m_poThumb(MakeWidgetPart(new kivSliderThumb(this))), m_poRuler(MakeWidgetPart(new kivSliderRuler(this))) {}

kivSlider::~kivSlider() {
  delete m_poThumb;
  delete m_poRuler;
}

void kivSlider::Init(int view, int x, int y, int priority, int thumbView, int thumbOffset, int travelStart,
                     int travelEnd, int orientation, int minimum, int maximum, int id) {
  kivFeature::Init();
  kivFeature::SetPriority(priority);
  SetID(id);
  m_nOrientation = orientation;
  m_nMinimum = minimum;
  m_nMaximum = maximum;
  m_poRuler->SetPlane(m_poPlane);
  m_poThumb->SetPlane(m_poPlane);
  m_poRuler->SetViewAndInit(view, x, y, priority, -1);
  // The orientation and the travel must be set before the thumb is placed, since its MoveTo reads
  // both.
  if (IsHorizontal()) {
    m_nTravelStartX = x + travelStart;
    m_nTravelEndX = x + travelEnd;
    m_nTravelStartY = m_nTravelEndY = 0;
    m_poThumb->SetViewAndInit(thumbView, m_nTravelStartX, y + thumbOffset, priority + 1, -1);
  } else {
    m_nTravelStartY = y + travelStart;
    m_nTravelEndY = y + travelEnd;
    m_nTravelStartX = m_nTravelEndX = 0;
    m_poThumb->SetViewAndInit(thumbView, x + thumbOffset, m_nTravelStartY, priority + 1, -1);
  }
}

void kivSlider::Enable() { m_bEnabled = true; }
void kivSlider::Disable() { m_bEnabled = false; }
void kivSlider::OnValueChanged() {}

void kivSlider::ReportTracking() {
  if (m_poPlane) m_poPlane->SliderTracking(GetID());
}

void kivSlider::SetValue(int value, bool moveThumb) {
  // An unchanged value is not reported, which keeps a drag quiet while its pixels still map to the
  // same number.
  if (value == m_nValue) {
    if (moveThumb) PositionThumb();
    return;
  }
  if (value < m_nMinimum) value = m_nMinimum;
  if (value > m_nMaximum) value = m_nMaximum;
  m_nValue = value;
  if (moveThumb) PositionThumb();
  if (m_poPlane) m_poPlane->SliderChanged(GetID());
  OnValueChanged();
}

// The mapping is the exact ratio of travel length (end − start + 1) to range,
// reckoned in whole numbers and truncated, so the ends of the travel land on
// the ends of the range.
void kivSlider::PositionThumb() {
  // Widened before subtracting, so extreme limits cannot overflow. With a travel of 100 to 199 and
  // a range of 0 to 50, value 25 gives 100 + 25 * 100 / 50 = 150. The maximum would give 200, one
  // pixel too far, so it takes the end directly; so does an empty range, which would divide by
  // zero.
  const int64_t range = std::llabs(static_cast<int64_t>(m_nMaximum) - m_nMinimum);
  const int64_t length = static_cast<int64_t>(GetTravelEnd()) - GetTravelStart() + 1;
  const int64_t d = std::llabs(static_cast<int64_t>(m_nMinimum) - m_nValue);
  int position = GetTravelEnd();
  if (m_nMinimum + d != m_nMaximum && range != 0) position = static_cast<int>(GetTravelStart() + d * length / range);
  if (IsHorizontal())
    m_poThumb->MoveTo(position, m_poThumb->GetY());
  else
    m_poThumb->MoveTo(m_poThumb->GetX(), position);
}

void kivSlider::ValueFromThumb() {
  const int64_t range = std::llabs(static_cast<int64_t>(m_nMaximum) - m_nMinimum);
  const int64_t length = static_cast<int64_t>(GetTravelEnd()) - GetTravelStart() + 1;
  if (length == 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // Counted from 1, so the last pixel yields the whole range: with the travel 100 to 199 and the
  // range 0 to 50, place 199 gives 100 * 50 / 100 = 50, and place 150 gives 51 * 50 / 100 = 25.
  const int64_t e = static_cast<int64_t>(IsHorizontal() ? m_poThumb->GetX() : m_poThumb->GetY()) - GetTravelStart() + 1;
  // Passing false leaves the thumb under the pointer; placing it from the truncated value would
  // make it jump during a drag.
  SetValue(static_cast<int>(m_nMinimum + e * range / length), false);
}

// ---------------------------------------------------------------------------
void kivSlider::MoveTo(int x, int y) {
  // The distances must be read before the ruler moves, or they would come out as zero.
  const int dx = x - m_poRuler->GetX();
  const int dy = y - m_poRuler->GetY();
  m_poRuler->MoveTo(x, y);
  m_poThumb->MoveTo(m_poThumb->GetX() + dx, m_poThumb->GetY() + dy);
}

void kivSlider::SetPriority(int priority) {
  kivFeature::SetPriority(priority);
  m_poRuler->SetPriority(priority);
  m_poThumb->SetPriority(priority + 1);
}

void kivSlider::Hide() {
  kivFeature::Hide();
  m_poRuler->Hide();
  m_poThumb->Hide();
}

void kivSlider::Show() {
  kivFeature::Show();
  m_poRuler->Show();
  m_poThumb->Show();
}

bool kivSlider::Contains(int x, int y) { return m_poRuler->Contains(x, y); }
