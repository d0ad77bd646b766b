// The rewards dialog: its pages and the navigation between them, closing
// with the profile saved and the notice refreshed, the warning and its
// "don't warn me again" box, and the ledger page's pages, sorting and
// reloading.
#include "shell/rewardsdialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "roomtesting.h"
#include "shell/rewards.h"
#include "shell/rewardsdisplay.h"
#include "shell/rewardtagdisplay.h"
#include "shell/rewardtrigger.h"

namespace {

using namespace roomtest;

// Triggers 1 to 3 worth 10, 20 and 30.
class TriggerGame : public CommandGame {
 public:
  TriggerGame() : CommandGame(nullptr, "game") {}
  bool GetRewardTrigger(int id, RewardTrigger& out) override {
    static const char* const kNames[] = {"Alpha", "Bravo", "Charlie"};
    if (id < 1 || id > 3) return false;
    out.id = id;
    out.nameSid = kNames[id - 1];
    out.descriptionSid = kNames[id - 1];
    out.rank = 100;
    return true;
  }
  int32_t GetNumRewardTriggers() override { return 3; }
  int32_t GetRewardValue(int id) override { return 10 * id; }
  bool AllowsRewards() override { return allows; }
  bool allows = true;
};

class RewardsShell : public RoomShell {
 public:
  bool AreRewardsEnabled() override { return true; }
};

class RewardsDialogTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    DeleteShell();
    m_poShell = MakeShell<RewardsShell>();
    AddPictures();
    // The navigation buttons' pictures: four states, then the current
    // page's four.
    for (int view = 2600060; view <= 2600065; ++view) {
      std::vector<texbytes::Cel> cels;
      for (int cel = 0; cel < 8; ++cel)
        cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(20 * 10, static_cast<uint8_t>(cel + 1)), 20, 10,
                                                 DM_BLEND, 100 * (view - 2600060), 570));
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, view, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    }
    m_poGame = new TriggerGame;
    m_poShell->games.push_back(m_poGame);
    StartShell();
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetRewards()->CreateFiles();
    user->GetRewards()->Load(user);
    EnterGame(0);
  }
  void TearDown() override {
    if (Room* room = CurrentRoom()) room->CloseRewardsDialog();
    RoomTest::TearDown();
  }
  Player* User() { return m_poShell->GetUser(); }
  RewardsMainDialog* Open() {
    CurrentRoom()->OpenRewardsDialog();
    return g_poRewardsDialog;
  }
  // Replaces the ledger with count lines: line i earned trigger 1 + i % 3
  // at day i.
  void WriteLedger(int count) {
    FILE* file = User()->GetRewards()->OpenLedgerFile("wb");
    ASSERT_NE(file, nullptr);
    RecordStream out;
    uint8_t tag[5] = {'R', 'E', 'W', 'L', 0};
    out.SyncBytes(tag, sizeof tag);
    for (int i = 0; i < count; ++i) {
      RewardsLedgerEntry entry;
      entry.id = 1 + i % 3;
      entry.time = 1700000000 + 86400LL * i;
      entry.amount = 10 * entry.id;
      entry.Sync(out);
    }
    std::fwrite(out.Bytes().data(), 1, out.Bytes().size(), file);
    FileClose(file);
  }
  static std::vector<int64_t> Times(RewardsLedgerDisplay* ledger) {
    std::vector<int64_t> times;
    for (int i = 0; i < ledger->GetRowCount(); ++i) times.push_back(ledger->GetRows()[i].time);
    return times;
  }

  TriggerGame* m_poGame = nullptr;
};

