// The dialogs of Euchre solitaire: the pass/order dialog that opens every
// hand (with the double-stakes box), the trump-suit dialog after a pass
// (the up card's suit disabled) and the standings after a hand, whose OK
// deals the next one. The game makes each on first use and keeps it.
#pragma once

#include <array>
#include <cstddef>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"

class kivCheckBox;
class kivText;

namespace sol {

class SolEuchrePassButton : public kivButton {
 public:
  void Click() override;
};

class SolEuchreTakeItUpButton : public kivButton {
 public:
  void Click() override;
};

class SolPassTakeOrAloneDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3100267;
  SolPassTakeOrAloneDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  // Shows the dialog with the box and both buttons in their first cel.
  void Open();
  kivCheckBox* GetDoubleBox() const { return doubleBox; }
  kivButton* GetPassButton() const { return passButton; }
  kivButton* GetOrderButton() const { return orderButton; }

 private:
  kivText* title = nullptr;
  kivCheckBox* doubleBox = nullptr;
  SolEuchrePassButton* passButton = nullptr;
  SolEuchreTakeItUpButton* orderButton = nullptr;
};

// Names the suit its place in the dialog stands for.
class SolSuitTrumpButton : public kivButton {
 public:
  void Click() override;
  // (28, 30) suit 0, (88, 99) suit 1, (28, 99) suit 2, (88, 30) suit 3.
  static int SuitAt(int x, int y);
};

class SolPickTrumpDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3100264;
  SolPickTrumpDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  // Shows the dialog; the up card's suit cannot be chosen.
  void Open(int upCardSuit);
  SolSuitTrumpButton* GetSuitButton(int suit) const { return suits[static_cast<std::size_t>(suit)]; }

 private:
  kivText* title = nullptr;
  std::array<SolSuitTrumpButton*, 4> suits{};
};

class SolEuchreDialogOkayButton : public kivButton {
 public:
  void Click() override;
};

class SolEuchreStandingsDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3100243;
  SolEuchreStandingsDialog() : kivDialogBox(false, nullptr) {}
  // Makes the missing controls and writes the hand's tricks and points
  // and the match totals.
  void Fill(int tricks, int you, int north, bool doubleStakes);
  kivButton* GetOkButton() const { return okButton; }
  // The value shown in a row (0 the player, 1 North) and column (0 tricks,
  // 1 the hand's points, 2 the total).
  kivText* GetValue(int row, int column) const { return values[static_cast<std::size_t>(row * 3 + column)]; }

 private:
  kivText* title = nullptr;
  SolEuchreDialogOkayButton* okButton = nullptr;
  std::array<kivText*, 3> heads{};
  std::array<kivText*, 2> rowHeads{};
  std::array<kivText*, 6> values{};
};

}  // namespace sol
