// The winnable-deal search hooks of Canfield, Bristol, Eagle Wing and Four
// Seasons: their models read the running game's rule options at every
// attempt.
#include "Card/solitaire/room/bristol.h"
#include "Card/solitaire/room/canfield.h"
#include "Card/solitaire/room/eagle.h"
#include "Card/solitaire/room/fourseasons.h"
#include "Card/solitaire/solstocksearch.h"

namespace sol {

namespace {

// Canfield's options 0 (a reserve of thirteen) and 1 (full builds) as its
// ApplyOptions stored them.
bool RunningCanfieldOption(int option) {
  const auto* game = dynamic_cast<const Canfield*>(solGame);
  if (!game) return false;
  return option == 0 ? game->thirteen : option == 1 && game->fullBuilds;
}

// Bristol's options 0 (kings fill) and 1 (in suit).
bool RunningBristolOption(int option) {
  const auto* game = dynamic_cast<const Bristol*>(solGame);
  if (!game) return false;
  return option == 0 ? game->kingsFill : option == 1 && game->inSuit;
}

// Eagle Wing's option 0 (a trunk of seventeen).
bool RunningEagleOption(int option) {
  const auto* game = dynamic_cast<const Eagle*>(solGame);
  return game && option == 0 && game->seventeen;
}

}  // namespace

SolSearchState* Canfield::CreateSearchState() { return new CanfieldSearchState(RunningCanfieldOption); }

SolSearchState* Bristol::CreateSearchState() { return new BristolSearchState(RunningBristolOption); }

SolSearchState* Eagle::CreateSearchState() { return new EagleSearchState(RunningEagleOption); }

SolSearchState* FourSeasons::CreateSearchState() { return new FourSeasonsSearchState; }

}  // namespace sol
