// The rewards dialog: the player's window on the reward account, with a home
// page of three large buttons, the catalogue, checklist, ledger and
// top-earners pages, and a navigation bar with the balance, help and close.
// The last page shown is kept in the player's settings. Also the rewards
// warning, the question before an action that costs the current game's
// rewards, with a box that stops further warnings.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivprop.h"
#include "shell/messagebox.h"

class kivCheckBox;
class kivEvent;
class kivText;
class RewardsMainDialog;
struct RewardsLedgerEntry;
struct RewardsLedgerRow;

// Page ids, also the ids of the buttons that lead to them.
constexpr int REWARDS_PAGE_HOME = 20000;
constexpr int REWARDS_PAGE_CATALOG = 20001;
constexpr int REWARDS_PAGE_LEDGER = 20002;
constexpr int REWARDS_PAGE_CHECKLIST = 20003;
constexpr int REWARDS_PAGE_TOP_EARNERS = 20004;
constexpr int REWARDS_COMMAND_HELP = 20005;
constexpr int REWARDS_COMMAND_CLOSE = 20006;

// A button of the navigation bar (picture 2580059 + its id).
class RewardsDialogButton : public kivButton {
 public:
  explicit RewardsDialogButton(RewardsMainDialog* dialog);
  void Build(RewardsMainDialog* dialog, int id);
  void MouseMove(kivEvent& event) override;
  void Click() override;

 private:
  RewardsMainDialog* m_poDialog;
};

// The balance on the navigation bar.
class RewardsAmountDisplay : public kivProp {
 public:
  explicit RewardsAmountDisplay(RewardsMainDialog* dialog);
  ~RewardsAmountDisplay() override;
  void Build(RewardsMainDialog* dialog);
  void Show() override;
  void Hide() override;
  kivText* GetText() const { return m_poText; }

 private:
  RewardsMainDialog* m_poDialog;
  kivText* m_poText;
};

class RewardsNavigationBar : public kivProp {
 public:
  static constexpr int BUTTONS = 6;

  explicit RewardsNavigationBar(RewardsMainDialog* dialog);
  ~RewardsNavigationBar() override;
  void Build(RewardsMainDialog* dialog);
  void Show() override;
  void Hide() override;
  // The button of a page or command id; null for another id.
  RewardsDialogButton* GetButton(int id) const;
  RewardsAmountDisplay* GetAmount() const { return m_poAmount; }

 private:
  RewardsMainDialog* m_poDialog;
  RewardsDialogButton* m_apoButtons[BUTTONS] = {};
  RewardsAmountDisplay* m_poAmount;
};

// A page of the dialog: a picture of its own at the dialog's origin.
class RewardsPage : public kivView {
 public:
  explicit RewardsPage(RewardsMainDialog* dialog) : m_poDialog(dialog) {}
  RewardsMainDialog* GetDialog() const { return m_poDialog; }

 protected:
  RewardsMainDialog* m_poDialog;
};

class RewardsCatalogDisplay;

// One of the eight item places of the catalogue's spread: the item's
// picture in its frame, its name, description, price, how often it was
// bought, and its buy button.
class RewardsCatalogItem : public kivView {
 public:
  RewardsCatalogItem();
  ~RewardsCatalogItem() override;
  void Build(int slot, RewardsCatalogDisplay* display);
  void Show() override;
  void Hide() override;
  int32_t GetItemId() const { return m_nItem; }
  kivText* GetName() const { return m_poName; }
  kivText* GetCount() const { return m_poCount; }
  kivText* GetPrice() const { return m_poPrice; }
  kivButton* GetBuyButton() const { return m_poBuy; }
  kivView* GetFrame() const { return m_poFrame; }
  kivView* GetPicture() const { return m_poPicture; }
  // Where a decor item's or plaque's picture stands in the frame.
  IntRect DecorPlace(kivView& picture) const;

