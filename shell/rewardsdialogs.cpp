/*
 * Runs the rewards dialog's frame: the bar, the large home buttons, the switch between pages, and
 * the warning box. Create builds the parts hidden and has to run before Open. The current page is
 * not held here but asked of the shell, so a command sets it there and ShowPage then brings pages,
 * home buttons and bar into line with it. Bar buttons go straight to HandleCommand, while clicks
 * reported to ButtonClicked are first sorted by id range between the catalogue, the checklist and
 * the rest. The balance is read afresh whenever the bar or its amount is shown.
 */
#include "shell/rewardsdialogs.h"

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/roommenus.h"
#include "shell/rewardsdisplay.h"
#include "shell/rewardtagdisplay.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int DIALOG_VIEW = 2600050;
constexpr int HELP_TOPIC = 2600000;
// Navigation buttons show picture 2580059 + their id.
constexpr int NAVIGATION_VIEW_BASE = 2580059;
constexpr int NAVIGATION_PRIORITY = 10;
constexpr int HOME_BUTTON_PRIORITY = 10;
constexpr int PAGE_PRIORITY = 3;

constexpr int AMOUNT_FONT = 78;
constexpr int AMOUNT_WIDTH = 96;
constexpr int AMOUNT_HEIGHT = 17;
constexpr int AMOUNT_X = 401;
constexpr int AMOUNT_Y = 578;
constexpr int AMOUNT_PRIORITY = 11;

// The navigation buttons in their order, and the home page's buttons with
// their pictures.
constexpr int kNavigationIds[RewardsNavigationBar::BUTTONS] = {
    REWARDS_PAGE_CATALOG,     REWARDS_PAGE_CHECKLIST, REWARDS_PAGE_LEDGER,
    REWARDS_PAGE_TOP_EARNERS, REWARDS_COMMAND_HELP,   REWARDS_COMMAND_CLOSE};
struct HomeButton {
  int id;
  int view;
};
constexpr HomeButton kHomeButtons[3] = {
    {REWARDS_PAGE_CATALOG, 2600070}, {REWARDS_PAGE_CHECKLIST, 2600072}, {REWARDS_PAGE_LEDGER, 2600071}};

// The warning.
constexpr int CHECK_BOX_VIEW = 3300201;
constexpr int BODY_FONT = 31;
constexpr int CHECK_LABEL_DX = 20;
constexpr int CHECK_RESERVE = 20;

bool IsPageShown(kivFeature* page) { return page && !page->IsHidden(); }

}  // namespace

// ---------------------------------------------------------------------------
RewardsDialogButton::RewardsDialogButton(RewardsMainDialog* dialog) : m_poDialog(dialog) {}

void RewardsDialogButton::Build(RewardsMainDialog* dialog, int id) {
  m_poDialog = dialog;
  // The picture follows from the id: the catalogue's 20001 gives 2600060, and close, 20006, gives
  // 2600065.
  dialog->AddButton(this, id, NAVIGATION_VIEW_BASE + id, 0, 0, NAVIGATION_PRIORITY, nullptr, -1, -1, -1, -1, 0);
}

// Makes a bar button light the large home button with the same id. It does nothing while the
// catalogue, checklist or ledger is up. Help, close and top earners have no large button, so
// GetHomeButton returns null for them.
void RewardsDialogButton::MouseMove(kivEvent& event) {
  kivButton::MouseMove(event);
  if (!m_poDialog || IsPageShown(m_poDialog->GetCatalog()) || IsPageShown(m_poDialog->GetChecklist()) ||
      IsPageShown(m_poDialog->GetLedger()))
    return;
  kivButton* home = m_poDialog->GetHomeButton(GetID());
  if (!home) return;
  if (ContainsEvent(event))
    home->SetCel(1);
  else if (GetID() != REWARDS_PAGE_LEDGER || !home->ContainsEvent(event))
    home->SetCel(0);
}

