// Shows the program's rooms as the player sees them: starts the card-games
// program's shell headless on the data beside this tool, closes the sign-in
// the main screen opens while nobody is seated, runs the steps given and
// writes the last picture to a PNG.
//
//   pellor-navdemo OUTPUT.png [STEP...]
//
// Steps: "click X Y" (a press and a release at a point of the screen),
// "move X Y", "key C" (a key press of the character C), "frames N" (N doits),
// "room N" (enters room N), "button N" (the room's answer to a click on its
// button N: on the main screen an id with a menu opens that menu as a
// sub-screen), "signin" (opens the sign-in again). Every step is
// followed by two doits. The tool must stand beside "Pellor Card Games.pod"
// and "l8n-en.pod" (the build's bin folder).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/window.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "tools/common/pngwrite.h"

namespace {

void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    host::Headless().AdvanceMilliseconds(17);
    KIVshell->DoFrame();
  }
}

// An event at a point of the window, aimed at the plane there.
void Send(int type, int x, int y, char key = 0) {
  kivPlane* plane = KIVshell->GetEventPlane(x, y, KIVshell->pMainPlane->GetSurface());
  if (!plane) plane = KIVshell->pMainPlane;
  kivEvent event;
  event.m_nType = type;
  event.m_nX = x - plane->GetX();
  event.m_nY = y - plane->GetY();
  event.m_poPlane = plane;
  event.m_cKey = key;
  if (type == EVT_MOUSE_DOWN || type == EVT_MOUSE_UP) event.m_nModifiers = MOD_LEFT_BUTTON;
  KIVshell->HandleEvent(event);
}

void CloseSignIn() {
  if (Room* room = GetCurrentRoom()) room->CloseLoginDialog();
}

// Runs the steps from argv[first]; false on a step it does not know.
bool RunSteps(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) {
    const std::string step = argv[i];
    auto number = [&](int offset) { return i + offset < argc ? std::atoi(argv[i + offset]) : 0; };
    if (step == "click" || step == "move") {
      const int x = number(1), y = number(2);
      Send(EVT_MOUSE_MOVE, x, y);
      if (step == "click") {
        Send(EVT_MOUSE_DOWN, x, y);
        Send(EVT_MOUSE_UP, x, y);
      }
      i += 2;
    } else if (step == "key") {
      Send(EVT_KEY_PRESS, 0, 0, i + 1 < argc ? argv[i + 1][0] : 0);
      ++i;
    } else if (step == "frames") {
      Frames(number(1));
      ++i;
    } else if (step == "room") {
      GetShell()->GoToRoom(number(1), false);
      Frames(1);
      CloseSignIn();
      ++i;
    } else if (step == "button") {
      if (kivRoom* room = g_poCurRoom) room->ButtonClicked(number(1));
      ++i;
    } else if (step == "signin") {
      if (Room* room = GetCurrentRoom()) room->OpenLoginDialog(0, 1, -1, -1, false);
    } else {
      std::fprintf(stderr, "pellor-navdemo: unknown step \"%s\"\n", step.c_str());
      return false;
    }
    Frames(2);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pellor-navdemo OUTPUT.png [STEP...]\n");
    return 2;
  }
  const std::string output = std::filesystem::absolute(argv[1]).string();

  // The program's settings and logs go to a folder of their own.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pellor-navdemo";
  std::filesystem::create_directories(data);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  // No sound is wanted for a picture.
  setenv("ALSOFT_DRIVERS", "null", 0);

  InitEngineGlobals();
  if (!SetUpProgramFolders() || !CreateProgramObjects() || !LoadResourcesAndStrings() || !LoadArchives()) {
    std::fprintf(stderr, "pellor-navdemo: the program's data could not be loaded\n");
    ShutDownProgram();
    return 1;
  }
  Shell* shell = GetShell();
  shell->Init();
  g_bAppActive = true;
  Frames(3);
  CloseSignIn();
  Frames(2);

  bool written = false;
  if (RunSteps(argc, argv, 2)) {
    written = WriteFrameBufferPng(*shell->pMainPlane->GetSurface()->GetFrameBuffer(), output);
    if (!written) std::fprintf(stderr, "pellor-navdemo: cannot write %s\n", output.c_str());
  }
  ShutDownProgram();
  return written ? 0 : 1;
}