TEST_F(RewardsDialogTest, ANewPlayerStartsHomeAndASecondClickReturnsThere) {
  RewardsMainDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetX(), 0);
  EXPECT_EQ(dialog->GetY(), 0);
  EXPECT_EQ(m_poShell->GetRewardsPage(), REWARDS_PAGE_HOME);
  RewardsNavigationBar* bar = dialog->GetNavigationBar();
  auto homeShown = [&] {
    for (int id : {REWARDS_PAGE_CATALOG, REWARDS_PAGE_CHECKLIST, REWARDS_PAGE_LEDGER})
      if (dialog->GetHomeButton(id)->IsHidden()) return false;
    return true;
  };
  EXPECT_TRUE(homeShown());
  EXPECT_TRUE(dialog->GetCatalog()->IsHidden());
  EXPECT_TRUE(dialog->GetChecklist()->IsHidden());
  EXPECT_TRUE(dialog->GetLedger()->IsHidden());
  EXPECT_TRUE(dialog->GetTopEarners()->IsHidden());

  struct Case {
    int id;
    kivFeature* page;
  } cases[] = {{REWARDS_PAGE_CATALOG, dialog->GetCatalog()},
               {REWARDS_PAGE_CHECKLIST, dialog->GetChecklist()},
               {REWARDS_PAGE_LEDGER, dialog->GetLedger()}};
  for (const Case& c : cases) {
    bar->GetButton(c.id)->Click();
    EXPECT_EQ(m_poShell->GetRewardsPage(), c.id);
    EXPECT_TRUE(c.page->IsShown()) << c.id;
    EXPECT_FALSE(homeShown()) << c.id;
    // The current page's button wears its second look.
    EXPECT_EQ(bar->GetButton(c.id)->GetCel(), 4) << c.id;
    bar->GetButton(c.id)->Click();
    EXPECT_EQ(m_poShell->GetRewardsPage(), REWARDS_PAGE_HOME);
    EXPECT_TRUE(c.page->IsHidden()) << c.id;
    EXPECT_TRUE(homeShown()) << c.id;
    EXPECT_EQ(bar->GetButton(c.id)->GetCel(), 0) << c.id;
  }
  // The top-earners button never shows; its page only for its stored id.
  EXPECT_TRUE(bar->GetButton(REWARDS_PAGE_TOP_EARNERS)->IsHidden());
  m_poShell->SetRewardsPage(REWARDS_PAGE_TOP_EARNERS);
  dialog->ShowPage();
  EXPECT_TRUE(dialog->GetTopEarners()->IsShown());
  EXPECT_TRUE(bar->GetButton(REWARDS_PAGE_TOP_EARNERS)->IsHidden());
  // A checklist command while the checklist is hidden is a fault, ignored.
  dialog->ButtonClicked(3001);
  EXPECT_NE(DebugText().find("Assert: false"), std::string::npos);
}

TEST_F(RewardsDialogTest, CloseSavesTheProfileAndTheNoticeShowsTheNewBalance) {
  RewardsMainDialog* dialog = Open();
  dialog->GetNavigationBar()->GetButton(REWARDS_PAGE_LEDGER)->Click();
  User()->GetRewards()->AddToBalance(1234);
  dialog->GetNavigationBar()->GetButton(REWARDS_COMMAND_CLOSE)->Click();
  EXPECT_EQ(g_poRewardsDialog, nullptr);
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_nRewardsPage, REWARDS_PAGE_LEDGER);
  char balance[32];
  m_poShell->FormatMoney(balance, sizeof balance, User()->GetRewards()->GetBalance(), true);
  RewardTagDisplay* notice = CurrentRoom()->GetRewardNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_STREQ(notice->GetBalanceText()->GetText(), balance);
  // Reopened, the dialog is on the page it was left on.
  dialog = Open();
  EXPECT_TRUE(dialog->GetLedger()->IsShown());
}

TEST_F(RewardsDialogTest, TheWarningStopsOnlyAfterOKWithTheBoxTicked) {
  struct Case {
    int answer;
    int result;
    bool warnsAgain;
  } cases[] = {{host::IDR_CANCEL, 2, true}, {host::IDR_OK, 1, false}};
  for (const Case& c : cases) {
    RewardsWarningDialog warning;
    warning.AddDontShowAgain(false);
    warning.GetDontShowAgain()->Check();
    host::Headless().QueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(warning.Ask(), c.result);
    EXPECT_EQ(host::Headless().ShownBoxes().back().text, "SID_SHELL_REWARDS_WARN_UNDO");
    EXPECT_EQ(User()->GetSettings().m_bShowRewardsWarning != 0, c.warnsAgain);
  }
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_bShowRewardsWarning, 0);
  // Not asked any more: the action goes ahead.
  const size_t asked = host::Headless().ShownBoxes().size();
  EXPECT_EQ(CurrentRoom()->ShowRewardsWarning(true), 1);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), asked);
}

TEST_F(RewardsDialogTest, TheWarningAsksWithTheHintTextAndNeverWhereNoRewardsArePaid) {
  User()->GetSettings().m_bShowRewardsWarning = 1;
  host::Headless().QueueMessageBoxAnswer(host::IDR_CANCEL);
  EXPECT_EQ(CurrentRoom()->ShowRewardsWarning(true), 2);
  ASSERT_FALSE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, "SID_SHELL_REWARDS_WARN_HINT");
  EXPECT_EQ(host::Headless().ShownBoxes().back().caption, GetString("SID_GENERIC_WARNING"));
  m_poGame->allows = false;
  const size_t asked = host::Headless().ShownBoxes().size();
  EXPECT_EQ(CurrentRoom()->ShowRewardsWarning(true), 1);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), asked);
}

