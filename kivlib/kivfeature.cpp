/*
 * Implements the shared behaviour of items on a plane: position, visibility, redraw requests and
 * input. HandleEvent asks WantsEvent first, then calls the handler for the event type; the default
 * button handlers keep the pressed state and drop a dragged feature on release. A new feature
 * waits in pendingFeatures until Init puts it in its plane's cast. Changes on screen are requested
 * through InvalidateRect, which passes the area to the plane.
 */
#include "kivlib/kivfeature.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"

kivList pendingFeatures;

// Listed until Init or the destructor takes it off.
kivFeature::kivFeature() { pendingFeatures.AddToFront(this); }

kivFeature::~kivFeature() {
  pendingFeatures.Delete(this);
  if (m_bInitialised && m_poPlane) m_poPlane->RemoveFromCast(this);
}

// Decides from visibility, position and button state, then asks the matching Accepts method.
// Moves, wheel turns and other types reach a visible feature wherever the pointer is, even when
// already claimed.
bool kivFeature::WantsEvent(kivEvent& event) {
  if (m_bHidden) return false;
  switch (event.m_nType) {
    case EVT_MOUSE_DOWN:
      if (event.m_bClaimed || !ContainsEvent(event)) return false;
      // A button already held is not accepted again until its release has cleared the flag.
      if (!m_bLeftDown && event.HasModifier(MOD_LEFT_BUTTON)) return AcceptsLeftMouseDown(event);
      if (!m_bRightDown && event.HasModifier(MOD_RIGHT_BUTTON)) return AcceptsRightMouseDown(event);
      return false;
    case EVT_MOUSE_UP:
      // A release outside still reaches the feature that was pressed.
      if (event.m_bClaimed) return false;
      if (!ContainsEvent(event) && !m_bLeftDown && !m_bRightDown) return false;
      if (m_bLeftDown && event.HasModifier(MOD_LEFT_BUTTON)) return AcceptsLeftMouseUp(event);
      if (m_bRightDown && event.HasModifier(MOD_RIGHT_BUTTON)) return AcceptsRightMouseUp(event);
      return false;
    case EVT_KEY_PRESS:
      return !event.m_bClaimed && AcceptsKeyPress(event);
    default:
      return true;
  }
}

void kivFeature::LeftMouseDown(kivEvent& event) { MouseDown(event); }
void kivFeature::RightMouseDown(kivEvent& event) { MouseDown(event); }
void kivFeature::LeftMouseUp(kivEvent& event) { MouseUp(event); }
void kivFeature::RightMouseUp(kivEvent& event) { MouseUp(event); }
void kivFeature::MouseMove(kivEvent&) {}
void kivFeature::KeyPress(kivEvent&) {}
void kivFeature::MouseWheel(kivEvent&) {}
void kivFeature::OtherEvent(kivEvent&) {}
bool kivFeature::AcceptsLeftMouseDown(kivEvent&) { return true; }
bool kivFeature::AcceptsRightMouseDown(kivEvent&) { return true; }
bool kivFeature::AcceptsLeftMouseUp(kivEvent&) { return true; }
bool kivFeature::AcceptsRightMouseUp(kivEvent&) { return true; }
bool kivFeature::AcceptsKeyPress(kivEvent&) { return true; }

void kivFeature::HandleEvent(kivEvent& event) {
  if (!WantsEvent(event)) return;
  switch (event.m_nType) {
    case EVT_MOUSE_DOWN:
      if (event.HasModifier(MOD_LEFT_BUTTON)) LeftMouseDown(event);
      if (event.HasModifier(MOD_RIGHT_BUTTON)) RightMouseDown(event);
      break;
    case EVT_MOUSE_UP:
      if (event.HasModifier(MOD_LEFT_BUTTON)) LeftMouseUp(event);
      if (event.HasModifier(MOD_RIGHT_BUTTON)) RightMouseUp(event);
      break;
    case EVT_MOUSE_MOVE:
      MouseMove(event);
      break;
    case EVT_KEY_PRESS:
      KeyPress(event);
      break;
    case EVT_MOUSE_WHEEL:
      MouseWheel(event);
      break;
    default:
      OtherEvent(event);
      break;
  }
}

void kivFeature::MouseDown(kivEvent& event) {
  if (event.HasModifier(MOD_LEFT_BUTTON)) {
    m_bLeftDown = true;
    if (m_bDraggable) {
      // Remembers where inside the feature it was grabbed. Grabbed at 110 with its left edge at
      // 100, the offset is 10; released at 250, MouseUp puts the left edge at 240, so the same
      // point is under the pointer.
      m_nDragOffsetX = event.m_nX - GetX();
      m_nDragOffsetY = event.m_nY - GetY();
    }
  } else if (event.HasModifier(MOD_RIGHT_BUTTON)) {
    m_bRightDown = true;
  }
}

void kivFeature::MouseUp(kivEvent& event) {
  if (event.HasModifier(MOD_LEFT_BUTTON)) {
    m_bLeftDown = false;
    // Dragging moves the feature once, at the release; MouseMove does nothing here.
    if (m_bDraggable) MoveTo(event.m_nX - m_nDragOffsetX, event.m_nY - m_nDragOffsetY);
  } else if (event.HasModifier(MOD_RIGHT_BUTTON)) {
    m_bRightDown = false;
  }
}

void kivFeature::Init() {
  // A feature given no plane beforehand joins the shell's main plane.
  if (!m_poPlane && KIVshell) m_poPlane = KIVshell->pMainPlane;
  if (m_poPlane) m_poPlane->AddToCast(this);
  if (!m_bHidden) Invalidate();
  pendingFeatures.Delete(this);
  m_bInitialised = true;
}

