// The program's application over the built data: start-up through the
// logo and the intro to the finished start, closing the window through the
// quit alert, the screen stack's pops, redraws and input, every screen
// command, the prompts' OK and Cancel, the level unlocks, and the ends
// that must not lose the player's profile.
#include "bonus/ui/gameapplication.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/htmllog.h"
#include "bonus/ui/dialoghost.h"
#include "bonus/ui/promptdialog.h"
#include "bonus/ui/ruleset.h"
#include "screentesting.h"

namespace {

// Counts what reaches it.
class CountingScreen : public CDialog {
 public:
  int Update() override {
    ++updates;
    return CDialog::Update();
  }
  void Redraw(CDialog* closed) override {
    redrawnFor.push_back(closed);
    CDialog::Redraw(closed);
  }
  int OnLButtonDown(int x, int y) override {
    ++presses;
    return CDialog::OnLButtonDown(x, y);
  }
  int updates = 0, presses = 0;
  std::vector<CDialog*> redrawnFor;
};

using GameApplicationTest = ScreenTesting;

TEST_F(GameApplicationTest, StartsUpOverTheRoomAndAClosePassesThroughTheQuitAlert) {
  ASSERT_TRUE(Start());
  // Logo, main menu, intro; no player yet: the name entry.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "main_menu.cfg", "enter_your_name.cfg"}));
  EXPECT_EQ(app->GetContext()->started, 1);
  EXPECT_TRUE(app->notBuilt.empty());
  EXPECT_EQ(app->GetContext()->GetLog()->GetErrorCount(), 0);
  EXPECT_FALSE(app->OnClose());
  EXPECT_EQ(Top(), "quit_alert.cfg");
  EXPECT_TRUE(app->IsExitAlertOpen());
  EXPECT_TRUE(app->OnClose());  // a second close while the alert is open quits

  // A menu on top: the alert comes over it, and its Cancel keeps playing.
  ASSERT_TRUE(Start());
  ToTheTable();
  Command(58);
  EXPECT_FALSE(app->OnClose());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "pause.cfg", "quit_alert.cfg"}));
  ClickControl("btnCancel");
  Frame();
  EXPECT_EQ(Top(), "pause.cfg");
  EXPECT_FALSE(app->IsExitAlertOpen());
  EXPECT_FALSE(app->IsQuitting());
  // OK on the alert quits.
  Command(16);
  ClickControl("btnOK");
  Frame();
  EXPECT_TRUE(app->IsQuitting());
  EXPECT_FALSE(backend.HasNativeWindow());
}

TEST_F(GameApplicationTest, BeforeStartUpHasFinishedACloseDoesNothing) {
  ASSERT_TRUE(Start());
  ToTheTable();
  app->GetContext()->started = 0;
  EXPECT_FALSE(app->OnClose());
  EXPECT_EQ(Stack().size(), 1u);
  Command(16);
  EXPECT_EQ(Stack().size(), 1u);
  Command(61);  // the quit-level prompt still shows
  EXPECT_EQ(Top(), "quit_level.cfg");
  EXPECT_EQ(app->GetTop()->GetNextScreen0(), 25);
}

TEST_F(GameApplicationTest, AFramePopsEveryClosedScreenAndUpdatesNothing) {
  ASSERT_TRUE(Start());
  ToTheTable();
  auto* below = new CountingScreen();
  ASSERT_TRUE(below->LoadCfg(app->GetContext(), 0, 0, "pause.cfg", 1));
  app->PushScreen(below);
  Command(40);
  Command(13);
  ASSERT_EQ(Stack().size(), 4u);
  app->GetScreen(2)->Close();
  app->GetScreen(3)->Close();
  Frame();
  EXPECT_EQ(Stack().size(), 2u);
  EXPECT_EQ(below->updates, 0);
  EXPECT_EQ(below->redrawnFor.size(), 2u);
  Frame();
  EXPECT_EQ(below->updates, 1);
  // Input goes to the top screen only.
  Command(58);
  app->OnLButtonDown(5, 5);
  EXPECT_EQ(below->presses, 0);
  app->GetTop()->Close();
  Frame();
  app->OnLButtonDown(5, 5);
  EXPECT_EQ(below->presses, 1);
}