 private:
  RewardsCatalogDisplay* m_poDisplay = nullptr;
  int m_nSlot = 0;
  int32_t m_nItem = -10;
  kivText* m_poName = nullptr;
  kivText* m_poDescription = nullptr;
  kivText* m_poCount = nullptr;
  kivText* m_poPrice = nullptr;
  kivButton* m_poBuy = nullptr;
  kivView* m_poFrame = nullptr;
  kivView* m_poPicture = nullptr;
};

// A tab on the book's edge that opens a category's first spread.
class RewardsCatalogTab : public kivButton {
 public:
  RewardsCatalogTab();
  ~RewardsCatalogTab() override;
  void Build(int index, RewardsMainDialog* dialog);
  void Show() override;
  void Hide() override;
  void Click() override;
  kivView* GetLabel() const { return m_poLabel; }

 private:
  RewardsMainDialog* m_poDialog = nullptr;
  int m_nIndex = 0;
  kivView* m_poLabel = nullptr;
};

// The catalogue page: a book of two facing pages of four items each, one
// run of pages per category (the bonus items last), tabs for the
// categories and a buy button on each item.
class RewardsCatalogDisplay : public RewardsPage {
 public:
  static constexpr int SPREAD = 2;
  static constexpr int SLOTS = 8;
  static constexpr int CATEGORIES = 6;
  static constexpr int32_t EMPTY_SLOT = -10;
  enum : int {
    ID_PREVIOUS = 2000,
    ID_NEXT = 2001,
    ID_BUY = 2002,  // to 2009, one per slot
    ID_BACKGROUNDS = 2010,
    ID_CARDS = 2011,
    ID_ENVIRONMENT = 2012,
    ID_DECORATE = 2013,
    ID_FACE_CREATOR = 2014,
  };

  explicit RewardsCatalogDisplay(RewardsMainDialog* dialog);
  ~RewardsCatalogDisplay() override;
  void Build(RewardsMainDialog* dialog);
  void Show() override;
  void Hide() override;
  void HandleCommand(int id);

  // The page arithmetic: pages run from 1, two to a spread.
  static int GetCategoryPageCount(int category);
  static int GetFirstPageOfCategory(int category);
  static int GetCategoryOfPage(int page);
  static int32_t GetItemAt(int page, int slot);
  static int GetLastCatalogPage();
  // The current user's spread: the stored left page, made odd and kept
  // within the book.
  static int GetCurrentPage();

  RewardsCatalogItem* GetItem(int slot) const { return m_apoItems[slot]; }
  RewardsCatalogTab* GetTab(int i) const { return m_apoTabs[i]; }
  kivButton* GetTurnButton(int side) const { return m_apoTurn[side]; }
  kivView* GetHeader(int side) const { return m_apoHeader[side]; }
  kivButton* GetCategoryButton(int side) const { return m_apoCategoryButton[side]; }
  kivText* GetPageNumber(int side) const { return m_apoPageNumber[side]; }

 private:
  void ShowHeader(int side, int category, int kind);

  kivView* m_apoBackground[SPREAD] = {};
  kivButton* m_apoTurn[SPREAD] = {};
  kivText* m_apoPageNumber[SPREAD] = {};
  kivView* m_apoHeader[SPREAD] = {};
  kivButton* m_apoCategoryButton[SPREAD] = {};
  RewardsCatalogItem* m_apoItems[SLOTS] = {};
  RewardsCatalogTab* m_apoTabs[CATEGORIES] = {};
};

class RewardsChecklistDisplay;

// A checklist row: a trigger's name, amount and description, its check mark
// and how often it was earned.
class RewardsChecklistItem : public kivView {
 public:
  RewardsChecklistItem();
  ~RewardsChecklistItem() override;
  void Build(int index, RewardsChecklistDisplay* display);
  // The trigger's row at y of the page; the y below it.
  int Show(int32_t trigger, int page, int y);
  void Hide() override;
  kivText* GetName() const { return m_poName; }
  kivText* GetAmount() const { return m_poAmount; }
  kivText* GetDigit(int i) const { return m_apoDigits[i]; }
  kivView* GetCheck() const { return m_poCheck; }

