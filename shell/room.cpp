/*
 * Gives a room its base behaviour: default answers that a game room can override, and the shared
 * work around them. Init sets up menus, players and the reward notice; HandleEvent and Doit then
 * keep the idle clock, the save menu item and the notice up to date. Dialogs sit in pointer slots,
 * which the Open methods fill when empty and the Close methods empty again; the destructor clears
 * what is left. Measuring, saving and restoring a game run through the one SyncState method, so a
 * room that can be saved has to supply it.
 */
#include "shell/room.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/facechoice.h"
#include "shell/facecreator.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/highscoresdialog.h"
#include "shell/highscorestag.h"
#include "shell/messagebox.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/rewardtagdisplay.h"
#include "shell/rewardsdisplay.h"
#include "shell/roominterface.h"
#include "shell/savedialog.h"
#include "shell/shell.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/tutorial.h"
#include "shell/util.h"

namespace {

constexpr int32_t DEFAULT_CARD_BACK = 3150144;
// Time-of-day situations.
constexpr int SITUATION_NIGHT = 1094;
constexpr int SITUATION_MORNING = 1093;
constexpr int SITUATION_NOON = 1095;
// Sunday to Saturday.
constexpr int SITUATION_WEEKDAY[7] = {1004, 1002, 1006, 1007, 1005, 1001, 1003};

// Creates a slot's dialog when the slot is empty and lays it out.
template <class T, class Make>
T* OpenSlot(T*& slot, Make make) {
  // The slot is a reference, so it is filled before Init runs and code called from Init finds the
  // dialog there. A slot already in use is returned as it is: make is not called, and the
  // arguments of the second opening have no effect.
  if (!slot) {
    slot = make();
    slot->Init();
    slot->Center(0, 0);
  }
  return slot;
}

// Null without a shell, and whenever the shell has no game to give, so callers test the result
// before asking it anything.
RoomInterface* CurrentGame() {
  Shell* shell = GetShell();
  return shell ? shell->GetCurrentRoomInterface() : nullptr;
}

bool InGameRoom() {
  Shell* shell = GetShell();
  return shell && shell->IsGameRoom(-1);
}

// A person's turn: the figure's player is there and is not a computer player.
bool IsPersonsTurn(Character* character) {
  Player* player = character ? character->GetPlayer() : nullptr;
  return player && !player->IsComputer();
}

// The user's settings, or null without a user.
GameSettings* UserSettings() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  // An empty user counts as no user. Callers must choose their own default for null, as
  // ShowRewardsWarning does by warning.
  return user && !user->IsEmpty() ? &user->GetSettings() : nullptr;
}

bool AskYesNo(const char* textSid, const char* captionSid) {
  return ShowMessageBox(GetString(textSid), GetString(captionSid), host::MBS_YESNO) == host::IDR_YES;
}

}  // namespace

// Null when there is no current room and also when the current room is of another class than Room.
Room* GetCurrentRoom() { return dynamic_cast<Room*>(g_poCurRoom); }

// ---------------------------------------------------------------------------
// Life.

Room::Room() { TouchIdleClock(); }

Room::~Room() {
  if (KIVshell) KIVshell->SetWindowTitle(nullptr);
  delete m_poAboutDialog;
  m_poAboutDialog = nullptr;
  delete m_poRewardsWarning;
  m_poRewardsWarning = nullptr;
  delete m_poWinAnimation;
  m_poWinAnimation = nullptr;
  delete m_poTutorial;
  m_poTutorial = nullptr;
  if (Shell* shell = GetShell())
    for (int32_t& row : shell->m_aLastHighScoreRows) row = -1;
  delete m_poHighScoresTag;
  m_poHighScoresTag = nullptr;
  // The board owns its parts on the main plane: it goes before the plane is
  // emptied.
  delete g_poHighScoresDialog;
  g_poHighScoresDialog = nullptr;
  delete m_poRewardNotice;
  m_poRewardNotice = nullptr;
  delete m_poFaceCatalogue;
  m_poFaceCatalogue = nullptr;
  // The engine's room deletes every plane but the main one next: no slot may
  // keep pointing at a dialog that was still open.
  g_poLoginDialog = nullptr;
  // The slots are cleared without a delete, since the dialogs go together with their planes;
  // deleting them here as well would free them twice.
  g_poEnvironmentDialog = nullptr;
  g_poSettingsDialog = nullptr;
  g_poGettingStartedDialog = nullptr;
  g_poLegendDialog = nullptr;
  g_poStatisticsDialog = nullptr;
  g_poSaveRestoreDialog = nullptr;
  g_poSetupWizardDialog = nullptr;
  g_poBackgroundsDialog = nullptr;
  g_poCardsDialog = nullptr;
  g_poSpacemakerDialog = nullptr;
  g_poFaceCreatorDialog = nullptr;
  g_poFaceChoiceDialog = nullptr;
  g_poHighScoresDialog = nullptr;
  g_poRewardsDialog = nullptr;
}