TEST_F(GameApplicationTest, AScreenPushedByAPoppedScreensCommandIsRedrawnAtOnce) {
  ASSERT_TRUE(Start());
  ToTheTable();
  auto* prompt = new CPromptDialog();
  ASSERT_TRUE(prompt->Load(app->GetContext(), "credits.cfg", 58, 0));
  app->PushScreen(prompt);
  Frame();
  ClickControl("btnOK");
  Frame();  // pops the credits, which runs 58: the pause prompt
  ASSERT_EQ(Top(), "pause.cfg");
  const CControl* panel = app->GetTop()->FindControl("bgNote");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->prevVisible, 1);  // drawn by its Redraw, before any frame of its own
}

TEST_F(GameApplicationTest, EveryCommandDoesWhatItsRowSays) {
  ASSERT_TRUE(Start());
  ToTheTable();
  const struct {
    int16_t command;
    const char* prompt;
    int16_t next, alternative;
  } prompts[] = {{11, "please_wait.cfg", 0, 0},       {13, "house_story_screen.cfg", 0, 0},
                 {16, "quit_alert.cfg", 10, 0},       {17, "select_complexity.cfg", 0, 0},
                 {40, "credits.cfg", 0, 0},           {48, "clear_alert.cfg", 0, 0},
                 {53, "delete_alert.cfg", 0, 0},      {54, "buy_upgrade_ask.cfg", 0, 0},
                 {58, "pause.cfg", 0, 0},             {59, "joker_prompt.cfg", 0, 0},
                 {60, "remover_prompt.cfg", 0, 0},    {61, "quit_level.cfg", 25, 0},
                 {62, "ask_clear_map.cfg", 63, 0}};
  for (const auto& row : prompts) {
    Command(row.command);
    ASSERT_EQ(Top(), row.prompt) << row.command;
    EXPECT_EQ(app->GetTop()->GetNextScreen0(), row.next) << row.command;
    EXPECT_EQ(app->GetTop()->GetNextScreen1(), row.alternative) << row.command;
    Command(12);
    // The upgrade offer closed without a yes opens the map alone.
    if (row.command == 54) {
      EXPECT_EQ(Top(), "game_map.cfg");
      app->RemoveScreen("game_map.cfg");
    }
    EXPECT_EQ(Stack().size(), 1u) << row.command;
  }
  // The screens that exist are pushed.
  const struct {
    int16_t command;
    const char* file;
  } screens[] = {{25, "main_menu.cfg"},       {29, "options.cfg"},    {43, "enter_your_name.cfg"},
                 {44, "enter_your_name.cfg"}, {46, "top_scores.cfg"}, {49, "select_player.cfg"},
                 {20, "level_completed.cfg"}, {21, "level_statistic.cfg"}, {52, "game_map.cfg"},
                 {30, "story_text.cfg"},      {38, "local_menu.cfg"},      {39, "local_menu.cfg"},
                 {56, "map_help.cfg"},        {57, "house_help.cfg"},      {22, "no_moves_left.cfg"},
                 {27, "bonus_games.cfg"},     {14, "story_screen.cfg"},    {31, "how_to_play.cfg"},
                 {32, "main_how_to_play.cfg"}, {4, "intro.cfg"},          {50, "quick_play2.cfg"},
                 {47, "selvo_house.cfg"}};
  for (const auto& row : screens) {
    Command(row.command);
    EXPECT_EQ(Top(), row.file) << row.command;
    app->RemoveScreen(row.file);
    EXPECT_EQ(Stack().size(), 1u) << row.command;
  }
  EXPECT_EQ(Player().quickPlay, 1);
  // The map tells the story once when it is pending.
  Player().storyPending = 1;
  Command(51);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"main_form.cfg", "game_map.cfg", "story_screen.cfg"}));
  EXPECT_EQ(Player().storyPending, 0);
  app->RemoveScreen("story_screen.cfg");
  app->RemoveScreen("game_map.cfg");
  // Numbers without a row change nothing.
  const std::string before = app->GetContext()->GetProfile()->Write();
  for (int16_t command : {0, 1, 3, 7, 8, 15, 18, 23, 24, 26, 35, 36, 37, 41, 42, 45, 65, 300}) Command(command);
  EXPECT_EQ(app->GetContext()->GetProfile()->Write(), before);
  EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(GameApplicationTest, NewDealsAlternateTheTuneAndSpendTheCarriedCards) {
  ASSERT_TRUE(Start());
  ToTheTable();
  std::vector<int32_t> tunes;
  Player().carriedJokers = 2;
  Player().carriedRemovers = -1;
  for (int i = 0; i < 4; ++i) {
    Command(5);
    tunes.push_back(app->GetTuneCounter());
    EXPECT_EQ(app->GetContext()->GetTuneCounter(), app->GetTuneCounter());
  }
  EXPECT_EQ(tunes, (std::vector<int32_t>{2, 1, 2, 1}));
  EXPECT_EQ(Player().carriedJokers, -1);
  EXPECT_EQ(Player().carriedRemovers, -1);
  EXPECT_EQ(Player().dealPrepared, 1);
  EXPECT_EQ(Stack().size(), 1u);  // the please-wait note is gone again
  Player().redealPending = 1;
  Command(6);
  EXPECT_EQ(Player().dealPrepared, 0);
  EXPECT_EQ(Player().redealPending, 0);
  EXPECT_EQ(app->GetTuneCounter(), 1);
}

