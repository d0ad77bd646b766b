#include "host/sdlbackend.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/codepage.h"
#include "host/program.h"
#include "host/sdlkeys.h"
#include "host/vkeys.h"
#include "host/x11desktop.h"

namespace host {

namespace {

// Clips a rectangle to (0, 0, width, height).
Rect Clip(const Rect& r, int32_t width, int32_t height) {
  Rect c{r.left < 0 ? 0 : r.left, r.top < 0 ? 0 : r.top, r.right > width ? width : r.right,
         r.bottom > height ? height : r.bottom};
  return c;
}

}  // namespace

std::string WrapMessageText(const std::string& text, size_t columns) {
  std::string wrapped, line;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string word = text.substr(at, end - at);
    if (!word.empty()) {
      if (!line.empty() && line.size() + 1 + word.size() > columns) {
        wrapped += line + '\n';
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    if (end == text.size() || text[end] == '\n') {
      wrapped += line;
      if (end < text.size()) wrapped += '\n';
      line.clear();
    }
    at = end + 1;
  }
  return wrapped;
}

std::unique_ptr<Backend> CreateRealBackend(std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  error.clear();
  backend->StartVideo(error);
  return backend;
}

SdlBackend::SdlBackend() {
  m_bDebugOutput = std::getenv("PELLOR_DEBUG_OUTPUT") != nullptr;
  // Signals keep their own meaning (SDL would turn them into quit events), a
  // closed window is a close request only, and the click that activates the
  // window reaches it, as on Windows.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window's own surface shows the picture: a 2D picture needs no GPU,
  // and SDL's default here would load the whole GL stack (tens of megabytes,
  // and a thread per core under a software rasteriser) just to copy it out.
  // The environment variable SDL_FRAMEBUFFER_ACCELERATION still overrides
  // this for a desktop where the GPU path serves better.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SdlBackend::~SdlBackend() { StopVideo(); }

namespace {

bool IsInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool IsX11Driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

bool SdlBackend::StartVideo(std::string& error) {
  if (m_bVideo) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open the display (") + SDL_GetError() +
            "): the program needs a graphical desktop; without one, run it under xvfb-run";
    return false;
  }
  // Without a desktop SDL falls back to drivers that show nothing; they serve
  // only when asked for by name (SDL_VIDEODRIVER, as the tests do).
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !(asked && asked[0])) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // A desktop that is slow to answer (a loaded machine) can make SDL pass
    // over it on its own; when one is named, it is asked for by name once.
    bool opened = false;
    for (const auto& [name, variable] : {std::pair{"x11", "DISPLAY"}, std::pair{"wayland", "WAYLAND_DISPLAY"}}) {
      const char* value = SDL_getenv(variable);
      if (!value || !value[0]) continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
      opened = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      if (opened) break;
    }
    if (!opened) {
      if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
      error = "cannot open the display (no X11 or Wayland display found): the program needs a graphical desktop; "
              "without one, run it under xvfb-run";
      return false;
    }
  }
  m_bVideo = true;
  SDL_StartTextInput();
  return true;
}

void SdlBackend::StopVideo() {
  if (!m_bVideo) return;
  DestroyNativeWindow();
  if (m_pRetiredWindow) SDL_DestroyWindow(m_pRetiredWindow);
  m_pRetiredWindow = nullptr;
  m_messages.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL lets it release everything (its desktop-bus link
  // among it).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  m_bVideo = false;
}

// ---------------------------------------------------------------------------
// Clock.

uint32_t SdlBackend::Milliseconds() {
  // Milliseconds since the machine started, cut to 32 bits as Windows does.
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

int64_t SdlBackend::CalendarSeconds() { return static_cast<int64_t>(::time(nullptr)); }

void SdlBackend::Sleep(uint32_t ms) {
  ShowPicture();
  timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L}, rem;
  while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

// ---------------------------------------------------------------------------
// Message boxes, clipboard, debug output, processes.

int SdlBackend::ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
  SDL_MessageBoxButtonData buttons[3];
  int count = 0;
  int closed;  // what closing the box answers
  const Uint32 ret = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, esc = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  switch (style & MBS_BUTTON_MASK) {
    case MBS_OKCANCEL:
      buttons[count++] = {ret, IDR_OK, "OK"};
      buttons[count++] = {esc, IDR_CANCEL, "Cancel"};
      closed = IDR_CANCEL;
      break;
    case MBS_YESNO:
      buttons[count++] = {ret, IDR_YES, "Yes"};
      buttons[count++] = {esc, IDR_NO, "No"};
      closed = IDR_NO;
      break;
    case MBS_YESNOCANCEL:
      buttons[count++] = {ret, IDR_YES, "Yes"};
      buttons[count++] = {0, IDR_NO, "No"};
      buttons[count++] = {esc, IDR_CANCEL, "Cancel"};
      closed = IDR_CANCEL;
      break;
    default:
      buttons[count++] = {ret | esc, IDR_OK, "OK"};
      closed = IDR_OK;
      break;
  }
  Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  switch (style & 0xF0) {
    case MBS_ICONERROR: flags |= SDL_MESSAGEBOX_ERROR; break;
    case MBS_ICONWARNING: flags |= SDL_MESSAGEBOX_WARNING; break;
    default: flags |= SDL_MESSAGEBOX_INFORMATION; break;
  }
  // Lines of about 60 characters keep the box well inside an 800-pixel
  // screen in SDL's font.
  std::string utf8Text = Windows1252ToUtf8(WrapMessageText(text, 60)), utf8Caption = Windows1252ToUtf8(caption);
  SDL_MessageBoxData data{flags, m_pWindow, utf8Caption.c_str(), utf8Text.c_str(), count, buttons, nullptr};
  int answer = -1;
  if (SDL_ShowMessageBox(&data, &answer) != 0) {
    // No desktop to show it on: say it where someone may read it, and take
    // the first button, as pressing Enter would.
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    return buttons[0].buttonid;
  }
  return answer < 0 ? closed : answer;
}

std::string SdlBackend::ClipboardText() {
  if (!m_bVideo) return std::string();
  char* text = SDL_GetClipboardText();
  std::string result = Utf8ToWindows1252(text ? text : "");
  SDL_free(text);
  return result;
}

void SdlBackend::SetClipboardText(const std::string& text) {
  if (m_bVideo) SDL_SetClipboardText(Windows1252ToUtf8(text).c_str());
}

void SdlBackend::DebugOutput(const char* text) {
  if (m_bDebugOutput && text) std::fputs(text, stderr);
}

bool SdlBackend::StartProcess(const ProcessRequest& request) {
  int pid = SpawnProcess(request);
  ReapInBackground(pid);
  return pid > 0;
}

bool SdlBackend::OpenWithDesktop(const std::string& target) {
  // An opener with no browser or viewer to hand the target to gives up
  // within a second or so; one that found a viewer ends well or keeps
  // running with it.
  return AwaitOpenerVerdict(SpawnDesktopOpener(target), 3000);
}

// ---------------------------------------------------------------------------
// Keyboard and messages.

bool SdlBackend::IsKeyDown(int virtualKey) {
  if (!m_bVideo) return false;
  if (virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON) {
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    int button = virtualKey == VK_LBUTTON ? SDL_BUTTON_LEFT : virtualKey == VK_RBUTTON ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
    return (buttons & SDL_BUTTON(button)) != 0;
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  switch (virtualKey) {
    case VK_LSHIFT: return state[SDL_SCANCODE_LSHIFT];
    case VK_RSHIFT: return state[SDL_SCANCODE_RSHIFT];
    case VK_LCONTROL: return state[SDL_SCANCODE_LCTRL];
    case VK_RCONTROL: return state[SDL_SCANCODE_RCTRL];
    case VK_LMENU: return state[SDL_SCANCODE_LALT];
    case VK_RMENU: return state[SDL_SCANCODE_RALT];
    default: break;
  }
  uint16_t mod = static_cast<uint16_t>(SDL_GetModState());
  for (int sc = 0; sc < count; ++sc) {
    if (state[sc] && TranslateSdlKey(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)), sc, mod).virtualKey == virtualKey)
      return true;
  }
  return false;
}

void SdlBackend::PumpEvents() {
  if (!m_bVideo) return;
  m_nLastPumpAt = Milliseconds();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  bool ours = m_pWindow && event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(m_pWindow);
  if (ours) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MOVED:
        UpdateLayout();
        MarkWholePicture();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        MarkWholePicture();
        break;
      case SDL_WINDOWEVENT_SHOWN:
        MarkWholePicture();
        Post(MakePaintMessage(ClientRect()));
        break;
      default:
        break;
    }
  }
  switch (event.type) {
    case SDL_DISPLAYEVENT:
      if (m_pWindow) UpdateLayout();
      Post({WM_DISPLAYCHANGE, static_cast<uint64_t>(ColorDepth()), MakeLParam(ScreenWidth(), ScreenHeight())});
      return;
    default:
      break;
  }
  if (!m_pWindow) return;
  SdlEventContext context;
  context.modState = static_cast<uint16_t>(SDL_GetModState());
  if (ours && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
    context.buttonPressQueued = SDL_HasEvent(SDL_MOUSEBUTTONDOWN) == SDL_TRUE;
  m_oTranslator.Translate(event, context, m_messages);
}

bool SdlBackend::TakeMessage(Message& out) {
  ShowPicture();
  // Right after a wait that ran out empty the display has nothing for us
  // worth a round of reads: what comes now wakes the next wait at once. SDL
  // is still let to look a few times a second, for what it does in its own
  // time when it looks (keeping the screen saver away, among others).
  const bool justWaited = m_bWaitFoundNothing;
  m_bWaitFoundNothing = false;
  constexpr uint32_t kLongestWithoutPumpMs = 250;
  const bool skipLook = justWaited && Milliseconds() - m_nLastPumpAt < kLongestWithoutPumpMs;
  if (m_messages.empty() && !skipLook) PumpEvents();
  if (m_messages.empty()) return false;
  out = m_messages.front();
  m_messages.pop_front();
  return true;
}

void SdlBackend::WaitForMessage(uint32_t timeoutMs) {
  ShowPicture();
  if (!m_messages.empty()) return;
  if (!m_bVideo) {
    Sleep(timeoutMs);
    return;
  }
  // No poll of the display first: the wait ends at once when anything has
  // come, which the next TakeMessage then takes; the callers have just taken
  // every message, and each poll more is one more round of reads on the
  // display connection. On X11, with SDL's queue empty, the wait sleeps on
  // the connection itself: SDL's own wait reads it twice before sleeping.
  const int timeout = timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs);
  if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    const DisplayWait waited = WaitOnX11Display(m_pWindow, timeout);
    if (waited != DisplayWait::NotX11) {
      m_bWaitFoundNothing = waited == DisplayWait::TimedOut;
      return;
    }
  }
  m_bWaitFoundNothing = SDL_WaitEventTimeout(nullptr, timeout) == 0;
}

