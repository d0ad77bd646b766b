#include "bonus/engine/application.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bonus/engine/applicationicons.h"
#include "bonus/engine/keys.h"
#include "host/host.h"

namespace {

// A left press in the top eleven rows is dropped, and so is its release.
constexpr int32_t SWALLOWED_ROWS = 11;
// A paused program still looks at its clock now and then, though only a
// message wakes it.
constexpr uint32_t kPausedWaitMs = 100;

bool IsControl(int32_t key) { return key == host::VK_CONTROL || key == host::VK_LCONTROL || key == host::VK_RCONTROL; }
bool IsShift(int32_t key) { return key == host::VK_SHIFT || key == host::VK_LSHIFT || key == host::VK_RSHIFT; }

}  // namespace

CApplication::CApplication() { m_frameTimer.Init(true); }

CApplication::~CApplication() {
  delete m_backBuffer;
  m_backBuffer = nullptr;
}

bool CApplication::CreateBackBuffer(int16_t w, int16_t h) {
  delete m_backBuffer;
  m_width = w;
  m_height = h;
  m_backBuffer = CreateDibImage(w, h, 24);
  return m_backBuffer != nullptr;
}

bool CApplication::CreateWindow(bool fullScreen) {
  host::WindowSpec spec;
  spec.title = m_title;
  spec.clientWidth = m_width;
  spec.clientHeight = m_height;
  spec.fullScreen = fullScreen;
  spec.resizable = false;
  spec.doubleClickMessages = true;
  host::Backend& backend = host::Current();
  if (!backend.CreateNativeWindow(spec)) return false;
  backend.SetWindowIcon(ApplicationIcon(ICON_LARGE), ApplicationIcon(ICON_SMALL));
  return true;
}

bool CApplication::Create(const char* title, const char* className, int16_t w, int16_t h) {
  (void)className;  // one window, one kind: the host has no classes
  m_title = title ? title : "";
  m_width = w > 0 && h > 0 ? w : SCREEN_WIDTH;
  m_height = w > 0 && h > 0 ? h : SCREEN_HEIGHT;
  // A full screen the desktop refuses leaves the captioned window.
  const bool fullScreen = m_startFullScreen && CreateWindow(true);
  if (!fullScreen && !CreateWindow(false)) {
    host::Current().ShowMessageBox("Cannot create window", "Error", host::MBS_OK);
    return false;
  }
  m_fullScreen = fullScreen ? 1 : 0;
  CreateBackBuffer(m_width, m_height);
  // The window is up before Init loads the data (a few hundred
  // milliseconds), as the card games' window is before their first picture.
  host::Current().ShowNativeWindow(host::ShowCommand::Show);
  if (!Init()) {
    OnExit();
    return false;
  }
  PlaceWindow(0, 0, m_width, m_height);
  return true;
}

void CApplication::Run() {
  host::Backend& backend = host::Current();
  m_lastFrameTime = backend.Milliseconds();
  while (!m_quit) {
    host::Message message;
    // Messages come before frames; the clock is read only with an empty queue.
    if (backend.TakeMessage(message)) {
      WindowProc(message);
      m_stillNap.Input();
      continue;
    }
    // Asleep until the next frame is due (a still screen's nap: several) or a
    // message comes, whichever is first (a paused program waits for the
    // message that wakes it).
    const int32_t napFrames = m_stillNap.FramesToSleep();
    const int32_t due = m_framePeriod * napFrames;
    uint32_t now = backend.Milliseconds();
    int32_t elapsed = static_cast<int32_t>(now - m_lastFrameTime);
    if (m_paused || elapsed < due) {
      backend.WaitForMessage(m_paused ? kPausedWaitMs : static_cast<uint32_t>(due - elapsed));
      now = backend.Milliseconds();
      elapsed = static_cast<int32_t>(now - m_lastFrameTime);
    }
    // While inactive no frame runs and the clock of the last one stands, so
    // the first frame after the pause gets the whole time since.
    if (elapsed < m_framePeriod || m_paused) continue;
    m_lastFrameTime = now;
    // After a nap, the frames of the periods slept over, so the screens keep
    // their speed; otherwise one frame with the whole time since the last.
    const int32_t frames = napFrames > 1 ? std::clamp(elapsed / m_framePeriod, 1, napFrames) : 1;
    for (int32_t frame = 1; frame <= frames && !m_quit; ++frame) {
      if (m_showFrameTime) {
        m_frameTimer.Reset();
        m_frameTimer.Start();
      }
      const uint64_t presentsBefore = m_presents;
      Doit(frame < frames ? m_framePeriod : elapsed - (frames - 1) * m_framePeriod);
      m_stillNap.Frame(m_presents != presentsBefore);
      if (m_showFrameTime) ShowFrameTime();
    }
    backend.FramesDrawn(static_cast<uint32_t>(frames));
  }
  OnExit();
}

