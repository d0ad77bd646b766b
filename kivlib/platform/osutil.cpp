/*
 * Passes engine requests on to the host layer after tidying names and filling in defaults.
 * Opening, measuring, copying and testing a file all go through FileOpenResolved, so they agree on
 * which file a name means. SetProgramPath has to run before those calls and before LaunchProgram,
 * because the folders they fall back on are empty until then. The paths and log slots are plain
 * globals without a lock.
 */
#include "kivlib/platform/osutil.h"

#include <cstring>

#include "host/host.h"
#include "host/program.h"
#include "host/vkeys.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/window.h"
#include "kivlib/platform/services.h"

std::string GetProductName();  // the program's product title

namespace {

std::string g_programPath;
// The data folder (an installed program's PREFIX/share/pellor, else the
// executable's folder) and the executable's own, where the suite's other
// programs lie.
std::string g_programFolder;
std::string g_executableFolder;
std::string g_userDataPath;
// Set by the first GetUserDataPath call or by a test, so that a path a test put in place is not
// built over.
bool g_userDataBuilt = false;

// Slots that log the opening and closing of the reward files.
constexpr int FILE_SLOT_COUNT = 32;
// Pointers kept only to recognise a file again in FileClose; the slots do not own the files.
FILE* g_fileSlots[FILE_SLOT_COUNT] = {};
bool g_fileSlotUsed[FILE_SLOT_COUNT] = {};

// Matches anywhere in the path and by exact case, so a folder name can match as well as a file
// name. It decides only what is logged.
bool IsRewardFileName(const char* path) {
  return std::strstr(path, "rchk") || std::strstr(path, "rled") || std::strstr(path, "rspc");
}

// fileno needs a stream, so a failed open is logged as 0.
int FileNumber(FILE* file) { return file ? fileno(file) : 0; }

}  // namespace

bool IsControlKeyDown() { return host::Current().IsKeyDown(host::VK_CONTROL); }
bool IsShiftKeyDown() { return host::Current().IsKeyDown(host::VK_SHIFT); }
bool IsAltKeyDown() { return host::Current().IsKeyDown(host::VK_MENU); }
void SleepFor(uint32_t milliseconds) { host::Sleep(milliseconds); }
uint32_t GetDoubleClickTimeMs() { return host::Current().DoubleClickTimeMs(); }

bool Assert(const char* expression, const char* file, int line) {
  // Printing a null through %s is undefined, so nulls become empty text first.
  if (!expression) expression = "";
  if (!file) file = "";
  DebugPrintf("Assert: %s\t%s\t%i\n", expression, file, line);
  // An assertion can fire before the application or its settings exist; it is then only logged.
  if (gApp && gApp->m_poSettings && gApp->m_poSettings->GetInt("ShowAsserts", 0) != 0) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s\n%s\nLine: %i", expression, file, line);
    host::Current().ShowMessageBox(text, "Assert", host::MBS_OK);
  }
  return true;
}

// Turns each pair of backslashes into one and drops trailing spaces: "a\\b  " becomes "a\b".
// Forward slashes are left alone.
void NormalizePath(std::string& path) {
  std::string out;
  out.reserve(path.size());
  size_t i = 0;
  // A leading pair marks a network path and has to survive the halving below.
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    out = "\\\\";
    i = 2;
  }
  while (i < path.size()) {
    if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') {
      out += '\\';
      i += 2;  // the scan goes on after the pair
    } else {
      out += path[i++];
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  path = out;
}

// An empty name stays empty, so that it goes on meaning the current folder rather than the root. A
// forward slash at the end counts as a separator too.
void AddTrailingBackslash(std::string& folder) {
  if (folder.empty()) return;
  NormalizePath(folder);
  if (folder.empty()) {
    folder.assign(1, '\\');
  } else if (folder.back() != '\\' && folder.back() != '/') {
    folder += '\\';
  }
}

const std::string& GetProgramFolder() { return g_programFolder; }
const std::string& GetProgramPath() { return g_programPath; }

void SetProgramPath(const std::string& programPath) {
  g_programPath = programPath;
  size_t cut = programPath.find_last_of("/\\");
  // The cut keeps the separator, so names can be appended directly: "/opt/bin/game" gives
  // "/opt/bin/". A path without a separator leaves both folders empty.
  g_executableFolder = cut == std::string::npos ? std::string() : programPath.substr(0, cut + 1);
  g_programFolder =
      g_executableFolder.empty() ? std::string() : host::ProgramDataFolder(host::NativePath(programPath), "pellor");
}

// The folder is simply put in front, so the path must be relative.
void MakeProgramPath(std::string& path) {
  NormalizePath(path);
  path = g_programFolder + path;
}

// Built once and then kept: a product name that changes after the first call has no effect on the
// path.
const std::string& GetUserDataPath() {
  if (!g_userDataBuilt) {
    g_userDataPath = host::UserDataRoot() + "/" + GetProductName();
    g_userDataBuilt = true;
    DebugPrintf("User data path: %s\n", g_userDataPath.c_str());
  }
  return g_userDataPath;
}

void SetUserDataPathForTesting(const std::string& path) {
  g_userDataPath = path;
  g_userDataBuilt = true;
}

