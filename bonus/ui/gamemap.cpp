/*
 * Puts the story's hundred points on the map dialog and keeps their check marks, the marker, the
 * house picture and the buttons in step with the current player's state. OnLoaded creates the
 * points under numbered names; RefreshMap later finds them again by those names and works
 * everything out afresh from the finished levels and the bought house items. It runs at the end of
 * Load and again from Redraw when the house or clear-map dialog has closed. OnCommand turns the
 * buttons into screen numbers to show now or after closing, and the Enter key goes through it too.
 */
#include "bonus/ui/gamemap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bonus/engine/array.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/button.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/screenhelpers.h"

using screens::Named;

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27;
constexpr int16_t kDefaultX = 123, kDefaultY = 321;

// The index counts from 0, so level 1 is "btnPoint_0". OnLoaded and RefreshMap must build the name
// the same way, since it is the link between an index and its control.
std::string PointName(int32_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "btnPoint_%ld", static_cast<long>(i));
  return name;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

// The offsets must be read before RefreshMap, which places the marker with them. A dialog file
// that fails to load ends here with 0.
int32_t CGameMap::Load(CGameContext* context, int32_t fromMenu) {
  m_currentPoint = 0;
  m_openedFromMenu = fromMenu;
  if (!LoadCfg(context, 0, 0, "game_map.cfg", 1)) return 0;
  CCfg& cfg = GetCfg();
  m_bigOffsetX = cfg.GetI("Dialog.i_B_LeftOffset", 0);
  m_bigOffsetY = cfg.GetI("Dialog.i_B_UpOffset", 0);
  m_smallOffsetX = cfg.GetI("Dialog.i_S_LeftOffset", 0);
  m_smallOffsetY = cfg.GetI("Dialog.i_S_UpOffset", 0);
  CString ok, cancel;
  cfg.GetS(ok, "Dialog.OkControl", "");
  cfg.GetS(cancel, "Dialog.CancelControl", "");
  SetEnterEscape(FindControl(ok.GetText()), FindControl(cancel.GetText()));
  RefreshMap();
  return 1;
}

int32_t CGameMap::OnLoaded() {
  CGameContext* context = GetContext();
  CImagePack* pack = context ? context->GetImagePack() : nullptr;
  if (!pack) return 0;
  CArray<int32_t> xs, ys;
  GetCfg().GetIArray("Dialog.PointButtonPos_x", xs);
  GetCfg().GetIArray("Dialog.PointButtonPos_y", ys);
  const int32_t small = pack->FindImage("BUTTON_POINT", 0, 0x8000);
  const int32_t big = pack->FindImage("BUTTON_BIG_POINT", 0, 0x8000);
  // Checked before the first point is made, so a missing picture leaves no half-filled map.
  if (small < 0 || big < 0) {
    if (context->GetLog()) context->GetLog()->Error("The map's points have no pictures (dialog %s)", GetFileName().c_str());
    return 0;
  }
  const PlayerState& player = context->GetProfile()->Current();
  CFontSet* fonts = context->GetFonts();
  bool found = false;
  for (int32_t i = 0; i < kPoints; ++i) {
    // Both lists must reach the index. With 60 x values and 50 y values, points 50 to 99 all take
    // the default place, x included.
    const bool placed = xs.GetCount() > i && ys.GetCount() > i;
    const int16_t x = placed ? static_cast<int16_t>(xs[i]) : kDefaultX;
    const int16_t y = placed ? static_cast<int16_t>(ys[i]) : kDefaultY;
    // Points 0, 10, 20 and so on to 90 are the big ones: levels 1, 11, 21 to 91.
    const bool isBig = i % 10 == 0;
    CButton::Look look;
    int16_t checks[6];
    const int16_t first = static_cast<int16_t>(isBig ? big : small);
    // The two sizes keep their pictures in a different order. With small at 10, unchecked is 10
    // and checked 11; with big at 40, unchecked is 42 and checked 40.
    const int16_t unchecked = static_cast<int16_t>(isBig ? big + 2 : small);
    const int16_t checked = static_cast<int16_t>(isBig ? big : small + 1);
    // The first three entries serve the unchecked box and the last three the checked one, so a big
    // point at 40 gets 42, 42, 42, 40, 40, 40.
    for (int32_t k = 0; k < 3; ++k) {
      checks[k] = unchecked;
      checks[k + 3] = checked;
      look.images[k] = unchecked;
    }
    look.images[3] = isBig ? first : checked;
    CButton::Placement placement;
    placement.captionCode = 1;
    placement.captionOffset = -5;
    auto* point = new CCheckBox();
    point->Init(" ", pack, isBig ? fonts->FindFont("BROADWAY_15") : fonts->GetFont(2), x, y, look, checks, placement);
    point->SetName(PointName(i).c_str());
    point->SetType(TYPE_CHECKBOX);
    point->SetChecked(player.levelDone[i] ? 1 : 0);
    // Only the first unfinished level counts; found keeps later ones from moving the current
    // point.
    if (!player.levelDone[i] && !found) {
      m_currentPoint = i;
      found = true;
    }
    // The points only show progress; OnCommand has no branch for them.
    point->SetDisabled();
    AddControl(point);
  }
  // Taking the marker out and adding it again puts it after the hundred points in the order of
  // adding.
  if (CControl* marker = FindControl("lblFishka")) {
    RemoveObject(marker);
    AddObject(marker);
  }
  return 1;
}