// Marks this moment as the last activity; Doit measures the table's rest from it.
void Room::TouchIdleClock() { m_nIdleClock = host::Milliseconds(); }

FMResourceManager* Room::GetFaceCatalogue() {
  // Made on first use and kept until the room ends. The room owns it, so a caller must not delete
  // it.
  if (!m_poFaceCatalogue) m_poFaceCatalogue = new FMResourceManager;
  return m_poFaceCatalogue;
}

const char* Room::GetUserFaceName() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user && user->GetType() == PLAYER_FACE ? user->GetFaceFile() : nullptr;
}

void Room::Init() {
  kivRoom::Init();
  Shell* shell = GetShell();
  if (shell && kivShell::SoundManager()) shell->StartRoomMusic();
  InitMenuBar();
  UpdateWindowModeMenu();
  UpdateGameMenu();
  // Rooms other than game rooms stop here, with menus and music but no seats and no notice. A true
  // answer also means there is a shell, so the pointer needs no test below.
  if (!InGameRoom()) return;
  shell->SeatPlayers();
  // With rewards off at entry the pointer stays null, which is why Doit tests it as well as the
  // setting.
  if (shell->AreRewardsEnabled()) {
    m_poRewardNotice = new RewardTagDisplay;
    m_poRewardNotice->Build();
    m_poRewardNotice->Show();
  }
}

void Room::HandleEvent(kivEvent& event) {
  // Moving the mouse does not count as activity, so the idle remark can still come while the
  // pointer wanders over the table.
  if (event.m_nType != EVT_MOUSE_MOVE) TouchIdleClock();
  if (event.m_nType == EVT_MOUSE_DOWN) {
    // A press ends the win animation and the attract mode, and is offered to an open high scores
    // board. It is not used up by this: the engine's handler below still receives it.
    if (m_poWinAnimation && m_poWinAnimation->IsPlaying()) EndWinAnimation(true);
    if (g_poHighScoresDialog) g_poHighScoresDialog->OnClick(&event);
    if (m_bAttractMode) SetHighScoresAttractMode(false, 0);
  }
  kivRoom::HandleEvent(event);
}

void Room::Doit() {
  kivRoom::Doit();
  DebugHook(0);
  Shell* shell = GetShell();
  if (shell && shell->AreRewardsEnabled() && m_poRewardNotice) {
    RoomInterface* game = CurrentGame();
    const bool allows = game && game->AllowsRewards();
    // The notice is touched only when the answer changes, so it is not shown afresh on every pass.
    // Without a current game the answer is no.
    if (allows != m_poRewardNotice->IsActive()) {
      m_poRewardNotice->SetActive(allows);
      m_poRewardNotice->Show();
    }
  }
  // There are three cases. While the standings show, the save item is off. In a room that can
  // save, it is on only when the room has a script and that script has no child. In any other room
  // the item is left as it was.
  if (IsShowingStandings())
    EnableSaveMenuItem(false);
  else if (CanSaveGame())
    EnableSaveMenuItem(m_poScript && !m_poScript->GetChild());

  // An opponent remarks on the time of day when a person has let their turn
  // rest for two minutes; on a computer's turn the clock starts again.
  if (!shell || !shell->ProductHasIdleChatter() || IsTutorialActive()) return;
  if (!IsPersonsTurn(GetTurnCharacter())) {
    TouchIdleClock();
    return;
  }
  if (host::Milliseconds() - m_nIdleClock < IDLE_CHATTER_MS) return;
  // The clock restarts before a speaker is looked for. When no computer seat or no line is found,
  // the next try therefore comes after another full wait and not on the very next pass.
  TouchIdleClock();
  const int seat = shell->PickRandomComputerSeat();
  DebugPrintf(">>> picked character %d to say time of day line\n", seat);
  if (seat == -1) return;
  LipSyncRequest request;
  request.seat = seat;
  request.alternativeSituation = -1;
  request.alternativeChance = 0.0;
  request.importance = 0.5;
  request.situation = PickTimeOfDayLine();
  if (request.situation == -1) return;
  shell->DoLipSyncComplete(request, nullptr, 0, true);
}

// The figures at the table would keep moving behind a dialog here; they have
// no animation of their own yet.
void Room::ModalDoit() {}

