// The level statistic with its counting rows, the level and game completed
// screens, the falling suits and the map of the story, over the built data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/subtractiverandom.h"
#include "bonus/ui/button.h"
#include "bonus/ui/fallingsuit.h"
#include "bonus/ui/gamemap.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/levelenddialogs.h"
#include "bonus/ui/storyscreens.h"
#include "host/vkeys.h"
#include "layoutcheck.h"
#include "screentesting.h"
#include "tests/data/fixturelist.h"

namespace {

// The statistic, noting the sounds of its counting.
class ListeningStatistic : public CLevelStatisticDialog {
 public:
  std::vector<std::pair<int32_t, int32_t>> sounds;

 protected:
  void PlayRowSound(int32_t number, int32_t restart) override { sounds.emplace_back(number, restart); }
};

class LevelEndTest : public ScreenTesting {
 protected:
  void SetUp() override {
    ScreenTesting::SetUp();
    StartAtTheTable();
  }
  int32_t Image(const char* name) const { return app->GetImagePack()->FindImage(name, 0, 0x8000); }
  std::string Caption(CDialog* dialog, const char* name) const {
    const CControl* control = dialog->FindControl(name);
    return control ? control->GetCaption().GetText() : std::string("(none)");
  }
  // A statistic of a level with its score, time left, cards and hints left
  // and committed steps.
  std::unique_ptr<ListeningStatistic> Statistic(int32_t score, int32_t timePercent, int32_t jokers, int32_t removers,
                                                int32_t steps) {
    level = std::make_unique<CLevelState>();
    level->AddBonusScore(score);
    level->GetStatistics().values[7] = jokers;
    level->GetStatistics().values[8] = removers;
    level->GetStatistics().values[11] = steps;
    level->GetStatistics().values[2] = 3725;
    auto dialog = std::make_unique<ListeningStatistic>();
    EXPECT_EQ(dialog->Load(app->GetContext(), level.get(), timePercent), 1);
    return dialog;
  }
  // The map of the menus on top.
  CGameMap* Map() {
    Command(51);
    Frame();
    EXPECT_EQ(Top(), "game_map.cfg");
    return dynamic_cast<CGameMap*>(app->GetTop());
  }
  // A click on the top screen's control, and the frame that pops it when
  // the click closed it.
  void Click(const char* name) {
    ClickControl(name);
    Frame();
  }
  int Count(int command) const { return static_cast<int>(std::count(app->commands.begin(), app->commands.end(), command)); }

