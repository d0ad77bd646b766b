// The start, story, help and menu screens and the quick play list over the
// built data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bonus/game/gamelist.h"
#include "bonus/ui/button.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/progressbar.h"
#include "bonus/ui/quickplay.h"
#include "bonus/ui/ruleset.h"
#include "bonus/ui/scrollbar.h"
#include "bonus/ui/startscreens.h"
#include "host/vkeys.h"
#include "layoutcheck.h"
#include "screentesting.h"

namespace {

// Drives the application's screens as a player would, from the logo to the menus, and checks the
// stack of dialog files, the commands issued and the player's state. This fixture starts at the
// in-game screen with no story pending, and its tests open a screen by command number. The logo
// tests start earlier and step frame by frame, because fading, closing and the intro's bar all
// advance with frames. Where a test needs the commands that one action causes, it clears the
// recorded list first.
class StartScreensTest : public ScreenTesting {
 protected:
  // A fatal failure in the start-up keeps the test body from running, so the tests can rely on the
  // table being there.
  void SetUp() override {
    ScreenTesting::SetUp();
    StartAtTheTable();
  }
  // Returns null when the top screen is of another type, so callers check the result before using
  // it.
  CQuickPlayDialog* QuickPlay() {
    Command(50);
    EXPECT_EQ(Top(), "quick_play2.cfg");
    return dynamic_cast<CQuickPlayDialog*>(app->GetTop());
  }
  CListBox* Games() const { return dynamic_cast<CListBox*>(app->GetTop()->FindControl("lstGames")); }
  // Levels count from 1, while rules and game types count from 0. The tabs set off the columns:
  // the name comes after two, the kind of game after one more.
  std::string Row(int32_t level) const {
    return "\t\t" + app->GetContext()->GetRuleset()->GetRuleName(level - 1, 0) + "\t" +
           app->GetGame()->GetGameList().GetTypeAt(level - 1).GetText() + "\t";
  }
};

TEST_F(StartScreensTest, QuickPlayListsLevel30ThenEveryLevelDoneAndBonusGameUnlocked) {
  CQuickPlayDialog* dialog = QuickPlay();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Player().quickPlay, 1);
  ASSERT_EQ(Games()->GetCount(), 1);
  EXPECT_STREQ(Games()->GetItem(0), Row(30).c_str());
  EXPECT_EQ(dialog->GetRow(0).number, 30);
  // The rows after the last one in use are marked free.
  EXPECT_TRUE(CQuickPlayDialog::IsFree(dialog->GetRow(1)));

  // A level done and a bonus game unlocked add their rows when the list is
  // filled again; the table keeps its rows, sorted by name.
  Player().levelDone[4] = 1;
  // Index 1 is bonus game 2, the number its row carries below.
  Player().bonusGameUnlocked[1] = 1;
  dialog->FillList();
  ASSERT_EQ(Games()->GetCount(), 3);
  int bonusRows = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const CQuickPlayDialog::Row& row = dialog->GetRow(i);
    // The list box and the dialog's table must keep the same order, because a selected index is
    // used to look up the table's row.
    EXPECT_STREQ(Games()->GetItem(i), row.text);
    if (i > 0) {
      EXPECT_TRUE(CQuickPlayDialog::RowBefore(dialog->GetRow(i - 1).text, row.text)) << i;
    }
    if (row.bonus) {
      ++bonusRows;
      EXPECT_EQ(row.number, 2);
      EXPECT_NE(std::strstr(row.text, "**BONUS**"), nullptr);
      EXPECT_NE(std::strstr(row.text, "Lighthouse Climb"), nullptr);
    }
  }
  EXPECT_EQ(bonusRows, 1);

  // After the story every level is there once; every row's name and kind
  // of game show whole, clear of the scroll bar.
  Player().storyCompleted = 1;
  std::fill(std::begin(Player().bonusGameUnlocked), std::end(Player().bonusGameUnlocked), 1);
  dialog->FillList();
  // The total also shows that level 30 and the finished level 5 are not listed twice.
  EXPECT_EQ(Games()->GetCount(), 110);
  layoutcheck::ExpectRowsInside(*Games());
}

