/*
 * Passes the Crook settings through a record stream in stored order.
 */
#include "Card/crook/crooksettings.h"

#include "kivlib/platform/recordstream.h"

void CrookSettings::Sync(RecordStream& s) {
  for (int32_t* field : {&gamesPlayed, &gamesWon, &gamesTied, &variation}) s.Sync(*field);
}
