// The card-games shell: its game registry and the casino's row, the room
// factory and the card-room pointer, the tutorial panel flag, starting
// Pellor Casino, the reward arithmetic of the games' triggers, the setup
// wizard's pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Card/standinroominterface.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/inifile.h"
#include "roomtesting.h"
#include "shell/rewardtrigger.h"

namespace {

using namespace roomtest;

// A card room that counts its tutorial-panel updates.
class PanelRoom : public CardRoom {
 public:
  // Counts the call without passing it on to CardRoom, so no panel is updated.
  void UpdateTutorialDialog() override { ++updates; }
  int updates = 0;
};

// A game whose menu items and panel answer a test can set. Both are read at the time of the call,
// so changing them also affects a game whose room is already running.
class PanelGame : public FakeGame {
 public:
  kivRoom* CreateRoom() override {
    ++roomsMade;
    return new PanelRoom;
  }
  const MenuItemRecord* GetGamesMenuItem() override { return items; }
  bool UsesCardTutorialPanel() override { return usesPanel; }
  // The same 800 by 600 that RegistryShell is built with, so entering this game asks for no other
  // size.
  void GetWindowSize(kivPoint& size) override { size = {800, 600}; }

  const MenuItemRecord* items = nullptr;
  bool usesPanel = true;
};

// The card-games shell itself, with games of the test's in rows it names.
class RegistryShell : public CardShell {
 public:
  // The using declaration below lets the tests call RegisterGame, with which they put a game of
  // their own into a chosen row.
  RegistryShell() : CardShell(800, 600) {}
  using CardShell::RegisterGame;
};

class CardShellTest : public ShellWorld {
 protected:
  // Keeps the shell in m_poShell, which SignInUser reads, so this has to run first.
  RegistryShell* Make(const std::string& settings = "") {
    m_poShell = MakeShell<RegistryShell>(settings);
    return m_poShell;
  }
  // Gives the shell's user a name and a profile file. Callers do this after Start. The path
  // matters to tests that save: the wizard test loads the same user0.log again to see what was
  // written.
  void SignInUser() {
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Ann");
    user->SetProfilePath("user0.log");
  }
  // The command ids of a menu in display order, separators included; a null menu gives an empty
  // list.
  static std::vector<int> Items(kivMenu* menu) {
    std::vector<int> ids;
    for (int i = 0; menu && i < menu->GetItemCount(); ++i) ids.push_back(menu->GetItemAt(i)->GetCommandId());
    return ids;
  }