// ---------------------------------------------------------------------------
// The window.

bool SdlBackend::CreateNativeWindow(const WindowSpec& spec) {
  if (!m_bVideo || spec.clientWidth <= 0 || spec.clientHeight <= 0) return false;
  DestroyNativeWindow();
  Uint32 flags = SDL_WINDOW_HIDDEN;
  int x, y, width = spec.clientWidth, height = spec.clientHeight;
  if (spec.fullScreen) {
    x = y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(0));
    // Made at the screen's size from the start: some drivers keep the
    // drawing surface at the size a window was created with.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      width = mode.w;
      height = mode.h;
    }
    // SDL shows a full-screen window by asking the window manager for full
    // screen and then waiting up to 100 ms to see it answer. With nobody to
    // answer (an X server without a window manager) a borderless window on
    // the whole screen is the same full screen, shown without that wait.
    SDL_Rect screen;
    if (IsX11Driver() && !XWindowManagerRunning() && SDL_GetDisplayBounds(0, &screen) == 0) {
      flags |= SDL_WINDOW_BORDERLESS;
      x = screen.x;
      y = screen.y;
      width = screen.w;
      height = screen.h;
    } else {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
  } else {
    if (spec.resizable) flags |= SDL_WINDOW_RESIZABLE;
    Point corner = CentreInWorkArea(WorkArea(), spec.clientWidth, spec.clientHeight, m_oFrame.left, m_oFrame.top,
                                    m_oFrame.right, m_oFrame.bottom);
    x = corner.x;
    y = corner.y;
  }
  std::string title = Windows1252ToUtf8(spec.title);
  m_pWindow = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!m_pWindow) return false;
  m_nClientWidth = spec.clientWidth;
  m_nClientHeight = spec.clientHeight;
  m_bFullScreen = spec.fullScreen;
  m_nScreenUpdates = 0;
  if (!MakePicture()) {
    DestroyNativeWindow();
    m_messages.clear();
    return false;
  }
  m_oTranslator.Reset();
  m_oTranslator.SetWindowId(SDL_GetWindowID(m_pWindow));
  m_oTranslator.SetDoubleClickMessages(spec.doubleClickMessages);
  SetWindowIcon(ProgramIcon(true), ProgramIcon(false));
  UpdateLayout();
  Post({WM_CREATE, 0, 0});
  return true;
}

