// One of the in-game screen's two bars (the time bar and the bonus bar): a
// frame picture over a bar of 60 pictures that walks towards its target two
// pictures a frame.
#pragma once

#include <cstdint>

#include "bonus/engine/screenobject.h"

class CCfg;
class CScreen;

class CLevelBar {
 public:
  static constexpr int32_t kFrames = 60;

  // Key set 1 reads "PROGRESS_BAR_1_X", "PROGRESS_BAR_1_DX",
  // "PROGRESS_BAR_Y1", "PROGRESS_BAR_DY1"; key set 0 the "_2" keys. The bar
  // and then the frame join the screen's draw list, both visible.
  void Setup(CScreen* screen, int32_t keySet, CCfg& cfg, int32_t baseImage);
  // 0 to 100 (beyond is held at the ends).
  void SetPercent(int32_t percent);
  void Step();
  void SetBarVisible(int32_t flag);

  int32_t GetTarget() const { return m_target; }
  int32_t GetCurrent() const { return m_current; }
  const CScreenObject& GetFrame() const { return m_frame; }
  const CScreenObject& GetBar() const { return m_bar; }

 private:
  CScreenObject m_frame;
  CScreenObject m_bar;
  int32_t m_baseImage = 0;
  int32_t m_target = 0;
  int32_t m_current = 0;
};