TEST_F(GameApplicationTest, LevelsUnlockBonusGamesAndCardBacks) {
  ASSERT_TRUE(Start());
  ToTheTable();
  PlayerState& player = Player();
  app->UnlockForLevel(0);
  EXPECT_EQ(player.levelDone[0], 1);
  EXPECT_EQ(player.bonusUnlockedNow + player.cardBackUnlockedNow, 0);
  app->UnlockForLevel(1);
  EXPECT_EQ(player.cardBackUnlocked[1], 1);
  EXPECT_EQ(player.cardBackUnlockedNow, 1);
  app->UnlockForLevel(4);
  EXPECT_EQ(player.bonusGameUnlocked[0], 1);
  EXPECT_EQ(player.bonusUnlockedNow, 1);
  EXPECT_EQ(player.cardBackUnlockedNow, 0);
  app->UnlockForLevel(5);
  EXPECT_EQ(player.bonusUnlockedNow, 0);
  EXPECT_EQ(player.bonusGameUnlocked[0], 1);
  // Command 21 marks every level up to the one played and describes it.
  player.level = 8;
  Command(21);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(player.levelDone[i], 1) << i;
  EXPECT_EQ(player.cardBackUnlocked[3], 1);
  EXPECT_EQ(player.cardBackUnlockedNow, 1);
  // Quick play unlocks nothing and marks nothing.
  std::memset(player.levelDone, 0, sizeof player.levelDone);
  player.quickPlay = 1;
  player.level = 12;
  Command(21);
  EXPECT_EQ(player.levelDone[0], 0);
  EXPECT_EQ(player.cardBackUnlocked[4], 0);
  // 63 clears the map.
  player.quickPlay = 0;
  player.levelDone[40] = 1;
  player.storyTotal = 900;
  Command(63);
  EXPECT_EQ(player.levelDone[40], 0);
  EXPECT_EQ(player.storyTotal, 0);
}

