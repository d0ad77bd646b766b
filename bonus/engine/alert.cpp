#include "bonus/engine/alert.h"

#include <cstdlib>

#include "host/host.h"

// The host's message box is modal in itself and is not closed by a pending
// quit (the queue is not pumped while it shows), so the quit simply stays
// queued behind it.
int ShowAlert(const char* text) {
  return host::Current().ShowMessageBox(text ? text : "", "Alert",
                                        host::MBS_OK | host::MBS_ICONINFORMATION | host::MBS_TASKMODAL);
}

void ExitWithAlert(const char* text, int exitCode) {
  if (text) ShowAlert(text);
  std::exit(exitCode);
}
