/*
 * Runs four money dialogs: out of money, loans, the repayment notice and the credit-card award.
 * The first two change the casino player's money or place when a button is clicked; the other two
 * only inform. Once answered, a dialog is closed through the casino room when there is one to do
 * it, and otherwise disposes of itself. The repayment notice alone holds up its caller, with a
 * message loop of its own in Run, while the award types the player's name letter by letter through
 * a script attached to its card.
 */
#include "casino/moneydialogs.h"

#include "Card/cardtext.h"
#include "casino/casinodialogtitle.h"
#include "casino/casinoplayer.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivservices.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/money.h"
#include "kivlib/platform/services.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/window.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int BODY_FONT = 31;
constexpr int HEADING_FONT = 72;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
constexpr int OPTION_PRESSED_FONT = 69;
constexpr int OPTION_DISABLED_FONT = 66;
constexpr int CARD_FONT = 40;
constexpr char KEY_ENTER = 13;
constexpr char KEY_ESCAPE = 27;
// The frame's dark olive, drawn as the separator lines.
constexpr int LINE_RED = 49, LINE_GREEN = 71, LINE_BLUE = 22;
// The loan dialogs' messages end above their buttons (at y 284).
constexpr int MESSAGE_BOTTOM = 280;
// The radio buttons' labels stand this far right of their circles.
constexpr int OPTION_LABEL_DX = 24;
// The longest the notice's loop waits for the next message: one tick.
constexpr uint32_t TICK_MS = 17;

CasinoShell* Casino() { return epoCasinoShell; }
bool InGameRoom() { return Casino() && Casino()->IsGameRoom(-1); }

// One separator is a single pixel high; callers place two on neighbouring rows, such as y 148 and
// 149, to get a line of two.
void AddSeparator(kivDialogBox& dialog, int width, int x, int y) {
  dialog.AddRect(nullptr, -1, width, 1, x, y, 1, LINE_RED, LINE_GREEN, LINE_BLUE, LINE_RED, LINE_GREEN, LINE_BLUE);
}

// The text is returned by value, so a caller may pass its c_str() on within the same expression,
// but must keep the string to use it any later.
std::string MoneyText(const Money& amount) {
  char text[48];
  return FormatMoney(amount.dollars, amount.cents, text, true, true, true);
}

}  // namespace

// ---------------------------------------------------------------------------
// Out of money.

OutOfMoneyDialog::OutOfMoneyDialog() : kivDialogBox(true, nullptr) { SetPicture(PICTURE, 0); }

void OutOfMoneyDialog::Init(CasinoPlayer& player) {
  kivDialogBox::Init();
  m_poPlayer = &player;
  AddCasinoTitle(*this, GetString("SID_CASINO_CANTCOVERMINIMUM"), TITLE_FONT, JUSTIFY_RIGHT | JUSTIFY_VCENTER);
  AddSeparator(*this, 329, 3, 148);
  AddSeparator(*this, 329, 4, 149);
  AddButton(nullptr, OK_BUTTON, OK_VIEW, 122, 155, 1, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
            BUTTON_DISABLED_FONT, -1, KEY_ENTER);
  // The first option passes a null group and the later ones pass on the group that came back,
  // which joins them all into one set of radio buttons.
  kivRadioButtonGroup* group = nullptr;
  auto option = [&](int id, int y, const std::string& label) {
    group = AddRadioButton(nullptr, group, id, OPTIONS_GROUP, RADIO_VIEW, 23, y, 1, label.c_str(), BODY_FONT,
                           OPTION_PRESSED_FONT, OPTION_DISABLED_FONT, -1, OPTION_LABEL_DX, 0);
  };
  // The loan says how much it is before it is taken.
  if (player.CanTakeLoan())
    option(TAKE_LOAN, 54, LoanOption(MoneyText(player.GetLoanAmount()).c_str()));
  option(RESET, 79, GetString("SID_CASINO_RESETCHARACTER"));
  option(SIT_OUT, 104, GetString("SID_CASINO_SITOUT"));
  // Sitting out is checked from the start, so pressing Enter straight away neither takes a loan
  // nor resets the player.
  if (kivRadioButton* sitOut = GetRadioButton(SIT_OUT, OPTIONS_GROUP)) sitOut->Check();
}