void CApplication::ShowFrameTime() {
  m_frameTimeSum += m_frameTimer.Stop();
  m_frameTimeCount += 1;
  if (m_frameTimeCount > 10 || m_frameTimeSum > 500) {
    m_averageFrameTime = m_frameTimeSum / m_frameTimeCount;
    m_frameTimeSum = m_frameTimeCount = 0;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", m_averageFrameTime);
  SetTitle(text);
}

void CApplication::Show() {
  CRect all;
  GetScreenRect(all);
  BlitToWindow(all);
  host::Backend& backend = host::Current();
  backend.ShowNativeWindow(host::ShowCommand::ShowNormal);
  backend.BringToForeground();
}

void CApplication::Close() { WindowProc(host::Message{host::WM_CLOSE, 0, 0}); }

void CApplication::Destroy() {
  host::Current().DestroyNativeWindow();
  m_quit = true;
}

void CApplication::SetTitle(const char* text) {
  m_title = text ? text : "";
  host::Current().SetWindowTitle(m_title);
}

void CApplication::SetCursorVisible(bool show) {
  m_cursorShown = show ? 1 : 0;
  host::Current().SetCursorVisible(show);
  // The window is repainted from the back buffer.
  CRect all;
  GetScreenRect(all);
  BlitToWindow(all);
}

void CApplication::GetCursorPos(int16_t& x, int16_t& y) const {
  host::Backend& backend = host::Current();
  const host::Point p = backend.ScreenToClient(backend.CursorPosition());
  x = static_cast<int16_t>(p.x);
  y = static_cast<int16_t>(p.y);
}

void CApplication::PlaceWindow(int32_t x, int32_t y, int32_t w, int32_t h) {
  (void)x, (void)y;
  if (w != 0) m_width = static_cast<int16_t>(w);
  if (h != 0) m_height = static_cast<int16_t>(h);
  host::Current().ShowNativeWindow(host::ShowCommand::Show);
}

void CApplication::GetScreenSize(int32_t& w, int32_t& h) const {
  w = host::Current().ScreenWidth();
  h = host::Current().ScreenHeight();
}

void CApplication::GetScreenRect(CRect& out) const {
  out.Set(0, 0, static_cast<int16_t>(m_width - 1), static_cast<int16_t>(m_height - 1));
}

int16_t CApplication::GetClipboardText(char* buffer, int32_t max) const {
  if (!buffer || max < 1) return 0;
  const std::string text = host::Current().ClipboardText();
  const size_t n = std::min<size_t>({text.size(), static_cast<size_t>(max), std::strlen(text.c_str())});
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int16_t>(n);
}

int16_t CApplication::SetClipboardText(const char* text, int32_t length) const {
  if (!text) return 0;
  const size_t whole = std::strlen(text);
  const size_t n = length < 1 ? whole : std::min(whole, static_cast<size_t>(length));
  host::Current().SetClipboardText(std::string(text, n));
  return static_cast<int16_t>(n);
}

// ---------------------------------------------------------------------------
// The window procedure.

void CApplication::WindowProc(const host::Message& message) {
  // Client positions as the message gives them, unsigned.
  const int32_t x = host::LoWord(static_cast<uint64_t>(message.lParam));
  const int32_t y = host::HiWord(static_cast<uint64_t>(message.lParam));
  switch (message.code) {
    case host::WM_LBUTTONDOWN:
      if (y < SWALLOWED_ROWS) {
        m_clickSwallowed = true;
        return;
      }
      m_dragging = true;
      OnLButtonDown(x, y);
      return;
    case host::WM_LBUTTONUP:
      if (!m_clickSwallowed) {
        m_dragging = false;
        OnLButtonUp(x, y);
      }
      m_clickSwallowed = false;
      return;
    case host::WM_MOUSEMOVE:
      if (m_dragging) OnDragMove(x, y);
      OnMouseMove(x, y);
      return;
    case host::WM_LBUTTONDBLCLK: OnLButtonDblClk(x, y); return;
    case host::WM_RBUTTONDOWN: OnRButtonDown(x, y); return;
    case host::WM_RBUTTONUP: OnRButtonUp(x, y); return;
    case host::WM_RBUTTONDBLCLK: OnRButtonDblClk(x, y); return;
    case host::WM_MBUTTONDOWN: OnMButtonDown(x, y); return;
    case host::WM_MBUTTONUP: OnMButtonUp(x, y); return;
    case host::WM_MBUTTONDBLCLK: OnMButtonDblClk(x, y); return;
    case host::WM_MOUSEWHEEL: OnMouseWheel(x, y, host::HiWord(message.wParam)); return;
    case host::WM_KEYDOWN: OnKeyDownMessage(static_cast<int32_t>(message.wParam)); return;
    case host::WM_KEYUP: {
      const int32_t key = static_cast<int32_t>(message.wParam);
      OnKeyUp(key);
      if (IsControl(key)) m_ctrlDown = false;
      if (IsShift(key)) m_shiftDown = false;
      return;
    }
    case host::WM_CHAR: OnChar(static_cast<int32_t>(message.wParam & 0xFF)); return;
    case host::WM_ACTIVATE: {
      const uint32_t state = host::ActivateState(message.wParam);
      if (state == host::WA_ACTIVE || message.wParam == host::WA_CLICKACTIVE) {
        OnActivate();
        SetCursorVisible(m_cursorShown != 0);
      } else {
        OnDeactivate();
      }
      return;
    }
    case host::WM_ACTIVATEAPP:
      // Full screen gives the desktop back while another program is in front.
      if (message.wParam == 0 && m_fullScreen) host::Current().ShowNativeWindow(host::ShowCommand::Minimize);
      return;
    case host::WM_DISPLAYCHANGE:
      if (!m_fullScreen) LeaveFullScreen();
      return;
    case host::WM_PAINT: {
      // Always from the back buffer, never by the screens.
      const host::Rect r = host::PaintRect(message);
      if (!r.IsEmpty())
        BlitToWindow(CRect(static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right - 1),
                           static_cast<int16_t>(r.bottom - 1)));
      return;
    }
    case host::WM_CLOSE:
      if (OnClose()) Destroy();
      return;
    case host::WM_DESTROY:
      // A full-screen switch recreates the window: only a window that is gone
      // ends the program.
      if (!host::Current().HasNativeWindow()) m_quit = true;
      return;
    default: {
      const host::Message action = host::DefaultWindowAction(message);
      if (action.code != 0) WindowProc(action);
      return;
    }
  }
}

