/*
 * Runs the main menu from its opening phase to the screens its buttons lead to. Load prepares the
 * controls, Update advances the progress bar until Open reveals the profile button, and from then
 * on the base dialog does the updating. OnCommand maps a button's name to a screen number for the
 * application, and Redraw reacts to how a screen shown over the menu ended. The current profile
 * decides the greeting and whether the quest starts or resumes.
 */
#include "bonus/ui/mainmenu.h"

#include <cstring>
#include <string>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/font.h"
#include "bonus/engine/keys.h"
#include "bonus/engine/sound.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/progressbar.h"
#include "bonus/ui/screenhelpers.h"

namespace {

// Compared with the result of TranslateVirtualKey, not with the raw key.
constexpr int32_t kKeyEscape = 11;

bool Named(const CControl* control, const char* name) {
  return control && std::strcmp(control->GetName().GetText(), name) == 0;
}

GameApplication* AppOf(CGameContext* context) {
  return context ? dynamic_cast<GameApplication*>(context->GetApplication()) : nullptr;
}

}  // namespace

void CMainMenu::Show(const char* name, bool shown) { screens::Show(this, name, shown); }

int32_t CMainMenu::Load(CGameContext* context) {
  if (!LoadCfg(context, 0, 0, "main_menu.cfg", 1)) return 0;
  RefreshWelcome();
  Show("labelClikToChange", false);
  Show("btnProfile", false);
  Show("btnQuickPlay", true);
  soundFlags = 1;
  // Taking the initial focus as already seen keeps the first Update from playing a focus sound.
  m_lastFocus = GetFocused();
  return 1;
}

void CMainMenu::RefreshWelcome() {
  CGameContext* context = GetContext();
  const CString* welcome = context && context->GetDictionary() ? context->GetDictionary()->Find(CString("labelWelcome"))
                                                               : nullptr;
  // Without the greeting text nothing below is refreshed, the choice of quest button included.
  if (!welcome) return;
  ProfileBlock& profile = *context->GetProfile();
  std::string caption = welcome->GetText();
  if (profile.GetCount() > 0 && profile.GetCurrentSlot()) caption += std::string(" ") + profile.GetCurrentSlot()->name;
  int32_t width = 0;
  if (CControl* button = FindControl("btnProfile")) {
    button->SetCaption(caption.c_str());
    button->MarkChanged();
    if (const CFont* font = context->GetFonts()->FindFont("Font_QP_Top")) width = font->GetTextWidth(caption.c_str());
  }
  if (CControl* change = FindControl("labelClikToChange")) {
    change->SetNormal();
    // The greeting is taken as centred on kWelcomeCentre, so half its width leads to its right
    // end: a text 120 wide puts this label 60 to the right of the centre. If the button or font is
    // missing, the width stays 0.
    change->MoveTo(static_cast<int16_t>(kWelcomeCentre + width / 2), change->PosY());
    change->MarkChanged();
  }
  // One finished first level is enough to offer resuming; exactly one of the two quest buttons is
  // shown.
  const bool resume = profile.Current().levelDone[0] != 0;
  Show("btnQuestRsm", resume);
  Show("btnQuest", !resume);
}

void CMainMenu::Open() {
  Show("btnProfile", true);
  CDialog::Open();
}

int CMainMenu::Update() {
  CControl* focused = GetFocused();
  if (focused != m_lastFocus) {
    // Stored even when no sound can be played, so each change of focus is handled once.
    m_lastFocus = focused;
    if (focused && GetContext() && GetContext()->GetSoundEngine()) {
      bool menuButton = false;
      for (const char* name : {"btnQuest", "btnQuestRsm", "btnQuit", "btnOptions", "btnHowToPlay", "btnTopScores",
                               "btnQuickPlay", "btnBonusGames"})
        menuButton = menuButton || Named(focused, name);
      GetContext()->GetSoundEngine()->PlaySound(menuButton ? kSoundMenuFocus : kSoundOtherFocus, 1);
    }
  }
  if (!IsOpening()) return CDialog::Update();
  CGameContext* context = GetContext();
  if (context) context->SelectTune(1, 1);
  auto* progress = dynamic_cast<CProgressBase*>(FindControl("progressbar"));
  // A player whose menuProgress is 0, or a menu without the bar, opens at once; otherwise the bar
  // gains one an Update and the menu opens at its maximum.
  if (!context || context->GetProfile()->Current().menuProgress == 0 || !progress) {
    Open();
  } else {
    progress->SetNormal();
    progress->SetProgress(progress->GetProgress() + 1);
    progress->MarkChanged();
    if (progress->GetProgress() >= progress->GetMaximum()) Open();
  }
  GameApplication* app = AppOf(context);
  // The opening phase returns without the base Update, so the menu draws its own frame here, and
  // only while it is the current screen.
  if (app && app->GetCurrentScreen() == this) {
    CRect changed;
    if (DrawFrame(redrawFrom, changed) && application) application->BlitToWindow(changed);
  }
  return 1;
}

int CMainMenu::OnKeyDown(int key) {
  if (TranslateVirtualKey(key) == kKeyEscape) {
    // The same screen as for "btnQuit".
    if (GameApplication* app = AppOf(GetContext())) app->ShowScreen(16);
    return 1;
  }
  return CDialog::OnKeyDown(key);
}

void CMainMenu::Redraw(CDialog* child) {
  if (child && child->GetNextScreen0() == 5 && child->GetResult() == 0) {
    // A screen over the menu dealt: the menu gives way to the table.
    SetResult(1);
    SetNextScreens(5, 0);
    RequestClose();
  } else {
    // The screen above may have changed the profile, so greeting and quest buttons are renewed
    // before the base redraws.
    RefreshWelcome();
    CDialog::Redraw(child);
  }
  if (child && child->GetNextScreen0() == 1) RequestClose();
}

int32_t CMainMenu::OnCommand(CControl* control) {
  GameApplication* app = AppOf(GetContext());
  if (!control || !app) return 0;
  PlayerState& player = GetContext()->GetProfile()->Current();
  int16_t command = 0;
  if (Named(control, "btnQuest") || Named(control, "btnQuestRsm")) {
    SetResult(0);
    player.quickPlay = 0;
    // With no profile yet, the quest leads to a different screen than with one.
    command = GetContext()->GetProfile()->GetCount() == 0 ? 44 : 51;
  } else if (Named(control, "btnBonusGames")) {
    command = 27;
  } else if (Named(control, "btnOptions")) {
    command = 29;
  } else if (Named(control, "btnHowToPlay")) {
    command = 32;
  } else if (Named(control, "btnTopScores")) {
    command = 46;
  } else if (Named(control, "btnQuit")) {
    command = 16;
  } else if (Named(control, "labelClikToChange")) {
    command = 49;
  } else if (Named(control, "btnQuickPlay")) {
    SetResult(0);
    command = 50;
  } else {
    return 0;
  }
  app->ShowScreen(command);
  return 1;
}
