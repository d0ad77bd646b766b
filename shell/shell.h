// The program's shell: the one object on top of the engine shell that enters
// rooms by number, knows the games through their descriptors, looks texts up
// by string id and answers what rooms, dialogs and games ask about the
// product. The product shell (the card-games shell) derives from it and fills
// in its names, files, games and rooms; the answers here are the base ones.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivshell.h"
#include "kivlib/platform/geometry.h"
#include "shell/characterlines.h"

class RoomInterface;
struct GameSettingsBlock;
struct PlayerCounts;

// Fixed room numbers of the shell (ROOM_NONE and ROOM_EXIT come with the
// engine shell).
constexpr int ROOM_MAIN_NAVIGATION = 1000;
constexpr int ROOM_INTRO_MOVIE = 1001;
constexpr int ROOM_CREDITS = 1002;
constexpr int ROOM_SYNC_VIEWER = 1003;

// Settings that Init reads once (section "Settings").
extern std::string g_szPlayURL;   // "PlayURL", else the internet-games address
extern bool g_bSkipMovie;         // "SkipMovie"
extern bool g_bSpecialDebugMode;  // "SpecialDebugMode"
extern bool g_bShowAllHands;      // "ShowAllHands"
// The special debug view, toggled with Ctrl+W.
extern bool g_bSpecialDebugView;

class Shell : public kivShell {
 public:
  Shell(int width, int height);
  ~Shell() override;

  // --- Engine-shell slots -------------------------------------------------
  void Init() override;
  void HandleEvent(kivEvent& event) override;
  void EventHook(const char* text) override;
  // The text of a numeric id: the string whose key is the number's digits.
  const char* GetString(int id) override;
  const char* GetKeyName(int keyCode) override;
  const char* GetTitleFormat() override;
  const char* GetQuitQuestion() override;
  const char* GetQuitCaption() override;
  void Pause(bool on) override;
  bool IsSoundOn() override;
  bool InitMenu(kivPlane* menu, int menuId) override;
  int GetMenuView() override;
  int GetMenuFont() override;
  int GetMenuHighlightFont() override;
  int GetMenuDisabledFont() override;
  int GetSubmenuArrowView() override;
  int GetCheckMarkView() override;
  uint32_t GetEtchDarkColor() override;
  uint32_t GetEtchLightColor() override;
  void SwitchRoom(int room) override;

  // --- Life ---------------------------------------------------------------
  // Leaves the room and deletes the game descriptors; called by the program's
  // shut-down before the shell is deleted.
  virtual bool Shutdown();
  virtual bool IsMemoryReportOn();
  virtual void CacheProductStrings();
  virtual bool IsSingleInstance();

  // --- Texts --------------------------------------------------------------
  // The product's extra string tables, ended by 0; none in the base.
  virtual const int32_t* GetStringTableList();
  // The string manager's text of the id, expanded; the id itself when it is
  // missing, "(uninitialized string)" for no id.
  virtual const char* LookupString(const char* sid);
  virtual const char* ExpandString(const char* text);
  virtual bool UseWindowTitleFormat();
  const char* GetString(const char* sid);
  // Loads the shell's three string tables, the product's and one per game;
  // a table that does not load is reported and skipped. Always true.
  bool LoadStringTables();

  // --- Product switches ---------------------------------------------------
  virtual bool ProductHasIntroMovie();
  virtual bool ProductHasBackgroundNoise();
  virtual bool ProductHasGameSpeed();
  virtual bool ProductHasBackgroundCollection();
  virtual bool ProductHasRevengeButton();
  virtual bool ProductHasCommentButtons();
  virtual bool ProductHasCharacterComments();
  virtual bool CanCommentNow();
  virtual bool UseAlternateCommentLines();
  virtual bool AreRewardsEnabled();

  // --- Games --------------------------------------------------------------
  virtual RoomInterface* GetRoomInterface(int game);
  virtual int GetNumberOfGames();
  virtual RoomInterface* GetCurrentRoomInterface();
  virtual int GetNumberOfGameRooms();
  virtual int GetSizeOfProductSpecificSettings();
  virtual int32_t GetGameId(int game);
  // The room factory: the fixed rooms of the shell; 1100 ends the main loop.
  virtual kivRoom* CreateRoom(int room);
  virtual kivRoom* GetRoom();
  virtual int GetDefaultNumPlayers(int game);
  virtual int GetMaxPlayers(int game);
  virtual int GetSizeOfGameSettings(int game);
  virtual int GetMaxPlayersInAnyGame();

