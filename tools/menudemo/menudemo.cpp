// Shows the menus as the player sees them: starts the card-games program's
// shell headless on the data beside this tool (its string tables, pictures
// and fonts), enters the main screen, clicks a button of the menu bar, rests
// the pointer on one of the menu's items and writes the picture to a PNG.
//
//   pellor-menudemo OUTPUT.png [BAR_BUTTON [ITEM [choose]]]
//
// BAR_BUTTON counts the bar's buttons from 0 (default 0, the player menu);
// ITEM the menu's items from 0 (default 1). An item with a sub-menu opens it
// when the pointer has rested on it for half a second; with "choose" the
// item is clicked, and the picture shows what its command opened. The tool must stand
// beside "Pellor Card Games.pod" and "l8n-en.pod" (the build's bin folder).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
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

void Send(int type, int x, int y) {
  kivEvent event;
  event.m_nType = type;
  event.m_nX = x;
  event.m_nY = y;
  event.m_poPlane = KIVshell->pMainPlane;
  if (type != EVT_MOUSE_MOVE) event.m_nModifiers = MOD_LEFT_BUTTON;
  KIVshell->HandleEvent(event);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pellor-menudemo OUTPUT.png [BAR_BUTTON [ITEM [choose]]]\n");
    return 2;
  }
  const std::string output = std::filesystem::absolute(argv[1]).string();
  const int barButton = argc > 2 ? std::atoi(argv[2]) : 0;
  const int itemIndex = argc > 3 ? std::atoi(argv[3]) : 1;
  const bool choose = argc > 4 && std::string(argv[4]) == "choose";

  // The program's settings and logs go to a folder of their own.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pellor-menudemo";
  std::filesystem::create_directories(data);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  // No sound is wanted for a picture.
  setenv("ALSOFT_DRIVERS", "null", 0);

  InitEngineGlobals();
  if (!SetUpProgramFolders() || !CreateProgramObjects() || !LoadResourcesAndStrings() || !LoadArchives()) {
    std::fprintf(stderr, "pellor-menudemo: the program's data could not be loaded\n");
    ShutDownProgram();
    return 1;
  }
  Shell* shell = GetShell();
  shell->Init();
  g_bAppActive = true;
  Frames(3);
  // The main screen asks who plays while nobody is seated; the menus are
  // wanted without that question.
  if (Room* room = GetCurrentRoom()) room->CloseLoginDialog();
  Frames(2);

  bool written = false;
  kivRoom* room = g_poCurRoom;
  kivMenuButton* button =
      room && barButton >= 0 && barButton < room->m_oMenuBarButtons.Size() ? room->m_oMenuBarButtons.AtAs<kivMenuButton>(barButton) : nullptr;
  if (!button) {
    std::fprintf(stderr, "pellor-menudemo: the main screen has no bar button %d\n", barButton);
  } else {
    const int x = button->GetX() + button->GetWidth() / 2;
    const int y = button->GetY() + button->GetHeight() / 2;
    Send(EVT_MOUSE_MOVE, x, y);
    Send(EVT_MOUSE_DOWN, x, y);
    Send(EVT_MOUSE_UP, x, y);
    Frames(2);
    kivMenu* menu = room->GetMenu(button->GetMenuId());
    if (kivMenuItem* item = menu ? menu->GetItemAt(itemIndex) : nullptr) {
      const int itemX = menu->GetX() + item->GetX() + item->GetWidth() / 2;
      const int itemY = menu->GetY() + item->GetY() + item->GetHeight() / 2;
      Send(EVT_MOUSE_MOVE, itemX, itemY);
      if (choose) {
        Send(EVT_MOUSE_DOWN, itemX, itemY);
        Send(EVT_MOUSE_UP, itemX, itemY);
      }
    }
    Frames(MENU_SUBMENU_DELAY_TICKS + 2);
    written = WriteFrameBufferPng(*shell->pMainPlane->GetSurface()->GetFrameBuffer(), output);
    if (!written) std::fprintf(stderr, "pellor-menudemo: cannot write %s\n", output.c_str());
  }
  ShutDownProgram();
  return written ? 0 : 1;
}
