// The Canasta turn flow. Each time the room script asks for the next step,
// DoTurn reads the rules record and does exactly one thing: deal, lay out a
// red three, draw a replacement, turn up the first discard, let a computer
// think or move, put or answer the go-out question, score the hand, record
// the game, show the standings or start the next hand. Card movements run as
// move scripts (canastascripts.h); each one performs its move when its card
// arrives and cues the next step. The flow also keeps the
// player's statistics and applies the development deal.
//
// Everything the flow asks of the room, the table and the shell goes through
// CanastaGameHooks, so the flow runs without a window in the tests and the
// simulator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastasettings.h"
#include "Card/canasta/canastastate.h"
#include "kivlib/kivobject.h"

class Random;

// The moves a script carries out.
enum CanastaMoveKind {
  CANASTA_MOVE_DEAL = 0,
  CANASTA_MOVE_TURN_UP = 1,
  CANASTA_MOVE_DRAW = 2,
  CANASTA_MOVE_PLAY_CARD = 3,
  CANASTA_MOVE_PLAY_DISCARD = 4,
  CANASTA_MOVE_PLAY_DISCARD_LEGALIZE = 5,
  CANASTA_MOVE_TAKE_PILE = 6,
  CANASTA_MOVE_PLAY_SEQUENCE = 7,
};

struct CanastaMove {
  int kind = CANASTA_MOVE_DEAL;
  int seat = -1;
  CardCode card = EMPTY_CARD;
  int row = -1;
  CanastaMeldPlan plan;
  CardCode discard = EMPTY_CARD;
  bool discardOnly = false;
};

// Sounds of the table.
constexpr int CANASTA_SOUND_SHUFFLE = 4001;
constexpr int CANASTA_SOUND_DEAL = 4002;
constexpr int CANASTA_SOUND_BUTTON = 4014;
constexpr int CANASTA_SOUND_CARD = 4020;

class CanastaGameHooks {
 public:
  virtual ~CanastaGameHooks() = default;

  // --- The room script -----------------------------------------------------
  // The next step (the room script's state 1) after the ticks; 0: next doit.
  virtual void CueTurn(int ticks) = 0;
  // The room script's next state becomes the step without a cue (the
  // tutorial drives the flow).
  virtual void SetNextStateTurn() {}
  // Runs the move's script as the room script's child; its end performs the
  // move and cues the step.
  virtual void RunMove(const CanastaMove& move) = 0;
  // The room's development hook at a point of the flow (1: a game starts).
  virtual void DebugHook(int /*point*/) {}

  // --- The table ------------------------------------------------------------
  virtual void Refresh() {}
  virtual void ResetMeldClickFlags() {}
  // The modal standings; closing them cues the step.
  virtual void ShowStandings() { CueTurn(0); }
  // The win animation; its end cues the step.
  virtual void PlayWinAnimation() { CueTurn(0); }
  virtual void LoadTutorialTopics() {}

  // --- The shell ------------------------------------------------------------
  virtual bool IsTutorialActive() { return false; }
  // 1 deal motion, 2 thinking pause, 4 card motion.
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  // A character says the line; the step is cued after the ticks. False when
  // nobody can speak it (the step goes on).
  virtual bool Speak(int /*event*/, int /*ticks*/) { return false; }
  virtual bool IsCharacterSpeechOn() { return true; }
  // A one-button message box: the caption is already filled in, the text is
  // a key.
  virtual void ShowMessage(const char* /*caption*/, const char* /*textSid*/) {}
  virtual const char* GetPlayerName(int /*seat*/) { return ""; }
  virtual const char* GetString(const char* sid) { return sid; }
  virtual bool IsSpecialDebugActive() { return false; }
  virtual void DebugLine(const char* /*text*/) {}
  virtual int GetIniInt(const char* /*key*/, int fallback) { return fallback; }
  virtual std::string GetIniString(const char* /*key*/, size_t /*maxLength*/) { return std::string(); }
  // The player's Canasta block; false when there is none.
  virtual bool ReadSettings(CanastaSettings& /*settings*/) { return false; }
  virtual void WriteSettings(const CanastaSettings& /*settings*/) {}
  virtual void SaveUser() {}
  virtual void PlaySound(int /*sound*/) {}
};

class CanastaGame : public kivObject {
 public:
  CanastaGame(CanastaState& state, CanastaAI& ai, CanastaGameHooks& hooks, Random& random);
  ~CanastaGame() override = default;

  void StartGame();
  void DoTurn();
  void LoadTutorialTopics() { m_rHooks.LoadTutorialTopics(); }

  // --- Move starters (each runs a script) -----------------------------------
  void DrawCard(int seat);
  void PlayCard(int seat, CardCode card, int row);
  void PlayDiscardPileCard(int seat);
  void PlayDiscardPileCardAndLegalize(int seat, const CanastaMeldPlan& plan);
  void TakeDiscardPile(int seat);
  void PlaySequence(int seat, const CanastaMeldPlan& plan, CardCode discard);
  void TurnUpCard(CardCode card);

  // --- Direct moves of the person ---------------------------------------------
  void OnCardPlayed(int seat, CardCode card, int row);
  void OnCardDiscarded(int seat, CardCode card);

  // --- The go-out question ---------------------------------------------------
  void AskToGoOut(int seat, bool asking);
  void AnswerGoOut(int answeringSeat, bool answer);
  void EndHandForNoStock();

  void RecordGameResult();
  void ApplyDebugDeal();

  // The saved game: the save point's record.
  static bool ReadSavedState(const uint8_t* buffer, size_t size, CanastaStateRecord& out);
  // Takes a sound saved game and cues the step; a damaged one changes
  // nothing and gives false.
  bool RestoreState(const uint8_t* buffer, size_t size);

  // The row a card goes to when none is given: red threes 3, black threes 2,
  // a natural card its rank's; -1 for a wild card.
  static int RowOfCard(CardCode card);

 private:
  void MeldPhase(int c);
  void DrawPhase(int c);
  void EndOfHand();
  bool PauseFirst();
  void MoveLine(const char* format, int seat, CardCode card);
  // Runs the move's script, with its debug line (none for null).
  void StartMove(const CanastaMove& move, const char* line);
  void ReadDebugHand(const char* key, int seat);
  void ReadDebugCards(const std::string& text, CardCode* slots, int count);
  bool IsFixedDebugSlot(const CardCode* slot) const;

  CanastaState& m_rState;
  CanastaAI& m_rAI;
  CanastaGameHooks& m_rHooks;
  Random& m_rRandom;
  // The slots the development deal has named so far.
  std::vector<CardCode*> m_aFixedDebugSlots;
};

// The seat's key name in the development keys ("CanastaSouthHand" ...).
const char* GetCanastaSeatKey(int seat);
