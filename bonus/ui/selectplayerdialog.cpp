/*
 * Lets the user choose, create or delete a player, using the list's row numbers as slot numbers in
 * the profile. OnCommand opens another screen for a new player or a deletion. Redraw then tells
 * from the child's file name and result what was decided and records it in the m_newPlayer,
 * m_deleted and m_deletionRow fields. Refresh rebuilds the list from the profile and uses those
 * fields to choose the row.
 */
#include "bonus/ui/selectplayerdialog.h"

#include <string>

#include "bonus/engine/alert.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/screenhelpers.h"
#include "bonus/ui/scrollbar.h"

namespace {

using screens::Enable;

}  // namespace

int32_t CSelectPlayerDialog::Load(CGameContext* context) {
  const int32_t loaded = LoadCfg(context, 0, 0, "select_player.cfg", 1);
  if (!loaded || !FindControl("btnOK") || !FindControl("btnNew") || !FindControl("btnDelete")) return 0;
  // The marks of an earlier visit are cleared before Refresh reads them; the current player is
  // selected afterwards, because Refresh empties the list.
  m_deletionRow = -1;
  m_newPlayer = m_deleted = 0;
  Refresh();
  if (auto* list = dynamic_cast<CListBox*>(FindControl("lstPlayers")))
    list->Select(context->GetProfile()->GetCurrentIndex());
  return loaded;
}

void CSelectPlayerDialog::Refresh() {
  ProfileBlock& profile = *GetContext()->GetProfile();
  CControl* ok = FindControl("btnOK");
  CControl* create = FindControl("btnNew");
  CControl* remove = FindControl("btnDelete");
  if (ok && ok->IsDisabled()) Enable(ok, true);
  const int32_t count = profile.GetCount();
  if (count == 0) {
    Enable(remove, false);
    Enable(ok, false);
  } else {
    Enable(create, count < kPlayerLimit);
    Enable(remove, true);
  }
  auto* list = dynamic_cast<CListBox*>(FindControl("lstPlayers"));
  if (!list) return;
  list->Reset();
  for (int32_t i = 0; i < count; ++i) list->AddItem(profile.GetSlot(i)->name);
  // A new player is the last row. After a deletion the same row number is selected, or the last
  // row if that number is gone: deleting row 2 of three players selects row 1, deleting row 0
  // selects row 0.
  if (m_newPlayer || (m_deleted && m_deletionRow >= count)) list->Select(count - 1);
  if (m_deleted && m_deletionRow >= 0 && m_deletionRow < count) list->Select(m_deletionRow);
  if (m_deleted && list->GetSelection() >= 0) {
    if (PlayerSlot* slot = profile.GetSlot(list->GetSelection())) profile.Current().Assign(slot->state);
    // The deletion is used up here, so that a later Refresh does not act on it again.
    m_deleted = 0;
    m_deletionRow = -1;
  }
  list->MarkChanged();
}

void CSelectPlayerDialog::Redraw(CDialog* child) {
  const std::string file = child ? child->GetFileName() : std::string();
  if (file == "delete_alert.cfg") {
    // Only a result of 0 confirms the deletion, and only if a row was selected when the prompt was
    // opened.
    if (m_deletionRow < 0 || child->GetResult() != 0) {
      m_deleted = 0;
    } else {
      m_newPlayer = 0;
      m_deleted = 1;
      GetContext()->GetProfile()->DeletePlayer(m_deletionRow);
    }
  } else if (file == "enter_your_name.cfg") {
    m_newPlayer = child->GetResult() == 0 ? 1 : 0;
  }
  Refresh();
  CDialog::Redraw(child);
}

int32_t CSelectPlayerDialog::OnCommand(CControl* control) {
  auto* app = GetContext() ? dynamic_cast<GameApplication*>(GetContext()->GetApplication()) : nullptr;
  if (!control || !app) return 0;
  const std::string name = control->GetName().GetText();
  ProfileBlock& profile = *GetContext()->GetProfile();
  auto* list = dynamic_cast<CListBox*>(FindControl("lstPlayers"));
  const int32_t selected = list ? list->GetSelection() : -1;
  if (name == "btnOK") {
    SetResult(0);
    SetNextScreens(0, GetNextScreen1());
    // The working state goes back into its player's slot before the save and before SetCurrent.
    // After the switch, GetCurrentSlot names the chosen player, whose state is then loaded over
    // the working one.
    if (PlayerSlot* slot = profile.GetCurrentSlot()) slot->state.Assign(profile.Current());
    host::WriteFailure why = host::WriteFailure::NONE;
    if (!GetContext()->SaveProfile(&why)) ShowAlert(CGameContext::ProfileNotSavedText(why).c_str());
    if (app->GetGame()) app->GetGame()->Reload();
    if (profile.SetCurrent(selected)) profile.Current().Assign(profile.GetCurrentSlot()->state);
    app->ShowScreen(9);
    RequestClose();
    return 1;
  }
  if (name == "btnNew") {
    app->ShowScreen(43);
    return 1;
  }
  if (name == "btnDelete") {
    // The row is remembered now, because the deletion itself happens later in Redraw, once the
    // prompt has its answer.
    m_deletionRow = selected;
    app->ShowScreen(53);
    return 1;
  }
  return 0;
}
