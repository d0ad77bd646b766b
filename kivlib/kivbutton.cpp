#include "kivlib/kivbutton.h"

#include <cctype>

kivButton::kivButton() { ApplyState(); }

kivButton::~kivButton() = default;

void kivButton::SetState(int state) {
  if (state == m_nState) return;
  m_nState = state;
  ApplyState();
}

void kivButton::SetLabel(const char*, int, int, int, int, int, int) {}

void kivButton::ApplyState() {
  if (m_nState >= 0 && m_nState < 4) SetCel(m_aCels[m_nState]);
}

void kivButton::SetHotKey(char key) { m_cHotKey = static_cast<char>(std::tolower(static_cast<unsigned char>(key))); }
