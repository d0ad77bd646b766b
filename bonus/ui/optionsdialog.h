// The options: the sound on or off, the music and sound volumes (sliders
// heard at once while the screen is open), full screen or a window (switched
// at once), and the rules help at each level's start. OK stores them in the
// player's state; Cancel brings the stored ones back.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class COptionsDialog : public CDialog {
 public:
  static constexpr int32_t kVolumeMax = 10000;

  int32_t Load(CGameContext* context);
  int Update() override;
  void RequestClose() override;
  int32_t OnCommand(CControl* control) override;

 private:
  int32_t SliderValue(const char* name) const;
  bool Checked(const char* name) const;
};