  std::unique_ptr<CLevelState> level;
};

TEST_F(LevelEndTest, RowValuesScaleTheBarToTheRowsMaximumAndTheScoreByTheCounting) {
  auto dialog = Statistic(0, 0, 0, 0, 0);
  const int32_t frames = dialog->GetBarFrames();
  ASSERT_EQ(frames, 30);
  const int32_t hints = level->GetHints();
  const struct {
    int32_t score, timePercent, jokers, removers, steps;
    int32_t row, done, of;
    int32_t frame, rowScore;
  } cases[] = {
      // Row 1: the level's score up to 5000; counting halfway shows half.
      {1000, 0, 0, 0, 0, 1, 0, 100, 6, 0},
      {1000, 0, 0, 0, 0, 1, 50, 100, 3, 500},
      {1000, 0, 0, 0, 0, 1, 100, 100, 0, 1000},
      // Above the maximum only the bar stops; the score shows it all.
      {8000, 0, 0, 0, 0, 1, 0, 100, frames, 0},
      {8000, 0, 0, 0, 0, 1, 100, 100, 0, 8000},
      // A small value still shows a bar of one frame.
      {10, 0, 0, 0, 0, 1, 0, 100, 1, 0},
      // Row 2: the time left, ten points a percent, up to 1000.
      {0, 40, 0, 0, 0, 2, 0, 100, 12, 0},
      {0, 40, 0, 0, 0, 2, 100, 100, 0, 400},
      // Row 3: 50 for each joker, remover and hint left, up to 1100.
      {0, 0, 2, 1, 0, 3, 100, 100, 0, (3 + hints) * 50},
      // Row 4: 250 less the steps, ten points each, never below 0.
      {0, 0, 0, 0, 10, 4, 0, 100, 28, 0},
      {0, 0, 0, 0, 10, 4, 100, 100, 0, 2400},
      {0, 0, 0, 0, 400, 4, 0, 100, 0, 0},
      {0, 0, 0, 0, 400, 4, 100, 100, 0, 0},
      // Past the end of the counting the bar is gone.
      {1000, 0, 0, 0, 0, 1, 150, 100, 0, 1000},
  };
  for (const auto& c : cases) {
    auto row = Statistic(c.score, c.timePercent, c.jokers, c.removers, c.steps);
    EXPECT_EQ(row->RowValue(c.row, c.done, c.of), c.frame) << c.score << " row " << c.row << " done " << c.done;
    EXPECT_EQ(row->GetRowScore(c.row), c.rowScore) << c.score << " row " << c.row << " done " << c.done;
  }
  // A row outside 1 to 4 gives 0 and changes nothing.
  auto outside = Statistic(1000, 50, 0, 0, 0);
  outside->RowValue(1, 100, 100);
  for (int32_t row : {0, 5, -1}) EXPECT_EQ(outside->RowValue(row, 0, 100), 0) << row;
  EXPECT_EQ(outside->GetRowScore(1), 1000);
}

// The four rows and the total say what they count, on the panel, in front
// of everything that could hide them.
TEST_F(LevelEndTest, TheStatisticsCaptionsShowOnItsPanel) {
  auto dialog = Statistic(600, 10, 1, 0, 50);
  layoutcheck::ExpectCaptionsShown(*dialog, *app->GetImagePack(),
                                   {"lblRow1", "lblRow2", "lblRow3", "lblRow4", "lblTotal"}, "bgPanel");
}

// The suits tumble behind the whole panel, clear of what it says: the panel
// brought in front of them is opaque under every word, number and mark, and
// each of those is drawn after it. The total reads light on a dark plaque,
// while the rows count and once they are done.
TEST_F(LevelEndTest, TheSuitsTumbleBehindThePanelClearOfItsWordsAndTheTotalReads) {
  auto dialog = Statistic(600, 10, 1, 0, 50);
  CImagePack& pack = *app->GetImagePack();
  CObjectList* list = dialog->GetObjectList();
  auto drawnAt = [&](const CScreenObject* object) { return list->IndexOf(object, 0, list->GetCount()); };
  int32_t lastSuit = -1;
  for (int32_t i = 0; i < CFallingSuit::kCount; ++i) lastSuit = std::max(lastSuit, drawnAt(&dialog->GetSuits()[i]));
  ASSERT_GE(lastSuit, 0);
  const CControl* panel = dialog->FindControl("Background");
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(drawnAt(panel), lastSuit);
  // Every row shown, as at the end of the counting.
  for (int32_t step = 0; dialog->Step(step); ++step) {
  }
  for (const char* name : {"lblGLevel", "lblGameName", "lblCleared", "txtLevelCompletedDuration", "lblRow1", "lblRow2",
                           "lblRow3", "lblRow4", "lblTotal", "PR_Num1", "PR_Num2", "PR_Num3", "PR_Num4", "PR_Num5",
                           "Cover1", "Cover2", "Cover3", "Cover4", "bgtotscore"}) {
    SCOPED_TRACE(name);
    const CControl* control = dialog->FindControl(name);
    ASSERT_NE(control, nullptr);
    EXPECT_GT(drawnAt(control), drawnAt(panel));
    const auto* label = dynamic_cast<const CTextLabel*>(control);
    const CRect area = label ? label->GetBlock() : control->GetRect();
    for (const auto& [x, y] : {std::pair{area.left, area.top}, std::pair{area.right, area.bottom}})
      EXPECT_GT(layoutcheck::OpacityAt(*panel, pack, x, y), 200) << "the suits show through at " << x << ", " << y;
  }
  const auto* total = dynamic_cast<const CTextLabel*>(dialog->FindControl("PR_Num5"));
  const CControl* plaque = dialog->FindControl("bgtotscore");
  ASSERT_TRUE(total && plaque);
  // The contrast of the total's figures with the plaque under their middle,
  // as the ratio of the two colours' relative luminances (3 reads as large
  // text).
  auto luminance = [](int r, int g, int b) {
    auto channel = [](int v) {
      const double c = v / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  };
  const int32_t ink = total->GetTextColor();
  const double inkLuminance = luminance((ink >> 16) & 0xFF, (ink >> 8) & 0xFF, ink & 0xFF);
  auto contrast = [&]() {
    const CImage* picture = pack.GetImage(plaque->frame.ToInt());
    if (!picture || !plaque->visible) return 1.0;
    const CRect block = total->GetBlock();
    const int x = (block.left + block.right) / 2 - plaque->GetRect().left;
    const int y = (block.top + block.bottom) / 2 - plaque->GetRect().top;
    const uint8_t* p = picture->GetPixels() + y * picture->GetPitch() + x * 3;  // blue, green, red
    const double under = luminance(p[2], p[1], p[0]);
    return (std::max(inkLuminance, under) + 0.05) / (std::min(inkLuminance, under) + 0.05);
  };
  EXPECT_GE(contrast(), 3.0) << "while the rows count";
  for (int i = 0; i < 700 && !dialog->IsFinished(); ++i) dialog->Update();
  EXPECT_TRUE(dialog->IsFinished());
  EXPECT_GE(contrast(), 3.0) << "once the table is finished";
}

TEST_F(LevelEndTest, TheRowsCountUpOneAfterTheOtherWithTheirSoundsAndCovers) {
  Player().level = 3;
  app->GetContext()->GetProfile()->selectedLevel = 3;
  // Row 2 is empty: it counts silently.
  auto dialog = Statistic(600, 0, 1, 0, 50);
  EXPECT_EQ(Caption(dialog.get(), "txtLevelCompletedDuration"), "01:02:05\n");
  EXPECT_NE(Caption(dialog.get(), "lblGLevel").find("Level 3"), std::string::npos);
  for (const char* cover : {"Cover1", "Cover2", "Cover3", "Cover4", "CoverAll"})
    EXPECT_TRUE(dialog->FindControl(cover)->IsHidden()) << cover;
  EXPECT_TRUE(dialog->FindControl("btnOK2")->IsHidden());
  EXPECT_TRUE(dialog->Step(0));
  EXPECT_TRUE(dialog->sounds.empty());
  // The waiting frames show every row at 0 with its full bar less one.
  EXPECT_TRUE(dialog->Step(1));
  EXPECT_EQ(Caption(dialog.get(), "PR_Num1"), " 0 \n");
  EXPECT_EQ(dialog->FindControl("PROGERSS_1")->frame.ToInt(), Image("PROGERSS_1") + 30 * 600 / 5000 - 1);
  EXPECT_TRUE(dialog->FindControl("PROGERSS_2")->IsHidden());
  EXPECT_TRUE(dialog->Step(99));
  EXPECT_TRUE(dialog->sounds.empty());
  // Row 1 counts from 100 to 199, ticking.
  EXPECT_TRUE(dialog->Step(100));
  EXPECT_EQ(dialog->sounds.size(), 1u);  // row 4 of the waiting frames had a value
  EXPECT_TRUE(dialog->Step(150));
  EXPECT_EQ(dialog->GetRowScore(1), 306);
  EXPECT_TRUE(dialog->Step(199));
  EXPECT_EQ(dialog->GetRowScore(1), 600);
  EXPECT_TRUE(dialog->FindControl("PROGERSS_1")->IsHidden());
  dialog->sounds.clear();
  // At 200 row 1 is covered, the total shows it and the row's end sounds.
  EXPECT_TRUE(dialog->Step(200));
  EXPECT_FALSE(dialog->FindControl("Cover1")->IsHidden());
  EXPECT_TRUE(dialog->FindControl("Cover2")->IsHidden());
  EXPECT_EQ(Caption(dialog.get(), "PR_Num5"), " 600 \n");
  EXPECT_EQ(dialog->sounds, (std::vector<std::pair<int32_t, int32_t>>{{14, 0}, {15, 1}}));
  // The empty row 2 counts without a sound.
  dialog->sounds.clear();
  for (int32_t counter = 201; counter < 300; ++counter) EXPECT_TRUE(dialog->Step(counter));
  EXPECT_TRUE(dialog->sounds.empty());
  EXPECT_TRUE(dialog->Step(300));
  EXPECT_TRUE(dialog->sounds.empty());
  for (int32_t counter = 301; counter < 500; ++counter) EXPECT_TRUE(dialog->Step(counter)) << counter;
  EXPECT_FALSE(dialog->Step(500));
  EXPECT_FALSE(dialog->FindControl("Cover4")->IsHidden());
  const int32_t total = 600 + (1 + level->GetHints()) * 50 + 200 * 10;
  EXPECT_EQ(dialog->GetTotal(), total);
  EXPECT_EQ(Caption(dialog.get(), "PR_Num5"), " " + std::to_string(total) + " \n");
  // -1 shows every row whole at once with its bar at frame 0.
  auto direct = Statistic(600, 0, 1, 0, 50);
  EXPECT_FALSE(direct->Step(-1));
  EXPECT_EQ(direct->GetTotal(), total);
  EXPECT_EQ(direct->FindControl("PROGERSS_1")->frame.ToInt(), Image("PROGERSS_1"));
}

TEST_F(LevelEndTest, OkDuringTheCountingAddsTheSameTotalAsAfterIt) {
  Player().quickPlay = 0;
  Player().storyTotal = 1000;
  auto whole = Statistic(2500, 30, 0, 2, 90);
  app->PushScreen(whole.release());
  int frames = 0;
  auto* shown = static_cast<ListeningStatistic*>(app->GetTop());
  while (!shown->IsFinished() && frames < 700) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(shown->IsFinished());
  EXPECT_FALSE(shown->FindControl("CoverAll")->IsHidden());
  EXPECT_EQ(shown->FindControl("bgtotscore")->frame.ToInt(), Image("BG_TOTSCORE"));
  const int32_t total = shown->GetTotal();
  Click("btnOK");
  EXPECT_EQ(Player().storyTotal, 1000 + total);
  // The story goes on to the completed screen.
  EXPECT_EQ(Top(), "level_completed.cfg");
  app->RemoveScreen("level_completed.cfg");

  Player().storyTotal = 1000;
  auto early = Statistic(2500, 30, 0, 2, 90);
  app->PushScreen(early.release());
  for (int i = 0; i < 120; ++i) Frame();
  Frame();
  app->OnKeyDown(host::VK_RETURN);
  Frame();
  EXPECT_EQ(Player().storyTotal, 1000 + total);
  EXPECT_EQ(app->GetContext()->GetProfile()->storyRecords[0].score, 1000 + total);
}

TEST_F(LevelEndTest, QuickPlayShowsTheSecondOkAndRecordsTheLevelAlone) {
  Player().quickPlay = 1;
  Player().level = 4;
  auto dialog = Statistic(500, 0, 0, 0, 250);
  EXPECT_TRUE(dialog->FindControl("lblGLevel")->IsHidden());
  EXPECT_TRUE(dialog->FindControl("btnOK")->IsHidden());
  EXPECT_FALSE(dialog->FindControl("btnOK2")->IsHidden());
  app->PushScreen(dialog.release());
  app->ParkScreens(1);
  EXPECT_TRUE(app->GetGame()->parked);
  app->commands.clear();
  Click("btnOK2");
  EXPECT_EQ(Player().storyTotal, 0);
  // level 4 is quick record 3
  EXPECT_EQ(app->GetContext()->GetProfile()->quickRecords[3].score, 500);
  EXPECT_EQ(Count(20), 0);
  // The main menu and the quick play list follow; the next deal brings the
  // table back into the picture.
  EXPECT_EQ(Count(25), 1);
  EXPECT_EQ(Count(50), 1);
  Command(5);
  EXPECT_FALSE(app->GetGame()->parked);
}

TEST_F(LevelEndTest, TheCompletedPageIsTheChaptersAfterEveryTenthLevelAndANextLevelPageOtherwise) {
  for (int32_t number : {1, 2, 9, 10, 11, 20, 55, 90, 99}) {
    Player().level = number;
    CLevelCompletedDialog dialog;
    ASSERT_EQ(dialog.Load(app->GetContext(), app->GetGame()->GetLevelState()), 1) << number;
    EXPECT_EQ(dialog.GetFileName(), "level_completed.cfg");
    if (number % 10 == 0) {
      EXPECT_EQ(dialog.GetPage(), "text_after_level_" + std::to_string(number / 10) + ".hlp");
    } else {
      const std::string page = dialog.GetPage();
      ASSERT_EQ(page.rfind("text_next_level_", 0), 0u) << page;
      const int n = std::stoi(page.substr(16));
      EXPECT_TRUE(n >= 1 && n <= 4) << page;
    }
    auto* view = dynamic_cast<CHtmlView*>(dialog.FindControl("viewRules"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPageName(), dialog.GetPage()) << number;  // the four texts were all there
    EXPECT_TRUE(view->IsDisabled());
    const int32_t backIndex = app->GetGame()->GetSettings().tune.GetI("BackInd", 0);
    EXPECT_EQ(dialog.FindControl("lblOldManFace")->frame.ToInt(), Image("OLDMANFACE_1") + 2 * backIndex);
  }
  // After the last level: the game completed screen, without face or page.
  Player().levelDone[99] = 1;
  CLevelCompletedDialog last;
  ASSERT_EQ(last.Load(app->GetContext(), nullptr), 1);
  EXPECT_EQ(last.GetFileName(), "game_completed.cfg");
  EXPECT_EQ(last.FindControl("lblOldManFace"), nullptr);
  EXPECT_EQ(last.FindControl("viewRules"), nullptr);
  EXPECT_EQ(last.GetPage(), "");
}

TEST_F(LevelEndTest, OkOnTheCompletedScreenOffersTheUpgradeOnlyAfterTheFirstStoryWin) {
  const struct {
    int quick, level1, level2, next;
  } cases[] = {{0, 1, 0, 54}, {0, 1, 1, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}};
  for (const auto& c : cases) {
    Player().quickPlay = c.quick;
    Player().levelDone[0] = c.level1;
    Player().levelDone[1] = c.level2;
    Player().level = 2;
    CLevelCompletedDialog dialog;
    ASSERT_EQ(dialog.Load(app->GetContext(), nullptr), 1);
    dialog.Open();
    dialog.OnCommand(dialog.FindControl("btnOK"));
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(dialog.GetNextScreen0(), c.next) << c.quick << c.level1 << c.level2;
  }
  // The main menu button leaves quick play.
  Player().quickPlay = 1;
  CLevelCompletedDialog dialog;
  ASSERT_EQ(dialog.Load(app->GetContext(), nullptr), 1);
  dialog.OnCommand(dialog.FindControl("btnMainMenu"));
  EXPECT_EQ(dialog.GetNextScreen0(), 25);
  EXPECT_EQ(Player().quickPlay, 0);
}

TEST_F(LevelEndTest, AWonLevelLeadsThroughTheStatisticAndTheCompletedScreenToTheMap) {
  Player().level = 1;
  app->GetContext()->GetProfile()->selectedLevel = 1;
  Command(21);
  EXPECT_EQ(Top(), "level_statistic.cfg");
  EXPECT_EQ(Player().levelDone[0], 1);
  // The table is parked out of the picture, the statistic stays in it.
  EXPECT_TRUE(app->GetGame()->parked);
  EXPECT_FALSE(app->GetTop()->parked);
  EXPECT_GE(app->GetTop()->FindControl("btnOK")->PosX(), 0);
  Click("btnOK");
  EXPECT_EQ(Top(), "level_completed.cfg");
  EXPECT_EQ(Player().level, 2);  // the game moved on to the next level
  Click("btnOK");
  // The first story win offers the upgrade; no thanks leads to the map.
  EXPECT_EQ(Top(), "buy_upgrade_ask.cfg");
  Click("btnCancel");
  Frame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "game_map.cfg"}));
  EXPECT_FALSE(app->GetGame()->parked);
  auto* map = dynamic_cast<CGameMap*>(app->GetTop());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetCurrentPoint(), 1);
  EXPECT_TRUE(map->FindControl("btnPoint_0")->IsChecked());
}