TEST_F(RewardsDialogTest, AnEmptyLedgerIsPageOneOfOneWithEveryPageButtonDisabled) {
  RewardsMainDialog* dialog = Open();
  dialog->GetNavigationBar()->GetButton(REWARDS_PAGE_LEDGER)->Click();
  RewardsLedgerDisplay* ledger = dialog->GetLedger();
  EXPECT_EQ(ledger->GetRowCount(), 0);
  EXPECT_EQ(ledger->GetPage(), 1);
  EXPECT_EQ(ledger->GetPageCount(), 1);
  EXPECT_STREQ(ledger->GetPageText()->GetText(), "SID_SHELL_REWARDS_LEDGERPAGE");
  for (int id = RewardsLedgerDisplay::ID_BACK_TEN; id <= RewardsLedgerDisplay::ID_ON_ONE; ++id) {
    EXPECT_TRUE(ledger->GetPageButton(id)->IsShown()) << id;
    EXPECT_FALSE(ledger->GetPageButton(id)->IsEnabled()) << id;
  }
  EXPECT_TRUE(ledger->GetRowText(0, 0)->IsHidden());

  // A reward earned while the page shows is listed after going away and
  // back.
  ASSERT_TRUE(User()->GetRewards()->RecordTrigger(2, false));
  EXPECT_EQ(ledger->GetRowCount(), 0);
  dialog->GetNavigationBar()->GetButton(REWARDS_PAGE_LEDGER)->Click();
  dialog->GetNavigationBar()->GetButton(REWARDS_PAGE_LEDGER)->Click();
  ASSERT_EQ(ledger->GetRowCount(), 1);
  EXPECT_TRUE(ledger->GetRowText(0, 0)->IsShown());
  EXPECT_NE(std::string(ledger->GetRowText(0, 1)->GetText()).find("Bravo"), std::string::npos);
}

TEST_F(RewardsDialogTest, TheLedgerOpensOnItsLastPageAndSortsByItsHeaders) {
  WriteLedger(45);
  RewardsMainDialog* dialog = Open();
  dialog->GetNavigationBar()->GetButton(REWARDS_PAGE_LEDGER)->Click();
  RewardsLedgerDisplay* ledger = dialog->GetLedger();
  ASSERT_EQ(ledger->GetRowCount(), 45);
  EXPECT_EQ(ledger->GetPageCount(), 3);
  EXPECT_EQ(ledger->GetPage(), 3);
  for (int line = 0; line < RewardsLedgerDisplay::ROWS_PER_PAGE; ++line)
    EXPECT_EQ(ledger->GetRowText(line, 0)->IsShown(), line < 5) << line;
  EXPECT_FALSE(ledger->GetPageButton(RewardsLedgerDisplay::ID_ON_ONE)->IsEnabled());
  EXPECT_TRUE(ledger->GetPageButton(RewardsLedgerDisplay::ID_BACK_ONE)->IsEnabled());
  // The oldest line at the top of page 1, its date in local time.
  const host::LocalTime when = host::ToLocalTime(1700000000);
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", when.month, when.day, when.year);
  dialog->ButtonClicked(RewardsLedgerDisplay::ID_BACK_ONE);
  dialog->ButtonClicked(RewardsLedgerDisplay::ID_BACK_ONE);
  EXPECT_EQ(ledger->GetPage(), 1);
  EXPECT_STREQ(ledger->GetRowText(0, 0)->GetText(), date);

  // The date header: newest first on page 1.
  dialog->ButtonClicked(RewardsLedgerDisplay::ID_SORT_DATE);
  EXPECT_EQ(ledger->GetPage(), 1);
  EXPECT_EQ(Times(ledger).front(), 1700000000 + 86400LL * 44);
  // The amount header twice: greatest first.
  dialog->ButtonClicked(RewardsLedgerDisplay::ID_SORT_AMOUNT);
  EXPECT_EQ(ledger->GetRows()[0].amount, 10);
  dialog->ButtonClicked(RewardsLedgerDisplay::ID_SORT_AMOUNT);
  EXPECT_EQ(ledger->GetRows()[0].amount, 30);
  EXPECT_EQ(ledger->GetPage(), 1);
  EXPECT_EQ(User()->GetSettings().m_nChecklistSortColumn, 2);
  EXPECT_EQ(User()->GetSettings().m_nChecklistSortDirection, 1);
}

