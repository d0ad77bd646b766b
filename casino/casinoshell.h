// Pellor Casino's program shell: the one shell the engine knows in this
// program. It answers the shared shell's product questions as the casino
// (names, "Casino.ini", archives, string tables, characters, menus, lists),
// keeps the game table with its one game (blackjack, room 0) and the room
// factory, a few string substitutions, the casino's table and tournament
// state, the seating rules, the quit question and the room music with its
// restart every three minutes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "casinoShell/commandline.h"
#include "kivlib/platform/money.h"
#include "shell/shell.h"

class HallOfFame;
class CasinoPlayer;
class CasinoTableSide;

// A casino game's part of a player's overall figures, added to the totals.
class CasinoGameFigures {
 public:
  virtual ~CasinoGameFigures() = default;
  virtual void AddPlayerMoneyTotals(Player& player, Money& total, Money& gameplay, Money& tournament) = 0;
};

// The casino's tournament and table record; it lives only while the program
// runs.
struct CasinoState {
  bool tournamentActive = false;
  bool tournamentStarting = false;
  bool chooseTournamentOpponents = false;
  int32_t tournamentStake = 0;
  int32_t tournamentLength = 0;
  int32_t tournamentDecks = 2;
  int32_t tournamentHand = 1;
  bool settlingSeats = false;
  int32_t tableMinimum = 5;
};

// The casino's rooms besides the game table (room 0).
constexpr int ROOM_CASINO_SETUP = 3200000;
// The room the table-change commands ask for; no factory makes it.
constexpr int ROOM_CASINO_TABLE_CHANGE = 3200001;
// The blackjack game's id, and the casino's song.
constexpr int32_t BLACKJACK_GAME_ID = 3201000;
constexpr int32_t CASINO_SONG = 2405530;
constexpr int32_t CASINO_CREDITS_SONG = 3200001;

class CasinoShell : public Shell {
 public:
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 480;
  // The casino song and the table's loop start again after this many
  // seconds.
  static constexpr int64_t MUSIC_RESTART_SECONDS = 180;

  CasinoShell();
  ~CasinoShell() override;

  // The switches the program was started with, applied to the user's
  // settings whenever a game block is made.
  void SetStartSwitches(const CasinoSwitches& switches) { m_oSwitches = switches; }
  void ApplyStartSettings(GameSettings& settings) override;

  // Gives room 0 its descriptor, which the shell then owns.
  void RegisterGame(RoomInterface* descriptor);

  void Init() override;
  void DoFrame() override;
  const char* LookupString(const char* sid) override;
  const char* GetTitleFormat() override;
  bool Quit(bool force) override;
  bool InitMenu(kivMenu* menu, int menuId) override;
  int GetMenuView(int style, int index) override;
  int GetMenuFont() override;
  int GetMenuHighlightFont() override;
  int GetMenuDisabledFont() override;
  int GetSubmenuArrowView() override;
  int GetCheckMarkView() override;
  uint32_t GetEtchDarkColor() override;
  uint32_t GetEtchLightColor() override;
  void StopAllMusic() override;
  bool Shutdown() override;
  // Every way off a table (the casino floor, a tournament's end, quitting)
  // stores its seats first, as leaving through the menus does.
  void SwitchRoom(int room) override;

  const int32_t* GetStringTableList() override;
  bool UseWindowTitleFormat() override;
  bool ProductHasBackgroundNoise() override;
  bool ProductHasCommentButtons() override;
  bool CanCommentNow() override;
  bool UseAlternateCommentLines() override;
  bool ProductHasIntroMovie() override;
  bool ProductHasCharacterComments() override;
  // The gamblers' figures are in "Pellor Casino.pod": no pack of their own.
  bool ProductShipsCharacterPacks() override;
  bool AllowDuplicateCharacters() override;
  bool AreRewardsEnabled() override;
  bool ShowsLoginOption() override;
  int GetNewPlayerDefault() override;
  bool IsNoHumanActiveOnComputerTurn() override;

  RoomInterface* GetRoomInterface(int game) override;
  int GetNumberOfGames() override;
  int GetNumberOfGameRooms() override;
  int GetSizeOfProductSpecificSettings() override;
  bool IsProductBlockSound(const std::vector<uint8_t>& block) override;
  // The casino's 900-byte settings record: no rewards pages, the music flag
  // at 605, a full word for the card front, two zero words at the end.
  static constexpr int32_t SETTINGS_RECORD_SIZE = 900;
  int32_t GetSettingsRecordSize() override { return SETTINGS_RECORD_SIZE; }
  void SyncSettingsRecord(RecordStream& stream, GameSettings& settings) override;
  void SetProductDefaultSettings(GameSettings& settings) override;
  LoginDialog* MakeLoginDialog(bool atStartup, bool changeUser, int nextRoom, int nextRoomOption,
                               bool forSeat) override;
  int32_t GetGameId(int game) override;
  kivRoom* CreateRoom(int room) override;
  int GetStartRoom() override;

