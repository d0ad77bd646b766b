/*
 * Stands in for the desktop with plain records held in memory, and serves whenever no other
 * backend is installed. Time moves only when something advances the test clock; sleeping and
 * waiting do so, and that clock in turn releases timed messages from TakeMessage.
 * CreateNativeWindow fills in a window record that the coordinate and drawing methods depend on.
 * Present and ClearClientRect write into a picture of client size, from which PresentedPixel
 * reads, and note each rectangle they changed.
 */
#include "host/host.h"
#include "host/program.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace host {

namespace {
// Not owned: SetBackend stores the bare pointer, so the installed backend must outlive its use
// here.
Backend* g_backend = nullptr;
// These copy the size and the pixel pointer, not the pixels, so the pixel data must stay alive as
// long as an icon may be read.
IconPicture g_largeIcon, g_smallIcon;
}  // namespace

void SetProgramIcon(const IconPicture& large, const IconPicture& small) {
  g_largeIcon = large;
  g_smallIcon = small;
}

const IconPicture& ProgramIcon(bool large) { return large ? g_largeIcon : g_smallIcon; }

HeadlessBackend& Headless() {
  static HeadlessBackend backend;
  return backend;
}

Backend& Current() { return g_backend ? *g_backend : Headless(); }

void SetBackend(Backend* backend) { g_backend = backend; }

// The test clock starts well above 0: tick 0 means "no wake-up" to the engine.
HeadlessBackend::HeadlessBackend() : m_ms(100000), m_calendar(1800000000), m_keys(256, 0) {}

void HeadlessBackend::Sleep(uint32_t ms) {
  m_ms += ms;
  m_slept += ms;
}

// Queued answers are used up first, whatever the style. Otherwise the button bits decide: style
// 0x24 masked with 0xF gives 4, MBS_YESNO, hence IDR_YES, while MBS_OKCANCEL falls to the default,
// IDR_OK.
int HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                    unsigned style) {
  m_boxes.push_back({text, caption, style});
  if (!m_answers.empty()) {
    int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
  }
  switch (style & MBS_BUTTON_MASK) {
    case MBS_YESNO:
    case MBS_YESNOCANCEL:
      return IDR_YES;
    default:
      return IDR_OK;
  }
}

bool HeadlessBackend::IsKeyDown(int virtualKey) {
  return virtualKey >= 0 && virtualKey < 256 && m_keys[virtualKey] != 0;
}

void HeadlessBackend::SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) m_keys[virtualKey] = down ? 1 : 0;
}

bool HeadlessBackend::TakeMessage(Message& out) {
  // The signed difference keeps the comparison right when the clock wraps: with a due time of
  // 0xFFFFFFF0 and a clock of 5 it is 21, so the message is due. Only the front entry is examined,
  // so timed messages must be queued in order of time; a later one in front holds back those
  // behind it.
  if (m_messages.empty() && !m_timed.empty() && static_cast<int32_t>(m_ms - m_timed.front().ms) >= 0) {
    out = m_timed.front().message;
    m_timed.erase(m_timed.begin());
    return true;
  }
  if (m_messages.empty()) return false;
  out = m_messages.front();
  m_messages.erase(m_messages.begin());
  return true;
}

void HeadlessBackend::WaitForMessage(uint32_t timeoutMs) {
  if (!m_messages.empty()) return;
  // As on a screen, a message that comes during the wait ends it.
  if (!m_timed.empty()) {
    // Zero or negative means the message is already due, so the clock must not move. With 30 ms
    // left and a timeout of 100, only 30 are slept.
    const int32_t until = static_cast<int32_t>(m_timed.front().ms - m_ms);
    if (until <= 0) return;
    if (static_cast<uint32_t>(until) < timeoutMs) timeoutMs = static_cast<uint32_t>(until);
  }
  Sleep(timeoutMs);
}

