// The rewards dialog's catalogue page.
#include <algorithm>
#include <cstdio>

#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/dialogparts.h"
#include "shell/player.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/rewardsdialogs.h"
#include "shell/rewardspages.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

using rewardspages::KEY_LEFT;
using rewardspages::KEY_RIGHT;
using rewardspages::PlayPageSound;
using rewardspages::User;

constexpr int DISPLAY_VIEW = 2600200;
constexpr int DISPLAY_PRIORITY = 3;
constexpr int ITEM_VIEW = 2600201;  // also the empty slot's picture, cel = slot
constexpr int PAGE_VIEW = 2600201;  // + category
constexpr int PAGE_PRIORITY = 5;
constexpr int OWNED_VIEW = 2600208;  // + column
// Categories count from 1, so the first frame is 2600210; 2600209 itself is the owned mark of the
// right column.
constexpr int FRAME_VIEW = 2600209;  // + category
constexpr int BUILD_FRAME_VIEW = 2600210;
constexpr int HEADER_VIEW = 2600214;  // + category
constexpr int BOARDS_HEADER_VIEW = 2600270;
constexpr int TAB_VIEW = 2600220;    // + 2 × index, + 1 on the right
constexpr int LABEL_VIEW = 2600240;  // likewise
constexpr int TURN_VIEW = 2600260;   // + side
constexpr int BUY_VIEW = 2600262;
constexpr int CATEGORY_BUTTON_VIEW = 2600263;  // + category
constexpr int PICTURE_VIEW = 2600280;
constexpr int THUMBNAIL_TO_CATALOGUE = 299900;

constexpr int FONT_PAGE = 158;
constexpr int FONT_DESCRIPTION = 158;
constexpr int FONT_PRICE = 159;
constexpr int FONT_COUNT = 160;
constexpr int FONT_NAME = 161;
constexpr int LEFT_MIDDLE = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int RIGHT_MIDDLE = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
constexpr int LEFT_TOP = JUSTIFY_LEFT | JUSTIFY_TOP;
constexpr int RIGHT_TOP = JUSTIFY_RIGHT | JUSTIFY_TOP;
// Limits the figure in the text only; the stored count goes on rising.
constexpr int MAX_SHOWN_COUNT = 99;

constexpr int CATEGORY_CARDS = 2;
constexpr int CATEGORY_MUSIC = 3;
constexpr int CATEGORY_DECOR = 4;
constexpr int CATEGORY_FACE = 5;
constexpr int CATEGORY_BONUS = 6;
constexpr int KIND_FRONT = 2;
constexpr int KIND_BOARD = 3;

// Without a shell every category counts as empty, which leaves the book with no pages.
int RegularCount(int category) {
  Shell* shell = GetShell();
  return shell ? shell->CountCatalogItems(category, 0) : 0;
}

