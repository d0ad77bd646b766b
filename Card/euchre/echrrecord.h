// The game's state record: 916 bytes that name every card by its deck index
// (255 none), kept as the live record, seven checkpoints of the hand, the
// previous hand's seven, and seven history copies that a saved game holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RecordStream;

constexpr int EUCHRE_RECORD_SIZE = 916;
constexpr int EUCHRE_HISTORY_CHECKPOINTS = 7;
// The saved game: the live record, then the seven history records.
constexpr int EUCHRE_SAVE_SIZE = EUCHRE_RECORD_SIZE * (EUCHRE_HISTORY_CHECKPOINTS + 1);
// The room script's states run from 0 to this.
constexpr int EUCHRE_LAST_STATE = 20;

struct EuchreRecord {
  uint8_t deck[24] = {};        // 0: packed codes of deck cards 0 to 23
  uint8_t markedCard = 255;     // 24
  uint8_t hands[4][5] = {};     // 25: by seat, display order
  uint8_t tricks[4] = {};       // 45
  uint8_t lastPoints[4] = {};   // 49
  uint8_t discarded[4] = {};    // 53
  uint8_t score[4] = {};        // 57
  uint8_t voids[4][4] = {};     // 61: by suit, then seat
  uint8_t played[21] = {};      // 77
  uint8_t trickCards[3] = {};   // 98
  uint8_t untouched = 0;        // 101
  uint8_t waiting = 0;          // 102
  uint8_t dealComplete = 0;     // 103
  uint8_t alone = 0;            // 104
  uint8_t topFive = 0;          // 105
  uint8_t newGamePending = 0;   // 106
  uint8_t gameOver = 0;         // 107
  uint8_t biddingRound = 1;     // 108
  int8_t bid = -1;              // 109
  uint8_t trickReserved = 0;    // 110
  uint8_t tricksDone = 0;       // 111
  int8_t ledSuit = -1;          // 112
  uint8_t winningCard = 255;    // 113
  uint8_t bestLedRank = 0;      // 114
  uint8_t winnerSeat = 0;       // 115
  int8_t trump = -1;            // 116
  uint8_t bestTrumpRank = 0;    // 117
  uint8_t currentWinnerSeat = 0;  // 118
  uint8_t cardsPerTrick = 0;    // 119
  int8_t aiDiscardSuit = -1;    // 120
  uint8_t currentSeat = 255;    // 121
  uint8_t declarerSeat = 255;   // 122
  uint8_t dealerSeat = 255;     // 123
  uint8_t rightBower = 255;     // 124
  uint8_t leftBower = 255;      // 125
  uint8_t upcard = 255;         // 126
  uint8_t discard = 255;        // 127
  int32_t skill = 2;            // 128
  uint8_t winningScore = 0;     // 132
  uint8_t cardSorting = 0;      // 133
  uint8_t stickTheDealer = 0;   // 134
  uint8_t leftAlwaysLeads = 0;  // 135
  uint8_t aiImage[764] = {};    // 136
  uint8_t aiSeats[4] = {};      // 900: the computer player's players in play order
  uint8_t aiCurrent = 255;      // 904
  uint8_t aiCards[4] = {};      // 905: left bower, upcard, card to beat, discard
  uint8_t aiExamined = 255;     // 909
  int32_t nextState = 0;        // 912: the room script's next state

  void Sync(RecordStream& stream);
  std::string ToBytes();
  // Reads a whole record; false (the record unchanged) when the bytes are
  // not one, or hold a card, seat, count or state out of range, or a card
  // twice.
  // A checkpoint not taken yet is all zeros; allowEmpty accepts one (a
  // history record of a hand that is not over).
  bool FromBytes(const std::string& bytes, bool allowEmpty = false);
  bool FromBytes(const uint8_t* data, size_t size, bool allowEmpty = false);
  bool IsSound() const;
  bool IsEmpty();
  static EuchreRecord Zeroed();
};
