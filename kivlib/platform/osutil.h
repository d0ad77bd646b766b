// Free routines through which both engine programs reach the operating
// system: keyboard state, sleeping, assertions, file access with the program's
// path rules, the user data folder, starting programs and opening documents.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "kivlib/platform/geometry.h"

// Keyboard state at this moment (not the state of the message being handled).
bool IsControlKeyDown();
bool IsShiftKeyDown();
bool IsAltKeyDown();
void SleepFor(uint32_t milliseconds);
uint32_t GetDoubleClickTimeMs();

// Writes "Assert: expr<TAB>file<TAB>line" to the debug output and, when the
// settings key "ShowAsserts" is on, shows it in a message box. Never stops the
// program; always returns true.
bool Assert(const char* expression, const char* file, int line);
#define ASSERT(expr) ((expr) ? true : Assert(#expr, __FILE__, __LINE__))
// As ASSERT, but gives whether the condition held, so the caller can refuse
// what would otherwise read or write out of range (the text is the
// expression's, or the caller's own through AssertHeld).
inline bool AssertHeld(bool held, const char* text, const char* file, int line) {
  if (!held) Assert(text, file, line);
  return held;
}
#define ASSERT_HELD(expr) AssertHeld((expr), #expr, __FILE__, __LINE__)

// Paths. Names use the program's Windows-style form (backslashes); the host
// layer maps them to Linux paths when a file is opened.
constexpr int MAX_PATH_LENGTH = 260;
void NormalizePath(std::string& path);
void AddTrailingBackslash(std::string& folder);
const std::string& GetProgramFolder();  // ends in a separator
const std::string& GetProgramPath();
void SetProgramPath(const std::string& programPath);  // fills path and folder
void MakeProgramPath(std::string& path);
const std::string& GetUserDataPath();
// Tests point the user data folder somewhere of their own.
void SetUserDataPathForTesting(const std::string& path);

// Opens a file by the program's rules: reading looks where the name points
// (relative names: the current folder, which is the user data folder) and then
// in the program's folder; writing goes where the name points.
FILE* FileOpenResolved(const char* path, const char* mode, std::string* resolved);
FILE* FileOpen(const char* path, const char* mode);
void FileClose(FILE* file);
void ResolvePath(std::string& path);
int64_t GetOpenFileLength(FILE* file);
int64_t GetFileLength(const char* path);
bool FileExists(const char* path);
bool CopyFileTo(const char* source, const char* destination, bool failIfExists);

// Other programs and documents.
bool LaunchProgram(const char* programPath, const char* commandLine);
// Hands a web address or an existing document to the desktop; false when it
// cannot be shown. Leaves full screen for the viewer until the window is
// next activated, unless the caller sees to the window itself.
bool OpenDocument(const char* pathOrAddress, bool leaveFullScreen = true);

// Window helpers.
bool IsAppInForeground();
void ScreenToClientPoint(kivPoint& point);
kivPoint GetCursorPosition();