void RewardsDialogButton::Click() {
  if (m_poDialog) m_poDialog->HandleCommand(GetID());
}

// ---------------------------------------------------------------------------
RewardsAmountDisplay::RewardsAmountDisplay(RewardsMainDialog* dialog)
    : m_poDialog(dialog), m_poText(MakeWidgetPart(new kivText)) {
  MakeWidgetPart(this);
}

// The text is drawn on the dialog's plane but owned here.
RewardsAmountDisplay::~RewardsAmountDisplay() { delete m_poText; }

void RewardsAmountDisplay::Build(RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  m_poText->SetPlane(dialog);
  m_poText->Init("", AMOUNT_FONT, AMOUNT_WIDTH, AMOUNT_HEIGHT, AMOUNT_X, AMOUNT_Y, AMOUNT_PRIORITY,
                 JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  m_poText->Hide();
}

// Calling this again is how the figure is refreshed: the catalogue does so after a purchase. With
// no user the text is shown empty. The hidden flag is set by hand because the base Show is not
// called.
void RewardsAmountDisplay::Show() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  Rewards* rewards = user ? user->GetRewards() : nullptr;
  char amount[64] = {};
  if (shell && rewards) shell->FormatMoney(amount, sizeof amount, rewards->GetBalance(), true);
  m_poText->SetTextFit(amount);
  m_poText->Show();
  m_bHidden = false;
}

void RewardsAmountDisplay::Hide() {
  m_poText->Hide();
  m_bHidden = true;
}

// ---------------------------------------------------------------------------
RewardsNavigationBar::RewardsNavigationBar(RewardsMainDialog* dialog)
    : m_poDialog(dialog), m_poAmount(new RewardsAmountDisplay(dialog)) {
  MakeWidgetPart(this);
}

// The buttons belong to the dialog's plane.
RewardsNavigationBar::~RewardsNavigationBar() { delete m_poAmount; }

void RewardsNavigationBar::Build(RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  for (int i = 0; i < BUTTONS; ++i) {
    m_apoButtons[i] = new RewardsDialogButton(dialog);
    m_apoButtons[i]->Build(dialog, kNavigationIds[i]);
  }
  m_poAmount->Build(dialog);
  m_poAmount->Hide();
}

RewardsDialogButton* RewardsNavigationBar::GetButton(int id) const {
  for (int i = 0; i < BUTTONS; ++i)
    if (kNavigationIds[i] == id) return m_apoButtons[i];
  return nullptr;
}

// Needs Build first, since the buttons are used here without the null check that Hide makes.
void RewardsNavigationBar::Show() {
  Shell* shell = GetShell();
  const int page = shell ? shell->GetRewardsPage() : REWARDS_PAGE_HOME;
  for (int i = 0; i < BUTTONS; ++i) {
    RewardsDialogButton* button = m_apoButtons[i];
    const int id = kNavigationIds[i];
    // Ids up to 20004 are pages; help and close lie above them and keep the cels they have.
    if (id <= REWARDS_PAGE_TOP_EARNERS) {
      // The current page's button wears its second set of cels.
      if (id == page)
        button->SetCels(4, 5, 6, 7);
      else
        button->SetCels(0, 1, 2, 3);
    }
    // The button keeps its place in the arrays, so the loops and GetButton need no special case,
    // but it is not put on screen.
    if (id == REWARDS_PAGE_TOP_EARNERS)
      button->Hide();
    else
      button->Show();
  }
  m_poAmount->Show();
  m_bHidden = false;
}

void RewardsNavigationBar::Hide() {
  for (RewardsDialogButton* button : m_apoButtons)
    if (button) button->Hide();
  m_poAmount->Hide();
  m_bHidden = true;
}

// ---------------------------------------------------------------------------
RewardsTopEarnersDisplay::RewardsTopEarnersDisplay(RewardsMainDialog* dialog) : RewardsPage(dialog) {
  MakeWidgetPart(this);
}

