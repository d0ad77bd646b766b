// The saved game's 348-byte layout, and the check a restored record must pass.
#include <algorithm>
#include <iterator>

#include "Card/memory/memorystate.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The most matches a game reaches: 60 pairs of a two-player game.
constexpr int32_t MOST_MATCHES = 60;

}  // namespace

MemorySavedGame::MemorySavedGame() {
  std::fill(std::begin(ids), std::end(ids), -1);
  std::fill(std::begin(offBoard), std::end(offBoard), -1);
}

void MemorySavedGame::Sync(RecordStream& s) {
  for (int32_t& id : ids) s.Sync(id);
  for (int32_t& flag : offBoard) s.Sync(flag);
  for (int32_t* field : {&misses, &matches[0], &matches[1], &wildBoard, &wildPicture, &freshGame, &elapsedTicks,
                         &streak, &triplets, &players, &round, &currentPlayer, &gridSize})
    s.Sync(*field);
  s.Sync(peek);
  s.Sync(pairsToWin);
  s.Skip(2);
  s.Sync(deckDifficulty);
}

bool MemorySavedGame::IsValid() const {
  if (!InRange(gridSize, 0, MEMORY_NUM_GRIDS - 1)) return false;
  const int cards = GetMemoryGrid(gridSize).Cards();
  const int highestId = cards / 2 + 1;
  int count[MEM_LARGEST_GRID / 2 + 2] = {};
  for (int i = 0; i < MEM_LARGEST_GRID; ++i) {
    if (i >= cards) {
      if (ids[i] != -1 || offBoard[i] != -1) return false;
      continue;
    }
    if (!InRange(ids[i], MEMORY_WILD_ID, highestId) || !InRange(offBoard[i], 0, 1)) return false;
    ++count[ids[i]];
  }
  // Two wild cards or none; the pairs numbered from 2 with no gap.
  const int wilds = count[MEMORY_WILD_ID];
  if (wilds != 0 && wilds != 2) return false;
  const int lastPairId = (cards - wilds) / 2 + 1;
  for (int id = MEMORY_FIRST_PAIR_ID; id <= lastPairId; ++id)
    if (count[id] != 2) return false;
  // A pair leaves the board whole: matched, or taken along by a wild card.
  for (int i = 0; i < cards; ++i)
    for (int j = i + 1; j < cards; ++j)
      if (ids[i] == ids[j] && ids[i] != MEMORY_WILD_ID && offBoard[i] != offBoard[j]) return false;

  const bool wildPictureOk = wildPicture == MEMORY_WILD_PICTURE_FIRST || wildPicture == MEMORY_WILD_PICTURE_LAST ||
                             (wildPicture == 0 && wilds == 0);
  return wildPictureOk && InRange(wildBoard, 0, 1) && InRange(freshGame, 0, 1) && InRange(peek, 0, 1) &&
         misses >= 0 && InRange(matches[0], 0, MOST_MATCHES) && InRange(matches[1], 0, MOST_MATCHES) &&
         elapsedTicks >= 0 && InRange(streak, 0, 2) && InRange(triplets, 0, MOST_MATCHES / 3) &&
         InRange(players, 1, 2) && round >= 1 && InRange(currentPlayer, 0, 1) && InRange(pairsToWin, 0, 2) &&
         InRange(deckDifficulty, 0, 3);
}
