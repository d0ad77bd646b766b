/*
 * Passes the settings through a stream in fixed order, with three bytes skipped after peek so
 * gridSize falls at offset 4.
 */
#include "Card/memory/memorysettings.h"

#include "kivlib/platform/recordstream.h"

void MemorySettings::Sync(RecordStream& s) {
  s.Sync(peek);
  s.Skip(3);
  for (int32_t* field : {&gridSize, &deckColor, &deckDifficulty, &pairsToWin, &soloGames, &soloHighScore,
                         &soloTotalScore, &twoPlayerWon, &twoPlayerPlayed})
    s.Sync(*field);
}
