/*
 * Shows the scrolling credits. The room puts the picture on the main plane and starts a script,
 * which finds it again there by its id, moves it one step per delay and cues itself without end. A
 * mouse-up or key press on the main plane ends the show by going to the start room.
 */
#include "shell/creditsroom.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int CREDITS_PRIORITY = 10;

kivView* CreditsView() {
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  return main ? main->GetView(CREDITS_VIEW_ID) : nullptr;
}

}  // namespace

CreditsRoom::CreditsRoom() {
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_SHELL_CREDITS"));
  if (Shell* shell = GetShell()) SetPicture(shell->GetCreditsBackground());
}

CreditsRoom::~CreditsRoom() {
  if (KIVshell) KIVshell->SetWindowTitle(nullptr);
}

void CreditsRoom::Init() {
  Room::Init();
  Shell* shell = GetShell();
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!shell || !main) return;
  const kivPoint start = shell->GetCreditsStart();
  main->AddView(nullptr, CREDITS_VIEW_ID, shell->GetCreditsView(), start.x, start.y, CREDITS_PRIORITY, 0, 255, false);
  SetScript(new CreditsRoomScript);
}

void CreditsRoom::HandleEvent(kivEvent& event) {
  const bool leaves = event.m_nType == EVT_MOUSE_UP || event.m_nType == EVT_KEY_PRESS;
  if (leaves && !event.m_bClaimed && KIVshell && event.m_poPlane == KIVshell->pMainPlane) {
    if (Shell* shell = GetShell()) shell->GoToRoom(shell->GetStartRoom(), false);
    // Claimed before the base handler runs, so that it sees the event as already taken.
    event.m_bClaimed = true;
  }
  kivRoom::HandleEvent(event);
}

bool CreditsRoom::HasMenuBar() { return false; }
bool CreditsRoom::HasGameMenus() { return false; }

// ---------------------------------------------------------------------------
void CreditsRoomScript::DoState() {
  Shell* shell = GetShell();
  if (!shell) return;
  switch (GetState()) {
    case 0: {
      const kivPoint start = shell->GetCreditsStart();
      m_nX = start.x;
      m_nY = start.y;
      if (kivView* view = CreditsView()) view->Show();
      CueIn(1, 0);
      break;
    }
    // State 1 is the first pass from the start position; once the picture has left the top, state
    // 2 repeats the same steps for good.
    case 1:
      CueIn(Step() ? 2 : 1, shell->GetCreditsDelay());
      break;
    case 2:
      Step();
      CueIn(2, shell->GetCreditsDelay());
      break;
    default:
      break;
  }
}

bool CreditsRoomScript::Step() {
  Shell* shell = GetShell();
  kivView* view = CreditsView();
  // The picture is placed before the position moves on, so the starting position is itself shown.
  // With height 1000 and step 2, -1000 still counts as on its way, while -1002 resets the position
  // to the end point, where the next step places it.
  if (view) view->SetY(m_nY);
  m_nY -= shell->GetCreditsStep();
  if (m_nY >= -(view ? view->GetHeight() : 0)) return false;
  m_nY = shell->GetCreditsEnd().y;
  return true;
}