TEST_F(GameApplicationTest, HowToPlaySelectsTheLevelOrTheBonusGamesRule) {
  ASSERT_TRUE(Start());
  ToTheTable();
  ProfileBlock& profile = *app->GetContext()->GetProfile();
  Player().level = 7;
  Command(31);
  EXPECT_EQ(profile.selectedLevel, 7);
  Player().mode = 2;
  Player().bonusGame = 3;
  Command(32);
  EXPECT_EQ(profile.selectedLevel, 103);
  Player().bonusGame = 12;
  Command(31);
  EXPECT_EQ(profile.selectedLevel, 102);
  Player().help = 0;
  Player().bonusGame = 4;
  Command(32);  // no help wanted: nothing
  EXPECT_EQ(profile.selectedLevel, 102);
}

TEST_F(GameApplicationTest, APromptsOkAndCancelRunTheirCommands) {
  ASSERT_TRUE(Start());
  ToTheTable();
  Player().levelDone[3] = 1;
  Command(62);
  ClickControl("btnCancel");
  Frame();
  EXPECT_EQ(Player().levelDone[3], 1);
  EXPECT_EQ(Stack().size(), 1u);
  Command(62);
  Frame();
  app->OnKeyDown(host::VK_RETURN);  // Enter is OK
  Frame();
  EXPECT_EQ(Player().levelDone[3], 0);
  EXPECT_EQ(Stack().size(), 1u);
  // OK on the quit-level prompt goes to the main menu.
  Command(61);
  ClickControl("btnOK");
  Frame();
  EXPECT_EQ(Top(), "main_menu.cfg");
}

TEST_F(GameApplicationTest, ALogoThatCannotLoadStillFinishesTheStartUp) {
  ASSERT_TRUE(Start(true));
  int logoAlerts = 0;
  for (const auto& box : backend.ShownBoxes()) logoAlerts += box.text == "Cannot initialize logo window!";
  EXPECT_EQ(logoAlerts, 1);
  EXPECT_EQ(app->GetContext()->started, 1);
  EXPECT_FALSE(app->OnClose());
  EXPECT_EQ(Top(), "quit_alert.cfg");
  EXPECT_TRUE(app->OnClose());
}

TEST_F(GameApplicationTest, AStartThatFailsBeforeReadingTheProfileLeavesItAlone) {
  {
    ProfileBlock profile;
    PlayerState state;
    ASSERT_EQ(profile.AddPlayer("Marin", state), 1);
    profile.Current().money = 4321;
    ASSERT_TRUE(host::MakeFolder(folders.user / "PROFILES"));
    ASSERT_TRUE(profile.Save("PROFILES"));
  }
  const std::string before = ProfileBytes();
  // A tree with the interface but without the game's pictures.
  TempFolder tree;
  ASSERT_TRUE(CDialogHost::LinkDataTree(PELLOR_BIN_DIR, tree.Path()));
  SetSelvoProgramFolder(tree.Path());
  EXPECT_FALSE(Start());
  EXPECT_EQ(ProfileBytes(), before);
}

// A profile that cannot be read is set aside, not lost, and the player is
// told where it waits; the start goes on as a first start. No profile at
// all is a first start that says nothing. A file of the profile's size
// holding random bytes is damaged too (101 players, money below nothing),
// and so is a folder in the file's place, which the alert calls a folder.
TEST_F(GameApplicationTest, ADamagedProfileIsSetAsideAndTheStartSaysWhere) {
  const std::string damaged = "The players' profile was damaged";
  const std::string folder = "A folder stood where the players' profile belongs";
  std::string random(ProfileBlock::kSize, '\0');
  uint32_t seed = 12345;
  for (char& c : random) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 23);
  const struct {
    const char* what;
    std::string bytes;
    const std::string* alert;
  } cases[] = {{"none", "", nullptr},
               {"cut", std::string(5000, '\x5a'), &damaged},
               {"random bytes", random, &damaged},
               {"a folder", "", &folder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folders.user / "PROFILES");
    ASSERT_TRUE(host::MakeFolder(folders.user / "PROFILES"));
    if (!c.bytes.empty()) folders.user.Write("PROFILES/00050000.bin", c.bytes);
    if (c.alert == &folder) folders.user.Write("PROFILES/00050000.bin/inside", "kept");
    backend.ClearRecords();
    ASSERT_TRUE(Start());
    int said = 0;
    for (const auto& box : backend.ShownBoxes())
      if (c.alert && box.text.rfind(*c.alert, 0) == 0) {
        ++said;
        EXPECT_NE(box.text.find("PROFILES/00050000.bad"), std::string::npos) << box.text;
      }
    EXPECT_EQ(said, c.alert ? 1 : 0);
    if (!c.bytes.empty()) {
      EXPECT_EQ(folders.user.Read("PROFILES/00050000.bad"), c.bytes);
    }
    if (c.alert == &folder) {
      EXPECT_EQ(folders.user.Read("PROFILES/00050000.bad/inside"), "kept");
    }
    EXPECT_EQ(app->GetContext()->GetProfile()->GetCount(), 0);
    EXPECT_EQ(Top(), "enter_your_name.cfg") << "no player yet: the name entry";
    app.reset();
  }
}

