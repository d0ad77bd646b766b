// Pinochle's record check of the game table (Card/cardgamelist.h): the bytes
// as a saved game (the current snapshot and the trick history) as a restore
// reads them; a saved game that fails IsValid is refused. What it accepts
// must write back as it reads, and the current record and every stored
// checkpoint rebuilt into a table of each type whose pack they fit must give
// a record that passes the checks again (the rebuild may not reach outside
// the pack or the hands).
#include <cstddef>
#include <cstdint>

#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/pinochlerecord.h"
#include "kivlib/platform/recordcheck.h"

namespace {

bool RebuildsSound(const PinochleSavedGame& saved) {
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
      if (!again.IsValid()) return false;
    }
  }
  return true;
}

}  // namespace

bool pinochleRecordCheck(const uint8_t* data, size_t size) {
  static PinochleSavedGame record, fresh;
  record = PinochleSavedGame();
  fresh = PinochleSavedGame();
  if (!ValidPrefixWritesBack(data, size, PINOCHLE_SAVE_SIZE, record, fresh)) return false;
  return !ReadValidPrefix(data, size, PINOCHLE_SAVE_SIZE, fresh) || RebuildsSound(fresh);
}
