/*
 * Streams the settings in fixed order, two skipped bytes keeping skill at offset 4.
 */
#include "Card/canasta/canastasettings.h"

#include "kivlib/platform/recordstream.h"

void CanastaSettings::Sync(RecordStream& s) {
  s.Sync(optionA);
  s.Sync(optionB);
  s.Skip(2);
  s.Sync(skill);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
}
