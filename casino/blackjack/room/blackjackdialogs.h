// The blackjack table's two questions to a person: the action dialog (stand,
// hit, double down, split, surrender for the hand in play, each button
// enabled only when the hand may take it) and the insurance dialog (yes or
// no against a dealer ace). Neither carries the answer out itself: a click
// hands it to the room, which applies it through the round driver just as
// the action keys do.
#pragma once

#include "kivlib/kivdialogbox.h"

class BlackjackState;

class BlackjackActionDialog : public kivDialogBox {
 public:
  static constexpr int PICTURE = 5014;
  static constexpr int BUTTON_VIEW = 3200222;
  static constexpr int WIDE_BUTTON_VIEW = 3200223;
  static constexpr int BUTTONS = 5;

  // Whether the seat's hand may take the action: hit unless it holds split
  // aces, double down, split and surrender when the rules allow them.
  static bool MayTake(BlackjackState& state, int seat, int action);

  explicit BlackjackActionDialog(BlackjackState& state);
  void Init() override;
  void ButtonClicked(int id) override;
  // The buttons enabled anew for the seat in turn.
  void UpdateButtons();

 private:
  BlackjackState& m_rState;
};

class BlackjackInsuranceDialog : public kivDialogBox {
 public:
  static constexpr int PICTURE = 3200243;
  static constexpr int BUTTON_VIEW = 3200222;
  static constexpr int YES_BUTTON = 0;
  static constexpr int NO_BUTTON = 1;

  BlackjackInsuranceDialog();
  void Init() override;
  void ButtonClicked(int id) override;
};
