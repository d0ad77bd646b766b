/*
 * Runs one rectangular layer of a window: it owns the controls placed on it, hands them input and
 * repaints them with the layers around it. Controls sit in a list per kind, which owns them, and
 * in the cast, ordered by priority. Events walk the cast from the front and drawing walks it from
 * the back, so what is painted last is asked first. A dirty rectangle goes down the shell's plane
 * list to a plane whose opaque part it touches; that plane paints it, then the planes above paint
 * over it.
 */
#include "kivlib/kivplane.h"
#include "kivlib/windowevents.h"

#include <algorithm>
#include <cstdlib>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivscroll.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"

namespace {

// Shifts between the two coordinate systems: adding a plane's left and top turns plane coordinates
// into surface ones, subtracting them goes back. A rect starting at 5, 5 on a plane at 100, 50
// starts at 105, 55 on the surface.
IntRect Offset(const IntRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Covers a missing surface and a missing buffer with one null, so the drawing methods need a
// single test before they paint.
FrameBuffer* FrameBufferOf(VWindow* surface) { return surface ? surface->GetFrameBuffer() : nullptr; }

// Lists a group that the list does not hold yet (made when null), with its
// plane, id and priority; a listed group is returned as it is.
template <class Group>
Group* ListGroup(kivPlane* plane, kivList& list, Group* group, int groupId, int priority) {
  if (group && list.Contains(group)) return group;
  if (!group) group = new Group;
  list.AddToEnd(group);
  // Plane and id are in place before Init runs. The priority comes from the call that first lists
  // the group; later calls return above and leave it alone.
  group->SetPlane(plane);
  group->SetID(groupId);
  group->Init();
  group->SetPriority(priority);
  return group;
}

}  // namespace

// Edges are half-open: 0..10 and 5..20 share 5..10, while 0..10 and 10..20 only touch and count as
// apart, which resets out and returns false.
bool IntersectRects(IntRect& out, const IntRect& a, const IntRect& b) {
  // Worked out in a local first, so out may be the same object as a or b.
  IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) {
    out = IntRect{};
    return false;
  }
  out = r;
  return true;
}

// ---------------------------------------------------------------------------
kivPlane::kivPlane(bool modal, kivPlane* parent, int width, int height) : m_bModal(modal), m_poParent(parent) {
  // A modal plane does not become the shell's modal plane here; that waits for Show.
  InstallEngineLink();
  m_nRight = width;
  m_nBottom = height;
  if (parent) {
    // A child paints on its parent's surface and copies the pointer, so the plane that owns the
    // surface has to outlive its children, whose destructors still invalidate through it.
    m_poSurface = parent->m_poSurface;
  } else if (gApp) {
    // Without a parent the plane makes the application's window and owns it. With neither a parent
    // nor an application there is no surface, which is why later uses test for null.
    m_poSurface = gApp->CreateWindow();
    gApp->m_poWindow = m_poSurface;
    if (m_poSurface) {
      m_poSurface->SetClientSize(width, height);
      m_bOwnsSurface = true;
    }
  }
  RegisterWithShell();
}

kivPlane::~kivPlane() {
  // Features go first, while the plane, its cast and its surface still exist for their destructors
  // to use.
  DeleteAllFeatures();
  InvalidateAll();
  if (KIVshell) {
    // The modal planes form a chain through m_poPreviousModal. If this one is on top, the one
    // before it takes over; otherwise it may be a link further down, and the shell is given its
    // predecessor to put in its place.
    if (m_bModal) {
      if (KIVshell->GetModalPlane() == this)
        KIVshell->SetModalPlane(m_poPreviousModal);
      else
        KIVshell->ReplacePrevModal(this, m_poPreviousModal);
    }
    // Neither input slot may keep pointing at a plane that is gone.
    if (KIVshell->GetCapturePlane() == this) KIVshell->SetCapturePlane(nullptr);
  }
  UnregisterFromShell();
  // The background view is deleted separately below. Left in the cast, it would be deleted by
  // DeleteCast as well.
  if (m_poBackground) RemoveFromCast(m_poBackground);
  // Anything still here was in no per-kind list, or did not take itself out when deleted. It is
  // reported and then deleted.
  if (cast.Size() != 0) {
    Assert("cast.Size() == 0", __FILE__, __LINE__);
    DeleteCast();
  }
  if (props.Size() != 0) {
    Assert("props.Size() == 0", __FILE__, __LINE__);
    DeleteProps();
  }
  delete m_poBackground;
  m_poBackground = nullptr;
  // The surface goes last, since the deletions above can still reach it through this plane. The
  // application's window pointer is cleared only if it is this very surface.
  if (m_bOwnsSurface) {
    if (gApp && gApp->m_poWindow == m_poSurface) gApp->m_poWindow = nullptr;
    delete m_poSurface;
  }
  m_poSurface = nullptr;
}

// Each feature is taken out before it is deleted, so its own destructor finds
// nothing left to undo here.
void kivPlane::DeleteCast() {
  while (cast.Size() > 0) {
    kivObject* feature = cast.At(0);
    cast.Delete(feature);
    delete feature;
  }
}

void kivPlane::DeleteProps() {
  while (props.Size() > 0) {
    kivObject* prop = props.At(0);
    props.Delete(prop);
    delete prop;
  }
}

void kivPlane::RegisterWithShell() {
  if (KIVshell) KIVshell->AddPlane(this);
}

void kivPlane::UnregisterFromShell() {
  if (KIVshell) KIVshell->RemovePlane(this);
}