bool SdlBackend::MakePicture() {
  if (m_pPicture) SDL_FreeSurface(m_pPicture);
  // 32-bit pixels with blue first in memory; the fourth byte is not shown.
  // A new surface is all zeros: black.
  m_pPicture = SDL_CreateRGBSurfaceWithFormat(0, m_nClientWidth, m_nClientHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!m_pPicture) return false;
  MarkWholePicture();
  return true;
}

void SdlBackend::DestroyNativeWindow() {
  if (!m_pWindow) return;
  if (m_bCapture) SDL_CaptureMouse(SDL_FALSE);
  m_bCapture = false;
  if (m_pPicture) SDL_FreeSurface(m_pPicture);
  // Hidden now and destroyed a second later: a wake-up message SDL sent
  // this window during the last wait (over a display connection of its own)
  // may still be on its way, and the X server ends a program whose message
  // names a window that is gone.
  if (m_pRetiredWindow) SDL_DestroyWindow(m_pRetiredWindow);
  SDL_HideWindow(m_pWindow);
  m_pRetiredWindow = m_pWindow;
  m_nRetiredAt = Milliseconds();
  m_pPicture = nullptr;
  m_pWindow = nullptr;
  m_nClientWidth = m_nClientHeight = 0;
  // What was waiting for the old window goes with it, as posted messages of
  // a destroyed window do.
  m_messages.clear();
  Post({WM_DESTROY, 0, 0});
}

