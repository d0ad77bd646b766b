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
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/shelldialogs.h"
#include "shell/spacemaker.h"
#include "shell/rewardsdisplay.h"
#include "shell/rewardtagdisplay.h"
#include "shell/rewardtrigger.h"

namespace {

using namespace roomtest;

// Triggers 1 to 3 worth 10, 20 and 30.
class TriggerGame : public CommandGame {
 public:
  TriggerGame() : CommandGame(nullptr, "game") {}
  // The range check comes before the table lookup: id 0 or 4 would read outside kNames. On failure
  // out is left untouched. The name stands in for a real string key, so a ledger row for trigger 2
  // can be recognised by "Bravo".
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
  // WriteLedger writes the same figures into its entries, so amounts of 10, 20 and 30 mean
  // triggers 1, 2 and 3.
  int32_t GetRewardValue(int id) override { return 10 * id; }
  bool AllowsRewards() override { return allows; }
  // Public so that a test can turn rewards off in the running game through m_poGame.
  bool allows = true;
};

// Forces the rewards switch on, so that the dialogs do not depend on what RoomShell answers.
class RewardsShell : public RoomShell {
 public:
  bool AreRewardsEnabled() override { return true; }
};

// Brings a shell up to the point where the rewards dialog can be opened: one game with known
// triggers, the button pictures loaded, and a player with a profile path and reward files. The
// catalogue and decor fixtures below build on it.
class RewardsDialogTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The shell is swapped for a RewardsShell before anything is attached to it; the pictures, the
    // game and the player below all belong to the new one.
    DeleteShell();
    m_poShell = MakeShell<RewardsShell>();
    AddPictures();
    // The navigation buttons' pictures: four states, then the current
    // page's four.
    for (int view = 2600060; view <= 2600065; ++view) {
      // Eight cels a view, filled with colours 1 to 8. Cel 4 is thus the first of the second
      // group, the number the navigation test expects on the current page's button, and cel 0 the
      // first of the plain group.
      std::vector<texbytes::Cel> cels;
      for (int cel = 0; cel < 8; ++cel)
        cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(20 * 10, static_cast<uint8_t>(cel + 1)), 20, 10,
                                                 DM_BLEND, 100 * (view - 2600060), 570));
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, view, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    }
    // The game is registered before StartShell, and the fixture keeps its own pointer only to flip
    // allows; it does not delete the game itself.
    m_poGame = new TriggerGame;
    m_poShell->games.push_back(m_poGame);
    StartShell();
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    // The path comes before the reward files are created and loaded, and all of it before
    // EnterGame, so that the room starts with a player whose account is ready. Tests read this
    // same file back to see what was saved.
    user->SetProfilePath("user0.log");
    user->GetRewards()->CreateFiles();
    user->GetRewards()->Load(user);
    EnterGame(0);
  }
  void TearDown() override {
    // A test may end with the dialog still open, so it is closed while its room and shell still
    // exist. A test that left no current room skips this.
    if (Room* room = CurrentRoom()) room->CloseRewardsDialog();
    RoomTest::TearDown();
  }
  Player* User() { return m_poShell->GetUser(); }
  // Also called while the dialog is already up: the catalogue tests keep using page and item
  // pointers taken before a second call, so that call has to leave the open dialog in place. The
  // result is null if nothing opened.
  RewardsMainDialog* Open() {
    CurrentRoom()->OpenRewardsDialog();
    return g_poRewardsDialog;
  }
  // Replaces the ledger with count lines: line i earned trigger 1 + i % 3
  // at day i.
  void WriteLedger(int count) {
    // Mode "wb" empties the file first. The lines go straight to disk, bypassing RecordTrigger, so
    // this has to run before the ledger page is opened.
    FILE* file = User()->GetRewards()->OpenLedgerFile("wb");
    // A failed ASSERT returns from this helper only; the calling test runs on and then fails on
    // its row count.
    ASSERT_NE(file, nullptr);
    RecordStream out;
    // The tag is five bytes, the closing zero included, and stands once at the head, before the
    // first entry.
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
  // The times in the order the ledger holds its rows, over all pages and not just the visible one,
  // so front() shows which way it is sorted.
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
  // True only if all three home buttons are visible. The reverse is weaker: a false result proves
  // just that at least one of them is hidden.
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
  // The page and button pointers are taken once and used through all the clicks, so changing pages
  // has to show and hide these objects, not rebuild them.
  for (const Case& c : cases) {
    bar->GetButton(c.id)->Click();
    EXPECT_EQ(m_poShell->GetRewardsPage(), c.id);
    EXPECT_TRUE(c.page->IsShown()) << c.id;
    EXPECT_FALSE(homeShown()) << c.id;
    // The current page's button wears its second look.
    EXPECT_EQ(bar->GetButton(c.id)->GetCel(), 4) << c.id;
    // The same button a second time leads home, where the three large buttons return and the
    // navigation button drops from cel 4 to cel 0.
    bar->GetButton(c.id)->Click();
    EXPECT_EQ(m_poShell->GetRewardsPage(), REWARDS_PAGE_HOME);
    EXPECT_TRUE(c.page->IsHidden()) << c.id;
    EXPECT_TRUE(homeShown()) << c.id;
    EXPECT_EQ(bar->GetButton(c.id)->GetCel(), 0) << c.id;
  }
  // The top-earners button never shows; its page only for its stored id.
  EXPECT_TRUE(bar->GetButton(REWARDS_PAGE_TOP_EARNERS)->IsHidden());
  // With its button hidden, no click can lead to this page, so the stored id is set directly and
  // ShowPage is called to act on it.
  m_poShell->SetRewardsPage(REWARDS_PAGE_TOP_EARNERS);
  dialog->ShowPage();
  EXPECT_TRUE(dialog->GetTopEarners()->IsShown());
  EXPECT_TRUE(bar->GetButton(REWARDS_PAGE_TOP_EARNERS)->IsHidden());
  // A checklist command while the checklist is hidden is a fault, ignored.
  dialog->ButtonClicked(3001);
  // The failed assertion is only written to the debug text; execution carries on, which is what
  // lets this line check it.
  EXPECT_NE(DebugText().find("Assert: false"), std::string::npos);
}