// ---------------------------------------------------------------------------
void kivPlane::HandleEvent(kivEvent& event) {
  // The pointer position is noted even while the plane is hidden; everything after the next test
  // needs a shown plane.
  if (event.m_nType == EVT_MOUSE_MOVE) {
    m_nLastMouseX = event.m_nX;
    m_nLastMouseY = event.m_nY;
  }
  if (!m_bShown) return;

  // The capturing feature gets the event ahead of the walk, whatever its priority and even if
  // frozen. Membership in the cast is tested before the pointer is used, because the feature may
  // have left since it took the capture.
  if (m_poCaptureFeature) {
    if (cast.Contains(m_poCaptureFeature)) {
      m_poCaptureFeature->HandleEvent(event);
    } else {
      Assert("false", __FILE__, __LINE__);
      SetCapture(nullptr);
    }
  }

  // Handlers may delete features or change priorities: the walk goes over a
  // snapshot in which a feature that leaves the cast is nulled.
  std::vector<kivFeature*> snapshot;
  // Frozen features are left out when the walk starts, and features added by a handler do not see
  // the event that caused them.
  snapshot.reserve(cast.Size());
  for (int i = 0; i < cast.Size(); ++i) {
    kivFeature* feature = cast.AtAs<kivFeature>(i);
    if (!feature->IsFrozen()) snapshot.push_back(feature);
  }
  // A handler can send another event to this same plane, so several walks may be under way at
  // once. RemoveFromCast has to null the feature in all of them, hence a list of snapshots rather
  // than one.
  m_oActiveSnapshots.push_back(&snapshot);
  for (size_t i = 0; i < snapshot.size(); ++i)
    if (snapshot[i]) snapshot[i]->HandleEvent(event);
  m_oActiveSnapshots.erase(std::find(m_oActiveSnapshots.begin(), m_oActiveSnapshots.end(), &snapshot));

  // Raising and dragging are for child planes only; a plane without a parent stops here.
  if (!m_poParent || !KIVshell) return;
  switch (event.m_nType) {
    case EVT_MOUSE_DOWN:
      // Taking the plane out and adding it again renews its place in the shell's list, whose order
      // is the stacking order used for drawing.
      KIVshell->RemovePlane(this);
      KIVshell->AddPlane(this);
      InvalidateAll();
      // Coordinates are relative to the plane here, unlike in ContainsEvent. A press within the
      // drag bar, except at the last few pixels on the right, starts a drag; the shell's capture
      // keeps the moves coming once the pointer leaves the plane.
      if (!m_bDragging && event.m_nY >= 0 && event.m_nY <= m_nDragBarHeight && event.m_nX >= 0 &&
          event.m_nX <= GetWidth() - 4) {
        m_bDragging = true;
        m_nDragStartX = event.m_nX;
        m_nDragStartY = event.m_nY;
        KIVshell->SetCapturePlane(this);
        event.m_bClaimed = true;
      }
      break;
    case EVT_MOUSE_MOVE:
      if (m_bDragging) {
        // The plane moves by the distance between the pointer and the point it was grabbed at.
        // Grabbed at 10 with the pointer now at 25, a plane at left 100 goes to 100 - (10 - 25) =
        // 115. The start point stays fixed because later events are relative to the moved plane.
        int x = m_nLeft - (m_nDragStartX - event.m_nX);
        int y = m_nTop - (m_nDragStartY - event.m_nY);
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (KIVshell->pMainPlane) {
          int mainWidth = KIVshell->pMainPlane->GetWidth();
          int mainHeight = KIVshell->pMainPlane->GetHeight();
          // The visible part of the picture is kept on the main plane, not the whole rectangle:
          // with a main width of 640 and a visible width of 200, x stops at 440. This test follows
          // the one for 0, so for a plane wider than the main one it has the last word.
          if (x + GetVisibleWidth() > mainWidth) x = mainWidth - GetVisibleWidth();
          if (y + GetVisibleHeight() > mainHeight) y = mainHeight - GetVisibleHeight();
        }
        MoveTo(x, y);
        event.m_bClaimed = true;
      }
      break;
    case EVT_MOUSE_UP:
      if (m_bDragging) {
        m_bDragging = false;
        KIVshell->SetCapturePlane(nullptr);
        event.m_bClaimed = true;
      }
      break;
    default:
      break;
  }
}

void kivPlane::Doit() {
  // The size is read again each round, so a prop that leaves the list during its step does not
  // send the loop past the end.
  for (int i = 0; i < props.Size(); ++i) props.AtAs<kivProp>(i)->Doit();
}

// Asked by ReleaseButtons before it goes on to the parent. A derived plane returns false to keep
// the parent's buttons as they are, as kivMenu does.
bool kivPlane::ReleasesParentButtons() { return true; }

bool kivPlane::ContainsEvent(kivEvent& event) {
  // Takes the event in surface coordinates, with the edges themselves counted as inside. A hidden
  // plane contains nothing.
  return m_bShown && m_nLeft <= event.m_nX && event.m_nX <= m_nRight && m_nTop <= event.m_nY &&
         event.m_nY <= m_nBottom;
}

void kivPlane::FillBackground(int left, int top, int right, int bottom) {
  FrameBuffer* buffer = FrameBufferOf(m_poSurface);
  // An empty or inverted rect paints nothing; without this test the -1 below would turn an empty
  // one into a reversed one.
  if (!buffer || right <= left || bottom <= top) return;
  // Packs alpha, blue, green, red from the highest byte down: red 255, green 128, blue 0 gives
  // 0xFF0080FF.
  uint32_t colour = static_cast<uint32_t>(m_aBackgroundColor[3]) << 24 |
                    static_cast<uint32_t>(m_aBackgroundColor[2]) << 16 |
                    static_cast<uint32_t>(m_aBackgroundColor[1]) << 8 | m_aBackgroundColor[0];
  // The rect's right and bottom lie one past the last pixel, while the buffer is given the last
  // pixel itself: 0..640 fills columns 0 to 639.
  buffer->FillRect(left, top, right - 1, bottom - 1, colour, 4);
}

