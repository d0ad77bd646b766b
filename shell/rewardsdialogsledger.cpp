// The rewards dialog's ledger page.
#include <algorithm>
#include <cstdio>

#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/rewardsdialogs.h"
#include "shell/rewardspages.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

using rewardspages::KEY_LEFT;
using rewardspages::KEY_RIGHT;
using rewardspages::PlayPageSound;
using rewardspages::User;

constexpr int PAGE_VIEW = 2600150;
constexpr int PAGE_PRIORITY = 3;
constexpr int FIRST_COLUMN_VIEW = 2600151;
constexpr int FIRST_PAGE_BUTTON_VIEW = 2600154;
constexpr int BUTTON_PRIORITY = 5;
constexpr int TEXT_FONT = 156;
constexpr int TEXT_HEIGHT = 16;
constexpr int TEXT_PRIORITY = 10;
constexpr int FIRST_ROW_Y = 116;
constexpr int ROW_STEP = 20;
// Twenty entries make a block, as in Rewards::ReadLedger, so this is the most rows that Reload can
// get back from it.
constexpr int MAX_ENTRIES = RewardsLedgerDisplay::MAX_BLOCKS * 20;

constexpr int LEFT_MIDDLE = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int RIGHT_MIDDLE = JUSTIFY_RIGHT | JUSTIFY_VCENTER;

struct Column {
  int width;
  int x;
  int justification;
};
// Ordered date, text, amount, the order in which ShowRows fills the three texts of a line. The
// amounts are set to the right so that their last digits line up.
constexpr Column kColumns[3] = {{120, 110, LEFT_MIDDLE}, {325, 238, LEFT_MIDDLE}, {120, 569, RIGHT_MIDDLE}};

Rewards* UserRewards() {
  Player* user = User();
  return user ? user->GetRewards() : nullptr;
}

// The player's sort column, kept within the three columns.
int SortKey(Player* user) {
  const int key = user ? user->GetSettings().m_nChecklistSortColumn : 0;
  // A stored column outside 0 to 2 counts as column 0, the date. SortLedgerRows falls back in the
  // same way, so a click is compared with the column the rows are really sorted by.
  return key >= 0 && key <= 2 ? key : 0;
}

}  // namespace

RewardsLedgerDisplay::RewardsLedgerDisplay(RewardsMainDialog* dialog) : RewardsPage(dialog) { MakeWidgetPart(this); }

RewardsLedgerDisplay::~RewardsLedgerDisplay() { FreeRows(); }

// Both pointers go back to null, so a second call does no harm and ShowRows finds no rows to read.
void RewardsLedgerDisplay::FreeRows() {
  delete[] m_pEntries;
  m_pEntries = nullptr;
  delete[] m_pRows;
  m_pRows = nullptr;
}

