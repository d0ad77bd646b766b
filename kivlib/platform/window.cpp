/*
 * Keeps a window's queue of areas to redraw and drains it to the screen. AddDirtyRect stores a
 * record and MergeDirtyRects joins it with near neighbours; UpdateDirtyRects then takes the
 * records from the front, passes each area to the engine link for drawing and copies it out
 * through BlitRect. The window owns its frame buffer, which SetClientSize creates. The records
 * share one free list that has no lock, so all windows must be used from the same thread.
 */
#include "kivlib/platform/window.h"

#include <cstdint>
#include <cstddef>
#include <new>

#include "host/host.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/enginelink.h"
#include "kivlib/platform/globals.h"

namespace {

// The free list of rectangle records, linked through their own storage.
struct FreeRect {
  FreeRect* next;
};
FreeRect* g_poFreeRects = nullptr;
constexpr int RECTS_PER_BLOCK = 32;

// The outline step of "ShowDirtyRects": 2 to 14, one more per rectangle.
int g_nOutlineStep = 0;

// Widened before multiplying, so large rectangles do not overflow 32 bits.
int64_t Area(const IntRect& r) { return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top); }

}  // namespace

VWindowRECT::~VWindowRECT() = default;

// When the list is empty, one block is cut into 32 slots: slot 0 is returned at once and slots 31
// down to 1 are pushed, so slot 1 is handed out next. Slots are rounded up to the strictest
// alignment; with an alignment of 16, a size of 40 takes 48.
void* VWindowRECT::operator new(size_t size) {
  if (!g_poFreeRects) {
    // Blocks are never given back; their records circulate through the list.
    size_t slot = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    char* block = static_cast<char*>(::operator new(slot * RECTS_PER_BLOCK));
    for (int i = RECTS_PER_BLOCK - 1; i >= 1; --i) {
      FreeRect* free = reinterpret_cast<FreeRect*>(block + slot * i);
      free->next = g_poFreeRects;
      g_poFreeRects = free;
    }
    return block;
  }
  // The requested size is not looked at here, so a subclass with more fields must not share this
  // operator.
  FreeRect* free = g_poFreeRects;
  g_poFreeRects = free->next;
  return free;
}

void VWindowRECT::operator delete(void* p) {
  if (!p) return;
  FreeRect* free = static_cast<FreeRect*>(p);
  free->next = g_poFreeRects;
  g_poFreeRects = free;
}

// ---------------------------------------------------------------------------
VWindow::VWindow() = default;

VWindow::~VWindow() {
  ClearDirtyRects();
  delete m_poFrameBuffer;
  m_poFrameBuffer = nullptr;
}

void VWindow::SetClientSize(int width, int height) {
  // An unchanged size keeps the buffer and its pixels. Any other size replaces it, so pointers
  // from GetFrameBuffer must be fetched again afterwards.
  if (m_oClientRect.Width() == width && m_oClientRect.Height() == height && m_poFrameBuffer) return;
  m_oClientRect = IntRect{0, 0, width, height};
  m_oDrawRect = m_oClientRect;
  delete m_poFrameBuffer;
  // Top row first: the screen copy takes the rows straight from it.
  m_poFrameBuffer = new FrameBuffer(width, height, 4, true);
}

void VWindow::Show() { m_bShown = true; }
void VWindow::Hide() { m_bShown = false; }
void VWindow::SetTitle(const char* title) { m_szTitle = title ? title : ""; }
void VWindow::DestroyNativeWindow() {}
int VWindow::GetOuterWidth() { return GetDrawingWidth(); }
int VWindow::GetOuterHeight() { return GetDrawingHeight(); }

void VWindow::AddDirtyRect(const IntRect& rect) {
  // Rectangles for a hidden window are dropped, not kept for later; Show has to come before
  // InvalidateAll for it to queue anything.
  if (rect.left >= rect.right || rect.top >= rect.bottom || !m_bShown) return;
  m_oDirtyRects.Add(new VWindowRECT(rect));
  MergeDirtyRects();
  // If 31 rectangles remain after merging, a single one covering the client area replaces them,
  // which bounds the cost of the pairwise merge.
  if (m_oDirtyRects.Count() > 30) {
    ClearDirtyRects();
    m_oDirtyRects.Add(new VWindowRECT(IntRect{0, 0, GetClientWidth(), GetClientHeight()}));
  }
}