// Clicks and the changes of check boxes and lists are passed to the current room. With no room
// they are dropped.
void kivPlane::ButtonClicked(int id) {
  if (g_poCurRoom) g_poCurRoom->ButtonClicked(id);
}
void kivPlane::ButtonRightClicked(int id) {
  if (g_poCurRoom) g_poCurRoom->ButtonRightClicked(id);
}
void kivPlane::CheckBoxChanged(int id) {
  if (g_poCurRoom) g_poCurRoom->CheckBoxChanged(id);
}
void kivPlane::ListChanged(int id) {
  if (g_poCurRoom) g_poCurRoom->ListChanged(id);
}
// Unlike the notifications above, these do not go on to the room; at this level they have no
// effect.
void kivPlane::SpinBoxChanged(int) {}
void kivPlane::SliderTracking(int) {}
void kivPlane::SliderChanged(int) {}
void kivPlane::EditBoxChanged(int) {}
void kivPlane::DropListChanged(int, int) {}

// ---------------------------------------------------------------------------
void kivPlane::Show() {
  // A child plane shares the surface, so showing it brings up the parent's window too.
  if (m_poSurface && !m_poSurface->IsFullScreen()) m_poSurface->Show();
  if (KIVshell) {
    KIVshell->RemovePlane(this);
    KIVshell->AddPlane(this);
    // Only the step from hidden to shown links the plane into the modal chain. On a second Show
    // the shell's modal plane could be this one, which would then become its own predecessor and
    // never give the input back.
    if (m_bModal && !m_bShown) {
      if (!m_poPreviousModal) m_poPreviousModal = KIVshell->GetModalPlane();
      KIVshell->SetModalPlane(this);
    }
  }
  m_bShown = true;
  InvalidateAll();
}

void kivPlane::Hide() {
  // A second Hide must not run the unlinking again, because m_poPreviousModal is already null by
  // then and the planes further down would be lost to the chain.
  if (!m_bShown) return;
  ReleaseButtons();
  if (KIVshell) {
    if (KIVshell->GetCapturePlane() == this) KIVshell->SetCapturePlane(nullptr);
    if (m_bModal) {
      if (KIVshell->GetModalPlane() == this)
        KIVshell->SetModalPlane(m_poPreviousModal);
      else
        KIVshell->ReplacePrevModal(this, m_poPreviousModal);
    }
  }
  // Forgotten so that the next Show links to whichever plane is modal at that time, not to one
  // that may be gone.
  m_poPreviousModal = nullptr;
  // Cleared before the invalidation: DrawRect and DrawCast skip a plane that is not shown, so the
  // area is repainted from the other planes.
  m_bShown = false;
  m_nLastMouseX = m_nLastMouseY = -1;
  InvalidateAll();
}

void kivPlane::Dispose() {
  // Hides the plane and marks it, but deletes nothing itself, so a handler can call it while
  // HandleEvent of this plane is still running.
  Hide();
  m_bDisposed = true;
}

void kivPlane::DisposeContents() {
  // Empties the plane but keeps the plane itself, its surface and its background view. As in the
  // destructor, the background leaves the cast first so that DeleteCast does not delete it.
  DeleteAllFeatures();
  if (m_poBackground) RemoveFromCast(m_poBackground);
  DeleteCast();
  DeleteProps();
  // The capturing feature was among those just deleted.
  m_poCaptureFeature = nullptr;
  InvalidateAll();
}

// ---------------------------------------------------------------------------
void kivPlane::MoveTo(int x, int y) {
  // Both the old and the new rectangle are invalidated, so the place the plane leaves is repainted
  // as well as the one it reaches.
  if (m_bShown) InvalidateAll();
  // Read before the left and top change, otherwise the far edges would come from a half-moved
  // rectangle.
  int width = GetWidth();
  int height = GetHeight();
  m_nLeft = x;
  m_nTop = y;
  m_nRight = x + width;
  m_nBottom = y + height;
  if (m_bShown) InvalidateAll();
}

void kivPlane::SetSize(int width, int height) {
  m_nRight = m_nLeft + width;
  m_nBottom = m_nTop + height;
  InvalidateAll();
}

// Size of the picture's content rather than of the whole plane; the drag limits in HandleEvent use
// it.
int kivPlane::GetVisibleWidth() const { return std::abs(m_oVisibleRect.right - m_oVisibleRect.left); }
int kivPlane::GetVisibleHeight() const { return std::abs(m_oVisibleRect.bottom - m_oVisibleRect.top); }

// ---------------------------------------------------------------------------
void kivPlane::SetPicture(int number, int cel) {
  // Asking again for the same picture and cel costs nothing and leaves the plane's position and
  // size untouched.
  if (number == m_nPictureNumber && cel == m_nPictureCel) return;
  m_nPictureNumber = number;
  m_nPictureCel = cel;
  UpdatePicture();
}

void kivPlane::UpdatePicture() {
  // The picture can move and resize the plane, so the old rectangle is invalidated here and the
  // new one at the end.
  InvalidateAll();
  if (m_nPictureNumber == 0) {
    delete m_poBackground;
    m_poBackground = nullptr;
    return;
  }
  if (!m_poBackground) {
    m_poBackground = new kivView;
    m_poBackground->Show();
    m_poBackground->SetPlane(this);
    m_poBackground->Init();
    m_poBackground->SetLoop(0);
    m_poBackground->SetCel(0);
  }
  // Number and cel are set before any measuring, since offsets, size and the opaque and content
  // rects below depend on the cel shown.
  m_poBackground->SetView(m_nPictureNumber);
  m_poBackground->SetLoop(0);
  m_poBackground->SetCel(m_nPictureCel);

  int offsetX = m_poBackground->GetCelOffsetX();
  int offsetY = m_poBackground->GetCelOffsetY();
  int celWidth = m_poBackground->GetWidth();
  int celHeight = m_poBackground->GetHeight();
  // A cel with offset 50, 30 and size 200 x 100 puts the plane at 50, 30 to 250, 130. The view
  // goes to -50, -30 so that the cel's own offset brings it back to the plane's top-left corner.
  if (offsetX != 0 || offsetY != 0) {
    // The picture places and sizes the plane on the window.
    m_poBackground->MoveTo(-offsetX, -offsetY);
    m_nLeft = offsetX;
    m_nTop = offsetY;
    m_nRight = offsetX + celWidth;
    m_nBottom = offsetY + celHeight;
  } else {
    // A view left shifted by an earlier picture's offset comes home.
    m_poBackground->MoveTo(0, 0);
    // Without an offset the plane keeps its position and only takes the cel's size. A dimension of
    // 0 falls back to the main plane's, or to the present size when there is no main plane.
    int mainWidth = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() : GetWidth();
    int mainHeight = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetHeight() : GetHeight();
    m_nRight = m_nLeft + (celWidth != 0 ? celWidth : mainWidth);
    m_nBottom = m_nTop + (celHeight != 0 ? celHeight : mainHeight);
  }
  // A picture replaces a plain colour set earlier. Setting a colour afterwards turns it on again
  // underneath the picture.
  useBackgroundColor = false;
  m_oOpaqueRect = m_poBackground->GetOpaqueRect();
  m_oVisibleRect = m_poBackground->GetContentRect();
  InvalidateAll();
  // The background is drawn by DrawRect and DrawCast ahead of the cast. Inside the cast it would
  // be drawn twice, get events and be deleted by DeleteCast.
  RemoveFromCast(m_poBackground);
}

