// The small dialog that asks for the table size when Pinochle is chosen from
// the main screen: two players (the two-hand game) or four, or Cancel. At
// most one is open.
#pragma once

#include "kivlib/kivdialogbox.h"

class PinochleGameVariationDialog : public kivDialogBox {
 public:
  static constexpr int FOUR_PLAYERS_BUTTON = 0;
  static constexpr int TWO_PLAYERS_BUTTON = 1;
  static constexpr int CANCEL_BUTTON = 2;

  PinochleGameVariationDialog();
  ~PinochleGameVariationDialog() override;
  void Init() override;
  // Closes the dialog; a size enters the game at that table.
  void ButtonClicked(int id) override;
};

// The open table-size dialog, or null.
extern PinochleGameVariationDialog* pinochleVariationDialog;
