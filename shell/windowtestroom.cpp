/*
 * Shows a lamp rectangle and one button on the main plane, and recolours the lamp at each click.
 * Init keeps the lamp's pointer, which ButtonClicked needs; with no main plane it stays null and
 * clicks do nothing.
 */
#include "shell/windowtestroom.h"

#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/window.h"

namespace {

constexpr int LAMP_ID = 1;
constexpr int SWITCH_ID = 2;
constexpr int BUTTON_VIEW = 3300200;  // 104 × 30
constexpr int COMMAND_TOGGLE_FULL_SCREEN = -100;

}  // namespace

void WindowTestRoom::Init() {
  kivRoom::Init();
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!plane) return;
  plane->SetBackgroundColor(20, 40, 120);
  // The last three values are the red that ButtonClicked restores, so the lamp starts in step with
  // m_bGreen being false.
  m_poLamp = plane->AddRect(nullptr, LAMP_ID, 300, 200, 250, 150, 10, 255, 255, 255, 200, 40, 40);
  plane->AddButton(nullptr, SWITCH_ID, BUTTON_VIEW, 348, 420, 10, "Switch", 72, 75, 74, -1, 's');
}

void WindowTestRoom::ButtonClicked(int id) {
  if (id != SWITCH_ID || !m_poLamp) return;
  m_bGreen = !m_bGreen;
  if (m_bGreen)
    m_poLamp->SetFillColor(40, 200, 40);
  else
    m_poLamp->SetFillColor(200, 40, 40);
}

void WindowTestRoom::MenuCommand(int commandId, int menuId) {
  // Without a window the command goes on to the base room like the others.
  if (commandId == COMMAND_TOGGLE_FULL_SCREEN && gApp && gApp->m_poWindow) {
    gApp->m_poWindow->ToggleFullScreen();
    return;
  }
  kivRoom::MenuCommand(commandId, menuId);
}
