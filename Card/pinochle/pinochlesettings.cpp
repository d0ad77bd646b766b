#include "Card/pinochle/pinochlesettings.h"

#include "kivlib/platform/recordstream.h"

void PinochleSettings::Sync(RecordStream& s) {
  s.Sync(finishEarly);
  s.Sync(sortAscending);
  s.Skip(2);
  for (int32_t* field : {&gameType, &skillLevel, &gamesPlayed, &gamesWon}) s.Sync(*field);
}