  RegistryShell* m_poShell = nullptr;
};

TEST_F(CardShellTest, RegistryRowsAndTheirIds) {
  RegistryShell* shell = Make();
  // Listed by row number. Other tests rely on these places: row 3 is 3108000, row 8 is 3103000 and
  // row 20 is 3109000.
  const int32_t ids[] = {3201000, 3111000, 3115000, 3108000, 3102000, 3107000, 3106000,
                         3114000, 3103000, 3113000, 3105000, 3112000, 3116000, 3110000,
                         3124000, 3118000, 3101000, 3104000, 3122000, 3130000, 3109000};
  EXPECT_EQ(shell->GetNumberOfGames(), 21);
  for (int game = 0; game < 21; ++game) EXPECT_EQ(shell->GetGameId(game), ids[game]) << game;
  // Only the casino's row has a descriptor until the games are built.
  ASSERT_NE(dynamic_cast<StandinRoomInterface*>(shell->GetRoomInterface(0)), nullptr);
  for (int game = 1; game < 21; ++game) EXPECT_EQ(shell->GetRoomInterface(game), nullptr) << game;

  // A number without a row is refused, with an assertion.
  host::Headless().ClearRecords();
  // The rows run from 0 to 20, so 21 is the first number past the end. The three lookups refuse in
  // their own ways, with null, 0 and -1, and the number closing each assertion text tells them
  // apart in the shared debug output.
  EXPECT_EQ(shell->GetRoomInterface(21), nullptr);
  EXPECT_NE(DebugText().find("Assert: false\tcardshell\t420"), std::string::npos);
  EXPECT_EQ(shell->GetGameId(21), 0);
  EXPECT_NE(DebugText().find("Assert: false\tcardshell\t485"), std::string::npos);
  EXPECT_EQ(shell->GetCharacterId(22), -1);
  EXPECT_NE(DebugText().find("Assert: false\tcardshell\t614"), std::string::npos);
  // The main screen is no game: its id is 0.
  Start(shell);
  EXPECT_EQ(shell->GetGameId(-1), 0);
  EXPECT_EQ(shell->GetCurrentRoomInterface(), nullptr);
}

TEST_F(CardShellTest, TheCasinoRowsAnswers) {
  // The 3100002 passed in is the command of the menu item, not the game's id: the object answers
  // 3100000 for that, while the shell's registry has row 0 under 3201000.
  StandinRoomInterface standin(3100002, "SID_GOTO_BLACKJACK");
  // There is no room to enter, because choosing the casino starts another program.
  EXPECT_EQ(standin.CreateRoom(), nullptr);
  EXPECT_EQ(standin.GetGameId(), 3100000);
  EXPECT_STREQ(standin.GetShortName(), "standin");
  EXPECT_EQ(standin.GetDefaultNumPlayers(), 1);
  EXPECT_EQ(standin.GetMaxPlayers(), 1);
  PlayerCounts counts;
  standin.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.maxPlayers, 1);
  EXPECT_EQ(counts.minComputers, 0);
  EXPECT_EQ(counts.maxComputers, 0);
  EXPECT_EQ(standin.GetSizeOfGameSettings(), 0);
  EXPECT_FALSE(standin.IsListed());
  EXPECT_EQ(standin.GetArchiveList(), nullptr);
  EXPECT_EQ(standin.GetNumRewardTriggers(), 0);
  const MenuItemRecord* item = standin.GetGamesMenuItem();
  EXPECT_EQ(item[0].commandId, 3100002);
  EXPECT_STREQ(item[0].label, "SID_GOTO_BLACKJACK");
  EXPECT_EQ(item[1].commandId, MENU_END);
  // Four bytes hold three characters and the closing null.
  char name[4] = "xyz";
  standin.CopyName(name, sizeof name);
  EXPECT_EQ(std::strlen(name), 3u);  // "SID..." cut to the buffer
}

