// Spite and Malice's piles: every card of the game lies in one of 26 piles
// with fixed numbers (the numbers of moves and of the table's displays), and
// a pile is a small view over an array of card codes that the game's state
// block owns. The cards are packed from index 0; the last one is the top.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"

// Pile kinds.
constexpr int SPITE_STOCK = 2;
constexpr int SPITE_HAND = 3;
constexpr int SPITE_HOLD = 4;
constexpr int SPITE_PAYOFF = 5;
constexpr int SPITE_CENTER = 6;
constexpr int SPITE_WASTE = 7;
constexpr int SPITE_RESERVED = 8;

// Owners besides the seats 0 and 1.
constexpr int SPITE_OWNER_STOCK = 2;
constexpr int SPITE_OWNER_CENTER = 6;
constexpr int SPITE_OWNER_WASTE = 7;
constexpr int SPITE_OWNER_NONE = 8;

constexpr int SPITE_SEATS = 2;
constexpr int SPITE_NUM_PILES = 26;
constexpr int SPITE_DECK_SIZE = 104;
constexpr int SPITE_HAND_SLOTS = 5;
constexpr int SPITE_HOLD_PILES = 4;
constexpr int SPITE_CENTER_STACKS = 4;
constexpr int SPITE_HOLD_CAPACITY = 10;
constexpr int SPITE_PAYOFF_SIZE = 20;
constexpr int SPITE_CENTER_CAPACITY = 12;

// Pile numbers.
constexpr int SPITE_PILE_STOCK = 0;
constexpr int SPITE_PILE_WASTE = 25;
constexpr int SPITE_PILE_CENTER = 21;  // centre stack 1; stack i is 20 + i

class SpitePile {
 public:
  // A pile before its set-up: no cards, kind and owner 8, capacity 0.
  void Set(int kind, int owner, CardCode* cards, int capacity);
  // Points the pile at another copy of its array (the computer player's).
  void Repoint(CardCode* cards) { m_pCards = cards; }

  int GetKind() const { return m_nKind; }
  int GetOwner() const { return m_nOwner; }
  int GetCapacity() const { return m_nCapacity; }
  CardCode* GetCards() const { return m_pCards; }
  bool IsExpanded() const { return m_bExpanded != 0; }
  void SetExpanded(bool on) { m_bExpanded = on ? 1 : 0; }

  void Clear();
  // Into the first empty slot; a full pile (or one without cards) takes
  // nothing, after an assertion.
  void Add(CardCode card);
  // The top card taken off; EMPTY_CARD when there is none.
  CardCode Pop();
  CardCode Top() const;
  int Count() const;
  bool IsEmpty() const { return Count() == 0; }
  bool IsFull() const { return Count() >= m_nCapacity; }
  bool IsAceOnTop() const { return GetRank(Top()) == ACELOW; }
  bool IsKingOnTop() const { return GetRank(Top()) == KING; }
  // The number the pile shows for building: 0 when empty, the top card's
  // rank, or the pile's card count when a king (wild) is on top.
  int GetValue() const;
  // Every card popped onto the other pile (their order reversed).
  void MoveAllTo(SpitePile& other);
  // "Stock: AC, 10H, (2)" and so on, to the debug log.
  void Dump() const;

 private:
  CardCode* m_pCards = nullptr;
  int m_nKind = SPITE_RESERVED;
  int m_nOwner = SPITE_OWNER_NONE;
  int m_nCapacity = 0;
  uint8_t m_bExpanded = 0;
};

// True when ok; otherwise logs the assertion text (with file and line) and
// gives false, so the caller can refuse what it was asked.
#define SPITE_CHECK(expr, text) AssertHeld((expr), text, __FILE__, __LINE__)

// The seat across the table.
constexpr int SpiteOtherSeat(int seat) { return (seat + 1) % SPITE_SEATS; }
// Pile numbers by seat and place (1-based, as the table shows them); -1,
// after an assertion, for a seat or place out of range.
int SpiteHandPile(int seat, int slot);
int SpiteHoldPile(int seat, int hold);
int SpitePayoffPile(int seat);
int SpiteCenterPile(int stack);