void SdlBackend::UpdateLayout() {
  if (!m_pWindow) return;
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(m_pWindow, &w, &h);
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  m_oTranslator.SetLayout(m_nClientWidth, m_nClientHeight, w, h);
  m_oTranslator.SetWindowPosition(Point{x, y});
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!m_bFullScreen && SDL_GetWindowBordersSize(m_pWindow, &top, &left, &bottom, &right) == 0)
    m_oFrame = FrameInsets{left, top, right, bottom};
}

void SdlBackend::ShowNativeWindow(ShowCommand command) {
  if (!m_pWindow) return;
  switch (command) {
    case ShowCommand::Hide:
      SDL_HideWindow(m_pWindow);
      break;
    case ShowCommand::ShowNormal:
      SDL_ShowWindow(m_pWindow);
      if (IsWindowMinimized() || IsWindowMaximized()) SDL_RestoreWindow(m_pWindow);
      break;
    case ShowCommand::Show:
      SDL_ShowWindow(m_pWindow);
      break;
    case ShowCommand::ShowMaximized:
      SDL_ShowWindow(m_pWindow);
      SDL_MaximizeWindow(m_pWindow);
      break;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
      SDL_ShowWindow(m_pWindow);
      SDL_MinimizeWindow(m_pWindow);
      break;
    case ShowCommand::Restore:
      SDL_ShowWindow(m_pWindow);
      SDL_RestoreWindow(m_pWindow);
      break;
  }
  UpdateLayout();
  MarkWholePicture();
}

bool SdlBackend::IsWindowVisible() {
  return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_SHOWN) != 0;
}

