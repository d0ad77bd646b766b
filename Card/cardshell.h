// The card-games program's shell: its names and files, its game registry
// and room factory, its menus and credits.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/shell.h"


// One row of the game registry: the game's room number, its descriptor and
// its seven-digit game id.
struct GameRegistryEntry {
  int32_t room = 0;
  RoomInterface* descriptor = nullptr;
  int32_t gameId = 0;
};

// The widget gallery, a development room (settings key "WidgetGallery").
constexpr int ROOM_WIDGET_GALLERY = 1900;

class CardShell : public Shell {
 public:
  static constexpr int NUM_GAME_NUMBERS = 21;

  // The command of the Games-menu entry that starts Pellor Casino, and of
  // the help menu's item that shows or hides the tutorial panel.
  static constexpr int COMMAND_CASINO = 3100002;
  static constexpr int COMMAND_TUTORIAL_PANEL = 100063;

  CardShell(int width, int height);
  ~CardShell() override;

  bool Shutdown() override;
  bool StopsMusicOnRoomChange() override;
  bool IsSingleInstance() override;

  // Names and files.
  const char* GetShortAppName() override;
  const char* GetAppName() override;
  const char* GetAppTitle() override;
  const char* GetCompanyName() override;
  const char* GetHelpFileName() override;
  const char* GetIniFileName() override;
  const char* GetArchiveName() override;
  const char* GetMainArchiveName() override;
  const char* GetPublisherMovieName() override;
  const char* GetCompanyMovieName() override;
  const char* GetAviFileName() override;
  const char* GetResourceDirectory() override;
  int GetSizeOfProductSpecificSettings() override;
  const int32_t* GetStringTableList() override;
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveFolderList() override;
  const char* const* GetProductArchiveList() override;
  int32_t GetBackgroundView() override;

  // Product switches.
  bool ProductHasIntroMovie() override;
  bool ProductHasBackgroundNoise() override;
  bool ProductHasRevengeButton() override;
  bool ProductHasCommentButtons() override;
  bool UseAlternateCommentLines() override;
  bool AreRewardsEnabled() override;
  int GetPlaqueLimit() override;
  // Every game's triggers, built or not: the checklist places of the
  // catalogue items never move as games arrive.
  static constexpr int32_t NUM_GAME_REWARD_TRIGGERS = 287;
  int32_t GetNumGameRewardTriggers() override { return NUM_GAME_REWARD_TRIGGERS; }

  // The game registry and the room factory.
  RoomInterface* GetRoomInterface(int game) override;
  int GetNumberOfGames() override;
  int GetNumberOfGameRooms() override;
  int32_t GetGameId(int game) override;
  // The game id of the registry row (also the number of the game's string
  // table), 0 for a number without a row.
  static int32_t GetRegistryGameId(int game);
  kivRoom* CreateRoom(int room) override;
  int GetStartRoom() override;
  bool HandleMenuCommand(int command, int menuId) override;

  // Menus.
  int GetMenuView(int style, int index) override;
  bool InitMenu(kivMenu* menu, int menuId) override;
  int32_t GetGameMenuView() override;
  kivPoint GetMenuBarPosition() override;
  int GetMenuTitleWidth(int32_t view) override;
  const MenuItemRecord* GetMenuItemTable() override;
  bool ProductHasIdleChatter() override;
  int GetMenuFont() override;
  int GetMenuHighlightFont() override;
  int GetMenuDisabledFont() override;

  // Songs, opponents and defaults.
  int GetNumSongs() override;
  int32_t GetSongId(int index) override;
  int32_t GetCreditsSong() override;
  int32_t GetMainMenuSong() override;
  const char* GetSongName(int32_t id) override;
  int32_t GetCharacterId(int index) override;
  int GetNumAICharacters() override;
  int GetNumCharacters() override;
  const int32_t* GetFaceCreatorTable() override;
  int32_t GetForcedCharacter() override;
  int32_t GetDefaultCardBack() override;
  int32_t GetCardFrontViewBase() override;
  bool AllowsCardBackChoice() override;
  int32_t GetCardBack() override;
  int32_t GetDefaultBackground() override;

  // Credits and the about box.
  int32_t GetCreditsBackground() override;
  int32_t GetCreditsView() override;
  bool HasCreditsExtra() override;
  kivPoint GetCreditsStart() override;
  kivPoint GetCreditsEnd() override;
  int GetCreditsStep() override;
  int GetCreditsDelay() override;
  int32_t GetAboutPicture() override;
  kivPoint GetAboutTextPosition() override;
  bool HasLinedAboutBox() override;
  const char* GetProductVersionName() override;
  int32_t GetGettingStartedPicture1() override;
  int32_t GetGettingStartedPicture2() override;

  // The setup wizard's three pages (cardwizard.cpp): the characters' speech
  // and chattiness, then the win animation and music, then a last word.
  int GetNumSetupWizardPages() override;
  int32_t GetSetupWizardPicture(int page) override;
  void BuildSetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) override;
  void ShowSetupWizardPage(kivDialogBox* dialog, int page, int firstId) override;
  void ApplySetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) override;

  // The tutorial panel flag: set at the start, flipped by the help menu's
  // item, cleared when the panel is closed or a tutorial starts. The panel is
  // open only in a game room whose game uses it, and only while the flag is
  // set.
  void SetTutorialPanelOpen(bool open) override { m_bTutorialPanelOpen = open; }
  bool IsTutorialPanelOpen() const override;

  // Starts Pellor Casino as a program of its own, in windowed mode, with the
  // user's background noise and music settings on its command line.
  void LaunchCasino();
  // The casino's command line for these settings.
  static std::string CasinoCommandLine(bool backgroundNoise, bool music, int musicVolume);

  // Gives a registry row its descriptor, which the shell then owns (and
  // deletes the row's earlier one). The program registers each game that
  // is built (it alone links the games).
  void RegisterGame(int game, RoomInterface* descriptor);
  // A room of a game's own beside its table (the solitaire chooser), made
  // by the game's maker when the shell enters that room number.
  using RoomMaker = kivRoom* (*)();
  void RegisterRoom(int room, RoomMaker make);

 private:
  GameRegistryEntry m_aRegistry[NUM_GAME_NUMBERS];
  std::vector<std::pair<int, RoomMaker>> m_aRoomMakers;
  bool m_bTutorialPanelOpen = true;
  // The start room once the settings have said it; -1 before.
  int m_nStartRoom = -1;
};

// The one card-games shell.
extern CardShell* cardShell;

// Makes the card-games shell with its 800 by 600 main plane; it becomes the
// engine shell.
CardShell* CreateCardShell();