TEST_F(RewardsDialogTest, CloseSavesTheProfileAndTheNoticeShowsTheNewBalance) {
  RewardsMainDialog* dialog = Open();
  // Leaves home for the ledger, so that the page number read back from the file cannot be mistaken
  // for a new player's starting page.
  dialog->GetNavigationBar()->GetButton(REWARDS_PAGE_LEDGER)->Click();
  // The balance changes after the dialog has opened, so a notice text made earlier would now be
  // out of date.
  User()->GetRewards()->AddToBalance(1234);
  dialog->GetNavigationBar()->GetButton(REWARDS_COMMAND_CLOSE)->Click();
  // Closing clears the global pointer, and the local dialog is stale from here until it is
  // assigned again below.
  EXPECT_EQ(g_poRewardsDialog, nullptr);
  // A fresh Player loaded from the file shows that the settings reached the disk and not merely
  // the signed-in player's memory.
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_nRewardsPage, REWARDS_PAGE_LEDGER);
  char balance[32];
  // The expected text comes from the shell's own formatter, so the check holds whatever money
  // format is in use.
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
  // The order of the cases matters: both tick the box, so only the answer differs. Cancel has to
  // come first, because OK turns the setting off and nothing here turns it back on.
  for (const Case& c : cases) {
    RewardsWarningDialog warning;
    warning.AddDontShowAgain(false);
    warning.GetDontShowAgain()->Check();
    // The answer is queued before Ask, which shows the box and returns with the result in one
    // call.
    host::Headless().QueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(warning.Ask(), c.result);
    EXPECT_EQ(host::Headless().ShownBoxes().back().text, "SID_SHELL_REWARDS_WARN_UNDO");
    EXPECT_EQ(User()->GetSettings().m_bShowRewardsWarning != 0, c.warnsAgain);
  }
  // OK alone has written the profile: no rewards dialog was opened or closed in this test.
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_bShowRewardsWarning, 0);
  // Not asked any more: the action goes ahead.
  const size_t asked = host::Headless().ShownBoxes().size();
  // The skipped warning returns 1, the same as OK, so callers need no separate case for it. The
  // unchanged box count proves that nothing was shown.
  EXPECT_EQ(CurrentRoom()->ShowRewardsWarning(true), 1);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), asked);
}

TEST_F(RewardsDialogTest, TheWarningAsksWithTheHintTextAndNeverWhereNoRewardsArePaid) {
  // Set by hand, so the box is due whatever a new player's default is.
  User()->GetSettings().m_bShowRewardsWarning = 1;
  host::Headless().QueueMessageBoxAnswer(host::IDR_CANCEL);
  EXPECT_EQ(CurrentRoom()->ShowRewardsWarning(true), 2);
  ASSERT_FALSE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, "SID_SHELL_REWARDS_WARN_HINT");
  EXPECT_EQ(host::Headless().ShownBoxes().back().caption, GetString("SID_GENERIC_WARNING"));
  // The setting is still on, so it is the game's answer alone that now suppresses the box. The
  // result is again 1, as if OK had been pressed.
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
  // No rows still make one page, so the page text has a valid number to show and no count of zero
  // arises.
  EXPECT_EQ(ledger->GetPageCount(), 1);
  EXPECT_STREQ(ledger->GetPageText()->GetText(), "SID_SHELL_REWARDS_LEDGERPAGE");
  // The loop relies on the page button ids being consecutive from ID_BACK_TEN to ID_ON_ONE.
  for (int id = RewardsLedgerDisplay::ID_BACK_TEN; id <= RewardsLedgerDisplay::ID_ON_ONE; ++id) {
    EXPECT_TRUE(ledger->GetPageButton(id)->IsShown()) << id;
    EXPECT_FALSE(ledger->GetPageButton(id)->IsEnabled()) << id;
  }
  EXPECT_TRUE(ledger->GetRowText(0, 0)->IsHidden());

  // A reward earned while the page shows is listed after going away and
  // back.
  ASSERT_TRUE(User()->GetRewards()->RecordTrigger(2, false));
  // The row already on disk is not picked up by the page on show: its rows are read when it opens,
  // not when a reward is recorded.
  EXPECT_EQ(ledger->GetRowCount(), 0);
  // Two clicks on one button: the first goes home, the second opens the ledger again and so reads
  // the new line.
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
  // Two single steps, from page 3 to 2 to 1. They go through the dialog's command handler, not a
  // click on the button itself.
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
  // The ledger's sort order is kept in the settings fields named for the checklist: column 2 is
  // the amount, direction 1 the reversed order.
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
  // The label pointer is kept as it is, without copying the text, so it must outlive the game; the
  // tests pass literals. Entry i of lengths belongs to trigger first + i, and an empty list makes
  // a game with no triggers.
  BookGame(const char* label, int32_t first, std::vector<int> lengths)
      : CommandGame(nullptr, "book"), m_szLabel(label), m_nFirst(first) {
    for (size_t i = 0; i < lengths.size(); ++i) {
      m_aNames.push_back(std::string(label) + " reward " + std::to_string(i));
      m_aTexts.push_back(std::string(static_cast<size_t>(lengths[i]), 'd'));
    }
  }
  bool GetRewardTrigger(int id, RewardTrigger& out) override {
    // Ids are turned into an index by taking off the first id: in a game starting at 8, trigger 12
    // is entry 4. Ids of another game fall outside the range and are refused.
    const int i = id - m_nFirst;
    if (i < 0 || i >= static_cast<int>(m_aTexts.size())) return false;
    out.id = id;
    // The pointers lead into strings owned by this game. They stay valid because the two vectors
    // are not changed after the constructor.
    out.nameSid = m_aNames[static_cast<size_t>(i)].c_str();
    out.descriptionSid = m_aTexts[static_cast<size_t>(i)].c_str();
    out.rank = 100;
    return true;
  }
  int32_t GetNumRewardTriggers() override { return static_cast<int32_t>(m_aTexts.size()); }
  int32_t GetRewardValue(int) override { return 5; }
  // The same text for each trigger; the checklist's tab takes its three capitals from it, so
  // "Seven" becomes "SEV".
  const char* GetRewardChecklistText(int) override { return m_szLabel; }

 private:
  const char* m_szLabel;
  int32_t m_nFirst;
  // Runs parallel to m_aTexts: the same index in both describes one trigger.
  std::vector<std::string> m_aNames;
  std::vector<std::string> m_aTexts;
};

