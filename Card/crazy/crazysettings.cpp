/*
 * Passes the settings through a stream in their stored order and copies the options between
 * records.
 */
#include "Card/crazy/crazysettings.h"

#include "kivlib/platform/recordstream.h"

void CrazySettings::Sync(RecordStream& s) {
  s.Sync(gameType);
  s.Sync(automaticDraw);
  s.Sync(reshuffle);
  // Four bytes and two single ones precede this gap, putting targetScore at 8.
  s.Skip(2);
  s.Sync(targetScore);
  s.Sync(skill);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
}

void CopyCrazyOptions(const CrazySettings& from, CrazySettings& to) {
  to.gameType = from.gameType;
  to.automaticDraw = from.automaticDraw;
  to.reshuffle = from.reshuffle;
  to.targetScore = from.targetScore;
  to.skill = from.skill;
}