TEST_F(LevelEndTest, TheMainMenuButtonAfterALevelLeavesOneMainMenu) {
  Player().levelDone[0] = Player().levelDone[1] = 1;
  Player().level = 3;
  Command(21);
  Click("btnOK");
  ASSERT_EQ(Top(), "level_completed.cfg");
  Click("btnMainMenu");
  Frame();
  const auto stack = Stack();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), std::string("main_menu.cfg")), 1);
  EXPECT_EQ(Top(), "game_map.cfg");
}

TEST_F(LevelEndTest, FallingSuitsStartWhereTheFixtureSaysAndFallBackToTheTop) {
  const std::vector<std::string> lines = ReadFixtureList("selvo/falling-suits.txt");
  ASSERT_GE(lines.size(), 2u);
  int32_t seed = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "seed %d", &seed), 1);
  CSubtractiveRandom random(seed);
  CFallingSuits suits;
  suits.Make(nullptr, app->GetImagePack(), &random);
  const int32_t face = Image("CARD_SUITE_1");
  for (size_t i = 1; i < lines.size(); ++i) {
    int card = 0, x = 0, y = 0, angle = 0;
    float vx = 0, vy = 0, spin = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d %f %f %d %f", &card, &x, &y, &vx, &vy, &angle, &spin), 7)
        << lines[i];
    const CFallingSuit& suit = suits[static_cast<int32_t>(i - 1)];
    EXPECT_EQ(suit.frame.ToInt(), face + card) << i;
    EXPECT_EQ(static_cast<int>(suit.position.x), x) << i;
    EXPECT_EQ(static_cast<int>(suit.position.y), y) << i;
    EXPECT_FLOAT_EQ(suit.velocity.x, vx) << i;
    EXPECT_FLOAT_EQ(suit.velocity.y, vy) << i;
    EXPECT_EQ(suit.angle, angle) << i;
    EXPECT_FLOAT_EQ(suit.spin, spin) << i;
    EXPECT_EQ(suit.delay, 10 * static_cast<int32_t>(i - 1));
    EXPECT_FALSE(suit.visible);
  }
  // Each waits for its delay, then falls and comes back from the top.
  CFallingSuit& second = suits[1];
  for (int frame = 0; frame < 10; ++frame) suits.Animate();
  EXPECT_FALSE(second.visible);
  suits.Animate();
  EXPECT_TRUE(second.visible);
  bool reentered = false;
  float lowest = second.position.y;
  for (int frame = 0; frame < 400 && !reentered; ++frame) {
    const float before = second.position.y;
    suits.Animate();
    lowest = std::max(lowest, before);
    reentered = second.position.y < before - 100;
  }
  EXPECT_TRUE(reentered);
  EXPECT_GT(lowest, 560);
  EXPECT_LT(second.position.y, 0);
}