void kivPlane::SetBackgroundColor(int red, int green, int blue) {
  // Each part is cut to its low byte, so 300 becomes 44 instead of spilling into the next colour.
  // Red goes lowest: 16, 32, 48 packs to 0x302010.
  SetBackgroundRGB(static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
                   static_cast<uint32_t>(blue & 0xFF) << 16);
}

void kivPlane::SetBackgroundRGB(uint32_t rgb) {
  m_aBackgroundColor[0] = static_cast<uint8_t>(rgb);
  m_aBackgroundColor[1] = static_cast<uint8_t>(rgb >> 8);
  m_aBackgroundColor[2] = static_cast<uint8_t>(rgb >> 16);
  m_aBackgroundColor[3] = 255;
  useBackgroundColor = true;
  // A colour covers the whole plane, so nothing beneath needs drawing. The rect is taken from the
  // size at this moment; set the size first.
  m_oOpaqueRect = IntRect{0, 0, GetWidth(), GetHeight()};
}

// ---------------------------------------------------------------------------
void kivPlane::AddToCast(kivFeature* feature) {
  // Null and a feature already listed are ignored, so a feature is in the cast at most once.
  if (!feature || cast.Contains(feature)) return;
  int count = cast.Size();
  int priority = feature->GetPriority();
  // The cast runs from the highest priority to the lowest, with equals in order of arrival. Only
  // if the last one is lower is there a place to look for: adding 5 to 10, 5, 5, 1 stops at the 1
  // and goes in after the second 5. Otherwise the feature belongs at the end.
  if (count > 0 && cast.AtAs<kivFeature>(count - 1)->GetPriority() < priority) {
    for (int i = 0; i < count; ++i) {
      if (cast.AtAs<kivFeature>(i)->GetPriority() < priority) {
        if (i == 0)
          cast.AddToFront(feature);
        else
          cast.AddAfter(cast.At(i - 1), feature);
        return;
      }
    }
  }
  cast.AddToEnd(feature);
}

void kivPlane::RemoveFromCast(kivFeature* feature) {
  // Takes the feature out without deleting it, then blanks it in every event walk under way, so
  // HandleEvent does not call a feature that may be deleted next.
  cast.Delete(feature);
  for (std::vector<kivFeature*>* snapshot : m_oActiveSnapshots)
    std::replace(snapshot->begin(), snapshot->end(), feature, static_cast<kivFeature*>(nullptr));
}

void kivPlane::ReorderFeature(kivFeature* feature) {
  // Call this after the priority has changed, as AddToCast sorts by the present value.
  if (!cast.Contains(feature)) return;
  // Uses the list directly instead of RemoveFromCast: the feature is not leaving, so an event walk
  // under way must still reach it.
  cast.Delete(feature);
  AddToCast(feature);
}

void kivPlane::AddToProps(kivProp* prop) {
  // Listing a prop twice would run its Doit twice per round.
  if (!props.Contains(prop)) props.AddToEnd(prop);
}

void kivPlane::RemoveFromProps(kivProp* prop) { props.Delete(prop); }

// ---------------------------------------------------------------------------
void kivPlane::SetCapture(kivFeature* feature) {
  m_poCaptureFeature = feature;
  if (!KIVshell) return;
  // The shell's capture follows the feature's. Letting go clears the shell's slot only if this
  // plane holds it, so another plane's capture survives.
  if (feature)
    KIVshell->SetCapturePlane(this);
  else if (KIVshell->GetCapturePlane() == this)
    KIVshell->SetCapturePlane(nullptr);
}

// Only swaps the pointer and returns the text that had the focus, or null; neither text is told.
kivText* kivPlane::SetFocus(kivText* text) {
  kivText* previous = m_poFocusText;
  m_poFocusText = text;
  return previous;
}

void kivPlane::ReleaseButtons() {
  for (int i = 0; i < m_oButtons.Size(); ++i) {
    kivButton* button = m_oButtons.AtAs<kivButton>(i);
    // Only states 3 and 7 change, each dropping by three to 0 and 4; buttons in other states keep
    // theirs.
    if (button->GetState() == 3)
      button->SetState(0);
    else if (button->GetState() == 7)
      button->SetState(4);
  }
  // Goes on up the chain of parents until a plane has none or declines.
  if (m_poParent && ReleasesParentButtons()) m_poParent->ReleaseButtons();
}

// ---------------------------------------------------------------------------
void kivPlane::DrawPixel(int x, int y, uint32_t colour, int mode) {
  // This and the line and rect methods below take plane coordinates and shift them to the surface.
  // They paint straight into the buffer without marking anything dirty, and do nothing without
  // one.
  if (FrameBuffer* buffer = FrameBufferOf(m_poSurface)) buffer->SetPixel(x + m_nLeft, y + m_nTop, colour, mode);
}

