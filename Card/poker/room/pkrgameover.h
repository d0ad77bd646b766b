// The end of a game of poker: the end text (the user's win, or game over)
// above every seated player with the bankroll, richest first, and OK, which
// starts the next game.
#pragma once

#include "kivlib/kivdialogbox.h"

class kivButton;
class kivText;

class PokerGameOverDialog : public kivDialogBox {
 public:
  static constexpr int SMALL_VIEW = 3100243;
  static constexpr int LARGE_VIEW = 3100242;
  static constexpr int NAME_WIDTH = 175;

  PokerGameOverDialog() : kivDialogBox(true, nullptr) {}
  void Init() override;
  void Open();
  void Close();
  // Whatever the button: the dialog closes, and a new game starts while the
  // table still reports the game as over.
  void ButtonClicked(int id) override;

  kivButton* GetOKButton() const { return okButton; }
  kivText* GetGameOverText() const { return gameOverText; }
  kivText* GetNameText(int row) const { return row >= 0 && row < 8 ? nameTexts[row] : nullptr; }
  kivText* GetMoneyText(int row) const { return row >= 0 && row < 8 ? moneyTexts[row] : nullptr; }

 private:
  kivButton* okButton = nullptr;
  kivText* gameOverText = nullptr;
  kivText* nameTexts[8] = {};
  kivText* moneyTexts[8] = {};
};
