#include "Shared/mainnavigation.h"

#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "shell/util.h"

namespace {

constexpr int PANEL_ID = 1;
constexpr int TITLE_ID = 2;
constexpr int TITLE_FONT = 31;

}  // namespace

MainNavigation::MainNavigation() = default;
MainNavigation::~MainNavigation() = default;

void MainNavigation::Init() {
  CardRoom::Init();
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!plane) return;
  plane->SetBackgroundColor(16, 72, 40);
  plane->AddRect(nullptr, PANEL_ID, 450, 300, 175, 150, 10, 200, 180, 90, 30, 110, 60);
  plane->AddText(nullptr, TITLE_ID, GetString("SID_CARD_APPTITLE"), TITLE_FONT, 450, 40, 175, 280, 11,
                 JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
}

bool MainNavigation::HasGameMenus() { return false; }
bool MainNavigation::IsGameOver() { return true; }