void kivPlane::DrawHorizontalLine(int x1, int x2, int y, uint32_t colour, int mode) {
  if (FrameBuffer* buffer = FrameBufferOf(m_poSurface))
    buffer->DrawHorizontalLine(x1 + m_nLeft, x2 + m_nLeft, y + m_nTop, colour, mode);
}

void kivPlane::DrawVerticalLine(int x, int y1, int y2, uint32_t colour, int mode) {
  if (FrameBuffer* buffer = FrameBufferOf(m_poSurface))
    buffer->DrawVerticalLine(x + m_nLeft, y1 + m_nTop, y2 + m_nTop, colour, mode);
}

void kivPlane::DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, int mode) {
  if (FrameBuffer* buffer = FrameBufferOf(m_poSurface))
    buffer->DrawLine(x1 + m_nLeft, y1 + m_nTop, x2 + m_nLeft, y2 + m_nTop, colour, mode);
}

void kivPlane::FillRect(int left, int top, int right, int bottom, uint32_t colour, int mode) {
  // The far edges are passed on unchanged, while FillBackground takes one off its own first.
  if (FrameBuffer* buffer = FrameBufferOf(m_poSurface))
    buffer->FillRect(left + m_nLeft, top + m_nTop, right + m_nLeft, bottom + m_nTop, colour, mode);
}

// ---------------------------------------------------------------------------
void kivPlane::InvalidateRect(const IntRect& rect) {
  // Takes a rect in plane coordinates, such as a feature's area.
  if (m_poSurface) m_poSurface->AddDirtyRect(Offset(rect, m_nLeft, m_nTop));
}

void kivPlane::InvalidateAll() {
  // No shift is needed here, because the plane's own rectangle is already in surface coordinates.
  if (m_poSurface) m_poSurface->AddDirtyRect(GetRect());
}

// Paints a rect given in plane coordinates, from the planes beneath up to those above. False means
// this plane is hidden or has no opaque part there, and tells AddDirtyRectBelow to try the next
// plane down.
bool kivPlane::DrawRect(const IntRect& rect, kivPlane* stopPlane) {
  IntRect inside;
  if (!m_bShown || !IntersectRects(inside, rect, m_oOpaqueRect)) return false;

  // What the opaque part does not cover comes from the planes beneath.
  IntRect parts[4];
  // At most four strips are left around the opaque part. With a rect of 0..100 and an opaque part
  // from 20 on, the strip 0..20 is painted by the planes beneath first, so this plane's
  // see-through edge goes over a finished picture.
  int count = SubtractRect(rect, m_oOpaqueRect, parts);
  for (int i = 0; i < count; ++i) AddDirtyRectBelow(m_poSurface, Offset(parts[i], m_nLeft, m_nTop), this);

  // With neither picture nor colour the old pixels would stay, so the plane turns opaque black
  // after the report.
  if (!m_poBackground && !useBackgroundColor) {
    Assert("m_poBackground || useBackgroundColor", __FILE__, __LINE__);
    SetBackgroundRGB(0);
  }
  if (useBackgroundColor) FillBackground(rect.left, rect.top, rect.right, rect.bottom);
  if (m_poBackground) m_poBackground->Draw(rect);
  DrawCast(rect, false);
  // Planes above are painted last, but only up to stopPlane. That plane asked for this rect as
  // part of its own DrawRect and will paint itself afterwards.
  AddDirtyRectAbove(m_poSurface, Offset(rect, m_nLeft, m_nTop), this, stopPlane);
  return true;
}

bool kivPlane::DrawCast(const IntRect& rect, bool withBackground) {
  if (!m_bShown) return false;
  // True for planes above the one that took the rect, which still need their own background;
  // DrawRect passes false because it has just painted it.
  if (withBackground) {
    if (useBackgroundColor) FillBackground(rect.left, rect.top, rect.right, rect.bottom);
    if (m_poBackground) m_poBackground->Draw(rect);
  }
  // From the end of the cast to the front, so the highest priority is painted last and ends up on
  // top.
  for (int i = cast.Size() - 1; i >= 0; --i) {
    kivFeature* feature = cast.AtAs<kivFeature>(i);
    if (feature && feature->IsShown()) feature->Draw(rect);
  }
  return true;
}

void AddDirtyRectToPlanes(VWindow* surface, const IntRect& rect) {
  if (!KIVshell) return;
  // No starting plane means the search begins at the topmost one and, with no plane to stop at,
  // the repaint goes all the way up.
  AddDirtyRectBelow(surface, rect, nullptr);
}

void AddDirtyRectBelow(VWindow* surface, const IntRect& rect, kivPlane* fromPlane) {
  if (!KIVshell) return;
  kivList& planes = KIVshell->planes;
  // The shell lists its planes from bottom to top. The search starts just under fromPlane, or at
  // the top without one, and ends at the first plane that takes the rect.
  int start = fromPlane ? planes.IndexOf(fromPlane) - 1 : planes.Size() - 1;
  for (int i = start; i >= 0; --i) {
    kivPlane* plane = planes.AtAs<kivPlane>(i);
    if (plane->GetSurface() != surface) continue;
    // Each plane gets the rect in its own coordinates. fromPlane is handed on as the stop, so the
    // nested repaint does not run up into the plane that is still painting.
    if (plane->DrawRect(Offset(rect, -plane->GetX(), -plane->GetY()), fromPlane)) return;
  }
}

void AddDirtyRectAbove(VWindow* surface, const IntRect& rect, kivPlane* plane, kivPlane* stopPlane) {
  if (!KIVshell) return;
  kivList& planes = KIVshell->planes;
  int start = plane ? planes.IndexOf(plane) + 1 : 0;
  for (int i = start; i < planes.Size(); ++i) {
    kivPlane* above = planes.AtAs<kivPlane>(i);
    // Tested before the surface, so the walk ends at stopPlane wherever it is drawn.
    if (above == stopPlane) return;
    if (above->GetSurface() != surface) continue;
    above->DrawCast(Offset(rect, -above->GetX(), -above->GetY()), true);
  }
}

