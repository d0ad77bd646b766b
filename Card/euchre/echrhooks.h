// What the Euchre rules ask of the room and the shell: the player's Euchre
// options, who sits where, the room script's steps, sounds, texts, speech,
// rewards, and the table objects (bid dialogs, discard tray, kitty, score
// board, standings, review) that the room shows. The room answers for the
// program; the headless sequencer and the tests answer for themselves, so
// the whole game runs without a window and each side effect can be counted.
#pragma once

#include <cstdint>

#include "Card/card.h"

class RecordStream;
class EuchreCard;

constexpr int EUCHRE_GAME_INDEX = 5;
constexpr int EUCHRE_SETTINGS_SIZE = 16;

// The player's Euchre block: the options, then the statistics.
struct EuchreSettings {
  int32_t skill = 2;             // 0: 1 beginner, 2 intermediate, 3 expert
  int8_t winningScore = 0;       // 4: 0, 1, 2 for 5, 7, 10 points
  int8_t cardSorting = 1;        // 5: 0 none, 1 ascending, 2 descending
  uint8_t stickTheDealer = 0;    // 6
  uint8_t leftAlwaysLeads = 0;   // 7
  int32_t gamesPlayed = 0;       // 8
  int32_t gamesWon = 0;          // 12

  void Sync(RecordStream& stream);
};

// The scripts a game operation cues.
enum EuchreScript : int {
  EUCHRE_NO_SCRIPT = -1,
  EUCHRE_ROOM_SCRIPT = 0,   // the room's sequencer of states
  EUCHRE_CHILD_SCRIPT = 1,  // its child: the deal, or the dealer's pick-up
};

// The room script's children.
enum EuchreChildScript { EUCHRE_DEAL_SCRIPT = 0, EUCHRE_PICKUP_SCRIPT = 1 };

// A remark before its seat and situation are chosen: the alternative line
// is said half the time, and the table's lines matter fully.
constexpr CardRemark EUCHRE_BLANK_REMARK{-1, -1, -1, 0.5, 1.0};

// Buttons and menu commands of the table.
constexpr int EUCHRE_REVIEW_BUTTON = 100;
constexpr int EUCHRE_END_REPLAY_BUTTON = 101;
constexpr int EUCHRE_REVIEW_COMMAND = 100054;

class EuchreHooks {
 public:
  virtual ~EuchreHooks() = default;

  // -1 nobody (no character) at the seat, 1 a computer player, 0 a person.
  virtual int IsComputer(int seat) { return seat == 0 ? 0 : 1; }
  virtual EuchreSettings& GetSettings() { return m_oSettings; }
  virtual void SaveUser() {}
  virtual bool GetShowAllHands() { return false; }
  // The game speed of the kind (0 deal, 1 deal motion, 2 thinking pause, 3
  // trick pause, 4 card motion); 0 means no animation and no pause.
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual bool IsCharacterSpeechOn() { return true; }
  virtual int Random(int limit);

  // --- The room script --------------------------------------------------------
  virtual void SetNextState(int state) = 0;
  virtual int GetNextState() = 0;
  // The state the room script is in (the one it ran last).
  virtual int GetState() = 0;
  // The script steps after the ticks.
  virtual void Cue(EuchreScript script, int ticks) = 0;
  virtual void StartChild(EuchreChildScript child) = 0;
  virtual void RemoveChild() = 0;
  // The state the child script enters at its next cue.
  virtual void SetChildNextState(int state) = 0;
  virtual void SetTurnSeat(int /*seat*/) {}
  virtual void ShowTurnMarker(int /*seat*/) {}
  virtual void OpenGettingStarted() {}
  // The win animation; its end cues the room script.
  virtual void PlayWinAnimation() { Cue(EUCHRE_ROOM_SCRIPT, 0); }

  // --- Sounds, texts, speech --------------------------------------------------
  // Plays the sound; its end cues the script.
  virtual void PlaySound(int32_t /*id*/, EuchreScript script) {
    if (script != EUCHRE_NO_SCRIPT) Cue(script, 0);
  }
  virtual const char* GetString(const char* sid) { return sid; }
  virtual const char* GetPlayerName(int seat);
  virtual void SetPlaqueText(int /*seat*/, const char* /*text*/) {}
  virtual void ShowMessage(const char* /*textSid*/, const char* /*captionSid*/) {}
  // Asks OK or Cancel; true for OK.
  virtual bool AskOkCancel(const char* /*textSid*/, const char* /*captionSid*/) { return true; }
  // The character speaks, then the script is cued.
  virtual void DoLipSyncComplete(const CardRemark& /*request*/, EuchreScript script) { Cue(script, 0); }
  virtual void InterruptSpeech() {}

  // --- Rewards and the room's flags -------------------------------------------
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  virtual bool IsShowingStandings() { return m_bReplay; }
  virtual void SetShowingStandings(bool on) { m_bReplay = on; }
  virtual void ClearRestoredGame() {}

  // --- The table objects ------------------------------------------------------
  // A card moves to the point and cues the script on arrival (only while
  // the game speed animates; otherwise the game places it itself).
  virtual void MoveCard(EuchreCard* card, int x, int y, EuchreScript script);
  virtual void GetDealerAnchor(int /*seat*/, int& x, int& y) { x = 362, y = 200; }
  virtual void GetCharacterPoint(int seat, int& x, int& y);
  virtual void ShowKitty(CardCode /*upcard*/) {}
  virtual void HideKitty() {}
  virtual void ShowTray(bool /*show*/) {}
  virtual void OpenBidDialog(int /*kind*/) {}
  virtual void CloseBidDialogs() {}
  virtual void PlaceScoreBoard(int /*x*/, int /*y*/) {}
  virtual void HideScoreBoard() {}
  virtual void RefreshScoreDisplay() {}
  virtual void ShowStandings() {}
  virtual void ShowButton(int /*id*/, bool /*show*/) {}
  virtual void EnableMenuCommand(int /*id*/, bool /*enable*/) {}
  virtual void EnableSaveMenu(bool /*enable*/) {}
  virtual void OpenReviewDialog() {}
  virtual void ResetReviewDialog() {}
  virtual void LoadTutorialTopics() {}

  // --- Development keys ("Settings" section of the settings file) --------------
  virtual void GetDebugString(const char* key, char* out, int size);
  virtual int GetDebugInt(const char* key, int def);

 private:
  EuchreSettings m_oSettings;
  bool m_bReplay = false;
};
