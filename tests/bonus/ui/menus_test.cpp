// The main menu, the player selection and the name entry, the options, the
// ruleset and the top scores, over the built data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <cstdio>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/font.h"
#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "bonus/ui/button.h"
#include "bonus/ui/enternamedialog.h"
#include "bonus/ui/label.h"
#include "bonus/ui/mainmenu.h"
#include "bonus/ui/ruleset.h"
#include "bonus/ui/scrollbar.h"
#include "bonus/ui/selectplayerdialog.h"
#include "bonus/ui/topscoresdialog.h"
#include "host/vkeys.h"
#include "layoutcheck.h"
#include "screentesting.h"

namespace {

class MenusTest : public ScreenTesting {
 protected:
  int Count(int command) const { return static_cast<int>(std::count(app->commands.begin(), app->commands.end(), command)); }
  CControl* Control(const char* name) { return app->GetTop() ? app->GetTop()->FindControl(name) : nullptr; }
  // A frame first: a screen just pushed takes keys once it is open.
  void Type(const std::string& text) {
    Frame();
    for (char c : text) app->OnChar(static_cast<unsigned char>(c));
    Frame();
  }
  // The first start with a player named, the main menu open on top.
  void StartNamed(const char* name = "Marin") {
    ASSERT_TRUE(Start());
    Frame();
    ASSERT_EQ(Top(), "enter_your_name.cfg");
    Type(name);
    ClickControl("btnOK");
    Frame();
    for (int i = 0; i < 40 && !app->GetTop()->IsRunning(); ++i) Frame();
    ASSERT_EQ(Top(), "main_menu.cfg");
  }
  ProfileBlock& Profile() { return *app->GetContext()->GetProfile(); }
  CListBox* List(const char* name) { return dynamic_cast<CListBox*>(Control(name)); }
};

TEST_F(MenusTest, TheFirstStartAsksANameWithoutCancelAndOkInTheMiddle) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "main_menu.cfg", "enter_your_name.cfg"}));
  EXPECT_EQ(Count(43), 1);
  EXPECT_TRUE(Control("btnCancel")->IsHidden());
  EXPECT_EQ(Control("btnOK")->PosX(), 367);
  // Blanks only are refused; a leading blank is kept as typed.
  Type("   ");
  ClickControl("btnOK");
  EXPECT_EQ(Top(), "enter_your_name.cfg");
  EXPECT_TRUE(Control("btnOK")->IsDisabled());
  Control("edName")->SetCaption("");
  Type(" Ada");
  ClickControl("btnOK");
  Frame();
  EXPECT_EQ(Top(), "main_menu.cfg");
  ASSERT_EQ(Profile().GetCount(), 1);
  EXPECT_STREQ(Profile().GetSlot(0)->name, " Ada");
}

TEST_F(MenusTest, TheWelcomeLineNamesThePlayerAndTheChangeButtonStandsAfterIt) {
  StartNamed("Robin");
  const std::string caption = Control("btnProfile")->GetCaption().GetText();
  EXPECT_NE(caption.find("Selvo"), std::string::npos);
  EXPECT_NE(caption.find(" Robin"), std::string::npos);
  const std::string line = caption.substr(0, caption.size() - 1);  // a text label's caption ends with a line break
  const int32_t width = app->GetContext()->GetFonts()->FindFont("Font_QP_Top")->GetTextWidth(line.c_str());
  EXPECT_EQ(Control("labelClikToChange")->PosX(), 275 + width / 2);
  // The line ends clear of the button.
  const CRect block = dynamic_cast<CTextLabel*>(Control("btnProfile"))->GetBlock();
  EXPECT_GE(Control("labelClikToChange")->GetRect().left - block.right, 8);
  EXPECT_FALSE(Control("btnQuest")->IsHidden());
  EXPECT_TRUE(Control("btnQuestRsm")->IsHidden());
  // Escape asks whether to leave.
  app->OnKeyDown(host::VK_ESCAPE);
  EXPECT_EQ(Top(), "quit_alert.cfg");
}

TEST_F(MenusTest, HowToPlayWithTheHelpOffDoesNothing) {
  StartNamed();
  Player().help = 0;
  app->notBuilt.clear();
  ClickControl("btnHowToPlay");
  EXPECT_EQ(Count(32), 1);
  EXPECT_TRUE(app->notBuilt.empty());
  EXPECT_EQ(Top(), "main_menu.cfg");
}

TEST_F(MenusTest, TheQuestWithoutPlayersAsksTheNameThenTheMapDealsTheFirstLevel) {
  ASSERT_TRUE(Start());
  app->RemoveScreen("enter_your_name.cfg");
  for (int i = 0; i < 40 && !app->GetTop()->IsRunning(); ++i) Frame();
  ASSERT_EQ(Top(), "main_menu.cfg");
  ClickControl("btnQuest");
  EXPECT_EQ(Count(44), 1);
  ASSERT_EQ(Top(), "enter_your_name.cfg");
  Type("Kai");
  ClickControl("btnOK");
  Frame();
  Frame();
  EXPECT_EQ(Count(51), 1);
  // A new story opens with its first page over the map.
  ASSERT_EQ(Top(), "story_screen.cfg");
  EXPECT_EQ(Player().storyPending, 0);
  ClickControl("btnOK");
  Frame();
  ASSERT_EQ(Top(), "game_map.cfg");
  PlayOnFromTheMap();
  EXPECT_EQ(Top(), "main_form.cfg") << "the menu gives way to the table";
  ASSERT_NE(app->GetGame()->GetGame(), nullptr);
  EXPECT_EQ(Player().level, 1);
}