// ---------------------------------------------------------------------------
kivView* kivPlane::AddView(kivView* view, int id, int viewNumber, int x, int y, int priority, int cel, int alpha,
                           bool pixelHitTest) {
  // Null makes a plain view; a caller can pass an object of a derived class instead. Either way it
  // goes into the plane's list, and the plane deletes it, so the caller must not. The other Add
  // methods follow the same rule.
  if (!view) view = new kivView;
  m_oViews.AddToEnd(view);
  // The plane is set before the view is initialised, and the view is shown only when cel, alpha
  // and hit test are in place.
  view->SetPlane(this);
  view->SetViewAndInit(viewNumber, x, y, priority, id);
  view->SetCel(cel);
  view->SetAlpha(alpha);
  view->SetPixelHitTest(pixelHitTest);
  view->Show();
  return view;
}

kivButton* kivPlane::AddButton(kivButton* button, int id, int view, int x, int y, int priority, const char* label,
                               int font, int pressedFont, int disabledFont, int highlightFont, char hotKey) {
  if (!button) button = new kivButton;
  m_oButtons.AddToEnd(button);
  button->SetPlane(this);
  button->SetViewAndInit(view, x, y, priority, id);
  // Font -1 means a button without a label; the text and the other fonts are then ignored.
  if (font != -1) button->SetLabel(label, font, pressedFont, disabledFont, highlightFont, 0, 0);
  button->SetHotKey(hotKey);
  button->Show();
  return button;
}

kivCheckBox* kivPlane::AddCheckBox(kivCheckBox* box, int id, int view, int x, int y, int priority, const char* label,
                                   int font, int pressedFont, int disabledFont, int highlightFont, int dx, int dy) {
  if (!box) box = new kivCheckBox;
  m_oCheckBoxes.AddToEnd(box);
  box->SetPlane(this);
  box->SetViewAndInit(view, x, y, priority, id);
  // Here the label is set whatever the font, and dx and dy shift it.
  box->SetLabel(label, font, pressedFont, disabledFont, highlightFont, dx, dy);
  box->Show();
  return box;
}

kivRadioButtonGroup* kivPlane::AddRadioButton(kivRadioButton* button, kivRadioButtonGroup* group, int id,
                                              int groupId, int view, int x, int y, int priority, const char* label,
                                              int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                                              int dy) {
  if (!button) button = new kivRadioButton;
  // Without a group the one with this id is looked up, and made if there is none. The group is
  // returned so that the next button can be added to it directly.
  if (!group) group = GetRadioButtonGroup(groupId);
  group = ListGroup(this, m_oRadioButtonGroups, group, groupId, priority);
  // The button goes to its group and not to the plane's button list, so GetButton does not find
  // it; use GetRadioButton with the group's id.
  group->AddButton(button);
  button->SetViewAndInit(view, x, y, priority, id);
  button->SetLabel(label, font, pressedFont, disabledFont, highlightFont, dx, dy);
  button->Show();
  return group;
}

kivText* kivPlane::AddText(kivText* text, int id, const char* string, int font, int width, int height, int x, int y,
                           int priority, int justification, int lineHeight) {
  if (!text) text = new kivText;
  m_oTexts.AddToEnd(text);
  text->SetPlane(this);
  // Set ahead of Init so that it is in force when the string arrives; -1 keeps the text's own line
  // height.
  if (lineHeight != -1) text->SetLineHeight(lineHeight);
  text->Init(string, font, width, height, x, y, priority, justification, id);
  text->Show();
  return text;
}

kivEditBox* kivPlane::AddEditBox(kivEditBox* box, int id, int view, int x, int y, const char* text, int font,
                                 int width, int height, int dx, int dy, int priority, int maxLength,
                                 int justification) {
  if (!box) box = new kivEditBox;
  m_oEditBoxes.AddToEnd(box);
  box->SetPlane(this);
  // The id comes second in this method but last in Init, among many plain ints, so the compiler
  // will not notice two swapped arguments. The same goes for the other Init calls below.
  box->Init(view, x, y, font, text, width, height, dx, dy, priority, justification, id);
  box->SetMaxLength(maxLength);
  box->Show();
  return box;
}

kivRect* kivPlane::AddRect(kivRect* rect, int id, int width, int height, int x, int y, int priority, int frameRed,
                           int frameGreen, int frameBlue, int fillRed, int fillGreen, int fillBlue) {
  if (!rect) rect = new kivRect;
  m_oRects.AddToEnd(rect);
  rect->SetPlane(this);
  rect->InitRect(width, height, x, y, priority, id);
  // Frame colour first, then fill, each as red, green, blue.
  rect->SetFrameColor(frameRed, frameGreen, frameBlue);
  rect->SetFillColor(fillRed, fillGreen, fillBlue);
  rect->Show();
  return rect;
}

kivLine* kivPlane::AddLine(kivLine* line, int id, int x1, int y1, int x2, int y2, int priority, int red, int green,
                           int blue, int alpha, int mode) {
  if (!line) line = new kivLine;
  m_oLines.AddToEnd(line);
  line->SetPlane(this);
  line->SetLine(x1, y1, x2, y2, priority, id);
  line->SetColor(red, green, blue);
  line->SetAlpha(alpha);
  line->SetDrawMode(mode);
  line->Show();
  return line;
}

kivTabGroup* kivPlane::AddTab(kivTab* tab, kivTabGroup* group, int id, int groupId, int view, int x, int y,
                             int priority, const char* label, int font, int pressedFont, int disabledFont,
                             int highlightFont) {
  if (!tab) tab = new kivTab;
  if (!group) group = GetTabGroup(groupId);
  group = ListGroup(this, m_oTabGroups, group, groupId, priority);
  group->AddTab(tab);
  tab->SetViewAndInit(view, x, y, priority, id);
  tab->SetTabLabel(label, font, pressedFont, disabledFont, highlightFont);
  tab->Show();
  return group;
}

