#include "bonus/ui/promptdialog.h"

#include "bonus/engine/text.h"

int32_t CPromptDialog::Load(CGameContext* context, const char* fileName, int16_t next, int16_t alternative) {
  const int32_t loaded = LoadCfg(context, next, alternative, fileName, 1);
  CString ok, cancel;
  GetCfg().GetS(ok, "Dialog.OkControl", "");
  GetCfg().GetS(cancel, "Dialog.CancelControl", "");
  m_ok = ok.GetLength() ? FindControl(ok.GetText()) : nullptr;
  m_cancel = cancel.GetLength() ? FindControl(cancel.GetText()) : nullptr;
  SetEnterEscape(m_ok, m_cancel);
  return loaded;
}

int32_t CPromptDialog::OnCommand(CControl* control) {
  if (!control || (control != m_ok && control != m_cancel)) return 0;
  SetResult(control == m_ok ? 0 : 1);
  RequestClose();
  return 1;
}