TEST_F(StartScreensTest, RowsSortByTheirTextWithoutBlanksAndTabs) {
  const struct {
    const char* a;
    const char* b;
    bool before;
  } rows[] = {{"\t\tApple\tKlondike\t", "\tBee\tAces\t", true},
              {"\t\tBee", "Apple", false},
              {"\t\tSame name\t", "Same  name", true},
              {"Same", "Same", true},
              {"Sam", "Same", true},
              {"Same", "Sam", false},
              {"Caf\xE9", "Cafe", true},  // signed characters: above 127 sorts first
              {"", "a", true}};
  // Equal texts count as in order both ways round, so this is not the strict ordering that
  // std::sort requires of a comparison.
  for (const auto& row : rows) EXPECT_EQ(CQuickPlayDialog::RowBefore(row.a, row.b), row.before) << row.a << " / " << row.b;
  EXPECT_FALSE(CQuickPlayDialog::IsNotBlank(' '));
  EXPECT_FALSE(CQuickPlayDialog::IsNotBlank('\t'));
  EXPECT_TRUE(CQuickPlayDialog::IsNotBlank('x'));
  // Texts that agree over the 120 characters compared count as in order.
  const std::string longA(130, 'q'), longB = std::string(125, 'q') + "a";
  // The texts first differ at index 125, where 'q' against 'a' would give false if it were
  // compared.
  EXPECT_TRUE(CQuickPlayDialog::RowBefore(longA.c_str(), longB.c_str()));
}

TEST_F(StartScreensTest, ARuleNameLongerThanTheRowIsCutToIt) {
  CRuleset* ruleset = app->GetContext()->GetRuleset();
  const std::string name(255, 'w');
  const std::string text = "num_rules = 110\nnum_standard_rules = 100\nrule29 { name = \"" + name + "\"; file = \"x.hlp\" }\n";
  // The rules are replaced before the dialog opens, since its rows take their names from them;
  // rule29 belongs to level 30.
  ruleset->Clear();
  ASSERT_TRUE(ruleset->Parse(text.c_str(), static_cast<int32_t>(text.size())));
  // The ruleset keeps the whole name, so any cutting seen below happens in the row.
  ASSERT_EQ(ruleset->GetRuleName(29, 0).size(), 255u);
  CQuickPlayDialog* dialog = QuickPlay();
  ASSERT_NE(dialog, nullptr);
  const CQuickPlayDialog::Row& row = dialog->GetRow(0);
  EXPECT_EQ(std::strlen(row.text), static_cast<size_t>(CQuickPlayDialog::kTextSize - 1));
  // The two leading tabs use up part of the room, so the name keeps kTextSize - 3 letters and the
  // last place holds the terminator.
  EXPECT_EQ(std::string(row.text), ("\t\t" + name).substr(0, CQuickPlayDialog::kTextSize - 1));
  EXPECT_EQ(row.number, 30);
  // The number and the next row are intact, so the long name did not run over into them.
  EXPECT_TRUE(CQuickPlayDialog::IsFree(dialog->GetRow(1)));
}

TEST_F(StartScreensTest, ARowChosenSetsTheLevelOrTheBonusGameAndOkDealsIt) {
  Player().levelDone[4] = 1;
  Player().bonusGameUnlocked[3] = 1;
  Player().level = 5;
  CQuickPlayDialog* dialog = QuickPlay();
  ASSERT_NE(dialog, nullptr);
  // The game being played is chosen at the start.
  const int32_t selected = Games()->GetSelection();
  ASSERT_GE(selected, 0);
  EXPECT_EQ(dialog->GetRow(selected).number, 5);
  EXPECT_EQ(dialog->GetRow(selected).bonus, 0);
  // Rows are sorted by name, so the two wanted ones are found by their contents and not by a fixed
  // index.
  int32_t bonusRow = -1, level30Row = -1;
  for (int32_t i = 0; i < 3; ++i) {
    if (dialog->GetRow(i).bonus) bonusRow = i;
    if (!dialog->GetRow(i).bonus && dialog->GetRow(i).number == 30) level30Row = i;
  }
  ASSERT_GE(bonusRow, 0);
  ASSERT_GE(level30Row, 0);
  Games()->Select(bonusRow);
  // The command is handed over directly, so the choice takes effect without waiting for a frame.
  dialog->OnCommand(Games());
  EXPECT_EQ(Player().mode, 2);
  EXPECT_EQ(Player().bonusGame, 4);
  EXPECT_EQ(dialog->GetSelectedNumber(), 4);
  Games()->Select(level30Row);
  dialog->OnCommand(Games());
  // Choosing a level has to undo the bonus mode set just before, or the bonus game would stay
  // chosen.
  EXPECT_EQ(Player().mode, 0);
  EXPECT_EQ(Player().level, 30);
  EXPECT_EQ(app->GetContext()->GetProfile()->selectedLevel, 30);
  app->commands.clear();
  ClickControl("btnOK");
  Frame();
  // Command 5 comes first after OK, and the game it deals is the level 30 chosen above.
  EXPECT_EQ(app->commands.front(), 5);
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
  EXPECT_EQ(app->GetGame()->GetGameList().current, 30);
  EXPECT_EQ(Player().quickPlay, 1);
}

}  // namespace

