#include "Shared/mainnavigation.h"

#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"

namespace {

constexpr int PANEL_ID = 1;

}  // namespace

MainNavigation::MainNavigation() = default;
MainNavigation::~MainNavigation() = default;

void MainNavigation::Init() {
  kivRoom::Init();
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!plane) return;
  plane->SetBackgroundColor(16, 72, 40);
  plane->AddRect(nullptr, PANEL_ID, 450, 300, 175, 150, 10, 200, 180, 90, 30, 110, 60);
}
