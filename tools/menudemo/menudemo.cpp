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

#include "kivlib/kivmenu.h"
#include "kivlib/kivroom.h"
#include "tools/common/pngwrite.h"
#include "tools/common/programdemo.h"

using programdemo::Frames;
using programdemo::Send;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pellor-menudemo OUTPUT.png [BAR_BUTTON [ITEM [choose]]]\n");
    return 2;
  }
  const std::string output = std::filesystem::absolute(argv[1]).string();
  const int barButton = argc > 2 ? std::atoi(argv[2]) : 0;
  const int itemIndex = argc > 3 ? std::atoi(argv[3]) : 1;
  const bool choose = argc > 4 && std::string(argv[4]) == "choose";

  Shell* shell = programdemo::Start("pellor-menudemo");
  if (!shell) return 1;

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
