#include "kivlib/platform/services.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/enginelink.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/productnames.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/stringtable.h"

namespace {
const ShellServices* g_poShellServices = nullptr;
}  // namespace

void SetShellServices(const ShellServices* services) { g_poShellServices = services; }

int GetRandom(int limit) {
  // A negative limit has no numbers to give either.
  if (limit <= 0) return 0;
  if (gApp && gApp->m_poRandom) return static_cast<int>(gApp->m_poRandom->Range(static_cast<uint32_t>(limit)));
  // Before the application exists (and in the tools, which have none): the
  // same generator, taken the same way, without seeding it.
  static Random s_oGenerator;
  return static_cast<int>(s_oGenerator.Range(static_cast<uint32_t>(limit)));
}

int RandomNumber(int limit) {
  if (limit < 0) ASSERT(limit >= 0);
  return GetRandom(limit);
}

int RandomBetween(int a, int b) {
  int low = a < b ? a : b;
  int span = a < b ? b - a : a - b;
  return low + RandomNumber(span + 1);
}

void DebugPrintf(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n >= 2047) {
    buffer[2046] = 0;
    DebugString(buffer);
    Assert("nBuf < 2047", __FILE__, __LINE__);
    return;
  }
  if (n < 0) return;
  DebugString(buffer);
}

namespace {
bool g_logSettingRead = false;
bool g_logToFile = false;
FILE* g_logFile = nullptr;
}  // namespace

void DebugString(const char* text) {
  if (!text) return;
  host::Current().DebugOutput(text);
  if (!g_logSettingRead && gApp && gApp->m_poSettings) {
    g_logToFile = gApp->m_poSettings->GetBool("DebugStringToFile", false);
    g_logSettingRead = true;
  }
  if (!g_logToFile) return;
  if (!g_logFile) g_logFile = FileOpen("DEBUGLOG.TXT", "w+");
  if (g_logFile) {
    std::fputs(text, g_logFile);
    std::fflush(g_logFile);
  }
}

void ResetDebugLogForTesting() {
  if (g_logFile) std::fclose(g_logFile);
  g_logFile = nullptr;
  g_logSettingRead = false;
  g_logToFile = false;
}

// With a room up the shell draws the box in the game window; before the
// first room and after the last one the host shows its own.
int ShowMessageBox(const char* text, const char* caption, unsigned type) {
  if (g_poShellServices && g_poShellServices->showMessageBox) {
    int result = g_poShellServices->showMessageBox(text, caption, type);
    if (result >= 0) return result;
  }
  return host::Current().ShowMessageBox(text ? text : "", caption ? caption : "", type);
}

// The shell's lookup. Without the program's shell (before it is made, after
// it is gone) the lookup is a programming error; it is reported and the
// application's string manager answers directly.
const char* GetString(const char* sid) {
  if (g_poShellServices && g_poShellServices->getString) {
    if (const char* text = g_poShellServices->getString(sid)) return text;
  }
  Assert("shell", __FILE__, __LINE__);
  StringManager* strings = gApp && gApp->m_poStringManager ? gApp->m_poStringManager : &StringManager::Instance();
  return ExpandString(strings->GetString(sid));
}

namespace {

// A missing id is answered with the id itself, so a formed id must outlive
// the lookup: it is kept in the next of a few rotating buffers, like the
// expansion buffers.
char* NextFormedId() {
  static char ids[3][256];
  static int next = 0;
  next = (next + 1) % 3;
  return ids[next];
}

}  // namespace

const char* GetNumberedString(const char* name, int n) {
  char* sid = NextFormedId();
  std::snprintf(sid, 256, "%s%i", name ? name : "", n);
  return GetString(sid);
}

const char* GetPlatformString(const char* name) {
  char* sid = NextFormedId();
  std::snprintf(sid, 256, "%s_%s", name ? name : "", g_nPlatformCode == 2 ? "WIN" : "MAC");
  return GetString(sid);
}

namespace {

constexpr int EXPAND_SIZE = 2048;
char g_expand[3][EXPAND_SIZE];
int g_expandIndex = 0;
bool g_expandingGame = false;

}  // namespace

const char* ExpandString(const char* text) {
  if (!text) return text;
  if (text[0] == '~' && text[1] == 0) return "";
  if (!std::strpbrk(text, "%^|")) return text;

  g_expandIndex = (g_expandIndex + 1) % 3;
  char* out = g_expand[g_expandIndex];
  int written = 0;
  bool expanded = false;
  auto put = [&](const char* s) {
    while (*s && written < EXPAND_SIZE - 1) out[written++] = *s++;
  };
  auto putc = [&](char c) {
    if (written < EXPAND_SIZE - 1) out[written++] = c;
  };
  for (const char* p = text; *p && written < EXPAND_SIZE - 1; ++p) {
    char c = *p;
    if (c == '^') {
      putc(' ');
      expanded = true;
    } else if (c == '|') {
      putc('\n');
      expanded = true;
    } else if (c == '%' && p[1]) {
      char k = *++p;
      switch (k) {
        case 'P': put(g_szAppName.c_str()); expanded = true; break;
        case 'p': put(g_szShortAppName.c_str()); expanded = true; break;
        case 'g':
          // The game's name is itself looked up and expanded; a name that
          // names itself is not followed.
          if (!g_expandingGame) {
            g_expandingGame = true;
            if (g_poShellServices && g_poShellServices->currentGameText) put(g_poShellServices->currentGameText());
            g_expandingGame = false;
          }
          expanded = true;
          break;
        case 'k': putc(static_cast<char>(0xA9)); expanded = true; break;
        case 'r': putc(static_cast<char>(0xAE)); expanded = true; break;
        case 't': putc(static_cast<char>(0xAA)); expanded = true; break;
        default:
          putc('%');
          putc(k);
          break;
      }
    } else {
      putc(c);
    }
  }
  out[written] = 0;
  return expanded ? out : text;
}

char* GetSeatName(char* out, int seat) {
  static const char* const names[] = {"SOUTH", "WEST", "NORTH", "EAST"};
  std::strcpy(out, seat >= 0 && seat < 4 ? names[seat] : "Error");
  return out;
}

int PickRandomArgument(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9) {
  const int values[10] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9};
  int count = 0;
  while (count < 10 && values[count] != -1) ++count;
  if (count == 0) {
    Assert("i", __FILE__, __LINE__);
    return a0;
  }
  return values[RandomNumber(count)];
}

int GetIntersectionArea(const IntRect& r1, const IntRect& r2) {
  int left = r1.left > r2.left ? r1.left : r2.left;
  int top = r1.top > r2.top ? r1.top : r2.top;
  int right = r1.right < r2.right ? r1.right : r2.right;
  int bottom = r1.bottom < r2.bottom ? r1.bottom : r2.bottom;
  if (left >= right || top >= bottom) return 0;
  return (right - left) * (bottom - top);
}

void StopAllShellSounds() {
  EngineLink* engine = GetEngineLink();
  if (engine && engine->StopAllSounds()) return;
  // No engine shell (before it is made, after it is gone): no script can be
  // waiting, so the channels are simply stopped.
  if (gApp && gApp->m_poSoundManager) gApp->m_poSoundManager->StopAllChannels();
}
