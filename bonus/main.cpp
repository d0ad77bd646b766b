// Selvo Solitaire: the program's entry.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "bonus/engine/alert.h"
#include "bonus/engine/files.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "host/host.h"
#include "host/sounddevice.h"

namespace {

// False when the program could not start (the player has been told why).
bool RunApplication() {
  GameApplication* app = new (std::nothrow) GameApplication();
  if (!app) {
    ShowAlert("Not enough memory!! Close some application then try again!");
    return false;
  }
  // The window comes up in the player's display mode before the data loads.
  app->SetStartFullScreen(ProfileBlock::FullScreenSetting(CGameContext::kProfileFolder));
  bool started = false;
  if (app->Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", CApplication::SCREEN_WIDTH, CApplication::SCREEN_HEIGHT)) {
    started = true;
    app->ApplyDisplayMode();
    app->Show();
    app->Run();
  } else {
    ShowAlert("Cannot initialize the application! Please reinstall.");
  }
  delete app;
  return started;
}

}  // namespace

int main() {
  // One copy at a time: a second one ends at once, showing nothing.
  if (!host::AcquireSingleInstanceLock("PELLOR_SELVO_SOLITAIRE")) return 0;
  // The sound device opens on a worker while the window comes up; the game
  // context's sound engine takes it.
  host::BeginOpeningSoundDevice();
  // The system's clock, message boxes and display. The program cannot run
  // without its window: say why and stop.
  std::string error;
  std::unique_ptr<host::Backend> backend = host::CreateRealBackend(error);
  if (!error.empty()) {
    std::fprintf(stderr, "selvo-solitaire: %s\n", error.c_str());
    return 1;
  }
  host::SetBackend(backend.get());
  // The player's files (profile, log, pattern logs) live in the user data
  // folder, which becomes the current folder; the program's own files are
  // found in its data folder (GetSelvoProgramFolder).
  const std::string user = GetSelvoUserFolder();
  for (size_t slash = user.find('/', 1); slash != std::string::npos; slash = user.find('/', slash + 1))
    host::MakeFolder(user.substr(0, slash));
  if (!host::MakeFolder(user) || !host::SetCurrentFolder(user)) {
    std::fprintf(stderr, "selvo-solitaire: cannot use the folder %s\n", user.c_str());
    host::SetBackend(nullptr);
    return 1;
  }
  // A start stopped by a missing or damaged file ends with an error code.
  const bool started = RunApplication();
  host::SetBackend(nullptr);
  return started ? 0 : 1;
}
