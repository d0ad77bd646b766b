// The bonus program's modal alert, shown for every fatal start-up and
// resource problem.
#pragma once

// A message box titled "Alert"; returns when the player closes it. A quit
// that was pending stays pending, so the program still ends afterwards.
int ShowAlert(const char* text);