// The division into pages depends on which games are registered, and they must be there before the
// shell starts. Each test therefore calls Start with its own games instead of finding a shell
// prepared in SetUp.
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
    // Both settings are written after the account is loaded and before the dialog opens, because
    // opening is the moment when the stored pages are taken up. This is how a test can hand in a
    // page that does not exist.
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
  // The first and last trigger of each page as pairs, so that the whole layout is compared at
  // once. Pages count from 1.
  std::vector<std::pair<int32_t, int32_t>> Pages() {
    std::vector<std::pair<int32_t, int32_t>> pages;
    for (int p = 1; p <= m_poBook->GetPageCount(); ++p)
      pages.emplace_back(m_poBook->GetPage(p).firstTrigger, m_poBook->GetPage(p).lastTrigger);
    return pages;
  }
  // Belongs to the open dialog and is valid only until that closes.
  RewardsChecklistDisplay* m_poBook = nullptr;
};

TEST_F(ChecklistTest, ARowOverflowingByLessThan15PixelsStillEndsItsPage) {
  // Four short rows leave 84 pixels; a fifth of 6 lines needs 91 (7 over)
  // and stays, one of 7 lines needs 103 (19 over) and moves on.
  Start({new BookGame("Six", 1, {10, 10, 10, 10, 200, 10, 10}), new BookGame("Seven", 8, {10, 10, 10, 10, 230, 10})});
  // Trigger 5 stays on page 1, while trigger 12 is pushed to page 4. Page 2 ends after trigger 7
  // although it has room left, because a new game begins a new page.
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
  // The first spread has nothing before it, so its back button is hidden, while pages 3 and 4 keep
  // the forward button visible.
  EXPECT_TRUE(m_poBook->GetTurnButton(0)->IsHidden());
  EXPECT_TRUE(m_poBook->GetTurnButton(1)->IsShown());
  // The second tab opens its spread.
  m_poBook->GetTab(1)->Click();
  // The current page is the left one of the spread, and so is odd; turning back goes from 3 to 1.
  EXPECT_EQ(m_poBook->GetCurrentPage(), 3);
  EXPECT_FALSE(m_poBook->GetTab(1)->IsEnabled());
  EXPECT_TRUE(m_poBook->GetTab(0)->IsEnabled());
  EXPECT_TRUE(m_poBook->GetContinuation(0)->IsHidden());
  g_poRewardsDialog->ButtonClicked(RewardsChecklistDisplay::ID_PREVIOUS);
  EXPECT_EQ(m_poBook->GetCurrentPage(), 1);
}

