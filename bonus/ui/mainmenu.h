// The main menu, over the in-game screen: the quest (or its resumption),
// quick play, bonus games, options, how to play, top scores and quit, and
// the welcome line naming the player, which leads to the player selection.
// It opens behind a short progress bar while the menu tune starts.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CMainMenu : public CDialog {
 public:
  static constexpr int32_t kSoundMenuFocus = 1, kSoundOtherFocus = 3;
  // The welcome line is centred on this x.
  static constexpr int32_t kWelcomeCentre = 275;

  // Loads "main_menu.cfg"; 0 when it cannot.
  int32_t Load(CGameContext* context);
  // The welcome line with the player's name, where to click to change it,
  // and the quest's button (start or resume).
  void RefreshWelcome();

  void Open() override;
  int Update() override;
  int OnKeyDown(int key) override;
  void Redraw(CDialog* child) override;
  int32_t OnCommand(CControl* control) override;

 private:
  void Show(const char* name, bool shown);
  CControl* m_lastFocus = nullptr;
};
