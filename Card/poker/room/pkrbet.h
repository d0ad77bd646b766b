// The dialog in which the user builds the amount of an opening bet or a
// raise from eight chip buttons between the table's minimum and the round's
// maximum, then confirms it or backs out to the play dialog.
#pragma once

#include <cstdint>
#include <string>

#include "Card/poker/room/pkrdlog.h"

class BetDialog;
class kivText;

constexpr int16_t BET_ANSWER_OK = 30001;
constexpr int16_t BET_ANSWER_CANCEL = 30002;
constexpr int POKER_CHIP_BUTTON_VIEW = 3110000;

// Every button of the dialog: a click adds the button's chips to the amount
// and a right click takes them back.
class ChipButton : public kivButton {
 public:
  ChipButton(int32_t value, BetDialog* dialog) : nValue(value), dialog(dialog) {}
  void RightMouseDown(kivEvent& event) override;
  bool AcceptsRightMouseDown(kivEvent& event) override;
  void Click() override;
  void RightClick() override;

  int32_t nValue;
  BetDialog* dialog;
};

class BetOKButton : public ChipButton {
 public:
  explicit BetOKButton(BetDialog* dialog) : ChipButton(0, dialog) {}
  void Click() override;
};

class BetCancelButton : public ChipButton {
 public:
  explicit BetCancelButton(BetDialog* dialog) : ChipButton(0, dialog) {}
  void Click() override;
};

class BetClearButton : public ChipButton {
 public:
  explicit BetClearButton(BetDialog* dialog) : ChipButton(0, dialog) {}
  void Click() override;
};

// One chip: adds or removes one chip within the limits.
class BetDollarButton : public ChipButton {
 public:
  BetDollarButton(int32_t value, BetDialog* dialog) : ChipButton(value, dialog) {}
  void Click() override;
  void RightClick() override;
};

class BetDialog : public PokerDialogBox {
 public:
  static constexpr int CHIPS = 8;
  static constexpr int32_t CHIP_VALUES[CHIPS] = {1, 5, 25, 100, 500, 1000, 5000, 25000};

  void Init() override;
  void SetBetMode();
  void SetRaiseMode();
  // available: the dollars the user may bet; maximum 0 or less: none.
  void Open(int32_t available, int32_t minimum, int32_t maximum, int32_t initial);
  int32_t GetAmount() const { return nAmount; }
  int32_t GetRemaining() const { return nRemaining; }
  bool IsRaise() const { return bRaise; }
  void ShowTexts();
  void UpdateAmountText();
  void UpdateBankrollText();

  // What the buttons do.
  void Add(int32_t chips);
  void AddChip(int32_t value);
  void RemoveChip(int32_t value);
  void Clear();
  void Confirm();
  void Cancel();

  BetOKButton* GetOKButton() const { return okButton; }
  BetCancelButton* GetCancelButton() const { return cancelButton; }
  BetClearButton* GetClearButton() const { return clearButton; }
  BetDollarButton* GetChipButton(int i) const { return chipButtons[i]; }
  kivText* GetAmountText() const { return amountText; }
  kivText* GetBankrollText() const { return bankrollText; }
  kivText* GetLabelText() const { return labelText; }
  kivText* GetPotText() const { return potText; }

 private:
  kivText* amountText = nullptr;
  kivText* bankrollText = nullptr;
  kivText* labelText = nullptr;
  kivText* bankrollCaption = nullptr;
  kivText* potText = nullptr;
  int32_t nAmount = 0;
  int32_t nRemaining = 0;
  BetOKButton* okButton = nullptr;
  int32_t nMinimum = 0;
  int32_t nMaximum = 0;
  bool bRaise = false;
  BetCancelButton* cancelButton = nullptr;
  BetClearButton* clearButton = nullptr;
  BetDollarButton* chipButtons[CHIPS] = {};
};

// The money text of an amount with the tag ("$40 (max)"), or without one
// when tag is null; nothing for 0 or less.
std::string FormatBetAmount(int32_t amount, const char* tag);
