/*
 * Holds the logo, intro, story and how-to-play screens. Each Load reads a configuration file and
 * returns 0 if that fails. The logo and intro advance by themselves through Update, the logo by a
 * fade and a countdown, the intro by filling a progress bar. The story and how-to-play dialogs
 * wait for a command and then ask to be closed.
 */
#include "bonus/ui/startscreens.h"

#include <string>

#include "bonus/engine/blitters.h"
#include "bonus/engine/drawlists.h"
#include "bonus/ui/button.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/label.h"
#include "bonus/ui/levelenddialogs.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/progressbar.h"
#include "bonus/ui/ruleset.h"
#include "bonus/ui/screenhelpers.h"
#include "bonus/ui/scrollbar.h"

using screens::Named;

namespace {

constexpr int16_t kMenuThenIntro = 34, kStartUpFinished = 19;
constexpr int32_t kOpaque = 255, kOpaqueLimit = 254;

}  // namespace

// ---- Logo -----------------------------------------------------------------

int32_t CLogoScreen::Load(CGameContext* context) {
  GameApplication* app = screens::AppOf(context);
  // The logo paints its own colour over the whole screen: what lies below it
  // in the draw list is not drawn.
  const int32_t below = app && app->GetDrawList() ? app->GetDrawList()->GetCount() : 0;
  if (!LoadCfg(context, 0, 0, "logo.cfg", 0)) return 0;
  m_countdown = kCountdown;
  backgroundColour = GetCfg().GetI("Dialog.color", 0);
  m_alphaSpeed = GetCfg().GetI("Dialog.AlphaSpeed", 0);
  fillBackground = 1;
  redrawFrom = below;
  Redraw(nullptr);
  const char* names[kLogos] = {"logo1", "logo2", "logo3"};
  for (int32_t i = 0; i < kLogos; ++i) {
    m_logos[i] = FindControl(names[i]);
    if (!m_logos[i]) return 0;
    // Drawn at the strength of its alpha.
    const auto* background = dynamic_cast<CBackground*>(m_logos[i]);
    // A JPEG has no alpha channel of its own, so such a logo is drawn with the control's opacity
    // alone; the others combine it with the picture's alpha.
    m_logos[i]->kind = background && background->GetPictureKind() == PICTURE_JPEG ? KIND_OPACITY : KIND_ALPHA_OPACITY;
  }
  m_hold = kHold;
  return 1;
}

void CLogoScreen::SetAlpha(CControl* logo, int32_t alpha) {
  if (!logo) return;
  // Clamped before the cast to 8 bits, where 260 would wrap to 4 and -5 to 251.
  logo->alpha = static_cast<uint8_t>(alpha < 0 ? 0 : alpha > kOpaque ? kOpaque : alpha);
  logo->MarkChanged();
}

void CLogoScreen::SetOpening() {
  CDialog::SetOpening();
  m_phase = 0;
  for (CControl* logo : m_logos) SetAlpha(logo, 0);
}

// Makes one step of the opening. The logos fade in one after another, each held at full strength
// before the next begins; then all fade out together and the screen opens. The fade needs a
// positive m_alphaSpeed to get anywhere.
void CLogoScreen::StepOpening() {
  if (m_phase < kLogos) {
    CControl* logo = m_logos[m_phase];
    const int32_t alpha = logo ? logo->alpha : kOpaque;
    // With a speed of 10 the alpha climbs to 250; the next sum, 260, is over the limit, so the
    // logo is set to 255 and the hold begins. The hold lasts kHold + 1 calls, since m_hold counts
    // down through 0.
    if (alpha + m_alphaSpeed <= kOpaqueLimit) {
      SetAlpha(logo, alpha + m_alphaSpeed);
    } else if (m_hold >= 0) {
      SetAlpha(logo, kOpaque);
      --m_hold;
    } else {
      m_hold = kHold;
      ++m_phase;
    }
    return;
  }
  // One logo's alpha serves for all three, which are equally strong by now. At a speed of 10 it
  // falls from 255 to 5, and the next step sets 0 and opens the screen.
  const int32_t alpha = m_logos[1] ? m_logos[1]->alpha : 0;
  if (alpha - m_alphaSpeed > 0) {
    for (CControl* logo : m_logos) SetAlpha(logo, alpha - m_alphaSpeed);
  } else {
    for (CControl* logo : m_logos) SetAlpha(logo, 0);
    Open();
  }
}

int CLogoScreen::Update() {
  if (IsOpening()) {
    StepOpening();
    GameApplication* app = screens::AppOf(GetContext());
    CRect changed;
    // During the opening the screen draws and shows its own frames, and only while it is the
    // current screen. The base Update is not run until the opening is over.
    if (app && app->GetCurrentScreen() == this && DrawFrame(redrawFrom, changed)) app->BlitToWindow(changed);
    return 1;
  }
  // The countdown starts only once the screen is running, after the fades.
  if (IsRunning() && --m_countdown < 0) Finish();
  return CDialog::Update();
}

int CLogoScreen::OnLButtonDown(int, int) {
  // A click skips what is left at any point before the screen is closed, the opening included.
  if (!IsClosed()) Finish();
  return 1;
}

void CLogoScreen::Finish() {
  SetResult(0);
  SetNextScreens(kMenuThenIntro, kMenuThenIntro);
  Close();
}

// ---- Intro ----------------------------------------------------------------

