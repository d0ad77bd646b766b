// The Memory Match room on the card room: one or two people at one
// computer, no computer player. The room owns the game (made by the room
// script's first state), the game timer and the banner naming who starts a
// two-player board; its room script runs the flow of play (the board laid
// out, the banner, the peek or the blackout curtain, the clicks, the end of
// a board and of the game). It answers the shell's hooks: a new game, the
// checked saved game, the game menu, the getting-started text, the options
// page and the seats.
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"

class MemoryGame;
class MemoryPlayer;
struct MemorySavedGame;
class kivText;
class kivView;

constexpr int32_t MEMORY_GAME_ID = 3113000;
constexpr int32_t MEMORY_MENU_ONE_PLAYER = 3113001;
constexpr int32_t MEMORY_MENU_TWO_PLAYERS = 3113002;

// The room script: a game cycles through states 0 to 13, a two-player
// game's boards through 1 to 10.
class MemoryRoomScript : public kivScript {
 public:
  void DoState() override;
  bool GettingStartedShown() const { return m_bGettingStartedShown; }

 private:
  bool m_bGettingStartedShown = false;
};

// Counts the game's ticks while it runs; never drawn.
class MemoryTimer : public kivProp {
 public:
  MemoryTimer();
  void Doit() override;
  int32_t ticks = 0;
  bool running = false;
};

// The banner that names who starts a two-player board.
class MemoryPlayerStart : public kivObject {
 public:
  static constexpr int32_t BACKDROP_VIEW = 2528;
  static constexpr int32_t SECOND_VIEW = 2529;
  MemoryPlayerStart();
  ~MemoryPlayerStart() override;
  void Show(MemoryPlayer* player, bool withSecondView);
  void Hide();
  bool IsShown() const;
  kivView* GetSecondView() const { return m_pSecond; }
  kivText* GetText() const { return m_pText; }

 private:
  kivView* m_pBackdrop = nullptr;
  kivView* m_pSecond = nullptr;
  kivText* m_pText = nullptr;
};

class MemoryRoom : public CardRoom {
 public:
  enum State {
    STATE_START = 0,
    STATE_SOUND = 1,
    STATE_RESET_TIMER = 2,
    STATE_LAY_OUT = 3,
    STATE_BOARD_START = 4,
    STATE_PEEK = 5,
    STATE_PEEK_OVER = 6,
    STATE_NEXT_PLAYER = 7,
    STATE_READY = 8,
    STATE_WAIT = 9,
    STATE_CHECK_WINNER = 10,
    STATE_END = 11,
    STATE_AFTER_STANDINGS = 12,
    STATE_NEW_GAME = 13,
  };

  MemoryRoom();
  ~MemoryRoom() override;

  void Init() override;
  void ButtonClicked(int) override {}
  void UpdateGameMenu() override;
  // No game yet, or none begun: nothing would be lost.
  bool IsGameOver() override;
  void NewGame(bool force) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // A record no game could have saved is refused with a message; the game
  // under way goes on unchanged and nothing reaches the profile.
  void RestoreState(const uint8_t* buffer) override;
  int GetGameNumber() override;
  // A saved game is listed only when its record is sound.
  bool IsSavedGameSound(const SavedGame& game) override;
  Character* GetTurnCharacter() override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetPlaqueLineCount() override { return 2; }
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  // The help row's option restarts a game under way: any but the colours,
  // and in solo the peek and pairs rows are not on the page.
  bool OptionRestartsGame(int row) override;
  void OnSeatsChanged(bool restart, int character) override;

  void StartGame();
  void Restart();

  void StartTimer();
  void StopTimer();
  void RestoreTimer(int32_t ticks, bool running);
  int32_t GetTimerTicks() const;
  MemoryTimer* GetTimer() const { return m_pTimer.get(); }
  MemoryPlayerStart* GetBanner() const { return m_pBanner.get(); }
  MemoryGame* GetGame() const { return m_pGame.get(); }
  // The script runs as the room script's child; it names the next state.
  void RunChild(kivScript* script);
  void CueScript(int state, int ticks) { CueRoomScript(state, ticks); }

 private:
  int m_nPagePlayers = 0;
  std::unique_ptr<MemoryGame> m_pGame;
  std::unique_ptr<MemoryTimer> m_pTimer;
  std::unique_ptr<MemoryPlayerStart> m_pBanner;
};

// The room while it exists.
extern MemoryRoom* memoryRoom;
