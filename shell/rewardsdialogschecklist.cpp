// The rewards dialog's checklist page.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "kivlib/kivfont.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/rewardsdialogs.h"
#include "shell/rewardspages.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

using rewardspages::KEY_LEFT;
using rewardspages::KEY_RIGHT;
using rewardspages::PlayPageSound;
using rewardspages::User;

constexpr int DISPLAY_VIEW = 2600100;
constexpr int DISPLAY_PRIORITY = 5;
constexpr int TAB_LEFT_VIEW = 2600101;
constexpr int TAB_RIGHT_VIEW = 2600102;
// The turn buttons use TURN_VIEW + side, so this id and the next one, 2600104, are both taken.
constexpr int TURN_VIEW = 2600103;
constexpr int TURN_PRIORITY = 30;
constexpr int CHECK_VIEW = 2600105;
constexpr int DIGIT_BACKGROUND_VIEW = 2600106;
constexpr int TEXT_PRIORITY = 8;
constexpr int CENTRE_TOP = JUSTIFY_CENTER | JUSTIFY_TOP;

constexpr int FONT_TAB = 162;
constexpr int FONT_DESCRIPTION = 163;
constexpr int FONT_NAME = 164;
constexpr int FONT_AMOUNT = 165;
constexpr int FONT_TITLE = 166;
constexpr int FONT_TITLE_COMPLETE = 167;

// A row's name line, whose right end the amount shares, and the space kept
// between a name and its amount.
constexpr int NAME_WIDTH = 225;
constexpr int NAME_GAP = 6;

// A page's height and what a row takes of it.
constexpr int PAGE_HEIGHT = 400;
// Rows start at 74 and have 400 to fill, so they end near 474. BuildPageTable lets a last row
// overrun by up to 14, which reaches 488, where the "continued" line stands.
constexpr int FIRST_ROW_Y = 74;

// A description as laid out: "MISSING" (and a fault) when there is none.
const char* Description(int32_t trigger) {
  // Gives non-null text in either case, so BuildPageTable can measure a trigger that has no
  // description; "MISSING" then counts as a three-line row.
  Shell* shell = GetShell();
  const char* text = shell ? shell->GetRewardDescription(trigger) : nullptr;
  if (text) return text;
  Assert("false", __FILE__, __LINE__);
  return "MISSING";
}

// Makes an empty, hidden text on the plane. The Show methods fill it in, and the row texts, made
// at 0,0, are also moved into place there.
kivText* HiddenText(kivPlane* plane, int font, int width, int height, int x, int y, int justification) {
  kivText* text = plane->AddText(nullptr, -1, "", font, width, height, x, y, TEXT_PRIORITY, justification, -1);
  text->Hide();
  return text;
}

// The first trigger id a game's descriptor knows; 0 when none.
int32_t FirstTrigger(RoomInterface* game) {
  // Ids start at 1, which leaves 0 free to mean "none". A trigger counts as known when the game
  // has a name for it.
  for (int32_t id = 1; id < REWARDS_CHECKLIST_SIZE; ++id)
    if (game->GetRewardName(id)) return id;
  return 0;
}

