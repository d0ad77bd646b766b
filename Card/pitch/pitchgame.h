// The turn flow of Pitch. Each time the room script is cued, DoTurn looks at
// the rules record and does exactly one thing: voices a computer player's
// remark, starts the deal, scores the hand, ends the game or shows the
// standings, sweeps a completed trick, or serves the next bidder or player
// (a pause and the computer's choice, or a wait for the person). The flow
// also keeps the statistics, awards the rewards and applies the
// development deal of the settings file.
//
// Everything it asks of the room, the table and the shell goes through
// PitchGameHooks, whose defaults do each move at once and answer the
// standings at once, so the flow runs headless in the tests and the
// simulator exactly as at the table at game speed 0.
#pragma once

#include <cstdint>
#include <string>

#include "Card/card.h"
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchhooks.h"
#include "kivlib/kivobject.h"

class PitchGame;
class PitchState;
class Random;

// The reward triggers, awarded to seat 0.
enum PitchReward {
  PITCH_REWARD_WON_NOBODY_OUT = 141,
  PITCH_REWARD_WON_ONE_OUT = 142,
  PITCH_REWARD_WON_TWO_OUT = 143,
  PITCH_REWARD_WON_THREE_OUT = 144,
  PITCH_REWARD_WON_WITHOUT_BID = 145,
  PITCH_REWARD_MADE_TWO = 146,  // 147 three, 148 four, 149 the smudge
  PITCH_REWARD_OVERBID = 150,
  PITCH_REWARD_SET_TWO = 151,   // 152 three, 153 four, 154 the smudge
  PITCH_REWARD_LONG_SUIT = 155,
};

// What AwardRewards is asked about.
enum PitchRewardKind { PITCH_AWARD_DEALT = 0, PITCH_AWARD_HAND = 1, PITCH_AWARD_GAME = 2 };

// What UpdateStatistics counts.
constexpr int PITCH_STATS_GAME = 0;
constexpr int PITCH_STATS_HAND = -1;

// Sounds of the table.
constexpr int PITCH_SOUND_SHUFFLE = 4001;
constexpr int PITCH_SOUND_PACKET = 4002;
constexpr int PITCH_SOUND_BUTTON = 4014;
constexpr int PITCH_SOUND_SWEEP = 4016;
constexpr int PITCH_SOUND_CARD = 4020;

class PitchGameHooks : public PitchHooks {
 public:
  // --- The room script ----------------------------------------------------------
  // The next step (the room script's state 1) after the ticks.
  virtual void CueTurn(int ticks) = 0;
  // The character says the line, and the next step runs when it is said.
  virtual void SpeakAndCue(const PitchChat& /*chat*/) { CueTurn(0); }
  // The moves: each ends by doing its part of the game through the flow's
  // operations (FinishDeal, FinishPlay, a cue after the sweep). These
  // defaults do them at once, as the table does at game speed 0.
  virtual void RunDeal(PitchGame& game);
  virtual void RunPlayCard(PitchGame& game, int seat, CardCode card);
  virtual void RunSweep(PitchGame& game, int winner);

  // --- The table ----------------------------------------------------------------
  virtual void Refresh() {}
  // The standings; their OK cues the next step. Headless they answer at once.
  virtual void ShowStandings() { CueTurn(0); }
  // The bid dialog for the person; its choice comes back through PlaceBid.
  virtual void AskBid() {}
  virtual void CloseBidDialog() {}
  // The win animation over the table; its end cues the next step.
  virtual void PlayWinAnimation() { CueTurn(0); }
  virtual void LoadTutorialTopics() {}

  // --- The shell ------------------------------------------------------------------
  // 1 deal motion, 2 thinking pause, 4 card motion.
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual void SetReplaying(bool on) { replaying = on; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // Saves the person's profile after the statistics changed.
  virtual void SaveUser() {}
  virtual void PlaySound(int /*sound*/) {}
  // The development keys of the settings file.
  virtual std::string GetIniString(const char* /*key*/, size_t /*maxLength*/) { return std::string(); }
  virtual int GetIniInt(const char* /*key*/, int fallback) { return fallback; }
  // A line of the debug output.
  virtual void DebugLine(const char* /*text*/) {}
};

class PitchGame : public kivObject {
 public:
  PitchGame(PitchState& state, PitchAI& ai, PitchGameHooks& hooks, Random& random);
  ~PitchGame() override = default;

  // The completed trick's winner becomes the leader and is returned; -1
  // (after an assertion) when the trick has no winner.
  static int EndTrick(PitchState& state);
  int EndTrick() { return EndTrick(m_rState); }

  // "ShortPitchGame" (only in special debug mode) and the tutorial topics.
  void ReadOptions();
  // Out of any replay, a new game, its first step.
  void StartGame();
  void DoTurn();
  // The seat's bid (the person's from the bid dialog), and the next step.
  void PlaceBid(int seat, int bid);
  // Starts the move of the seat's card to the trick.
  void PlayCard(int seat, CardCode card);
  // Whether the flow waits for this person's card now: only then does the
  // table take one (not while the others bid, nor during a remark, nor once
  // everybody passed).
  bool IsAwaitingCard(int seat) const { return seat >= 0 && seat == m_nAwaitedSeat; }
  void UpdateStatistics(int kind);
  void AwardRewards(int kind);
  // The development hands and dealer, then the deal's SUMMARY lines.
  void ApplyDebugDeal();

  // --- What the moves do when they have shown it ---------------------------------
  // Shuffles and deals two rounds of packets of three from the dealer's left,
  // the dealer last; the deck's rest stays out.
  void DealHands();
  // The end of the deal: the development deal, the dealt rewards, the hands
  // sorted, the table redrawn, the next step.
  void FinishDeal();
  // The card arrives in the trick.
  void FinishPlay(int seat, CardCode card);
  // The swept trick has reached its winner.
  void FinishSweep() { m_rHooks.CueTurn(0); }

  PitchState& State() { return m_rState; }
  PitchGameHooks& Hooks() { return m_rHooks; }
  Random& GetRandom() { return m_rRandom; }
  int Skill() { return GetPitchSkillLevel(m_rHooks); }

  // The seat's development key ("PitchSouthHand" ...).
  static const char* GetHandKey(int seat);

  // Every hand ends the game (a development shortcut).
  bool m_bShortGame = false;

 private:
  bool VoiceRemark();
  void EndOfHand();
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  PitchState& m_rState;
  PitchAI& m_rAI;
  PitchGameHooks& m_rHooks;
  Random& m_rRandom;
  // The person whose card the last step asked for, -1 none.
  int m_nAwaitedSeat = -1;
};