TEST_F(CardShellTest, ProductAnswers) {
  RegistryShell* shell = Make();
  // The lists end with a sentinel instead of carrying a count: 0 for numbers, an empty string for
  // names. Code that walks them stops there, so the closing entry is checked along with the
  // contents.
  EXPECT_EQ(shell->GetStringTableList()[0], 3100000);
  EXPECT_EQ(shell->GetStringTableList()[1], 0);
  EXPECT_STREQ(shell->GetArchiveFolderList()[0], ".\\characters");
  EXPECT_STREQ(shell->GetArchiveFolderList()[1], "");
  const char* const* archives = shell->GetProductArchiveList();
  EXPECT_STREQ(archives[0], "clc.prf");
  EXPECT_STREQ(archives[2], "Pellor Card Games.pod");
  EXPECT_STREQ(archives[6], "");
  const int32_t* voices = shell->GetFaceCreatorTable();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(voices[i], 33 + i);
  EXPECT_EQ(voices[10], 0);
  EXPECT_TRUE(shell->AreRewardsEnabled());
  EXPECT_TRUE(shell->ProductHasRevengeButton());
  EXPECT_TRUE(shell->ProductHasCommentButtons());
  EXPECT_TRUE(shell->CanCommentNow());
  EXPECT_FALSE(shell->ProductHasIntroMovie());
  EXPECT_TRUE(shell->AllowsCardBackChoice());
  EXPECT_EQ(shell->GetCardFrontViewBase(), 27300);
  EXPECT_EQ(shell->GetBackgroundView(), 3100400);
  EXPECT_EQ(shell->GetPlaqueLimit(), 500);
  EXPECT_EQ(shell->GetGettingStartedPicture1(), 3100247);
  EXPECT_EQ(shell->GetGettingStartedPicture2(), 3100248);
  EXPECT_EQ(shell->GetNumSetupWizardPages(), 3);
  // Wizard pages count from 1 here, so page 3 gives 3100250 + 2, and page 4, past the last, gives
  // 0.
  EXPECT_EQ(shell->GetSetupWizardPicture(1), 3100250);
  EXPECT_EQ(shell->GetSetupWizardPicture(3), 3100252);
  EXPECT_EQ(shell->GetSetupWizardPicture(4), 0);
  // War deals with a back of its own.
  auto* war = new PanelGame;
  shell->RegisterGame(20, war);
  Start(shell);
  SignInUser();
  // The user's choice holds in the main screen. In row 20 the shell answers 3150643 instead, so
  // the card back depends on the current room as well as on the settings.
  shell->GetUser()->GetSettings().m_nCardBack = 3150650;
  EXPECT_EQ(shell->GetCardBack(), 3150650);
  m_oDriver.EnterGame(20, 1);
  EXPECT_EQ(shell->GetCurRoom(), 20);
  EXPECT_EQ(shell->GetCardBack(), 3150643);
}