// ---- The map --------------------------------------------------------------

TEST_F(LevelEndTest, ANewStoryShowsAnEmptyMapWithTheMarkerOnTheFirstPoint) {
  CGameMap* map = Map();
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < 100; ++i) {
    const std::string name = "btnPoint_" + std::to_string(i);
    CControl* point = map->FindControl(name.c_str());
    ASSERT_NE(point, nullptr) << name;
    EXPECT_FALSE(point->IsChecked()) << name;
  }
  EXPECT_EQ(map->GetCurrentPoint(), 0);
  CControl* marker = map->FindControl("lblFishka");
  CControl* first = map->FindControl("btnPoint_0");
  CCfg& cfg = map->GetCfg();
  EXPECT_EQ(marker->PosX(), first->PosX() + cfg.GetI("Dialog.i_B_LeftOffset", 0));
  EXPECT_EQ(marker->PosY(), first->PosY() + cfg.GetI("Dialog.i_B_UpOffset", 0));
  EXPECT_FALSE(map->FindControl("btnNext")->IsHidden());
  EXPECT_TRUE(map->FindControl("btnNew")->IsHidden());
  EXPECT_TRUE(map->FindControl("btnHouse")->IsDisabled());
  EXPECT_EQ(Player().houseStage, 0);
  EXPECT_EQ(map->FindControl("lblHouse")->frame.ToInt(), Image("MAP_HOUSE"));
  // The chapters' last points and the bonus panel wait for level 91.
  EXPECT_TRUE(map->FindControl("lblBonusPanel")->IsHidden());
  for (int i = 91; i < 100; ++i) EXPECT_TRUE(map->FindControl(("btnPoint_" + std::to_string(i)).c_str())->IsHidden());
  EXPECT_FALSE(map->FindControl("btnPoint_90")->IsHidden());
}

