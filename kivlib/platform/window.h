// The program's window: the frame buffer the planes draw into, shown through
// a queue of dirty rectangles, and the translation of input into engine
// events. VWindow is the platform-neutral part; HeadlessWindow is the window
// without a screen, whose screen copy only records what it was asked to
// show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/platform/geometry.h"
#include "kivlib/platform/object.h"

class FrameBuffer;

// One queued rectangle. Records come from a free list filled 32 at a time
// and go back to it when deleted.
class VWindowRECT : public Object {
 public:
  explicit VWindowRECT(const IntRect& rect) : left(rect.left), top(rect.top), right(rect.right), bottom(rect.bottom) {}
  ~VWindowRECT() override;
  static void* operator new(size_t size);
  static void operator delete(void* p);
  IntRect Rect() const { return {left, top, right, bottom}; }

  int32_t left, top, right, bottom;
};

class VWindow : public Object {
 public:
  VWindow();
  ~VWindow() override;
  VWindow(const VWindow&) = delete;
  VWindow& operator=(const VWindow&) = delete;

  virtual void SetClientSize(int width, int height);
  virtual void Show();
  virtual void Hide();
  virtual void ClearRect(const IntRect& rect) = 0;
  // Queues a rectangle in drawing coordinates (right and bottom exclusive).
  virtual void AddDirtyRect(const IntRect& rect);
  // Copies a rectangle of the frame buffer to the screen.
  virtual void BlitRect(const IntRect& rect) = 0;
  virtual void SetTitle(const char* title);
  virtual void EnterFullScreen() = 0;
  virtual void LeaveFullScreen(bool permanent) = 0;
  virtual void ToggleFullScreen() = 0;
  virtual bool CanToggleFullScreen() = 0;
  virtual bool IsFullScreen() = 0;
  virtual void DestroyNativeWindow();
  virtual int GetOuterWidth();
  virtual int GetOuterHeight();

  bool IsShown() const { return m_bShown; }
  void ClearDirtyRects();
  // Redraws every queued rectangle from the planes and copies it out.
  void UpdateDirtyRects();
  void UpdateRect(const IntRect& rect);
  void InvalidateAll();
  void RedrawAll();
  void EnableDrawing() { m_bDrawingEnabled = true; }
  void DisableDrawing() { m_bDrawingEnabled = false; }
  bool IsDrawingEnabled() const { return m_bDrawingEnabled; }

  int GetWindowWidth() const { return m_oWindowRect.Width(); }
  int GetWindowHeight() const { return m_oWindowRect.Height(); }
  int GetClientWidth() const { return m_oClientRect.Width(); }
  int GetClientHeight() const { return m_oClientRect.Height(); }
  int GetDrawingWidth() const { return m_oDrawRect.Width(); }
  int GetDrawingHeight() const { return m_oDrawRect.Height(); }
  const IntRect& GetDrawingRect() const { return m_oDrawRect; }
  FrameBuffer* GetFrameBuffer() const { return m_poFrameBuffer; }
  const std::string& GetTitle() const { return m_szTitle; }
  // The queued rectangles, oldest first.
  std::vector<IntRect> GetDirtyRects() const;

 protected:
  void DrawDirtyRect(const IntRect& rect);
  void MergeDirtyRects();

  List m_oDirtyRects;
  IntRect m_oWindowRect;
  IntRect m_oClientRect;
  IntRect m_oDrawRect;
  FrameBuffer* m_poFrameBuffer = nullptr;
  bool m_bShown = false;
  std::string m_szTitle;
  bool m_bDrawingEnabled = true;
};

// A window without a screen: it draws into its frame buffer like any window
// and records the rectangles it copies out, so tests and tools can run the
// engine and read its pixels.
class HeadlessWindow : public VWindow {
 public:
  HeadlessWindow();
  ~HeadlessWindow() override;

  void ClearRect(const IntRect& rect) override;
  void BlitRect(const IntRect& rect) override;
  void EnterFullScreen() override;
  void LeaveFullScreen(bool permanent) override;
  void ToggleFullScreen() override;
  bool CanToggleFullScreen() override;
  bool IsFullScreen() override;

  const std::vector<IntRect>& GetBlitted() const { return m_oBlitted; }
  void ClearBlitted() { m_oBlitted.clear(); }
  // The pixel word (0xAARRGGBB) at (x, y) of the frame buffer, 0 outside.
  uint32_t GetPixel(int x, int y) const;

 private:
  std::vector<IntRect> m_oBlitted;
  bool m_bFullScreen = false;
};

namespace host {
struct Message;
}

// Hands one message of the host's queue to the window it belongs to.
void DispatchHostMessage(const host::Message& message);