// The highest bought part decides, whatever the order of the records: rails and first floor
// together give 3. Other items do not count, so with only those bought the stage is 1 once level 1
// is done, else 0.
int32_t CGameMap::HouseStage(const PlayerState& player) {
  int32_t stage = 0;
  for (const HouseElementRecord& item : player.house) {
    if (!item.bought) continue;
    if (StartsWith(item.name, "swimmingpool")) stage = std::max(stage, 4);
    else if (StartsWith(item.name, "rails")) stage = std::max(stage, 3);
    else if (StartsWith(item.name, "first_floor")) stage = std::max(stage, 2);
  }
  if (stage == 0 && player.levelDone[0]) stage = 1;
  return stage;
}

void CGameMap::RefreshMap() {
  CGameContext* context = GetContext();
  if (!context) return;
  CImagePack* pack = context->GetImagePack();
  PlayerState& player = context->GetProfile()->Current();
  // The marker follows the first open level, also after the map was cleared.
  m_currentPoint = 0;
  // When all hundred levels are done the loop finds nothing and the current point stays 0.
  for (int32_t i = 0; i < kPoints; ++i) {
    if (!player.levelDone[i]) {
      m_currentPoint = i;
      break;
    }
  }
  for (int32_t i = 0; i < kPoints; ++i) {
    CControl* point = FindControl(PointName(i).c_str());
    if (!point) continue;
    point->SetChecked(player.levelDone[i] ? 1 : 0);
    point->SetDisabled();
    point->MarkChanged();
  }
  // Hiding btnNext is more than looks: OnKeyDown and OnCommand both test it, which keeps a
  // finished story from starting level 1 again through the current point 0.
  const bool storyDone = player.levelDone[kPoints - 1] != 0;
  screens::Show(this, "btnNew", storyDone);
  screens::Show(this, "btnNext", !storyDone);
  player.houseStage = HouseStage(player);
  // The stage pictures must follow one another in the pack: with MAP_HOUSE at 200, stage 3 shows
  // picture 203.
  const int32_t house = pack ? pack->FindImage("MAP_HOUSE", 0, 0x8000) : -1;
  if (CControl* label = FindControl("lblHouse"); label && house >= 0)
    screens::ShowPicture(label, pack, house + player.houseStage);
  // The constant is a level number, so its flag is at index 90. The loop below starts at index 91
  // and covers levels 92 to 100; the big point of level 91 stays in view.
  const bool lastChapter = player.levelDone[kLastChapterLevel - 1] != 0;
  screens::Show(this, "lblBonusPanel", lastChapter);
  for (int32_t i = kLastChapterLevel; i < kPoints; ++i) {
    CControl* point = FindControl(PointName(i).c_str());
    if (!point) continue;
    if (lastChapter) {
      point->SetDisabled();
    } else {
      point->Hide();
    }
    point->MarkChanged();
  }
  if (CControl* marker = FindControl("lblFishka")) {
    CControl* point = FindControl(PointName(m_currentPoint).c_str());
    if (!point || m_currentPoint < 0 || m_currentPoint >= kPoints) {
      marker->Hide();
    } else {
      int32_t x = point->PosX(), y = point->PosY();
      // The offsets apply only when the marker has a picture in the pack. Point 20 uses the big
      // pair, point 21 the small one.
      if (pack && marker->frame.ToInt() >= 0 && pack->GetImage(marker->frame.ToInt())) {
        const bool isBig = m_currentPoint % 10 == 0;
        x += isBig ? m_bigOffsetX : m_smallOffsetX;
        y += isBig ? m_bigOffsetY : m_smallOffsetY;
      }
      marker->MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
      marker->SetDisabled();
    }
    marker->MarkChanged();
  }
  screens::Enable(FindControl("btnHouse"), player.levelDone[0] != 0);
}

