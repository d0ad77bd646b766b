// The host layer: everything the engine needs from the operating system, in
// the terms the engine was designed against (Windows-style messages, virtual
// keys, message-box styles, backslash paths), served on Linux.
//
// Two backends stand behind one interface: the real one (SDL2 window, real
// clock) used by the programs, and the headless one used by tests, whose clock
// is advanced by the test, whose messages are queued by the test and whose
// presented pixels can be read back. Files, folders and processes are plain
// POSIX in both, so tests work on real temporary folders.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/letterbox.h"
#include "host/messages.h"
#include "host/writefailure.h"

namespace host {

// ---------------------------------------------------------------------------
// Message boxes: style bits and results keep the values the callers pass.
constexpr unsigned MBS_OK = 0x0;
constexpr unsigned MBS_OKCANCEL = 0x1;
constexpr unsigned MBS_YESNOCANCEL = 0x3;
constexpr unsigned MBS_YESNO = 0x4;
constexpr unsigned MBS_BUTTON_MASK = 0xF;
constexpr unsigned MBS_ICONERROR = 0x10;
constexpr unsigned MBS_ICONQUESTION = 0x20;
constexpr unsigned MBS_ICONWARNING = 0x30;
constexpr unsigned MBS_ICONINFORMATION = 0x40;
constexpr unsigned MBS_TASKMODAL = 0x2000;

// The first wave-output device as the start-up sound check sees it.
struct WaveOutputInfo {
  int32_t deviceCount = 0;     // output devices present
  bool mono16At22kHz = false;  // device 0 plays 22,050 Hz mono 16-bit sound
  bool mono8At22kHz = false;   // device 0 plays 22,050 Hz mono 8-bit sound
  bool synchronous = false;    // device 0's driver blocks while it plays
};

constexpr int IDR_OK = 1;
constexpr int IDR_CANCEL = 2;
constexpr int IDR_YES = 6;
constexpr int IDR_NO = 7;

// A request to start another program: never a shell command line.
struct ProcessRequest {
  std::string program;            // native path of the program file
  std::vector<std::string> args;  // arguments after the program name
  std::string workingFolder;      // native path; empty means the current one
};

// How to show the native window: the values of the Windows show commands.
enum class ShowCommand : int {
  Hide = 0,
  ShowNormal = 1,
  ShowMinimized = 2,
  ShowMaximized = 3,
  Show = 5,
  Minimize = 6,
  Restore = 9,
};

// The program's one native window. Its client area is the picture: the size
// asked for here is the client size every client coordinate refers to
// (ClientRect, mouse messages, Present), whatever size the player drags the
// window to or the screen has; the backend scales the picture to fit, keeping
// its proportions, with black bands (letterbox) where it does not fill.
struct WindowSpec {
  std::string title;           // Windows-1252
  int32_t clientWidth = 640;
  int32_t clientHeight = 480;
  // Full screen: the desktop's full-screen mode (the display mode is never
  // switched). Windowed: a captioned window centred in the work area.
  bool fullScreen = false;
  bool resizable = true;       // windowed: the player may resize it
  // Send WM_xBUTTONDBLCLK for the second click of a double click (the
  // window-class style of Windows); otherwise every press is a button down.
  bool doubleClickMessages = false;
};

// The thickness of the frame around the client area of a windowed window,
// caption included in the top.
struct FrameInsets {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A picture for a window icon: width x height pixels of four bytes each, red,
// green, blue and alpha (255 opaque), top row first.
struct IconPicture {
  int32_t width = 0, height = 0;
  const uint8_t* rgba = nullptr;
};

// ---------------------------------------------------------------------------
// The services that differ between the real program and the tests.
//
// Texts passed to and returned by a backend (titles, message boxes, the
// clipboard) are Windows-1252, the engine's code page.
class Backend {
 public:
  virtual ~Backend() = default;

  // Clock: milliseconds since some start, wrapping at 2^32.
  virtual uint32_t Milliseconds() = 0;
  // Calendar time in seconds since 1970.
  virtual int64_t CalendarSeconds() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // The sound output devices: by default the sound cards the system lists,
  // none of whose drivers block.
  virtual WaveOutputInfo WaveOutput();

