// The crash report: when the program fails (a fatal signal or an uncaught
// C++ exception), a plain-text account of the failure is appended to
// "errorlog.txt" in the program's folder: what happened and where, the
// machine, the registers, the bytes at the failing instruction, the stack
// with its symbols and the loaded modules. Written once per process; then the
// failure takes its usual course and ends the process.
#pragma once

#include <string>

namespace host::crash {
struct Context;
}

// Arms the crash report, unless the command line holds "-noexceptiondump"
// anywhere (also inside another word). True when armed.
bool InstallCrashReport(int argc, char** argv);
bool InstallCrashReport(const char* commandLine);

// Where the report goes: "errorlog.txt" in the first of the two folders that
// takes it. Installing sets the program's folder and the user data folder;
// tests point them elsewhere (call after installing).
void SetCrashReportFolders(const std::string& first, const std::string& second);

// Writes the report for one failure. Only the first call in a process writes;
// safe inside a signal handler.
void CrashReport(const host::crash::Context& context);