// The map's help names no button the map does not show: every button
// whose caption the page names stands on the map of a new story.
TEST_F(LevelEndTest, TheMapsHelpNamesOnlyButtonsTheMapShows) {
  std::ifstream in(std::string(PELLOR_BIN_DIR) + "/800x600/HELP/map_help.hlp", std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(page.data()), static_cast<int32_t>(page.size()), filekeys::PAGE);
  std::string words;  // the page without its tags
  bool inTag = false;
  for (char c : page) {
    if (c == '<') inTag = true;
    if (!inTag) words += c;
    if (c == '>') inTag = false;
  }
  CGameMap* map = Map();
  ASSERT_NE(map, nullptr);
  int named = 0;
  for (int32_t i = 0; i < map->GetControlCount(); ++i) {
    const auto* button = dynamic_cast<const CButton*>(map->GetControl(i));
    if (!button || dynamic_cast<const CCheckBox*>(button)) continue;
    std::string caption = button->GetCaption().GetText();
    while (!caption.empty() && (caption.back() == '\n' || caption.back() == ' ')) caption.pop_back();
    if (caption.size() < 3 || words.find(caption) == std::string::npos) continue;
    ++named;
    EXPECT_FALSE(button->IsHidden()) << "the help names \"" << caption << "\", which the map does not show";
  }
  EXPECT_GE(named, 3) << words;
}