int Room::PickTimeOfDayLine() {
  // The remark follows the player's local time, so the calendar seconds are converted before the
  // hour and weekday are read.
  const std::time_t now = static_cast<std::time_t>(host::CalendarSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // The draw is made only when an hour line is on offer.
  const bool hourLine = local.tm_hour > 21 || local.tm_hour <= 3 || (local.tm_hour >= 5 && local.tm_hour <= 9) ||
                        local.tm_hour == 12;
  // Passing 0 without a draw changes nothing, because at such an hour the weekday line is the only
  // choice. The hours tested above must stay the same as those in the overload below, or a line
  // would lose its draw.
  return PickTimeOfDayLine(local.tm_hour, local.tm_wday, hourLine ? RandomNumber(3) : 0);
}

// Kept apart from the clock and the random draw, so the result depends on the three arguments
// alone. Hours 22 to 3 are night, 5 to 9 morning and 12 noon; the others have no line of their
// own. At hour 23 on weekday 1, a draw of 2 gives the night line, while a draw of 0 gives the
// weekday line, 1002.
int Room::PickTimeOfDayLine(int hour, int weekday, int draw) {
  int line = -1;
  if (hour > 21 || hour <= 3)
    line = SITUATION_NIGHT;
  else if (hour >= 5 && hour <= 9)
    line = SITUATION_MORNING;
  else if (hour == 12)
    line = SITUATION_NOON;
  if (line != -1 && draw != 0) return line;
  // A weekday outside 0 to 6 gives -1, on which Doit says nothing.
  return weekday >= 0 && weekday < 7 ? SITUATION_WEEKDAY[weekday] : -1;
}

// A room without a script is not busy. This is not the exact opposite of the save test in Doit,
// which also wants a script to be there.
bool Room::IsScriptBusy() { return m_poScript && m_poScript->GetChild(); }
void Room::DebugHook(int) {}

// ---------------------------------------------------------------------------
// The hooks' base answers.

bool Room::HasMenuBar() { return true; }
void Room::ShowTableDisplays() {}
kivMessageBox* Room::CreateMessageBox() { return new kivMessageBox(true, nullptr); }

// The counterpart of CreateMessageBox, which makes the box with new. A room that makes its boxes
// in another way has to override both.
bool Room::DeleteMessageBox(kivMessageBox* box) {
  delete box;
  return true;
}

void Room::UpdateGameMenu() {}
bool Room::CanSaveGame() { return false; }
const int32_t* Room::GetRoomTable1() { return nullptr; }
const int32_t* Room::GetRoomTable2() { return nullptr; }
const int32_t* Room::GetRoomTable3() { return nullptr; }
bool Room::HasGameMenus() { return true; }
const char* Room::GetStatusText() { return ""; }
void Room::RefreshDisplay() {}
// While a room keeps this answer, IsGameInProgress is true and ConfirmLeaveGame asks before
// leaving.
bool Room::IsGameOver() { return false; }
// Clears the restored mark. An override has to do this too, or ConfirmLeaveGame would go on asking
// about the new game after it is over.
void Room::NewGame(bool) { SetRestoredGame(false); }
bool Room::CanRestoreGame() { return true; }

// The state hooks are all one sync function, so the saved layout and the
// restored one cannot drift apart. A room that syncs nothing has not given its
// state: it is reported, and one byte stands for it.
void Room::SyncState(RecordStream&) {}

// Measures by writing the state into a scratch stream. The answer belongs to the state at this
// moment, and SyncState must be able to write at any time without changing the game.
int Room::GetSaveStateSize() {
  RecordStream out;
  SyncState(out);
  if (out.GetSize() == 0) {
    Assert("false", "room", 50);
    return 1;
  }
  return static_cast<int>(out.GetSize());
}

// The buffer must have room for GetSaveStateSize bytes, measured on the same state; the size is
// not passed in and so cannot be checked here. A null buffer is passed over.
void Room::SaveState(uint8_t* buffer) {
  RecordStream out;
  SyncState(out);
  if (buffer && !out.Bytes().empty()) std::memcpy(buffer, out.Bytes().data(), out.Bytes().size());
}

// The buffer holds GetSaveStateSize bytes (the saver pads a shorter state
// with zeros).
void Room::RestoreState(const uint8_t* buffer) {
  // This first pass writes the present state only to learn how many bytes the room takes. The
  // second runs the same SyncState on a stream over the buffer, which now reads the values in.
  // SyncState must therefore take the same number of bytes both ways.
  RecordStream out;
  SyncState(out);
  RecordStream in(buffer, out.GetSize());
  SyncState(in);
}
// Right for a room whose state has one size. A room whose state grows overrides this, because
// GetSavedGameLimits takes it as the limit when no exact size is asked for.
int Room::GetLongestSaveStateSize() { return GetSaveStateSize(); }

void Room::RestoreSizedState(const uint8_t* buffer, int size) {
  const int own = GetSaveStateSize();
  // The copy is zero-filled and at least as long as the room's own state, so RestoreState does not
  // read past its end. With an own size of 100 and 60 bytes given, the last 40 are zero; with 140
  // given, the copy has 140 bytes and the base RestoreState reads the first 100. A negative size
  // counts as 0.
  std::vector<uint8_t> state(static_cast<size_t>(std::max(own, std::max(size, 0))), 0);
  if (buffer && size > 0) std::memcpy(state.data(), buffer, static_cast<size_t>(size));
  RestoreState(state.data());
}

int Room::GetGameNumber() { return -1; }
bool Room::IsSavedGameSound(const SavedGame&) { return true; }

bool Room::AcceptsSavedGame(const char* path) {
  // A room without a game number has nothing to compare a file with, so it accepts any path, even
  // a null one. For the others, a missing shell, a null path or an unreadable file is a refusal.
  if (GetGameNumber() < 0) return true;
  std::string bytes;
  if (!GetShell() || !path || !ReadWholeFileBytes(path, bytes)) return false;
  return CheckSavedGame(bytes) == SavedGameProblem::NONE;
}

SavedGameProblem Room::CheckSavedGame(const std::string& bytes) {
  const int game = GetGameNumber();
  if (game < 0) return SavedGameProblem::NONE;
  if (!GetShell()) return SavedGameProblem::DAMAGED;
  SavedGame saved;
  const SavedGameProblem problem =
      ReadSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), GetSavedGameLimits(game), saved);
  if (problem != SavedGameProblem::NONE) return problem;
  // A file can keep within the limits and still hold values that make no sense in this game. The
  // room's own check therefore comes last, on a game that has been read in full, and its refusal
  // is reported as damage.
  return IsSavedGameSound(saved) ? SavedGameProblem::NONE : SavedGameProblem::DAMAGED;
}

