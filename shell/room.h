// The program's room: every screen the shell enters by number (the main
// navigation, the credits, every card game through CardRoom) is a Room. On
// top of the engine's room it carries the menu bar and the command
// dispatcher behind it, the shell's dialogs (opened and closed through the
// room), the idle clock with the opponents' time-of-day chatter, the reward
// notice, the save item's state, the tutorial driver, the win animation, the
// high-score board and tag, and the hooks through which each game tells the
// shell how it wants its table, seats, plaques, settings pages, saved games
// and tutorial handled. The hooks' base answers are the ones most rooms want.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivroom.h"
#include "kivlib/platform/geometry.h"

class AboutDialog;
class Character;
class FMResourceManager;
class GettingStartedDialog;
class HighScoresTag;
class Plaque;
class RecordStream;
class Player;
class RewardTagDisplay;
class RewardsWarningDialog;
struct SavedGame;
struct SavedGameLimits;
enum class SavedGameProblem;
class Tutorial;
class WinAnimation;
class kivDialogBox;
class kivEvent;
class kivFeature;
class kivMessageBox;
class kivScript;
class kivText;
struct PlayerCounts;

// How long the player may leave a person's turn alone before an opponent
// remarks on the time of day.
constexpr uint32_t IDLE_CHATTER_MS = 120000;

class Room : public kivRoom {
 public:
  Room();
  ~Room() override;

  // --- Engine-room slots ----------------------------------------------------
  void Init() override;
  void HandleEvent(kivEvent& event) override;
  void Doit() override;
  void ModalDoit() override;
  bool HasMenuBar() override;
  bool MenuBarCreated() override;
  bool InitMenu(kivMenu* menu, int menuId) override;
  void GetMenuBarItems(int& x, int& y, const MenuBarItem*& items) override;
  void GetMenuBarViews(int& leftView, int& rightView) override;
  bool GetMenuBarItem(int menuId, MenuBarItem* out) override;
  bool GetMenuData(int menuId, MenuDefinition* out) override;
  bool GetMenuItemData(int commandId, MenuItemRecord* out) override;
  void MenuCommand(int commandId, int menuId) override;

  // --- The game's hooks -------------------------------------------------------
  virtual void ShowTableDisplays();
  virtual kivMessageBox* CreateMessageBox();
  virtual bool DeleteMessageBox(kivMessageBox* box);
  virtual void UpdateGameMenu();
  virtual bool CanSaveGame();
  // Tables a game keeps for the shell; none in the base.
  virtual const int32_t* GetRoomTable1();
  virtual const int32_t* GetRoomTable2();
  virtual const int32_t* GetRoomTable3();
  virtual bool HasGameMenus();
  virtual const char* GetStatusText();
  virtual void RefreshDisplay();
  virtual bool IsGameOver();
  // The sound that loops under the room while background noise is on (a
  // stream like the songs); 0 none.
  virtual int32_t GetBackgroundLoop() { return 0; }
  virtual void NewGame(bool restart);
  virtual bool CanRestoreGame();
  // The game's state, field by field, both ways: each game overrides it, and
  // the three hooks below are made of it.
  virtual void SyncState(RecordStream& stream);
  virtual int GetSaveStateSize();
  virtual void SaveState(uint8_t* buffer);
  virtual void RestoreState(const uint8_t* buffer);
  // A room that restores states of several sizes (CanRestoreGame false):
  // the longest state it takes, and the restore of a state with the size it
  // was saved with. By default the longest is GetSaveStateSize and a shorter
  // state is padded with zeros to it.
  virtual int GetLongestSaveStateSize();
  virtual void RestoreSizedState(const uint8_t* buffer, int size);
  // The registry number of the game whose saved games the room checks, or
  // -1 (the base): a room that names none takes every saved game unread.
  virtual int GetGameNumber();
  // The room's own check of a saved game that read whole within the limits:
  // its state (with its settings, where the state depends on them) is one
  // the room restores. True in the base.
  virtual bool IsSavedGameSound(const SavedGame& game);
  // Whether the saved game at path would restore here: the file reads whole
  // within the limits the restore holds it to and the room finds it sound.
  // True for any file in a room that names no game.
  bool AcceptsSavedGame(const char* path);
  // What stands in the way of restoring the saved game of these bytes here:
  // nothing, damage (it does not read whole, or the room finds it unsound)
  // or a settings block or state of another size (another version of the
  // game). NONE for any bytes in a room that names no game.
  SavedGameProblem CheckSavedGame(const std::string& bytes);
  // What a saved game of the game must fit now: the seat records, the game's
  // settings block, and the room's state (any size up to its longest where
  // the room takes states of several sizes).
  SavedGameLimits GetSavedGameLimits(int gameNumber);
  // Tells the player that a restore was refused and nothing changed: the
  // text (the shell's "damaged" text unless another is named) under the
  // game's caption.
  static void TellRestoreRefused(const char* captionSid, const char* textSid = "SID_SHELL_RESTOREDAMAGED");
  virtual void OnRoomSpareA();
  virtual void OnEnvironmentChanged();
  virtual bool ShowsCharacters();
  virtual bool IsIdle();
  // Brings the room's tutorial panel in line with the shell's panel-open
  // flag; called on the current room when a tutorial starts or ends. Rooms
  // without a panel do nothing.
  virtual void UpdateTutorialDialog() {}
  virtual bool PlaysOwnMusic();
  virtual bool HasNoGameSettings();
  virtual bool HasNoPlayerSettings();
  virtual const char* GetSettingsButtonText();
  virtual const char* GetSettingsButton2Text();
  virtual const char* GetSettingsHelpItems();
  virtual const char* GetSettingsHelpKeys();

