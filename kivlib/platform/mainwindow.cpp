#include "kivlib/platform/mainwindow.h"

#include <algorithm>

#include "host/host.h"
#include "host/vkeys.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/enginelink.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/productnames.h"
#include "kivlib/platform/services.h"

namespace {

// The window whose native window exists: the one the messages are for.
Window* g_poNativeOwner = nullptr;

// Full screen was left only for a while (to show a document): it comes back
// when the window is activated again after it lost the activation to the
// document's window. (The window's own activation when it reappears windowed
// arrives as a message after the fact and must not count.)
bool g_bReturnToFullScreen = false;
bool g_bReturnArmed = false;
// The window was activated by a click: that click does not click.
bool g_bSwallowNextClick = false;
bool g_bLeftButtonDown = false;
bool g_bRightButtonDown = false;
// Keeps a mouse move that arrives while one is being delivered (through a
// message box's own pump) from being delivered again.
bool g_bInMouseMove = false;

VIniFile* Settings() { return gApp ? gApp->m_poSettings : nullptr; }

bool ReadSetting(const char* key, bool def) {
  VIniFile* settings = Settings();
  return settings ? settings->GetBool(key, def) : def;
}

void WriteSetting(const char* key, bool value) {
  if (VIniFile* settings = Settings()) settings->SetBool(key, value);
}

// The client height of the standard widths, whatever the system made of it.
int ClientHeightForWidth(int width, int height) {
  switch (width) {
    case 640: return 480;
    case 800: return 600;
    case 1024: return 768;
    case 1152: return 864;
    case 1280: return 1024;
    case 1600: return 1200;
    default: return height;
  }
}

// A game room is up: neither the intro movie nor the way out.
bool IsGameRoomActive() {
  EngineLink* engine = GetEngineLink();
  return engine && engine->IsGameRoomActive();
}

// What the system does with messages the window leaves alone: Alt+F4 asks the
// window to close.
void DefaultHandling(Window* window, const host::Message& message) {
  const host::Message action = host::DefaultWindowAction(message);
  if (window && action.code != 0) window->HandleMessage(action);
}

host::Rect ToHost(const IntRect& r) { return host::Rect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

void ResetWindowInputState() {
  g_bReturnToFullScreen = false;
  g_bReturnArmed = false;
  g_bSwallowNextClick = false;
  g_bLeftButtonDown = false;
  g_bRightButtonDown = false;
  g_bInMouseMove = false;
  ResetEventBuilderState();
}

void DispatchHostMessage(const host::Message& message) {
  if (g_poNativeOwner)
    g_poNativeOwner->HandleMessage(message);
  else
    DefaultHandling(nullptr, message);
}

// ---------------------------------------------------------------------------
Window::Window() { m_szTitle = g_szAppTitle; }

Window::~Window() {
  if (g_poNativeOwner == this) g_poNativeOwner = nullptr;
  DestroyNativeWindow();
}

void Window::SetClientSize(int width, int height) {
  if (m_poFrameBuffer && GetClientWidth() == width && GetClientHeight() == height) return;
  VWindow::SetClientSize(width, height);
  DestroyNativeWindow();
  g_bFullScreen = ReadSetting("FullScreen", g_bFullScreen);
  int32_t screenHeight = host::Current().ScreenHeight();
  m_bForcedFullScreen = screenHeight > 0 && height >= screenHeight;
  if (m_bForcedFullScreen) g_bFullScreen = true;
  if (g_bFullScreen)
    CreateFullScreen();
  else
    CreateWindowed(true);
  ClearRect(m_oDrawRect);
  PaintBorders();
}

bool Window::CreateNative(int width, int height, bool fullScreen) {
  host::WindowSpec spec;
  spec.title = m_szTitle;
  spec.clientWidth = width;
  spec.clientHeight = height;
  spec.fullScreen = fullScreen;
  spec.resizable = true;
  // Double clicks are recognised by the event builder from plain presses.
  spec.doubleClickMessages = false;
  if (!host::Current().CreateNativeWindow(spec)) {
    DebugPrintf("Window: cannot create the %s window of %dx%d\n", fullScreen ? "full-screen" : "windowed", width,
                height);
    return false;
  }
  m_bNativeWindow = true;
  g_poNativeOwner = this;
  return true;
}

void Window::CreateWindowed(bool permanent) {
  host::Backend& backend = host::Current();
  int32_t screenHeight = backend.ScreenHeight();
  if (permanent && screenHeight > 0 && GetDrawingHeight() >= screenHeight) {
    m_bForcedFullScreen = true;
    CreateFullScreen();
    return;
  }
  CreateWindowedNow(permanent);
}

void Window::CreateWindowedNow(bool permanent) {
  host::Backend& backend = host::Current();
  // The window (client plus frame) is centred in the work area by the host.
  if (CreateNative(GetDrawingWidth(), GetDrawingHeight(), false)) {
    UpdateLayout();
    host::Rect client = backend.ClientRect();
    int height = ClientHeightForWidth(client.Width(), client.Height());
    m_oClientRect = IntRect{client.left, client.top, client.left + client.Width(), client.top + height};
    m_oDrawRect = m_oClientRect;
    host::Rect outer = backend.WindowRect();
    m_oWindowRect = IntRect{outer.left, outer.top, outer.right, outer.bottom};
    m_bFullScreen = false;
    Show();
  }
  if (permanent) WriteSetting("FullScreen", false);
  g_bReturnToFullScreen = !permanent;
  g_bReturnArmed = false;
}

void Window::CreateFullScreen() {
  int width = GetDrawingWidth();
  int height = ClientHeightForWidth(width, GetDrawingHeight());
  // The desktop's full screen: the picture is scaled to the screen and
  // letterboxed; the display mode stays as it is.
  if (CreateNative(width, height, true)) {
    m_bFullScreen = true;
    UpdateLayout();
    Show();
    g_bFullScreen = true;
    g_bAppActive = true;
    WriteSetting("FullScreen", true);
    return;
  }
  m_bFullScreen = false;
  g_bFullScreen = false;
  CreateWindowedNow(true);
}

void Window::DestroyNativeWindow() {
  if (!m_bNativeWindow) return;
  m_bFullScreen = false;
  if (g_poNativeOwner == this) g_poNativeOwner = nullptr;
  host::Current().DestroyNativeWindow();
  m_bNativeWindow = false;
}

void Window::Show() {
  host::Backend& backend = host::Current();
  if (m_bNativeWindow) {
    if (backend.IsWindowMinimized()) backend.ShowNativeWindow(host::ShowCommand::Restore);
    int32_t screenHeight = backend.ScreenHeight();
    bool tall = screenHeight > 0 && GetDrawingHeight() >= screenHeight;
    if (m_bFullScreen)
      backend.ShowNativeWindow(host::ShowCommand::Show);  // it covers the screen already
    else if (ReadSetting("MaximizeWindow", false) || tall)
      backend.ShowNativeWindow(host::ShowCommand::ShowMaximized);
    else
      backend.ShowNativeWindow(host::ShowCommand::ShowNormal);
  }
  m_bShown = true;
  if (m_bNativeWindow) backend.BringToForeground();
}

void Window::Hide() {
  if (m_bNativeWindow) host::Current().ShowNativeWindow(host::ShowCommand::Hide);
  m_bShown = false;
}

void Window::ClearRect(const IntRect& rect) {
  if (m_bNativeWindow && m_bDrawingEnabled) host::Current().ClearClientRect(ToHost(rect));
}

void Window::BlitRect(const IntRect& rect) {
  if (!m_bNativeWindow || !m_poFrameBuffer) return;
  int width = m_poFrameBuffer->GetWidth(), height = m_poFrameBuffer->GetHeight();
  IntRect r{std::max(rect.left, 0), std::max(rect.top, 0),
            std::min({rect.right, width, GetDrawingWidth()}), std::min({rect.bottom, height, GetDrawingHeight()})};
  if (r.IsEmpty()) return;
  host::Rect source = ToHost(r);
  // The window's frame buffer is stored top row first, as the host takes it.
  host::Current().Present(m_poFrameBuffer->GetRow(0), width, height, m_poFrameBuffer->GetRowStep(), &source, 1,
                          host::Point{m_oDrawRect.left, m_oDrawRect.top});
}

void Window::SetTitle(const char* title) {
  std::string text = title ? title : "";
  if (text == m_szTitle) return;
  VWindow::SetTitle(title);
  if (m_bNativeWindow) host::Current().SetWindowTitle(m_szTitle);
}

void Window::EnterFullScreen() {
  if (m_bFullScreen) return;
  DestroyNativeWindow();
  CreateFullScreen();
}

void Window::LeaveFullScreen(bool permanent) {
  if (!m_bFullScreen) return;
  DestroyNativeWindow();
  CreateWindowed(permanent);
}

void Window::ToggleFullScreen() {
  if (!CanToggleFullScreen()) {
    if (m_bNativeWindow) host::Current().ShowNativeWindow(host::ShowCommand::Minimize);
    return;
  }
  if (m_bFullScreen)
    LeaveFullScreen(true);
  else
    EnterFullScreen();
}

bool Window::CanToggleFullScreen() { return !m_bForcedFullScreen; }

bool Window::IsFullScreen() { return m_bFullScreen; }

int Window::GetOuterWidth() {
  if (m_bFullScreen) return GetDrawingWidth();
  host::FrameInsets frame = host::Current().WindowFrame();
  return GetDrawingWidth() + frame.left + frame.right;
}

int Window::GetOuterHeight() {
  if (m_bFullScreen) return GetDrawingHeight();
  host::FrameInsets frame = host::Current().WindowFrame();
  return GetDrawingHeight() + frame.top + frame.bottom;
}

void Window::UpdateLayout() {
  if (!m_bNativeWindow) return;
  host::Backend& backend = host::Current();
  host::Rect outer = backend.WindowRect(), client = backend.ClientRect();
  m_oWindowRect = IntRect{outer.left, outer.top, outer.right, outer.bottom};
  m_oClientRect = IntRect{client.left, client.top, client.right, client.bottom};
  // The host keeps its own copy of the picture, so nothing needs repainting
  // here; the drawing is centred in what the client area has become (the
  // host scales the client area to the window, so it is the drawing's size).
  int width = GetDrawingWidth(), height = GetDrawingHeight();
  int x = std::max(0, (client.Width() - width) / 2), y = std::max(0, (client.Height() - height) / 2);
  m_oDrawRect = IntRect{x, y, x + width, y + height};
}

void Window::PaintBorders() {
  if (!m_bNativeWindow || m_oDrawRect == m_oClientRect) return;
  const IntRect& c = m_oClientRect;
  const IntRect& d = m_oDrawRect;
  const IntRect bands[] = {
      {c.left, c.top, c.right, d.top},
      {c.left, d.top, d.left, d.bottom},
      {c.left, d.bottom, c.right, c.bottom},
      {d.right, d.top, c.right, d.bottom},
  };
  for (const IntRect& band : bands)
    if (!band.IsEmpty()) host::Current().ClearClientRect(ToHost(band));
}

// ---------------------------------------------------------------------------
// The window procedure.

void Window::HandleMessage(const host::Message& message) {
  int originX = m_oDrawRect.left, originY = m_oDrawRect.top;
  switch (message.code) {
    case host::WM_CREATE:
      g_poNativeOwner = this;
      return;
    case host::WM_MOVE:
      UpdateLayout();
      return;
    case host::WM_SIZE:
      if (message.wParam == host::SIZE_MAXIMIZED && m_bShown)
        WriteSetting("MaximizeWindow", true);
      else if (message.wParam == host::SIZE_RESTORED && m_bShown)
        WriteSetting("MaximizeWindow", false);
      UpdateLayout();
      return;
    case host::WM_ACTIVATE:
      OnActivate(message);
      return;
    case host::WM_PAINT: {
      host::Rect r = host::PaintRect(message);
      UpdateRect(IntRect{r.left - originX, r.top - originY, r.right - originX, r.bottom - originY});
      return;
    }
    case host::WM_CLOSE:
    case host::WM_QUIT:
      if (EngineLink* engine = GetEngineLink()) engine->RequestQuit();
      return;
    case host::WM_ERASEBKGND:
      PaintBorders();
      return;
    case host::WM_ACTIVATEAPP:
      if (message.wParam != 0) {
        InvalidateAll();
        UpdateDirtyRects();
        g_bAppActive = true;
      }
      return;
    case host::WM_DISPLAYCHANGE:
      g_nScreenColorDepth = static_cast<int32_t>(message.wParam);
      InvalidateAll();
      UpdateDirtyRects();
      return;
    case host::WM_KEYDOWN: {
      int code = static_cast<int>(message.wParam);
      // The navigation keys and Delete also make a key press, as the
      // characters of the other keys do.
      if ((code >= 28 && code <= 40 && code != 32) || code == host::VK_DELETE) KeyCharEvent(this, code, false, false);
      KeyCharEvent(this, code, true, false);
      return;
    }
    case host::WM_KEYUP:
      KeyDownEvent(this, static_cast<int>(message.wParam), false, true);
      return;
    case host::WM_CHAR: {
      int character = static_cast<int>(message.wParam & 0xFF);
      bool extended = host::IsExtendedKey(message.lParam);
      if ((!extended && character != host::VK_BACK) || character == host::VK_RETURN)
        KeyDownEvent(this, character, false, false);
      else
        KeyCharEvent(this, character, false, false);
      return;
    }
    case host::WM_SYSKEYDOWN:
      if (message.wParam == host::VK_RETURN && IsGameRoomActive() && CanToggleFullScreen()) {
        // The room's own menu command, so the room's menus follow the change.
        if (EngineLink* engine = GetEngineLink()) engine->PostToggleFullScreen();
        return;
      }
      DefaultHandling(this, message);
      return;
    case host::WM_MOUSEMOVE:
      OnMouseMove(host::GetXLParam(message.lParam) - originX, host::GetYLParam(message.lParam) - originY);
      return;
    case host::WM_LBUTTONDOWN:
      OnMouseButton(message, MOUSE_LEFT, true);
      return;
    case host::WM_LBUTTONUP:
      OnMouseButton(message, MOUSE_LEFT, false);
      return;
    case host::WM_RBUTTONDOWN:
      OnMouseButton(message, MOUSE_RIGHT, true);
      return;
    case host::WM_RBUTTONUP:
      OnMouseButton(message, MOUSE_RIGHT, false);
      return;
    case host::WM_MOUSEWHEEL: {
      if (g_bInMouseMove || !g_bAppActive) return;
      host::Point p = host::Current().ScreenToClient(
          host::Point{host::GetXLParam(message.lParam), host::GetYLParam(message.lParam)});
      MouseWheelEvent(this, p.x - originX, p.y - originY, host::GetWheelDelta(message.wParam));
      return;
    }
    default:
      DefaultHandling(this, message);
      return;
  }
}

void Window::OnActivate(const host::Message& message) {
  uint32_t state = host::ActivateState(message.wParam);
  VSoundManager* sound = gApp ? gApp->m_poSoundManager : nullptr;
  if (state == host::WA_INACTIVE) {
    if (g_bReturnToFullScreen) g_bReturnArmed = true;
    if (sound) {
      sound->Disable();  // stops every sound, cueing the scripts that wait
      sound->PauseAllMusic();
    }
    return;
  }
  if (state == host::WA_CLICKACTIVE) g_bSwallowNextClick = true;
  if (g_bReturnToFullScreen && g_bReturnArmed) {
    g_bReturnToFullScreen = g_bReturnArmed = false;
    EnterFullScreen();
  }
  if (sound) {
    sound->Enable();
    sound->ResumeAllMusic();
  }
}

void Window::OnMouseMove(int x, int y) {
  if (g_bInMouseMove || !g_bAppActive) return;
  g_bInMouseMove = true;
  MouseMoveEvent(x, y);
  g_bInMouseMove = false;
}

void Window::OnMouseButton(const host::Message& message, int button, bool down) {
  int x = host::GetXLParam(message.lParam) - m_oDrawRect.left;
  int y = host::GetYLParam(message.lParam) - m_oDrawRect.top;
  bool& held = button == MOUSE_LEFT ? g_bLeftButtonDown : g_bRightButtonDown;
  bool otherHeld = button == MOUSE_LEFT ? g_bRightButtonDown : g_bLeftButtonDown;
  if (down) {
    if (g_bSwallowNextClick) {
      // The click that activated the window only moves the mouse.
      g_bSwallowNextClick = false;
      OnMouseMove(x, y);
      return;
    }
    host::Current().SetMouseCapture(true);
    held = true;
    MouseButtonEvent(this, x, y, button, true);
    return;
  }
  if (!otherHeld) host::Current().SetMouseCapture(false);
  held = false;
  MouseButtonEvent(this, x, y, button, false);
}