TEST_F(MenusTest, DeletingTheLastOfThreeSelectsTheNewLastAndDeletingTheOnlyOneEmptiesTheList) {
  StartNamed("Ada");
  PlayerState state;
  state.money = 70;
  Profile().AddPlayer("Bo", state);
  state.money = 90;
  Profile().AddPlayer("Cy", state);
  Command(49);
  Frame();
  ASSERT_EQ(Top(), "select_player.cfg");
  ASSERT_EQ(List("lstPlayers")->GetCount(), 3);
  List("lstPlayers")->Select(2);
  ClickControl("btnDelete");
  ASSERT_EQ(Top(), "delete_alert.cfg");
  ClickControl("btnOK");
  Frame();
  ASSERT_EQ(Top(), "select_player.cfg");
  EXPECT_EQ(List("lstPlayers")->GetCount(), 2);
  EXPECT_EQ(List("lstPlayers")->GetSelection(), 1);
  EXPECT_EQ(Player().money, 70) << "the new last player's saved state";
  // Down to the only player, then none.
  for (int row : {1, 0}) {
    List("lstPlayers")->Select(row);
    ClickControl("btnDelete");
    ClickControl("btnOK");
    Frame();
  }
  EXPECT_EQ(List("lstPlayers")->GetCount(), 0);
  EXPECT_EQ(List("lstPlayers")->GetSelection(), -1);
  EXPECT_TRUE(Control("btnOK")->IsDisabled());
  EXPECT_TRUE(Control("btnDelete")->IsDisabled());
}

TEST_F(MenusTest, AHundredPlayersLeaveNoRoomForANewOne) {
  StartNamed("Ada");
  PlayerState state;
  // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
  // (a false -Wrestrict), and a Release build treats warnings as errors.
  for (int i = 1; i < 100; ++i) Profile().AddPlayer(std::string("P").append(std::to_string(i)).c_str(), state);
  ASSERT_EQ(Profile().GetCount(), 100);
  Command(49);
  Frame();
  EXPECT_TRUE(Control("btnNew")->IsDisabled());
  EXPECT_FALSE(Control("btnDelete")->IsDisabled());
}

// From full screen, "In a window" is the one button of the pair that shows
// chosen, and OK keeps the window.
TEST_F(MenusTest, InAWindowIsTheOneModeChosenAndOkKeepsIt) {
  StartNamed();
  Player().fullScreen = 1;
  app->SetFullScreen(true);
  Command(29);
  Frame();
  ASSERT_EQ(Top(), "options.cfg");
  ClickControl("cbFullscreen2");
  EXPECT_FALSE(app->IsFullScreen());
  EXPECT_FALSE(Control("cbFullscreen1")->IsChecked());
  EXPECT_TRUE(Control("cbFullscreen2")->IsChecked());
  ClickControl("btnOK");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Top(), "main_menu.cfg");
  EXPECT_EQ(Player().fullScreen, 0);
  EXPECT_FALSE(app->IsFullScreen());
}

// The options' captions read alike: the music's label is written in the
// font of the check boxes' captions below it.
TEST_F(MenusTest, TheMusicLabelIsInTheFontOfTheCheckBoxes) {
  StartNamed();
  ClickControl("btnOptions");
  Frame();
  ASSERT_EQ(Top(), "options.cfg");
  const auto* music = dynamic_cast<CTextLabel*>(Control("lblMusic"));
  const auto* sounds = dynamic_cast<CCheckBox*>(Control("cbSound"));
  ASSERT_TRUE(music && sounds);
  ASSERT_NE(sounds->GetFont(), nullptr);
  EXPECT_EQ(music->GetFont(), sounds->GetFont());
}