TEST_F(ChecklistTest, AOneTriggerGameGetsAPageAndASpreadBeginningTwoGamesOneTab) {
  Start({new BookGame("Alone", 1, {10}), new BookGame("Pair", 2, {10, 10, 10})});
  // Trigger 1 fills page 1 alone and triggers 2 to 4 stand on page 2. Both games begin on the same
  // spread, so they share a tab, one line of capitals for each.
  EXPECT_EQ(Pages(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 4}}));
  ASSERT_EQ(m_poBook->GetTabCount(), 1);
  EXPECT_STREQ(m_poBook->GetTab(0)->GetLabel()->GetText(), "ALO\nPAI");
  // One tab alone stands at the top.
  EXPECT_EQ(m_poBook->GetTab(0)->GetY(), 0);
  // 1,234 earned shows 9, 3, 4 beside its check mark.
  Player* user = m_poShell->GetUser();
  // The hundreds digit stops at 9 while tens and units still come from the real count: 1,234 has
  // 12 hundreds, then 3 and 4.
  for (int i = 0; i < 1234; ++i) user->GetRewards()->CountTrigger(1, false);
  // The rows were filled before the counting, so the page is shown again to bring them up to date.
  m_poBook->Show();
  RewardsChecklistItem* row = m_poBook->GetRow(0);
  EXPECT_STREQ(row->GetDigit(0)->GetText(), "9");
  EXPECT_STREQ(row->GetDigit(1)->GetText(), "3");
  EXPECT_STREQ(row->GetDigit(2)->GetText(), "4");
  // Rows run on across the spread: row 0 is on the left page, rows 1 to 3 on the right, and row 4
  // has no trigger and is hidden. A trigger not yet earned shows no digits.
  EXPECT_TRUE(m_poBook->GetRow(1)->GetDigit(0)->IsHidden());
  EXPECT_STREQ(m_poBook->GetRow(1)->GetName()->GetText(), "Pair reward 0");
  EXPECT_EQ(m_poBook->GetRow(1)->GetName()->GetX(), 458);
  EXPECT_TRUE(m_poBook->GetRow(4)->GetName()->IsHidden());
}

TEST_F(ChecklistTest, A150PageBookFitsAndAStoredPageOutsideItOpensAValidSpread) {
  // Descriptions of 800 letters: one row a page.
  for (int stored : {9999, -4}) {
    Start({new BookGame("Empty", 1, {}), new BookGame("Long", 40, std::vector<int>(150, 800))}, stored);
    // The game without triggers adds neither a page nor a tab, so page 1 begins with trigger 40
    // and page 150 ends with 40 + 149 = 189.
    ASSERT_EQ(m_poBook->GetPageCount(), 150);
    // Each game's rows carry its own ids.
    EXPECT_EQ(m_poBook->GetPage(1).firstTrigger, 40);
    EXPECT_EQ(m_poBook->GetPage(150).lastTrigger, 189);
    const int spread = m_poBook->GetCurrentPage();
    EXPECT_EQ(spread % 2, 1);
    // 9999 is brought back to the last page, 150, and then to the left page of that spread, 149. A
    // negative number ends at 1.
    EXPECT_EQ(spread, stored > 0 ? 149 : 1);
    EXPECT_EQ(m_poBook->GetTabCount(), 1);
    // Page 149 goes on from page 148.
    EXPECT_EQ(m_poBook->GetContinuation(0)->IsShown(), stored > 0);
    // The dialog has to go before the next round, where Start deletes the shell it was opened in.
    CurrentRoom()->CloseRewardsDialog();
  }
}


// ---------------------------------------------------------------------------
// The catalogue page.

TEST_F(RewardsDialogTest, CataloguePagesRunAsTheBookAndSlotsMapToItems) {
  // The pages of categories 1 to 6. Added up as the loop goes, they give first pages 1, 7, 13, 15,
  // 51 and 61, and end at page 66.
  const int counts[6] = {6, 6, 2, 36, 10, 6};
  int first = 1;
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(RewardsCatalogDisplay::GetCategoryPageCount(c), counts[c - 1]) << c;
    EXPECT_EQ(RewardsCatalogDisplay::GetFirstPageOfCategory(c), first) << c;
    EXPECT_EQ(RewardsCatalogDisplay::GetCategoryOfPage(first), c) << c;
    first += counts[c - 1];
  }
  EXPECT_EQ(RewardsCatalogDisplay::GetLastCatalogPage(), 66);
  // A page has four items, and slots 4 to 7 continue on the right-hand page: page 1, slot 7 is
  // 10000 + 7. Page 5, slot 3 is item 10019, the last of its category, so slot 4 falls on the
  // empty page 6 and gives -10. Page 66, slot 4 lies past the end of the book and gives the same.
  struct Case {
    int page, slot;
    int32_t id;
  } cases[] = {{1, 0, 10000}, {1, 7, 10007}, {5, 3, 10019}, {5, 4, -10}, {7, 0, 10020},
               {7, 4, 10024}, {15, 0, 10043}, {61, 0, 10218}, {66, 3, 10241}, {66, 4, -10}};
  for (const Case& c : cases) EXPECT_EQ(RewardsCatalogDisplay::GetItemAt(c.page, c.slot), c.id) << c.page;
}

