// The name entry of a new player: up to ten characters, OK only for a name
// that is not all blanks. The first player of a fresh profile must be named:
// there is no Cancel then, and OK stands in the middle.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CEnterNameDialog : public CDialog {
 public:
  static constexpr int32_t kNameLength = 10;
  static constexpr int16_t kLoneOkX = 367;

  // Loads "enter_your_name.cfg" with the command to run after OK.
  int32_t Load(CGameContext* context, int16_t next);
  int Update() override;
  int OnKeyDown(int key) override;
  int OnChar(int character) override;
  int32_t OnCommand(CControl* control) override;

 private:
  CControl* m_ok = nullptr;
  CControl* m_cancel = nullptr;
  CControl* m_name = nullptr;
  int16_t m_okX = 0, m_okY = 0;
};