// A game's abbreviation on a tab: its checklist text, or its name.
std::string TabLabel(int game) {
  Shell* shell = GetShell();
  RoomInterface* descriptor = shell ? shell->GetRoomInterface(game) : nullptr;
  const char* text = descriptor ? descriptor->GetRewardChecklistText(0) : nullptr;
  // Zero-filled so that it reads as an empty string if nothing is written to it. The label copies
  // the text before this buffer goes out of scope.
  char name[128] = {};
  if (!text && shell) {
    shell->GetGameName(game, name, sizeof name);
    text = name;
  }
  std::string label(text ? text : "");
  // At most three characters are kept, so "Poker" becomes "POK"; shorter text stays whole.
  label = label.substr(0, 3);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------
RewardsChecklistItem::RewardsChecklistItem() { MakeWidgetPart(this); }
RewardsChecklistItem::~RewardsChecklistItem() = default;

// Creates the row's parts once, hidden and at 0,0. It must run before Show, which uses them
// without null checks and reuses them for whichever trigger the row is given.
void RewardsChecklistItem::Build(int index, RewardsChecklistDisplay* display) {
  m_poDisplay = display;
  m_nIndex = index;
  kivPlane* plane = display->GetDialog();
  m_poName = HiddenText(plane, FONT_NAME, NAME_WIDTH, 19, 0, 0, JUSTIFY_LEFT);
  m_poDescription = HiddenText(plane, FONT_DESCRIPTION, 225, 80, 0, 0, JUSTIFY_LEFT);
  m_poAmount = HiddenText(plane, FONT_AMOUNT, 100, 19, 0, 0, JUSTIFY_RIGHT);
  m_poCheck = plane->AddView(nullptr, -1, CHECK_VIEW, 0, 0, 6, 0, 255, false);
  m_poCheck->Hide();
  for (kivText*& digit : m_apoDigits) digit = HiddenText(plane, FONT_TITLE, 18, 26, 0, 0, JUSTIFY_LEFT | JUSTIFY_TOP);
  m_poDigitBackground = plane->AddView(nullptr, -1, DIGIT_BACKGROUND_VIEW, 0, 0, 7, 0, 255, false);
  m_poDigitBackground->Hide();
}

// Fills the row for one trigger at height y and returns the y where the next row starts. Odd page
// numbers are left pages and even ones right pages, which selects every x used here.
int RewardsChecklistItem::Show(int32_t trigger, int page, int y) {
  Shell* shell = GetShell();
  Player* user = User();
  const bool right = page % 2 == 0;
  const char* name = shell ? shell->GetRewardName(trigger) : nullptr;
  char amount[64] = {};
  if (shell) shell->FormatMoney(amount, sizeof amount, shell->GetRewardValue(trigger, false), true);
  m_poAmount->MoveTo(right ? 583 : 246, y);
  m_poAmount->SetTextFit(amount);
  m_poAmount->Show();
  // The amount stands right-aligned at the end of the name's line: the name
  // is cut short of it rather than run into it.
  m_poName->SetWidth(NAME_WIDTH - m_poAmount->GetTextWidth() - NAME_GAP);
  m_poName->MoveTo(right ? 458 : 121, y);
  m_poName->SetTextFit(name ? name : "");
  m_poName->Show();
  // Asks the shell directly rather than through Description(), because a row without a description
  // hides that text instead of showing "MISSING".
  const char* description = shell ? shell->GetRewardDescription(trigger) : nullptr;
  if (!description) {
    Assert("false", __FILE__, __LINE__);
    m_poDescription->Hide();
    return y;
  }
  m_poDescription->MoveTo(right ? 459 : 122, y + 19);
  m_poDescription->SetText(description);
  m_poDescription->Show();
  const int count = user && user->GetRewards() ? user->GetRewards()->GetTriggerCount(trigger) : 0;
  const int x = right ? 685 : 46;
  for (kivView* view : {m_poCheck, m_poDigitBackground}) {
    view->MoveTo(x, y);
    // Both views show cel 0 until the reward has been earned at least once, and their last cel
    // from then on.
    view->SetCel(count > 0 ? view->GetLastCel() : 0);
    view->Show();
  }
  // Splits the count into hundreds, tens and units: 47 gives 0, 4, 7, with the leading zero shown.
  // The min keeps the hundreds to a single digit. A count of zero shows no digits at all.
  const int digits[3] = {std::min(count / 100, 9), (count % 100) / 10, count % 10};
  for (int i = 0; i < 3; ++i) {
    if (count <= 0) {
      m_apoDigits[i]->Hide();
      continue;
    }
    m_apoDigits[i]->SetNumber(digits[i]);
    m_apoDigits[i]->MoveTo(x + 14 + 16 * i, y + 15);
    m_apoDigits[i]->Show();
  }
  // Row height is 19 for the name, 12 per description line and a gap of 24, so three lines take
  // 79. BuildPageTable subtracts the same sum; change both together or rows will no longer fit the
  // pages planned for them.
  return y + 19 + 12 * RewardsChecklistDisplay::DescriptionLines(description) + 24;
}

void RewardsChecklistItem::Hide() {
  kivView::Hide();
  // The casts give the list one common element type, since texts and views are different classes.
  for (kivFeature* part : {static_cast<kivFeature*>(m_poName), static_cast<kivFeature*>(m_poDescription),
                           static_cast<kivFeature*>(m_poAmount), static_cast<kivFeature*>(m_poCheck),
                           static_cast<kivFeature*>(m_poDigitBackground)})
    if (part) part->Hide();
  for (kivText* digit : m_apoDigits)
    if (digit) digit->Hide();
}

// ---------------------------------------------------------------------------
RewardsChecklistTab::RewardsChecklistTab() = default;

// The page is the left page of a spread, even when the tab's game begins on the right one. A
// secondGame of -1 means the tab stands for one game only.
void RewardsChecklistTab::Build(int index, int firstGame, int secondGame, int page, RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  m_nIndex = index;
  m_aGames[0] = firstGame;
  m_aGames[1] = secondGame;
  m_nPage = page;
  dialog->AddButton(this, index, TAB_LEFT_VIEW, 0, 0, index + 10, nullptr, -1, -1, -1, -1, 0);
  // The base Hide is enough here, as the label is only made on the next line.
  kivButton::Hide();
  m_poLabel = dialog->AddText(nullptr, -1, "", FONT_TAB, 33, 28, 0, 0, index + 11, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poLabel->Hide();
}

// Places the tab for the open spread: tabs for later spreads go to the right edge, the others to
// the left. It has to run again whenever the spread changes.
void RewardsChecklistTab::ShowTab(int tabs, int spread) {
  // One tab alone stands at the top.
  const int step = tabs > 1 ? 500 / (tabs - 1) : 0;
  const bool right = m_nPage > spread;
  int priority;
  if (right) {
    SetView(TAB_RIGHT_VIEW);
    // Priorities fall with the index on the right and rise with it on the left. With five tabs,
    // index 4 gets 11 on the right but 14 on the left.
    priority = tabs - m_nIndex + 10;
    Enable();
  } else {
    SetView(TAB_LEFT_VIEW);
    priority = m_nIndex + 10;
    // The tab of the open spread is disabled, as clicking it would lead nowhere new. The
    // right-hand branch enables its tab again because an earlier spread may have left it disabled.
    SetEnabled(m_nPage != spread);
  }
  SetPriority(priority);
  const int y = step * m_nIndex;
  MoveTo(0, y);
  kivButton::Show();
  std::string label = TabLabel(m_aGames[0]);
  const bool two = m_aGames[1] >= 0;
  if (two) label.append("\n").append(TabLabel(m_aGames[1]));
  m_poLabel->SetText(label.c_str());
  m_poLabel->SetHeight(two ? 40 : 28);
  // A two-line label is 12 taller than a one-line label, so it starts 6 higher to keep the same
  // middle.
  m_poLabel->MoveTo(right ? 760 : 9, y + (two ? 15 : 21));
  m_poLabel->SetPriority(priority + 1);
  m_poLabel->Show();
}

void RewardsChecklistTab::Hide() {
  kivButton::Hide();
  if (m_poLabel) m_poLabel->Hide();
}

void RewardsChecklistTab::Click() {
  Player* user = User();
  if (!user || !m_poDialog) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  // The page must be stored before the checklist is shown, because Show takes the spread to draw
  // from this setting.
  user->GetSettings().m_nChecklistPage = m_nPage;
  PlayPageSound();
  m_poDialog->GetChecklist()->Show();
}

// ---------------------------------------------------------------------------
RewardsChecklistDisplay::RewardsChecklistDisplay(RewardsMainDialog* dialog) : RewardsPage(dialog) {
  MakeWidgetPart(this);
  // The rows are created here but have no parts until Build runs. The destructor deletes them.
  for (RewardsChecklistItem*& row : m_apoRows) row = new RewardsChecklistItem;
}

RewardsChecklistDisplay::~RewardsChecklistDisplay() {
  for (RewardsChecklistItem* row : m_apoRows) delete row;
}

// Estimates the line count from the length alone, without measuring the font. Anything under 128
// characters, null included, counts as 3 lines; 128 gives 4 and 170 gives 5. Paging and drawing
// both rely on this figure, so it must stay the same for both.
int RewardsChecklistDisplay::DescriptionLines(const char* description) {
  const int length = static_cast<int>(std::strlen(description ? description : ""));
  return length < 128 ? 3 : length / 32;
}

// Divides each game's triggers into pages by simulating the row heights that Show will use. A game
// always starts a new page, and games without triggers get none.
void RewardsChecklistDisplay::BuildPageTable() {
  m_aPages.clear();
  Shell* shell = GetShell();
  if (!shell) return;
  for (int game = 0; game < shell->GetNumberOfGameRooms(); ++game) {
    RoomInterface* descriptor = shell->GetRoomInterface(game);
    const int32_t count = descriptor ? descriptor->GetNumRewardTriggers() : 0;
    if (count <= 0) continue;
    // Each game's rows carry its own ids, whatever rows before it lack.
    const int32_t first = FirstTrigger(descriptor);
    if (first <= 0) continue;
    // The ids are taken to be consecutive: a first id of 5 and a count of 3 give 5 to 7.
    const int32_t last = first + count - 1;
    Page page{game, first, last, true};
    int remaining = PAGE_HEIGHT;
    for (int32_t trigger = first; trigger <= last; ++trigger) {
      const int lines = DescriptionLines(Description(trigger));
      // Space left under this row, not counting the gap of 24 below it, which may run off the
      // page. Three-line rows need 55 and use up 79, so after five of them 5 remains, the sixth
      // gives -50, and it opens the next page.
      const int left = remaining - (12 * lines + 19);
      // For example, four three-line rows leave 84; a six-line row needs 91, giving -7, and is
      // still accepted as the page's last.
      if (left < 0 && left > -15) {
        // It still fits, just: it ends the page.
        page.lastTrigger = trigger;
        m_aPages.push_back(page);
        page = Page{game, trigger + 1, last, false};
        remaining = PAGE_HEIGHT;
        // Trigger ids here are above 0, so a first trigger of 0 marks that no page is pending, and
        // the check after the loop then adds none.
        if (trigger == last) page.firstTrigger = 0;
        continue;
      }
      // A page's first row stays on it, however long: no page is empty.
      if (left <= -15 && trigger > page.firstTrigger) {
        page.lastTrigger = trigger - 1;
        m_aPages.push_back(page);
        page = Page{game, trigger, last, false};
        remaining = PAGE_HEIGHT;
      }
      // When an oversized first row was kept, this leaves the remainder far enough below zero that
      // the next row is sure to start a new page.
      remaining -= 12 * lines + 43;
    }
    if (page.firstTrigger != 0) {
      page.lastTrigger = last;
      m_aPages.push_back(page);
    }
  }
}

// Makes one tab for each spread on which a game begins, so it needs the finished page table. If A
// fills pages 1 to 3 and B starts on page 4, the tabs open spreads 1 and 3.
void RewardsChecklistDisplay::BuildTabs() {
  m_nTabs = 0;
  for (int left = 1; left <= GetPageCount(); left += SPREAD) {
    const bool leftBegins = GetPage(left).firstOfGame;
    // An odd page count leaves the last spread without a right page, so the bound is checked
    // before GetPage is called.
    const bool rightBegins = left + 1 <= GetPageCount() && GetPage(left + 1).firstOfGame;
    if (!leftBegins && !rightBegins) continue;
    // Once the tab array is full, later games get no tab, but the turn buttons still reach their
    // pages.
    if (m_nTabs == MAX_TABS) {
      Assert("false", __FILE__, __LINE__);
      break;
    }
    const int first = leftBegins ? GetPage(left).game : GetPage(left + 1).game;
    const int second = leftBegins && rightBegins ? GetPage(left + 1).game : -1;
    m_apoTabs[m_nTabs] = new RewardsChecklistTab;
    m_apoTabs[m_nTabs]->Build(m_nTabs, first, second, left, m_poDialog);
    ++m_nTabs;
  }
}

void RewardsChecklistDisplay::Build(RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  BuildPageTable();
  SetPlane(dialog);
  SetViewAndInit(DISPLAY_VIEW, 0, 0, DISPLAY_PRIORITY, -1);
  kivView::Hide();
  for (int side = 0; side < SPREAD; ++side) {
    // Side 0 is the previous button and side 1 the next one. HandleCommand tells them apart by id,
    // so ID_NEXT has to equal ID_PREVIOUS + 1.
    kivButton* turn = dialog->AddButton(nullptr, ID_PREVIOUS + side, TURN_VIEW + side, 0, 0, TURN_PRIORITY, nullptr,
                                        -1, -1, -1, -1, side == 0 ? KEY_LEFT : KEY_RIGHT);
    turn->SetRepeat(20, 5);
    turn->Hide();
    m_apoTurn[side] = turn;
    m_apoTitle[side] = HiddenText(dialog, FONT_TITLE, 253, 26, 81 + 371 * side, 23, CENTRE_TOP);
    m_apoSubtitle[side] = HiddenText(dialog, FONT_NAME, 260, 19, 78 + 374 * side, 44, CENTRE_TOP);
    m_apoExplanation[side][0] = HiddenText(dialog, FONT_DESCRIPTION, 253, 19, 84 + 369 * side, 517, CENTRE_TOP);
    m_apoExplanation[side][1] = HiddenText(dialog, FONT_DESCRIPTION, 253, 19, 84 + 369 * side, 529, CENTRE_TOP);
    m_apoContinued[side] = HiddenText(dialog, FONT_DESCRIPTION, 253, 19, 84 + 369 * side, 488, CENTRE_TOP);
  }
  for (int i = 0; i < ROWS; ++i) m_apoRows[i]->Build(i, this);
  BuildTabs();
}

// Returns the left, odd page of the open spread. With six pages, a stored 9 is clamped to 6 and
// gives 5. The stored setting itself is not changed here.
int RewardsChecklistDisplay::GetCurrentPage() const {
  Player* user = User();
  int page = user ? user->GetSettings().m_nChecklistPage : 1;
  // A stored page outside the book opens its nearest spread.
  page = std::clamp(page, 1, std::max(GetPageCount(), 1));
  return page % 2 == 0 ? page - 1 : page;
}

// Redraws the whole spread from the stored page. Tabs and turn buttons only change that setting
// and then call this.
void RewardsChecklistDisplay::Show() {
  Shell* shell = GetShell();
  Player* user = User();
  if (!shell || !user) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  const int spread = GetCurrentPage();
  user->GetSettings().m_nChecklistPage = spread;
  kivView::Show();
  // Counts across both sides: the left page takes the first rows, the right page carries on from
  // there, and whatever is left over is hidden at the end.
  int row = 0;
  for (int side = 0; side < SPREAD; ++side) {
    const int number = spread + side;
    const bool exists = number <= GetPageCount();
    kivText* title = m_apoTitle[side];
    kivText* subtitle = m_apoSubtitle[side];
    if (!exists) {
      title->Hide();
      subtitle->Hide();
    } else {
      const Page& page = GetPage(number);
      char name[128] = {};
      shell->GetGameName(page.game, name, sizeof name);
      const bool complete = user->GetRewards() && user->GetRewards()->IsGameChecklistComplete(page.game);
      title->SetFont(complete ? FONT_TITLE_COMPLETE : FONT_TITLE, -1, KIV_DEFAULT_TEXT_COLOR);
      title->SetText(name);
      title->Show();
      RoomInterface* descriptor = shell->GetRoomInterface(page.game);
      const char* text = descriptor ? descriptor->GetRewardsSubtitle() : nullptr;
      if (text) {
        subtitle->SetText(text);
        subtitle->Show();
      } else {
        subtitle->Hide();
      }
    }
    // Previous is hidden on the first spread, next on the last. With five pages, spread 3 still
    // shows next (3 + 2 is not above 5), and spread 5 hides it.
    const bool turnHidden = side == 0 ? spread == 1 : spread + SPREAD > GetPageCount();
    if (turnHidden)
      m_apoTurn[side]->Hide();
    else
      m_apoTurn[side]->Show();
    m_apoExplanation[side][0]->SetText(GetString("SID_SHELL_REWARDS_CHECKLIST_EXPLANATION1"));
    m_apoExplanation[side][1]->SetText(GetString("SID_SHELL_REWARDS_CHECKLIST_EXPLANATION2"));
    m_apoExplanation[side][0]->Show();
    m_apoExplanation[side][1]->Show();
    kivText* continued = m_apoContinued[side];
    bool sameGame = false;
    // The left page looks back and the right page looks ahead, so the notice concerns pages
    // outside the open spread, not a game running across its two visible pages.
    if (exists && side == 1)
      sameGame = number + 1 <= GetPageCount() && GetPage(number + 1).game == GetPage(number).game;
    else if (exists && side == 0)
      sameGame = number >= 2 && GetPage(number - 1).game == GetPage(number).game;
    if (sameGame) {
      continued->SetText(GetString(side == 1 ? "SID_SHELL_REWARDS_CONT_NEXTPAGE" : "SID_SHELL_REWARDS_CONT_PREVPAGE"));
      continued->Show();
    } else {
      continued->Hide();
    }
    if (!exists) continue;
    const Page& page = GetPage(number);
    int y = FIRST_ROW_Y;
    for (int32_t trigger = page.firstTrigger; trigger <= page.lastTrigger && row < ROWS; ++trigger)
      y = m_apoRows[row++]->Show(trigger, number, y);
  }
  for (int i = 0; i < m_nTabs; ++i) m_apoTabs[i]->ShowTab(m_nTabs, spread);
  // Clears rows still showing triggers from a fuller spread drawn earlier.
  for (; row < ROWS; ++row) m_apoRows[row]->Hide();
}

void RewardsChecklistDisplay::Hide() {
  kivView::Hide();
  for (int side = 0; side < SPREAD; ++side) {
    for (kivFeature* part : {static_cast<kivFeature*>(m_apoTurn[side]), static_cast<kivFeature*>(m_apoTitle[side]),
                             static_cast<kivFeature*>(m_apoSubtitle[side]),
                             static_cast<kivFeature*>(m_apoExplanation[side][0]),
                             static_cast<kivFeature*>(m_apoExplanation[side][1]),
                             static_cast<kivFeature*>(m_apoContinued[side])})
      if (part) part->Hide();
  }
  for (RewardsChecklistItem* row : m_apoRows) row->Hide();
  for (int i = 0; i < m_nTabs; ++i) m_apoTabs[i]->Hide();
}

// Moves the stored page by one spread and redraws. The limits match the conditions under which
// Show leaves each turn button visible.
void RewardsChecklistDisplay::HandleCommand(int id) {
  Player* user = User();
  if (!user) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  int& stored = user->GetSettings().m_nChecklistPage;
  const int spread = GetCurrentPage();
  if (id == ID_PREVIOUS) {
    // The spread is an odd number, so this holds from 3 up; 3 goes back to 1.
    if (spread >= SPREAD)
      stored = spread - SPREAD;
    else
      Assert("host->GetCurChecklistPage() >= REWCHK_NUMPAGES", __FILE__, __LINE__);
  } else if (id == ID_NEXT) {
    if (spread <= GetPageCount() - SPREAD)
      stored = spread + SPREAD;
    else
      Assert("host->GetCurChecklistPage() <= numPages - REWCHK_NUMPAGES", __FILE__, __LINE__);
  } else {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  PlayPageSound();
  Show();
}