  // --- Product names and files (none in the base) ---------------------------
  virtual const char* GetShortAppName();
  virtual const char* GetAppName();
  virtual const char* GetAppTitle();
  virtual const char* GetCompanyName();
  virtual const char* GetArchiveName();
  virtual const char* GetIniFileName();
  virtual const char* GetMainArchiveName();
  virtual const char* GetHelpFileName();
  virtual const char* GetPublisherMovieName();
  virtual const char* GetCompanyMovieName();
  virtual const char* GetAviFileName();
  virtual const char* GetResourceDirectory();
  // The picture the main plane shows behind every room but the intro; 0 none.
  virtual int32_t GetBackgroundView();
  virtual const char* GetInternetGamesURL();

  // --- Characters -----------------------------------------------------------
  virtual int32_t GetCharacterId(int index);
  virtual int GetNumAICharacters();
  virtual int GetNumCharacters();
  virtual const char* GetCharacterName(int32_t character);

  // --- Folders and archives, registered at start-up ---------------------------
  // Lists of texts ended by an empty text; null for none.
  virtual const char* const* GetResourceFolderList();
  virtual const char* const* GetArchiveFolderList();
  virtual const char* const* GetProductArchiveList();
  virtual void AddResourceFolders();
  virtual void AddExtraArchives();
  virtual void AddLanguageArchives();
  virtual const char* GetLanguagePrefix();
  virtual void AddArchiveFolders();
  virtual void AddArchives();
  virtual void AddCharacterArchives();

  // --- Menus and navigation -----------------------------------------------
  // The index-th background view of a menu style, 0 after the last.
  virtual int GetMenuView(int style, int index);
  virtual bool HandleMenuCommand(int command, int menuId);
  virtual int GetStartRoom();
  virtual int GetNumNavButtons();
  virtual int GetNavButtonRoom(int button);
  virtual kivPoint GetNavButtonPosition(int button);
  virtual int FindNavButtonOfRoom2001();

  // --- Credits and about box ------------------------------------------------
  virtual int32_t GetCreditsBackground();
  virtual int32_t GetCreditsView();
  virtual bool HasCreditsExtra();
  virtual kivPoint GetCreditsStart();
  virtual kivPoint GetCreditsEnd();
  virtual int GetCreditsStep();
  virtual int GetCreditsDelay();
  virtual int32_t GetAboutPicture();
  virtual kivPoint GetAboutTextPosition();

  // --- Statistics -----------------------------------------------------------
  virtual int32_t GetStatisticsListView();
  virtual int GetStatisticsListX();
  virtual int SelectStatisticsGame(int command);
  virtual void OnStatisticsItem(int item, int game);
  virtual int OnStatisticsCommand(int command);

  // --- Rooms and games by number ----------------------------------------------
  virtual void SetDefaultGameOptions(int game, GameSettingsBlock* block);
  virtual void ResetGameStatistics(int game, GameSettingsBlock* block);
  virtual void StoreGameOptions(int game, GameSettingsBlock* block);
  virtual bool GoToGame(int game, int mode, bool tutorial);
  virtual void GetGameName(int game, char* out, int maxChars);
  virtual bool IsGameRoom(int room);
  virtual int32_t GetGameFlag(int game);
  virtual void GoToRoomOrGame(int room);
  virtual void OpenWebPage(const char* address);
  virtual void OpenURL(const char* address);

  // Requests a room; the change happens at the start of the next doit.
  void GoToRoom(int room, bool tutorial);
  bool IsCurrentRoom(int room) const { return m_nCurRoom == room; }
  bool IsGame(int room);
  void InitGameSettings(int game, GameSettingsBlock* block);
  // The tutorial flag of the last room request; the new game room reads it
  // and clears it.
  bool GetTutorialRequest() const { return m_bTutorialRequest; }
  void ClearTutorialRequest() { m_bTutorialRequest = false; }

  bool GetShowAllHands() const { return g_bShowAllHands; }
  bool IsSpecialDebugActive() const { return g_bSpecialDebugMode && g_bSpecialDebugView; }
  CharacterLines& GetCharacterLines() { return m_oCharacterLines; }

  // The ten seats' rows in the current game's high-score table, -1 none.
  int32_t m_aLastHighScoreRows[10];

 protected:
  CharacterLines m_oCharacterLines;
  bool m_bTutorialRequest = false;
};

// The program's shell (the engine shell when it is a Shell), or null.
Shell* GetShell();