kivPaneGroup* kivPlane::AddPane(kivPane* pane, kivPaneGroup* group, int id, int groupId, int view, int x, int y,
                               int priority, const char* label, int font, int pressedFont, int disabledFont,
                               int highlightFont) {
  if (!pane) pane = new kivPane;
  // Pane groups and tab groups share one list, and the lookup stops at the first match. Give them
  // different ids: if a plain tab group has this id, GetPaneGroup returns null and a further group
  // is made.
  if (!group) group = GetPaneGroup(groupId);
  group = ListGroup(this, m_oTabGroups, group, groupId, priority);
  group->AddTab(pane);
  pane->SetViewAndInit(view, x, y, priority, id);
  // A null label leaves the pane with its picture alone, whereas AddTab sets the label in any
  // case.
  if (label) pane->SetTabLabel(label, font, pressedFont, disabledFont, highlightFont);
  pane->Show();
  return group;
}

kivGroupBox* kivPlane::AddGroupBox(kivGroupBox* box, int id, const char* title, int font, int width, int height,
                                   int x, int y, int priority, int lightRed, int lightGreen, int lightBlue,
                                   int darkRed, int darkGreen, int darkBlue, bool filled) {
  if (!box) box = new kivGroupBox;
  m_oGroupBoxes.AddToEnd(box);
  box->SetPlane(this);
  box->Init(title, font, width, height, x, y, priority, lightRed, lightGreen, lightBlue, darkRed, darkGreen,
            darkBlue, filled, id);
  box->Show();
  return box;
}

kivSlider* kivPlane::AddSlider(kivSlider* slider, int id, int view, int x, int y, int priority, int thumbView,
                               int thumbOffset, int travelStart, int travelEnd, int orientation, int minimum,
                               int maximum) {
  if (!slider) slider = new kivSlider;
  m_oSliders.AddToEnd(slider);
  slider->SetPlane(this);
  // Thumb travel and value range are passed separately: travelStart and travelEnd for the
  // movement, minimum and maximum for the values.
  slider->Init(view, x, y, priority, thumbView, thumbOffset, travelStart, travelEnd, orientation, minimum, maximum,
               id);
  slider->Show();
  return slider;
}

kivScrollBox* kivPlane::AddScrollBox(kivScrollBox* box, int id, int view, int x, int y, int priority,
                                     int orientation, int forwardArrowView, int forwardArrowDx, int forwardArrowDy,
                                     int backArrowView, int backArrowDx, int backArrowDy, int thumbView,
                                     int thumbOffset, int travelStart, int travelEnd, int trackDx, int trackDy,
                                     int trackWidth, int trackHeight) {
  if (!box) box = new kivScrollBox;
  m_oScrollBoxes.AddToEnd(box);
  box->SetPlane(this);
  // Arrows, thumb and track are handed over as view numbers and offsets; no separate controls are
  // listed on this plane for them here.
  box->Init(view, x, y, priority, orientation, forwardArrowView, forwardArrowDx, forwardArrowDy, backArrowView,
            backArrowDx, backArrowDy, thumbView, thumbOffset, travelStart, travelEnd, trackDx, trackDy, trackWidth,
            trackHeight, id);
  box->Show();
  return box;
}

kivListBox* kivPlane::AddListBox(kivListBox* box, int id, int view, int x, int y, int priority, int orientation,
                                 int forwardArrowView, int forwardArrowDx, int forwardArrowDy, int backArrowView,
                                 int backArrowDx, int backArrowDy, int thumbView, int thumbOffset, int travelStart,
                                 int travelEnd, int trackDx, int trackDy, int trackWidth, int trackHeight, int rowDx,
                                 int rowDy, int rowWidth, int rowHeight, int visibleRows, int font, int selectedFont,
                                 int disabledFont, int selectionRed, int selectionGreen, int selectionBlue,
                                 int selectionPicture) {
  if (!box) box = new kivListBox;
  m_oListBoxes.AddToEnd(box);
  box->SetPlane(this);
  // The arguments up to trackHeight are in the same order as for a scroll box; rows, fonts and
  // selection follow.
  box->Init(view, x, y, priority, orientation, forwardArrowView, forwardArrowDx, forwardArrowDy, backArrowView,
            backArrowDx, backArrowDy, thumbView, thumbOffset, travelStart, travelEnd, trackDx, trackDy, trackWidth,
            trackHeight, rowDx, rowDy, rowWidth, rowHeight, visibleRows, font, selectedFont, disabledFont,
            selectionRed, selectionGreen, selectionBlue, selectionPicture, id);
  box->Show();
  return box;
}

kivSpinBox* kivPlane::AddSpinBox(kivSpinBox* box, int id, int view, int x, int y, int priority, int downView,
                                 int downDx, int downDy, int upView, int upDx, int upDy, const char* text, int font,
                                 int disabledFont, int textWidth, int textHeight, int textDx, int textDy, int minimum,
                                 int maximum, int step, int justification) {
  if (!box) box = new kivSpinBox;
  m_oSpinBoxes.AddToEnd(box);
  box->SetPlane(this);
  box->Init(view, x, y, priority, downView, downDx, downDy, upView, upDx, upDy, text, font, disabledFont, textWidth,
            textHeight, textDx, textDy, minimum, maximum, step, justification, id);
  box->Show();
  return box;
}

// ---------------------------------------------------------------------------
kivFeature* kivPlane::FindFeature(int id, kivList& list) {
  // Returns the first feature with the id, so a duplicate later in the list cannot be reached by
  // id. The typed getters below also give null when that first match is of another class.
  for (int i = 0; i < list.Size(); ++i) {
    kivFeature* feature = list.AtAs<kivFeature>(i);
    if (feature && feature->GetID() == id) return feature;
  }
  return nullptr;
}

