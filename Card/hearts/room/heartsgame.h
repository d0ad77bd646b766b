// The turn dispatcher of Hearts. Each time the room script asks for the next
// turn, Step looks at the rules record and does exactly one thing: deal, let
// a seat pass, exchange the passed cards, let a seat play, close a trick, or
// close a hand or the game. A step that must pause, animate, speak or wait
// for the person sets its flag in the record and returns, so the next visit
// (and a restored game) carries on where it stopped. It also awards the
// game's rewards and keeps the player's Hearts statistics.
//
// Everything the flow asks of the room, the table and the shell goes through
// HeartsGameHooks: the room answers for the program, the tests answer for
// themselves and count what happened.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/card.h"
#include "Card/hearts/heartsai.h"
#include "Card/hearts/heartsstate.h"
#include "kivlib/kivobject.h"

class Random;

// Stages of AwardRewards.
constexpr int HEARTS_REWARDS_LEAD = 0;
constexpr int HEARTS_REWARDS_HAND = 1;
constexpr int HEARTS_REWARDS_GAMEOVER = 2;

// Kinds of UpdateStatistics.
constexpr int HEARTS_STATS_GAME = 0;
constexpr int HEARTS_STATS_HAND = 1;

// Where the statistics live in the Hearts settings block (ints).
constexpr int HEARTS_STAT_GAMES_PLAYED = 16;
constexpr int HEARTS_STAT_GAMES_WON = 20;
constexpr int HEARTS_STAT_LOWEST_WIN = 24;
constexpr int HEARTS_STAT_MOONS = 28;

// A saved Hearts game: the live record, then the hand as it started.
constexpr size_t HEARTS_SAVED_STATE_SIZE = 2 * HeartsStateRecord::SIZE;

// Reward triggers of the game.
constexpr int32_t HEARTS_TRIGGER_WIN = 99;
constexpr int32_t HEARTS_TRIGGER_NO_QUEEN_GAME = 100;
constexpr int32_t HEARTS_TRIGGER_ZERO_TOTAL = 101;
constexpr int32_t HEARTS_TRIGGER_CLEAN_HAND = 102;
constexpr int32_t HEARTS_TRIGGER_JACK_ONLY = 103;
constexpr int32_t HEARTS_TRIGGER_FOUR_CLEAN_TRICKS = 104;
constexpr int32_t HEARTS_TRIGGER_QUEEN_DUMPED = 105;
constexpr int32_t HEARTS_TRIGGER_MOON = 106;
constexpr int32_t HEARTS_TRIGGER_STOPPED_MOON = 107;
constexpr int32_t HEARTS_TRIGGER_STOPPED_MOON_JACK = 108;
constexpr int32_t HEARTS_TRIGGER_HEARTS_LEAD = 109;

class HeartsGameHooks {
 public:
  virtual ~HeartsGameHooks() = default;

  // --- The room script ---------------------------------------------------------
  // The next turn (the room script's state 1) after the ticks; 0: next doit.
  virtual void CueTurn(int ticks) = 0;
  // The room script's next state becomes the turn without cueing it (the
  // tutorial drives the flow, or something else will cue it).
  virtual void SetNextStateTurn() {}
  // The animations, each run as the room script's child; each ends by doing
  // its part of the game (FinishDeal, FinishPlay, FinishSweep, FinishPass).
  virtual void RunDealScript() = 0;
  virtual void RunPassScript() = 0;
  virtual void RunPlayCardScript(int seat, CardCode card) = 0;
  virtual void RunSweepScript(int winner) = 0;

  // --- The table -----------------------------------------------------------------
  virtual void Refresh() {}
  virtual void ShowPassPanel() {}
  // The standings dialog; closing it cues the turn.
  virtual void ShowStandings() { CueTurn(0); }
  // Plays the win animation; its end cues the turn.
  virtual void PlayWinAnimation() { CueTurn(0); }
  virtual void LoadTutorialTopics() {}

  // --- The shell ------------------------------------------------------------------
  // The game speed of the kind (1 deal motion, 2 thinking pause, 4 card
  // motion); 0 means no animation and no pause.
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual bool AskYesNo(const char* /*textSid*/, const char* /*captionSid*/) { return false; }
  // text is already filled in; the caption is a key.
  virtual void ShowMessage(const char* /*text*/, const char* /*captionSid*/) {}
  // The character speaks, then the turn is cued after the ticks.
  virtual void Speak(const CardRemark& /*remark*/, int ticks) { CueTurn(ticks); }
  virtual bool AreRewardsEnabled() { return true; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  virtual void SaveUser() {}
  // The room's replay flag (a hand replayed from the trick review).
  virtual void SetShowingStandings(bool /*on*/) {}
};

class HeartsGame : public kivObject {
 public:
  HeartsGame(HeartsState& state, HeartsAI& ai, HeartsHooks& rules, HeartsGameHooks& hooks, Random& random);
  ~HeartsGame() override = default;

  void LoadTutorialTopics() { m_rHooks.LoadTutorialTopics(); }
  void NewGame();
  void Step();
  void AwardRewards(int stage);
  void UpdateStatistics(int kind);

  // What the animations do when they end.
  void FinishDeal();
  void FinishPlay(int seat, CardCode card);
  void FinishSweep() { m_rHooks.CueTurn(0); }
  void FinishPass();

  // The saved game (HEARTS_SAVED_STATE_SIZE bytes).
  void SaveState(uint8_t* buffer);
  // Whether the bytes are a whole, sound saved game: both records in range,
  // every card known and none in two places.
  static bool IsSavedStateSound(const uint8_t* buffer, size_t size);
  // Takes a sound saved game and cues the turn; a damaged one changes
  // nothing and gives false.
  bool RestoreState(const uint8_t* buffer, size_t size);

  // A statistic of the settings block (0 when there is none).
  int GetStatistic(int offset);
  void SetStatistic(int offset, int value);

 private:
  void PassTurn(int p);
  void StartExchange();
  void PlayTurn(int p);
  void CloseTrick();
  void EndOfHand();
  void SpeakOrCue(int event, int ticks);
  void AwardHandRewards(int seat);
  bool QueenDumped(int seat);

  HeartsState& m_rState;
  HeartsAI& m_rAI;
  HeartsHooks& m_rRules;
  HeartsGameHooks& m_rHooks;
  Random& m_rRandom;
};
