/*
 * Drives the in-game screen's buttons and view texts by looking controls up by name and switching
 * their state, place or caption. Setup must run first: it stores the screen and settings that the
 * other methods go through, and m_viewTexts then points into the settings, so these must outlive
 * this object. Until then lookups find no control and the calls change nothing on screen. The undo
 * button depends on two shared fields, m_undoCount and m_enabled, while the view texts go through
 * ViewTextName, which turns a 1-based number into a control name or null.
 */
#include "bonus/game/gamebuttons.h"

#include <string>

#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamesettings.h"

namespace {

constexpr int32_t kNoNumber = -6400;
constexpr int32_t kMaxUndos = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cuts the digits (and line feeds) that end the caption: the number they
// made, or -6400 when there were none. A long run of digits keeps its
// lowest nine so the number cannot overflow.
int32_t CutTrailingNumber(std::string& caption) {
  // Reads from the right, so "Score 120" adds 0, 20 and 100 and leaves "Score ". Line feeds are
  // skipped but cut too, so "12\n3" gives 123.
  size_t end = caption.size();
  int64_t read = 0, place = 1;
  bool digits = false;
  while (end > 0 && (IsDigit(caption[end - 1]) || caption[end - 1] == '\n')) {
    const char c = caption[--end];
    if (c == '\n') continue;
    // Digits beyond the ninth are still cut from the caption, but no longer added to the number.
    if (place <= 100000000) {
      read += (c - '0') * place;
      place *= 10;
    }
    digits = true;
  }
  caption.resize(end);
  return digits ? static_cast<int32_t>(read) : kNoNumber;
}

}  // namespace

void CGameButtons::Setup(CGameControls* screen, CGameSettings* settings, CSoundEngine* sounds, CCardGame* game) {
  m_screen = screen;
  m_settings = settings;
  m_sounds = sounds;
  m_game = game;
  // Without settings the four pointers are stored but no control is touched, and m_viewTexts stays
  // as it was.
  if (!settings) return;
  CCfg& tune = settings->tune;
  const int32_t takeScore = tune.GetI("TakeScoreButton", 0);
  m_hintButton = tune.GetI("HintButton", 0);
  // Runs before m_viewTexts is set below, so on a first set-up it only disables the hint and undo
  // buttons.
  SetEnabled(1);

  // Taking the score early only makes sense against a clock.
  const int32_t timeLimit = tune.GetI("TimeLimit", -1);
  CGameControl* takeScoreButton = m_screen ? m_screen->FindControl("btnTakeScore") : nullptr;
  if (takeScore != 0 && timeLimit > 0) {
    if (takeScoreButton) {
      takeScoreButton->MoveTo(tune.GetI("TakeScoreButtonX", 0), tune.GetI("TakeScoreButtonY", 0));
      takeScoreButton->SetNormal();
    }
  } else {
    HideControl("btnTakeScore");
  }

  m_viewTexts = &settings->viewTexts;
  for (int32_t n = 1; n <= ViewTextCount(); ++n) {
    CGameControl* control = m_screen ? m_screen->FindControl(ViewTextName(n)) : nullptr;
    if (!control) continue;
    const std::string prefix = "ViewText" + std::to_string(n);
    control->MoveTo(tune.GetI((prefix + "_X").c_str(), -1000), tune.GetI((prefix + "_Y").c_str(), -1000));
    control->SetDisabled();
  }
  // Placing the view texts left them disabled; they stay hidden until a number is set or they are
  // shown.
  HideAllViewTexts();
}

// Both buttons go off whatever the flag is; EnableHint and EnableUndo turn them on again. The flag
// itself decides the view texts and, through m_enabled, whether EnableUndo may succeed.
void CGameButtons::SetEnabled(int32_t flag) {
  m_enabled = flag;
  SetControlEnabled(0, "btnHint");
  SetControlEnabled(0, "btnUndo");
  for (int32_t n = 1; n <= ViewTextCount(); ++n) ShowOrHideViewText(n, flag);
}

void CGameButtons::EnableHint(int32_t flag) { SetControlEnabled(m_hintButton != 0 && flag != 0, "btnHint"); }

void CGameButtons::EnableUndo(int32_t flag) {
  SetControlEnabled(m_undoCount > 0 && m_enabled != 0 && flag != 0, "btnUndo");
}

// With a count of 1 this gives 0, switches the button off and returns true; the next call gives -1
// and returns false. Further calls leave -1 alone, so the count never sinks lower.
bool CGameButtons::UseUndo() {
  if (m_undoCount >= 0) {
    --m_undoCount;
    if (m_undoCount == 0) SetControlEnabled(0, "btnUndo");
  }
  return m_undoCount >= 0;
}

void CGameButtons::AddUndo() {
  if (m_undoCount < kMaxUndos) ++m_undoCount;
}

void CGameButtons::SetControlEnabled(int32_t flag, const char* name) {
  CGameControl* control = m_screen && name ? m_screen->FindControl(name) : nullptr;
  if (!control) return;
  if (flag)
    control->SetNormal();
  else
    control->SetDisabled();
}

// Hide comes last because both calls set the control's state: the other way round, a CPlainControl
// would end up disabled instead of hidden.
void CGameButtons::HideControl(const char* name) {
  CGameControl* control = m_screen && name ? m_screen->FindControl(name) : nullptr;
  if (!control) return;
  control->SetDisabled();
  control->Hide();
}

void CGameButtons::ShowViewText(int32_t number) { SetControlEnabled(1, ViewTextName(number)); }

// A control with an empty caption gets no number and the call returns -6400, but the control is
// still switched to normal.
int32_t CGameButtons::SetViewTextNumber(int32_t number, int32_t value) {
  int32_t previous = kNoNumber;
  CGameControl* control = m_screen && ViewTextName(number) ? m_screen->FindControl(ViewTextName(number)) : nullptr;
  if (!control) return previous;
  std::string caption = control->GetCaption();
  if (!caption.empty()) {
    previous = CutTrailingNumber(caption);
    caption += std::to_string(value);
    control->SetCaption(caption.c_str());
  }
  control->SetNormal();
  return previous;
}

void CGameButtons::ClearViewTextNumber(int32_t number) {
  CGameControl* control = m_screen && ViewTextName(number) ? m_screen->FindControl(ViewTextName(number)) : nullptr;
  if (!control) return;
  std::string caption = control->GetCaption();
  CutTrailingNumber(caption);
  control->SetCaption(caption.c_str());
}

// An empty name is a view text that the settings list without a control; it keeps its number but
// is skipped here.
void CGameButtons::ShowOrHideViewText(int32_t number, int32_t flag) {
  const char* name = ViewTextName(number);
  if (!name || !*name) return;
  if (flag)
    SetControlEnabled(1, name);
  else
    HideControl(name);
}

void CGameButtons::HideAllViewTexts() {
  for (int32_t n = 1; n <= ViewTextCount(); ++n) HideControl(ViewTextName(n));
}

// The range check also covers a missing list, whose count is 0, so m_viewTexts is not dereferenced
// before Setup.
const char* CGameButtons::ViewTextName(int32_t number) const {
  if (number < 1 || number > ViewTextCount()) return nullptr;
  return (*m_viewTexts)[number - 1].GetText();
}

int32_t CGameButtons::ViewTextCount() const { return m_viewTexts ? m_viewTexts->GetCount() : 0; }
