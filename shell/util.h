// Helpers every part of the two engine programs calls: random numbers, the
// debug output and its log, message boxes, string lookup and expansion.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "kivlib/platform/geometry.h"

// 0 to limit - 1 from the application's generator; 0 for limit 0.
int GetRandom(int limit);
// GetRandom, asserting that the limit is not negative.
int RandomNumber(int limit);
int RandomBetween(int a, int b);

// Formats at most 2,046 characters and passes them to DebugString.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugString(const char* text);
// Forgets the log state so a test can start a fresh "run".
void ResetDebugLogForTesting();

void StopAllShellSounds();
void RequestQuit();

// Returns the button pressed: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMessageBox(const char* text, const char* caption, unsigned type);

const char* GetString(const char* sid);
const char* GetNumberedString(const char* name, int n);
const char* GetPlatformString(const char* name);
// Expands ^, |, %P, %p, %g, %k, %r, %t (see util.cpp).
const char* ExpandString(const char* text);

char* GetSeatName(char* out, int seat);
int PickRandomArgument(int a0, int a1 = -1, int a2 = -1, int a3 = -1, int a4 = -1, int a5 = -1,
                       int a6 = -1, int a7 = -1, int a8 = -1, int a9 = -1);
bool IsModalDialogUp();

int GetIntersectionArea(const IntRect& r1, const IntRect& r2);
