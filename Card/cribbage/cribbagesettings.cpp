/*
 * Moves the 44-byte settings block through a record stream, clears its statistics and copies its
 * options between blocks. The order of the Sync calls is the byte layout, so it must not change.
 */
#include "Card/cribbage/cribbagesettings.h"

#include "kivlib/platform/recordstream.h"

void CribbageSettings::Sync(RecordStream& s) {
  s.Sync(skill);
  s.Sync(muggins);
  s.Sync(firstDealer);
  s.Sync(cardSorting);
  s.Sync(reserved7);
  s.Sync(reserved8);
  s.Sync(sevenGameMatch);
  s.Sync(quickCount);
  // quickCount is byte 10, so one padding byte brings gamesPlayed to offset 12.
  s.Skip(1);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
  s.Sync(reserved20);
  s.Sync(highestHand);
  s.Sync(highestCrib);
  s.Skip(2);
  s.Sync(matchesPlayed);
  s.Sync(matchesWon);
  s.Sync(netSkunks);
  s.Sync(netDoubleSkunks);
}

void CribbageSettings::ResetStatistics() {
  gamesPlayed = 0;
  gamesWon = 0;
  highestHand = 0;
  highestCrib = 0;
  matchesPlayed = 0;
  matchesWon = 0;
  netSkunks = 0;
  netDoubleSkunks = 0;
}

void CopyCribbageOptions(const CribbageSettings& from, CribbageSettings& to) {
  to.skill = from.skill;
  to.muggins = from.muggins;
  to.firstDealer = from.firstDealer;
  to.cardSorting = from.cardSorting;
  to.reserved7 = from.reserved7;
  to.reserved8 = from.reserved8;
  to.sevenGameMatch = from.sevenGameMatch;
  to.quickCount = from.quickCount;
}