  const char* GetShortAppName() override;
  const char* GetAppName() override;
  const char* GetAppTitle() override;
  const char* GetArchiveName() override;
  const char* GetMainArchiveName() override;
  const char* GetIniFileName() override;
  const char* GetHelpFileName() override;
  const char* GetAviFileName() override;
  const char* GetResourceDirectory() override;
  int GetPlaqueLimit() override;
  // The casino's plaques lie 200 above their figures, with their tags
  // lower and further right; no tutorial makes a silent figure speak, no
  // room holds comments back, and the face maker names the messages.
  int GetPlaqueAboveFigure() override;
  int GetPlaqueTagX(int count, int k) override;
  int GetPlaqueTagY() override;
  bool SpeaksDuringTutorial() override;
  bool RoomMaySuppressComments() override;
  const char* GetSpeechCaptionKey() override;
  int32_t GetBackgroundView() override;

  int32_t GetCharacterId(int index) override;
  int GetNumAICharacters() override;
  int GetNumCharacters() override;
  const int32_t* GetFaceCreatorTable() override;
  // The face maker: a fresh catalogue at every opening, owned by its dialog.
  FaceCreatorFace* CreateFace() override;
  FMResourceManager* CreateFaceCatalogue() override;
  FaceCreatorDialog* CreateFaceCreatorDialog(FMResourceManager* catalogue, const char* faceName) override;
  const char* GetMissingFaceCatalogueKey() override { return "SID_SHELL_MISSINGFACEMAKER_FORMAT"; }
  // A background once applied stays until another is chosen, the random
  // one too.
  bool ReappliesRandomBackground() override { return false; }
  int32_t GetForcedCharacter() override;
  bool GetPortrait(PortraitKey& out, int index) override;
  int GetNumShellPortraits() override;
  int GetCharacterMenuCommand(int index) override;
  int GetNumDefaultHighScoreNames() override;
  HighScoreEntry MakeDefaultHighScoreEntry(int index) override;

  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveFolderList() override;
  const char* const* GetProductArchiveList() override;

  int32_t GetComputerCommentButtonView(bool on) override;
  int32_t GetGameMenuView() override;
  kivPoint GetMenuBarPosition() override;
  int GetMenuTitleWidth(int32_t view) override;
  const MenuItemRecord* GetMenuItemTable() override;
  bool HandleMenuCommand(int command, int menuId) override;