 private:
  RewardsChecklistDisplay* m_poDisplay = nullptr;
  int m_nIndex = 0;
  kivText* m_poName;
  kivText* m_poDescription;
  kivText* m_poAmount;
  kivView* m_poCheck;
  kivText* m_apoDigits[3];
  kivView* m_poDigitBackground;
};

// A tab on the book's edge that opens the spread where a game (or two)
// begins.
class RewardsChecklistTab : public kivButton {
 public:
  RewardsChecklistTab();
  void Build(int index, int firstGame, int secondGame, int page, RewardsMainDialog* dialog);
  // t tabs in all, p the current spread.
  void ShowTab(int tabs, int spread);
  void Hide() override;
  void Click() override;
  int GetPage() const { return m_nPage; }
  kivText* GetLabel() const { return m_poLabel; }

 private:
  RewardsMainDialog* m_poDialog = nullptr;
  int m_nIndex = 0;
  int m_nPage = 1;
  int m_aGames[2] = {-1, -1};
  kivText* m_poLabel = nullptr;
};

// The checklist page: every game's reward triggers like a book, two pages at
// a time, a game's triggers flowing over as many pages as their descriptions
// need, and a tab for each spread on which a game begins.
class RewardsChecklistDisplay : public RewardsPage {
 public:
  static constexpr int SPREAD = 2;
  static constexpr int MAX_TABS = 25;
  static constexpr int ROWS = 25;
  static constexpr int ID_PREVIOUS = 3000;
  static constexpr int ID_NEXT = 3001;
  // One checklist page: its game (registry order), its first and last
  // trigger, and whether the game begins on it.
  struct Page {
    int game;
    int32_t firstTrigger;
    int32_t lastTrigger;
    bool firstOfGame;
  };

  explicit RewardsChecklistDisplay(RewardsMainDialog* dialog);
  ~RewardsChecklistDisplay() override;

  void Build(RewardsMainDialog* dialog);
  void BuildPageTable();
  void Show() override;
  void Hide() override;
  void HandleCommand(int id);
  // The current spread's left page: the stored one, made odd and kept
  // within the book.
  int GetCurrentPage() const;

  int GetPageCount() const { return static_cast<int>(m_aPages.size()); }
  const Page& GetPage(int page) const { return m_aPages[static_cast<size_t>(page - 1)]; }
  int GetTabCount() const { return m_nTabs; }
  RewardsChecklistTab* GetTab(int i) const { return m_apoTabs[i]; }
  RewardsChecklistItem* GetRow(int i) const { return m_apoRows[i]; }
  kivText* GetTitle(int side) const { return m_apoTitle[side]; }
  kivText* GetContinuation(int side) const { return m_apoContinued[side]; }
  kivButton* GetTurnButton(int side) const { return m_apoTurn[side]; }
  // Lines a description takes in the book.
  static int DescriptionLines(const char* description);

 private:
  void BuildTabs();

  std::vector<Page> m_aPages;
  int m_nTabs = 0;
  kivButton* m_apoTurn[SPREAD] = {};
  kivText* m_apoTitle[SPREAD] = {};
  kivText* m_apoSubtitle[SPREAD] = {};
  kivText* m_apoExplanation[SPREAD][2] = {};
  kivText* m_apoContinued[SPREAD] = {};
  RewardsChecklistTab* m_apoTabs[MAX_TABS] = {};
  RewardsChecklistItem* m_apoRows[ROWS] = {};
};

// The ledger page: the account's newest 2,000 lines, 20 a page, sortable by
// date, text or amount.
class RewardsLedgerDisplay : public RewardsPage {
 public:
  static constexpr int ROWS_PER_PAGE = 20;
  static constexpr int MAX_BLOCKS = 100;
  static constexpr int MAX_PAGES = 100;
  enum : int {
    ID_SORT_DATE = 0,
    ID_SORT_TEXT = 1,
    ID_SORT_AMOUNT = 2,
    ID_BACK_TEN = 1000,
    ID_BACK_ONE = 1001,
    ID_ON_TEN = 1002,
    ID_ON_ONE = 1003,
  };

