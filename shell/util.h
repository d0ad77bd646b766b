// Helpers every part of the two engine programs calls: random numbers, the
// debug output and its log, message boxes, string lookup and expansion (the
// engine's services, see services.h), and the engine shell's quit request.
#pragma once

#include "kivlib/kivservices.h"
#include "kivlib/platform/services.h"

// Gives the engine the shell's string lookup, in-window message box and game
// name; the Shell does it when it is made.
void InstallShellServices();
