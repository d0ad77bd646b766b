/*
 * Moves the Rummy settings through a record stream one field at a time, so the order of the calls
 * is the saved layout.
 */
#include "Card/rummy/rummysettings.h"

#include "kivlib/platform/recordstream.h"

void RummySettings::Sync(RecordStream& s) {
  s.Sync(skillLevel);
  for (uint8_t* field : {&reserved4[0], &reserved4[1], &topCardMustBeMelded, &reserved7, &reserved8,
                         &winnerAddsPoints, &lowCardsFive, &reserved11, &showRuleMessages, &reserved13})
    s.Sync(*field);
  s.Skip(2);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
}
