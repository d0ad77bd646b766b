// The bonus program's application: its one window of 800 × 600, the back
// buffer the screens draw into, the translation of the window's messages into
// the application's virtual operations, and the main loop that paces frames.
// The program's own application derives from it and overrides what it needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/engine/dibimage.h"
#include "bonus/engine/rect.h"
#include "bonus/engine/timer.h"
#include "host/messages.h"
#include "host/stillnap.h"

class CApplication {
 public:
  static constexpr int16_t SCREEN_WIDTH = 800;
  static constexpr int16_t SCREEN_HEIGHT = 600;

  CApplication();
  virtual ~CApplication();
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  // Makes the window (client area w × h; full screen when asked for by
  // SetStartFullScreen and the desktop allows it) and shows it, makes the
  // back buffer, then runs Init; false when the window cannot be made (a
  // box titled "Error" says so) or Init fails (OnExit has run then).
  bool Create(const char* title, const char* className, int16_t w, int16_t h);
  // The display mode Create makes the window in, as the player left it, so
  // that the window a start shows at once is not made again after loading.
  void SetStartFullScreen(bool on) { m_startFullScreen = on; }
  // Serves the window's messages and calls Doit once per frame period with
  // the real elapsed time, until the window is destroyed; then OnExit.
  void Run();
  // Copies the whole back buffer to the window and shows it.
  void Show();
  // A close request, as the caption's close button makes it.
  void Close();
  void SetTitle(const char* text);
  void SetCursorVisible(bool show);
  // The pointer in client coordinates.
  void GetCursorPos(int16_t& x, int16_t& y) const;
  // Stores width and height when non-zero and shows the window; the host
  // keeps a windowed window centred, so the position is not used.
  void PlaceWindow(int32_t x, int32_t y, int32_t w, int32_t h);
  void GetScreenSize(int32_t& w, int32_t& h) const;
  int16_t GetWidth() const { return m_width; }
  int16_t GetHeight() const { return m_height; }
  // (0, 0, width - 1, height - 1).
  void GetScreenRect(CRect& out) const;
  // Up to max characters of the clipboard's text and a NUL after them (the
  // buffer holds max + 1 bytes); the count.
  int16_t GetClipboardText(char* buffer, int32_t max) const;
  // length characters of the text (all of it when length < 1, never past its
  // NUL) onto the clipboard; the count.
  int16_t SetClipboardText(const char* text, int32_t length) const;
  // The least time between two frames, in ms.
  void SetFramePeriod(int32_t ms) { m_framePeriod = ms; }
  // Measures Doit and shows the average in the title.
  void SetFrameStatistics(bool on) { m_showFrameTime = on; }

  CDibImage* GetBackBuffer() const { return m_backBuffer; }
  // Copies the inclusive rectangle of the back buffer to the same place in
  // the window.
  void BlitToWindow(const CRect& rect);

  // Windowed or full screen (the desktop's full screen, the picture scaled).
  void SetFullScreen(bool on);
  bool IsFullScreen() const { return m_fullScreen != 0; }
  // True when the full-screen window is up.
  bool EnterFullScreen();
  // True when the full-screen window can be drawn to; clears it.
  bool CreateSurfaces();
  // Back to a captioned window with a client area of exactly width × height,
  // centred; always true.
  bool LeaveFullScreen();
  // Paints the whole client area black.
  void ClearSurface();

  // The window procedure: one of the host's messages.
  void WindowProc(const host::Message& message);
  // The window is gone and the loop ends at its next pass.
  bool IsQuitting() const { return m_quit; }
  bool IsPaused() const { return m_paused != 0; }

  virtual bool Init() { return false; }
  virtual void ApplyDisplayMode() {}
  virtual void OnExit() {}
  virtual void Doit(int32_t elapsed) { (void)elapsed; }
  virtual void OnLButtonDown(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnLButtonDblClk(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnRButtonDblClk(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnLButtonUp(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnDragMove(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnKeyDown(int32_t key) { (void)key; }
  virtual void OnKeyUp(int32_t key) { (void)key; }
  virtual void OnChar(int32_t character) { (void)character; }
  virtual void OnActivate() { m_paused = 0; }
  virtual void OnDeactivate() { m_paused = 1; }
  virtual void OnMButtonDown(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnMButtonUp(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnMButtonDblClk(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnXButtonDown(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnXButtonUp(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnXButtonDblClk(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnMouseWheel(int32_t x, int32_t y, int32_t delta) { (void)x, (void)y, (void)delta; }
  virtual void OnMouseMove(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnRButtonDown(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual void OnRButtonUp(int32_t x, int32_t y) { (void)x, (void)y; }
  virtual bool OnClose() { return true; }

 protected:
  // The back buffer of width × height without a window, for programs that
  // only draw (tools, tests); Create makes it itself.
  bool CreateBackBuffer(int16_t w, int16_t h);

 private:
  // The native window, windowed or full screen; false when the host has none.
  bool CreateWindow(bool fullScreen);
  void Destroy();
  void OnKeyDownMessage(int32_t virtualKey);
  void ShowFrameTime();

  int16_t m_width = SCREEN_WIDTH;
  int16_t m_height = SCREEN_HEIGHT;
  int32_t m_paused = 0;
  int32_t m_cursorShown = 1;
  CDibImage* m_backBuffer = nullptr;
  uint32_t m_lastFrameTime = 0;
  int32_t m_framePeriod = 30;
  CPerfTimer m_frameTimer;
  double m_averageFrameTime = 0, m_frameTimeSum = 0, m_frameTimeCount = 0;
  bool m_showFrameTime = true;
  bool m_clickSwallowed = false;
  bool m_dragging = false;
  bool m_ctrlDown = false;
  bool m_shiftDown = false;
  bool m_quit = false;
  uint8_t m_fullScreen = 0;
  bool m_startFullScreen = false;
  std::string m_title;
  // Pictures sent to the window so far, and the still frames they end.
  uint64_t m_presents = 0;
  host::StillNap m_stillNap;
  // A blit's 32-bit rows, kept between frames.
  std::vector<uint8_t> m_rows;
};

// An application that only draws: its 800 × 600 back buffer exists from the
// start and it has no window. Tools, tests and benchmarks draw screens with it.
class CDrawingApplication : public CApplication {
 public:
  CDrawingApplication() { CreateBackBuffer(SCREEN_WIDTH, SCREEN_HEIGHT); }
};
