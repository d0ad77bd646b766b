// What every layer of the engine programs calls: random numbers, the debug
// output and its log, message boxes, string lookup and expansion. The string
// lookup and the in-window message box belong to the program's shell, which
// installs them when it is made (SetShellServices); until then the string
// manager and the host's own message box answer.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "kivlib/platform/geometry.h"
#include "kivlib/platform/osutil.h"

// 0 to limit - 1 from the application's generator; 0 for a limit below 1.
int GetRandom(int limit);
// GetRandom, asserting that the limit is not negative.
int RandomNumber(int limit);
int RandomBetween(int a, int b);

// Formats at most 2,046 characters and passes them to DebugString.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugString(const char* text);
// Forgets the log state so a test can start a fresh "run".
void ResetDebugLogForTesting();

// Stops every sound, through the engine shell when there is one.
void StopAllShellSounds();

// Returns the button pressed: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMessageBox(const char* text, const char* caption, unsigned type);

const char* GetString(const char* sid);
const char* GetNumberedString(const char* name, int n);
const char* GetPlatformString(const char* name);
// Expands ^, |, %P, %p, %g, %k, %r, %t (see services.cpp).
const char* ExpandString(const char* text);

char* GetSeatName(char* out, int seat);
int PickRandomArgument(int a0, int a1 = -1, int a2 = -1, int a3 = -1, int a4 = -1, int a5 = -1,
                       int a6 = -1, int a7 = -1, int a8 = -1, int a9 = -1);

int GetIntersectionArea(const IntRect& r1, const IntRect& r2);

// The shell's answers. A null member (or no services at all) leaves the
// platform layer's own answer.
struct ShellServices {
  // The shell's string lookup.
  const char* (*getString)(const char* sid) = nullptr;
  // The message box drawn in the game window; returns -1 to leave it to the
  // host (no room up).
  int (*showMessageBox)(const char* text, const char* caption, unsigned type) = nullptr;
  // What %g expands to.
  const char* (*currentGameText)() = nullptr;
};
void SetShellServices(const ShellServices* services);