TEST_F(LevelEndTest, TheHouseGrowsWithTheFirstWinAndWhatWasBought) {
  Player().levelDone[0] = 1;
  CGameMap* map = Map();
  EXPECT_TRUE(map->FindControl("btnHouse")->IsNormal());
  EXPECT_EQ(Player().houseStage, 1);
  EXPECT_EQ(map->GetCurrentPoint(), 1);
  CControl* marker = map->FindControl("lblFishka");
  CControl* point = map->FindControl("btnPoint_1");
  EXPECT_EQ(marker->PosX(), point->PosX() + map->GetCfg().GetI("Dialog.i_S_LeftOffset", 0));
  const struct {
    const char* name;
    int32_t bought, stage;
  } buys[] = {{"first_floor_walls", 0, 1}, {"first_floor_walls", 1, 2}, {"rails_garden", 1, 3},
              {"first_floor_roof", 1, 3},  {"swimmingpool", 1, 4}};
  for (size_t i = 0; i < std::size(buys); ++i) {
    HouseElementRecord& item = Player().house[i];
    std::snprintf(item.name, sizeof item.name, "%s", buys[i].name);
    item.bought = buys[i].bought;
    map->RefreshMap();
    EXPECT_EQ(Player().houseStage, buys[i].stage) << buys[i].name;
    EXPECT_EQ(map->FindControl("lblHouse")->frame.ToInt(), Image("MAP_HOUSE") + buys[i].stage);
  }
}

