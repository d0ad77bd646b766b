// The program's shell: the one object on top of the engine shell that enters
// rooms by number, knows the games through their descriptors, looks texts up
// by string id and answers what rooms, dialogs and games ask about the
// product. The product shell (the card-games shell) derives from it and fills
// in its names, files, games and rooms; the answers here are the base ones.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "kivlib/kivshell.h"
#include "kivlib/platform/geometry.h"
#include "shell/characterlines.h"
#include "shell/gamesaver.h"
#include "shell/notsaved.h"
#include "shell/settingsdialogstyle.h"

class Character;
class FMResourceManager;
class FaceCreatorDialog;
class FaceCreatorFace;
class LoginDialog;
class Player;
class RecordStream;
class Resource;
class RoomInterface;
class kivDialogBox;
class kivMenu;
class kivScript;
class kivText;
struct CatalogItem;
struct GameSettings;
struct GameSettingsBlock;
struct HighScoreEntry;
struct HighScoresLook;
struct SaveDialogLayout;
struct LipSyncRequest;
struct MenuItemRecord;
struct PlayerCounts;
struct PortraitKey;
namespace dialogparts {
struct ChooserLayout;
}
struct TutorialStyle;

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
  bool InitMenu(kivMenu* menu, int menuId) override;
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
  const char* LookupString(const char* sid) override;
  virtual const char* ExpandString(const char* text);
  virtual bool UseWindowTitleFormat();
  // The sign-in offers neither New nor Delete when true.
  virtual bool ShowsLoginOption();
  // The widest a new player's name may be, in pixels.
  virtual int GetNewPlayerDefault();
  const char* GetString(const char* sid);
  // Loads the shell's three string tables, the product's and one per game;
  // a table that does not load is reported and skipped. False when one of
  // the shell's or the product's tables did not load: the program cannot
  // talk to the player without them.
  bool LoadStringTables();

  // --- Product switches ---------------------------------------------------
  virtual bool ProductHasIntroMovie();
  virtual bool ProductHasBackgroundNoise();
  virtual bool ProductHasGameSpeed();
  virtual bool ProductHasBackgroundCollection();
  // Whether Apply with the random background chosen again draws a new one
  // (yes in the base); else an unchanged choice is never applied again.
  virtual bool ReappliesRandomBackground() { return true; }
  // Each game keeps a song of its own (chooses the music list's help).
  virtual bool ProductHasPerGameMusic();
  virtual bool ProductHasRevengeButton();
  virtual bool ProductHasCommentButtons();
  virtual bool ProductHasCharacterComments();
  // Whether each computer character's figure and voice come from a pack of
  // its own in "characters" (a product whose figures are in its main archive
  // answers no, and no pack is looked for when one is seated).
  virtual bool ProductShipsCharacterPacks();
  virtual bool CanCommentNow();
  virtual bool UseAlternateCommentLines();
  // Also whether the rewards' string table is loaded at the start.
  virtual bool AreRewardsEnabled();
  // The turn plaque's blink period in milliseconds.
  virtual int GetPlaqueLimit();
  // How far above a seated figure its plaque lies (its buttons one more).
  virtual int GetPlaqueAboveFigure();
  // Where the k-th of count tags sits on a plaque, from its left and top.
  virtual int GetPlaqueTagX(int count, int k);
  virtual int GetPlaqueTagY();
  // Whether a running tutorial lets the figures speak with speech off.
  virtual bool SpeaksDuringTutorial();
  // Whether a comment button asks the room first whether comments are
  // held back.
  virtual bool RoomMaySuppressComments();
  // The caption of the figures' speech messages; the message that a figure
  // cannot speak is this key with "_CANNOT_SPEAK".
  virtual const char* GetSpeechCaptionKey();
  // Whether the tutorial panel is open; products without one say no.
  virtual void SetTutorialPanelOpen(bool) {}
  virtual bool IsTutorialPanelOpen() const { return false; }

  // --- Games --------------------------------------------------------------
  virtual RoomInterface* GetRoomInterface(int game);
  virtual int GetNumberOfGames();
  virtual RoomInterface* GetCurrentRoomInterface();
  virtual int GetNumberOfGameRooms();
  virtual int GetSizeOfProductSpecificSettings();
  // Whether a profile's product block of the right size holds what the
  // program writes there; a block of damage makes the profile damaged.
  // True in the base, whose block holds nothing of meaning.
  virtual bool IsProductBlockSound(const std::vector<uint8_t>& /*block*/) { return true; }
  // The settings record as the product's profiles hold it: its size on disk,
  // both directions of its layout, and the product's own defaults laid over
  // the shared ones.
  virtual int32_t GetSettingsRecordSize();
  virtual void SyncSettingsRecord(RecordStream& stream, GameSettings& settings);
  virtual void SetProductDefaultSettings(GameSettings& /*settings*/) {}
  // The product's sign-in dialog (the shared one by default).
  virtual LoginDialog* MakeLoginDialog(bool atStartup, bool changeUser, int nextRoom, int nextRoomOption,
                                       bool forSeat);
  virtual int32_t GetGameId(int game);
  // The room factory: the fixed rooms of the shell; 1100 ends the main loop.
  // The product's factory makes its own rooms (its navigation room among
  // them) and passes other numbers on to this one.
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
  // The string id of the character's name; null for a character without one.
  static const char* GetCharacterNameId(int32_t character);
  // The voices random faces are given, ended by 0; none in the base.
  virtual const int32_t* GetFaceCreatorTable();
  // The face creator of this product. The made faces as drawn; the
  // catalogue for one opening of the creator (null: the room keeps one for
  // its lifetime); the creator's dialog over a catalogue; and the message
  // shown when the catalogue is empty.
  virtual FaceCreatorFace* CreateFace();
  virtual FMResourceManager* CreateFaceCatalogue() { return nullptr; }
  virtual FaceCreatorDialog* CreateFaceCreatorDialog(FMResourceManager* catalogue, const char* faceName);
  virtual const char* GetMissingFaceCatalogueKey() { return "SID_SHELL_MISSINGFACECREAT_FORMAT"; }
  // Whether one computer character may sit at two seats (no in the base).
  virtual bool AllowDuplicateCharacters() { return false; }

  // --- Folders and archives, registered at start-up ---------------------------
  // Lists of texts ended by an empty text; null for none.
  virtual const char* const* GetResourceFolderList();
  virtual const char* const* GetArchiveFolderList();
  virtual const char* const* GetProductArchiveList();
  virtual void AddResourceFolders();
  virtual void AddExtraArchives();
  virtual void AddLanguageArchives();
  virtual const char* GetLanguagePrefix();
  // The language archive's name with this extension ("prf", "zip" or "pod"),
  // for the settings' "LanguageCode" ("l8n-en.pod").
  std::string GetLanguageArchiveName(const char* extension);
  virtual void AddArchiveFolders();
  virtual void AddArchives();
  virtual void AddCharacterArchives();
  // At a character's first seat at a table: a pack the program looks for
  // that did not open (missing, or cut and unreadable) is told once.
  void CheckCharacterPack(int32_t character);

  // --- Menus and navigation -----------------------------------------------
  int GetMenuView(int style, int index) override;
  // The picture of a game's own menu-bar button and the title width of a
  // menu-bar picture.
  virtual int32_t GetGameMenuView();
  virtual kivPoint GetMenuBarPosition();
  virtual int GetMenuTitleWidth(int32_t view);
  // The product's own menu items, ended by a command id of -1; null none.
  virtual const MenuItemRecord* GetMenuItemTable();
  // True when the product handled the command.
  virtual bool HandleMenuCommand(int command, int menuId);
  virtual int GetStartRoom();
  virtual int GetNumNavButtons();
  virtual int GetNavButtonRoom(int button);
  virtual kivPoint GetNavButtonPosition(int button);
  virtual int FindNavButtonOfRoom2001();
  virtual void OnMenuCommand100035();
  // The opponents remark on the time of day while a person lets a turn rest.
  virtual bool ProductHasIdleChatter();
  virtual int GetNumSetupWizardPages();
  virtual int32_t GetSetupWizardPicture(int page);
  // The product's setup-wizard pages in the wizard dialog, their controls
  // numbered from firstId: built once, one page shown at a time, a page's
  // control reacting, and the choices written into the player's settings.
  virtual void BuildSetupWizardPage(kivDialogBox* dialog, int firstId, Player* player);
  virtual void ShowSetupWizardPage(kivDialogBox* dialog, int page, int firstId);
  virtual void UpdateSetupWizardPage(kivDialogBox* dialog, int id);
  virtual void ApplySetupWizardPage(kivDialogBox* dialog, int firstId, Player* player);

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
  // A product whose about box words its version and credits in lines of
  // their own under a title (the card games show the title alone), and
  // that version's name.
  virtual bool HasLinedAboutBox();
  virtual const char* GetProductVersionName();
  virtual int32_t GetGettingStartedPicture1();
  virtual int32_t GetGettingStartedPicture2();

  // --- Settings dialog --------------------------------------------------------
  // The picture this product shows for a settings-dialog control that the
  // card games draw with that number.
  virtual int32_t GetSettingsDialogView(int32_t cardGamesView);
  // The colour of the settings dialog's dividing lines and group frames.
  virtual void GetSettingsFrameColour(int& red, int& green, int& blue);
  // Where the backgrounds and cards dialogs place their parts.
  virtual const dialogparts::ChooserLayout& GetBackgroundsLayout();
  virtual const dialogparts::ChooserLayout& GetCardsLayout();
  // Where the save and restore dialog places its parts.
  virtual const SaveDialogLayout& GetSaveDialogLayout();
  // Whether a computer character greets and answers a click in the settings
  // and biography dialogs.
  virtual bool CharactersSpeakInDialogs() { return true; }
  // What this product changes of the settings family (settingsdialogstyle.h).
  virtual SettingsDialogStyle GetSettingsDialogStyle();
  // The paragraphs of a computer character's biography where this product
  // places them itself; false to let each be as high as its text wraps.
  virtual bool GetBiographyLayout(int32_t character, BiographyLayout& layout);

  // --- Statistics -----------------------------------------------------------
  virtual int32_t GetStatisticsListView();
  virtual int GetStatisticsListX();
  virtual int SelectStatisticsGame(int command);
  virtual void OnStatisticsItem(int item, int game);
  virtual int OnStatisticsCommand(int command);
  // Whether the statistics dialog opens on the game and list row the
  // current room's descriptor names (else on the current game room).
  virtual bool OpensStatisticsAtDescriptorGame() { return false; }

  // --- Situation viewer and tutorial driver ------------------------------------
  // The viewer's picture, and whether its Exit switches to the start room at
  // once rather than through GoToRoom.
  virtual int32_t GetSyncViewerPicture() { return 2300107; }
  virtual bool SyncViewerExitsAtOnce() { return false; }
  // The tutorial driver's look and pacing; the defaults are the card games'.
  virtual void GetTutorialStyle(TutorialStyle& /*style*/) {}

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
  // A game's block with its defaults; then the product's start settings
  // (ApplyStartSettings) go into the user's settings.
  void InitGameSettings(int game, GameSettingsBlock* block);
  // What the product was told at its start (its command line) put into the
  // user's settings whenever a game block is made; nothing here.
  virtual void ApplyStartSettings(GameSettings&) {}
  // The tutorial flag of the last room request; the new game room reads it
  // and clears it.
  bool GetTutorialRequest() const { return m_bTutorialRequest; }
  void ClearTutorialRequest() { m_bTutorialRequest = false; }

  // --- Players and seats (shellseats.cpp) ----------------------------------
  virtual Player* CreatePlayer();
  // Before every room change: figures deleted, computer players dropped,
  // the people moved to the front seats.
  virtual void StorePlayers();
  // When a game room opens: figures for the people, computer opponents for
  // the empty seats; the number of players seated.
  virtual int SeatPlayers();
  virtual void GetPlayerCounts(int game, PlayerCounts& counts, int mode);
  virtual bool IsPlayerNameInUse(Player* player);
  virtual int32_t ChooseComputerCharacter(int seatsToFill);
  virtual int32_t GetForcedCharacter();
  int GetNumSeats() const { return static_cast<int>(m_oSeats.size()); }
  // The seat's player; none for a seat outside the seats.
  Player* GetPlayer(int seat) const;
  Player* GetUser() const { return GetPlayer(0); }
  bool SaveUser();
  // The user's block of a game (-1: the current room's game).
  GameSettingsBlock* GetGameSettings(int game);
  bool IsPlayerEmpty(int seat);
  bool IsPlayerHuman(int seat);
  bool IsPlayerAI(int seat);
  const char* GetPlayerName(int seat);
  Character* GetCharacter(int seat);
  int NumPlayersInGame();
  int NumHumansInGame();
  int NumComputerPlayersInGame();
  bool IsComputerOnlyGame();
  bool IsCharacterSeated(int32_t character);
  bool IsNameSeated(const char* name);
  int FindSeatByName(const char* name);
  int GetFirstHumanSeat();
  int GetActiveHumanSeat();
  // With several people seated and a computer's turn, whether no person is
  // the active one (the first person is, here).
  virtual bool IsNoHumanActiveOnComputerTurn() { return false; }
  int PickRandomComputerSeat();
  // The profile "user%d.log" (0 to 99) of the player with exactly that name.
  bool FindUserFile(const char* name, std::string* path);
  int GetUserNumber(const char* name);

  // --- Product tables and the user's choices (shellproducts.cpp) -----------
  virtual int GetNumSongs();
  virtual int32_t GetSongId(int index);
  virtual int GetSongIndex(int32_t id);
  virtual int32_t GetCreditsSong();
  virtual int32_t GetMainMenuSong();
  virtual const char* GetSongName(int32_t id);
  virtual bool IsSongAvailable(int index);
  bool IsMusicOn();
  int GetMusicVolume();
  virtual void StartRoomMusic();
  virtual int32_t ChooseGameSong();
  virtual void SetGameSong(int32_t id);
  virtual int GetNumCardBacks();
  virtual int32_t GetCardBackId(int index);
  virtual int GetCardBackIndex(int32_t id);
  virtual int32_t GetDefaultCardBack();
  virtual int32_t GetCardFrontViewBase();
  virtual const char* GetCardBackName(int32_t id);
  virtual bool IsCardBackAvailable(int index);
  virtual bool IsPictureCardBack(int32_t id);
  virtual bool IsRandomCardBack(int32_t id);
  virtual bool IsAlternateCardBack(int32_t id);
  virtual bool AllowsCardBackChoice();
  virtual int GetNumCardFronts();
  virtual int GetCardFrontOffset(int front);
  virtual bool IsCardFrontForSale(int front);
  virtual const char* GetCardFrontName(int front);
  virtual bool IsCardFrontAvailable(int front);
  virtual int32_t GetCardBack();
  virtual void SetCardBack(int32_t id);
  virtual int GetCardFront();
  virtual void SetCardFront(int front);
  virtual int GetNumBackgrounds();
  virtual int32_t GetBackgroundId(int index);
  virtual int GetBackgroundIndex(int32_t id);
  virtual int32_t GetDefaultBackground();
  virtual int32_t GetRandomBackground();
  virtual const char* GetBackgroundName(int32_t id);
  virtual int32_t GetBackgroundThumbnail(int32_t id);
  virtual bool IsBackgroundAvailable(int index);
  virtual int32_t GetBackground();
  virtual void SetBackground(int32_t id);
  virtual bool GetPortrait(PortraitKey& out, int index);
  virtual int FindPortrait(int32_t type, int32_t key, int32_t key2);
  virtual int GetNumShellPortraits();
  virtual int GetNumProductPortraits();
  virtual int GetNumPortraits();
  int32_t GetPortraitKey(int index, bool wantType);
  virtual int GetCharacterIndex(int32_t character);
  int FindAICharacterIndex(int32_t character);
  int FindCharacterRow(int32_t character);
  int32_t GetCharacterViewNumber(int32_t character, bool plain);
  int32_t GetCharacterResourceNumber(int32_t character, bool plain);
  int32_t GetCharacterVariant(int32_t character);
  virtual void GetCharacterNameCopy(int32_t character, char* out, int maxChars);
  virtual int GetCharacterMenuCommand(int index);
  virtual int GetCharacterForMenuCommand(int command);
  bool IsCharacterSpeechOn();
  // A figure that speaks even with speech off (none in this product).
  virtual bool IsCharacterSilenced(int32_t character);
  int GetCharacterChattiness();
  bool IsBackgroundNoiseOn();
  bool IsRewardTagOpen();
  bool ShowsGettingStarted(int game);
  virtual bool IsWinAnimationOn();
  int GetGameSpeed(int kind);
  virtual int32_t GetComputerCommentButtonView(bool on);
  virtual int32_t GetHumanCommentButtonView(bool on);

  // --- Rewards and the catalogue (rewardaward.cpp, rewardcatalog.cpp) --------
  // The games' award of one of their triggers to a seat's person.
  void GiveReward(int seat, int32_t trigger);
  int32_t GetRewardValue(int32_t id, bool buying);
  int32_t ScaleRewardAmount(int32_t id, int32_t amount, int32_t divisor);
  int32_t GetTriggerRank(int32_t id);
  int32_t GetRewardDivisor(int game, int32_t id);
  // The number of game reward triggers, N: catalogue items follow from N + 1
  // on the checklist. The base sums the games' counts.
  virtual int32_t GetNumGameRewardTriggers();
  int32_t GetChecklistIndex(int32_t id);
  const char* GetRewardName(int32_t id);
  const char* GetRewardDescription(int32_t id);
  const char* GetRewardActionText(int32_t id, bool buying);
  void FormatMoney(char* out, int outSize, int32_t amount, bool withDollar);
  int32_t GetRewardsPage();
  void SetRewardsPage(int32_t page);
  virtual void OnRewardRecorded();
  bool AreFacePiecesOwned(const int32_t* pieces);
  virtual int GetNumRewardCategories();
  virtual bool IsRewardCategoryEnabled(int category);
  virtual int32_t GetCatalogItemPrice(int32_t id);
  virtual int32_t GetCatalogItemSellValue(int32_t id);
  virtual const char* GetCatalogItemName(int32_t id);
  virtual const char* GetCatalogItemDescription(int32_t id);
  virtual int GetCatalogCategory(int32_t id);
  virtual int GetCardBackItemKind(int32_t id);
  virtual bool IsBonusCatalogItem(int32_t id);
  bool IsPlaqueItem(int32_t id);
  virtual int CountCatalogItems(int category, int kind);
  virtual int32_t GetCatalogItemSecondValue(int32_t id);
  virtual bool GetCatalogItem(int32_t id, CatalogItem* out, int32_t view);
  virtual bool IsInCatalogGroup(int32_t group, int32_t piece);

  // --- High scores (highscores.cpp) -----------------------------------------
  // Writes the default tables of a game (-1: of every game).
  virtual void WriteDefaultHighScores(int game);
  // The names that fill new tables: how many, and the row of one.
  virtual int GetNumDefaultHighScoreNames();
  virtual HighScoreEntry MakeDefaultHighScoreEntry(int index);
  // Reads count rows of the current game's current table.
  bool ReadHighScores(HighScoreEntry* rows, int count);
  // Enters the seats' scores of the game just ended into its table.
  virtual void RecordHighScores();
  virtual int32_t GetHighScoresView();
  // The high-score board's layout and reports (HighScoresDialog).
  virtual const HighScoresLook& GetHighScoresLook();

  // --- Character speech (characterspeech.cpp) -------------------------------
  // Fills a speech request for a game.
  static void MakeLipSyncRequest(LipSyncRequest& out, int seat, int situation, int alternative, double chance,
                                 double importance);
  void DoLipSyncComplete(const LipSyncRequest& request, kivScript* cueScript, int cueValue,
                         bool allowCharacterToCharacter);
  // A product's own mapping of a request's situation (or its alternative)
  // to another; true when it changed it. The card games map nothing.
  virtual bool MapSituation(LipSyncRequest& request);
  virtual bool MapAlternateSituation(LipSyncRequest& request);
  // An unused line of the situation that exists, marked used; -1 when none.
  int32_t ChooseLine(int32_t character, int situation);
  bool HasAnyLine(int32_t character, int situation);
  void ResetCharacterLines();
  // The situation in which another character takes up this character's
  // remark of that situation; -1 when it is never handed over.
  static int32_t GetCharacterSituationEntry(int situation, int32_t character);
  bool IsAnyCharacterTalking();
  bool IsAnyOtherCharacterTalking(int seat);
  void StopAllTalking();
  void InterruptSpeech();
  int PlayGameSound(int sound, kivScript* cueScript, bool compressed, int priority, bool loop, float volume,
                    float pan, Resource** out);
  void RemoveTagEverywhere(int32_t view, int exceptSeat);
  void FormatPartnerNames(const char* name1, const char* name2, kivText* text);

  bool GetShowAllHands() const { return g_bShowAllHands; }
  bool IsSpecialDebugActive() const { return g_bSpecialDebugMode && g_bSpecialDebugView; }
  CharacterLines& GetCharacterLines() { return m_oCharacterLines; }
  // The saved games' file work.
  GameSaver& GetSaver() { return m_oSaver; }
  // Which of the files written again and again failed last time, so a run
  // of failures is told once.
  SaveFailures& GetSaveFailures() { return m_oSaveFailures; }
  // The seats themselves, for the room to move the people to the front.
  std::vector<Player*>& GetSeats() { return m_oSeats; }
  // The copy of the seed faces into the player's faces folder runs beside
  // the start; whatever reads that folder waits for it first.
  void SetSeedFaceCopy(std::future<void> copy) { m_oSeedFaceCopy = std::move(copy); }
  void AwaitSeedFaces() {
    if (m_oSeedFaceCopy.valid()) m_oSeedFaceCopy.get();
  }

  // The ten seats' rows in the current game's high-score table, -1 none.
  int32_t m_aLastHighScoreRows[10];

 protected:
  GameSaver m_oSaver;
  SaveFailures m_oSaveFailures;
  // One player per seat, made by Init, deleted by Shutdown.
  std::vector<Player*> m_oSeats;
  CharacterLines m_oCharacterLines;
  bool m_bTutorialRequest = false;
  // Declared last: its wait ends before anything else of the shell goes.
  std::future<void> m_oSeedFaceCopy;
};

// The program's shell (the engine shell when it is a Shell), or null.
Shell* GetShell();