namespace {

// The program on its logo, before any frame.
class LogoTest : public ScreenTesting {
 protected:
  CLogoScreen* Logo() {
    EXPECT_TRUE(Launch());
    EXPECT_EQ(Top(), "logo.cfg");
    return dynamic_cast<CLogoScreen*>(app->GetTop());
  }
  int32_t Alpha(CLogoScreen* logo, int32_t i) const { return logo->GetLogo(i)->alpha; }
};

TEST_F(LogoTest, TheLogosFadeInOneByOneOutTogetherAndHandOverToTheMenuAndTheIntro) {
  CLogoScreen* logo = Logo();
  ASSERT_NE(logo, nullptr);
  const int32_t speed = logo->GetAlphaSpeed();
  ASSERT_GT(speed, 0);
  EXPECT_EQ(app->GetContext()->started, 0);
  // The start has drawn the first frame already.
  int frames = Alpha(logo, 0) / speed;
  // The division above drops a remainder, so this shows that the strength is a whole number of
  // steps.
  EXPECT_EQ(Alpha(logo, 0), frames * speed);
  Frame();
  ++frames;
  EXPECT_EQ(Alpha(logo, 0), frames * speed);
  EXPECT_EQ(Alpha(logo, 1), 0);
  EXPECT_EQ(Alpha(logo, 2), 0);
  // The first logo reaches full strength, is held, then the second begins.
  while (logo->GetPhase() == 0 && frames < 1000) {
    Frame();
    ++frames;
  }
  // Reaching 255 takes 254 / speed + 1 frames, the division rounded up: at speed 4 that is 63 + 1
  // = 64. The other 81 frames are the hold.
  EXPECT_EQ(frames, (254 / speed) + 81 + 1);
  EXPECT_EQ(Alpha(logo, 0), 255);
  while (logo->IsOpening() && frames < 2000) {
    Frame();
    ++frames;
    // The frame that ends the opening leaves the loop's phase 3 as well, so the strengths are
    // compared only while the opening still runs.
    if (logo->GetPhase() == 3 && logo->IsOpening()) {
      EXPECT_EQ(Alpha(logo, 0), Alpha(logo, 1));
      EXPECT_EQ(Alpha(logo, 2), Alpha(logo, 1));
    }
  }
  ASSERT_TRUE(logo->IsRunning());
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Alpha(logo, i), 0) << i;
  // A key does not skip it; eleven frames later it closes, and the next
  // frame brings the main menu with the intro over it.
  app->OnKeyDown(host::VK_RETURN);
  for (int i = 0; i < 11; ++i) {
    EXPECT_FALSE(logo->IsClosed()) << i;
    Frame();
  }
  EXPECT_TRUE(logo->IsClosed());
  Frame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "main_menu.cfg", "intro.cfg"}));
}

TEST_F(LogoTest, WithoutSpeedTheFirstLogoStaysHiddenUntilAClickGoesStraightOn) {
  // A speed of 0 still counts as given and replaces the one in the file; a negative one would keep
  // the file's. Launch passes no speed, so the application is created here.
  app = std::make_unique<ScreenApplication>(false, 0);
  ASSERT_TRUE(app->Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600));
  auto* logo = dynamic_cast<CLogoScreen*>(app->GetTop());
  ASSERT_NE(logo, nullptr);
  // Without a step the strength never reaches 255, so the first phase cannot end by itself.
  for (int i = 0; i < 400; ++i) Frame();
  EXPECT_EQ(logo->GetPhase(), 0);
  EXPECT_EQ(Alpha(logo, 0), 0);
  EXPECT_TRUE(logo->IsOpening());
  app->commands.clear();
  app->OnLButtonDown(10, 10);
  Frame();
  // The click issues command 34 without going through the remaining phases.
  EXPECT_EQ(app->commands.front(), 34);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "main_menu.cfg", "intro.cfg"}));
}

