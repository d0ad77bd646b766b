// The application as the screens see it: its back buffer, its drawing area
// and the copy of a drawn area to the window. This stand-in keeps the
// presented areas instead of showing them, until the program's window
// replaces it under the same name.
#pragma once

#include <cstdint>
#include <vector>

#include "bonus/engine/dibimage.h"
#include "bonus/engine/rect.h"

class CApplication {
 public:
  static constexpr int16_t SCREEN_WIDTH = 800;
  static constexpr int16_t SCREEN_HEIGHT = 600;

  CApplication();
  virtual ~CApplication();
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  CDibImage* GetBackBuffer() const { return m_backBuffer; }
  // (0, 0, width - 1, height - 1).
  void GetScreenRect(CRect& out) const;
  // Copies the inclusive rectangle of the back buffer to the window.
  void BlitToWindow(const CRect& rect);

  // The areas presented so far, oldest first.
  const std::vector<CRect>& GetPresented() const { return m_presented; }
  void ClearPresented() { m_presented.clear(); }

 private:
  int16_t m_width = SCREEN_WIDTH;
  int16_t m_height = SCREEN_HEIGHT;
  CDibImage* m_backBuffer = nullptr;
  std::vector<CRect> m_presented;
};