// The menu tune is asked for only while the dialog is opening.
int CGameMap::Update() {
  if (IsOpening() && GetContext()) GetContext()->SelectTune(1, 0);
  return CDialog::Update();
}

// The result is 1 on every path; what the base class returns is dropped.
int CGameMap::OnKeyDown(int key) {
  if (!IsRunning()) return 1;
  if (key == kKeyEnter) {
    // With every level done there is no next level: Enter does nothing.
    if (CControl* next = FindControl("btnNext"); next && !next->IsHidden()) OnCommand(next);
    return 1;
  }
  if (key == kKeyEscape) {
    if (GameApplication* app = screens::AppOf(GetContext())) app->ShowScreen(39);
    return 1;
  }
  CDialog::OnKeyDown(key);
  return 1;
}

int32_t CGameMap::OnCommand(CControl* control) {
  GameApplication* app = screens::AppOf(GetContext());
  if (!control || !app || IsClosed()) return 0;
  ProfileBlock& profile = *GetContext()->GetProfile();
  PlayerState& player = profile.Current();
  if (Named(control, "btnNext")) {
    if (control->IsHidden()) return 0;
    SetResult(0);
    // There may be several main menus on the stack, so all are removed. Comparing the counts ends
    // the loop if a removal changes nothing.
    while (app->FindScreen("main_menu.cfg")) {
      const int32_t before = app->GetScreenCount();
      app->RemoveScreen("main_menu.cfg");
      if (app->GetScreenCount() == before) break;
    }
    player.mode = 0;
    // Levels count from 1 and points from 0: point 10 starts level 11.
    profile.selectedLevel = m_currentPoint + 1;
    player.level = profile.selectedLevel;
    app->ShowScreen(28);
    // Level 11 begins a chapter, as 10 % 10 is 0, so screen 30 comes first and screen 5 is left
    // for afterwards. Level 12, or quick play, goes straight to 5.
    if ((player.level - 1) % 10 == 0 && !player.quickPlay) {
      app->ShowScreen(30);
      SetNextScreens(5, 0);
    } else {
      app->ShowScreen(5);
      SetNextScreens(1, 0);
    }
    RequestClose();
  } else if (Named(control, "btnHelp")) {
    SetResult(0);
    app->ShowScreen(56);
  } else if (Named(control, "btnNew")) {
    SetResult(0);
    app->ShowScreen(62);
  } else if (Named(control, "btnMainMenu")) {
    SetResult(0);
    // Opened from the menu, the map just closes; after a level, screen 25 has to be named as the
    // next one.
    if (!m_openedFromMenu) SetNextScreens(25, 0);
    RequestClose();
  } else if (Named(control, "btnHouse")) {
    SetResult(0);
    // No close is requested: the map stays, and Redraw refreshes it when the house dialog closes.
    SetNextScreens(0, 0);
    app->ShowScreen(47);
  } else if (Named(control, "btnBonus")) {
    app->ShowScreen(27);
    SetResult(0);
    // Keeps the first next screen as it was and clears the second.
    SetNextScreens(GetNextScreen0(), 0);
  }
  return 0;
}

// A null dialog gives an empty name, which matches neither test and goes on to the base class. The
// refresh comes before the base class redraws, so that it works with the new state.
void CGameMap::Redraw(CDialog* closed) {
  const std::string file = closed ? closed->GetFileName() : std::string();
  if (file == "please_wait.cfg") {
    RequestClose();
    return;
  }
  if (file == "selvo_house.cfg" || file == "ask_clear_map.cfg") RefreshMap();
  CDialog::Redraw(closed);
}