std::string OutOfMoneyDialog::LoanOption(const char* amount) {
  return FillTextFields(GetString("SID_CASINO_TAKELOAN"), {amount});
}

int OutOfMoneyDialog::GetChoice() {
  kivRadioButtonGroup* group = GetRadioButtonGroup(OPTIONS_GROUP);
  // Without a group the answer is to sit out, the choice that leaves the player's money alone.
  return group ? group->GetCheckedId() : SIT_OUT;
}

void OutOfMoneyDialog::ButtonClicked(int id) {
  // The options report their clicks here too: only OK acts.
  if (id != OK_BUTTON || !m_poPlayer) return;
  switch (GetChoice()) {
    case TAKE_LOAN:
      m_poPlayer->TakeLoan();
      break;
    case RESET:
      // A refused question leaves everything as it was.
      m_poPlayer->ResetPlayer(false, RESET_DOLLARS);
      break;
    default:
      if (epoCasinoRoom) epoCasinoRoom->SitOut(*m_poPlayer);
      break;
  }
  // The room resumes the round before it closes this dialog, and no member is used after the
  // close.
  if (epoCasinoRoom) {
    epoCasinoRoom->ResumeRound();
    epoCasinoRoom->CloseOutOfMoneyDialog();
  } else {
    Dispose();
  }
}

// ---------------------------------------------------------------------------
// Loans.

const char* const LoanDialog::OFFER =
    "Welcome, %s.  The casino would like to offer you a loan in the amount of %s.  By accepting this loan, you "
    "agree to repay the loan amount in full before you are awarded a new Credit Card.\n\n"
    "Feel free to return here to repay your loan.  Should you inadvertently forget, we will send a reminder to you "
    "once you qualify for the next Credit Card.";

// An existing loan decides first: canTake only counts when hasLoan is false, and canRepay only
// when it is true. Message tests in the same order, so the heading and the text under it agree.
const char* LoanDialog::HeadingKey(bool hasLoan, bool canRepay, bool canTake) {
  if (hasLoan) return canRepay ? "SID_CASINO_PAYOFFLOAN" : "SID_CASINO_UNABLETOPAYOFFLOAN";
  return canTake ? "SID_CASINO_LOANAVAILABLE" : "SID_CASINO_LOANNOTAVAILABLE";
}

std::string LoanDialog::Message(bool hasLoan, bool canRepay, bool canTake, const char* name, const char* amount) {
  // The name and the amount are the player's data: they fill fields and are
  // never read as a format.
  // The pay-off names what is owed as well.
  if (hasLoan && canRepay) return FillTextFields(GetString("SID_CASINO_PAYOFFLOANMESSAGE_FORMAT"), {name, amount});
  if (hasLoan) return FillTextFields(GetString("SID_CASINO_UNABLETOPAYOFFLOANMESSAGE_FORMAT"), {name, amount});
  if (canTake) return FillTextFields(OFFER, {name, amount});
  return FillTextFields(GetString("SID_CASINO_LOANNOTAVAILABLE_MESSAGE_FORMAT"), {name});
}

LoanDialog::LoanDialog() : kivDialogBox(true, nullptr) { SetPicture(PICTURE, 0); }