  // Shows a message box; returns IDR_OK, IDR_CANCEL, IDR_YES or IDR_NO.
  virtual int ShowMessageBox(const std::string& text, const std::string& caption,
                             unsigned style) = 0;

  // Keyboard state at this moment, by Windows virtual-key code.
  virtual bool IsKeyDown(int virtualKey) = 0;
  virtual unsigned DoubleClickTimeMs() = 0;

  // Takes the next waiting message, never blocking; false when none waits.
  virtual bool TakeMessage(Message& out) = 0;
  // Waits until a message arrives or the time runs out.
  virtual void WaitForMessage(uint32_t timeoutMs) = 0;

  // Processes and documents.
  virtual bool StartProcess(const ProcessRequest& request) = 0;
  virtual bool OpenWithDesktop(const std::string& target) = 0;

  // Text for a debugger; the real backend writes it to stderr only when the
  // environment variable PELLOR_DEBUG_OUTPUT is set.
  virtual void DebugOutput(const char* text) = 0;

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // Safe file writes (WriteFileSafely) ask how many of the bytes in hand the
  // next write may put down (all of them, unless a test stands in for a full
  // disk) and report every sync they make, of a file or of a folder.
  virtual size_t FileWriteAllowance(size_t requested) { return requested; }
  virtual void FileSynced(bool folder) { (void)folder; }
  // An errno the making of a safe write's temporary file fails with (0: it
  // is made), so a test stands in for a read-only folder without one.
  virtual int FileCreateError() { return 0; }

  // --- The native window --------------------------------------------------
  // The real backend posts the window's messages (messages.h) to the queue
  // TakeMessage reads: WM_CREATE and WM_DESTROY with the window, WM_PAINT of
  // the whole client when it is shown (and when the picture was lost), then
  // the player's doings; destroying the window drops what still waited for
  // it. The headless backend posts nothing by itself.
  //
  // Creates the window hidden (Show makes it visible), destroying one that
  // exists. False when no window can be made.
  virtual bool CreateNativeWindow(const WindowSpec& spec) = 0;
  // Nothing when there is no window.
  virtual void DestroyNativeWindow() = 0;
  virtual bool HasNativeWindow() = 0;
  virtual void ShowNativeWindow(ShowCommand command) = 0;
  virtual bool IsWindowVisible() = 0;
  virtual bool IsWindowMinimized() = 0;
  virtual bool IsWindowMaximized() = 0;
  virtual void SetWindowTitle(const std::string& title) = 0;
  // True when the window has the keyboard focus (is the foreground window).
  virtual bool IsForeground() = 0;
  virtual void BringToForeground() = 0;

  // (0, 0, client width, client height); empty when there is no window.
  virtual Rect ClientRect() = 0;
  // The whole window, frame included, in screen coordinates.
  virtual Rect WindowRect() = 0;
  // The frame a windowed window gets (the last one seen, or an estimate
  // before the first window exists); zero for a full-screen window.
  virtual FrameInsets WindowFrame() = 0;

  // The desktop: work area (the screen less panels) and screen size, in
  // screen coordinates, and its colour depth in bits per pixel.
  virtual Rect WorkArea() = 0;
  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  virtual int32_t ColorDepth() = 0;

  // --- Mouse --------------------------------------------------------------
  // While captured, the window gets mouse messages even outside it.
  virtual void SetMouseCapture(bool capture) = 0;
  virtual bool HasMouseCapture() = 0;
  // The cursor in screen coordinates, and conversions between screen and
  // client coordinates (the picture's scaling included).
  virtual Point CursorPosition() = 0;
  virtual Point ScreenToClient(Point screen) = 0;
  virtual Point ClientToScreen(Point client) = 0;