SavedGameLimits Room::GetSavedGameLimits(int gameNumber) {
  Shell* shell = GetShell();
  SavedGameLimits limits;
  limits.seats = shell ? std::max(0, shell->GetMaxPlayersInAnyGame()) : 0;
  limits.settingsSize = shell ? shell->GetSizeOfGameSettings(gameNumber) : 0;
  limits.exactState = CanRestoreGame();
  // With exactState set, the size is that of the state as it stands now; otherwise it is the
  // longest the room may write. A negative answer counts as 0 here, as it does for the seats.
  limits.stateSize = std::max(0, limits.exactState ? GetSaveStateSize() : GetLongestSaveStateSize());
  return limits;
}

void Room::TellRestoreRefused(const char* captionSid, const char* textSid) {
  ShowMessageBox(GetString(textSid), GetString(captionSid), host::MBS_OK);
}

void Room::OnRoomSpareA() {}
void Room::OnEnvironmentChanged() {}
bool Room::ShowsCharacters() { return true; }
// StartTutorial asks its question only when the game is neither over nor idle, so a room that
// keeps this answer starts the tutorial without asking.
bool Room::IsIdle() { return true; }
bool Room::PlaysOwnMusic() { return false; }
bool Room::HasNoGameSettings() { return false; }
bool Room::HasNoPlayerSettings() { return false; }
const char* Room::GetSettingsButtonText() { return nullptr; }
const char* Room::GetSettingsButton2Text() { return nullptr; }
const char* Room::GetSettingsHelpItems() { return nullptr; }
const char* Room::GetSettingsHelpKeys() { return nullptr; }
void Room::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox*, int) {}
void Room::OnSettingsPageShown(kivDialogBox*, int, int) {}
void Room::OnSettingsChoice(kivDialogBox*, int, int) {}
void Room::QuerySettingsChoice(kivDialogBox*, int, int) {}
void Room::QuerySettingsChoiceAlt(kivDialogBox*, int, int) {}
void Room::OnSettingsListEvent(kivDialogBox*, int, int, int) {}
void Room::OnSettingsDialogEvent() {}
void Room::ApplySettingsPage(kivDialogBox*, int) {}
bool Room::SettingsNeedRestart(kivDialogBox*, int) { return false; }
void Room::LayOutSeatControls(kivFeature*, kivDialogBox*, int) {}
void Room::OnSeatCleared(int) {}
void Room::AfterSeatsLaidOut() {}

void Room::OnReadyToPlay() {}
void Room::GetSettingsHelpText(kivEvent&, char*) {}
bool Room::LocksSeatPlayers() { return false; }
bool Room::LocksSeatCharacters() { return false; }
void Room::ApplyPlayersPage(kivFeature*, kivDialogBox*, int) {}
bool Room::HandleSettingsControl(kivDialogBox*, int) { return true; }

void Room::ApplyBackground() {
  Shell* shell = GetShell();
  // The picture stays as it is outside a game room and in a room that brings its own. A background
  // number of 0 also leaves it alone.
  if (!shell || !InGameRoom() || UsesOwnBackground()) return;
  if (const int32_t background = shell->GetBackground()) SetPicture(background);
}

bool Room::UsesOwnBackground() { return false; }
void Room::Refresh() {}
bool Room::UsesOwnCards() { return false; }
int32_t Room::GetDefaultCardBack() { return DEFAULT_CARD_BACK; }

