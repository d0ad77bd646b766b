// The casino table's two small panels: the results panel that waits after a
// settled round until the player presses Continue (its check box stops it
// from waiting after later rounds), and a seat's gambler statistics beside
// its figure: name, card, bankroll, bet on the table, the last hand's result
// and the session's.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivdialogbox.h"
#include "kivlib/platform/money.h"

class CasinoPlayer;

class FinishedViewingResultsDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1045;
  static constexpr int32_t CONTINUE_VIEW = 3200230;
  static constexpr int32_t CHECK_VIEW = 3200201;
  static constexpr int CONTINUE_BUTTON = 0;
  static constexpr int DONT_ASK_AGAIN = 1;

  FinishedViewingResultsDialog();
  void Init() override;
  void ButtonClicked(int id) override;
  void SetDontAskAgain(bool on);
  bool IsDontAskAgain();
};

class GamblerStatsDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1057;
  static constexpr int32_t CARD_ICON_VIEW = 1053;
  static constexpr int ROWS = 4;
  static constexpr int NAME_TEXT = 8;
  static constexpr int CARD_ICON = 9;

  // The key of the last hand's label: won, lost or even.
  static const char* LastHandLabel(const Money& lastHandNet);
  // The figures of the four rows: bankroll, bet (empty when hidden), the
  // last hand's amount without its sign, the session's with it.
  struct Figures {
    std::string values[ROWS];
    const char* lastHandLabel = nullptr;
  };
  static Figures Compute(const Money& bankroll, const Money& bet, bool hideBet, const Money& lastHandNet,
                         const Money& sessionNet);

  GamblerStatsDialog();
  void Fill(CasinoPlayer& player);
};