  int32_t GetCreditsBackground() override;
  int32_t GetCreditsView() override;
  bool HasCreditsExtra() override;
  kivPoint GetCreditsStart() override;
  int GetCreditsStep() override;
  int GetCreditsDelay() override;
  int32_t GetAboutPicture() override;
  bool HasLinedAboutBox() override;
  const char* GetProductVersionName() override;
  int GetNumSetupWizardPages() override;
  int32_t GetSetupWizardPicture(int page) override;
  // The wizard's four pages: speech, attitude and playing alone; animations
  // and music; each game's tutorial; a last word.
  void BuildSetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) override;
  void ShowSetupWizardPage(kivDialogBox* dialog, int page, int firstId) override;
  void UpdateSetupWizardPage(kivDialogBox* dialog, int id) override;
  void ApplySetupWizardPage(kivDialogBox* dialog, int firstId, Player* player) override;
  // The gamblers keep quiet in the settings and biography dialogs.
  bool CharactersSpeakInDialogs() override { return false; }
  int32_t GetStatisticsListView() override;
  // The statistics dialog opens on the game the table's descriptor names.
  bool OpensStatisticsAtDescriptorGame() override { return true; }
  // The situation viewer shows the casino's felt and leaves straight for
  // the casino floor; the tutorial driver (which no casino room uses yet)
  // has a plain strip, ten pointers, steps its delays pass by pass and
  // leaves the music alone.
  int32_t GetSyncViewerPicture() override { return 2300004; }
  bool SyncViewerExitsAtOnce() override { return true; }
  void GetTutorialStyle(TutorialStyle& style) override;
  int32_t GetHighScoresView() override;
  // The settings dialog's pictures are the casino's own: the card games'
  // 31nnnnn and 33nnnnn numbered 32nnnnn, framed in the casino's olive.
  int32_t GetSettingsDialogView(int32_t cardGamesView) override;
  void GetSettingsFrameColour(int& red, int& green, int& blue) override;
  // The casino's settings family: no page check before OK, no radio rows or
  // list boxes, its own seat-list commands (a person 100075, the gamblers
  // 100076 to 100108), no reward-warnings box in the environment dialog.
  SettingsDialogStyle GetSettingsDialogStyle() override;
  // Each gambler's biography paragraphs stand where its own text fits.
  bool GetBiographyLayout(int32_t character, BiographyLayout& layout) override;
  // The backgrounds and cards dialogs in the casino's look
  // (casinodialoglayouts.cpp).
  const dialogparts::ChooserLayout& GetBackgroundsLayout() override;
  const dialogparts::ChooserLayout& GetCardsLayout() override;
  const HighScoresLook& GetHighScoresLook() override;
  const SaveDialogLayout& GetSaveDialogLayout() override;
  int32_t GetGettingStartedPicture1() override;
  int32_t GetGettingStartedPicture2() override;

  // The casino's lists (every entry can be chosen).
  int GetNumSongs() override;
  int32_t GetSongId(int index) override;
  int32_t GetCreditsSong() override;
  int32_t GetMainMenuSong() override;
  const char* GetSongName(int32_t id) override;
  int GetNumCardBacks() override;
  int32_t GetCardBackId(int index) override;
  int32_t GetDefaultCardBack() override;
  const char* GetCardBackName(int32_t id) override;
  int GetNumBackgrounds() override;
  int32_t GetBackgroundId(int index) override;
  int32_t GetDefaultBackground() override;
  const char* GetBackgroundName(int32_t id) override;
  int32_t GetBackgroundThumbnail(int32_t id) override;
  int GetNumBigCardFronts();
  int32_t GetBigCardFrontId(int index);
  int GetBigCardFrontIndex(int32_t id);
  int32_t GetDefaultCardFront();
  const char* GetBigCardFrontName(int32_t id);

  Player* CreatePlayer() override;
  void StorePlayers() override;
  int SeatPlayers() override;
  int32_t ChooseComputerCharacter(int seatsToFill) override;
  bool IsPlayerNameInUse(Player* player) override;
  void StartRoomMusic() override;
  // Game room numbers as the casino player indexes its per-game bytes.
  virtual int TranslateResNumber(int number) { return number; }

  // The casino state, and the copy taken before a table or tournament change
  // that may be refused.
  CasinoState& GetState() { return m_oState; }
  void SaveCasinoState() { m_oSavedState = m_oState; }
  void RestoreCasinoState() { m_oState = m_oSavedState; }
  bool IsTournamentActive() const { return m_oState.tournamentActive; }
  bool IsTournamentStarting() const { return m_oState.tournamentStarting; }
  bool IsTournamentMode() const { return IsTournamentActive() || IsTournamentStarting(); }
  CasinoPlayer* GetCasinoPlayer(int seat);
  // The user's (seat 0's) choice to see the amounts of the bets on the
  // table.
  bool ShowsBetAmountsSetting();
  // 0 for a seat outside the seats; else 1 and the other people seated
  // under the same name.
  int CountSeatsWithName(int seat);
  HallOfFame* GetHallOfFame() { return m_poHallOfFame; }
  // The table room the players sit at, which answers their questions
  // (none outside a table).
  CasinoTableSide* GetTableSide() { return m_poTableSide; }
  void SetTableSide(CasinoTableSide* side) { m_poTableSide = side; }
  // The seat's money display follows its bankroll.
  virtual void RefreshSeatMoney(int /*seat*/) {}
  // Writes the people's profiles whose bankroll changed.
  void SavePendingPlayers();
  // Whether an earlier seat holds a person of this seat's person's name.
  bool SeatsEarlierPerson(int seat);
  // The overall figures of a player: the seated person of that name, what
  // that person won or lost at the table and in the tournament so far ($0
  // each when not seated), the totals every game adds (a game whose
  // statistics page is open for this player is left out), and the lines of
  // the statistics page.
  CasinoPlayer* FindSeatedPlayerByName(const char* name);
  void GetSeatedPlayerTotals(Player& player, Money& gameplay, Money& tournament);
  void AddAllMoneyTotals(Player& player, Money& total, Money& gameplay, Money& tournament, int skipGame = -1);
  void FillCasinoStatistics(kivDialogBox* dialog, Player& player, int skipGame = -1);
  // The bankroll the figures show: during a tournament the seated person's
  // stake money and what is held back.
  Money GetOverallBankroll(Player& player);
  // The volume the casino song plays at for the user's setting (0..10).
  static float SongVolume(int setting);

 private:
  CasinoState m_oState;
  CasinoState m_oSavedState;
  RoomInterface* m_poGame = nullptr;
  HallOfFame* m_poHallOfFame = nullptr;
  // Set while the players are seated for a person who plays alone.
  bool m_bSeatingAlone = false;
  // The seats' results of this visit to the table went to the statistics.
  bool m_bSeatResultsStored = false;
  CasinoTableSide* m_poTableSide = nullptr;
  CasinoSwitches m_oSwitches;
  // The calendar second of the last music restart, and whether there was
  // one.
  int64_t m_nLastMusicRestart = 0;
  bool m_bMusicStarted = false;
  std::string m_szText;
  // The key of the card back named last: a name missing from the string
  // table is shown as its key, which must outlive the call.
  std::string m_szCardBackKey;
  // Likewise the key looked up in place of a shell biography key.
  std::string m_szBiographyKey;
};

// The one casino shell, or null.
extern CasinoShell* epoCasinoShell;

// Makes the casino shell with its 640 by 480 main plane; it becomes the
// engine shell.
CasinoShell* CreateCasinoShell();