// The picture is the same one the dialog itself uses, so this page looks like the bare dialog.
void RewardsTopEarnersDisplay::Build(RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  SetPlane(dialog);
  SetViewAndInit(DIALOG_VIEW, 0, 0, PAGE_PRIORITY, -1);
  Hide();
}

// ---------------------------------------------------------------------------
RewardsMainDialog::RewardsMainDialog()
    : kivDialogBox(true, nullptr),
      m_poCatalog(new RewardsCatalogDisplay(this)),
      m_poChecklist(new RewardsChecklistDisplay(this)),
      m_poLedger(new RewardsLedgerDisplay(this)),
      m_poTopEarners(new RewardsTopEarnersDisplay(this)),
      m_poBar(new RewardsNavigationBar(this)) {}

// The home buttons are not deleted here, as they were added to the dialog's plane by AddButton.
RewardsMainDialog::~RewardsMainDialog() {
  delete m_poCatalog;
  delete m_poChecklist;
  delete m_poLedger;
  delete m_poTopEarners;
  delete m_poBar;
}

// The index found in kHomeButtons is also the index of the button, because Create fills the array
// in the table's order.
kivButton* RewardsMainDialog::GetHomeButton(int id) const {
  for (int i = 0; i < 3; ++i)
    if (kHomeButtons[i].id == id) return m_apoHomeButtons[i];
  return nullptr;
}

void RewardsMainDialog::Create() {
  SetPicture(DIALOG_VIEW, 0);
  m_poBar->Build(this);
  m_poBar->Hide();
  for (int i = 0; i < 3; ++i) {
    m_apoHomeButtons[i] = AddButton(nullptr, kHomeButtons[i].id, kHomeButtons[i].view, 0, 0, HOME_BUTTON_PRIORITY,
                                    nullptr, -1, -1, -1, -1, 0);
    m_apoHomeButtons[i]->Hide();
  }
  m_poCatalog->Build(this);
  m_poChecklist->Build(this);
  m_poLedger->Build(this);
  m_poTopEarners->Build(this);
}

// ShowPage comes last because it hides the home buttons again when the stored page is not the home
// page.
void RewardsMainDialog::Open() {
  Show();
  m_poBar->Show();
  for (kivButton* button : m_apoHomeButtons) button->Show();
  ShowPage();
}

// Hides all four pages before showing one, so two are never up together. The home page has no
// object of its own: it is the dialog's picture with the three large buttons.
void RewardsMainDialog::ShowPage() {
  Shell* shell = GetShell();
  const int page = shell ? shell->GetRewardsPage() : REWARDS_PAGE_HOME;
  m_poCatalog->Hide();
  m_poChecklist->Hide();
  m_poLedger->Hide();
  m_poTopEarners->Hide();
  switch (page) {
    case REWARDS_PAGE_CATALOG:
      m_poCatalog->Show();
      break;
    case REWARDS_PAGE_CHECKLIST:
      m_poChecklist->Show();
      break;
    case REWARDS_PAGE_LEDGER:
      m_poLedger->Show();
      break;
    case REWARDS_PAGE_TOP_EARNERS:
      m_poTopEarners->Show();
      break;
    default:
      break;
  }
  for (kivButton* button : m_apoHomeButtons) {
    if (page == REWARDS_PAGE_HOME) {
      // Clears a highlight that the pointer on a bar button may have left.
      button->SetCel(0);
      button->Show();
    } else {
      button->Hide();
    }
  }
  m_poBar->Show();
}

