// The bonus program's modal alert, shown for every fatal start-up and
// resource problem.
#pragma once

// A message box titled "Alert"; returns when the player closes it. A quit
// that was pending stays pending, so the program still ends afterwards.
int ShowAlert(const char* text);

// Ends the program over a missing or damaged resource: the alert with the
// text (none when it is null), then the exit code (255, or 100 for an
// oversized picture).
[[noreturn]] void ExitWithAlert(const char* text, int exitCode);
