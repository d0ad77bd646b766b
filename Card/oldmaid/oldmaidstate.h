// Old Maid for four seats: the 41 cards of ten animals in four suits and the
// troll, the hands, whose turn it is, the pair-matching turns after the deal
// and the drawing turns after them, the person's pair selection and the
// tutorial's two prompts. The state decides nothing about who moves next:
// the turn flow (OldMaidGame) drives it and the table changes the hands.
// Seats are 0 south (the person), 1 west, 2 north, 3 east; play passes to the
// next higher seat, and a player draws from the seat before him.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/oldmaid/oldmaidhooks.h"

class Random;
class RecordStream;

constexpr int OLDMAID_NUM_PLAYERS = 4;
constexpr int OLDMAID_HAND_SLOTS = 14;
constexpr int OLDMAID_DECK_SIZE = 41;
constexpr int OLDMAID_STATE_SIZE = 152;
constexpr int OLDMAID_TROLL_RANK = JOKER;
constexpr CardCode OLDMAID_TROLL = MakeCard(OLDMAID_TROLL_RANK, CLUBS);
// The tutorial's spoken prompts: remove your pairs, take a card.
constexpr int OLDMAID_SOUND_PAIR_PROMPT = 4054;
constexpr int OLDMAID_SOUND_DRAW_PROMPT = 4055;

struct OldMaidSeat {
  // Compact: the cards in slots 0 .. size - 1 in the order they arrived.
  CardCode cards[OLDMAID_HAND_SLOTS] = {};
  // The seat was dealt the troll or drew it during this game.
  uint8_t heldTroll = 0;

  void Sync(RecordStream& stream);
};

// The live fields, in the order of the 152-byte saved record.
struct OldMaidStateData {
  int32_t gameCount = 0;
  int32_t handCount = 0;
  int32_t turnCount = 0;
  // Until the person's first click on a card of this game.
  uint8_t gameUntouched = 0;
  int8_t dealer = 0;
  int8_t currentPlayer = 0;
  uint8_t dealing = 0;
  uint8_t drawnThisTurn = 0;
  int32_t firstSelection = -1;
  int32_t secondSelection = -1;
  uint8_t pairPromptGiven = 0;
  uint8_t drawPromptGiven = 0;
  OldMaidSeat seats[OLDMAID_NUM_PLAYERS];

  // Both directions of the 152-byte layout; padding is written as zeros.
  void Sync(RecordStream& stream);
  // Whether the fields could come from a real game: dealer and current
  // player 0 to 3, selections -1 to 13, flags 0 or 1, counts not negative,
  // compact hands of animals and the troll with no card twice; no card
  // while dealing, and once dealt the troll exactly once and each animal 0,
  // 2 or 4 times.
  bool IsValid() const;
};

class OldMaidState {
 public:
  OldMaidState(OldMaidHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

  OldMaidStateData data;      // the live state
  OldMaidStateData snapshot;  // the state at the start of the flow's last step

  // --- Record ------------------------------------------------------------------
  void Sync(RecordStream& stream) { data.Sync(stream); }
  bool IsValid() const { return data.IsValid(); }
  void TakeSnapshot() { snapshot = data; }

  // --- Lifecycle ---------------------------------------------------------------
  void Reset();
  void NewGame();
  void NewHand();
  void NextTurn();

  // --- Queries -----------------------------------------------------------------
  bool IsGameOver() const { return GetTotalCards() == 1; }
  // The four turns after the deal, one a seat from the dealer's left.
  bool IsPairMatchingPhase() const { return data.turnCount <= 4; }
  // The lowest seat holding one card once the game is over; else -1.
  int GetLoser() const;
  int GetTotalCards() const;
  int GetHandSize(int seat) const;
  // A seat or slot out of range asserts and reads EMPTY_CARD or changes
  // nothing.
  CardCode GetCard(int seat, int slot) const;
  void SetCard(int seat, int slot, CardCode card);
  // The seat's 14 slots; for a seat out of range, after an assertion, empty
  // slots of no seat, so nothing written there reaches a hand.
  CardCode* GetHand(int seat);
  // The current player's first pair: the lowest slot with a partner and its
  // lowest partner above it.
  bool FindPair(int& first, int& second) const;
  // The lowest other slot of the current hand with the slot's rank; -1.
  int FindPartner(int slot) const;
  // The lowest seat holding the troll; -1 (after an assertion) when none.
  int FindTrollHolder() const;
  bool IsSelected(int slot) const { return slot == data.firstSelection || slot == data.secondSelection; }
  int GetSelected() const;
  static int NextSeat(int seat);
  static int PreviousSeat(int seat) { return seat <= 0 ? 3 : (seat > 3 ? 3 : seat - 1); }
  // Table positions: every seat sits at its own.
  static int GetSeatPosition(int seat);
  static int GetPositionSeat(int position) { return GetSeatPosition(position); }
  bool IsPlayerHuman(int seat) const { return m_rHooks.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) const { return m_rHooks.IsPlayerAI(seat); }
  bool IsCurrentPlayerHuman() const { return IsPlayerHuman(data.currentPlayer); }
  // The seat the current player draws from.
  int GetNeighbour() const { return PreviousSeat(data.currentPlayer); }

  // --- Changes -----------------------------------------------------------------
  void SetCurrentPlayer(int seat);
  void ToggleSelection(int slot);
  // Empties slot first and, when second is above 0, slot second (the higher
  // one), then closes the gaps.
  void RemoveCards(int seat, int first, int second);
  void CompactHand(int seat);

  int GetGameCount() const { return data.gameCount; }
  void SetGameCount(int count) { data.gameCount = count; }
  int GetHandCount() const { return data.handCount; }
  void SetHandCount(int count) { data.handCount = count; }
  int GetTurnCount() const { return data.turnCount; }
  int GetDealer() const { return data.dealer; }
  void SetDealer(int seat);
  bool IsGameUntouched() const { return data.gameUntouched != 0; }
  void SetGameUntouched(bool on) { data.gameUntouched = on ? 1 : 0; }
  int GetCurrentPlayer() const { return data.currentPlayer; }
  bool IsDealing() const { return data.dealing != 0; }
  void SetDealing(bool on) { data.dealing = on ? 1 : 0; }
  bool HasDrawnThisTurn() const { return data.drawnThisTurn != 0; }
  void SetDrawnThisTurn() { data.drawnThisTurn = 1; }
  bool WasPairPromptGiven() const { return data.pairPromptGiven != 0; }
  void SetPairPromptGiven() { data.pairPromptGiven = 1; }
  bool WasDrawPromptGiven() const { return data.drawPromptGiven != 0; }
  void SetDrawPromptGiven() { data.drawPromptGiven = 1; }
  bool HasHeldTroll(int seat) const;
  void SetHeldTroll(int seat, bool on);

  OldMaidHooks& Hooks() const { return m_rHooks; }
  Random& GetRandom() const { return m_rRandom; }
  // 0 .. limit - 1 from the game's generator (0 for a limit below 1).
  int RandomNumber(int limit) const;

 private:
  static bool IsSeat(int seat) { return seat >= 0 && seat < OLDMAID_NUM_PLAYERS; }
  static bool IsSlot(int slot) { return slot >= 0 && slot < OLDMAID_HAND_SLOTS; }
  // Asserts "false" when the seat (and slot) is out of range.
  static bool CheckSeat(int seat);
  static bool CheckSlot(int seat, int slot);

  OldMaidHooks& m_rHooks;
  Random& m_rRandom;
  CardCode m_aNoHand[OLDMAID_HAND_SLOTS] = {};
};