  explicit RewardsLedgerDisplay(RewardsMainDialog* dialog);
  ~RewardsLedgerDisplay() override;

  void Build(RewardsMainDialog* dialog);
  void Show() override;
  void Hide() override;
  void Reload();
  void SortRows();
  void ShowRows();
  void SetPage(int page);
  int GetPageCount() const;
  int GetPage() const { return m_nPage; }
  int GetMaxPages() const { return MAX_PAGES; }
  bool IsLedgerChanged();
  bool IsPageButtonDisabled(int id) const;
  void HandleCommand(int id);
  void FreeRows();

  int GetRowCount() const { return m_nRows; }
  const RewardsLedgerRow* GetRows() const { return m_pRows; }
  kivButton* GetColumnButton(int id) const { return m_apoColumns[id]; }
  kivButton* GetPageButton(int id) const { return m_apoPageButtons[id - ID_BACK_TEN]; }
  kivText* GetPageText() const { return m_poPageText; }
  kivText* GetBalanceText() const { return m_poBalance; }
  kivText* GetNameText() const { return m_poName; }
  kivText* GetRowText(int line, int column) const { return m_apoRowTexts[line][column]; }

 private:
  kivButton* m_apoColumns[3] = {};
  kivButton* m_apoPageButtons[4] = {};
  kivText* m_poBalance = nullptr;
  kivText* m_poName = nullptr;
  kivText* m_poPageText = nullptr;
  kivText* m_apoRowTexts[ROWS_PER_PAGE][3] = {};
  int m_nRows = -1;
  RewardsLedgerEntry* m_pEntries = nullptr;
  RewardsLedgerRow* m_pRows = nullptr;
  int m_nPage = 1;
};

// A page without content of its own, reached only through its page id.
class RewardsTopEarnersDisplay : public RewardsPage {
 public:
  explicit RewardsTopEarnersDisplay(RewardsMainDialog* dialog);
  void Build(RewardsMainDialog* dialog);
};

class RewardsMainDialog : public kivDialogBox {
 public:
  RewardsMainDialog();
  ~RewardsMainDialog() override;

  void Create();
  void Open();
  void ShowPage();
  void HandleCommand(int id);
  void ButtonClicked(int id) override;

  kivButton* GetHomeButton(int id) const;
  RewardsNavigationBar* GetNavigationBar() const { return m_poBar; }
  RewardsCatalogDisplay* GetCatalog() const { return m_poCatalog; }
  RewardsChecklistDisplay* GetChecklist() const { return m_poChecklist; }
  RewardsLedgerDisplay* GetLedger() const { return m_poLedger; }
  RewardsTopEarnersDisplay* GetTopEarners() const { return m_poTopEarners; }

 private:
  kivButton* m_apoHomeButtons[3] = {};
  RewardsCatalogDisplay* m_poCatalog;
  RewardsChecklistDisplay* m_poChecklist;
  RewardsLedgerDisplay* m_poLedger;
  RewardsTopEarnersDisplay* m_poTopEarners;
  RewardsNavigationBar* m_poBar;
};

class RewardsWarningDialog : public kivMessageBox {
 public:
  static constexpr int ID_DONT_SHOW_AGAIN = 30000;

  RewardsWarningDialog();
  ~RewardsWarningDialog() override;

  void AddDontShowAgain(bool hint);
  // 1 OK, 2 Cancel.
  int Ask();
  void ButtonClicked(int id) override;
  kivCheckBox* GetDontShowAgain() const { return m_poDontShowAgain; }

 private:
  bool m_bHint = false;
  kivCheckBox* m_poDontShowAgain = nullptr;
};