kivView* kivPlane::GetView(int id) { return dynamic_cast<kivView*>(FindFeature(id, m_oViews)); }
kivButton* kivPlane::GetButton(int id) { return dynamic_cast<kivButton*>(FindFeature(id, m_oButtons)); }
kivCheckBox* kivPlane::GetCheckBox(int id) { return dynamic_cast<kivCheckBox*>(FindFeature(id, m_oCheckBoxes)); }
kivRadioButtonGroup* kivPlane::GetRadioButtonGroup(int id) {
  return dynamic_cast<kivRadioButtonGroup*>(FindFeature(id, m_oRadioButtonGroups));
}
kivRadioButton* kivPlane::GetRadioButton(int id, int groupId) {
  kivRadioButtonGroup* group = GetRadioButtonGroup(groupId);
  return group ? group->FindButton(id) : nullptr;
}
kivText* kivPlane::GetText(int id) { return dynamic_cast<kivText*>(FindFeature(id, m_oTexts)); }
kivEditBox* kivPlane::GetEditBox(int id) { return dynamic_cast<kivEditBox*>(FindFeature(id, m_oEditBoxes)); }

const char* kivPlane::GetEditBoxText(int id) {
  kivEditBox* box = GetEditBox(id);
  // Null means there is no such box, which a caller can tell from a box with empty text.
  return box ? box->GetText() : nullptr;
}

kivRect* kivPlane::GetRect(int id) { return dynamic_cast<kivRect*>(FindFeature(id, m_oRects)); }
kivLine* kivPlane::GetLine(int id) { return dynamic_cast<kivLine*>(FindFeature(id, m_oLines)); }
kivTabGroup* kivPlane::GetTabGroup(int id) { return dynamic_cast<kivTabGroup*>(FindFeature(id, m_oTabGroups)); }
kivPaneGroup* kivPlane::GetPaneGroup(int id) {
  return dynamic_cast<kivPaneGroup*>(FindFeature(id, m_oTabGroups));
}
kivTab* kivPlane::GetTab(int id, int groupId) {
  kivTabGroup* group = GetTabGroup(groupId);
  return group ? group->FindTab(id) : nullptr;
}
kivPane* kivPlane::GetPane(int id, int groupId) {
  kivPaneGroup* group = GetPaneGroup(groupId);
  return group ? dynamic_cast<kivPane*>(group->FindTab(id)) : nullptr;
}
kivListBox* kivPlane::GetListBox(int id) { return dynamic_cast<kivListBox*>(FindFeature(id, m_oListBoxes)); }
kivSpinBox* kivPlane::GetSpinBox(int id) { return dynamic_cast<kivSpinBox*>(FindFeature(id, m_oSpinBoxes)); }
kivSlider* kivPlane::GetSlider(int id) { return dynamic_cast<kivSlider*>(FindFeature(id, m_oSliders)); }

void kivPlane::SetText(int id, const char* string) {
  // An unknown id is ignored.
  if (kivText* text = GetText(id)) text->SetText(string);
}

kivFeature* kivPlane::RemoveFeatureFromList(kivFeature* feature, int id, kivList& list, bool dispose) {
  for (int i = 0; i < list.Size(); ++i) {
    kivFeature* element = list.AtAs<kivFeature>(i);
    // An element matches by pointer or by id, and -1 switches off the match by id. Passing null
    // with id 7 removes the first element with id 7; passing a pointer with -1 removes just that
    // one.
    if (!element || (element != feature && (id == -1 || element->GetID() != id))) continue;
    // Taken off the list before it is hidden and deleted, so nothing run by the destructor finds
    // it there. With dispose false the feature is returned and now belongs to the caller.
    list.Delete(element);
    if (!dispose) return element;
    element->Hide();
    delete element;
    return nullptr;
  }
  return nullptr;
}

void kivPlane::DeleteFeature(kivFeature* feature, int id) {
  // The loop does not stop at a match, so an id used in several lists removes one feature from
  // each. Tab groups, sliders and scroll boxes are not searched.
  for (kivList* list : {&m_oViews, &m_oButtons, &m_oCheckBoxes, &m_oRadioButtonGroups, &m_oTexts, &m_oRects,
                        &m_oLines, &m_oListBoxes, &m_oEditBoxes, &m_oSpinBoxes, &m_oDropListButtons,
                        &m_oGroupBoxes})
    RemoveFeatureFromList(feature, id, *list, true);
}

void kivPlane::DeleteView(kivFeature* view, int id) { RemoveFeatureFromList(view, id, m_oViews, true); }
void kivPlane::DeleteButton(kivFeature* button, int id) { RemoveFeatureFromList(button, id, m_oButtons, true); }
void kivPlane::DeleteCheckBox(kivFeature* box, int id) { RemoveFeatureFromList(box, id, m_oCheckBoxes, true); }
void kivPlane::DeleteRadioButtonGroup(kivFeature* group, int id) {
  RemoveFeatureFromList(group, id, m_oRadioButtonGroups, true);
}
void kivPlane::DeleteText(kivFeature* text, int id) { RemoveFeatureFromList(text, id, m_oTexts, true); }
void kivPlane::DeleteListBox(kivFeature* box, int id) { RemoveFeatureFromList(box, id, m_oListBoxes, true); }
void kivPlane::DeleteSpinBox(kivFeature* box, int id) { RemoveFeatureFromList(box, id, m_oSpinBoxes, true); }
void kivPlane::DeleteDropListButton(kivFeature* button, int id) {
  RemoveFeatureFromList(button, id, m_oDropListButtons, true);
}
void kivPlane::DeleteGroupBox(kivFeature* box, int id) { RemoveFeatureFromList(box, id, m_oGroupBoxes, true); }

void kivPlane::DeleteAllFeatures() {
  // Covers the lists filled by the Add methods and the drop-list buttons. The background view is
  // in none of them and survives, which lets DisposeContents keep it.
  for (kivList* list : {&m_oViews, &m_oButtons, &m_oCheckBoxes, &m_oRadioButtonGroups, &m_oTabGroups, &m_oTexts,
                        &m_oEditBoxes, &m_oGroupBoxes, &m_oRects, &m_oLines, &m_oSliders, &m_oScrollBoxes,
                        &m_oListBoxes, &m_oSpinBoxes, &m_oDropListButtons})
    list->DeleteAll();
}
