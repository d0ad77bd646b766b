// Helpers every part of the two engine programs calls: random numbers, the
// debug output and its log, message boxes, string lookup and expansion (the
// engine's services, see services.h), and the engine shell's quit request.
#pragma once

#include <string>

#include "kivlib/kivservices.h"
#include "kivlib/platform/services.h"

// Gives the engine the shell's string lookup, in-window message box and game
// name; the Shell does it when it is made.
void InstallShellServices();

// The first name of the pattern ("%d" filled with first, first + 1, ... up
// to last) whose file could be made new at the path pathOf gives it: it is
// created empty and exclusively, so a file already there, readable or not,
// is never written over. Empty when none could be made (all taken, or an
// error other than an existing file, which errno then holds).
std::string ClaimNumberedFile(const char* pattern, int first, int last, std::string (*pathOf)(const char* name));

// The first of "<path>.damaged", "<path>.damaged2", … that is not there: where
// a damaged file (or a folder in a file's place) is set aside.
std::string FreeAsideName(const std::string& path);