void CApplication::OnKeyDownMessage(int32_t virtualKey) {
  if (IsControl(virtualKey)) m_ctrlDown = true;
  if (IsShift(virtualKey)) m_shiftDown = true;
  // The host sends keypad digits only while Num Lock is on.
  const int32_t key = KeyForKeyDown(virtualKey, true, m_ctrlDown, m_shiftDown);
  if (key != 0) OnKeyDown(key);
}

// ---------------------------------------------------------------------------
// The picture.

void CApplication::BlitToWindow(const CRect& rect) {
  host::Backend& backend = host::Current();
  if (!m_backBuffer || !m_backBuffer->GetBits() || !backend.HasNativeWindow()) return;
  // Clipped to the buffer: the window shows nothing beyond it.
  const int32_t left = std::max<int32_t>(rect.left, 0), top = std::max<int32_t>(rect.top, 0);
  const int32_t right = std::min<int32_t>(rect.right, m_backBuffer->width - 1);
  const int32_t bottom = std::min<int32_t>(rect.bottom, m_backBuffer->height - 1);
  if (left > right || top > bottom) return;
  const int32_t w = right - left + 1, h = bottom - top + 1;
  m_rows.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  m_backBuffer->Lock();
  const int32_t pitch = m_backBuffer->GetPitch();
  for (int32_t row = 0; row < h; ++row) {
    const uint8_t* from = m_backBuffer->GetBits() + static_cast<ptrdiff_t>(top + row) * pitch + left * 3;
    uint8_t* to = m_rows.data() + static_cast<size_t>(row) * static_cast<size_t>(w) * 4;
    for (int32_t i = 0; i < w; ++i, from += 3, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0xFF;
    }
  }
  m_backBuffer->Unlock();
  const host::Rect whole{0, 0, w, h};
  ++m_presents;
  backend.Present(m_rows.data(), w, h, w * 4, &whole, 1, host::Point{left, top});
}

void CApplication::SetFullScreen(bool on) {
  if ((on ? 1 : 0) == m_fullScreen) return;
  if (on)
    EnterFullScreen();
  else
    LeaveFullScreen();
  SetCursorVisible(m_cursorShown != 0);
}

bool CApplication::EnterFullScreen() {
  if (m_fullScreen) return true;
  if (CreateWindow(true) && CreateSurfaces()) {
    m_fullScreen = 1;
    host::Current().ShowNativeWindow(host::ShowCommand::Show);
    return true;
  }
  // A switch that fails leaves the captioned window as it was.
  m_fullScreen = 0;
  CreateWindow(false);
  host::Current().ShowNativeWindow(host::ShowCommand::Show);
  return false;
}

bool CApplication::CreateSurfaces() {
  if (!host::Current().HasNativeWindow()) return false;
  ClearSurface();
  return true;
}

void CApplication::ClearSurface() {
  host::Backend& backend = host::Current();
  backend.ClearClientRect(backend.ClientRect());
}

bool CApplication::LeaveFullScreen() {
  m_fullScreen = 0;
  // A new captioned window, centred, its client area exactly width × height.
  CreateWindow(false);
  PlaceWindow(0, 0, m_width, m_height);
  return true;
}
