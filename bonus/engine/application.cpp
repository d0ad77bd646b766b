#include "bonus/engine/application.h"

CApplication::CApplication() : m_backBuffer(CreateDibImage(m_width, m_height, 24)) {}

CApplication::~CApplication() { delete m_backBuffer; }

void CApplication::GetScreenRect(CRect& out) const {
  out.Set(0, 0, static_cast<int16_t>(m_width - 1), static_cast<int16_t>(m_height - 1));
}

void CApplication::BlitToWindow(const CRect& rect) {
  m_presented.push_back(rect);
}
