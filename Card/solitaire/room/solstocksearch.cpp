// The winnable-deal search hooks of Canfield, Bristol, Eagle Wing and Four
// Seasons: their models read the running game's rule options at every
// attempt.
#include "Card/solitaire/room/bristol.h"
#include "Card/solitaire/room/canfield.h"
#include "Card/solitaire/room/eagle.h"
#include "Card/solitaire/room/fourseasons.h"
#include "Card/solitaire/solstocksearch.h"

namespace sol {

SolSearchState* Canfield::CreateSearchState() {
  return new CanfieldSearchState(RunningOption<Canfield, &Canfield::thirteen, &Canfield::fullBuilds>);
}

SolSearchState* Bristol::CreateSearchState() {
  return new BristolSearchState(RunningOption<Bristol, &Bristol::kingsFill, &Bristol::inSuit>);
}

SolSearchState* Eagle::CreateSearchState() { return new EagleSearchState(RunningOption<Eagle, &Eagle::seventeen>); }

SolSearchState* FourSeasons::CreateSearchState() { return new FourSeasonsSearchState; }

}  // namespace sol