// The room's card-face set: the first picture of the user's card-front
// design; 0 when the product offers no choice of fronts.
int32_t Room::GetCardBack() {
  Shell* shell = GetShell();
  if (!shell) return GetDefaultCardBack();
  if (!shell->AllowsCardBackChoice()) return 0;
  // The offset is added to the room's own default, so a room with another default still follows
  // the user's choice. With the base default of 3150144, an offset of 100 would give 3150244.
  return GetDefaultCardBack() + shell->GetCardFrontOffset(shell->GetCardFront());
}

void Room::OnCharacterEvent(kivEvent&, Character*) {}
void Room::OnCharacterDoit(kivEvent&, Character*) {}
void Room::OnCharacterCue(kivEvent&, Character*) {}
void Room::OnPlaqueClicked(kivEvent&, Player*) {}
bool Room::CanChangeSeat(Character*) { return true; }
// Follows IsGameOver, so a room that overrides that one gets a matching answer here.
bool Room::IsGameInProgress() { return !IsGameOver(); }
bool Room::RoomSpareFlag() { return true; }
bool Room::CompactsSeats() { return true; }
bool Room::ConfirmSeatChange(int, Player*, bool) { return true; }
void Room::OnSeatsChanged(bool, int) {}
void Room::OnPlayerSeated(Player*) {}
bool Room::HasGameMenusCopy() { return HasGameMenus(); }
void Room::FillGettingStarted(kivDialogBox*) {}

bool Room::ConfirmLeaveGame() {
  // Only a finished game that was not restored is left without a question; a restored one is asked
  // about even when it is over.
  if (IsGameOver() && !IsPlayingRestoredGame()) return true;
  Shell* shell = GetShell();
  char name[128] = {};
  if (shell) shell->GetGameName(shell->GetCurRoom(), name, sizeof name);
  char text[512];
  // The string from the table serves as the format, so it may take one string argument and no
  // more. A text too long for the buffer is cut to fit.
  std::snprintf(text, sizeof text, GetString("SID_SHELL_GAMEINPROGRESS_FORMAT"), name);
  return ShowMessageBox(text, GetString("SID_SHELL_LEAVING"), host::MBS_YESNO) == host::IDR_YES;
}

void Room::OnCardsChanged() {}

int Room::GetSeatX(int) { return 0; }
int Room::GetSeatY(int) { return 0; }
int Room::GetSpeechMode(Character*, int) { return 0; }
int Room::GetCharacterX(int) { return 0; }
int Room::GetCharacterY(int) { return 0; }
bool Room::SuppressComments() { return false; }
bool Room::GetSyncInfo(const uint8_t*) { return false; }
bool Room::CanFinishHandEarly() { return false; }
// Without a figure it is no person's turn, so Doit keeps restarting the idle clock and the
// time-of-day remark does not come.
Character* Room::GetTurnCharacter() { return nullptr; }
int32_t Room::GetCardBackOverride() { return 0; }
int Room::GetPartnerSeat(int) { return -1; }
bool Room::IsShowingStandings() { return m_bShowingStandings; }
void Room::SetShowingStandings(bool on) { m_bShowingStandings = on; }
bool Room::IsTutorialActive() { return m_bTutorialActive; }
void Room::SetTutorialActive(bool on) { m_bTutorialActive = on; }

// ---------------------------------------------------------------------------
// The tutorial.

bool Room::HasTutorial() { return false; }
bool Room::AllowsTutorial() { return true; }

bool Room::StartTutorial() {
  // Answering no leaves the game and the tutorial state untouched.
  if (!IsGameOver() && !IsIdle() && !AskYesNo("SID_GENERIC_CONFIRMTUTORIALSTART", "SID_SHELL_GAMEINPROGRESS"))
    return false;
  // A tutorial left from before is reported and deleted, so that the new one does not leak it.
  if (m_poTutorial) {
    Assert("false", "room", 1724);
    delete m_poTutorial;
    m_poTutorial = nullptr;
  }
  SetTutorialActive(true);
  Shell* shell = GetShell();
  // The panel setting is turned off only for the length of the UpdateTutorialDialog call, then put
  // back, so that call sees a closed panel and the setting itself survives.
  const bool panelOpen = shell && shell->IsTutorialPanelOpen();
  if (shell) shell->SetTutorialPanelOpen(false);
  if (auto* room = dynamic_cast<Room*>(g_poCurRoom)) room->UpdateTutorialDialog();
  if (shell) shell->SetTutorialPanelOpen(panelOpen);
  m_poTutorial = new Tutorial(this);
  // The first step runs only after the member is set, because the step methods below, such as
  // GetTutorialStep and CheckTutorialStep, report a fault while it is null.
  m_poTutorial->RunStep();
  HideMenuBar();
  return true;
}