// Catalogue and checklist ids are passed on only while their page is shown; otherwise they raise
// an assertion and are dropped. All other ids, the ledger's small ones included, go to
// HandleCommand.
void RewardsMainDialog::ButtonClicked(int id) {
  if (id >= 2000 && id <= 2014) {
    if (m_poCatalog->IsHidden())
      Assert("false", __FILE__, __LINE__);
    else
      m_poCatalog->HandleCommand(id);
    return;
  }
  if (id == 3000 || id == 3001) {
    if (m_poChecklist->IsHidden())
      Assert("false", __FILE__, __LINE__);
    else
      m_poChecklist->HandleCommand(id);
    return;
  }
  HandleCommand(id);
}

void RewardsMainDialog::HandleCommand(int id) {
  Shell* shell = GetShell();
  // Ids below 20000 that get this far can only mean something to the ledger, whose sort ids are 0
  // to 2 and page ids 1000 to 1003. On another page they are ignored.
  if (id < REWARDS_PAGE_HOME) {
    if (shell && shell->GetRewardsPage() == REWARDS_PAGE_LEDGER) m_poLedger->HandleCommand(id);
    return;
  }
  switch (id) {
    case REWARDS_COMMAND_CLOSE: {
      if (shell) shell->SaveUser();
      Room* room = GetCurrentRoom();
      // The notice shows the balance as it is now.
      if (room && room->GetRewardNotice()) room->GetRewardNotice()->Show();
      if (room) room->CloseRewardsDialog();
      // Leaves before ShowPage, which would put the page and the bar up again on a dialog just
      // closed.
      return;
    }
    case REWARDS_COMMAND_HELP:
      OpenHelpFile(HELP_TOPIC);
      return;
    default:
      break;
  }
  // A page's button works as a toggle: 20002 opens the ledger, and pressed again while the ledger
  // is current it sets 20000, the home page.
  if (id <= REWARDS_PAGE_TOP_EARNERS && shell)
    shell->SetRewardsPage(shell->GetRewardsPage() == id ? REWARDS_PAGE_HOME : id);
  ShowPage();
}

// ---------------------------------------------------------------------------
RewardsWarningDialog::RewardsWarningDialog() : kivMessageBox(true, nullptr) {}
RewardsWarningDialog::~RewardsWarningDialog() = default;

// Call this before Ask. It also chooses which warning is asked: without it the undo text appears
// and there is no box.
void RewardsWarningDialog::AddDontShowAgain(bool hint) {
  m_bHint = hint;
  m_poDontShowAgain = AddCheckBox(nullptr, ID_DONT_SHOW_AGAIN, CHECK_BOX_VIEW, 20, 95, 2,
                                  GetString("SID_SHELL_REWARDS_WARN_DONTSHOWAGAIN"), BODY_FONT, BODY_FONT, BODY_FONT,
                                  -1, CHECK_LABEL_DX, 0);
  m_poDontShowAgain->Hide();
  SetTextOffsetY(CHECK_RESERVE);
}

// The tick counts only together with OK; after Cancel the setting stays as it was and the next
// warning comes with its box again. The choice is saved at once, not left until the dialog closes.
int RewardsWarningDialog::Ask() {
  if (m_poDontShowAgain) m_poDontShowAgain->Show();
  DoModal(GetString("SID_GENERIC_WARNING"),
          GetString(m_bHint ? "SID_SHELL_REWARDS_WARN_HINT" : "SID_SHELL_REWARDS_WARN_UNDO"), 1, -1);
  const int result = GetResult();
  // OK with the box ticked: no more warnings for this player.
  if (result == 1 && m_poDontShowAgain && m_poDontShowAgain->IsChecked()) {
    Shell* shell = GetShell();
    if (Player* user = shell ? shell->GetUser() : nullptr) {
      user->GetSettings().m_bShowRewardsWarning = 0;
      user->Save();
    }
  }
  return result;
}

// Without this test a click on the box would reach the message box's own handler like one of its
// answer buttons.
void RewardsWarningDialog::ButtonClicked(int id) {
  // The box only ticks; the buttons answer.
  if (id == ID_DONT_SHOW_AGAIN) return;
  kivMessageBox::ButtonClicked(id);
}
