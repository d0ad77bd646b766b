/*
 * Syncs skill, games played and games won in stored order.
 */
#include "Card/gofish/gofishsettings.h"

#include "kivlib/platform/recordstream.h"

void GoFishSettings::Sync(RecordStream& s) {
  s.Sync(skill);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
}
