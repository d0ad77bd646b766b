/*
 * Syncs the settings block field by field in a fixed order and replaces a game type or skill
 * outside its range.
 */
#include "Card/pinochle/pinochlesettings.h"

#include "kivlib/platform/recordstream.h"

void PinochleSettings::Sync(RecordStream& s) {
  s.Sync(finishEarly);
  s.Sync(sortAscending);
  // Padding after two bytes puts gameType at offset 4.
  s.Skip(2);
  for (int32_t* field : {&gameType, &skillLevel, &gamesPlayed, &gamesWon}) s.Sync(*field);
}

bool PinochleSettings::Repair(bool twoPlayers) {
  bool repaired = false;
  if (gameType < 1 || gameType > 5) {
    gameType = twoPlayers ? 5 : 1;
    repaired = true;
  }
  if (skillLevel < 1 || skillLevel > 3) {
    skillLevel = 2;
    repaired = true;
  }
  return repaired;
}