TEST_F(LogoTest, TheIntroIgnoresKeysAndClicksUntilItsBarIsFullThenFinishesTheStart) {
  ASSERT_NE(Logo(), nullptr);
  app->OnLButtonDown(400, 300);  // during the first fade-in
  Frame();
  ASSERT_EQ(Top(), "intro.cfg");
  auto* bar = dynamic_cast<CProgressBase*>(app->GetTop()->FindControl("progressbar"));
  ASSERT_NE(bar, nullptr);
  const int32_t maximum = bar->GetMaximum();
  // The five frames below must not be enough to fill the bar, or the intro could close for that
  // reason.
  ASSERT_GT(maximum, 5);
  for (int i = 0; i < 5; ++i) {
    Frame();
    app->OnKeyDown(host::VK_RETURN);
    app->OnLButtonDown(400, 300);
    app->OnLButtonUp(400, 300);
  }
  EXPECT_EQ(Top(), "intro.cfg");
  EXPECT_EQ(app->GetContext()->started, 0);
  int frames = 0;
  // The limit of 1000 ends the test with a failure instead of a hang if the bar never fills.
  while (Top() == "intro.cfg" && frames < 1000) {
    Frame();
    ++frames;
  }
  EXPECT_LE(frames, maximum);
  // No player yet: the name entry over the main menu.
  EXPECT_EQ(app->GetContext()->started, 1);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "main_menu.cfg", "enter_your_name.cfg"}));
}

TEST_F(StartScreensTest, TheStoryScreenOnlyShowsItsPageAndAnyKeyClosesIt) {
  Command(14);
  ASSERT_EQ(Top(), "story_screen.cfg");
  auto* view = dynamic_cast<CHtmlView*>(app->GetTop()->FindControl("viewRules2"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsDisabled());
  EXPECT_EQ(view->GetPageName(), "story_opening.hlp");
  Frame();
  app->commands.clear();
  app->OnKeyDown('A');
  Frame();
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
  // Closing issues exactly one command, 0.
  EXPECT_EQ(app->commands, std::vector<int>{0});
}

TEST_F(StartScreensTest, HowToPlayShowsTheLevelsRulesOrRuleZeroAndKeepsTheHelpBox) {
  CRuleset* ruleset = app->GetContext()->GetRuleset();
  for (int32_t level : {5, 150, 0}) {
    Player().level = level;
    Command(32);
    ASSERT_EQ(Top(), "main_how_to_play.cfg") << level;
    auto* dialog = dynamic_cast<CHowToPlayDialog*>(app->GetTop());
    // Level 5 uses rule 5 - 1 = 4; level 150 lies past the rules and level 0 before them, and both
    // fall back to rule 0.
    const int32_t rule = level == 5 ? 4 : 0;
    EXPECT_EQ(dialog->GetRuleIndex(), rule) << level;
    auto* list = dynamic_cast<CListBox*>(dialog->FindControl("lstRules"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), ruleset->GetRuleCount());
    EXPECT_EQ(list->GetSelection(), rule);
    EXPECT_EQ(dynamic_cast<CHtmlView*>(dialog->FindControl("viewRules"))->GetPageName(), ruleset->GetRuleFile(rule));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // caption begins with the text.
    EXPECT_EQ(std::string(dialog->FindControl("labelHowToPlay")->GetCaption().GetText()).rfind(
                  "How to play: " + ruleset->GetRuleName(rule, 0), 0),
              0u);
    // The screen is taken away so that the next command opens a new one for the next level.
    app->RemoveScreen("main_how_to_play.cfg");
  }
  // Another rule from the list; the help box unticked and OK keeps it so.
  Player().level = 1;
  Command(32);
  auto* dialog = dynamic_cast<CHowToPlayDialog*>(app->GetTop());
  auto* list = dynamic_cast<CListBox*>(dialog->FindControl("lstRules"));
  list->Select(2);
  // OnCommand is not called by hand here: the frames have to carry the selection from the list to
  // the dialog.
  Frame();
  Frame();
  EXPECT_EQ(dialog->GetRuleIndex(), 2);
  EXPECT_EQ(dynamic_cast<CHtmlView*>(dialog->FindControl("viewRules"))->GetPageName(), ruleset->GetRuleFile(2));
  // Help is on beforehand, so the 0 found later comes from the box.
  ASSERT_EQ(Player().help, 1);
  dynamic_cast<CCheckBox*>(dialog->FindControl("cbShowHelp"))->SetChecked(0);
  // Return works as the OK button: it stores the box and closes the screen.
  app->OnKeyDown(host::VK_RETURN);
  Frame();
  EXPECT_EQ(Player().help, 0);
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
}

}  // namespace
