/*
 * Sets up the story text and the local menu from their cfg files, and closes these two and the
 * help dialog from their commands. The story text picks its portrait and page from the current
 * player's progress, while the local menu turns the pressed button into the number of the next
 * screen. In every case the result is set to 0 before the close is requested.
 */
#include "bonus/ui/storyscreens.h"

#include <cstdio>

#include "bonus/engine/imagepack.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/screenhelpers.h"

using screens::Named;

int32_t CStoryTextDialog::Load(CGameContext* context, int32_t) {
  if (!LoadCfg(context, 0, 0, "story_text.cfg", 1)) return 0;
  const PlayerState& player = context->GetProfile()->Current();
  CImagePack* pack = context->GetImagePack();
  const int32_t face = pack ? pack->FindImage("OLDMANFACE_1", 0, 0x8000) : -1;
  int32_t image = face;
  if (face >= 0 && player.levelDone[0]) {
    GameApplication* app = screens::AppOf(context);
    const int32_t backIndex = app && app->GetGame() ? app->GetGame()->GetSettings().tune.GetI("BackInd", 0) : 0;
    // Once levelDone[0] is set the portrait depends on the card back, two images apart: BackInd 0
    // gives face + 2, BackInd 3 gives face + 8. A face that was not found stays at -1.
    image = face + 2 * backIndex + 2;
  }
  if (CControl* label = FindControl("lblOldManFace")) screens::ShowPicture(label, pack, image);
  char page[64];
  // Ten levels share a page: levels 1 to 10 load page 1, level 11 loads page 2.
  std::snprintf(page, sizeof page, "text_before_level_%ld.hlp", static_cast<long>((player.level - 1) / 10 + 1));
  m_page = page;
  if (auto* view = dynamic_cast<CHtmlView*>(FindControl("viewRules"))) view->LoadPage(page);
  return 1;
}

int32_t CStoryTextDialog::OnCommand(CControl* control) {
  if (!Named(control, "btnOK")) return 0;
  SetResult(0);
  RequestClose();
  return 1;
}

int32_t CHelpDialog::OnCommand(CControl* control) {
  SetResult(0);
  RequestClose();
  return CDialog::OnCommand(control);
}

int32_t CLocalMenu::Load(CGameContext* context, int32_t inLevel) {
  m_inLevel = inLevel;
  return LoadCfg(context, 0, 0, "local_menu.cfg", 1);
}

int32_t CLocalMenu::OnCommand(CControl* control) {
  if (!control || IsClosed()) return 0;
  // Stays 0 for a control not named below, which still closes the menu.
  int16_t next = 0;
  if (Named(control, "btnOptions")) {
    next = 29;
  } else if (Named(control, "btnCardBacks")) {
    next = 27;
  } else if (Named(control, "btnMainMenu")) {
    next = m_inLevel ? 61 : 25;
  }
  SetResult(0);
  SetNextScreens(next, 0);
  RequestClose();
  return 1;
}
