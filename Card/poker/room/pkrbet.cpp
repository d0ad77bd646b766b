/*
 * Runs the dialog in which the user builds a bet or raise out of chips. Button clicks and hot keys
 * end up in the dialog's methods, and each change of the amount goes through Add, which moves
 * chips between nAmount and nRemaining so that their sum stays what Open was given. Init creates
 * the controls hidden, and Open sets the limits and shows them. Confirm and Cancel hide the
 * dialog, hand an answer to the room and then let the hand's script go on.
 */
#include "Card/poker/room/pkrbet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/util.h"

namespace {

using namespace pokerui;

constexpr int LEFT_MIDDLE = JUSTIFY_LEFT | JUSTIFY_VCENTER;
// The third hot key of each chip, the shifted digit on a US keyboard,
// takes a chip back.
constexpr char kRemoveKeys[BetDialog::CHIPS] = {'!', '@', '#', '$', '%', '^', '&', '*'};
// The chips stand in two rows of four left of the texts.
constexpr int CHIP_LEFT = 10, CHIP_STEP_X = 46, CHIP_TOP = 40, CHIP_STEP_Y = 52;
constexpr int REPEAT_DELAY = 60, REPEAT_INTERVAL = 6;

std::string Money(int32_t amount) {
  char buf[16];
  return FormatPokerMoney(amount, buf);
}

}  // namespace

std::string FormatBetAmount(int32_t amount, const char* tag) {
  if (amount <= 0) return std::string();
  std::string text = Money(amount);
  if (tag) text += std::string(" (") + tag + ")";
  return text;
}

// ---------------------------------------------------------------------------
// The buttons

void ChipButton::RightMouseDown(kivEvent& event) {
  // The right click acts on the press itself, without waiting for the button to be released.
  event.m_bClaimed = true;
  RightClick();
}

bool ChipButton::AcceptsRightMouseDown(kivEvent&) { return true; }

void ChipButton::Click() {
  // The plain version adds its value with no limit check; BetDollarButton overrides both clicks to
  // respect the limits. OK, Cancel and Clear carry the value 0, so a right click on them leaves
  // the amount as it is.
  if (dialog) dialog->Add(nValue);
}

void ChipButton::RightClick() {
  if (dialog) dialog->Add(-nValue);
}

void BetOKButton::Click() {
  if (dialog) dialog->Confirm();
}

void BetCancelButton::Click() {
  if (dialog) dialog->Cancel();
}

void BetClearButton::Click() {
  if (dialog) dialog->Clear();
}

void BetDollarButton::Click() {
  if (dialog) dialog->AddChip(nValue);
}

void BetDollarButton::RightClick() {
  if (dialog) dialog->RemoveChip(nValue);
}

// ---------------------------------------------------------------------------
// The dialog

void BetDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(25);
  AddText(nullptr, 0, GetString("SID_POKER_BETTING"), TITLE_FONT, 322, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER,
          -1);
  // Buttons start enabled but hidden until Open shows them. A null sid makes a button without a
  // label, and a key2 of 0 means no second hot key.
  auto addButton = [this](ChipButton* button, int view, int x, int y, const char* sid, char key, char key2) {
    AddButton(button, -1, view, x, y, 1, sid ? GetString(sid) : nullptr, sid ? LABEL_FONT : -1, PRESSED_FONT,
              DISABLED_FONT, -1, key);
    if (key2) button->SetHotKey2(key2);
    button->SetPriority(1);
    button->Enable();
    button->Hide();
  };
  okButton = new BetOKButton(this);
  addButton(okButton, OK_BUTTON_VIEW, 35, 155, "SID_GENERIC_OK", 13, ' ');
  cancelButton = new BetCancelButton(this);
  addButton(cancelButton, PLAIN_BUTTON_VIEW, 125, 155, "SID_GENERIC_CANCEL", 27, 0);
  clearButton = new BetClearButton(this);
  addButton(clearButton, PLAIN_BUTTON_VIEW, 215, 155, "SID_POKER_CLEAR", '0', 0);
  for (int i = 0; i < CHIPS; ++i) {
    // Index 5, the 1000 chip, lands in the second row at x = 10 + 46 = 56 and y = 40 + 52 = 92,
    // with '6' to add and '^' to take back.
    chipButtons[i] = new BetDollarButton(CHIP_VALUES[i], this);
    addButton(chipButtons[i], POKER_CHIP_BUTTON_VIEW + i, CHIP_LEFT + CHIP_STEP_X * (i % 4),
              CHIP_TOP + CHIP_STEP_Y * (i / 4), nullptr, static_cast<char>('1' + i), 0);
    chipButtons[i]->SetHotKey3(kRemoveKeys[i]);
    chipButtons[i]->SetRepeat(REPEAT_DELAY, REPEAT_INTERVAL);
  }
  auto addText = [this](int width, int height, int x, int y, const char* text) {
    kivText* added = AddText(nullptr, -1, text, TEXT_FONT, width, height, x, y, 1, LEFT_MIDDLE, -1);
    added->Hide();
    return added;
  };
  amountText = addText(90, 18, 238, 83, "$0");
  bankrollText = addText(90, 18, 238, 125, "$0");
  labelText = addText(120, 15, 198, 63, "");
  bankrollCaption = addText(90, 15, 198, 105, GetString("SID_POKER_BANKROLL_COLON"));
  potText = addText(90, 15, 198, 36, GetString("SID_POKER_POT_COLON"));
  AddRect(nullptr, -1, 329, 1, 3, 148, 1, SEPARATOR_R, SEPARATOR_G, SEPARATOR_B, SEPARATOR_R, SEPARATOR_G,
          SEPARATOR_B);
  AddRect(nullptr, -1, 329, 1, 4, 149, 1, SEPARATOR_R, SEPARATOR_G, SEPARATOR_B, SEPARATOR_R, SEPARATOR_G,
          SEPARATOR_B);
  nAmount = 0;
}