  // The game's page of the settings dialog; firstId is the first control id
  // the game may use (50).
  virtual void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId);
  virtual void OnSettingsPageShown(kivDialogBox* dialog, int firstId, int control);
  virtual void OnSettingsChoice(kivDialogBox* dialog, int firstId, int control);
  virtual void QuerySettingsChoice(kivDialogBox* dialog, int firstId, int control);
  virtual void QuerySettingsChoiceAlt(kivDialogBox* dialog, int firstId, int control);
  virtual void OnSettingsListEvent(kivDialogBox* dialog, int firstId, int item, int control);
  virtual void OnSettingsDialogEvent();
  virtual void ApplySettingsPage(kivDialogBox* dialog, int firstId);
  virtual bool SettingsNeedRestart(kivDialogBox* dialog, int firstId);
  virtual void LayOutSeatControls(kivFeature* playersPage, kivDialogBox* dialog, int firstId);
  virtual void OnSeatCleared(int seat);
  virtual void AfterSeatsLaidOut();
  // One (x, y) pair per seat.
  virtual void GetSeatPositions(kivPoint* out);
  virtual void OnReadyToPlay();
  virtual void GetSettingsHelpText(kivEvent& event, char* helpLine);
  virtual bool LocksSeatPlayers();
  virtual bool LocksSeatCharacters();
  virtual void ApplyPlayersPage(kivFeature* playersPage, kivDialogBox* dialog, int firstId);
  virtual bool HandleSettingsControl(kivDialogBox* dialog, int firstId);

  // Backgrounds and cards.
  virtual void ApplyBackground();
  virtual bool UsesOwnBackground();
  virtual void Refresh();
  virtual bool UsesOwnCards();
  virtual int32_t GetDefaultCardBack();
  virtual int32_t GetCardBack();

  // The figures at the table.
  virtual void OnCharacterEvent(kivEvent& event, Character* character);
  virtual void OnSeatClicked(kivEvent& event, Character* character);
  virtual void OnCharacterDoit(kivEvent& event, Character* character);
  virtual void OnCharacterCue(kivEvent& event, Character* character);
  virtual void OnPlaqueClicked(kivEvent& event, Player* player);
  virtual bool CanChangeSeat(Character* character);
  virtual bool IsGameInProgress();
  virtual bool RoomSpareFlag();
  virtual bool CompactsSeats();
  virtual bool ConfirmSeatChange(int seat, Player* player, bool flag);
  virtual void OnSeatsChanged(bool restart, int character);
  virtual void ChangeSeatCharacterAt(int seat, int character);
  virtual void ChangeSeatCharacter(int character);
  virtual void SetSeatPlayer(int seat, Player* user);
  virtual void CopyPlayer(Player* player, Player* from);
  virtual void CopyPlayerAt(int seat, Player* from);
  virtual void OnPlayerSeated(Player* player);
  virtual bool HasGameMenusCopy();
  virtual void FillGettingStarted(kivDialogBox* dialog);
  // True when the player may leave: at once when the game is over (and it
  // is not a restored game, which is under way until a new game begins),
  // else after a Yes to the leave question.
  virtual bool ConfirmLeaveGame();

  // The shell's dialogs.
  virtual void OpenLoginDialog(int atStartup, int changeUser, int nextRoom, int nextRoomOption, bool forSeat);
  virtual void OpenEnvironmentDialog();
  virtual void OpenSettingsDialog(int page, bool openFirstSubPage);
  virtual void CloseSettingsDialog();
  virtual bool OpenGettingStartedDialog(bool force, bool flag);
  virtual void CloseGettingStartedDialog();
  virtual bool OpenLegendDialog();
  virtual void CloseLegendDialog();
  virtual void OpenStatisticsDialog();
  virtual void OnCardsChanged();

  // Plaques under the portraits.
  virtual int32_t GetPlaqueView(bool large);
  virtual bool HidesPlaque();
  virtual int GetPlaqueWidth();
  virtual int GetPlaqueHeight();
  virtual int GetPlaqueTextY(int y);
  virtual int GetPlaqueTextY2(int y);
  virtual void PlacePlaque(Plaque* plaque, Character* character);
  virtual void PlacePlaqueName(Plaque* plaque, int unused);
  virtual void PlacePlaqueScore(Plaque* plaque, int unused);
  virtual void PlacePlaqueScore2(Plaque* plaque, int unused);
  virtual bool ShowsPlaques();
  virtual int GetPlaqueLineCount();
  virtual int FormatPlaqueLine(int seat, int line, char* out, int outSize, int a, int b);
  // The medal under a player's plaque in that room: its view (0 none), with
  // its cel and its place from the plaque's corner.
  virtual int32_t FormatPlaqueLine(int room, Player* player, int* cel, int* dy, int* dx);
  virtual int GetSeatX(int seat);
  virtual int GetSeatY(int seat);
  virtual int GetSpeechMode(Character* character, int situation);
  virtual int GetCharacterX(int seat);
  virtual int GetCharacterY(int seat);
  virtual int GetCommentButtonX(int seat, bool left);
  virtual int GetCommentButtonY(int seat, bool left);
  virtual bool CommentsAllowed();
  virtual bool SuppressComments();
  virtual bool GetSyncInfo(const uint8_t* savedState);
  virtual bool CanFinishHandEarly();
  // The figure of the seat whose turn it is; none in the base.
  virtual Character* GetTurnCharacter();
  virtual int32_t GetCardBackOverride();
  virtual int GetPartnerSeat(int seat);
  virtual bool IsShowingStandings();
  virtual void SetShowingStandings(bool on);
  virtual bool IsTutorialActive();
  virtual void SetTutorialActive(bool on);

  // The tutorial.
  virtual bool HasTutorial();
  virtual bool AllowsTutorial();
  virtual bool StartTutorial();
  virtual void EndTutorial();
  virtual void AdvanceTutorial();
  virtual Character* GetTutorialCharacter();
  // Rows of five int32 values ended by a row whose id is 0; none in the base.
  virtual const int32_t* GetTutorialTable();
  virtual int GetTutorialDelay();
  virtual void ShowTutorialHighlight(int topic, int step);
  virtual void HideTutorialHighlight(int topic, int step);
  virtual void GetTutorialObject(int topic, int step);
  // Up to 32 (x, y, kind) entries.
  virtual void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out);
  virtual const char* GetTutorialTopicName(int topic);
  virtual void GetTutorialStep();
  virtual void ContinueTutorial(bool cue);
  virtual int CheckTutorialStep(int key);
  virtual void ShowHint(int a, int b, int c, int d, int e, int f);
  virtual void OnRoomSpareB(int a);
  // The hover help id of the feature under the pointer (0: none). A feature
  // with a second help id writes it to secondId (when given); otherwise
  // secondId is left as the caller set it.
  virtual int GetHintValue(kivFeature* feature, int* secondId, int b);
  virtual int GetRoomSpare(int a);
  virtual int GetHintTarget(int seat);

  // --- Operations for the games and the shell ---------------------------------
  // The room script runs a child script.
  bool IsScriptBusy();
  // Does nothing; the doit calls it with 0, the games at their own points.
  void DebugHook(int point);
  // The situation of a time-of-day line: an hour line two times in three
  // when the hour has one, else the weekday's line.
  int PickTimeOfDayLine();
  static int PickTimeOfDayLine(int hour, int weekday, int draw);

  void CloseLoginDialog();
  void CloseEnvironmentDialog();
  void CloseStatisticsDialog();
  void OpenSaveRestoreDialog(bool save);
  void CloseSaveRestoreDialog();
  void OpenAboutDialog();
  void CloseAboutDialog();
  void OpenFaceCreator(const char* faceName);
  void CloseFaceCreator();
  void OpenSetupWizard(Player* player);
  void CloseSetupWizard();
  void OpenBackgroundsDialog();
  void CloseBackgroundsDialog();
  void OpenCardsDialog();
  void CloseCardsDialog();
  void OpenSpaceMakerDialog();
  void CloseSpaceMakerDialog();
  bool OpenHighScoresDialog(bool paging, int step);
  void CloseHighScoresDialog();
  void OpenRewardsDialog();
  void CloseRewardsDialog();
  int ShowRewardsWarning(bool flag);
  void CloseRewardsWarning();

  void PlayWinAnimation(kivScript* cue, int seat, int variant);
  void EndWinAnimation(bool remove);
  void SetHighScoresAttractMode(bool on, int delay);
  bool ShowHighScoresTag(bool flag);

  // The seat the seat menu or the login dialog is about to change.
  Player* GetChosenSeat() const { return m_poChosenSeat; }
  void SetChosenSeat(Player* player) { m_poChosenSeat = player; }
  bool IsSeatMenuUp() const { return m_bSeatMenu; }
  void SetSeatMenuUp(bool up) { m_bSeatMenu = up; }
  // Empties the chosen seat (after a Yes when a game is in progress), moves
  // the people forward when the room compacts its seats and stores the new
  // number of players.
  void ClearChosenSeat();
  // Opens the seat menu for a player at (x, y).
  void ShowSeatMenu(int x, int y, Player* player);
  // The seat menu for the number of occupied seats and the game's counts.
  static int ChooseSeatMenu(int occupied, const PlayerCounts& counts);
  // Moves the occupied seats in front of the empty ones, keeping their
  // order, and renumbers the players' seat indices.
  static void CompactSeats(std::vector<Player*>& seats);
  // The restored-game flag: it keeps rewards off until a new game. Clearing
  // it (a new game) also ends what the restore put under way.
  bool IsRestoredGame() const { return m_bRestoredGame; }
  void SetRestoredGame(bool restored) {
    m_bRestoredGame = restored;
    if (!restored) m_bPlayingRestoredGame = false;
  }
  // A saved game was restored: rewards off, and the game counts as under
  // way for the leave question, whatever its own start says.
  void NoteGameRestored() { m_bRestoredGame = m_bPlayingRestoredGame = true; }
  bool IsPlayingRestoredGame() const { return m_bPlayingRestoredGame; }
  uint32_t GetIdleClock() const { return m_nIdleClock; }
  // Stamps the player's last activity with the clock's time.
  void TouchIdleClock();
  bool IsAttractMode() const { return m_bAttractMode; }
  Tutorial* GetTutorial() const { return m_poTutorial; }
  WinAnimation* GetWinAnimation() const { return m_poWinAnimation; }
  HighScoresTag* GetHighScoresTag() const { return m_poHighScoresTag; }
  // The face creator's catalogue, made on first use and kept for the room.
  FMResourceManager* GetFaceCatalogue();
  // The created face of the user when the user is shown with one, else null.
  const char* GetUserFaceName();
  RewardTagDisplay* GetRewardNotice() const { return m_poRewardNotice; }
  AboutDialog* GetAboutDialog() const { return m_poAboutDialog; }

  // --- Menus and commands -------------------------------------------------------
  // Relabels the window-mode item of the menus after a switch; true.
  bool UpdateWindowModeMenu();
  void EnableSaveMenuItem(bool enable);

 protected:
  AboutDialog* m_poAboutDialog = nullptr;
  RewardsWarningDialog* m_poRewardsWarning = nullptr;
  WinAnimation* m_poWinAnimation = nullptr;
  Player* m_poChosenSeat = nullptr;
  bool m_bSeatMenu = false;
  bool m_bShowingStandings = false;
  bool m_bTutorialActive = false;
  Tutorial* m_poTutorial = nullptr;
  bool m_bRestoredGame = false;
  bool m_bPlayingRestoredGame = false;
  uint32_t m_nIdleClock = 0;
  bool m_bAttractMode = false;
  HighScoresTag* m_poHighScoresTag = nullptr;
  RewardTagDisplay* m_poRewardNotice = nullptr;
  FMResourceManager* m_poFaceCatalogue = nullptr;
};

// The current room as a Room, or null.
Room* GetCurrentRoom();
