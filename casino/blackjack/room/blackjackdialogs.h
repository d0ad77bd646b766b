// The blackjack table's two questions to a person: the action dialog (stand,
// hit, double down, split, surrender for the hand in play, each button
// enabled only when the hand may take it) and the insurance dialog (yes or
// no against a dealer ace). Neither carries the answer out itself: a click
// hands it to the room, which applies it through the round driver just as
// the action keys do. Beside them, for a player who asked for it, the
// card-count box reads the Hi-Lo count of the shoe.
#pragma once

#include <array>
#include <string>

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
  // 't' marks the advised button while the hint may be asked for.
  void HandleEvent(kivEvent& event) override;
  // The buttons enabled anew for the seat in turn.
  void UpdateButtons();
  // Marks the action's button (once: a later call leaves the first mark).
  void ShowAdvice(int action);
  // The advice mark, null until shown.
  kivView* GetAdviceMark() { return GetView(ADVICE_MARK); }
  static constexpr int ADVICE_MARK = 0;
  static constexpr int ADVICE_VIEW = 5016;
  static constexpr int WIDE_ADVICE_VIEW = 5017;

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
  // The advice (no insurance) marked on the No button.
  void ShowAdvice();
  kivView* GetAdviceMark() { return GetView(0); }
};

class BlackjackCardCountDialog : public kivDialogBox {
 public:
  static constexpr int PICTURE = 1060;
  static constexpr int CLOSE_VIEW = 1092;
  static constexpr int LINES = 4;
  static constexpr int X = 380;
  static constexpr int Y = 5;

  // The box's lines for a count: the running count, the true count, what
  // the true count says of the cards left (high-card rich from 2 up,
  // low-card rich below -1), and the aces left as rich, poor or even.
  static std::array<std::string, LINES> Lines(int runningCount, int trueCount, int aceRichness, int acesLeft);

  BlackjackCardCountDialog();
  void Init() override;
  // The lines anew from the table's count.
  void Update(BlackjackState& state);
  // Its one button turns the count off for good: the option is cleared in
  // the player's profile, which is saved.
  void ButtonClicked(int id) override;
};
