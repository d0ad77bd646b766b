#include "Card/crazy/crazysettings.h"

#include "kivlib/platform/recordstream.h"

void CrazySettings::Sync(RecordStream& s) {
  s.Sync(gameType);
  s.Sync(automaticDraw);
  s.Sync(reshuffle);
  s.Skip(2);
  s.Sync(targetScore);
  s.Sync(skill);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
}