TEST_F(MenusTest, OptionsApplyWhileOpenAndKeepOnlyOnOk) {
  StartNamed();
  Player().musicVolume = 4500;
  Player().soundVolume = 4500;
  Player().fullScreen = 0;
  app->SetFullScreen(false);
  // Cancel: the stored values come back, the display too.
  for (bool ok : {false, true}) {
    Command(29);
    Frame();
    ASSERT_EQ(Top(), "options.cfg");
    dynamic_cast<CScrollBar*>(Control("slMusic"))->SetPosition(0);
    dynamic_cast<CScrollBar*>(Control("slSound"))->SetPosition(9000);
    Frame();
    // Heard at once (the tests' sound device is the null one): a music
    // volume of 0 plays at 1.
    COggPlayer* music = app->GetContext()->GetMusicPlayer();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetVolume(), 1);
    EXPECT_EQ(app->GetContext()->GetSoundEngine()->GetMasterVolume(), 9000);
    music->Stop();
    ClickControl("cbFullscreen1");
    EXPECT_TRUE(app->IsFullScreen());
    ClickControl("cbSound");
    ClickControl(ok ? "btnOK" : "btnCancel");
    Frame();
    EXPECT_EQ(Top(), "main_menu.cfg");
    EXPECT_EQ(Player().musicVolume, ok ? 0 : 4500) << ok;
    EXPECT_EQ(Player().soundVolume, ok ? 9000 : 4500) << ok;
    EXPECT_EQ(Player().fullScreen, ok ? 1 : 0) << ok;
    EXPECT_EQ(app->IsFullScreen(), ok) << ok;
    EXPECT_EQ(Player().soundOn, ok ? 0 : 1) << ok << ": the sound box is kept on OK only";
    if (!ok) {
      EXPECT_EQ(music->GetVolume(), 4500);
      EXPECT_EQ(app->GetContext()->GetSoundEngine()->GetMasterVolume(), 4500);
      EXPECT_TRUE(music->IsPlaying()) << "Cancel starts tune 0 when nothing plays";
    }
  }
}

TEST_F(MenusTest, TheRulesetNamesTheGamesAndSaysWhenAnIndexIsOutside) {
  ASSERT_TRUE(Start());
  CRuleset& ruleset = *app->GetContext()->GetRuleset();
  EXPECT_EQ(ruleset.GetRuleCount(), 110);
  EXPECT_EQ(ruleset.GetStandardRuleCount(), 100);
  EXPECT_EQ(ruleset.GetRuleName(0, 0), "Morning Tide");
  EXPECT_EQ(ruleset.GetRuleFile(0), "rules_klondike.hlp");
  EXPECT_EQ(ruleset.GetRuleName(110, 0), "");
  // Line breaks written as backslash and n leave the name; the raw name
  // keeps them; a long name keeps 255 characters.
  const std::string text = "num_rules = 2\nrule0 { name = \"Tide\\nPool\" }\nrule1 { name = \"" +
                           std::string(300, 'x') + "\" }\n";
  CRuleset own;
  std::string scrambled = text;
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(scrambled.data()), static_cast<int32_t>(scrambled.size()),
                   filekeys::RULESET);
  ASSERT_EQ(own.LoadBytes(scrambled.data(), static_cast<int32_t>(scrambled.size())), 1);
  EXPECT_EQ(own.GetRuleName(0, 0), "TidePool");
  EXPECT_EQ(own.GetRuleName(0, 1), "Tide\\nPool");
  EXPECT_EQ(own.GetRuleName(1, 0).size(), 255u);
  app.reset();
  EXPECT_NE(folders.user.Read("PELLOR_SELVO_SOLITAIRE.HTML").find("Incorrect rule ind 110"), std::string::npos);
}

TEST_F(MenusTest, TopScoresListTheRecordsAndClearThemAfterOk) {
  StartNamed();
  CRuleset& ruleset = *app->GetContext()->GetRuleset();
  ScoreRecord quick;
  std::snprintf(quick.name, sizeof quick.name, "Robin");
  quick.score = 12345;
  EXPECT_EQ(CTopScoresDialog::QuickRow(ruleset, quick, 11, 1), "\t" + ruleset.GetRuleName(10, 0) + "\tRobin\t12,345");
  ScoreRecord story;
  std::snprintf(story.name, sizeof story.name, "Marin");
  story.score = 950;
  story.level = 4;
  EXPECT_EQ(CTopScoresDialog::StoryRow(story), "Marin\t5\t\t950");
  // The story list stops at the first free record.
  Profile().storyRecords[0] = story;
  Profile().storyRecords[1] = story;
  Profile().storyRecords[2].name[0] = '\0';
  Profile().storyRecords[3] = story;
  Profile().quickRecords[11] = quick;
  for (bool ok : {false, true}) {
    Command(46);
    Frame();
    ASSERT_EQ(Top(), "top_scores.cfg");
    EXPECT_EQ(List("lstStoryRecords")->GetCount(), 2);
    layoutcheck::ExpectRowsInside(*List("lstStoryRecords"));
    EXPECT_TRUE(Control("lstQuickRecords")->IsHidden());
    ClickControl("cbQuick");
    EXPECT_EQ(List("lstQuickRecords")->GetCount(), 1);
    layoutcheck::ExpectRowsInside(*List("lstQuickRecords"));
    ClickControl("btnClear");
    ASSERT_EQ(Top(), "clear_alert.cfg");
    ClickControl(ok ? "btnOK" : "btnCancel");
    Frame();
    ASSERT_EQ(Top(), "top_scores.cfg");
    EXPECT_EQ(List("lstQuickRecords")->GetCount(), ok ? 0 : 1) << ok;
    EXPECT_EQ(Profile().storyRecords[0].score, ok ? 0 : 950) << ok;
    ClickControl("btnOK");
    Frame();
    EXPECT_EQ(Top(), "main_menu.cfg");
  }
}

}  // namespace
