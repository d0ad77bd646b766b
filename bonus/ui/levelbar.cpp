/*
 * Setup places and shows both pictures from the configuration, SetPercent stores a target, and
 * each later Step moves the bar's picture number towards it, so Setup must come first for the
 * picture base to be right.
 */
#include "bonus/ui/levelbar.h"

#include <algorithm>

#include "bonus/engine/cfg.h"
#include "bonus/engine/screen.h"

void CLevelBar::Setup(CScreen* screen, int32_t keySet, CCfg& cfg, int32_t baseImage) {
  const bool first = keySet == 1;
  const int32_t x = cfg.GetI(first ? "PROGRESS_BAR_1_X" : "PROGRESS_BAR_2_X", 1);
  const int32_t dx = cfg.GetI(first ? "PROGRESS_BAR_1_DX" : "PROGRESS_BAR_2_DX", 1);
  const int32_t y = cfg.GetI(first ? "PROGRESS_BAR_Y1" : "PROGRESS_BAR_Y2", 1);
  const int32_t dy = cfg.GetI(first ? "PROGRESS_BAR_DY1" : "PROGRESS_BAR_DY2", 1);
  m_baseImage = baseImage;
  // The frame is drawn over the bar.
  if (screen) {
    screen->AddObject(&m_bar);
    screen->AddObject(&m_frame);
  }
  m_frame.x = CFixed(x);
  m_frame.y = CFixed(y);
  m_bar.x = CFixed(x + dx);
  m_bar.y = CFixed(y + dy);
  m_frame.alpha = m_bar.alpha = 255;
  m_frame.frame = CFixed(baseImage);
  m_bar.frame = CFixed(baseImage + 1);
  m_frame.visible = m_bar.visible = 1;
}

// Integer division rounds down: 50 percent gives a target of 30, and 99 percent gives 59.
void CLevelBar::SetPercent(int32_t percent) { m_target = std::clamp(percent * kFrames / 100, 0, kFrames); }

void CLevelBar::Step() {
  if (m_target > 0) {
    m_current = m_current + 2 < m_target ? m_current + 2 : m_target;
  } else {
    m_current = m_current - 2 > m_target ? m_current - 2 : 0;
  }
  // A target of 60 settles at 59, so a full bar shows picture baseImage + 60; an empty one shows
  // baseImage + 1.
  if (m_current >= kFrames) m_current = m_target = kFrames - 1;
  m_bar.frame = CFixed(m_baseImage + m_current + 1);
}

void CLevelBar::SetBarVisible(int32_t flag) { m_bar.visible = flag ? 1 : 0; }
