// Rummy's shared pieces: the list of meld moves a turn makes (the record
// keeps one, the computer player plans with the same moves), the places of
// the melds on the table, a work copy of the melds, the meld checks and card
// values, and the table of where each card is believed to be.
#pragma once

#include <cstdint>

#include "Card/card.h"

class RecordStream;

constexpr int RUMMY_SEATS = 2;
constexpr int RUMMY_DECK_SIZE = 52;
constexpr int RUMMY_HAND_SIZE = 13;
// A hand, the stock and the pile are each room for the whole deck.
constexpr int RUMMY_FULL_HAND_SIZE = 52;
constexpr int RUMMY_MAX_MELDS = 15;
constexpr int RUMMY_MELD_SIZE = 13;
constexpr int RUMMY_MELD_ROWS = 2;
constexpr int RUMMY_ROW_SLOTS = 10;
constexpr int RUMMY_MAX_MOVES = 20;
constexpr int RUMMY_WINNING_TOTAL = 500;

// The only kind of move: a card laid on a meld.
constexpr int RUMMY_MOVE_MELD = 1;

// Where a card is believed to be, as one seat sees the table.
constexpr int RUMMY_CARD_LOCATION_UNKNOWN = -1;
constexpr int RUMMY_CARD_LOCATION_SEAT0 = 0;
constexpr int RUMMY_CARD_LOCATION_SEAT1 = 1;
constexpr int RUMMY_CARD_LOCATION_MELD = 2;
constexpr int RUMMY_CARD_LOCATION_DISCARDS = 3;

// The comment events the turn controller hands to the computer's character.
constexpr int RUMMY_EVENT_NONE = -1;
constexpr int RUMMY_EVENT_PASSED = 0;
constexpr int RUMMY_EVENT_HAND_OVER = 2;
constexpr int RUMMY_EVENT_GAME_OVER = 3;
constexpr int RUMMY_EVENT_BIG_MOVE = 5;
constexpr int RUMMY_EVENT_ACE_SET = 11;

// The sound of three aces laid on one meld in a turn.
constexpr int RUMMY_ACE_SET_SOUND = 3124000;

// A card code of the 52-card deck with aces high.
constexpr bool IsRummyCard(CardCode card) {
  return GetRank(card) >= TWO && GetRank(card) <= ACEHIGH && GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES &&
         (static_cast<uint16_t>(card) >> 12) == 0;
}
// 0..51 for a card of the deck.
constexpr int RummyCardIndex(CardCode card) { return (GetSuit(card) - 1) * 13 + GetRank(card) - TWO; }

// One meld move (20 bytes).
struct RummyMove {
  int32_t kind = 0;
  int32_t meld = -1;
  CardCode card = EMPTY_CARD;
  int32_t points = 0;        // what the move scored
  int32_t handPosition = 0;  // the card's index in the hand before it went

  void Sync(RecordStream& stream);
};

// The moves of one turn (408 bytes). A turn that makes more moves than the
// list holds plays them unkept: unkeptMoves counts them, and while it does
// the last move cannot be taken back alone (the turn can).
struct RummyMoveList {
  RummyMove moves[RUMMY_MAX_MOVES];
  int32_t numMoves = 0;
  int32_t unkeptMoves = -1;  // -1 after Clear: every move is kept

  void Sync(RecordStream& stream);
  void Clear();
  // False when the list is full (the move is then counted as unkept).
  bool Add(const RummyMove& move);
  bool HasUnkeptMoves() const { return unkeptMoves > 0; }
  // Three or more of the moves put an ace on one meld.
  bool HasAceSet() const;
  // Five or more of the moves put a card on one meld.
  bool HasLongMeld() const;
  void Print() const;
};

struct RummyMeldPlace {
  int32_t row = -1;
  int32_t slot = -1;

  void Sync(RecordStream& stream);
  bool IsFree() const { return row == -1 && slot == -1; }
};

// --- Meld checks and values (cards are packed arrays ended by EMPTY_CARD) -----
int CountRummyCards(const CardCode* cards, int capacity);
// Three or four cards of one rank.
bool IsValidRummySet(const CardCode* cards, int capacity);
// Three or more cards of one suit in sequence; an ace is low beside a 2 and
// high beside a king without a 2 (A-2-3 and Q-K-A, never K-A-2).
bool IsValidRummyRun(const CardCode* cards, int capacity);
// The value of a card left in a hand: ace 15, ten to king 10, 2-9 their pips
// or 5 with lowCardsFive.
int RummyHandCardValue(CardCode card, bool lowCardsFive);
// The value of a card in a meld: an ace is low (1, or 5) in a meld that holds
// a 2 and no king.
int RummyMeldedCardValue(const CardCode* meld, int capacity, CardCode card, bool lowCardsFive);

// A work copy of one meld.
struct RummyMeld {
  CardCode cards[RUMMY_MELD_SIZE + 1] = {};
  int32_t index = 0;

  int GetSize() const { return CountRummyCards(cards, RUMMY_MELD_SIZE); }
  bool IsEmpty() const { return cards[0] == EMPTY_CARD; }
  bool HasCard(CardCode card) const { return HasCardCode(cards, RUMMY_MELD_SIZE, card); }
  bool HasRank(int rank) const;
  // Kept sorted by rank; false when the meld is full.
  bool Add(CardCode card);
  void Remove(CardCode card);
  bool IsValid() const { return IsValidRummySet(cards, RUMMY_MELD_SIZE) || IsValidRummyRun(cards, RUMMY_MELD_SIZE); }
  // Whether the meld with the card would be a valid set or run.
  bool Accepts(CardCode card) const;
  // What the computer counts for laying the card on this meld: an ace 15
  // beside an ace or a king, else 1; jack to king 10; 2 to 10 their pips, or
  // 5 with lowCardsFive.
  int GetCardValue(CardCode card, bool lowCardsFive) const;
};

// The table's 15 melds as work copies.
struct RummyMeldSet {
  RummyMeld melds[RUMMY_MAX_MELDS];

  void CopyFrom(const CardCode (&table)[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE]);
  int CountNonEmpty() const;
  int FindFree() const;
  // The lowest non-empty meld that accepts the card; -1 when none.
  int FindLayOff(CardCode card) const;
};

// Where each card is believed to be: [suit 0..3][rank 1..14], an ace at both
// 1 and 14.
struct RummyCardLocations {
  int32_t location[4][15];
  int32_t saved[4][15];

  // Everything unknown, then the seat-1 cards, the meld cards, the seat-0
  // cards and the discards marked, in that order.
  void Build(const CardCode (&melds)[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE], const CardCode* discards,
             const CardCode* seat1Cards, const CardCode* seat0Cards);
  void Set(CardCode card, int where);
  int Get(int suit, int rank) const;
  void Save();
  void Restore();
  void Print() const;
};
