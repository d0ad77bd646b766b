// Pellor Casino's game-players dialog: the shared settings dialog whose
// human seats also show their credit card and bank, and where a person
// seated during a tournament stakes the buy-in at once.
#pragma once

#include <cstdint>

#include "shell/settingsdialog.h"

class CasinoSettingsDialog : public SettingsDialog {
 public:
  // The card picture and the bank line of seat s share the id 10 + s.
  static constexpr int ID_FIRST_CARD = 10;
  static constexpr int32_t CARD_VIEW = 1053;

  void UpdateSeatControls(int seat) override;
  void HideSeatControls(int seat) override;
  void OnSeatChanged(int seat) override;
  // Narrower than the card games' (the casino's own pictures): the seats'
  // lists and frames stay inside the dialog and apart.
  int32_t GetSeatListView() override { return SEAT_LIST_VIEW; }
  int32_t GetSeatFrameView() override { return SEAT_FRAME_VIEW; }
  static constexpr int32_t SEAT_LIST_VIEW = 3200255;
  static constexpr int32_t SEAT_FRAME_VIEW = 3200254;

 private:
  void DeleteCardControls(int seat);
};
