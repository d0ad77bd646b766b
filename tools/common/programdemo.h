// The card-games program started headless on the data beside a demo tool
// ("Pellor Card Games.pod" and "l8n-en.pod"), its settings and logs in a
// folder of the tool's own and no sound: how the demo tools draw the
// program's screens after a few steps of input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Card/cardshell.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "tools/common/eventtesting.h"
#include "tools/common/signin.h"

namespace programdemo {

// Doits on the test clock, 17 ms apart.
inline void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    host::Headless().AdvanceMilliseconds(17);
    KIVshell->DoFrame();
  }
}

// An event at a point of the window, aimed at the plane there.
inline void Send(int type, int x, int y, char key = 0) {
  int modifiers = type == EVT_MOUSE_DOWN || type == EVT_MOUSE_UP ? MOD_LEFT_BUTTON : 0;
  SendAtWindowPoint(KIVshell, type, x, y, modifiers, key);
}

// The main screen asks who plays while nobody is seated; the pictures are
// wanted without that question.
inline void CloseSignIn() {
  if (Room* room = GetCurrentRoom()) room->CloseLoginDialog();
}

// Starts the program into its first room and closes the sign-in; null, with
// the reason on stderr, when its data cannot be loaded. ShutDownProgram ends
// it. A tool may make a shell of its own (the card-games shell otherwise).
inline Shell* Start(const char* tool, ShellFactory makeShell = nullptr) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / tool;
  std::filesystem::create_directories(data);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 0);
  InitEngineGlobals();
  if (!SetUpProgramFolders() || !CreateProgramObjects(makeShell ? makeShell : []() -> Shell* { return CreateCardShell(); }) || !LoadResourcesAndStrings() || !LoadArchives()) {
    std::fprintf(stderr, "%s: the program's data could not be loaded\n", tool);
    ShutDownProgram();
    return nullptr;
  }
  Shell* shell = GetShell();
  shell->Init();
  g_bAppActive = true;
  Frames(3);
  CloseSignIn();
  Frames(2);
  return shell;
}

// Makes the program's objects and loads its data from a build's bin folder
// (not beside the tool), with its settings in a fresh folder made from the
// template (mkdtemp's "XXXXXX"; the caller removes it) and no sound; false
// when the data cannot be loaded. The caller then starts the shell.
inline bool LoadOnBuildData(const std::string& binFolder, char* folderTemplate, ShellFactory makeShell,
                            std::string& folder) {
  folder = mkdtemp(folderTemplate) ? folderTemplate : "/tmp";
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 0);
  InitEngineGlobals();
  if (!SetUpProgramFolders()) return false;
  SetProgramPath(binFolder + "/pellor-card-games");
  return CreateProgramObjects(makeShell) && LoadResourcesAndStrings() && LoadArchives();
}

}  // namespace programdemo