TEST_F(LevelEndTest, TheLastChapterShowsOnceLevel91IsDone) {
  for (int i = 0; i < 91; ++i) Player().levelDone[i] = 1;
  CGameMap* map = Map();
  EXPECT_FALSE(map->FindControl("lblBonusPanel")->IsHidden());
  for (int i = 91; i < 100; ++i) EXPECT_FALSE(map->FindControl(("btnPoint_" + std::to_string(i)).c_str())->IsHidden());
  EXPECT_EQ(map->GetCurrentPoint(), 91);
}

TEST_F(LevelEndTest, NextTellsTheChaptersStoryFirstAndDealsOtherLevelsAtOnce) {
  for (int32_t next : {1, 2, 11, 15, 91, 92}) {
    std::memset(Player().levelDone, 0, sizeof Player().levelDone);
    for (int i = 0; i < next - 1; ++i) Player().levelDone[i] = 1;
    Command(25);
    CGameMap* map = Map();
    ASSERT_EQ(map->GetCurrentPoint(), next - 1);
    app->commands.clear();
    Click("btnNext");
    EXPECT_EQ(Player().level, next);
    EXPECT_EQ(app->GetContext()->GetProfile()->selectedLevel, next);
    EXPECT_EQ(Player().mode, 0);
    const bool chapter = (next - 1) % 10 == 0;
    EXPECT_EQ(Count(30), chapter ? 1 : 0) << next;
    // The deal comes at once, or when the map goes after the story.
    EXPECT_EQ(Count(5), chapter ? 0 : 1) << next;
    EXPECT_EQ(Count(1), chapter ? 0 : 1) << next;
    if (chapter) {
      ASSERT_EQ(Top(), "story_text.cfg");
      auto* story = dynamic_cast<CStoryTextDialog*>(app->GetTop());
      EXPECT_EQ(story->GetPage(), "text_before_level_" + std::to_string((next - 1) / 10 + 1) + ".hlp");
      EXPECT_EQ(dynamic_cast<CHtmlView*>(story->FindControl("viewRules"))->GetPageName(), story->GetPage());
      const int32_t face = Image("OLDMANFACE_1");
      const int32_t backIndex = app->GetGame()->GetSettings().tune.GetI("BackInd", 0);
      EXPECT_EQ(story->FindControl("lblOldManFace")->frame.ToInt(), next == 1 ? face : face + 2 * backIndex + 2);
      Click("btnOK");
      EXPECT_EQ(Count(5), 1) << next;
    }
    Frame();
    EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"}) << next;
    EXPECT_EQ(app->GetGame()->GetGameList().current, next);
  }
}