void Room::EndTutorial() {
  // The flag goes first, so the dialog update below already sees the tutorial as over. The
  // tutorial itself is deleted further down, so code of its own that leads here must not use its
  // members afterwards.
  SetTutorialActive(false);
  if (auto* room = dynamic_cast<Room*>(g_poCurRoom)) room->UpdateTutorialDialog();
  ShowMenuBar();
  if (!m_poTutorial) Assert("false", "room", 1753);
  delete m_poTutorial;
  m_poTutorial = nullptr;
  // The new game starts only when the tutorial object is gone, and so cannot call into it.
  NewGame(true);
  // Forced, so the dialog opens even if the shell would not show it. A waiting tutorial request
  // still comes first.
  OpenGettingStartedDialog(true, true);
}

void Room::AdvanceTutorial() {
  if (!m_poTutorial) {
    Assert("false", "room", 1762);
    return;
  }
  m_poTutorial->RunStep();
}

Character* Room::GetTutorialCharacter() { return nullptr; }
const int32_t* Room::GetTutorialTable() { return nullptr; }
int Room::GetTutorialDelay() { return 1; }
void Room::ShowTutorialHighlight(int, int) {}
void Room::HideTutorialHighlight(int, int) {}
void Room::GetTutorialObject(int, int) {}
void Room::GetTutorialPointers(int, int, int, int32_t*) {}
const char* Room::GetTutorialTopicName(int) { return nullptr; }

void Room::GetTutorialStep() {
  if (!m_poTutorial) {
    Assert("false", "room", 244);
    return;
  }
  // Nothing is returned, whatever the name suggests: the tutorial is told to pass over a row.
  m_poTutorial->SkipRow();
}

void Room::ContinueTutorial(bool cue) {
  if (!m_poTutorial) {
    Assert("false", "room", 251);
    return;
  }
  // With cue false, the call does no more than check that a tutorial is there. With cue true, the
  // room's script is given its cue first and loses its child after that.
  if (cue && m_poScript) {
    m_poScript->CueIn(1, 0);
    m_poScript->SetChild(nullptr);
  }
}

int Room::CheckTutorialStep(int key) {
  if (!m_poTutorial) {
    Assert("false", "room", 263);
    return 0;
  }
  return m_poTutorial->FindTopicOfStep(key);
}

void Room::ShowHint(int, int, int, int, int, int) {}
void Room::OnRoomSpareB(int) {}
int Room::GetHintValue(kivFeature*, int*, int) { return 0; }
int Room::GetRoomSpare(int) { return 0; }
int Room::GetHintTarget(int) { return 0; }

// ---------------------------------------------------------------------------
// Dialogs.

void Room::OpenLoginDialog(int atStartup, int changeUser, int nextRoom, int nextRoomOption, bool forSeat) {
  // The arguments count only when a new dialog is made; one that is already open is just
  // activated. The shell supplies the product's own dialog, and the plain one serves without a
  // shell.
  OpenSlot(g_poLoginDialog, [&] {
    Shell* shell = GetShell();
    return shell ? shell->MakeLoginDialog(atStartup != 0, changeUser != 0, nextRoom, nextRoomOption, forSeat)
                 : new LoginDialog(atStartup != 0, changeUser != 0, nextRoom, nextRoomOption, forSeat);
  })->Activate();
}

void Room::CloseLoginDialog() {
  // Its new-player dialog takes the input until it goes, so it goes at once.
  if (g_poLoginDialog) g_poLoginDialog->CloseNewPlayerDialog();
  DisposeDialogSlot(g_poLoginDialog);
}

void Room::OpenEnvironmentDialog() {
  OpenSlot(g_poEnvironmentDialog, [] { return new EnvironmentDialog; })->Show();
}

void Room::CloseEnvironmentDialog() { DisposeDialogSlot(g_poEnvironmentDialog); }

void Room::OpenSettingsDialog(int page, bool openFirstSubPage) {
  OpenSlot(g_poSettingsDialog, [] { return new SettingsDialog; })->Open(page, openFirstSubPage);
}

void Room::CloseSettingsDialog() {
  DisposeDialogSlot(g_poSettingsDialog);
  // A Getting Started dialog that stayed open behind the settings is shown again.
  if (g_poGettingStartedDialog) g_poGettingStartedDialog->Show();
}

bool Room::OpenGettingStartedDialog(bool force, bool flag) {
  Shell* shell = GetShell();
  if (shell && shell->GetTutorialRequest()) {
    // Cleared before the tutorial starts. EndTutorial comes back to this method, and a request
    // still standing would then start the tutorial once more.
    shell->ClearTutorialRequest();
    StartTutorial();
    shell->SetTutorialPanelOpen(false);
    return false;
  }
  // False tells the caller that no dialog was opened. Without a shell there is no setting to ask,
  // so the dialog opens.
  if (!force && shell && !shell->ShowsGettingStarted(-1)) return false;
  OpenSlot(g_poGettingStartedDialog, [flag] { return new GettingStartedDialog(flag); })->Show();
  return true;
}

void Room::CloseGettingStartedDialog() { DisposeDialogSlot(g_poGettingStartedDialog); }

