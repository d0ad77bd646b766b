// Whole Spades games through the real turn controller (SpadesGame::Step on
// a SpadesStepTable): the computer player's seats bid and play as the
// controller asks them, the others at random through the controller's entry
// points, as the table's buttons and cards do. Each hand is written as its
// standings show it (the hands as dealt, the bids, every trick with its
// leader and winner, both sides' score lines), and checked: the record
// sound after every step, the 52 cards in the tricks once, each trick led by
// the last one's winner, score lines that add up and bags in range.
// pellor-spades --steps plays with it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "tools/spades/spadesrandomplay.h"
#include "tools/spades/spadessteptable.h"

class SpadesStepPlay {
 public:
  SpadesStepPlay(uint32_t seed, unsigned computerSeats, int skill);

  void SetOutput(std::ostream* out) { m_pOut = out; }
  void PlayGame();

  const SpadesPlayTally& Tally() const { return m_oTally; }
  SpadesStepTable& Table() { return m_oTable; }
  uint64_t StateHash() const { return m_oTable.StateHash(); }

 private:
  void Fault(const std::string& what);
  void EndOfHand();

  SpadesStepTable m_oTable;
  SpadesPlayTally m_oTally;
  std::ostream* m_pOut = nullptr;
};
