/*
 * Carries the War settings record through a stream and checks the wars-to-win choice.
 */
#include "Card/war/warsettings.h"

#include "kivlib/platform/recordstream.h"

void WarSettings::Sync(RecordStream& s) {
  s.Sync(reserved);
  s.Sync(helicopterOn);
  // Three filler bytes put warsToWin at offset 8: 4 + 1 + 3.
  s.Skip(3);
  for (int32_t* field : {&warsToWin, &gamesPlayed, &gamesWon, &gamesTied}) s.Sync(*field);
}

bool IsWarsToWinChoice(int warsToWin) { return warsToWin == 0 || warsToWin == 3 || warsToWin == 6 || warsToWin == 9; }