TEST_F(RewardsDialogTest, TheLedgerShowsTheNewest2000AndReloadsWhenItChanged) {
  WriteLedger(2500);
  RewardsMainDialog* dialog = Open();
  RewardsNavigationBar* bar = dialog->GetNavigationBar();
  bar->GetButton(REWARDS_PAGE_LEDGER)->Click();
  RewardsLedgerDisplay* ledger = dialog->GetLedger();
  ASSERT_EQ(ledger->GetRowCount(), 2000);
  EXPECT_EQ(Times(ledger).front(), 1700000000 + 86400LL * 500);
  EXPECT_EQ(ledger->GetPageCount(), 100);
  // More than 2,000 lines: read again at every opening.
  bar->GetButton(REWARDS_PAGE_LEDGER)->Click();
  EXPECT_TRUE(ledger->IsLedgerChanged());
}

}  // namespace

namespace {

using namespace roomtest;

// A game whose triggers run from a first id, each with a description of the
// given length ("d" repeated) and a checklist text.
class BookGame : public CommandGame {
 public:
  BookGame(const char* label, int32_t first, std::vector<int> lengths)
      : CommandGame(nullptr, "book"), m_szLabel(label), m_nFirst(first) {
    for (size_t i = 0; i < lengths.size(); ++i) {
      m_aNames.push_back(std::string(label) + " reward " + std::to_string(i));
      m_aTexts.push_back(std::string(static_cast<size_t>(lengths[i]), 'd'));
    }
  }
  bool GetRewardTrigger(int id, RewardTrigger& out) override {
    const int i = id - m_nFirst;
    if (i < 0 || i >= static_cast<int>(m_aTexts.size())) return false;
    out.id = id;
    out.nameSid = m_aNames[static_cast<size_t>(i)].c_str();
    out.descriptionSid = m_aTexts[static_cast<size_t>(i)].c_str();
    out.rank = 100;
    return true;
  }
  int32_t GetNumRewardTriggers() override { return static_cast<int32_t>(m_aTexts.size()); }
  int32_t GetRewardValue(int) override { return 5; }
  const char* GetRewardChecklistText(int) override { return m_szLabel; }

 private:
  const char* m_szLabel;
  int32_t m_nFirst;
  std::vector<std::string> m_aNames;
  std::vector<std::string> m_aTexts;
};

class ChecklistTest : public RoomTest {
 protected:
  // The games in registry order, then the shell started with a signed-in
  // player in the first game and the dialog on the checklist.
  void Start(std::vector<BookGame*> games, int storedPage = 1) {
    DeleteShell();
    m_poShell = MakeShell<RewardsShell>();
    AddPictures();
    for (BookGame* game : games) m_poShell->games.push_back(game);
    StartShell();
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetRewards()->CreateFiles();
    user->GetRewards()->Load(user);
    user->GetSettings().m_nChecklistPage = storedPage;
    user->GetSettings().m_nRewardsPage = REWARDS_PAGE_CHECKLIST;
    EnterGame(0);
    CurrentRoom()->OpenRewardsDialog();
    ASSERT_NE(g_poRewardsDialog, nullptr);
    m_poBook = g_poRewardsDialog->GetChecklist();
    ASSERT_TRUE(m_poBook->IsShown());
  }
  void TearDown() override {
    if (Room* room = CurrentRoom()) room->CloseRewardsDialog();
    RoomTest::TearDown();
  }
  std::vector<std::pair<int32_t, int32_t>> Pages() {
    std::vector<std::pair<int32_t, int32_t>> pages;
    for (int p = 1; p <= m_poBook->GetPageCount(); ++p)
      pages.emplace_back(m_poBook->GetPage(p).firstTrigger, m_poBook->GetPage(p).lastTrigger);
    return pages;
  }
  RewardsChecklistDisplay* m_poBook = nullptr;
};

TEST_F(ChecklistTest, ARowOverflowingByLessThan15PixelsStillEndsItsPage) {
  // Four short rows leave 84 pixels; a fifth of 6 lines needs 91 (7 over)
  // and stays, one of 7 lines needs 103 (19 over) and moves on.
  Start({new BookGame("Six", 1, {10, 10, 10, 10, 200, 10, 10}), new BookGame("Seven", 8, {10, 10, 10, 10, 230, 10})});
  EXPECT_EQ(Pages(), (std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {6, 7}, {8, 11}, {12, 13}}));
  EXPECT_TRUE(m_poBook->GetPage(1).firstOfGame);
  EXPECT_FALSE(m_poBook->GetPage(2).firstOfGame);
  EXPECT_TRUE(m_poBook->GetPage(3).firstOfGame);
  // Two tabs, one a spread; the current one disabled.
  ASSERT_EQ(m_poBook->GetTabCount(), 2);
  EXPECT_FALSE(m_poBook->GetTab(0)->IsEnabled());
  EXPECT_TRUE(m_poBook->GetTab(1)->IsEnabled());
  EXPECT_EQ(m_poBook->GetTab(1)->GetY(), 500);
  EXPECT_STREQ(m_poBook->GetTab(1)->GetLabel()->GetText(), "SEV");
  // Page 1 follows nothing and page 3 starts another game: no notes.
  EXPECT_TRUE(m_poBook->GetContinuation(0)->IsHidden());
  EXPECT_TRUE(m_poBook->GetContinuation(1)->IsHidden());
  EXPECT_TRUE(m_poBook->GetTurnButton(0)->IsHidden());
  EXPECT_TRUE(m_poBook->GetTurnButton(1)->IsShown());
  // The second tab opens its spread.
  m_poBook->GetTab(1)->Click();
  EXPECT_EQ(m_poBook->GetCurrentPage(), 3);
  EXPECT_FALSE(m_poBook->GetTab(1)->IsEnabled());
  EXPECT_TRUE(m_poBook->GetTab(0)->IsEnabled());
  EXPECT_TRUE(m_poBook->GetContinuation(0)->IsHidden());
  g_poRewardsDialog->ButtonClicked(RewardsChecklistDisplay::ID_PREVIOUS);
  EXPECT_EQ(m_poBook->GetCurrentPage(), 1);
}