bool HeadlessBackend::StartProcess(const ProcessRequest& request) {
  m_started.push_back(request);
  return m_startResult;
}

bool HeadlessBackend::OpenWithDesktop(const std::string& target) {
  m_opened.push_back(target);
  return m_startResult;
}

void HeadlessBackend::DebugOutput(const char* text) {
  if (text) m_debug += text;
}

// Leaves the clock, waiting messages, queued answers, window and picture alone; only the records
// go.
void HeadlessBackend::ClearRecords() {
  m_boxes.clear();
  m_started.clear();
  m_opened.clear();
  m_debug.clear();
  m_slept = 0;
  m_presented.clear();
  m_fileSyncs = m_folderSyncs = 0;
}

size_t HeadlessBackend::FileWriteAllowance(size_t requested) {
  // A negative limit means none, and a limit used up stays at 0. With a limit of 10, two requests
  // of 8 are allowed 8 and then 2, and later ones 0.
  if (m_writeLimit < 0) return requested;
  size_t allowed = static_cast<uint64_t>(m_writeLimit) < requested ? static_cast<size_t>(m_writeLimit) : requested;
  m_writeLimit -= static_cast<int64_t>(allowed);
  return allowed;
}

}  // namespace host

namespace host {

void HeadlessBackend::SetScreen(int32_t width, int32_t height, int32_t colorDepth) {
  m_screenWidth = width;
  m_screenHeight = height;
  m_colorDepth = colorDepth;
}

// The refusals come before DestroyNativeWindow, so a failed call leaves an existing window
// untouched.
bool HeadlessBackend::CreateNativeWindow(const WindowSpec& spec) {
  if (m_bCreationFails || (m_bFullScreenRefused && spec.fullScreen)) return false;
  if (spec.clientWidth <= 0 || spec.clientHeight <= 0) return false;
  DestroyNativeWindow();
  m_bWindow = true;
  m_bVisible = m_bMinimized = m_bMaximized = m_bForeground = m_bCapture = false;
  m_spec = spec;
  ++m_nWindowsCreated;
  m_largeIcon = ProgramIcon(true);
  m_smallIcon = ProgramIcon(false);
  m_areaWidth = spec.fullScreen ? m_screenWidth : spec.clientWidth;
  m_areaHeight = spec.fullScreen ? m_screenHeight : spec.clientHeight;
  // Sized by the client area, not by the area on the screen, so resizing the window never touches
  // the stored pixels.
  m_picture.assign(static_cast<size_t>(spec.clientWidth) * spec.clientHeight, 0xFF000000u);
  return true;
}

void HeadlessBackend::SetWindowIcon(const IconPicture& large, const IconPicture& small) {
  if (!m_bWindow) return;
  m_largeIcon = large;
  m_smallIcon = small;
}

// m_spec and the minimized and maximized flags keep their values; their users test m_bWindow
// first.
void HeadlessBackend::DestroyNativeWindow() {
  m_bWindow = m_bVisible = m_bForeground = m_bCapture = false;
  m_picture.clear();
}

// Hide and Show leave the minimized and maximized states as they are, and minimizing keeps the
// maximized flag; only ShowNormal and Restore clear both.
void HeadlessBackend::ShowNativeWindow(ShowCommand command) {
  if (!m_bWindow) return;
  m_lastShow = command;
  switch (command) {
    case ShowCommand::Hide: m_bVisible = false; break;
    case ShowCommand::Show: m_bVisible = true; break;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore: m_bVisible = true; m_bMinimized = m_bMaximized = false; break;
    case ShowCommand::ShowMaximized: m_bVisible = m_bMaximized = true; m_bMinimized = false; break;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize: m_bVisible = m_bMinimized = true; break;
  }
}

void HeadlessBackend::ResizeWindow(int32_t width, int32_t height) {
  m_areaWidth = width;
  m_areaHeight = height;
}

Rect HeadlessBackend::ClientRect() { return m_bWindow ? Rect{0, 0, m_spec.clientWidth, m_spec.clientHeight} : Rect{}; }

// Centres by the requested client size rather than the resized area, so ResizeWindow moves the
// right and bottom edges while the corner stays put.
Point HeadlessBackend::ClientOrigin() const {
  if (m_spec.fullScreen) return Point{0, 0};
  return CentreInWorkArea(m_workArea, m_spec.clientWidth, m_spec.clientHeight, m_frame.left, m_frame.top,
                          m_frame.right, m_frame.bottom);
}

// The frame lies outside the area: 640 x 480 with insets 3, 26, 3, 3 gives a window of 646 x 509.
Rect HeadlessBackend::WindowRect() {
  if (!m_bWindow) return Rect{};
  Point o = ClientOrigin();
  FrameInsets f = WindowFrame();
  return Rect{o.x - f.left, o.y - f.top, o.x + m_areaWidth + f.right, o.y + m_areaHeight + f.bottom};
}

Letterbox HeadlessBackend::Layout() const {
  return FitPicture(m_areaWidth, m_areaHeight, m_spec.clientWidth, m_spec.clientHeight);
}

// The origin comes off before the scaling is undone; ClientToScreen takes the same steps in
// reverse.
Point HeadlessBackend::ScreenToClient(Point screen) {
  if (!m_bWindow) return screen;
  Point o = ClientOrigin();
  return AreaToPicture(Layout(), Point{screen.x - o.x, screen.y - o.y});
}

Point HeadlessBackend::ClientToScreen(Point client) {
  if (!m_bWindow) return client;
  Point o = ClientOrigin();
  Point a = PictureToArea(Layout(), client);
  return Point{a.x + o.x, a.y + o.y};
}

void HeadlessBackend::Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                              const Rect* rects, size_t count, Point origin) {
  if (!m_bWindow || !pixels || !rects || width <= 0 || height <= 0 || pitch < width * 4) return;
  for (size_t i = 0; i < count; ++i) {
    const Rect& r = rects[i];
    // Starts inside out so that the first copied pixel sets all four edges; if clipping leaves no
    // pixel, it stays empty and nothing is recorded.
    Rect done{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y) {
      for (int32_t x = std::max(r.left, 0); x < std::min(r.right, width); ++x) {
        int32_t cx = x + origin.x, cy = y + origin.y;
        if (cx < 0 || cy < 0 || cx >= m_spec.clientWidth || cy >= m_spec.clientHeight) continue;
        const uint8_t* p = pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
        // The fourth byte is not shown: the screen's pixel is opaque.
        m_picture[static_cast<size_t>(cy) * m_spec.clientWidth + cx] =
            0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        // Right and bottom are exclusive, hence the + 1: columns 3 to 5 give left 3 and right 6.
        done = Rect{std::min(done.left, cx), std::min(done.top, cy), std::max(done.right, cx + 1),
                    std::max(done.bottom, cy + 1)};
      }
    }
    if (!done.IsEmpty()) m_presented.push_back(done);
  }
}

void HeadlessBackend::ClearClientRect(const Rect& rect) {
  if (!m_bWindow) return;
  Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_spec.clientWidth),
         std::min(rect.bottom, m_spec.clientHeight)};
  if (r.IsEmpty()) return;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) m_picture[static_cast<size_t>(y) * m_spec.clientWidth + x] = 0xFF000000u;
  m_presented.push_back(r);
}

// Painted black reads as 0xFF000000, so 0 can only mean a point outside the client area or no
// window.
uint32_t HeadlessBackend::PresentedPixel(int32_t x, int32_t y) const {
  if (!m_bWindow || x < 0 || y < 0 || x >= m_spec.clientWidth || y >= m_spec.clientHeight) return 0;
  return m_picture[static_cast<size_t>(y) * m_spec.clientWidth + x];
}

}  // namespace host