bool SdlBackend::IsWindowMinimized() {
  return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlBackend::IsWindowMaximized() {
  return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlBackend::SetWindowTitle(const std::string& title) {
  if (m_pWindow) SDL_SetWindowTitle(m_pWindow, Windows1252ToUtf8(title).c_str());
}

bool SdlBackend::IsForeground() {
  return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlBackend::BringToForeground() {
  if (!m_pWindow) return;
  SDL_RaiseWindow(m_pWindow);
  // Without a window manager nobody else hands out the focus.
  if (IsWindowVisible()) SDL_SetWindowInputFocus(m_pWindow);
}

Rect SdlBackend::ClientRect() { return m_pWindow ? Rect{0, 0, m_nClientWidth, m_nClientHeight} : Rect{}; }

Rect SdlBackend::WindowRect() {
  if (!m_pWindow) return Rect{};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  SDL_GetWindowSize(m_pWindow, &w, &h);
  FrameInsets f = WindowFrame();
  return Rect{x - f.left, y - f.top, x + w + f.right, y + h + f.bottom};
}

FrameInsets SdlBackend::WindowFrame() { return (m_pWindow && m_bFullScreen) ? FrameInsets{} : m_oFrame; }

namespace {
int DisplayOf(SDL_Window* window) {
  int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
  return index < 0 ? 0 : index;
}
}  // namespace

Rect SdlBackend::WorkArea() {
  if (!m_bVideo) return Rect{};
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(DisplayOf(m_pWindow), &r) != 0 &&
      SDL_GetDisplayBounds(DisplayOf(m_pWindow), &r) != 0)
    return Rect{};
  return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

int32_t SdlBackend::ScreenWidth() {
  SDL_DisplayMode mode;
  return m_bVideo && SDL_GetDesktopDisplayMode(DisplayOf(m_pWindow), &mode) == 0 ? mode.w : 0;
}

int32_t SdlBackend::ScreenHeight() {
  SDL_DisplayMode mode;
  return m_bVideo && SDL_GetDesktopDisplayMode(DisplayOf(m_pWindow), &mode) == 0 ? mode.h : 0;
}

int32_t SdlBackend::ColorDepth() {
  SDL_DisplayMode mode;
  if (!m_bVideo || SDL_GetDesktopDisplayMode(DisplayOf(m_pWindow), &mode) != 0) return 0;
  // A 32-bit pixel with 24 bits of colour counts as 32, as Windows reports it.
  return SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format));
}

// ---------------------------------------------------------------------------
// Mouse.

void SdlBackend::SetMouseCapture(bool capture) {
  if (!m_pWindow || capture == m_bCapture) return;
  SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
  m_bCapture = capture;
}

Point SdlBackend::CursorPosition() {
  int x = 0, y = 0;
  if (m_bVideo) SDL_GetGlobalMouseState(&x, &y);
  return Point{x, y};
}

Point SdlBackend::ScreenToClient(Point screen) {
  if (!m_pWindow) return screen;
  int x = 0, y = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  return m_oTranslator.WindowToClient(Point{screen.x - x, screen.y - y});
}

Point SdlBackend::ClientToScreen(Point client) {
  if (!m_pWindow) return client;
  int x = 0, y = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  Point area = PictureToArea(m_oTranslator.Layout(), client);
  return Point{area.x + x, area.y + y};
}

// ---------------------------------------------------------------------------
// Picture.

void SdlBackend::Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const Rect* rects,
                         size_t count, Point origin) {
  if (!m_pPicture || !pixels || !rects || width <= 0 || height <= 0 || pitch < width * 4) return;
  for (size_t i = 0; i < count; ++i) {
    Rect src = Clip(rects[i], width, height);
    // Where it lands, clipped to the client area, and the source cut alike.
    Rect dst{src.left + origin.x, src.top + origin.y, src.right + origin.x, src.bottom + origin.y};
    Rect clipped = Clip(dst, m_nClientWidth, m_nClientHeight);
    if (clipped.IsEmpty()) continue;
    int32_t sx = src.left + (clipped.left - dst.left), sy = src.top + (clipped.top - dst.top);
    const size_t rowBytes = static_cast<size_t>(clipped.Width()) * 4;
    for (int32_t y = 0; y < clipped.Height(); ++y) {
      const uint8_t* from = pixels + static_cast<size_t>(sy + y) * pitch + static_cast<size_t>(sx) * 4;
      uint8_t* to = static_cast<uint8_t*>(m_pPicture->pixels) + static_cast<size_t>(clipped.top + y) * m_pPicture->pitch +
                    static_cast<size_t>(clipped.left) * 4;
      std::memcpy(to, from, rowBytes);
    }
    m_changedParts.push_back(clipped);
    m_bPictureChanged = true;
  }
}

