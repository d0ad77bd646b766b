// Pellor Casino's environment dialog: the shared one with the casino's
// game-play options (bet amounts shown on the table, playing alone) and a
// warning when a changed choice only shows at the next game.
#pragma once

#include "shell/environmentdialog.h"

class CasinoEnvironmentDialog : public EnvironmentDialog {
 public:
  static constexpr int ID_SHOW_BET_AMOUNTS = 3200000;
  static constexpr int ID_PLAY_ALONE = 3200001;

  void Init() override;
  void LoadSettings() override;
  // Stores the casino's two options into the user's bank (warning first
  // when the table only changes with the next game).
  void AfterSave() override;
  bool UpdateRolloverHelp(kivEvent& event) override;

  // Whether a change of playing alone needs the warning: a table with a
  // shown computer gambler and playing alone now on, or none and now off.
  static bool PlayAloneNeedsRestart(bool computerSeated, bool playAlone);
};
