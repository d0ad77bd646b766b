/*
 * Fills and answers two small panels at the casino table. The results panel passes its Continue
 * press and the state of its check box to the room, which starts the next round. The statistics
 * panel is refilled by Fill, which gathers a seat's money from the player and the room, lets
 * Compute turn it into strings, and writes them into texts that are added the first time and
 * reused afterwards. The table is reached through the globals epoCasinoRoom and epoCasinoShell,
 * which may be null and are tested before use.
 */
#include "casino/resultsdialogs.h"

#include "casino/casinoplayer.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int LABEL_FONT = 31;
constexpr int LABEL_PRESSED_FONT = 69;
constexpr int LABEL_DISABLED_FONT = 66;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
constexpr int FIGURES_FONT = 35;
constexpr char KEY_ENTER = 13;
constexpr int CHECK_LABEL_DX = 22;

// The null marks the row whose label depends on the last hand; Fill puts lastHandLabel there. The
// order must match Figures::values.
const char* const kRowLabels[GamblerStatsDialog::ROWS] = {"SID_CASINO_BANK_COLON", "SID_CASINO_TOTALBET_COLON",
                                                          nullptr, "SID_CASINO_SESSIONNET_COLON"};

std::string MoneyText(const Money& amount, bool showMinus) {
  char text[48];
  return FormatMoney(amount.dollars, amount.cents, text, true, true, showMinus);
}

// Each part is negated on its own, so -12 dollars and -50 cents become 12 and 50.
Money Absolute(const Money& amount) { return MakeMoney(amount.dollars < 0 ? -amount.dollars : amount.dollars,
                                                       amount.cents < 0 ? -amount.cents : amount.cents); }

}  // namespace

// ---------------------------------------------------------------------------
// The results panel.

FinishedViewingResultsDialog::FinishedViewingResultsDialog() : kivDialogBox(false, nullptr) { SetPicture(PICTURE, 0); }

void FinishedViewingResultsDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(16);
  AddText(nullptr, -1, GetString("SID_CASINO_REVIEWING"), LABEL_FONT, 73, 17, 34, 1, 1, JUSTIFY_LEFT | JUSTIFY_TOP,
          -1);
  AddButton(nullptr, CONTINUE_BUTTON, CONTINUE_VIEW, 14, 25, 1, GetString("SID_GENERIC_CONTINUE"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ENTER);
  AddCheckBox(nullptr, DONT_ASK_AGAIN, CHECK_VIEW, 5, 55, 1, GetString("SID_GENERIC_DONTASKAGAIN"), LABEL_FONT,
              LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, CHECK_LABEL_DX, 0);
}

void FinishedViewingResultsDialog::ButtonClicked(int id) {
  if (id != CONTINUE_BUTTON) return;
  // Read before the room takes over, so the answer does not depend on this panel still being up.
  const bool stopAsking = IsDontAskAgain();
  if (epoCasinoRoom)
    epoCasinoRoom->StartNewRound(stopAsking);
  else
    Dispose();
}

void FinishedViewingResultsDialog::SetDontAskAgain(bool on) {
  kivCheckBox* box = GetCheckBox(DONT_ASK_AGAIN);
  // A box already in the wanted state is left alone, and a panel without its box ignores the call.
  if (!box || box->IsChecked() == on) return;
  if (on)
    box->Check();
  else
    box->Uncheck();
}

bool FinishedViewingResultsDialog::IsDontAskAgain() {
  kivCheckBox* box = GetCheckBox(DONT_ASK_AGAIN);
  return box && box->IsChecked();
}

// ---------------------------------------------------------------------------
// A seat's statistics.

const char* GamblerStatsDialog::LastHandLabel(const Money& lastHandNet) {
  // Zero is tested first, so the sign alone then parts a loss from a win.
  if (lastHandNet.Equals(0, 0)) return "SID_CASINO_LASTNET_COLON";
  return lastHandNet.IsLess(0, 0) ? "SID_CASINO_JUSTLOST_COLON" : "SID_CASINO_JUSTWON_COLON";
}

GamblerStatsDialog::Figures GamblerStatsDialog::Compute(const Money& bankroll, const Money& bet, bool hideBet,
                                                        const Money& lastHandNet, const Money& sessionNet) {
  Figures figures;
  figures.values[0] = MoneyText(bankroll, true);
  figures.values[1] = hideBet ? "" : MoneyText(bet, true);
  // The label already says won or lost, so a loss of 20 dollars shows as 20 beside the lost label.
  figures.values[2] = MoneyText(Absolute(lastHandNet), false);
  figures.values[3] = MoneyText(sessionNet, true);
  figures.lastHandLabel = LastHandLabel(lastHandNet);
  return figures;
}

GamblerStatsDialog::GamblerStatsDialog() : kivDialogBox(false, nullptr) { SetPicture(PICTURE, 0); }

// May be called again for fresh figures. Row r uses text r for its label and r + ROWS for its
// value, which takes ids 0 to 7 and leaves 8 for NAME_TEXT.
void GamblerStatsDialog::Fill(CasinoPlayer& player) {
  SetDragBarHeight(0);
  CasinoShell* shell = epoCasinoShell;
  const int seat = player.GetSeat();
  const Money bet = epoCasinoRoom ? epoCasinoRoom->GetPlayerBet(seat) : Money();
  // A bet is hidden only while a tournament is active and the room hides this seat's money.
  const bool hideBet =
      shell && shell->IsTournamentActive() && epoCasinoRoom && epoCasinoRoom->HidesSeatMoney(seat);
  const Figures figures = Compute(player.GetBankroll(), bet, hideBet, player.GetLastHandNet(), player.GetSessionNet());
  for (int row = 0; row < ROWS; ++row) {
    const int y = 29 + 13 * row;
    const char* label = kRowLabels[row] ? kRowLabels[row] : figures.lastHandLabel;
    if (kivText* text = GetText(row))
      text->SetText(GetString(label));
    else
      AddText(nullptr, row, GetString(label), FIGURES_FONT, 60, 14, 9, y, 1, JUSTIFY_RIGHT | JUSTIFY_TOP, -1);
    if (kivText* text = GetText(row + ROWS))
      text->SetText(figures.values[row].c_str());
    else
      AddText(nullptr, row + ROWS, figures.values[row].c_str(), FIGURES_FONT, 101, 15, 73, y, 1,
              JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  }
  kivText* name = GetText(NAME_TEXT);
  if (!name) name = AddText(nullptr, NAME_TEXT, "", LABEL_FONT, 136, 15, 9, 6, 1, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  name->SetTextFit(player.GetName());
  // The icon is removed and added anew on each fill, so it follows the player's present level and
  // disappears from a seat that is not human.
  DeleteView(nullptr, CARD_ICON);
  if (player.IsHuman()) AddView(nullptr, CARD_ICON, CARD_ICON_VIEW, 146, 8, 1, player.GetLevel(), 255, false);
}