bool Room::OpenLegendDialog() {
  if (!g_poLegendDialog) {
    // The slot is filled before the pages are, because CloseLegendDialog works on the slot and
    // could not otherwise dispose of a legend that turns out empty.
    g_poLegendDialog = new LegendDialog;
    // A game without pages has no legend to show.
    if (!g_poLegendDialog->FillForGame()) {
      CloseLegendDialog();
      return false;
    }
    g_poLegendDialog->Center(0, 0);
  }
  g_poLegendDialog->Show();
  return true;
}

void Room::CloseLegendDialog() { DisposeDialogSlot(g_poLegendDialog); }

void Room::OpenStatisticsDialog() {
  OpenSlot(g_poStatisticsDialog, [] { return new StatisticsDialog; })->Show();
}

void Room::CloseStatisticsDialog() { DisposeDialogSlot(g_poStatisticsDialog); }

void Room::OpenSaveRestoreDialog(bool save) {
  // The save argument counts only for a new dialog; one already open keeps the purpose it was made
  // for.
  if (!g_poSaveRestoreDialog) {
    g_poSaveRestoreDialog = new SaveRestoreDialog(save);
    g_poSaveRestoreDialog->Build();
    g_poSaveRestoreDialog->Center(0, 0);
  }
  g_poSaveRestoreDialog->Open();
}

void Room::CloseSaveRestoreDialog() { DisposeDialogSlot(g_poSaveRestoreDialog); }

void Room::OpenAboutDialog() {
  OpenSlot(m_poAboutDialog, [] { return new AboutDialog; })->Show();
}

void Room::CloseAboutDialog() { DisposeDialogSlot(m_poAboutDialog); }

void Room::OpenFaceCreator(const char* faceName) {
  Shell* shell = GetShell();
  if (!g_poFaceCreatorDialog) {
    // A product that makes a catalogue for each opening hands it to the
    // dialog, which deletes it; else the room's own one serves.
    FMResourceManager* fresh = shell ? shell->CreateFaceCatalogue() : nullptr;
    FMResourceManager* catalogue = fresh ? fresh : GetFaceCatalogue();
    if (!catalogue->HasAnyPieces()) {
      // No dialog has taken the fresh catalogue over yet, so it must be deleted here. The delete
      // does nothing when the room's own catalogue was used, as fresh is then null.
      delete fresh;
      const char* app = shell && shell->GetAppName() ? shell->GetAppName() : "";
      char text[512];
      std::snprintf(text, sizeof text,
                    GetString(shell ? shell->GetMissingFaceCatalogueKey() : "SID_SHELL_MISSINGFACECREAT_FORMAT"), app);
      ShowMessageBox(text, app, host::MBS_OK);
      return;
    }
    OpenSlot(g_poFaceCreatorDialog, [&] {
      return shell ? shell->CreateFaceCreatorDialog(catalogue, faceName) : new FaceCreatorDialog(catalogue, faceName);
    });
  }
  // For a dialog that was already open, faceName has not been looked at; it is only shown and its
  // face refreshed.
  g_poFaceCreatorDialog->Show();
  g_poFaceCreatorDialog->RefreshFace();
}

void Room::CloseFaceCreator() {
  DisposeDialogSlot(g_poFaceCreatorDialog);
  // The creator may have been opened over either dialog: an open login dialog becomes active
  // again, and an open face choice updates its preview, since the face may have changed.
  if (g_poLoginDialog) g_poLoginDialog->Activate();
  if (g_poFaceChoiceDialog) g_poFaceChoiceDialog->UpdatePreview();
}

void Room::OpenSetupWizard(Player* player) {
  Shell* shell = GetShell();
  if (!shell || shell->GetNumSetupWizardPages() == 0) return;
  OpenSlot(g_poSetupWizardDialog, [player] { return new SetupWizardDialog(player); })->ShowStep();
}

void Room::CloseSetupWizard() { DisposeDialogSlot(g_poSetupWizardDialog); }

void Room::OpenBackgroundsDialog() {
  OpenSlot(g_poBackgroundsDialog, [] { return new BackgroundsDialog; })->Show();
}

void Room::CloseBackgroundsDialog() { DisposeDialogSlot(g_poBackgroundsDialog); }

void Room::OpenCardsDialog() {
  OpenSlot(g_poCardsDialog, [] { return new CardsDialog; })->Show();
}

void Room::CloseCardsDialog() { DisposeDialogSlot(g_poCardsDialog); }

void Room::OpenSpaceMakerDialog() {
  OpenSlot(g_poSpacemakerDialog, [] { return new SpacemakerDialog; })->Show();
}

void Room::CloseSpaceMakerDialog() { DisposeDialogSlot(g_poSpacemakerDialog); }

