// The Spades turn controller: each time the room script steps, Step looks
// at the state and does one thing: starts the deal, waits for the person,
// asks the computer player for a bid or a card, closes a trick, offers the
// claim of the rest of the hand, scores the hand, keeps the statistics and
// rewards, shows the standings, or starts the next hand or game. Every step
// ends by starting an animation (which cues the next step when it ends),
// cueing the next step after a pause, letting a character speak (the speech
// cues it), or waiting for the person. Its progress is kept in the flags of
// the live record, so a restored game steps on where it stood.
//
// What it needs of the room, the table and the shell goes through
// SpadesGameHooks. The base answers do a script's work at once and close
// the standings at once, as the table does at game speed 0, so the whole
// flow runs headless (the simulator, the tests).
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/spades/spadesai.h"
#include "Card/spades/spadeshooks.h"
#include "Card/spades/spadesstate.h"

class Random;
class SpadesGame;

// The sounds of the table's moves.
constexpr int SPADES_SOUND_FIRST_SPADE = 3100000;
constexpr int SPADES_SOUND_SHUFFLE = 4001;
constexpr int SPADES_SOUND_DEAL = 4002;
constexpr int SPADES_SOUND_BID_BUTTON = 4014;
constexpr int SPADES_SOUND_SWEEP = 4016;
constexpr int SPADES_SOUND_PLAY = 4020;

// The pause after a claim before the hand is scored.
constexpr int SPADES_CLAIM_PAUSE = 300;

// Reward triggers of the game.
enum SpadesReward : int32_t {
  SPADES_REWARD_WIN = 246,
  SPADES_REWARD_WIN_SHUTOUT = 247,
  SPADES_REWARD_NO_BAGS = 248,
  SPADES_REWARD_FEW_BAGS = 249,
  SPADES_REWARD_NIL = 250,
  SPADES_REWARD_DOUBLE_NIL = 251,
  SPADES_REWARD_PARTNER_NIL = 252,
  SPADES_REWARD_PARTNER_DOUBLE_NIL = 253,
  SPADES_REWARD_TEAM_BID_10 = 254,  // 255, 256, 257 for 11, 12, 13
  SPADES_REWARD_SET_OPPONENTS = 258,
  SPADES_REWARD_SET_NIL = 259,
  SPADES_REWARD_SET_DOUBLE_NIL = 260,
  SPADES_REWARD_BAG_PENALTY = 261,
  SPADES_REWARD_SPADE_LED = 262,
  SPADES_REWARD_LONG_SUIT = 263,
};

// What AwardRewards is asked about.
constexpr int SPADES_AWARD_SPADE_LED = 0;
constexpr int SPADES_AWARD_HAND = 1;
constexpr int SPADES_AWARD_GAME = 2;

// What RecordStatistics counts.
constexpr int SPADES_STATS_GAME = 0;
constexpr int SPADES_STATS_HAND = 1;

// The room, the table and the shell as the controller sees them.
class SpadesGameHooks : public SpadesHooks {
 public:
  // The room script's step runs after the ticks.
  virtual void CueStep(int ticks) = 0;
  // The user's game speed: kind 1 whether the deal flies, 2 the pause, 4 the
  // cards' ticks per step. None headless.
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual void SetReplayMode(bool /*on*/) {}

  // The animations. Each ends by cueing the step; the base does the
  // script's work at once.
  virtual void RunDeal(SpadesGame& game);
  virtual void RunPlayCard(SpadesGame& game, int seat, CardCode card);
  virtual void RunSweep(SpadesGame& game, int winner);
  // The character says the line; the step is cued after it (and after the
  // game-speed pause).
  virtual void Speak(const SpadesChat& /*chat*/) { CueStep(GetGameSpeed(2)); }
  // The user's team won: the win animation, then the step.
  virtual void PlayWinAnimation() { CueStep(0); }

  // The table.
  virtual void Refresh() {}
  virtual void ShowBidControls() {}
  virtual void HideBidControls() {}
  // The hand's standings; closing them cues the step. The base closes them
  // at once.
  virtual void ShowStandings() { CueStep(0); }
  virtual void HideStandings() {}
  // The person may claim the rest of the hand: true for Yes.
  virtual bool AskClaim(int /*seat*/) { return true; }
  // A computer seat claims the rest: the person is told.
  virtual void TellClaim(int /*seat*/) {}

  // The shell.
  virtual void PlaySound(int /*sound*/) {}
  virtual bool AreRewardsEnabled() { return true; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // Saves the person's profile after the statistics changed.
  virtual void SaveUser() {}
  // The tutorial panel, when there is one, takes the game's four topics.
  virtual void LoadTutorialTopics() {}
};

class SpadesGame {
 public:
  SpadesGame(SpadesState& state, SpadesAI& ai, SpadesGameHooks& hooks, Random& random)
      : m_rState(state), m_rAI(ai), m_rHooks(hooks), m_rRandom(random) {}

  SpadesState& State() { return m_rState; }
  SpadesAI& AI() { return m_rAI; }
  SpadesGameHooks& Hooks() { return m_rHooks; }
  Random& GetRandom() { return m_rRandom; }

  void Init() { m_rHooks.LoadTutorialTopics(); }
  // A fresh game: the first step runs at once, unless a tutorial drives the
  // room.
  void NewGame();
  void Step();
  // bid SPADES_BID_DOUBLE_NIL is the blind double nil; with cue the step
  // follows at once.
  void SetBid(int seat, int bid, bool cue);
  // The play's sound (and the reward of a spade led unbroken), then its
  // animation, which plays the card into the state (FinishPlay).
  void StartPlayCard(int seat, CardCode card);
  // After the person's bid: the table's remark on it, or the next step.
  void SayChat(int seat, int event);
  int CompleteTrick() { return m_rState.CompleteTrick(); }
  void RecordStatistics(int kind);
  void AwardRewards(int kind, int seat, int partner);
  // Marks the seats dealt seven or more cards of one suit.
  void MarkLongSuits();

  // The animations' part in the state: the whole deal at once (the base
  // hooks and the tests), one card dealt to a seat, the end of the deal
  // (hands sorted, long suits marked, the hand as dealt kept for a replay),
  // the card played.
  void DealAtOnce();
  void DealCardTo(int seat, CardCode card);
  void FinishDeal();
  void FinishPlay(int seat, CardCode card) { m_rState.PlayCard(seat, card); }

  bool IsPersonTurn();

 private:
  void HandOverStep();
  void TrickCompleteStep();
  void BidStep(int seat);
  void PlayStep(int seat);
  void StartNewHand(bool nextHandNumber);
  // The table's remark on the event: spoken (the speech cues the step), or
  // the step after the ticks.
  void Remark(int event, int seat, bool team0Fell, bool team1Fell, int ticksWithout);
  int Pause() { return m_rHooks.GetGameSpeed(2); }
  bool IsReplay() { return m_rHooks.IsReplayMode(); }
  void Give(int seat, int32_t trigger);

  SpadesState& m_rState;
  SpadesAI& m_rAI;
  SpadesGameHooks& m_rHooks;
  Random& m_rRandom;
};
