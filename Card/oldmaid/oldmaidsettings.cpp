/*
 * Reads or writes the three fields in the profile's fixed order.
 */
#include "Card/oldmaid/oldmaidsettings.h"

#include "kivlib/platform/recordstream.h"

void OldMaidSettings::Sync(RecordStream& s) {
  s.Sync(tutorialMode);
  s.Sync(gamesPlayed);
  s.Sync(gamesTrolled);
}