TEST_F(RewardsDialogTest, DecorRowsCarryTheirPlacementAndRenamedKeys) {
  Shell& shell = *m_poShell;
  struct Case {
    int32_t id;
    int kind;
    int32_t firstX, firstY, least0, greatest1;
  } cases[] = {{10000, 0, -1000, -1000, 0, 0}, {10043, 4, -40, 0, -45, 86}, {10056, 2, -40, 20, -42, 47},
               {10061, 3, -1000, -1000, 0, 0}, {10111, 1, -30, 6, -35, 30}, {10131, 1, -20, 0, -34, 26},
               {10179, 5, 0, 0, 0, 0},         {10237, 3, -45, 10, -45, 20}, {10241, 1, -30, 6, -35, 30}};
  for (const Case& c : cases) {
    CatalogItem row;
    // The row is filled by the call and means nothing if it fails, so the test stops there.
    ASSERT_TRUE(shell.GetCatalogItem(c.id, &row, 0)) << c.id;
    EXPECT_EQ(row.GetPlacementKind(), c.kind) << c.id;
    // Preset 0 is the position an item takes when first placed: the -40 of item 10043 turns up
    // again as dx in the arranging test.
    EXPECT_EQ(row.GetPresetX(0), c.firstX) << c.id;
    EXPECT_EQ(row.GetPresetY(0), c.firstY) << c.id;
    EXPECT_EQ(row.GetLeast(0), c.least0) << c.id;
    EXPECT_EQ(row.GetGreatest(1), c.greatest1) << c.id;
  }
  EXPECT_STREQ(shell.GetCatalogItemName(10029), "SID_REWMER_CARDBACK_NAME_SQUIGGLES");
  EXPECT_STREQ(shell.GetCatalogItemName(10190), "SID_REWMER_FACECREAT_NAME_NIGHTQUEEN");
  // The description keys are not numbered in step with the ids, so two distant flags are compared
  // with their exact keys.
  EXPECT_STREQ(shell.GetCatalogItemDescription(10162), "SID_REWMER_DECOR_DESC_FLAG3");
  EXPECT_STREQ(shell.GetCatalogItemDescription(10132), "SID_REWMER_DECOR_DESC_FLAG2");
}

class CatalogTest : public RewardsDialogTest {
 protected:
  // The stored page and the catalogue as current page are both set first, since they are read on
  // opening. On return the setting holds the page really shown, which may differ from the one
  // passed in.
  RewardsCatalogDisplay* OpenCatalog(int page) {
    User()->GetSettings().m_nCatalogPage = page;
    m_poShell->SetRewardsPage(REWARDS_PAGE_CATALOG);
    return Open()->GetCatalog();
  }
};

TEST_F(CatalogTest, HeadersFollowTheSpreadsCategories) {
  RewardsCatalogDisplay* catalog = OpenCatalog(7);
  ASSERT_TRUE(catalog->IsShown());
  // Page 7 begins the second category and page 8 continues it. The left header then shows the
  // boards picture without a category button, and the category's own header stands on the right.
  EXPECT_EQ(catalog->GetHeader(0)->GetView(), 2600270);  // the boards
  EXPECT_TRUE(catalog->GetCategoryButton(0)->IsHidden());
  EXPECT_TRUE(catalog->GetHeader(1)->IsShown());
  EXPECT_EQ(catalog->GetHeader(1)->GetView(), 2600216);  // the card backs
  EXPECT_EQ(catalog->GetCategoryButton(1)->GetID(), RewardsCatalogDisplay::ID_CARDS);
  // The setting is changed behind the page's back, so Show is called to read it again.
  User()->GetSettings().m_nCatalogPage = 61;
  catalog->Show();
  EXPECT_EQ(catalog->GetHeader(0)->GetView(), 2600215);
  // Pages 61 and 62 belong to one category that started on the left, so the right-hand header is
  // not needed.
  EXPECT_TRUE(catalog->GetHeader(1)->IsHidden());
  EXPECT_EQ(catalog->GetItem(0)->GetItemId(), 10218);
  // The bonus category's tab is on its first spread: disabled.
  EXPECT_FALSE(catalog->GetTab(5)->IsEnabled());
  EXPECT_TRUE(catalog->GetTab(0)->IsEnabled());
  // Tabs count from 0 and categories from 1: tab 3 is category 4, whose first page is 15.
  catalog->GetTab(3)->Click();
  EXPECT_EQ(User()->GetSettings().m_nCatalogPage, 15);
  EXPECT_EQ(catalog->GetItem(0)->GetItemId(), 10043);
}

TEST_F(CatalogTest, AStoredPageOutsideTheBookOpensAValidSpreadAndTurnsStayInside) {
  // The shown page is limited to the range 1 to 66 and then lowered to the odd left page: 70
  // becomes 66 and then 65, 14 becomes 13. The corrected number is written back to the setting.
  struct Case {
    int stored, shown;
  } cases[] = {{70, 65}, {2, 1}, {0, 1}, {-9, 1}, {66, 65}, {14, 13}};
  for (const Case& c : cases) {
    RewardsCatalogDisplay* catalog = OpenCatalog(c.stored);
    EXPECT_EQ(User()->GetSettings().m_nCatalogPage, c.shown) << c.stored;
    EXPECT_STREQ(catalog->GetPageNumber(0)->GetText(), std::to_string(c.shown).c_str());
    CurrentRoom()->CloseRewardsDialog();
  }
  RewardsCatalogDisplay* catalog = OpenCatalog(65);
  EXPECT_FALSE(catalog->GetTurnButton(1)->IsEnabled());
  // The command is sent directly, although its button is disabled, so the handler itself has to
  // refuse: 65 + 2 would be beyond page 66.
  Open()->ButtonClicked(RewardsCatalogDisplay::ID_NEXT);
  EXPECT_EQ(User()->GetSettings().m_nCatalogPage, 65);
  Open()->ButtonClicked(RewardsCatalogDisplay::ID_PREVIOUS);
  EXPECT_EQ(User()->GetSettings().m_nCatalogPage, 63);
  User()->GetSettings().m_nCatalogPage = 1;
  Open()->ButtonClicked(RewardsCatalogDisplay::ID_PREVIOUS);
  EXPECT_EQ(User()->GetSettings().m_nCatalogPage, 1);
}