  // --- Picture ------------------------------------------------------------
  // Copies rectangles of a 32-bit BGRA frame buffer (width × height pixels,
  // pitch bytes per row, top row first) to the client area: each rectangle,
  // in frame-buffer coordinates, lands moved by origin. Rectangles are
  // clipped to the frame buffer and the client area. The real backend shows
  // the result at the next message pump (TakeMessage, WaitForMessage) or
  // Sleep.
  virtual void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                       const Rect* rects, size_t count, Point origin) = 0;
  // The frame loop has drawn this many frames (game ticks) since it last
  // said so and is about to take the player's input again. The real backend
  // counts them for the window checks (host/framecount.h), once the picture
  // drawn is on the screen.
  virtual void FramesDrawn(uint32_t frames) { (void)frames; }
  // Paints a client rectangle black.
  virtual void ClearClientRect(const Rect& rect) = 0;
  // Shows or hides the mouse pointer over the window.
  virtual void SetCursorVisible(bool visible) { (void)visible; }
  // Gives the window its icons: the large one for the task bar and the
  // window switcher, the small one for the caption. A desktop that takes one
  // picture gets the large one. A window made later has none until asked.
  virtual void SetWindowIcon(const IconPicture& large, const IconPicture& small) { (void)large, (void)small; }
};

// The backend in use. The headless backend serves until a program installs
// the real one at start-up.
Backend& Current();
void SetBackend(Backend* backend);  // null restores the headless default

// The real backend (SDL2 window, input, message boxes and clipboard; the
// system clock; real processes). It serves the clock, sleeping, processes and
// message boxes (on stderr) even without a display; when the window system
// cannot be started, error says why and CreateNativeWindow fails.
std::unique_ptr<Backend> CreateRealBackend(std::string& error);

// Shortcuts to the current backend.
inline uint32_t Milliseconds() { return Current().Milliseconds(); }
inline int64_t CalendarSeconds() { return Current().CalendarSeconds(); }
inline void Sleep(uint32_t ms) { Current().Sleep(ms); }

// ---------------------------------------------------------------------------
// Files and folders (files.cpp). Engine code speaks in Windows-style names:
// backslashes, ".\" prefixes and case-insensitive file names. NativePath turns
// such a name into a Linux path: backslashes become slashes and every
// component that does not exist as written is looked up without regard to
// case, so data named in any case is found.
std::string NativePath(const std::string& path);
bool IsAbsolutePath(const std::string& path);

// fopen of NativePath(path).
FILE* OpenFile(const std::string& path, const char* mode);
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
int64_t FileSize(const std::string& path);  // -1 when missing
bool RemoveFile(const std::string& path);
// Renames from over to (replacing it atomically); false on failure.
bool ReplaceFile(const std::string& from, const std::string& to);
bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists);
// Every entry name of a folder (no "." or ".."), sorted; empty when missing.
std::vector<std::string> ListFolder(const std::string& folder);

// Replaces a file's contents so that a crash or a power cut leaves either the
// old file or the new one, whole (safewrite.cpp). The bytes go to path
// followed by ".tmp" (a stale one from an interrupted write is removed
// first); that file is synced and closed, each step checked, renamed over
// path, and the folder is synced so that the rename is on the disk too.
// False leaves path as it was and no temporary file behind, and tells why
// in failure when one is given.
bool WriteFileSafely(const std::string& path, const void* data, size_t size, WriteFailure* failure = nullptr);

// Creates one folder level; an existing folder is fine.
bool MakeFolder(const std::string& path);
bool SetCurrentFolder(const std::string& path);
std::string CurrentFolder();

// The running program's file ("/usr/lib/.../pellor-card-games"); empty when
// it cannot be read.
std::string ExecutablePath();
// The per-user data root: $XDG_DATA_HOME, else ~/.local/share.
std::string UserDataRoot();

uint64_t PhysicalMemoryBytes();

// Opens a file by the programs' rule: the name as given (relative names are
// in the current folder, the user data folder); a read of a relative name
// that is not there falls back to programFolder + name. resolved gets the
// name that was tried last; foundInCurrent tells whether a read was served
// by the name as given.
FILE* OpenFileResolved(const std::string& name, const char* mode, const std::string& programFolder,
                       std::string* resolved = nullptr, bool* foundInCurrent = nullptr);

