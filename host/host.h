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

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// One window message in the Windows sense (see messages.h for the codes).
struct Message {
  uint32_t code = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

// A request to start another program: never a shell command line.
struct ProcessRequest {
  std::string program;            // native path of the program file
  std::vector<std::string> args;  // arguments after the program name
  std::string workingFolder;      // native path; empty means the current one
};

// ---------------------------------------------------------------------------
// The services that differ between the real program and the tests.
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
};

// The backend in use. The headless backend serves until a program installs
// the real one at start-up.
Backend& Current();
void SetBackend(Backend* backend);  // null restores the headless default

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

// Splits a command-line text into arguments: blanks separate, double quotes
// group. Nothing in it is ever interpreted by a shell.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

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
  uint32_t TotalSleptMs() const { return m_slept; }
  // Clears what was recorded (boxes, processes, documents, debug text).
  void ClearRecords();

 private:
  uint32_t m_ms;
  int64_t m_calendar;
  unsigned m_doubleClickMs = 500;
  WaveOutputInfo m_waveOutput{1, true, true, false};
  uint32_t m_slept = 0;
  bool m_startResult = true;
  std::vector<uint8_t> m_keys;
  std::vector<Message> m_messages;
  std::vector<int> m_answers;
  std::vector<ShownBox> m_boxes;
  std::vector<ProcessRequest> m_started;
  std::vector<std::string> m_opened;
  std::string m_debug;
  std::string m_clipboard;
};

// The default headless backend (the one Current() gives until SetBackend).
HeadlessBackend& Headless();

}  // namespace host