TEST_F(CatalogTest, BuyingAsksFirstAndOnlyDecorStaysBuyable) {
  Rewards* rewards = User()->GetRewards();
  rewards->AddToBalance(1000);
  RewardsCatalogDisplay* catalog = OpenCatalog(9);  // card backs 10028 to 10035
  RewardsCatalogItem* item = catalog->GetItem(1);
  // The card backs start on page 7 with 10020, four to a page, so page 9 starts with 10028 and
  // slot 1 holds 10029. The buy command is ID_BUY plus that slot.
  ASSERT_EQ(item->GetItemId(), 10029);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  Open()->ButtonClicked(RewardsCatalogDisplay::ID_BUY + 1);
  // Answering no leaves both the count and the balance alone.
  EXPECT_EQ(rewards->GetTriggerCount(10029), 0);
  EXPECT_EQ(rewards->GetBalance(), 1000);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  Open()->ButtonClicked(RewardsCatalogDisplay::ID_BUY + 1);
  EXPECT_EQ(rewards->GetTriggerCount(10029), 1);
  EXPECT_EQ(rewards->GetBalance(), 1000 - 35);
  EXPECT_TRUE(item->IsShown());  // the owned mark
  EXPECT_EQ(item->GetView(), 2600208);
  // A card back can be bought once, so its own button goes dead while the neighbour's still works.
  EXPECT_FALSE(item->GetBuyButton()->IsEnabled());
  EXPECT_TRUE(catalog->GetItem(2)->GetBuyButton()->IsEnabled());

  // Decor: bought 150 times, still buyable, the count stops at 99.
  rewards->AddToBalance(150 * 95);
  // Counted directly, which avoids 150 confirmations; the balance was raised before so that money
  // does not disable the button.
  for (int i = 0; i < 150; ++i) rewards->CountTrigger(10043, true);
  User()->GetSettings().m_nCatalogPage = 15;
  catalog->Show();
  EXPECT_TRUE(catalog->GetItem(0)->GetBuyButton()->IsEnabled());
  // Only the number is looked for, so the words around it may change. The second check makes sure
  // that the true count does not appear anywhere.
  EXPECT_NE(std::string(catalog->GetItem(0)->GetCount()->GetText()).find("99"), std::string::npos);
  EXPECT_EQ(std::string(catalog->GetItem(0)->GetCount()->GetText()).find("150"), std::string::npos);
}


// ---------------------------------------------------------------------------
// The cuckoo clock.

