/*
 * Packs where a card lies into 16 bits per card id, so that two layouts compare as plain bytes.
 */
#include "bonus/game/moverecord.h"

#include <cstring>

void CMoveRecord::SetPosition(int32_t id, int32_t pile, int32_t index, int32_t faceUp) {
  if (id < 0 || id >= kPositions) return;
  // Pile 3, index 5, face up gives 768 + 10 + 1 = 779; an index above 127 would spill into the
  // pile's bits.
  positions[id] = static_cast<uint16_t>((pile << 8) | (index << 1) | (faceUp ? 1 : 0));
}

uint16_t CMoveRecord::GetPosition(int32_t id) const { return id >= 0 && id < kPositions ? positions[id] : 0; }

bool CMoveRecord::SamePositions(const CMoveRecord& other) const {
  return std::memcmp(positions, other.positions, sizeof positions) == 0;
}
