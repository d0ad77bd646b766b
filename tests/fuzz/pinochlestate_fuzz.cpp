// Feeds arbitrary bytes to Pinochle's saved-game reader as the room reads
// them: the 27 records through their one Sync, then, when they pass their
// checks, the current one and every stored checkpoint rebuilt into a table
// of each type whose pack they fit. No rebuild may reach outside the pack or
// the hands, and a table rebuilt whole must give a record that passes the
// checks again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/recordstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < static_cast<size_t>(PINOCHLE_SAVE_SIZE)) return 0;
  static PinochleSavedGame saved;
  saved = PinochleSavedGame();
  RecordStream in(data, PINOCHLE_SAVE_SIZE);
  saved.Sync(in);
  if (in.Failed() || !saved.IsValid()) return 0;
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    PinochleHooks hooks;
    hooks.GetSettings().gameType = type;
    PinochleGame game(hooks);
    game.SetUp();
    game.NewGame();
    if (game.GetDeckSize() != saved.records[0].DeckSize()) continue;
    for (const PinochleStateRecord& record : saved.records) {
      if (record.IsBlank()) continue;
      game.NewDeck();
      game.AssignSeats(false);
      if (!game.ApplyState(record)) continue;
      PinochleStateRecord again;
      game.GetCurrentState(again);
      if (!again.IsValid()) std::abort();
    }
  }
  return 0;
}