void kivFeature::MoveTo(int x, int y) {
  // The size is derived from the edges, so it must be read before they change. No redraw is
  // requested here.
  int width = GetWidth();
  int height = GetHeight();
  m_oRect.left = x;
  m_oRect.top = y;
  m_oRect.right = x + width;
  m_oRect.bottom = y + height;
}

void kivFeature::SetX(int x) { MoveTo(x, GetY()); }
int kivFeature::GetX() { return m_oRect.left; }
void kivFeature::SetY(int y) { MoveTo(GetX(), y); }
int kivFeature::GetY() { return m_oRect.top; }
void kivFeature::SetDragOffsetX(int x) { m_nDragOffsetX = x; }
int kivFeature::GetDragOffsetX() { return m_nDragOffsetX; }
void kivFeature::SetDragOffsetY(int y) { m_nDragOffsetY = y; }
int kivFeature::GetDragOffsetY() { return m_nDragOffsetY; }

void kivFeature::GetCenter(kivPoint& center) {
  center.x = GetX() + GetWidth() / 2;
  center.y = GetY() + GetHeight() / 2;
}

void kivFeature::SetPriority(int priority) {
  // An unchanged priority leaves the feature's place in the plane's order alone.
  if (priority == m_nPriority) return;
  m_nPriority = priority;
  if (m_poPlane || m_bInitialised) {
    if (m_poPlane) m_poPlane->ReorderFeature(this);
    if (!m_bHidden && m_bInitialised) Invalidate();
  }
}

// Hide and Show only set the flag; ChangeHidden also requests a redraw.
void kivFeature::Hide() { m_bHidden = true; }
void kivFeature::Show() { m_bHidden = false; }

void kivFeature::SetSize(int width, int height) {
  m_oRect.right = m_oRect.left + width;
  m_oRect.bottom = m_oRect.top + height;
}

void kivFeature::SetScale(int scale) {
  m_nScale = scale;
  Invalidate();
}

bool kivFeature::Contains(int x, int y) {
  // With left 10 and width 20, x from 10 to 30 is inside, 21 positions in all. A hidden feature
  // contains no point.
  return !m_bHidden && m_oRect.left <= x && x <= m_oRect.right && m_oRect.top <= y && y <= m_oRect.bottom;
}

bool kivFeature::ContainsEvent(kivEvent& event) { return Contains(event.m_nX, event.m_nY); }

void kivFeature::CenterInPlane(int dx, int dy) {
  if (!m_poPlane) return;
  MoveTo(m_poPlane->GetWidth() / 2 + dx - GetWidth() / 2, m_poPlane->GetHeight() / 2 + dy - GetHeight() / 2);
}

void kivFeature::CenterOn(kivFeature* other) {
  // Each half is rounded down on its own: another feature at 100 with width 50 and an own width of
  // 21 give 100 + 25 - 10 = 115.
  MoveTo(other->GetX() + other->GetWidth() / 2 - GetWidth() / 2,
         other->GetY() + other->GetHeight() / 2 - GetHeight() / 2);
}

void kivFeature::MoveOffscreen() {
  // The checks make repeated calls harmless: 120 becomes 10120 and stays there until MoveOnscreen
  // brings back 120. Positions from 10000 up therefore count as offscreen.
  if (m_oRect.left < 10000) MoveTo(m_oRect.left + 10000, m_oRect.top);
}

void kivFeature::MoveOnscreen() {
  if (m_oRect.left > 9999) MoveTo(m_oRect.left - 10000, m_oRect.top);
}

// The area is invalidated on the old plane before leaving it, so that the feature's picture is
// painted over there. A feature not yet initialised only stores the plane; Init adds it to the
// cast.
void kivFeature::SetPlane(kivPlane* plane) {
  if (m_poPlane) {
    Invalidate();
    m_poPlane->RemoveFromCast(this);
  }
  m_poPlane = plane;
  if (m_bInitialised && m_poPlane) {
    m_poPlane->AddToCast(this);
    Invalidate();
  }
}

void kivFeature::Draw(const IntRect&) {}

bool kivFeature::IsPressed() { return m_bLeftDown || m_bRightDown; }

void kivFeature::Invalidate() { InvalidateRect(m_oRect); }

// Init runs first so that the plane is settled by the time SetPriority reorders the feature in it.
void kivFeature::InitAt(int x, int y, int priority, int id) {
  Init();
  MoveTo(x, y);
  SetPriority(priority);
  SetID(id);
}

void kivFeature::InitRect(int width, int height, int x, int y, int priority, int id) {
  InitAt(x, y, priority, id);
  SetSize(width, height);
}

void kivFeature::ChangeHidden(bool hidden) {
  if (m_bHidden == hidden) return;
  // Set before Invalidate, so the redraw that follows sees the new state.
  m_bHidden = hidden;
  if (m_poPlane) Invalidate();
}

void kivFeature::SetShown(bool shown) {
  if (shown)
    Show();
  else
    Hide();
}

void kivFeature::InvalidateRect(const IntRect& rect) {
  if (!m_poPlane) return;
  IntRect r = rect;
  // The zoom grows the area from its left and top edges: 10 to 30 at zoom 2 becomes 10 to 50. The
  // caller's rectangle is left untouched.
  if (m_nScale > 1) {
    r.right = r.left + (r.right - r.left) * m_nScale;
    r.bottom = r.top + (r.bottom - r.top) * m_nScale;
  }
  m_poPlane->InvalidateRect(r);
}