// What may be handed to the desktop's opener: an http or https address
// without blanks or control characters, or an existing local document (not a
// folder), made absolute. Empty when refused.
bool IsWebAddress(const std::string& target);
std::string DocumentTarget(const std::string& resolvedName);

// Splits a command-line text into arguments: blanks separate, double quotes
// group. Nothing in it is ever interpreted by a shell.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// ---------------------------------------------------------------------------
// The machine, for reports (sysinfo.cpp). Each is read when asked; what the
// system does not tell stays empty or 0.
struct OsRelease {
  std::string name;          // "Debian GNU/Linux 12 (bookworm)"
  int major = 0, minor = 0, patch = 0;  // the kernel's version
  std::string machine;       // "x86_64"
};
OsRelease ReadOsRelease();

struct ProcessorInfo {
  std::string name;    // "AMD EPYC 7B13"
  std::string id;      // "Family 25 Model 1 Stepping 0"
  std::string vendor;  // "AuthenticAMD"
  int megahertz = 0;
};
std::vector<ProcessorInfo> ReadProcessors();

struct MemoryStatus {
  int loadPercent = 0;  // physical memory in use
  uint64_t totalPhysical = 0, freePhysical = 0;
  uint64_t totalSwap = 0, freeSwap = 0;
  uint64_t totalVirtual = 0, freeVirtual = 0;  // what can still be committed
};
MemoryStatus ReadMemoryStatus();

struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// The local calendar time of seconds since 1970 (CalendarSeconds()).
LocalTime ToLocalTime(int64_t seconds);

// The running program's command line, its arguments joined by blanks.
std::string ProcessCommandLine();

// ---------------------------------------------------------------------------
// Processes (process.cpp): never through a shell.
// Starts a program with its argument vector in its working folder; returns
// its process id, or -1 when it could not be started (the error in errno).
// The child inherits no open files beyond standard input, output and error.
int SpawnProcess(const ProcessRequest& request);
// Hands the target (web address or file) to the desktop's opener
// ("xdg-open") as one argument; the process id or -1. Targets that start with
// '-' are refused, so they cannot pass for options.
int SpawnDesktopOpener(const std::string& target);
// Collects the child's exit status in the background, so no finished child
// lingers; the caller does not wait.
void ReapInBackground(int processId);
// Waits up to waitMs for a desktop opener's verdict: false when it ended
// unsuccessfully (nothing to show the target with), true when it succeeded
// or is still running (a viewer that stays in the foreground); a child
// still running is then reaped in the background.
bool AwaitOpenerVerdict(int processId, uint32_t waitMs);

// Keeps the program to one instance per name: takes an exclusive lock on
// "<name>.lock" in the per-user data root (UserDataRoot), held until the
// process ends; a clean end (main returning, or exit) removes the file, a
// crash leaves it unlocked for the next start. False only when another
// process holds it; a lock file that cannot be made does not stop the
// program. Calling it again with the same name in the same process gives
// true.
bool AcquireSingleInstanceLock(const std::string& name);