void BetDialog::SetBetMode() {
  // The flag does more than choose the label: Confirm reads it to pick the user's remark, so the
  // mode has to be set before the user confirms.
  bRaise = false;
  if (labelText) labelText->SetText(GetString("SID_POKER_BETAMOUNT_COLON"));
}

void BetDialog::SetRaiseMode() {
  bRaise = true;
  if (labelText) labelText->SetText(GetString("SID_POKER_RAISEAMOUNT_COLON"));
}

void BetDialog::Open(int32_t available, int32_t minimum, int32_t maximum, int32_t initial) {
  // Only the available chips cap the starting amount: with 30 available and an initial 50, the
  // amount is 30 and nothing remains. The caller keeps the initial amount within the minimum and
  // maximum.
  initial = std::min(initial, available);
  nMinimum = minimum;
  nMaximum = maximum;
  nAmount = initial;
  nRemaining = available - initial;
  UpdateAmountText();
  UpdateBankrollText();
  kivPlane::Show();
  // Init creates all the controls together, so okButton stands for the rest here.
  if (!okButton) return;
  okButton->Show();
  cancelButton->Show();
  clearButton->Show();
  for (BetDollarButton* chip : chipButtons) chip->Show();
  amountText->Show();
  bankrollText->Show();
  labelText->Show();
  bankrollCaption->Show();
  // The pot as the table shows it; the format takes that one text.
  char pot[256];
  // Without a game or a pot text the format is filled with an empty string.
  const std::string shown = pokerGame && pokerGame->GetPotText() ? pokerGame->GetPotText()->GetText() : "";
  std::snprintf(pot, sizeof pot, GetString("SID_POKER_POT_FORMAT"), shown.c_str());
  potText->SetText(pot);
  potText->Show();
}

void BetDialog::ShowTexts() {
  if (amountText) amountText->Show();
  if (bankrollText) bankrollText->Show();
}

void BetDialog::UpdateAmountText() {
  if (!amountText) return;
  const char* tag = nullptr;
  // The maximum is tested first, so when both limits are equal the tag is the one for the maximum.
  // A maximum of 0, meaning no limit, can't match because the amount must be positive.
  if (nAmount > 0 && nAmount == nMaximum)
    tag = GetString("SID_POKER_MAX");
  else if (nAmount > 0 && nAmount == nMinimum)
    tag = GetString("SID_POKER_MIN");
  amountText->SetText(FormatBetAmount(nAmount, tag).c_str());
}

void BetDialog::UpdateBankrollText() {
  // A negative remainder is shown as zero, but nRemaining itself keeps its value.
  if (bankrollText) bankrollText->SetText(Money(std::max(nRemaining, 0)).c_str());
}

void BetDialog::Add(int32_t chips) {
  // A negative count takes chips back. No limits are applied here; AddChip and RemoveChip work
  // them out beforehand.
  nAmount += chips;
  nRemaining -= chips;
  UpdateAmountText();
  UpdateBankrollText();
  ShowTexts();
}

void BetDialog::AddChip(int32_t value) {
  int32_t add = value;
  // A chip is stretched or cut to fit the limits. With a minimum of 10, a 5 chip on an empty
  // amount adds 10; with a maximum of 40, a 25 chip on 25 adds 15.
  if (nMaximum > 0 && nAmount + add > nMaximum)
    add = nMaximum - nAmount;
  else if (nAmount + add < nMinimum)
    add = nMinimum - nAmount;
  // The bankroll cap comes last and overrides the minimum, so a short bankroll can leave the
  // amount below it.
  if (add > nRemaining) add = nRemaining;
  Add(add);
}

void BetDialog::RemoveChip(int32_t value) {
  int32_t sub = std::min(value, nAmount);
  // An amount between zero and the minimum is skipped: with a minimum of 10, taking 5 from 12
  // would leave 7, so all 12 go back.
  if (nAmount - sub < nMinimum) sub = nAmount;
  Add(-sub);
}

void BetDialog::Clear() { Add(-nAmount); }

void BetDialog::Confirm() {
  // An amount of zero or below the minimum is ignored: the dialog stays open and no answer is
  // given.
  if (nAmount <= 0 || nAmount < nMinimum) return;
  ShowTexts();
  kivPlane::Hide();
  if (okButton) okButton->SetState(BUTTON_NORMAL);
  // The answer is stored before the remark starts, so it is in place when the hand resumes. The
  // amount survives the hiding and can still be read with GetAmount.
  if (roomPoker) roomPoker->SetDialogAnswer(POKER_DIALOG_BET, BET_ANSWER_OK);
  // The user's remark on the bet; the hand goes on once it is over.
  PokerCommentAndCue(bRaise ? MINI_POKER_I_RAISE : MINI_POKER_I_OPEN, "PKRBET");
}

void BetDialog::Cancel() {
  ShowTexts();
  kivPlane::Hide();
  if (cancelButton) cancelButton->SetState(BUTTON_NORMAL);
  if (roomPoker) roomPoker->SetDialogAnswer(POKER_DIALOG_BET, BET_ANSWER_CANCEL);
  // Backing out has no remark to wait for, so the script is cued directly, again after the answer
  // is set.
  if (kivScript* script = PokerHandScript())
    script->CueAfter(0);
  else
    Assert("roomPoker->script->script", "PKRBET", __LINE__);
}