void LoanDialog::Init() {
  kivDialogBox::Init();
  AddCasinoTitle(*this, GetString("SID_CASINO_LOANS"), TITLE_FONT, JUSTIFY_RIGHT | JUSTIFY_VCENTER);
  CasinoShell* shell = Casino();
  // In a game room the loan concerns the player whose turn the room reports; elsewhere, or when
  // the room has no active player, it concerns the shell's user. If neither is a casino player,
  // the money queries below are skipped and ButtonClicked changes no loan.
  Player* current = InGameRoom() && epoCasinoRoom ? epoCasinoRoom->GetActivePlayer() : nullptr;
  if (!current && shell) current = shell->GetUser();
  m_poPlayer = dynamic_cast<CasinoPlayer*>(current);
  if (!m_poPlayer) Assert("curPlayer", __FILE__, __LINE__);

  bool hasLoan = false;
  std::string name, amount;
  if (m_poPlayer) {
    const Money loan = m_poPlayer->GetLoanAmount();
    // Only whole dollars are compared, and the amount is shown without cents to match. For a loan
    // of 500 dollars, bankroll dollars of 500 are enough and 499 are not.
    const bool enough = m_poPlayer->GetBankrollDollars() >= loan.dollars;
    m_bCanTake = m_poPlayer->CanTakeLoan();
    hasLoan = m_poPlayer->HasLoan();
    // Repaying needs a loan, enough dollars and play outside a tournament. If one is missing, a
    // player with a loan gets the unable-to-pay heading and message.
    m_bCanRepay = hasLoan && enough && !(shell && shell->IsTournamentMode());
    name = m_poPlayer->GetName();
    amount = MoneyText(MakeMoney(loan.dollars, 0));
  }
  AddText(nullptr, HEADING, GetString(HeadingKey(hasLoan, m_bCanRepay, m_bCanTake)), HEADING_FONT, 170, 34, 199, 50, 3,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  // The height is what is left down to MESSAGE_BOTTOM: 280 - 74 = 206, so the text area stops 4
  // pixels above the buttons at 284.
  AddText(nullptr, MESSAGE, Message(hasLoan, m_bCanRepay, m_bCanTake, name.c_str(), amount.c_str()).c_str(), BODY_FONT,
          242, MESSAGE_BOTTOM - 74, 199, 74, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  // Accept appears only when there is something to accept, and it passes 0 where Cancel passes
  // Escape as its hot key.
  if (m_bCanTake || m_bCanRepay)
    AddButton(nullptr, ACCEPT_BUTTON, ACCEPT_VIEW, 215, 284, 1, GetString("SID_GENERIC_IACCEPT"), BUTTON_FONT,
              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  AddButton(nullptr, CANCEL_BUTTON, CANCEL_VIEW, 360, 284, 1, GetString("SID_GENERIC_CANCEL"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ESCAPE);
}

void LoanDialog::ButtonClicked(int id) {
  if (id != ACCEPT_BUTTON && id != CANCEL_BUTTON) return;
  if (id == ACCEPT_BUTTON && m_poPlayer) {
    // The flags worked out in Init decide here, so the action is the one the heading and message
    // described. Taking a loan is tested first.
    if (m_bCanTake)
      m_poPlayer->TakeLoan();
    else if (m_bCanRepay)
      m_poPlayer->RepayLoan(true);
  }
  if (!epoCasinoRoom) {
    Dispose();
    return;
  }
  // Unlike the out-of-money dialog, this one closes first and resumes the round only in a game
  // room. After the close only globals are used, so the order does not depend on this dialog still
  // existing.
  epoCasinoRoom->CloseLoanDialog();
  if (InGameRoom()) epoCasinoRoom->ResumeRound();
}

// ---------------------------------------------------------------------------
// The repayment notice.

RepayLoanDialog::RepayLoanDialog() : kivDialogBox(true, nullptr) { SetPicture(PICTURE, 0); }

void RepayLoanDialog::Init(const char* name) {
  kivDialogBox::Init();
  m_sName = name ? name : "";
  AddCasinoTitle(*this, GetString("SID_CASINO_LOANS"), TITLE_FONT, JUSTIFY_RIGHT | JUSTIFY_VCENTER);
  AddText(nullptr, TIME_TEXT, FillTextFields(GetString("SID_CASINO_REPAYTIME_FORMAT"), {m_sName.c_str()}).c_str(),
          HEADING_FONT, 240, 45, 199, 50, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  AddText(nullptr, MESSAGE, GetString("SID_CASINO_REPAYLOANMESSAGE"), BODY_FONT, 230, MESSAGE_BOTTOM - 95, 199, 95, 3,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  AddButton(nullptr, AGREED_BUTTON, AGREED_VIEW, 360, 284, 1, GetString("SID_CASINO_AGREED"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ENTER);
}

// The loop of the question boxes: the window's messages, this dialog's own
// steps and the room's modal doit, its drawing and the sound, and nothing of
// the round that is waiting under it.
void RepayLoanDialog::Run() {
  m_bDone = false;
  Show();
  VWindow* window = GetSurface();
  // On the headless host the messages are queued beforehand, so the loop ends when they run out
  // instead of waiting for an answer that cannot come.
  const bool scripted = &host::Current() == &host::Headless();
  // With no application or no window nothing could deliver an answer, so the loop is skipped and
  // the notice is closed at once.
  if (!gApp || !window) m_bDone = true;
  // A close request left from before the notice is not the notice's.
  if (KIVshell) KIVshell->TakeCloseRequest();
  bool closed = false;
  while (!m_bDone) {
    if (scripted && host::Headless().PendingMessages() == 0) break;
    gApp->PumpMessages();
    // The done flag is tested again because the messages just pumped may have answered the notice.
    // In that case a close request is left untaken for whoever looks for it next.
    if (!m_bDone && KIVshell && KIVshell->TakeCloseRequest()) {
      // Closing the window takes the notice as read; the close then goes on.
      closed = true;
      break;
    }
    if (!m_bDone) {
      kivPlane::Doit();
      if (g_poCurRoom) g_poCurRoom->ModalDoit();
    }
    // This part runs even when the notice has just been answered, so the last pass still draws its
    // changes; only the wait below is skipped.
    window->UpdateDirtyRects();
    host::Current().FramesDrawn(1);
    if (VSoundManager* sound = kivShell::SoundManager()) sound->Doit();
    if (!m_bDone && !scripted) host::Current().WaitForMessage(TICK_MS);
  }
  // Both breaks leave the loop with the flag still false, so it is set here. Whether the player
  // pressed the button is told by m_bAgreed alone.
  m_bDone = true;
  // Messages handled in the loop may already have disposed of the dialog, so it is closed only if
  // that has not happened.
  if (!IsDisposed()) {
    if (epoCasinoRoom && epoCasinoRoom->GetRepayLoanDialog() == this)
      epoCasinoRoom->CloseRepayLoanDialog();
    else
      Dispose();
  }
  // The request taken in the loop is handed back only after the notice is closed. It relies on a
  // local and a global, not on this dialog.
  if (closed && KIVshell) KIVshell->NoteCloseRequest();
}

void RepayLoanDialog::ButtonClicked(int id) {
  if (id != AGREED_BUTTON) return;
  m_bAgreed = true;
  m_bDone = true;
}

// Enter answers at once: no doit delivers a hot key's click while the loop
// waits for it.
void RepayLoanDialog::HandleEvent(kivEvent& event) {
  if (!event.m_bClaimed && event.m_nType == EVT_KEY_PRESS && event.m_cKey == KEY_ENTER) {
    event.m_bClaimed = true;
    ButtonClicked(AGREED_BUTTON);
    return;
  }
  kivDialogBox::HandleEvent(event);
}

// ---------------------------------------------------------------------------
// The credit-card award.

CreditCardDialog::CreditCardDialog() : kivDialogBox(true, nullptr) { SetPicture(PICTURE, 0); }

CreditCardDialog::~CreditCardDialog() {
  // The typing script holds a reference to this dialog, so it is taken off the card before the
  // dialog's members go.
  if (m_poCard) m_poCard->SetScript(nullptr);
}

void CreditCardDialog::Init(CasinoPlayer& player) {
  kivDialogBox::Init();
  m_poPlayer = &player;
  m_sName = player.GetName();
  SetCasinoTitle(*this, GetString("SID_CASINO_CREDITEXTENDED"), TITLE_FONT, 3);
  AddSeparator(*this, 204, 2, 152);
  AddSeparator(*this, 204, 2, 153);
  kivButton* ok = AddButton(nullptr, OK_BUTTON, OK_VIEW, 63, 163, 1, GetString("SID_GENERIC_OK"), BUTTON_FONT,
                            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, KEY_ENTER);
  // The button comes once the name is on the card.
  ok->Hide();
  // The bank is kept in a local so that the card number passed to the text below stays valid
  // during the call.
  const CasinoPlayerBank bank = player.GetBank();
  AddText(nullptr, NUMBER_TEXT, bank.cardNumber, CARD_FONT, 176, 15, 22, 93, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poNameText = AddText(nullptr, NAME_TEXT, "", CARD_FONT, NAME_WIDTH, 15, 22, 115, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poCard = static_cast<kivProp*>(AddView(new kivProp, -1, CARD_VIEW, 0, 0, 1, player.GetLevel(), 255, false));
}

void CreditCardDialog::Start() {
  Show();
  if (m_poCard) m_poCard->SetScript(new TypeNameScript(*this));
}

void CreditCardDialog::StartTyping() {
  m_sTyped.clear();
  m_nLettersLeft = static_cast<int32_t>(m_sName.size());
}

// Letters are taken from the front by counting down what is left. For the name "Bo" the count 2
// gives index 2 - 2 = 0, the B, and returns true if it fits; the count 1 gives index 1, the o, and
// returns false. An empty name returns false at once.
bool CreditCardDialog::TypeNextLetter() {
  if (m_nLettersLeft <= 0 || !m_poNameText) return false;
  m_sTyped += m_sName[m_sName.size() - static_cast<size_t>(m_nLettersLeft)];
  // The full width is set again before each fit, so every letter is measured against NAME_WIDTH.
  m_poNameText->SetWidth(NAME_WIDTH);
  m_poNameText->SetTextFit(m_sTyped.c_str());
  m_poNameText->Show();
  --m_nLettersLeft;
  const char* shown = m_poNameText->GetText();
  // If the text shown differs from what was typed, the name no longer fits as it stands, and
  // typing ends early.
  return m_nLettersLeft >= 1 && shown && m_sTyped == shown;
}

void CreditCardDialog::ButtonClicked(int id) {
  if (id != OK_BUTTON) return;
  m_bFinished = true;
  // Removing the script first means no further letter is typed into a dialog that is being hidden
  // and closed.
  if (m_poCard) m_poCard->SetScript(nullptr);
  Hide();
  if (epoCasinoRoom && epoCasinoRoom->GetCreditCardDialog() == this)
    epoCasinoRoom->CloseCreditCardDialog();
  else
    Dispose();
}

// State 1 cues itself again for as long as letters remain, and the state after it brings up the OK
// button. "Bo" goes through states 0, 1, 1 and 2; an empty name goes through 0, 1 and 2, so the
// button still comes.
void TypeNameScript::DoState() {
  switch (GetState()) {
    case 0:
      m_rDialog.StartTyping();
      CueIn(1, CreditCardDialog::TICKS_PER_LETTER);
      break;
    case 1: {
      const bool more = m_rDialog.TypeNextLetter();
      if (KIVshell) KIVshell->PlayOggSound(CreditCardDialog::CLICK_SOUND, nullptr, false, 5, true, 1.0f, 0.5f, nullptr);
      CueIn(more ? 1 : 2, CreditCardDialog::TICKS_PER_LETTER);
      break;
    }
    default:
      if (kivButton* ok = m_rDialog.GetButton(CreditCardDialog::OK_BUTTON)) ok->Show();
      break;
  }
}