TEST_F(ChecklistTest, AOneTriggerGameGetsAPageAndASpreadBeginningTwoGamesOneTab) {
  Start({new BookGame("Alone", 1, {10}), new BookGame("Pair", 2, {10, 10, 10})});
  EXPECT_EQ(Pages(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 4}}));
  ASSERT_EQ(m_poBook->GetTabCount(), 1);
  EXPECT_STREQ(m_poBook->GetTab(0)->GetLabel()->GetText(), "ALO\nPAI");
  // One tab alone stands at the top.
  EXPECT_EQ(m_poBook->GetTab(0)->GetY(), 0);
  // 1,234 earned shows 9, 3, 4 beside its check mark.
  Player* user = m_poShell->GetUser();
  for (int i = 0; i < 1234; ++i) user->GetRewards()->CountTrigger(1, false);
  m_poBook->Show();
  RewardsChecklistItem* row = m_poBook->GetRow(0);
  EXPECT_STREQ(row->GetDigit(0)->GetText(), "9");
  EXPECT_STREQ(row->GetDigit(1)->GetText(), "3");
  EXPECT_STREQ(row->GetDigit(2)->GetText(), "4");
  EXPECT_TRUE(m_poBook->GetRow(1)->GetDigit(0)->IsHidden());
  EXPECT_STREQ(m_poBook->GetRow(1)->GetName()->GetText(), "Pair reward 0");
  EXPECT_EQ(m_poBook->GetRow(1)->GetName()->GetX(), 458);
  EXPECT_TRUE(m_poBook->GetRow(4)->GetName()->IsHidden());
}

TEST_F(ChecklistTest, A150PageBookFitsAndAStoredPageOutsideItOpensAValidSpread) {
  // Descriptions of 800 letters: one row a page.
  for (int stored : {9999, -4}) {
    Start({new BookGame("Empty", 1, {}), new BookGame("Long", 40, std::vector<int>(150, 800))}, stored);
    ASSERT_EQ(m_poBook->GetPageCount(), 150);
    // Each game's rows carry its own ids.
    EXPECT_EQ(m_poBook->GetPage(1).firstTrigger, 40);
    EXPECT_EQ(m_poBook->GetPage(150).lastTrigger, 189);
    const int spread = m_poBook->GetCurrentPage();
    EXPECT_EQ(spread % 2, 1);
    EXPECT_EQ(spread, stored > 0 ? 149 : 1);
    EXPECT_EQ(m_poBook->GetTabCount(), 1);
    // Page 149 goes on from page 148.
    EXPECT_EQ(m_poBook->GetContinuation(0)->IsShown(), stored > 0);
    CurrentRoom()->CloseRewardsDialog();
  }
}

}  // namespace
