// The Gin room: for its lifetime it owns the rules, the computer player, the
// turn flow and the table, runs the room script whose state 1 is the turn
// step, builds and reads back the options page, answers the shell's
// questions about seats, plaques and the turn, and saves and restores the
// 696-byte record (a damaged record is refused and changes nothing). Built
// without Init (the tests' headless room) it has no table: every move then
// arrives at once and the standings close as soon as they open.
#pragma once

#include <memory>
#include <string>

#include "Card/cardroom.h"
#include "Card/gin/room/gingame.h"
#include "Card/gin/room/ginshellhooks.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "shell/settingspage.h"

class GinDisplay;

class GinRoom : public CardRoom, public GinRoomHooks {
 public:
  explicit GinRoom(Random& random);
  // With the program's generator (the descriptor's room).
  GinRoom();
  ~GinRoom() override;

  // Makes the room script and starts the first match (the headless room).
  void StartGame();
  GinState& State() { return m_oState; }
  GinGame& Game() { return m_oGame; }
  GinDisplay* GetDisplay() const { return m_pDisplay.get(); }

  // --- Room ---------------------------------------------------------------
  void Init() override;
  void ButtonClicked(int id) override;
  void ShowTableDisplays() override;
  void UpdateGameMenu() override;
  void RefreshDisplay() override;
  void Refresh() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  bool CanSaveGame() override { return true; }
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override { return static_cast<int>(GinStateRecord::SIZE); }
  // A record that could not come from a game is refused with a message and
  // the game under way goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its record is sound.
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  void OnSeatsChanged(bool restart, int character) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetPlaqueLineCount() override { return 2; }
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;
  kivPoint GetTutorialDialogOffset() override;

  // --- The lesson -----------------------------------------------------------
  const CardLesson* GetLesson() override;
  void EndTutorial() override;
  void ShowTutorialHighlight(int topic, int step) override;
  void HideTutorialHighlight(int topic, int step) override;
  void GetTutorialObject(int topic, int step) override;
  void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) override;

  // Whether the options page's help row names an option whose change now
  // restarts the match.
  bool OptionRestartsMatch(int row);
  bool OptionRestartsGame(int row) override { return OptionRestartsMatch(row); }
  void TakeTurnStep() override { m_oGame.NextStep(); }

  // --- The turn flow's requests -------------------------------------------
  // Runs the script as the room script's child; it cues the step itself.
  // Without a table the move arrives at once.
  void StartChildScript(GinScript* script) override;
  void CueStep(int ticks) override;
  bool IsTutorialActive() override { return CardRoom::IsTutorialActive(); }
  bool IsShowingStandings() override { return CardRoom::IsShowingStandings(); }
  bool IsPlayerHuman(int seat) override;
  void DebugHook(int point) override { Room::DebugHook(point); }
  int GetGameSpeed(int kind) override;
  void WaitForCue() override;
  void Say(const CardRemark& line, int cueTicks) override;
  void ShowStandings() override;
  void PlayWinAnimation(int winner) override;
  bool AreRewardsEnabled() override;
  void GiveReward(int seat, int trigger) override;
  void SaveUser() override;
  void ShowMessage(const std::string& text, const char* captionKey) override;
  const char* GetString(const char* sid) override;
  int GetIniInt(const char* key, int fallback) override;
  std::string GetIniString(const char* key, size_t maxLength) override;

 private:
  ShellGinHooks m_oHooks;
  Random& m_rRandom;
  GinState m_oState;
  GinAI m_oAI;
  GinGame m_oGame;
  std::unique_ptr<GinDisplay> m_pDisplay;
};

// The current Gin room, or null.
GinRoom* CurrentGinRoom();