void SdlBackend::FramesDrawn(uint32_t frames) {
  if (!m_pFrameCount) m_pFrameCount = std::make_unique<FrameCount>(FrameCountFolder(), program_invocation_short_name);
  if (!m_pFrameCount->IsOn()) return;
  // Counted once on the screen: a check that has seen the count move on
  // sees what those frames drew.
  ShowPicture();
  m_pFrameCount->Add(frames);
}

void SdlBackend::SetCursorVisible(bool visible) {
  if (m_bVideo) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::SetWindowIcon(const IconPicture& large, const IconPicture& small) {
  (void)small;  // SDL gives a window one picture; the desktop scales it
  if (!m_pWindow || !large.rgba || large.width <= 0 || large.height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(large.rgba), large.width,
                                                            large.height, 32, large.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(m_pWindow, surface);
  SDL_FreeSurface(surface);
}

void SdlBackend::ClearClientRect(const Rect& rect) {
  if (!m_pPicture) return;
  Rect r = Clip(rect, m_nClientWidth, m_nClientHeight);
  if (r.IsEmpty()) return;
  SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
  SDL_FillRect(m_pPicture, &area, 0);
  m_changedParts.push_back(r);
  m_bPictureChanged = true;
}

bool SdlBackend::DrawPicture(int32_t& width, int32_t& height) {
  // Asked for each time: a resized window gets a new surface.
  SDL_Surface* screen = m_pWindow && m_pPicture ? SDL_GetWindowSurface(m_pWindow) : nullptr;
  if (!screen) return false;
  Letterbox box = FitPicture(screen->w, screen->h, m_nClientWidth, m_nClientHeight);
  SDL_Rect dst{box.placed.left, box.placed.top, box.placed.Width(), box.placed.Height()};
  // Black bands beside the picture; the picture covers the rest.
  const SDL_Rect bands[4] = {{0, 0, screen->w, dst.y},
                             {0, dst.y + dst.h, screen->w, screen->h - dst.y - dst.h},
                             {0, dst.y, dst.x, dst.h},
                             {dst.x + dst.w, dst.y, screen->w - dst.x - dst.w, dst.h}};
  const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_FillRect(screen, &band, black);
  bool drawn = false;
  if (dst.w > 0 && dst.h > 0) {
    if (dst.w == m_pPicture->w && dst.h == m_pPicture->h) {
      drawn = SDL_BlitSurface(m_pPicture, nullptr, screen, &dst) == 0;
    } else {
      // Scaled smoothly where the window's pixels are laid out as ours (the
      // usual case); any other layout is converted while scaling.
      if (screen->format->format == m_pPicture->format->format && SDL_LockSurface(screen) == 0) {
        ScalePicturePart(PictureArea(), PlacedArea(screen, dst), Rect{0, 0, dst.w, dst.h});
        SDL_UnlockSurface(screen);
        drawn = true;
      } else {
        drawn = SDL_BlitScaled(m_pPicture, nullptr, screen, &dst) == 0;
      }
    }
  }
  width = screen->w;
  height = screen->h;
  m_bWholePicture = false;
  m_changedParts.clear();
  m_pDrawnScreen = drawn ? screen : nullptr;
  m_nDrawnWidth = screen->w;
  m_nDrawnHeight = screen->h;
  return drawn;
}

namespace {
// Past this many changed parts, the whole picture is drawn.
constexpr size_t kMostChangedParts = 64;
}  // namespace

bool SdlBackend::DrawChangedParts(std::vector<SDL_Rect>& shown) {
  SDL_Surface* screen = SDL_GetWindowSurface(m_pWindow);
  if (m_bWholePicture || !screen || screen != m_pDrawnScreen || screen->w != m_nDrawnWidth ||
      screen->h != m_nDrawnHeight || m_changedParts.size() > kMostChangedParts)
    return false;
  Letterbox box = FitPicture(screen->w, screen->h, m_nClientWidth, m_nClientHeight);
  SDL_Rect dst{box.placed.left, box.placed.top, box.placed.Width(), box.placed.Height()};
  if (dst.w <= 0 || dst.h <= 0) return false;
  const bool sameSize = dst.w == m_pPicture->w && dst.h == m_pPicture->h;
  if (!sameSize && screen->format->format != m_pPicture->format->format) return false;
  shown.clear();
  for (const Rect& changed : m_changedParts) {
    if (sameSize) {
      SDL_Rect from{changed.left, changed.top, changed.Width(), changed.Height()};
      SDL_Rect to{dst.x + changed.left, dst.y + changed.top, changed.Width(), changed.Height()};
      if (SDL_BlitSurface(m_pPicture, &from, screen, &to) != 0) return false;
      shown.push_back(SDL_Rect{dst.x + changed.left, dst.y + changed.top, changed.Width(), changed.Height()});
      continue;
    }
    const Rect part = ScaledPart(changed, m_pPicture->w, m_pPicture->h, dst.w, dst.h);
    if (part.IsEmpty()) continue;
    if (SDL_LockSurface(screen) != 0) return false;
    ScalePicturePart(PictureArea(), PlacedArea(screen, dst), part);
    SDL_UnlockSurface(screen);
    shown.push_back(SDL_Rect{dst.x + part.left, dst.y + part.top, part.Width(), part.Height()});
  }
  m_changedParts.clear();
  return true;
}

PixelArea SdlBackend::PictureArea() const {
  return PixelArea{static_cast<uint8_t*>(m_pPicture->pixels), m_pPicture->w, m_pPicture->h, m_pPicture->pitch};
}

PixelArea SdlBackend::PlacedArea(SDL_Surface* screen, const SDL_Rect& placed) {
  uint8_t* corner = static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(placed.y) * screen->pitch +
                    static_cast<size_t>(placed.x) * 4;
  return PixelArea{corner, placed.w, placed.h, screen->pitch};
}

void SdlBackend::DestroyRetiredWindow() {
  if (!m_pRetiredWindow || Milliseconds() - m_nRetiredAt < 1000) return;
  SDL_DestroyWindow(m_pRetiredWindow);
  m_pRetiredWindow = nullptr;
}

void SdlBackend::ShowPicture() {
  DestroyRetiredWindow();
  if (!m_pWindow || !m_pPicture || !m_bPictureChanged) return;
  m_bPictureChanged = false;
  // A small change (a figure's blink) is scaled and sent alone.
  std::vector<SDL_Rect> shown;
  if (DrawChangedParts(shown)) {
    if (shown.empty() ||
        SDL_UpdateWindowSurfaceRects(m_pWindow, shown.data(), static_cast<int>(shown.size())) == 0)
      ++m_nScreenUpdates;
    else
      MarkWholePicture();  // the parts were not sent: the next frame sends the whole picture
    return;
  }
  int32_t w, h;
  if (DrawPicture(w, h) && SDL_UpdateWindowSurface(m_pWindow) == 0)
    ++m_nScreenUpdates;
  else
    MarkWholePicture();  // the window still shows the old picture: the next frame sends the whole again
}

bool SdlBackend::ReadWindowPixels(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
  int32_t w, h;
  if (!DrawPicture(w, h)) return false;
  SDL_Surface* screen = SDL_GetWindowSurface(m_pWindow);
  pixels.assign(static_cast<size_t>(w) * h, 0);
  width = w;
  height = h;
  bool ok = SDL_ConvertPixels(w, h, screen->format->format, screen->pixels, screen->pitch, SDL_PIXELFORMAT_ARGB8888,
                              pixels.data(), w * 4) == 0;
  // What was read is what the screen shows from now on.
  if (SDL_UpdateWindowSurface(m_pWindow) == 0) m_bPictureChanged = false;
  return ok;
}

}  // namespace host