// ---------------------------------------------------------------------------
// The headless backend: everything under the test's control.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  uint32_t Milliseconds() override { return m_ms; }
  int64_t CalendarSeconds() override { return m_calendar; }
  // Sleeping advances the test clock, so code that waits still makes progress.
  void Sleep(uint32_t ms) override;
  WaveOutputInfo WaveOutput() override { return m_waveOutput; }
  int ShowMessageBox(const std::string& text, const std::string& caption,
                     unsigned style) override;
  bool IsKeyDown(int virtualKey) override;
  unsigned DoubleClickTimeMs() override { return m_doubleClickMs; }
  bool TakeMessage(Message& out) override;
  void WaitForMessage(uint32_t timeoutMs) override;
  bool StartProcess(const ProcessRequest& request) override;
  bool OpenWithDesktop(const std::string& target) override;
  void DebugOutput(const char* text) override;
  std::string ClipboardText() override { return m_clipboard; }
  void SetClipboardText(const std::string& text) override { m_clipboard = text; }

  // The window is a record: nothing is posted by itself (tests queue the
  // messages they want); presented pixels are kept for reading back. A
  // windowed window sits centred in the work area within its frame; a full-
  // screen one covers the screen, the picture letterboxed as the real
  // backend shows it. ResizeWindow lets a test drag it to another size.
  bool CreateNativeWindow(const WindowSpec& spec) override;
  void DestroyNativeWindow() override;
  bool HasNativeWindow() override { return m_bWindow; }
  void ShowNativeWindow(ShowCommand command) override;
  bool IsWindowVisible() override { return m_bWindow && m_bVisible; }
  bool IsWindowMinimized() override { return m_bWindow && m_bMinimized; }
  bool IsWindowMaximized() override { return m_bWindow && m_bMaximized; }
  void SetWindowTitle(const std::string& title) override { m_spec.title = title; }
  bool IsForeground() override { return m_bWindow && m_bForeground; }
  void BringToForeground() override { m_bForeground = m_bWindow; }
  Rect ClientRect() override;
  Rect WindowRect() override;
  FrameInsets WindowFrame() override { return m_bWindow && m_spec.fullScreen ? FrameInsets{} : m_frame; }
  Rect WorkArea() override { return m_workArea; }
  int32_t ScreenWidth() override { return m_screenWidth; }
  int32_t ScreenHeight() override { return m_screenHeight; }
  int32_t ColorDepth() override { return m_colorDepth; }
  void SetMouseCapture(bool capture) override { m_bCapture = m_bWindow && capture; }
  bool HasMouseCapture() override { return m_bCapture; }
  Point CursorPosition() override { return m_cursor; }
  Point ScreenToClient(Point screen) override;
  Point ClientToScreen(Point client) override;
  void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const Rect* rects,
               size_t count, Point origin) override;
  void ClearClientRect(const Rect& rect) override;
  void SetCursorVisible(bool visible) override { m_bCursorVisible = visible; }
  void SetWindowIcon(const IconPicture& large, const IconPicture& small) override;

  // Test controls.
  void SetMilliseconds(uint32_t ms) { m_ms = ms; }
  void AdvanceMilliseconds(uint32_t ms) { m_ms += ms; }
  void SetCalendarSeconds(int64_t s) { m_calendar = s; }
  void AdvanceCalendarSeconds(int64_t s) { m_calendar += s; }
  void SetKeyDown(int virtualKey, bool down);
  void SetDoubleClickTimeMs(unsigned ms) { m_doubleClickMs = ms; }
  // One ordinary device unless a test says otherwise.
  void SetWaveOutput(const WaveOutputInfo& info) { m_waveOutput = info; }
  void QueueMessage(const Message& message) { m_messages.push_back(message); }
  // A message that arrives once the clock reaches the time (after those
  // queued already), as the player's doings arrive while a program idles.
  void QueueMessageAt(uint32_t ms, const Message& message) { m_timed.push_back({ms, message}); }
  size_t PendingMessages() const { return m_messages.size(); }

  struct ShownBox {
    std::string text, caption;
    unsigned style;
  };
  // The answers the next message boxes give, first to last; when none is
  // left a box answers its first button (OK or Yes).
  void QueueMessageBoxAnswer(int answer) { m_answers.push_back(answer); }
  const std::vector<ShownBox>& ShownBoxes() const { return m_boxes; }
  const std::vector<ProcessRequest>& StartedProcesses() const { return m_started; }
  const std::vector<std::string>& OpenedDocuments() const { return m_opened; }
  void SetStartResult(bool ok) { m_startResult = ok; }
  const std::string& DebugText() const { return m_debug; }
  // Safe file writes: after this many more bytes every write comes up short,
  // as on a full disk (-1, the default: no limit); and the syncs they made.
  void SetFileWriteLimit(int64_t bytes) { m_writeLimit = bytes; }
  size_t FileWriteAllowance(size_t requested) override;
  // Safe file writes cannot make their temporary file, failing with this
  // errno (EACCES, EROFS: a read-only folder); 0, the default, lets them.
  void SetFileCreateError(int error) { m_createError = error; }
  int FileCreateError() override { return m_createError; }
  void FileSynced(bool folder) override { ++(folder ? m_folderSyncs : m_fileSyncs); }
  int FileSyncs() const { return m_fileSyncs; }
  int FolderSyncs() const { return m_folderSyncs; }
  uint32_t TotalSleptMs() const { return m_slept; }
  // Clears what was recorded (boxes, processes, documents, debug text,
  // presented rectangles, sync counts).
  void ClearRecords();

  // Window test controls.
  void SetScreen(int32_t width, int32_t height, int32_t colorDepth);
  void SetWorkArea(const Rect& area) { m_workArea = area; }
  void SetWindowFrame(const FrameInsets& frame) { m_frame = frame; }
  void SetForeground(bool foreground) { m_bForeground = foreground; }
  void SetCursorPosition(Point screen) { m_cursor = screen; }
  void SetWindowCreationFails(bool fails) { m_bCreationFails = fails; }
  // Only full-screen windows cannot be made.
  void SetFullScreenRefused(bool refused) { m_bFullScreenRefused = refused; }
  // The size the window's client area has on the screen (the picture is
  // scaled into it).
  void ResizeWindow(int32_t width, int32_t height);
  const WindowSpec& LastWindowSpec() const { return m_spec; }
  bool IsCursorVisible() const { return m_bCursorVisible; }
  // The window's icons as given (empty pictures when it has none).
  const IconPicture& LargeIcon() const { return m_largeIcon; }
  const IconPicture& SmallIcon() const { return m_smallIcon; }
  int WindowsCreated() const { return m_nWindowsCreated; }
  ShowCommand LastShowCommand() const { return m_lastShow; }
  // A client pixel as presented, 0xAARRGGBB (black where nothing was
  // presented or cleared, 0 outside the client area).
  uint32_t PresentedPixel(int32_t x, int32_t y) const;
  // Every client rectangle presented or cleared, clipped, in order.
  const std::vector<Rect>& PresentedRects() const { return m_presented; }

 private:
  Letterbox Layout() const;
  Point ClientOrigin() const;  // screen position of the client area's corner

  bool m_bWindow = false, m_bVisible = false, m_bMinimized = false, m_bMaximized = false;
  bool m_bForeground = false, m_bCapture = false, m_bCreationFails = false, m_bCursorVisible = true;
  bool m_bFullScreenRefused = false;
  WindowSpec m_spec;
  IconPicture m_largeIcon, m_smallIcon;
  int m_nWindowsCreated = 0;
  ShowCommand m_lastShow = ShowCommand::Hide;
  int32_t m_screenWidth = 1024, m_screenHeight = 768, m_colorDepth = 32;
  Rect m_workArea{0, 0, 1024, 740};
  FrameInsets m_frame{3, 26, 3, 3};
  int32_t m_areaWidth = 0, m_areaHeight = 0;  // the client area on the screen
  Point m_cursor;
  std::vector<uint32_t> m_picture;
  std::vector<Rect> m_presented;

  uint32_t m_ms;
  int64_t m_calendar;
  unsigned m_doubleClickMs = 500;
  WaveOutputInfo m_waveOutput{1, true, true, false};
  uint32_t m_slept = 0;
  bool m_startResult = true;
  std::vector<uint8_t> m_keys;
  std::vector<Message> m_messages;
  struct TimedMessage {
    uint32_t ms;
    Message message;
  };
  std::vector<TimedMessage> m_timed;
  std::vector<int> m_answers;
  std::vector<ShownBox> m_boxes;
  std::vector<ProcessRequest> m_started;
  std::vector<std::string> m_opened;
  std::string m_debug;
  std::string m_clipboard;
  int64_t m_writeLimit = -1;
  int m_createError = 0;
  // Counted from any thread: a start copies files on a worker.
  std::atomic<int> m_fileSyncs{0}, m_folderSyncs{0};
};

// The default headless backend (the one Current() gives until SetBackend).
HeadlessBackend& Headless();

}  // namespace host
