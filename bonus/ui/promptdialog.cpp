/*
 * Loads a dialog file, remembers its enter and escape controls, and turns either one into a result
 * and a close request; other controls are left unhandled with 0.
 */
#include "bonus/ui/promptdialog.h"

#include "bonus/engine/text.h"

int32_t CPromptDialog::Load(CGameContext* context, const char* fileName, int16_t next, int16_t alternative) {
  const int32_t loaded = LoadCfg(context, next, alternative, fileName, 1);
  SetEnterEscapeFromFile();
  m_ok = GetEnterControl();
  m_cancel = GetEscapeControl();
  return loaded;
}

int32_t CPromptDialog::OnCommand(CControl* control) {
  if (!control || (control != m_ok && control != m_cancel)) return 0;
  SetResult(control == m_ok ? 0 : 1);
  RequestClose();
  return 1;
}
