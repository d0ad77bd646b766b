/*
 * Takes a name for a new player and adds that player to the profile. Load finds the controls by
 * name, and the other methods work on those pointers, so it must come first. Update keeps OK in
 * step with the typed text on each frame, and OnCommand tests the name once more before it stores
 * the running state, adds the player and asks to close.
 */
#include "bonus/ui/enternamedialog.h"

#include <string>

#include "bonus/ui/edit.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"

namespace {

// An empty string counts as all blanks too, because the search finds no other character in it.
bool AllBlanks(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

int32_t CEnterNameDialog::Load(CGameContext* context, int16_t next) {
  const int32_t loaded = LoadCfg(context, next, 0, "enter_your_name.cfg", 1);
  m_ok = FindControl("btnOK");
  m_cancel = FindControl("btnCancel");
  m_name = FindControl("edName");
  SetEnterEscape(m_ok, m_cancel);
  if (context && context->GetProfile()->GetCount() == 0) {
    if (m_cancel) m_cancel->Hide();
    if (m_ok) {
      m_okX = m_ok->PosX();
      m_okY = m_ok->PosY();
      m_ok->MoveTo(kLoneOkX, m_ok->PosY());
    }
  }
  // The cast gives null for a missing control or one that is no edit field; the limit is then not
  // set.
  if (auto* edit = dynamic_cast<CEdit*>(m_name)) edit->SetMaxLength(kNameLength);
  if (m_name) SetFocusTo(m_name);
  return loaded && m_ok ? loaded : 0;
}

int CEnterNameDialog::Update() {
  const int result = CDialog::Update();
  if (!m_name || !m_ok) return result;
  const std::string name = m_name->GetCaption().GetText();
  if (name.empty()) {
    if (!m_ok->IsDisabled()) {
      m_ok->SetDisabled();
      m_ok->MarkChanged();
    }
  } else if (m_ok->IsDisabled() && !AllBlanks(name)) {
    m_ok->SetNormal();
    m_ok->MarkChanged();
  }
  // The caret is drawn only in a highlighted field, so the highlight is set again while the field
  // still holds the focus.
  if (!m_name->IsHighlighted() && GetFocused() == m_name) m_name->SetHighlighted();
  return result;
}

int CEnterNameDialog::OnKeyDown(int key) {
  CDialog::OnKeyDown(key);
  OnMouseHover(400, 300);
  return 1;
}

int CEnterNameDialog::OnChar(int character) {
  // Typing goes to the name, whatever was clicked before.
  if (m_name && GetFocused() != m_name) SetFocusTo(m_name);
  CDialog::OnChar(character);
  return 1;
}

int32_t CEnterNameDialog::OnCommand(CControl* control) {
  if (!control) return 0;
  ProfileBlock& profile = *GetContext()->GetProfile();
  if (control == m_ok) {
    // Result 0 makes PopScreen carry out GetNextScreen0 once the dialog has closed.
    SetResult(0);
    const std::string name = m_name ? m_name->GetCaption().GetText() : "";
    if (name.empty() || AllBlanks(name)) return 0;
    // The running state is stored before it is cleared: in slot 0 when there is no current player,
    // else in that player's own slot. Clearing first would store the emptied state instead.
    if (profile.GetCurrentIndex() < 0 || !profile.GetCurrentSlot()) {
      if (PlayerSlot* first = profile.GetSlot(0)) first->state.Assign(profile.Current());
      profile.Reset();
    } else {
      profile.GetCurrentSlot()->state.Assign(profile.Current());
      profile.Current().ResetProgress();
    }
    profile.AddPlayer(name.c_str(), profile.Current());
    RequestClose();
    return 1;
  }
  if (control == m_cancel) {
    if (profile.GetCount() > 0) RequestClose();
    return 1;
  }
  return 0;
}