TEST_F(LevelEndTest, WithEveryLevelDoneEnterDoesNothingAndStartAgainClearsTheMap) {
  for (int i = 0; i < 100; ++i) Player().levelDone[i] = 1;
  Player().storyTotal = 5000;
  CGameMap* map = Map();
  EXPECT_TRUE(map->FindControl("btnNext")->IsHidden());
  EXPECT_FALSE(map->FindControl("btnNew")->IsHidden());
  app->commands.clear();
  app->OnKeyDown(host::VK_RETURN);
  Frame();
  EXPECT_TRUE(app->commands.empty());
  EXPECT_EQ(Top(), "game_map.cfg");
  Click("btnNew");
  ASSERT_EQ(Top(), "ask_clear_map.cfg");
  Click("btnOK");
  Frame();
  ASSERT_EQ(Top(), "game_map.cfg");
  EXPECT_EQ(Player().levelDone[0], 0);
  EXPECT_EQ(Player().storyTotal, 0);
  EXPECT_FALSE(map->FindControl("btnPoint_5")->IsChecked());
  EXPECT_EQ(map->GetCurrentPoint(), 0);
  EXPECT_FALSE(map->FindControl("btnNext")->IsHidden());
  // Escape opens the local menu outside a level; its main menu button goes
  // straight to the main menu.
  app->commands.clear();
  app->OnKeyDown(host::VK_ESCAPE);
  EXPECT_EQ(app->commands, std::vector<int>{39});
  ASSERT_EQ(Top(), "local_menu.cfg");
  Click("btnMainMenu");
  EXPECT_EQ(Top(), "main_menu.cfg");
}

TEST_F(LevelEndTest, TheLocalMenuOfALevelAsksBeforeTheMainMenuAndTheHelpClosesOnAnyButton) {
  const struct {
    int16_t command;
    const char* button;
    int next;
  } rows[] = {{38, "btnMainMenu", 61}, {39, "btnMainMenu", 25}, {38, "btnOptions", 29},
              {38, "btnCardBacks", 27}, {38, "btnBackToGame", 0}};
  for (const auto& row : rows) {
    Command(row.command);
    ASSERT_EQ(Top(), "local_menu.cfg");
    app->commands.clear();
    Click(row.button);
    ASSERT_FALSE(app->commands.empty()) << row.button;
    EXPECT_EQ(app->commands.front(), row.next) << row.command << " " << row.button;
    for (const char* screen : {"quit_level.cfg", "main_menu.cfg", "options.cfg", "bonus_games.cfg"}) app->RemoveScreen(screen);
    EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"}) << row.button;
  }
  for (int16_t command : {56, 57}) {
    Command(command);
    ASSERT_EQ(Top(), command == 56 ? "map_help.cfg" : "house_help.cfg");
    auto* view = dynamic_cast<CHtmlView*>(app->GetTop()->FindControl("viewRules"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetPageName().empty());
    Frame();
    app->OnKeyDown(host::VK_RETURN);
    Frame();
    EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"}) << command;
  }
}

}  // namespace
