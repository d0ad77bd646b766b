// The card-games program's shell: its names and files, its game registry
// and room factory, its menus and credits.
#pragma once

#include <cstdint>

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

  CardShell(int width, int height);
  ~CardShell() override;

  bool Shutdown() override;
  bool StopsMusicOnRoomChange() override;
  bool IsSingleInstance() override;

  // Names and files.
  const char* GetAppName() override;
  const char* GetAppTitle() override;
  const char* GetHelpFileName() override;
  const char* GetIniFileName() override;
  const char* GetArchiveName() override;
  int GetSizeOfProductSpecificSettings() override;

  // The game registry and the room factory.
  RoomInterface* GetRoomInterface(int game) override;
  int GetNumberOfGames() override;
  int GetNumberOfGameRooms() override;
  int32_t GetGameId(int game) override;
  kivRoom* CreateRoom(int room) override;
  int GetStartRoom() override;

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
  int32_t GetForcedCharacter() override;
  int32_t GetDefaultCardBack() override;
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

  // Whether the tutorial panel is open; card rooms read it when they bring
  // their tutorial panel up to date.
  void SetTutorialPanelOpen(bool open) override { m_bTutorialPanelOpen = open; }
  bool IsTutorialPanelOpen() const override { return m_bTutorialPanelOpen; }

 private:
  GameRegistryEntry m_aRegistry[NUM_GAME_NUMBERS];
  bool m_bTutorialPanelOpen = false;
};

// Makes the card-games shell with its 800 by 600 main plane; it becomes the
// engine shell.
CardShell* CreateCardShell();
