// One undo record: a change to the cards of a deal (a move, a turn-over, a
// card to or from the pack, a click, a number shown, time or hints granted)
// with, for card moves, where every card of the deal lay afterwards.
#pragma once

#include <cstdint>

enum MoveKind : int32_t {
  MOVE_NONE = 0,
  MOVE_CARD = 1,
  MOVE_FLIP = 2,
  MOVE_TO_PACK = 3,
  MOVE_FROM_PACK = 4,
  MOVE_CLICK = 5,
  MOVE_PILE_NUMBER = 6,
  MOVE_GRANT = 7,
  MOVE_LABEL_NUMBER = 8,
};

class CMoveRecord {
 public:
  static constexpr int32_t kPositions = 128;

  CMoveRecord() = default;
  CMoveRecord(const CMoveRecord&) = default;
  CMoveRecord& operator=(const CMoveRecord&) = default;
  virtual ~CMoveRecord() = default;

  // Notes where the card with that id lies: its pile, its index from the
  // bottom and whether it is face up. Ids outside the table are not kept.
  void SetPosition(int32_t id, int32_t pile, int32_t index, int32_t faceUp);
  // The entry of that id; 0 outside the table.
  uint16_t GetPosition(int32_t id) const;
  const uint16_t* GetPositions() const { return positions; }
  // Whether the two tables hold the same bytes.
  bool SamePositions(const CMoveRecord& other) const;

  int32_t card = -1;
  int32_t kind = MOVE_NONE;
  int32_t source = -1;
  int32_t target = -1;
  int32_t extra = 0;
  uint16_t positions[kPositions] = {};
};