// The quit alert promises that the progress is kept: when the profile
// cannot be written it says so instead, and why (no room, a read-only
// folder), and the old file stays whole; the log counts it as an error.
// Quitting from that alert says nothing more; once the profile is written
// again the usual alert comes back.
TEST_F(GameApplicationTest, TheQuitAlertSaysWhenTheProgressCannotBeSaved) {
  ASSERT_TRUE(Start());
  ToTheTable();
  Player().money = 321;
  ASSERT_TRUE(app->GetContext()->SaveProfile());
  const std::string before = ProfileBytes();
  Player().money = 654;
  const struct {
    int64_t limit;
    int createError;
    const char* text;
  } cases[] = {{1000, 0, "prompt_quitunsaved_noroom"}, {-1, EROFS, "prompt_quitunsaved_readonly"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    backend.SetFileWriteLimit(c.limit);
    backend.SetFileCreateError(c.createError);
    EXPECT_FALSE(app->OnClose());
    EXPECT_EQ(Top(), "quit_unsaved_alert.cfg");
    const CString* expected = app->GetContext()->GetDictionary()->Find(CString(c.text));
    ASSERT_NE(expected, nullptr);
    CControl* label = app->GetTop()->FindControl("lblText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->GetCaption().GetText()), std::string(expected->GetText()) + "\n");
    ClickControl("btnCancel");
    Frame();
    EXPECT_FALSE(app->IsExitAlertOpen());
    EXPECT_EQ(ProfileBytes(), before);
  }
  const int errors = app->GetContext()->GetLog()->GetErrorCount();
  EXPECT_GE(errors, 2);
  backend.ClearRecords();
  EXPECT_FALSE(app->OnClose());
  ClickControl("btnOK");
  Frame();
  EXPECT_TRUE(app->IsQuitting());
  app->OnExit();
  EXPECT_TRUE(backend.ShownBoxes().empty());
  EXPECT_EQ(ProfileBytes(), before);
  EXPECT_GT(app->GetContext()->GetLog()->GetErrorCount(), errors);

  backend.SetFileCreateError(0);
  backend.SetFileWriteLimit(-1);
  ASSERT_TRUE(Start());
  EXPECT_FALSE(app->OnClose());
  EXPECT_EQ(Top(), "quit_alert.cfg");
}

// An end the quit alert did not warn of (the window closed at once, a
// player chosen in the player selection) says itself that the profile
// could not be written, and why.
TEST_F(GameApplicationTest, AnEndThatCannotWriteTheProfileSaysSo) {
  ASSERT_TRUE(Start());
  ToTheTable();
  backend.ClearRecords();
  backend.SetFileWriteLimit(0);
  app->OnExit();
  backend.SetFileWriteLimit(-1);
  ASSERT_EQ(backend.ShownBoxes().size(), 1u);
  EXPECT_EQ(backend.ShownBoxes()[0].text, CGameContext::ProfileNotSavedText(host::WriteFailure::NO_ROOM));
  EXPECT_NE(backend.ShownBoxes()[0].text.find("no room left on the disk"), std::string::npos);
}

// The built tree linked file by file into a folder of the test's own, with
// one file of it left out (cut < 0) or cut to its first cut bytes.
void LinkTreeWithout(const std::string& tree, const std::string& damaged, long cut) {
  namespace fs = std::filesystem;
  const fs::path from = PELLOR_BIN_DIR;
  for (const char* top : {"800x600", "DICTIONARY", "SOUNDS", "OGG"}) {
    fs::create_directories(fs::path(tree) / top);
    for (auto it = fs::recursive_directory_iterator(from / top); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path relative = fs::relative(it->path(), from);
      const fs::path to = fs::path(tree) / relative;
      if (it->is_directory()) {
        fs::create_directories(to);
      } else if (relative == fs::path(damaged)) {
        if (cut >= 0) {
          fs::copy_file(it->path(), to);
          fs::resize_file(to, static_cast<uintmax_t>(cut));
        }
      } else {
        fs::create_symlink(it->path(), to);
      }
    }
  }
}

TEST_F(GameApplicationTest, AMissingOrDamagedStartFileStopsTheStartAndSaysWhich) {
  struct Case {
    const char* file;
    long cut;  // bytes kept; -1: missing
  } cases[] = {
      {"DICTIONARY/Data0.dat", -1},
      {"DICTIONARY/Data0.dat", 100},
      {"800x600/Game/Game.cfg", -1},
      {"800x600/Game/Game.cfg", 3000},  // cut in its list of games
  };
  for (const Case& c : cases) {
    TempFolder tree;
    LinkTreeWithout(tree.Path(), c.file, c.cut);
    SetSelvoProgramFolder(tree.Path());
    backend.ClearRecords();
    EXPECT_FALSE(Start()) << c.file << " " << c.cut;
    ASSERT_FALSE(backend.ShownBoxes().empty()) << c.file;
    const std::string& text = backend.ShownBoxes().back().text;
    EXPECT_EQ(text.rfind("Invalid resources. Please reinstall", 0), 0u) << text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_FALSE(host::PathExists(folders.user / "PROFILES/00050000.bin")) << "the profile is left alone";
    app.reset();
  }
}

// An effect or a tune that is missing is no reason to stop: it plays
// silence, and the log names it.
TEST_F(GameApplicationTest, AMissingEffectOrTuneIsLoggedAndPlaysSilence) {
  TempFolder tree;
  LinkTreeWithout(tree.Path(), "SOUNDS/5.ogg", -1);
  std::filesystem::remove(tree.Path() + "/OGG/0.ogg");  // the menu's tune
  SetSelvoProgramFolder(tree.Path());
  ASSERT_TRUE(Start());
  CGameContext* context = app->GetContext();
  // Without a sound device (the tests run on OpenAL's null device) nothing
  // is played, so nothing can be missed.
  if (!context->GetSoundEngine()) GTEST_SKIP() << "no sound device";
  context->GetProfile()->Current().musicOn = 1;
  context->SelectTune(1, 0);
  const std::string log = folders.user.Read(CGameContext::kLogName);
  EXPECT_NE(log.find("The effect SOUNDS/5.ogg could not be read; it plays silence"), std::string::npos) << log;
  EXPECT_NE(log.find("The tune OGG/0.ogg could not be played; the music is silent"), std::string::npos) << log;
  EXPECT_EQ(log.find("SOUNDS/4.ogg"), std::string::npos);
}

TEST_F(GameApplicationTest, AnEndThatCannotGoOnWritesTheProfileFirst) {
  ASSERT_TRUE(Start());
  ToTheTable();
  Player().money = 777;
  app->SaveAndExit("The house shop cannot open.");
  EXPECT_EQ(app->exits, std::vector<int>{255});
  ASSERT_FALSE(backend.ShownBoxes().empty());
  EXPECT_EQ(backend.ShownBoxes().back().text, "The house shop cannot open.");
  ProfileBlock saved;
  ASSERT_TRUE(saved.Load("PROFILES"));
  EXPECT_EQ(saved.Current().money, 777);
}

}  // namespace