// Gives null for a null path or mode, and then leaves resolved untouched; otherwise resolved is
// set even when the open fails.
FILE* FileOpenResolved(const char* path, const char* mode, std::string* resolved) {
  if (!path || !mode) return nullptr;
  std::string name = path;
  NormalizePath(name);
  bool foundInCurrent = false;
  FILE* file = host::OpenFileResolved(name, mode, g_programFolder, &name, &foundInCurrent);
  if (resolved) *resolved = name;
  // With all 32 slots taken the file is still opened and returned, just not logged.
  if (IsRewardFileName(path) && !foundInCurrent) {
    for (int slot = 0; slot < FILE_SLOT_COUNT; ++slot) {
      if (!g_fileSlotUsed[slot]) {
        g_fileSlotUsed[slot] = true;
        g_fileSlots[slot] = file;
        DebugPrintf("Opening(slot%d): %s [%d]\n", slot, path, FileNumber(file));
        break;
      }
    }
  }
  return file;
}

FILE* FileOpen(const char* path, const char* mode) { return FileOpenResolved(path, mode, nullptr); }

void FileClose(FILE* file) {
  if (file) {
    for (int slot = 0; slot < FILE_SLOT_COUNT; ++slot) {
      if (g_fileSlotUsed[slot] && g_fileSlots[slot] == file) {
        // The number has to be read before fclose, since fileno may not be used on a closed
        // stream.
        DebugPrintf("Closing(slot%d): [%d]\n", slot, FileNumber(file));
        g_fileSlotUsed[slot] = false;
        g_fileSlots[slot] = nullptr;
        break;
      }
    }
    std::fclose(file);
  }
}

// Finds the file by opening it for reading and closing it at once, so the result is the name that
// FileOpen would use.
void ResolvePath(std::string& path) {
  std::string resolved;
  FILE* file = FileOpenResolved(path.c_str(), "rb", &resolved);
  if (file) FileClose(file);
  path = resolved;
}

// Measures by seeking to the end and then puts the position back, so a caller in the middle of
// reading can go on. Gives -1 for a null file or a failed seek.
int64_t GetOpenFileLength(FILE* file) {
  if (!file) return -1;
  long here = std::ftell(file);
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end;
}

int64_t GetFileLength(const char* path) {
  FILE* file = FileOpen(path, "rb");
  if (!file) return -1;
  int64_t length = GetOpenFileLength(file);
  FileClose(file);
  return length;
}

bool FileExists(const char* path) {
  if (!path) return false;
  std::string resolved = path;
  ResolvePath(resolved);
  return host::PathExists(resolved);
}

// Only the source is searched for in the program's folders; the destination is used as it was
// given.
bool CopyFileTo(const char* source, const char* destination, bool failIfExists) {
  if (!source || !destination) return false;
  std::string from = source;
  ResolvePath(from);
  return host::CopyFileTo(from, destination, failIfExists);
}

bool LaunchProgram(const char* programPath, const char* commandLine) {
  if (!programPath || !programPath[0]) return false;
  std::string path = programPath;
  // Only the executable's folder is searched: a file of the data or user
  // folder is never started.
  if (!host::IsAbsolutePath(path) && !(path.size() > 1 && path[1] == ':')) path.insert(0, g_executableFolder + ".\\");
  host::ProcessRequest request;
  request.program = host::NativePath(path);
  // The program runs in its own folder: "/opt/bin/game" starts in "/opt/bin", "/game" in "/", and
  // a name without a slash in the current folder.
  size_t cut = request.program.find_last_of('/');
  if (cut == std::string::npos) {
    request.workingFolder.assign(1, '.');
  } else if (cut == 0) {
    request.workingFolder.assign(1, '/');
  } else {
    request.workingFolder = request.program.substr(0, cut);
  }
  request.args = host::SplitCommandLine(commandLine ? commandLine : "");
  return host::Current().StartProcess(request);
}

// Only web addresses and documents that exist are handed to the desktop's
// opener: anything else (another scheme, a program, a missing file) is refused.
bool OpenDocument(const char* pathOrAddress, bool leaveFullScreen) {
  if (!pathOrAddress || !pathOrAddress[0]) return false;
  std::string target = pathOrAddress;
  if (!host::IsWebAddress(target)) ResolvePath(target);
  target = host::DocumentTarget(target);
  if (target.empty()) return false;
  // Full screen is left only after the desktop took the target, so a refused document does not
  // disturb the display.
  if (!host::Current().OpenWithDesktop(target)) return false;
  // The desktop's viewer cannot show over a full-screen window: leave full
  // screen until the window is activated again.
  VWindow* window = gApp ? gApp->m_poWindow : nullptr;
  if (leaveFullScreen && window && window->IsFullScreen()) window->LeaveFullScreen(false);
  return true;
}

bool IsAppInForeground() { return gApp && gApp->m_poWindow && host::Current().IsForeground(); }

// Without a window there is nothing to convert against, and the point keeps its screen
// coordinates.
void ScreenToClientPoint(kivPoint& point) {
  if (!gApp || !gApp->m_poWindow || !host::Current().HasNativeWindow()) return;
  host::Point client = host::Current().ScreenToClient(host::Point{point.x, point.y});
  point = kivPoint{client.x, client.y};
}

kivPoint GetCursorPosition() {
  host::Point screen = host::Current().CursorPosition();
  return kivPoint{screen.x, screen.y};
}