bool Room::OpenHighScoresDialog(bool paging, int step) {
  if (!g_poHighScoresDialog) {
    auto* board = new HighScoresDialog;
    // A board that cannot be shown has ended itself already.
    if (!board->ShowBoard()) return false;
    // Stored only after ShowBoard has succeeded, so the slot does not end up pointing at a board
    // that is gone. While ShowBoard runs, the slot is still null.
    g_poHighScoresDialog = board;
    board->CenterInPlane(0, 0);
  }
  return g_poHighScoresDialog->StepAttractMode(paging, step);
}

void Room::CloseHighScoresDialog() {
  // Deletes the board on the spot, so a method of the board that leads here must not touch its
  // members afterwards.
  delete g_poHighScoresDialog;
  g_poHighScoresDialog = nullptr;
}

void Room::OpenRewardsDialog() {
  if (!g_poRewardsDialog) {
    g_poRewardsDialog = new RewardsMainDialog;
    g_poRewardsDialog->Create();
    g_poRewardsDialog->MoveTo(0, 0);
  }
  g_poRewardsDialog->Open();
}

void Room::CloseRewardsDialog() { DisposeDialogSlot(g_poRewardsDialog); }

int Room::ShowRewardsWarning(bool flag) {
  Shell* shell = GetShell();
  RoomInterface* game = CurrentGame();
  GameSettings* user = UserSettings();
  // Without a user there is no setting to turn the warning off, so the player is warned.
  const bool warn = !user || user->m_bShowRewardsWarning != 0;
  // When there is nothing to warn about, 1 is returned in place of the dialog's answer.
  if (!shell || !shell->AreRewardsEnabled() || !warn || !game || !game->AllowsRewards()) return 1;
  m_poRewardsWarning = new RewardsWarningDialog;
  m_poRewardsWarning->AddDontShowAgain(flag);
  // The answer is kept in a local variable because the dialog is deleted before it is returned.
  const int answer = m_poRewardsWarning->Ask();
  CloseRewardsWarning();
  return answer;
}

void Room::CloseRewardsWarning() {
  delete m_poRewardsWarning;
  m_poRewardsWarning = nullptr;
}

// ---------------------------------------------------------------------------
// The win animation and the high scores.

void Room::PlayWinAnimation(kivScript* cue, int seat, int variant) {
  HideAllMenus();
  Shell* shell = GetShell();
  if (!shell || !shell->IsWinAnimationOn()) {
    // The waiting script must get its cue even when no animation plays, or it would wait for good.
    if (cue) cue->CueAfter(0);
    return;
  }
  // -1 means that no song was paused. Otherwise the animation is handed the song's number, so that
  // it can be resumed.
  int paused = -1;
  if (shell->IsMusicOn() && shell->GetCurrentMusic() != 0) {
    paused = shell->GetCurrentMusic();
    shell->PauseMusic(paused);
  }
  // The object is kept from one win to the next, unless EndWinAnimation was told to remove it.
  if (!m_poWinAnimation) m_poWinAnimation = new WinAnimation;
  m_poWinAnimation->SetResumeSong(paused);
  m_poWinAnimation->Play(cue, seat, variant);
}

void Room::EndWinAnimation(bool remove) {
  if (!m_poWinAnimation) return;
  m_poWinAnimation->Stop();
  // Without remove, the stopped animation stays and can be played again; with it, the next win
  // makes a new one.
  if (remove) {
    delete m_poWinAnimation;
    m_poWinAnimation = nullptr;
  }
}

void Room::SetHighScoresAttractMode(bool on, int delay) {
  // The mode is noted even when the room has no script to run it, and ShowHighScoresTag reads it
  // from here.
  m_bAttractMode = on;
  if (!m_poScript) {
    Assert("script", "room", 1441);
    return;
  }
  // The attract mode runs as the child of the room's script. While it is there, IsScriptBusy is
  // true and Doit keeps the save item off. Turning the mode off removes whatever child the script
  // has, so HandleEvent does it only while the mode is on.
  RoomInterface* game = CurrentGame();
  if (on && game && game->HasHighScores())
    m_poScript->SetChild(new HighScoresAttractModeScript(delay));
  else
    m_poScript->SetChild(nullptr);
}

bool Room::ShowHighScoresTag(bool flag) {
  RoomInterface* game = CurrentGame();
  // True also covers a game without high scores, where there is nothing to show; false comes only
  // from a game that does not want its tag now.
  if (!game || !game->HasHighScores()) return true;
  Shell* shell = GetShell();
  const bool asksGame = !shell || shell->GetHighScoresLook().asksGameForTag;
  if (asksGame && !game->ShowsHighScoreTag()) return false;
  if (!m_poHighScoresTag) {
    m_poHighScoresTag = new HighScoresTag;
    m_poHighScoresTag->Setup();
  }
  // The tag is made once and reused, so each later call only refreshes it. Attract mode has the
  // same effect as a true flag.
  m_poHighScoresTag->Refresh(m_bAttractMode || flag);
  return true;
}
