/*
 * Passes the options, then the statistics, through a record stream in the record's fixed field
 * order.
 */
#include "Card/spite/spitesettings.h"

#include "kivlib/platform/recordstream.h"

void SpiteSettings::Sync(RecordStream& s) {
  for (int32_t* field : {&skillLevel, &centerStacks, &scoringMode, &gamesPerMatch, &targetScore, &gamesWon,
                         &gamesPlayed, &matchesPlayed, &matchesWon})
    s.Sync(*field);
}