// Position and wording are left at zero and empty because the item's Show sets both, along with
// the justification for its side.
kivText* HiddenText(kivPlane* plane, int font, int width, int height, int justification, int priority) {
  kivText* text = plane->AddText(nullptr, -1, "", font, width, height, 0, 0, priority, justification, -1);
  text->Hide();
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Page arithmetic.

int RewardsCatalogDisplay::GetCategoryPageCount(int category) {
  // Rounds up to whole spreads, so a category takes an even number of pages and the next begins on
  // a left page. One item takes 2 pages, 8 items take 2, and 9 items take 2 × (16 / 8) = 4.
  const int n = RegularCount(category);
  return n <= 0 ? 0 : SPREAD * ((n + SLOTS - 1) / SLOTS);
}

// With 8 items in category 1 and 9 in category 2, category 3 begins on page 1 + 2 + 4 = 7. An
// empty category adds nothing and so shares its first page with the category after it.
int RewardsCatalogDisplay::GetFirstPageOfCategory(int category) {
  int page = 1;
  for (int c = 1; c < category; ++c) page += GetCategoryPageCount(c);
  return page;
}

int RewardsCatalogDisplay::GetLastCatalogPage() {
  int pages = 0;
  for (int c = 1; c <= CATEGORIES; ++c) pages += GetCategoryPageCount(c);
  return pages;
}

// Finds the first category whose pages, added to those before it, reach the page: with 2 and 4
// pages, page 3 belongs to category 2. A page past the end raises an assertion and gives 0, which
// GetItemAt turns into an empty slot. A page of 0 or less would give category 1, so callers must
// rule it out.
int RewardsCatalogDisplay::GetCategoryOfPage(int page) {
  int pages = 0;
  for (int c = 1; c <= CATEGORIES; ++c) {
    pages += GetCategoryPageCount(c);
    if (pages >= page) return c;
  }
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int32_t RewardsCatalogDisplay::GetItemAt(int page, int slot) {
  const int category = page >= 1 ? GetCategoryOfPage(page) : 0;
  if (category == 0 || slot < 0 || slot >= SLOTS) return EMPTY_SLOT;
  // The page is the spread's left one and slots 0 to 7 run across both pages, so turning one
  // spread adds 2 × 4 = 8. In a category of 9 items the second spread has position 8 in slot 0,
  // and slot 1 is already empty.
  const int position = (page - GetFirstPageOfCategory(category)) * 4 + slot;
  if (position >= RegularCount(category)) return EMPTY_SLOT;
  // Relies on catalogue ids running without gaps, category after category: the id is the first id,
  // plus the sizes of all earlier categories, plus the position.
  int32_t id = CATALOG_FIRST_ID + position;
  for (int c = 1; c < category; ++c) id += RegularCount(c);
  return id;
}

int RewardsCatalogDisplay::GetCurrentPage() {
  Player* user = User();
  int page = user ? user->GetSettings().m_nCatalogPage : 1;
  // The profile may hold any number: a page outside the book opens its
  // nearest spread, and a spread always starts on an odd page.
  const int last = std::max(GetLastCatalogPage(), SPREAD);
  // The minimum of two pages keeps the upper bound at 1 or more, as clamp requires even for an
  // empty book. In a book of 10 pages a stored 10 becomes 9 and a stored 4 becomes 3.
  page = std::clamp(page, 1, last - 1);
  return page % 2 == 0 ? page - 1 : page;
}

// ---------------------------------------------------------------------------
RewardsCatalogItem::RewardsCatalogItem() { MakeWidgetPart(this); }
RewardsCatalogItem::~RewardsCatalogItem() = default;

// The item's own view serves as the owned mark or as the empty slot's picture; everything else is
// a separate part on the dialog's plane. All parts start hidden and at the origin, and Show places
// them.
void RewardsCatalogItem::Build(int slot, RewardsCatalogDisplay* display) {
  m_poDisplay = display;
  m_nSlot = slot;
  kivPlane* plane = display->GetDialog();
  SetPlane(plane);
  SetViewAndInit(ITEM_VIEW, 0, 0, 45, -1);
  kivView::Hide();
  m_poName = HiddenText(plane, FONT_NAME, 185, 21, LEFT_MIDDLE, 35);
  m_poDescription = HiddenText(plane, FONT_DESCRIPTION, 175, 61, LEFT_TOP, 35);
  m_poCount = HiddenText(plane, FONT_COUNT, 115, 15, LEFT_MIDDLE, 35);
  m_poPrice = HiddenText(plane, FONT_PRICE, 75, 20, LEFT_MIDDLE, 35);
  // The slot is coded in the id, 2002 to 2009, and HandleCommand takes it out again.
  m_poBuy = plane->AddButton(nullptr, RewardsCatalogDisplay::ID_BUY + slot, BUY_VIEW, 0, 0, 35, nullptr, -1, -1, -1,
                             -1, 0);
  m_poBuy->Hide();
  m_poFrame = plane->AddView(nullptr, -1, BUILD_FRAME_VIEW, 0, 0, 30, 0, 255, false);
  m_poFrame->Hide();
  m_poPicture = plane->AddView(nullptr, -1, PICTURE_VIEW, 0, 0, 35, 0, 255, false);
  m_poPicture->Hide();
}

void RewardsCatalogItem::Show() {
  // Until Build has made the name text there are no parts to fill, so a Show that comes this early
  // touches just the view.
  if (!m_poName) {
    kivView::Show();
    return;
  }
  Shell* shell = GetShell();
  Player* user = User();
  Rewards* rewards = user ? user->GetRewards() : nullptr;
  if (!shell || !rewards) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  // Slots 0 to 3 run down the left page and 4 to 7 down the right, 130 apart: slot 6 is column 1
  // at y 260.
  const int column = m_nSlot / 4;
  const int y0 = 130 * (m_nSlot % 4);
  // The id is kept because the buy command reads it back, so what is bought is what this slot last
  // showed.
  m_nItem = RewardsCatalogDisplay::GetItemAt(RewardsCatalogDisplay::GetCurrentPage(), m_nSlot);
  if (m_nItem == RewardsCatalogDisplay::EMPTY_SLOT) {
    // Clears the parts left from the item this slot held on the previous spread, before the view
    // alone is shown again.
    Hide();
    SetView(ITEM_VIEW);
    SetCel(m_nSlot);
    MoveTo(0, 0);
    kivView::Show();
    return;
  }
  // Purchases are counted in the same table as game triggers, under the item's catalogue id.
  const int owned = rewards->GetTriggerCount(m_nItem);
  if (owned > 0) {
    SetView(OWNED_VIEW + column);
    SetCel(0);
    MoveTo(0, y0);
    kivView::Show();
  } else {
    kivView::Hide();
  }
  const bool right = column == 1;
  const char* name = shell->GetCatalogItemName(m_nItem);
  // The right page mirrors the left, with its texts set against the outer edge. This is set at
  // each Show, as are the places, from the slot's column.
  m_poName->SetJustification(right ? RIGHT_MIDDLE : LEFT_MIDDLE);
  m_poName->MoveTo(70 + 472 * column, y0 + 37);
  m_poName->SetTextFit(name ? name : "");
  m_poName->Show();
  const char* description = shell->GetCatalogItemDescription(m_nItem);
  m_poDescription->SetJustification(right ? RIGHT_TOP : LEFT_TOP);
  m_poDescription->MoveTo(72 + 479 * column, y0 + 57);
  m_poDescription->SetText(description ? description : "");
  m_poDescription->Show();
  char text[128] = {};
  std::snprintf(text, sizeof text, "%s %d", GetString("SID_SHELL_REWARDS_PURCHASE_FORMAT"),
                std::min(owned, MAX_SHOWN_COUNT));
  m_poCount->SetJustification(right ? RIGHT_MIDDLE : LEFT_MIDDLE);
  m_poCount->MoveTo(73 + 542 * column, y0 + 121);
  m_poCount->SetTextFit(text);
  m_poCount->Show();
  char price[64] = {};
  shell->FormatMoney(price, sizeof price, shell->GetCatalogItemPrice(m_nItem), true);
  m_poPrice->SetJustification(right ? RIGHT_MIDDLE : LEFT_MIDDLE);
  m_poPrice->MoveTo(175 + 375 * column, y0 + 120);
  m_poPrice->SetTextFit(price);
  m_poPrice->Show();
  const int category = shell->GetCatalogCategory(m_nItem);
  // Only decor can be bought again and again.
  m_poBuy->SetEnabled(category == CATEGORY_DECOR || owned <= 0);
  m_poBuy->MoveTo(246 + 251 * column, y0 + 86);
  m_poBuy->Show();
  const int frameX = category == CATEGORY_MUSIC || category == CATEGORY_DECOR ? 165 * column : 166 * column;
  m_poFrame->SetView(FRAME_VIEW + category);
  m_poFrame->MoveTo(frameX, y0);
  m_poFrame->Show();
  // What this value means depends on the item: for a board it is the picture for the frame itself,
  // for category 1 it is a background whose thumbnail must be looked up, and otherwise it is the
  // picture to show.
  const int32_t view = shell->GetCatalogItemSecondValue(m_nItem);
  const int kind = shell->GetCardBackItemKind(m_nItem);
  // A board fills the frame with its own picture, so the separate picture is hidden in case the
  // slot showed one before.
  if (kind == KIND_BOARD) {
    m_poFrame->SetView(view);
    m_poPicture->Hide();
    return;
  }
  // Music has no picture of its own either; the frame has a cel for each slot instead.
  if (category == CATEGORY_MUSIC) {
    m_poFrame->SetCel(m_nSlot);
    m_poPicture->Hide();
    return;
  }
  // Undoes the cel that a music item may have left when this slot was last filled.
  m_poFrame->SetCel(0);
  int x = 256 + 165 * column, y = y0 + 25;
  int32_t picture = view;
  if (category == 1) {
    picture = shell->GetBackgroundThumbnail(view) + THUMBNAIL_TO_CATALOGUE;
    x = 250 + 166 * column;
    y = y0 + 35;
  } else if (category == CATEGORY_FACE) {
    x = 166 * column;
    y = y0;
  } else if (category == CATEGORY_CARDS) {
    x = 279 + 166 * column;
    y = y0 + 29;
  }
  // View and cel have to be set before the decor is placed, because DecorPlace measures the
  // picture as it is drawn. For the same reason the frame and the buy button were moved to their
  // places further up.
  m_poPicture->SetView(picture);
  m_poPicture->SetCel(kind == KIND_FRONT ? 50 : 0);
  m_poPicture->MoveTo(x, y);
  // Decor and plaques stand in the middle of their frame, clear of the buy
  // button in its lower corner: above it when they fit there, else beside it.
  if (category == CATEGORY_DECOR) dialogparts::CentreInFrame(m_poPicture, DecorPlace(*m_poPicture));
  m_poPicture->Show();
}

// Say the frame is 400 by 130 and the button covers x 246 to 306 and y 86 to 110. A picture of 100
// by 80 goes into the 400 by 86 strip above the button. One of 100 by 120 is too tall for that and
// goes into the 246 wide strip at the left. One of 300 by 120 fits neither and gets the whole
// frame, where it may overlap the button.
IntRect RewardsCatalogItem::DecorPlace(kivView& picture) const {
  const IntRect& frame = m_poFrame->GetRect();
  const IntRect& buy = m_poBuy->GetRect();
  const IntRect& drawn = picture.GetRect();
  const int width = drawn.right - drawn.left, height = drawn.bottom - drawn.top;
  const IntRect above{frame.left, frame.top, frame.right, buy.top};
  IntRect beside = frame;
  // Takes the wider of the two sides of the button, the left one when they are equal.
  if (buy.left - frame.left < frame.right - buy.right)
    beside.left = buy.right;
  else
    beside.right = buy.left;
  auto fits = [&](const IntRect& r) { return width <= r.right - r.left && height <= r.bottom - r.top; };
  return fits(above) ? above : fits(beside) ? beside : frame;
}

// The parts may still be null, because the item is made in the page's constructor but gets them in
// Build. The item id is left as it is.
void RewardsCatalogItem::Hide() {
  kivView::Hide();
  for (kivFeature* part :
       {static_cast<kivFeature*>(m_poName), static_cast<kivFeature*>(m_poDescription),
        static_cast<kivFeature*>(m_poCount), static_cast<kivFeature*>(m_poPrice), static_cast<kivFeature*>(m_poBuy),
        static_cast<kivFeature*>(m_poFrame), static_cast<kivFeature*>(m_poPicture)})
    if (part) part->Hide();
}

// ---------------------------------------------------------------------------
RewardsCatalogTab::RewardsCatalogTab() = default;
RewardsCatalogTab::~RewardsCatalogTab() = default;

void RewardsCatalogTab::Build(int index, RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  m_nIndex = index;
  // These ids, 20001 to 20006, are the same numbers as the dialog's page and command ids. They do
  // not clash because Click is overridden and never passes the id on.
  dialog->AddButton(this, 20001 + index, TAB_VIEW + 2 * index, 0, 0, index + 10, nullptr, -1, -1, -1, -1, 0);
  kivButton::Hide();
  m_poLabel = dialog->AddView(nullptr, -1, LABEL_VIEW + 2 * index, 0, 0, index + 11, 0, 255, false);
  m_poLabel->Hide();
}

void RewardsCatalogTab::Show() {
  // Adding the button shows it, before its label exists.
  if (!m_poLabel) {
    kivButton::Show();
    return;
  }
  const int spread = RewardsCatalogDisplay::GetCurrentPage();
  const int current = RewardsCatalogDisplay::GetCategoryOfPage(spread);
  const int category = m_nIndex + 1;
  const int tabs = RewardsCatalogDisplay::CATEGORIES;
  int priority;
  // Tabs up to the open category lie on the left edge and the later ones on the right. Priorities
  // fall away from the open spread on both sides: with category 3 open the left tabs have 10, 12,
  // 14 and the right ones 16, 14, 12, and each label lies one above its tab.
  if (category <= current) {
    SetView(TAB_VIEW + 2 * m_nIndex);
    priority = 2 * m_nIndex + 10;
    m_poLabel->SetView(LABEL_VIEW + 2 * m_nIndex);
    // The open category's tab is disabled only on that category's first spread; from a later one
    // it still leads back to the start.
    SetEnabled(!(category == current && spread == RewardsCatalogDisplay::GetFirstPageOfCategory(category)));
  } else {
    SetView(TAB_VIEW + 2 * m_nIndex + 1);
    priority = 2 * tabs - 2 * m_nIndex + 10;
    m_poLabel->SetView(LABEL_VIEW + 2 * m_nIndex + 1);
    Enable();
  }
  // The whole-number division gives 89 per tab with six tabs, so they stand at y 10, 99 and so on
  // to 455.
  const int y = (535 / tabs) * m_nIndex + 10;
  SetPriority(priority);
  MoveTo(0, y);
  m_poLabel->SetPriority(priority + 1);
  m_poLabel->MoveTo(0, y);
  kivButton::Show();
  m_poLabel->Show();
}

void RewardsCatalogTab::Hide() {
  kivButton::Hide();
  if (m_poLabel) m_poLabel->Hide();
}

// Goes to the page directly, without HandleCommand: the new page is stored first, because Show and
// the items and tabs under it all read it from the settings.
void RewardsCatalogTab::Click() {
  Player* user = User();
  if (!user || !m_poDialog) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  user->GetSettings().m_nCatalogPage = RewardsCatalogDisplay::GetFirstPageOfCategory(m_nIndex + 1);
  PlayPageSound();
  m_poDialog->GetCatalog()->Show();
}

// ---------------------------------------------------------------------------
RewardsCatalogDisplay::RewardsCatalogDisplay(RewardsMainDialog* dialog) : RewardsPage(dialog) {
  MakeWidgetPart(this);
  // The items exist from here on, but they have no parts until Build.
  for (RewardsCatalogItem*& item : m_apoItems) item = new RewardsCatalogItem;
}

// The buttons, texts, views and tabs belong to the dialog's plane.
RewardsCatalogDisplay::~RewardsCatalogDisplay() {
  for (RewardsCatalogItem* item : m_apoItems) delete item;
}

// The tabs must stay the last thing built, since Show takes the last tab as the sign that
// everything else is there.
void RewardsCatalogDisplay::Build(RewardsMainDialog* dialog) {
  m_poDialog = dialog;
  SetPlane(dialog);
  SetViewAndInit(DISPLAY_VIEW, 0, 0, DISPLAY_PRIORITY, -1);
  kivView::Hide();
  for (int side = 0; side < SPREAD; ++side) {
    m_apoBackground[side] = dialog->AddView(nullptr, -1, PAGE_VIEW + 1, 0, 0, PAGE_PRIORITY, 0, 255, false);
    m_apoBackground[side]->Hide();
    kivButton* turn = dialog->AddButton(nullptr, ID_PREVIOUS + side, TURN_VIEW + side, 0, 0, 20, nullptr, -1, -1, -1,
                                        -1, side == 0 ? KEY_LEFT : KEY_RIGHT);
    turn->SetRepeat(20, 5);
    turn->Hide();
    m_apoTurn[side] = turn;
    m_apoPageNumber[side] = dialog->AddText(nullptr, -1, "", FONT_PAGE, 24, 18, 42 + 693 * side, 539, 40,
                                            side == 0 ? LEFT_MIDDLE : RIGHT_MIDDLE, -1);
    m_apoPageNumber[side]->Hide();
    m_apoHeader[side] = dialog->AddView(nullptr, -1, HEADER_VIEW + 1, 340 * side, 0, 20, 0, 255, false);
    m_apoHeader[side]->Hide();
    // Id and picture are placeholders until ShowHeader sets those of the category; the position
    // set here is final.
    m_apoCategoryButton[side] = dialog->AddButton(nullptr, ID_BACKGROUNDS, CATEGORY_BUTTON_VIEW + 2, 340 * side, 0,
                                                  20, nullptr, -1, -1, -1, -1, 0);
    m_apoCategoryButton[side]->Hide();
  }
  for (int slot = 0; slot < SLOTS; ++slot) m_apoItems[slot]->Build(slot, this);
  for (int i = 0; i < CATEGORIES; ++i) {
    m_apoTabs[i] = new RewardsCatalogTab;
    m_apoTabs[i]->Build(i, dialog);
  }
}

// The boards header comes without a button. For the others the command follows from the category:
// cards, 2, give 2011 and the face creator, 5, gives 2014.
void RewardsCatalogDisplay::ShowHeader(int side, int category, int kind) {
  kivView* header = m_apoHeader[side];
  kivButton* button = m_apoCategoryButton[side];
  if (category == CATEGORY_CARDS && kind == KIND_BOARD) {
    header->SetView(BOARDS_HEADER_VIEW);
    button->Hide();
  } else {
    header->SetView(HEADER_VIEW + category);
    button->SetView(CATEGORY_BUTTON_VIEW + category);
    button->SetID(ID_BACKGROUNDS - 1 + category);
    button->Show();
  }
  header->MoveTo(340 * side, 0);
  header->Show();
}

void RewardsCatalogDisplay::Show() {
  // A Show that comes while Build is still at work must not touch parts not made yet.
  if (!m_apoTabs[CATEGORIES - 1]) {
    kivView::Show();
    return;
  }
  Shell* shell = GetShell();
  Player* user = User();
  if (!shell || !user) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  const int spread = GetCurrentPage();
  // Writes the corrected page back, so a stored number outside the book or on a right page is put
  // right the first time the catalogue is shown.
  user->GetSettings().m_nCatalogPage = spread;
  const int category = GetCategoryOfPage(spread);
  kivView::Show();
  for (int side = 0; side < SPREAD; ++side) {
    m_apoBackground[side]->SetView(PAGE_VIEW + category);
    m_apoBackground[side]->SetCel(side);
    m_apoBackground[side]->Show();
    m_apoTurn[side]->Show();
    m_apoPageNumber[side]->SetNumber(spread + side);
    m_apoPageNumber[side]->Show();
  }
  m_apoTurn[0]->SetEnabled(spread != 1);
  // The last spread begins one page before the last page: in a book of 10 pages, on page 9.
  m_apoTurn[1]->SetEnabled(spread != GetLastCatalogPage() - 1);
  for (RewardsCatalogItem* item : m_apoItems) item->Show();
  // Both sides are cleared first, because often only the left one is set again below and the right
  // would keep the header of an earlier spread.
  for (int side = 0; side < SPREAD; ++side) {
    m_apoHeader[side]->Hide();
    m_apoCategoryButton[side]->Hide();
  }
  // On these spreads the two pages may hold different sorts of items, so each page is judged by
  // its first item, slot 0 and slot 4.
  if (category == CATEGORY_CARDS || category == CATEGORY_BONUS) {
    int categories[SPREAD] = {}, kinds[SPREAD] = {};
    for (int side = 0; side < SPREAD; ++side) {
      const int32_t first = GetItemAt(spread, 4 * side);
      categories[side] = shell->GetCatalogCategory(first);
      kinds[side] = shell->GetCardBackItemKind(first);
    }
    ShowHeader(0, categories[0], kinds[0]);
    // The right page gets a header of its own only where its category or kind differs from the
    // left page's; a 0 does not count as different. Otherwise the left header stands for the whole
    // spread.
    if ((categories[1] != categories[0] && categories[1] != 0) || (kinds[1] != kinds[0] && kinds[1] != 0))
      ShowHeader(1, categories[1], kinds[1]);
  } else {
    ShowHeader(0, category, 0);
  }
  for (RewardsCatalogTab* tab : m_apoTabs) tab->Show();
  // Brings the balance on the bar up to date, as a purchase ends in this method too.
  if (m_poDialog && m_poDialog->GetNavigationBar()) m_poDialog->GetNavigationBar()->GetAmount()->Show();
}

// May run before Build, when all but the items are still null.
void RewardsCatalogDisplay::Hide() {
  kivView::Hide();
  for (int side = 0; side < SPREAD; ++side)
    for (kivFeature* part : {static_cast<kivFeature*>(m_apoBackground[side]), static_cast<kivFeature*>(m_apoTurn[side]),
                             static_cast<kivFeature*>(m_apoPageNumber[side]),
                             static_cast<kivFeature*>(m_apoHeader[side]),
                             static_cast<kivFeature*>(m_apoCategoryButton[side])})
      if (part) part->Hide();
  for (RewardsCatalogItem* item : m_apoItems)
    if (item) item->Hide();
  for (RewardsCatalogTab* tab : m_apoTabs)
    if (tab) tab->Hide();
}

void RewardsCatalogDisplay::HandleCommand(int id) {
  if (id < ID_PREVIOUS || id > ID_FACE_CREATOR) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Shell* shell = GetShell();
  Player* user = User();
  if (!shell || !user) {
    Assert("host", __FILE__, __LINE__);
    return;
  }
  // A reference into the user's settings, so assigning to it turns the page; the Show at the end
  // picks it up from there. The arithmetic starts from the corrected page, not from this raw
  // value.
  int& stored = user->GetSettings().m_nCatalogPage;
  const int spread = GetCurrentPage();
  Room* room = GetCurrentRoom();
  switch (id) {
    case ID_PREVIOUS:
      // A turn the disabled buttons should have stopped stays within the
      // book, so no page outside it is ever shown.
      if (spread >= SPREAD + 1)
        stored = spread - SPREAD;
      else
        Assert("host->GetCurCatalogPage() >= REWCAT_NUMPAGES", __FILE__, __LINE__);
      PlayPageSound();
      break;
    case ID_NEXT:
      // With 10 pages the limit is 10 - 4 + 1 = 7, so page 7 can still turn to 9 and page 9 cannot
      // turn on.
      if (spread <= GetLastCatalogPage() - 2 * SPREAD + 1)
        stored = spread + SPREAD;
      else
        Assert("host->GetCurCatalogPage() <= GetLastCatalogPage() - REWCAT_NUMPAGES", __FILE__, __LINE__);
      PlayPageSound();
      break;
    case ID_BACKGROUNDS:
      if (room) room->OpenBackgroundsDialog();
      break;
    case ID_CARDS:
      if (room) room->OpenCardsDialog();
      break;
    case ID_ENVIRONMENT:
      if (room) room->OpenEnvironmentDialog();
      break;
    case ID_DECORATE:
      if (room) room->OpenSpaceMakerDialog();
      break;
    case ID_FACE_CREATOR:
      if (room) room->OpenFaceCreator(nullptr);
      break;
    // The range check at the top and the cases above leave just 2002 to 2009, so the index stays
    // within the eight slots.
    default: {
      const int32_t item = m_apoItems[id - ID_BUY]->GetItemId();
      // Nothing is asked for a slot without an item, which is also the state of an item not yet
      // shown.
      if (item == EMPTY_SLOT) break;
      const int answer = ShowMessageBox(GetString("SID_SHELL_REWARDS_PURCHASE_CONFIRMATION"),
                                        GetString("SID_SHELL_REWARDS_PURCHASE_CONFIRMATION_TITLE"), host::MBS_YESNO);
      // The result is not looked at here: the Show below reads count, button state and balance
      // again, whichever way the purchase went.
      if (answer == host::IDR_YES && user->GetRewards()) user->GetRewards()->Buy(item);
      break;
    }
  }
  Show();
}
