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
// sub-screen), "turn N" (turns the main screen's carousel N games on, or
// back for a negative N, as its arrows do), "signin" (opens the sign-in
// again), "user" (signs the last player in, as the sign-in's Done does).
// Every step is
// followed by two doits. The tool must stand beside "Pellor Card Games.pod"
// and "l8n-en.pod" (the build's bin folder).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Shared/mainnavigation.h"
#include "kivlib/kivroom.h"
#include "shell/shelldialogs.h"
#include "tools/common/pngwrite.h"
#include "tools/common/programdemo.h"

namespace {

using programdemo::CloseSignIn;
using programdemo::Frames;
using programdemo::Send;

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
    } else if (step == "turn") {
      const int turns = number(1);
      if (kivRoom* room = g_poCurRoom)
        for (int k = 0; k < std::abs(turns); ++k) room->ButtonClicked(turns > 0 ? MainNavigation::ID_NEXT : MainNavigation::ID_PREVIOUS);
      ++i;
    } else if (step == "user") {
      SignInThroughDialog();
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

  Shell* shell = programdemo::Start("pellor-navdemo");
  if (!shell) return 1;

  bool written = false;
  if (RunSteps(argc, argv, 2)) {
    written = WriteFrameBufferPng(*shell->pMainPlane->GetSurface()->GetFrameBuffer(), output);
    if (!written) std::fprintf(stderr, "pellor-navdemo: cannot write %s\n", output.c_str());
  }
  ShutDownProgram();
  return written ? 0 : 1;
}