void VWindow::MergeDirtyRects() {
  // Two rectangles become their bounding box when it is less than an eighth
  // larger than their two areas together; every merge restarts the pass.
  bool merged = true;
  // A grown rectangle may now fit one that was rejected earlier, hence the restart. Each merge
  // removes a record, so the loop ends.
  while (merged) {
    merged = false;
    for (int32_t i = 0; i < m_oDirtyRects.Count() && !merged; ++i) {
      for (int32_t j = i + 1; j < m_oDirtyRects.Count(); ++j) {
        VWindowRECT* a = static_cast<VWindowRECT*>(m_oDirtyRects.At(i));
        VWindowRECT* b = static_cast<VWindowRECT*>(m_oDirtyRects.At(j));
        IntRect u{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
                  a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
        int64_t sum = Area(a->Rect()) + Area(b->Rect());
        // Two 10 by 10 squares side by side have a limit of 200 + 25 = 225. A gap of 2 gives a box
        // of 220 and merges; a gap of 3 gives 230 and does not.
        if (Area(u) < sum + (sum >> 3)) {
          a->left = u.left;
          a->top = u.top;
          a->right = u.right;
          a->bottom = u.bottom;
          m_oDirtyRects.RemoveAt(j);
          delete b;
          merged = true;
          break;
        }
      }
    }
  }
}

void VWindow::ClearDirtyRects() {
  while (m_oDirtyRects.Count() > 0) {
    Object* rect = m_oDirtyRects.At(0);
    m_oDirtyRects.RemoveAt(0);
    // The virtual destructor makes this delete through Object reach VWindowRECT's operator delete,
    // which puts the record back on the free list.
    delete rect;
  }
}

std::vector<IntRect> VWindow::GetDirtyRects() const {
  std::vector<IntRect> rects;
  for (int32_t i = 0; i < m_oDirtyRects.Count(); ++i) rects.push_back(static_cast<VWindowRECT*>(m_oDirtyRects.At(i))->Rect());
  return rects;
}

void VWindow::UpdateDirtyRects() {
  while (m_oDirtyRects.Count() > 0) {
    VWindowRECT* record = static_cast<VWindowRECT*>(m_oDirtyRects.At(0));
    IntRect rect = record->Rect();
    // The record leaves the queue before drawing starts, so the queue may change meanwhile;
    // rectangles added during drawing are handled by this same loop.
    m_oDirtyRects.RemoveAt(0);
    delete record;
    DrawDirtyRect(rect);
    // With drawing disabled the area is still drawn and dropped from the queue, but not copied
    // out.
    if (m_bDrawingEnabled) BlitRect(rect);
  }
}

void VWindow::DrawDirtyRect(const IntRect& rect) {
  g_nUpdatedArea += static_cast<uint32_t>(Area(rect));
  if (EngineLink* engine = GetEngineLink()) engine->AddDirtyRect(this, rect);
  if (!g_bShowDirtyRects || !m_poFrameBuffer) return;
  g_nOutlineStep = (g_nOutlineStep + 1) % 15;
  // After 14 the remainder is 0, which becomes 2. The step must never be 0, or the line loop below
  // would not advance.
  if (g_nOutlineStep < 2) g_nOutlineStep = 2;
  int left = rect.left - 1 < 0 ? 0 : rect.left - 1;
  int right = rect.right >= m_poFrameBuffer->GetWidth() ? m_poFrameBuffer->GetWidth() - 1 : rect.right;
  for (int y = rect.top - 1; y <= rect.bottom; y += g_nOutlineStep) {
    if (y < 0 || y >= m_poFrameBuffer->GetHeight()) continue;
    m_poFrameBuffer->DrawHorizontalLine(left, right, y, 0xFF0000FFu, DM_BLEND);
  }
}

void VWindow::UpdateRect(const IntRect& rect) {
  // Flushing the queue first brings the frame buffer up to date. The given rectangle is only
  // copied, not redrawn, so changed content must be queued beforehand.
  UpdateDirtyRects();
  if (m_bDrawingEnabled) BlitRect(rect);
}

void VWindow::InvalidateAll() { AddDirtyRect(IntRect{0, 0, GetClientWidth(), GetClientHeight()}); }

void VWindow::RedrawAll() { UpdateRect(IntRect{0, 0, GetClientWidth(), GetClientHeight()}); }

// ---------------------------------------------------------------------------
HeadlessWindow::HeadlessWindow() = default;
HeadlessWindow::~HeadlessWindow() = default;

void HeadlessWindow::ClearRect(const IntRect&) {}

// The list grows with every copy until ClearBlitted is called.
void HeadlessWindow::BlitRect(const IntRect& rect) { m_oBlitted.push_back(rect); }

void HeadlessWindow::EnterFullScreen() { m_bFullScreen = true; }
void HeadlessWindow::LeaveFullScreen(bool) { m_bFullScreen = false; }
void HeadlessWindow::ToggleFullScreen() { m_bFullScreen = !m_bFullScreen; }
bool HeadlessWindow::CanToggleFullScreen() { return true; }
bool HeadlessWindow::IsFullScreen() { return m_bFullScreen; }

uint32_t HeadlessWindow::GetPixel(int x, int y) const {
  if (!m_poFrameBuffer || x < 0 || y < 0 || x >= m_poFrameBuffer->GetWidth() || y >= m_poFrameBuffer->GetHeight())
    return 0;
  return m_poFrameBuffer->GetPixelRow(y)[x];
}
