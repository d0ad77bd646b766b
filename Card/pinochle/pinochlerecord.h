// The snapshot of a Pinochle table (1,016 bytes, little-endian): the header,
// a block of 208 bytes per seat, the trump and bid, and the pack in deck
// order. A saved game is the current snapshot and the 26 checkpoints of the
// trick history; every field is read and written by one Sync, and a record
// that fails IsValid is refused rather than trusted.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int PINOCHLE_RECORD_SIZE = 1016;
constexpr int PINOCHLE_SEAT_RECORD_SIZE = 208;
constexpr int PINOCHLE_HISTORY_CHECKPOINTS = 26;
constexpr int PINOCHLE_SAVE_RECORDS = PINOCHLE_HISTORY_CHECKPOINTS + 1;
constexpr int PINOCHLE_SAVE_SIZE = PINOCHLE_RECORD_SIZE * PINOCHLE_SAVE_RECORDS;
constexpr int PINOCHLE_MAX_HAND = 20;
constexpr int PINOCHLE_MAX_DECK = 80;
constexpr int MELD_TILES = 12;

// One row of a meld list: the count of the same meld (1..4), its suit key
// (0..4) and its kind.
struct MeldEntry {
  uint8_t spare = 0;
  uint8_t count = 0;
  uint8_t suit = 0;
  uint8_t meldType = 0;
};

struct PinochleSeatRecord {
  int8_t position = 0;
  int16_t handScore = 0;
  int16_t total = 0;
  uint8_t cardPlayed = 0;
  uint8_t lastCard = 0;
  int16_t reserved = 0;
  uint8_t hand[PINOCHLE_MAX_HAND] = {};
  int16_t meldId[PINOCHLE_MAX_HAND] = {};
  uint8_t sequenceUsed[PINOCHLE_MAX_HAND] = {};
  uint8_t aroundUsed[PINOCHLE_MAX_HAND] = {};
  uint8_t specialUsed[PINOCHLE_MAX_HAND] = {};
  int16_t meldPoints = 0;
  int16_t counters = 0;
  uint8_t matchedPartner[4] = {};  // suits 1..4
  uint8_t isVoid[4] = {};
  int16_t cap[4] = {};
  uint8_t didMeld = 0;
  uint8_t passed = 0;
  uint8_t hasBid = 0;
  uint8_t dixDecided = 0;
  uint8_t meldsInList = 0;
  MeldEntry melds[MELD_TILES] = {};
  uint8_t meldGroupCount = 0;

  void Sync(RecordStream& stream);
  bool IsValid() const;
};

// A record made blank is all zero: a checkpoint never stored.
struct PinochleStateRecord {
  int8_t dealer = 0;
  int8_t leader = 0;
  int16_t tableCounter = 0;
  int16_t handNumber = 0;
  uint8_t trickNumber = 0;
  int8_t deckTop = 0;
  PinochleSeatRecord seats[4];
  int16_t trumpSuit = 0;
  int16_t bidWinner = 0;
  int16_t highBid = 0;
  uint8_t trumpChosen = 0;
  uint8_t trumpCard = 0;
  int32_t trumpCardOwnerIndex = 0;
  uint8_t saveWinner = 0;
  uint8_t deck[PINOCHLE_MAX_DECK] = {};

  void Sync(RecordStream& stream);
  // Seats, counts, flags and card codes in range; the pack is 48 cards (two
  // of each nine to ace) or 80 (four of each ten to ace).
  bool IsValid() const;
  // 48 or 80 (0 when IsValid would refuse the pack).
  int DeckSize() const;
  // Every byte zero: a checkpoint never stored.
  bool IsBlank() const;
};

// What a saved game holds: the current snapshot, then the history.
struct PinochleSavedGame {
  PinochleStateRecord records[PINOCHLE_SAVE_RECORDS];

  void Sync(RecordStream& stream);
  // The current record valid, every checkpoint valid for the same pack or
  // never stored.
  bool IsValid() const;
};

// The card byte's parts; a code is valid when its rank is 9..14 and its suit
// 1..4.
constexpr int PinochleCodeRank(uint8_t code) { return code & 15; }
constexpr int PinochleCodeSuit(uint8_t code) { return code >> 4; }
constexpr uint8_t MakePinochleCode(int rank, int suit) { return static_cast<uint8_t>((rank & 15) | (suit & 15) << 4); }
constexpr bool IsPinochleCode(uint8_t code) {
  return PinochleCodeRank(code) >= 9 && PinochleCodeRank(code) <= 14 && PinochleCodeSuit(code) >= 1 &&
         PinochleCodeSuit(code) <= 4;
}
