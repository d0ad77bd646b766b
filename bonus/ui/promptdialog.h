// The simple screens of the program: a dialog file with an OK and a Cancel
// control, named by its keys "Dialog.OkControl" and "Dialog.CancelControl".
// OK closes it with the result 0 (its next command runs), Cancel with 1 (its
// alternative command runs).
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CPromptDialog : public CDialog {
 public:
  // LoadCfg's result.
  int32_t Load(CGameContext* context, const char* fileName, int16_t next, int16_t alternative);
  int32_t OnCommand(CControl* control) override;

 private:
  CControl* m_ok = nullptr;
  CControl* m_cancel = nullptr;
};