int32_t CIntroScreen::Load(CGameContext* context) {
  if (!LoadCfg(context, kStartUpFinished, kStartUpFinished, "intro.cfg", 1)) return 0;
  m_bar = dynamic_cast<CProgressBase*>(FindControl("progressbar"));
  return m_bar ? 1 : 0;
}

// Without a bar this is false, so keys and clicks do nothing.
bool CIntroScreen::Full() const { return m_bar && m_bar->GetProgress() >= m_bar->GetMaximum(); }

int CIntroScreen::Update() {
  if (IsRunning() && m_bar) {
    // The bar advances one unit for each Update, so its maximum sets how long the intro lasts.
    m_bar->SetProgress(m_bar->GetProgress() + 1);
    if (Full()) {
      Close();
      return 1;
    }
  }
  return CDialog::Update();
}

int CIntroScreen::OnKeyDown(int) {
  // Input is reported as not handled until the bar is full, so the intro cannot be skipped early.
  if (!Full()) return 0;
  if (IsRunning()) Close();
  return 1;
}

// A click counts as a key press; the sum merely fills a parameter that OnKeyDown does not use.
int CIntroScreen::OnLButtonDown(int x, int y) { return OnKeyDown(x + y); }

// ---- Story ----------------------------------------------------------------

int32_t CStoryScreen::Load(CGameContext* context, int32_t nextCommand) {
  m_nextCommand = nextCommand;
  if (!LoadCfg(context, 0, 0, "story_screen.cfg", 1)) return 0;
  screens::Enable(FindControl("viewRules2"), false);
  return 1;
}

int32_t CStoryScreen::OnCommand(CControl* control) {
  if (Named(control, "btnOK")) {
    SetResult(0);
    SetNextScreens(static_cast<int16_t>(m_nextCommand), 0);
    RequestClose();
  }
  return 0;
}

// Any key works as OK, but only if the screen is still running after the base class has handled
// the key.
int CStoryScreen::OnKeyDown(int key) {
  CDialog::OnKeyDown(key);
  if (IsRunning()) {
    if (CControl* ok = FindControl("btnOK")) OnCommand(ok);
  }
  return 1;
}

// ---- How to play ----------------------------------------------------------

int32_t CHowToPlayDialog::Load(CGameContext* context, int32_t mainFlag) {
  if (!LoadCfg(context, 0, 0, mainFlag ? "main_how_to_play.cfg" : "how_to_play.cfg", 1)) return 0;
  SetEnterEscapeFromFile();
  m_ok = GetEnterControl();
  m_cancel = GetEscapeControl();
  ProfileBlock& profile = *context->GetProfile();
  CRuleset* ruleset = context->GetRuleset();
  const int32_t count = ruleset ? ruleset->GetRuleCount() : 0;
  // Levels count from 1 and rules from 0, so level 3 shows rule 2. A level of 0 or one beyond the
  // rules falls back to the first rule.
  m_ruleIndex = profile.selectedLevel - 1;
  if (m_ruleIndex < 0 || m_ruleIndex >= count) m_ruleIndex = 0;
  if (auto* list = dynamic_cast<CListBox*>(FindControl("lstRules"))) {
    list->Reset();
    for (int32_t i = 0; i < count; ++i) list->AddItem(ruleset->GetRuleName(i, 0).c_str());
  }
  ShowRule();
  if (auto* help = dynamic_cast<CCheckBox*>(FindControl("cbShowHelp"))) help->SetChecked(profile.Current().help ? 1 : 0);
  return 1;
}

void CHowToPlayDialog::ShowRule() {
  CRuleset* ruleset = GetContext() ? GetContext()->GetRuleset() : nullptr;
  if (auto* view = dynamic_cast<CHtmlView*>(FindControl("viewRules"))) {
    const std::string page = ruleset ? ruleset->GetRuleFile(m_ruleIndex) : std::string();
    // A rule without a page, or one that fails to load, empties the view, so the previous rule's
    // text does not remain.
    if (page.empty() || !view->LoadPage(page.c_str())) view->Reset();
  }
  if (CControl* label = FindControl("labelHowToPlay")) {
    const char* lead = screens::Text(GetContext(), "labelHowToPlay2");
    const std::string caption = std::string(lead ? lead : "") + (ruleset ? ruleset->GetRuleName(m_ruleIndex, 0) : "");
    label->SetCaption(caption.c_str());
    label->MarkChanged();
  }
  if (auto* list = dynamic_cast<CListBox*>(FindControl("lstRules"))) list->Select(m_ruleIndex);
}

int CHowToPlayDialog::OnKeyDown(int key) { return OnEnterIsOk(this, key); }

int32_t CHowToPlayDialog::OnCommand(CControl* control) {
  if (!control) return 0;
  if (control == m_ok) {
    SetResult(0);
    // The help setting reaches the profile only through OK; cancelling leaves it as it was.
    if (auto* help = dynamic_cast<CCheckBox*>(FindControl("cbShowHelp")))
      GetContext()->GetProfile()->Current().help = help->IsChecked() ? 1 : 0;
    RequestClose();
    return 1;
  }
  if (control == m_cancel) {
    SetResult(1);
    RequestClose();
    return 1;
  }
  if (Named(control, "lstRules")) {
    const int32_t selection = static_cast<CListBox*>(control)->GetSelection();
    // ShowRule selects the row in the list again. As m_ruleIndex is updated first, a command
    // arising from that finds the same index and stops here.
    if (selection >= 0 && selection != m_ruleIndex) {
      m_ruleIndex = selection;
      ShowRule();
    }
    return 1;
  }
  return 0;
}