TEST_F(CardShellTest, GamesMenuOffersTheCasinoFirstThenTheBuiltGamesInRegistryOrder) {
  RegistryShell* shell = Make();
  // A record with command -1 closes the item list, as in the casino's own list.
  const MenuItemRecord hearts[] = {{3103000, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
  const MenuItemRecord crazy[] = {{3108000, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
  auto* second = new PanelGame;
  second->items = hearts;
  auto* first = new PanelGame;
  first->items = crazy;
  // Row 8 is registered before row 3, yet 3108000 must come before 3103000 in the menu: the row
  // number decides the order, not the order of the calls.
  shell->RegisterGame(8, second);
  shell->RegisterGame(3, first);
  Start(shell);
  Room* room = GetCurrentRoom();
  kivMenu* menu = room->GetMenu(MENU_GAMES);
  ASSERT_NE(menu, nullptr);
  // The casino's 3100002 is in the menu even though its row answers false to IsListed.
  EXPECT_EQ(Items(menu), (std::vector<int>{COMMAND_REWARDS, MENU_SEPARATOR, COMMAND_TUTORIALS, MENU_SEPARATOR,
                                           3100002, 3108000, 3103000}));
}

TEST_F(CardShellTest, TheCasinoStartsWindowedWithTheUsersSoundSettings) {
  // The line ends with a blank after the last option. The started process below gets it split into
  // three arguments, without the blanks.
  EXPECT_EQ(CardShell::CasinoCommandLine(false, false, 0), "-useBGNoise=0 -useBGMusic=0 -BGMusicVolume=0 ");
  EXPECT_EQ(CardShell::CasinoCommandLine(true, true, 100), "-useBGNoise=1 -useBGMusic=1 -BGMusicVolume=100 ");

  RegistryShell* shell = Make();
  Start(shell);
  SignInUser();
  GameSettings& settings = shell->GetUser()->GetSettings();
  settings.m_bBackgroundNoise = 0;
  settings.m_bMusicOn = 1;
  settings.m_nMusicVolume = 75;
  // Full screen is entered first, so that the check further down shows the command leaving it.
  gApp->m_poWindow->EnterFullScreen();
  // Drops what the start of the shell recorded; the process count and the debug text then belong
  // to the command alone.
  host::Headless().ClearRecords();
  GetCurrentRoom()->MenuCommand(CardShell::COMMAND_CASINO, MENU_GAMES);
  ASSERT_EQ(host::Headless().StartedProcesses().size(), 1u);
  const host::ProcessRequest& started = host::Headless().StartedProcesses()[0];
  EXPECT_EQ(started.args, (std::vector<std::string>{"-useBGNoise=0", "-useBGMusic=1", "-BGMusicVolume=75"}));
  // The test's string table has no entry for the file name, so the key itself comes through as the
  // name. The next test adds the entry.
  EXPECT_EQ(std::filesystem::path(started.program).filename().string(), "SID_BLACKJACK_APP_WIN");
  EXPECT_FALSE(gApp->m_poWindow->IsFullScreen());
  EXPECT_NE(DebugText().find(">>> blackjack!"), std::string::npos);
  // The room stays; a start that fails says nothing.
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  // A failing start is still recorded by the backend, which makes two processes in all. The result
  // is set back to true afterwards because the backend is shared with other tests.
  host::Headless().SetStartResult(false);
  GetCurrentRoom()->MenuCommand(CardShell::COMMAND_CASINO, MENU_GAMES);
  host::Headless().SetStartResult(true);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(host::Headless().StartedProcesses().size(), 2u);
}

// Installed, the data lies in PREFIX/share/pellor and the casino beside the
// card games in PREFIX/bin: the program is started from there, never a file
// of the data or user folder by that name.
TEST_F(CardShellTest, AnInstalledShellStartsTheCasinoBesideItsProgram) {
  // The casino's file name as the shipped string table gives it.
  m_root.Write("user/resource/3504001.txt",
               std::string(shelltest::kCardShellTable) + "SID_BLACKJACK_APP_WIN pellor-casino\r\n");
  const std::string prefix = m_root / "prefix";
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/share/pellor");
  // Files with the casino's name lie in the data folder and the user folder, but none in bin. The
  // backend only records the request, so what counts is the path that was asked for.
  for (const std::string& decoy : {prefix + "/share/pellor/", m_user + "/"}) std::ofstream(decoy + "pellor-casino") << "#!";
  SetProgramPath(prefix + "/bin/pellor-card-games");
  // The program folder is where the data lies, not where the executable is, so the casino's path
  // cannot be taken from it directly.
  EXPECT_EQ(GetProgramFolder(), prefix + "/share/pellor/");
  Start(Make());
  host::Headless().ClearRecords();
  GetCurrentRoom()->MenuCommand(CardShell::COMMAND_CASINO, MENU_GAMES);
  ASSERT_EQ(host::Headless().StartedProcesses().size(), 1u);
  const host::ProcessRequest& started = host::Headless().StartedProcesses()[0];
  // Normalizing removes any "." and ".." steps, so a path that reaches bin by way of the data
  // folder compares equal too.
  EXPECT_EQ(std::filesystem::path(started.program).lexically_normal().string(),
            prefix + "/bin/pellor-casino");
  EXPECT_EQ(std::filesystem::path(started.workingFolder).lexically_normal().string(), prefix + "/bin/");
}

TEST_F(CardShellTest, RewardAmountsScaleByEachNamedPercentage) {
  // The rank is the starting amount, and the list passed to AdjustRewardAmount names the
  // percentages to apply by index, in turn: {1} gives 300 * 75 / 100 = 225, {3} gives 300 * 125 /
  // 100 = 375.
  RewardTrigger trigger;
  trigger.rank = 300;
  trigger.percentages[1] = 75;
  trigger.percentages[2] = 100;
  trigger.percentages[3] = 125;
  trigger.percentages[4] = 90;
  EXPECT_EQ(AdjustRewardAmount(trigger, {1}), 225);
  EXPECT_EQ(AdjustRewardAmount(trigger, {3}), 375);
  // Truncated after each step: 300 * 75 / 100 = 225, * 90 / 100 = 202.
  EXPECT_EQ(AdjustRewardAmount(trigger, {1, 4}), 202);
  EXPECT_EQ(AdjustRewardAmount(trigger, {}), 300);
  // Neither 0 nor 26 was given a percentage above, and such entries leave the amount as it is
  // instead of bringing it to zero.
  EXPECT_EQ(AdjustRewardAmount(trigger, {0, 26}), 300);
  // Every game scales by its skill level through one clamp: a damaged
  // profile's level counts as the nearest one.
  const struct {
    int skill, amount;
  } levels[] = {{-5, 225}, {0, 225}, {1, 225}, {2, 300}, {3, 375}, {4, 375}, {99, 375}};
  // The level is clamped to 1 to 3 and then used as the index. Level 4 therefore gives 375 from
  // index 3, not the 270 that the 90 percent at index 4 would make.
  for (const auto& c : levels) EXPECT_EQ(SkillRewardAmount(trigger, c.skill), c.amount) << c.skill;
}

// The panel counts as open only when the flag is set, the current room is a game room and the game
// uses the panel. The flag belongs to the shell and outlives a change of room, so it can be
// flipped where no panel is visible.
TEST_F(CardShellTest, TheTutorialPanelItemFlipsTheFlagAndTheNextGameRoomFollowsIt) {
  RegistryShell* shell = Make();
  auto* game = new PanelGame;
  shell->RegisterGame(8, game);
  Start(shell);
  SignInUser();
  // Set at the start, but no panel outside a game room.
  EXPECT_FALSE(shell->IsTutorialPanelOpen());
  EXPECT_EQ(cardRoom, nullptr);
  // Handled without a card room, while cardRoom is still null: only the flag changes, and the
  // player stays in the main screen.
  GetCurrentRoom()->MenuCommand(CardShell::COMMAND_TUTORIAL_PANEL, 100058);
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_FALSE(shell->IsTutorialPanelOpen());

  m_oDriver.EnterGame(8, 1);
  auto* room = dynamic_cast<PanelRoom*>(g_poCurRoom);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(cardRoom, room);
  EXPECT_FALSE(shell->IsTutorialPanelOpen());  // flipped off in the main screen
  GetCurrentRoom()->MenuCommand(CardShell::COMMAND_TUTORIAL_PANEL, 100058);
  EXPECT_TRUE(shell->IsTutorialPanelOpen());
  // Once as the room started, once for the item.
  EXPECT_EQ(room->updates, 2);
  // A game that has no panel never shows one.
  game->usesPanel = false;
  // The flag is still set from the item above; the answer of the game alone closes the panel.
  EXPECT_FALSE(shell->IsTutorialPanelOpen());

  // Leaving the game room clears the pointer.
  shell->GoToRoom(ROOM_MAIN_NAVIGATION, false);
  // The room changes as the frame runs, so the pointer is looked at only after it.
  Frame();
  EXPECT_EQ(cardRoom, nullptr);
  // A room number without a factory makes no room.
  EXPECT_EQ(shell->CreateRoom(24), nullptr);
}

// Two settings go to page 0, the speech box and the chattiness slider, and two to page 1, the win
// animation and music boxes. The starting values differ between neighbouring boxes, so a swapped
// pair would show.
TEST_F(CardShellTest, SetupWizardPagesShowTheirControlsAndWriteTheChoicesBack) {
  RegistryShell* shell = Make();
  Start(shell);
  SignInUser();
  GameSettings& settings = shell->GetUser()->GetSettings();
  settings.m_bCharactersSpeak = 1;
  settings.m_bWinAnimation = 0;
  settings.m_bMusicOn = 1;
  settings.m_nChattiness = 4;
  GetCurrentRoom()->OpenSetupWizard(nullptr);
  SetupWizardDialog* wizard = g_poSetupWizardDialog;
  ASSERT_NE(wizard, nullptr);
  const int first = SetupWizardDialog::FIRST_PAGE_ID;
  for (int page = 0; page < 3; ++page) {
    ASSERT_NE(wizard->GetView(page), nullptr);
    // Views count from 0 where GetSetupWizardPicture counts from 1, so view 0 holds the picture of
    // page 1.
    EXPECT_EQ(wizard->GetView(page)->GetView(), 3100250 + page);
  }
  // The texts of all pages exist from the start; turning a page shows and hides them instead of
  // making new ones.
  for (int text = 1; text <= 16; ++text) EXPECT_NE(wizard->GetText(text), nullptr) << text;
  // Text indexes and key numbers are one apart here: text 7 carries the key ending in 8.
  EXPECT_STREQ(wizard->GetText(7)->GetText(), "SID_CARD_WIZARD8");
  EXPECT_EQ(wizard->GetText(7)->GetX(), 200);
  EXPECT_TRUE(wizard->GetCheckBox(first)->IsChecked());
  EXPECT_FALSE(wizard->GetCheckBox(first + 1)->IsChecked());
  EXPECT_TRUE(wizard->GetCheckBox(first + 2)->IsChecked());
  EXPECT_EQ(wizard->GetSlider(0)->GetValue(), 4);

  // Page by page: each shows only its own controls; Back and Next stop at
  // the ends.
  auto shown = [&](kivFeature* f) { return f && f->IsShown(); };
  // The helper takes a missing control as not shown. The boxes and the slider were already used
  // above, so for them a false answer means hidden, not absent.
  EXPECT_TRUE(shown(wizard->GetCheckBox(first)));
  EXPECT_TRUE(shown(wizard->GetSlider(0)));
  EXPECT_FALSE(shown(wizard->GetCheckBox(first + 1)));
  EXPECT_FALSE(wizard->GetButton(SetupWizardDialog::ID_BACK)->IsEnabled());
  wizard->ButtonClicked(SetupWizardDialog::ID_NEXT);
  EXPECT_FALSE(shown(wizard->GetCheckBox(first)));
  EXPECT_FALSE(shown(wizard->GetSlider(0)));
  EXPECT_TRUE(shown(wizard->GetCheckBox(first + 1)));
  EXPECT_TRUE(shown(wizard->GetCheckBox(first + 2)));
  EXPECT_TRUE(shown(wizard->GetText(10)));
  EXPECT_FALSE(shown(wizard->GetText(1)));
  EXPECT_TRUE(wizard->GetButton(SetupWizardDialog::ID_BACK)->IsEnabled());
  wizard->ButtonClicked(SetupWizardDialog::ID_NEXT);
  EXPECT_EQ(wizard->GetPage(), 2);
  EXPECT_FALSE(wizard->GetButton(SetupWizardDialog::ID_NEXT)->IsEnabled());
  EXPECT_TRUE(shown(wizard->GetText(16)));
  EXPECT_FALSE(shown(wizard->GetView(1)));

  // The wizard stands on its last page, where these controls are hidden, and Done must still
  // collect them. Each choice is the opposite of its starting value, or 9 instead of 4, so a
  // setting that was not written back fails its check.
  wizard->GetCheckBox(first)->Uncheck();
  wizard->GetCheckBox(first + 1)->Check();
  wizard->GetCheckBox(first + 2)->Uncheck();
  wizard->GetSlider(0)->SetValue(9, true);
  wizard->ButtonClicked(SetupWizardDialog::ID_DONE);
  EXPECT_EQ(settings.m_bCharactersSpeak, 0);
  EXPECT_EQ(settings.m_bWinAnimation, 1);
  EXPECT_EQ(settings.m_bMusicOn, 0);
  EXPECT_EQ(settings.m_nChattiness, 9);
  EXPECT_EQ(g_poSetupWizardDialog, nullptr);
  // Saved to the profile.
  Player saved;
  // Loaded into a fresh Player, so the 9 has to come from the file and not from the settings still
  // in memory.
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_nChattiness, 9);
}

}  // namespace