// Makes each part once and leaves it hidden; Show fills and reveals them. The places are fixed
// here, so later calls change texts and visibility and leave positions alone.
void RewardsLedgerDisplay::Build(RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  SetPlane(dialog);
  SetViewAndInit(PAGE_VIEW, 0, 0, PAGE_PRIORITY, -1);
  kivView::Hide();
  // The column ids serve as array index and as view offset too, so they have to stay consecutive.
  for (int id = ID_SORT_DATE; id <= ID_SORT_AMOUNT; ++id) {
    m_apoColumns[id] =
        dialog->AddButton(nullptr, id, FIRST_COLUMN_VIEW + id, 0, 0, BUTTON_PRIORITY, nullptr, -1, -1, -1, -1, 0);
    m_apoColumns[id]->Hide();
  }
  m_poBalance = dialog->AddText(nullptr, -1, "", TEXT_FONT, 100, TEXT_HEIGHT, 589, 54, TEXT_PRIORITY, RIGHT_MIDDLE, -1);
  m_poBalance->Hide();
  m_poName = dialog->AddText(nullptr, -1, "", TEXT_FONT, 150, TEXT_HEIGHT, 325, 41, TEXT_PRIORITY, LEFT_MIDDLE, -1);
  m_poName->Hide();
  for (int i = 0; i < 4; ++i) {
    // The four page buttons take consecutive ids from ID_BACK_TEN. Show, IsPageButtonDisabled and
    // the step table in HandleCommand rely on the same numbering.
    kivButton* button = dialog->AddButton(nullptr, ID_BACK_TEN + i, FIRST_PAGE_BUTTON_VIEW + i, 0, 0, BUTTON_PRIORITY,
                                          nullptr, -1, -1, -1, -1, 0);
    // The arrow keys and the repeat while held belong to the single steps; the steps of ten get
    // neither.
    if (ID_BACK_TEN + i == ID_BACK_ONE || ID_BACK_TEN + i == ID_ON_ONE) {
      button->SetHotKey(ID_BACK_TEN + i == ID_BACK_ONE ? KEY_LEFT : KEY_RIGHT);
      button->SetRepeat(20, 5);
    }
    button->Hide();
    m_apoPageButtons[i] = button;
  }
  m_poPageText = dialog->AddText(nullptr, -1, "", TEXT_FONT, 150, TEXT_HEIGHT, 325, 525, TEXT_PRIORITY,
                                 JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poPageText->Hide();
  for (int line = 0; line < ROWS_PER_PAGE; ++line)
    for (int column = 0; column < 3; ++column) {
      const Column& c = kColumns[column];
      m_apoRowTexts[line][column] = dialog->AddText(nullptr, -1, "", TEXT_FONT, c.width, TEXT_HEIGHT, c.x,
                                                    FIRST_ROW_Y + ROW_STEP * line, TEXT_PRIORITY, c.justification, -1);
      m_apoRowTexts[line][column]->Hide();
    }
}

// A negative row count (nothing read yet) is taken as 0. Since division drops the fraction toward
// zero, (0 - 1) / ROWS_PER_PAGE is 0 when a page holds several rows, so an empty ledger still has
// one page. A full page plus one row gives 2.
int RewardsLedgerDisplay::GetPageCount() const { return (std::max(m_nRows, 0) - 1) / ROWS_PER_PAGE + 1; }

// Passing -1 asks for the last page, which SortRows uses for ascending order. One step back from
// page 1 gives 0, which the lower limit turns into 1 again.
void RewardsLedgerDisplay::SetPage(int page) {
  // Past the last page (a hot key held on the last page) is the last page.
  if (page > MAX_PAGES || page == -1 || page > GetPageCount()) page = GetPageCount();
  m_nPage = std::max(page, 1);
}

// Compares the file's length with the number of rows held, without reading any line. A negative
// m_nRows means nothing was read yet. Beyond MAX_ENTRIES the row count stays at its limit and
// can't reveal a new line, so such a ledger counts as changed each time.
bool RewardsLedgerDisplay::IsLedgerChanged() {
  Rewards* rewards = UserRewards();
  if (!rewards) {
    Assert("host", __FILE__, __LINE__);
    return false;
  }
  FILE* file = rewards->OpenLedgerFile("rb");
  if (!file) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  long length = 0;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  FileClose(file);
  // A file shorter than its header gives 0, and an unfinished last line is dropped by the
  // division. With a header of 5 and lines of 24 bytes, a length of 87 gives 82 / 24 = 3 entries.
  const long entries = std::max(0L, length - static_cast<long>(Rewards::LEDGER_HEADER_SIZE)) /
                       static_cast<long>(RewardsLedgerEntry::FILE_SIZE);
  return m_nRows < 0 || m_nRows < std::min<long>(entries, MAX_ENTRIES) || entries > MAX_ENTRIES;
}

// The old arrays must go first, because ReadLedger and BuildLedgerRows overwrite the pointers they
// are given. Sorting comes last and also chooses the page.
void RewardsLedgerDisplay::Reload() {
  FreeRows();
  Rewards* rewards = UserRewards();
  if (!rewards) {
    Assert("host", __FILE__, __LINE__);
    // Zero rather than a negative count: the page then stands as read and empty.
    m_nRows = 0;
    return;
  }
  m_nRows = rewards->ReadLedger(&m_pEntries, MAX_BLOCKS);
  Rewards::BuildLedgerRows(m_pEntries, &m_pRows, m_nRows);
  SortRows();
}

// Reorders the rows already in memory, so a click on a column needs no file access.
void RewardsLedgerDisplay::SortRows() {
  Player* user = User();
  Rewards::SortLedgerRows(m_pRows, std::max(m_nRows, 0));
  const bool descending = user && user->GetSettings().m_nChecklistSortDirection != 0;
  // Goes to the end where the greatest values stand: page 1 when descending, the last page when
  // ascending. Sorted by date, that is where the newest lines are.
  SetPage(descending ? 1 : -1);
}

void RewardsLedgerDisplay::ShowRows() {
  Shell* shell = GetShell();
  char text[128];
  std::snprintf(text, sizeof text, GetString("SID_SHELL_REWARDS_LEDGERPAGE"), m_nPage, GetPageCount());
  m_poPageText->SetText(text);
  m_poPageText->Show();
  const int first = (m_nPage - 1) * ROWS_PER_PAGE;
  for (int line = 0; line < ROWS_PER_PAGE; ++line) {
    const int index = first + line;
    kivText** texts = m_apoRowTexts[line];
    // Lines past the last row are hidden, otherwise a short last page would keep showing rows of
    // the page before it.
    if (!m_pRows || index >= m_nRows) {
      for (int column = 0; column < 3; ++column) texts[column]->Hide();
      continue;
    }
    const RewardsLedgerRow& row = m_pRows[index];
    // A time the calendar cannot show leaves the date empty.
    char date[32] = {};
    if (row.time >= 0) {
      const host::LocalTime when = host::ToLocalTime(row.time);
      if (when.year >= 1970 && when.year <= 9999)
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", when.month, when.day, when.year);
    }
    char amount[64] = {};
    if (shell) shell->FormatMoney(amount, sizeof amount, row.amount, false);
    texts[0]->SetText(date);
    texts[1]->SetText(row.text);
    texts[2]->SetText(amount);
    for (int column = 0; column < 3; ++column) texts[column]->Show();
  }
}

// A step of ten is offered when it lands on a real page. With 25 pages, page 15 can still go on to
// 25, while page 16 is greater than 25 - 10 and can't.
bool RewardsLedgerDisplay::IsPageButtonDisabled(int id) const {
  switch (id) {
    case ID_BACK_TEN:
      return m_nPage <= 10;
    case ID_BACK_ONE:
      return m_nPage == 1;
    case ID_ON_TEN:
      return m_nPage > GetPageCount() - 10;
    case ID_ON_ONE:
      return m_nPage == GetPageCount();
    default:
      return false;
  }
}

void RewardsLedgerDisplay::Show() {
  Shell* shell = GetShell();
  Player* user = User();
  if (!shell || !user) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  // Has to be read before kivView::Show below, which ends the hidden state.
  const bool wasHidden = IsHidden();
  // The file is looked at when the page appears, not on the redraws that HandleCommand asks for,
  // so turning a page or sorting doesn't open it.
  const bool changed = wasHidden && IsLedgerChanged();
  kivView::Show();
  for (kivButton* column : m_apoColumns) {
    column->SetCels(0, 1, 2, 3);
    column->Show();
  }
  char balance[64] = {};
  if (Rewards* rewards = user->GetRewards()) shell->FormatMoney(balance, sizeof balance, rewards->GetBalance(), false);
  m_poBalance->SetText(balance);
  m_poBalance->Show();
  m_poName->SetText(shell->GetPlayerName(0));
  m_poName->Show();
  if (changed) Reload();
  ShowRows();
  for (int i = 0; i < 4; ++i) {
    kivButton* button = m_apoPageButtons[i];
    button->SetCels(0, 1, 2, 3);
    // Set after Reload, which may have changed both the page and the page count this answer
    // depends on.
    button->SetEnabled(!IsPageButtonDisabled(ID_BACK_TEN + i));
    button->Show();
  }
}

// The rows and the current page are kept, so the next Show can use them again if the ledger hasn't
// grown.
void RewardsLedgerDisplay::Hide() {
  kivView::Hide();
  for (kivButton* column : m_apoColumns)
    if (column) column->Hide();
  for (kivButton* button : m_apoPageButtons)
    if (button) button->Hide();
  for (kivText* text : {m_poBalance, m_poName, m_poPageText})
    if (text) text->Hide();
  for (auto& line : m_apoRowTexts)
    for (kivText* text : line)
      if (text) text->Hide();
}

// Changes the settings or the page first and then redraws through Show, which also happens for an
// id not handled here.
void RewardsLedgerDisplay::HandleCommand(int id) {
  Player* user = User();
  if (!user) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  GameSettings& settings = user->GetSettings();
  switch (id) {
    case ID_SORT_DATE:
    case ID_SORT_TEXT:
    case ID_SORT_AMOUNT:
      // A click on the column in use turns the order round; a click on another column starts it
      // ascending.
      if (id == SortKey(user)) {
        settings.m_nChecklistSortDirection = settings.m_nChecklistSortDirection != 0 ? 0 : 1;
      } else {
        settings.m_nChecklistSortColumn = id;
        settings.m_nChecklistSortDirection = 0;
      }
      SortRows();
      break;
    case ID_BACK_TEN:
    case ID_BACK_ONE:
    case ID_ON_TEN:
    case ID_ON_ONE: {
      // Indexed by the distance from ID_BACK_TEN: back ten, back one, on ten, on one. SetPage
      // keeps the result within the pages.
      static const int kSteps[4] = {-10, -1, 10, 1};
      PlayPageSound();
      SetPage(m_nPage + kSteps[id - ID_BACK_TEN]);
      break;
    }
    default:
      break;
  }
  Show();
}