TEST(CuckooClock, HandsAndDialsShowTheTime) {
  // The expected hands fit a simple rule. The hour hand is 68, plus five an hour on a twelve-hour
  // face, plus one for each full twelve minutes: 7:45 gives 68 + 35 + 3 = 106, and 19:10 counts as
  // 7 o'clock, 68 + 35. The minute hand is 8 plus the minute: 53, 18 and 8. The two dial cels move
  // against each other and add up to 303 in each case.
  struct Case {
    int hour, minute, dial0, dial1, hourHand, minuteHand;
  } cases[] = {{7, 45, 143, 160, 106, 53}, {19, 10, 137, 166, 68 + 35, 18}, {0, 0, 128, 175, 68, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(RewardsCuckooClock::PartCel(0, c.hour, c.minute), c.dial0) << c.hour;
    EXPECT_EQ(RewardsCuckooClock::PartCel(1, c.hour, c.minute), c.dial1) << c.hour;
    EXPECT_EQ(RewardsCuckooClock::PartCel(2, c.hour, c.minute), c.hourHand) << c.hour;
    EXPECT_EQ(RewardsCuckooClock::PartCel(3, c.hour, c.minute), c.minuteHand) << c.hour;
  }
}

// Runs a clock's schedule for a while at a fixed time: the calls it makes,
// and whether it came back to rest.
int CountCalls(int hour, int minute, int& lastHour, SpaceMakerItem& clock) {
  int calls = 0;
  // The time stands still while the schedule is stepped 2,000 times, enough for twelve calls and
  // the return to rest. lastHour belongs to the caller and is carried from one run to the next.
  for (int doit = 0; doit < 2000; ++doit) {
    if (RewardsCuckooClock::Schedule(clock, lastHour, hour, minute)) ++calls;
    EXPECT_GE(clock.state, 0);
    EXPECT_LE(clock.state, 7);
  }
  return calls;
}

TEST(CuckooClock, TheCuckooCallsTheHourOncePerHour) {
  struct Case {
    int hour, minute, calls;
  } cases[] = {{0, 0, 12}, {12, 0, 12}, {13, 0, 1}, {11, 59, 0}, {7, 0, 7}};
  for (const Case& c : cases) {
    SpaceMakerItem clock;
    clock.itemId = 10056;
    // -1 equals no hour, so the first run is free to call.
    int lastHour = -1;
    EXPECT_EQ(CountCalls(c.hour, c.minute, lastHour, clock), c.calls) << c.hour << ":" << c.minute;
    // The clock has to be back in state 0, because the same item is used again in the two runs
    // below.
    EXPECT_EQ(clock.state, 0);
    // Still the same minute: a second clock object calls again, this one
    // never.
    EXPECT_EQ(CountCalls(c.hour, c.minute, lastHour, clock), 0) << c.hour;
    // What has already been called is remembered in lastHour, not in the item: with a fresh value
    // the same item calls the full hour again.
    int otherLastHour = -1;
    EXPECT_EQ(CountCalls(c.hour, c.minute, otherLastHour, clock), c.calls) << c.hour;
  }
}

// ---------------------------------------------------------------------------
// The per-item rules.

TEST(DecorRules, ClicksAndDoitsByItem) {
  // All the clicks of a case are made first, then all the doits; state, counter and cel are read
  // after both. The cel can differ from the state: a bobble-head in state 1 with its counter at 10
  // shows cel 2.
  struct Case {
    int32_t id;
    int clicks, doits;
    int state, counter, cel;
    bool saved;
  } cases[] = {
      {10043, 1, 10, 1, 10, 2, false},   // a bobble-head nods
      {10043, 1, 160, 0, 0, 0, false},   // and stops
      {10047, 2, 0, 0, 0, 0, false},     // the hula dancer toggles
      {10060, 1, 8, 2, 0, 2, true},      // the disco ball turns
      {10062, 1, 60, 2, 0, 2, true},     // the traffic light changes
      {10079, 1, 0, 1, 0, 1, true},      // a lamp lights
      {10079, 2, 0, 0, 0, 0, true},      // and goes out
      {10086, 1, 11, 2, 0, 2, false},    // the lava lamp warms
      {10086, 2, 0, 0, 0, 0, false},    // switched off at once from state 1
      {10051, 7, 0, 0, 0, 0, true},      // the troll's hair goes round
      {10053, 4, 0, 0, 0, 0, true},      // the chia grows and is trimmed
      {10095, 9, 0, 4, 0, 4, true},      // eaten stays eaten
      {10096, 9, 0, 3, 0, 3, true},      // an empty drink stays empty
      {10097, 9, 0, 5, 0, 5, true},
      {10084, 1, 11, 2, 0, 2, false},    // the candelabra flickers
      {10084, 2, 77, 0, 0, 0, false},    // blown out, it goes dark
      {10049, 1, 6, 1, 6, 1, false},     // the bird dips
      {10111, 3, 50, 0, 0, 0, false},    // a poster does nothing
  };
  for (const Case& c : cases) {
    SpaceMakerItem item;
    item.itemId = c.id;
    bool saved = false;
    // Each click overwrites saved, so what is compared is the answer to the last click only.
    for (int i = 0; i < c.clicks; ++i) saved = DecorClick(item);
    for (int i = 0; i < c.doits; ++i) DecorDoit(item);
    EXPECT_EQ(item.state, c.state) << c.id;
    EXPECT_EQ(item.counter, c.counter) << c.id;
    EXPECT_EQ(DecorCel(item), c.cel) << c.id;
    EXPECT_EQ(saved, c.saved) << c.id;
  }
}

// ---------------------------------------------------------------------------
// Arranging decor.

class SpaceMakerTest : public RewardsDialogTest {
 protected:
  Rewards* Account() { return User()->GetRewards(); }
  // Buys the items, each entering the closet.
  void Own(std::initializer_list<int32_t> ids) {
    // The exact price is credited before each purchase, so none can fail for want of money.
    // Entries are numbered in buying order, which is why the tests can speak of entry 0, 1 and so
    // on by position in this list.
    for (int32_t id : ids) {
      Account()->AddToBalance(m_poShell->GetCatalogItemPrice(id));
      ASSERT_TRUE(Account()->Buy(id)) << id;
    }
  }
  // Writes to the account directly, without the dialog and its rules, so that a test can start
  // from layers that are out of order or out of range.
  void Place(int entry, int layer) {
    SpaceMakerItem& item = Account()->GetDecorItem(entry);
    item.placed = 1;
    item.priorityDelta = layer;
  }
  int Layer(int entry) { return Account()->GetDecorItem(entry).priorityDelta; }
  SpacemakerDialog* OpenDialog() {
    CurrentRoom()->OpenSpaceMakerDialog();
    return g_poSpacemakerDialog;
  }
};

TEST_F(SpaceMakerTest, RestackingKeepsKindsApartAndLeavesTheClockItsGap) {
  // Two posters, the clock, a hanging mask and two figures in front.
  Own({10111, 10112, 10056, 10063, 10043, 10044});
  Place(0, 50);
  Place(1, 60);
  Place(2, -1);
  Place(3, 99);
  Place(4, 300);
  Place(5, 201);
  // Kind counts before the old layer: the clock came in at -1 and still ends above both posters.
  // Within a kind the old order is kept, so the poster from 60 stays above the one from 50.
  // Behind, layers are given from 99 downwards, in front from 200 upwards.
  SpacemakerDialog::Restack(*Account());
  EXPECT_EQ(Layer(3), 99);  // the mask on top behind
  EXPECT_EQ(Layer(2), 96);  // the clock, two free layers above it
  EXPECT_EQ(Layer(1), 95);
  EXPECT_EQ(Layer(0), 94);
  EXPECT_EQ(Layer(5), 200);
  EXPECT_EQ(Layer(4), 201);

  // The cases build on one another: each starts from the layers the one before it left, so they
  // cannot be reordered or run singly. When the mask goes behind the clock, the clock takes 97 and
  // keeps 98 and 99 free above it.
  struct Case {
    int entry, direction;
    std::vector<int> layers;  // entries 0 to 5 afterwards
  } cases[] = {
      {5, -1, {94, 95, 96, 99, 201, 200}},  // back from 200: nothing
      {3, +1, {94, 95, 96, 99, 201, 200}},  // forward from 99: nothing
      {1, +1, {94, 95, 96, 99, 201, 200}},  // the top poster stays below the hanging items
      {0, +1, {95, 94, 96, 99, 201, 200}},  // passes the other poster
      {3, -1, {95, 94, 97, 96, 201, 200}},  // the mask jumps the clock and its parts
      {2, -1, {95, 94, 96, 99, 201, 200}},  // and the clock jumps back below it
      {4, -1, {95, 94, 96, 99, 200, 201}},
  };
  for (const Case& c : cases) {
    SpacemakerDialog::MoveForwardBack(*Account(), c.entry, c.direction);
    std::vector<int> layers;
    for (int i = 0; i < 6; ++i) layers.push_back(Layer(i));
    EXPECT_EQ(layers, c.layers) << c.entry << " " << c.direction;
  }
}

TEST_F(SpaceMakerTest, TheDialogPlacesSellsAndSelects) {
  // Entry 0 is a figure, 1 and 2 are plaques and 3 is a poster.
  Own({10043, 10163, 10164, 10111});
  SpacemakerDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // Nothing selected: nothing to adjust or sell.
  EXPECT_STREQ(dialog->GetButton(SpacemakerDialog::ID_PLACE)->GetLabelText(), "SID_SHELL_PLACE");
  for (int id : {7, 8, 16, 17, 18, 19, 20, 22, 23})
    EXPECT_FALSE(dialog->GetButton(id)->IsEnabled()) << id;
  SpaceMakerItemListBox* closet = dialog->GetList(SpacemakerDialog::ID_CLOSET);
  SpaceMakerItemListBox* inUse = dialog->GetList(SpacemakerDialog::ID_IN_USE);
  ASSERT_EQ(closet->GetNumItems(), 4);

  // A first placement takes the first preset, the next one the next.
  closet->Select(closet->FindEntry(0), false);
  dialog->ListChanged(SpacemakerDialog::ID_CLOSET);
  EXPECT_TRUE(dialog->GetButton(SpacemakerDialog::ID_SELL)->IsEnabled());
  dialog->ButtonClicked(SpacemakerDialog::ID_PLACE);
  EXPECT_EQ(Account()->GetDecorItem(0).placed, 1);
  EXPECT_EQ(Account()->GetDecorItem(0).dx, -40);
  EXPECT_STREQ(dialog->GetButton(SpacemakerDialog::ID_PLACE)->GetLabelText(), "SID_SHELL_REMOVE");
  EXPECT_TRUE(dialog->GetButton(SpacemakerDialog::ID_LEFT)->IsEnabled());
  EXPECT_FALSE(dialog->GetButton(SpacemakerDialog::ID_UP)->IsEnabled());
  // One button does both jobs: with a placed item selected it reads as remove and takes the item
  // out again. The next placement then uses the second preset, -43, instead of -40.
  dialog->ButtonClicked(SpacemakerDialog::ID_PLACE);  // back to the closet
  closet->Select(closet->FindEntry(0), false);
  dialog->ListChanged(SpacemakerDialog::ID_CLOSET);
  dialog->ButtonClicked(SpacemakerDialog::ID_PLACE);
  EXPECT_EQ(Account()->GetDecorItem(0).dx, -43);

  // A second plaque sends the first to the closet.
  for (int entry : {1, 2}) {
    closet->Select(closet->FindEntry(entry), false);
    dialog->ListChanged(SpacemakerDialog::ID_CLOSET);
    dialog->ButtonClicked(SpacemakerDialog::ID_PLACE);
  }
  EXPECT_EQ(Account()->GetDecorItem(1).placed, 0);
  EXPECT_EQ(Account()->GetDecorItem(2).placed, 1);
  EXPECT_GE(closet->FindEntry(1), 0);
  EXPECT_EQ(inUse->FindEntry(1), -1);
  EXPECT_EQ(dialog->GetPlaqueView(), 2600702);

  // Selling entry 1 renumbers the rows after it.
  closet->Select(closet->FindEntry(1), false);
  dialog->ListChanged(SpacemakerDialog::ID_CLOSET);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(SpacemakerDialog::ID_SELL);
  EXPECT_EQ(Account()->CountSpaceMakerItems(), 3);
  EXPECT_EQ(Account()->GetDecorItem(1).itemId, 10164);
  EXPECT_GE(inUse->FindEntry(1), 0);  // the placed plaque, now entry 1
  EXPECT_GE(closet->FindEntry(2), 0);  // the poster, now entry 2
  EXPECT_EQ(closet->FindEntry(3), -1);

  // A click on an item in the dialog selects it.
  inUse->ClearSelection();
  OnDecorItemClicked(dialog->GetPlayer(), 0);
  EXPECT_EQ(inUse->GetSelectedEntry(), 0);
  // Done closes the dialog and clears the global pointer; dialog, closet and inUse must not be
  // used after it.
  dialog->ButtonClicked(SpacemakerDialog::ID_DONE);
  EXPECT_EQ(g_poSpacemakerDialog, nullptr);
  // The seat keeps its account.
  EXPECT_EQ(User()->GetRewards()->CountSpaceMakerItems(), 3);
}

}  // namespace
