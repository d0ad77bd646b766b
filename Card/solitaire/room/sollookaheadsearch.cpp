// The winnable-deal search hooks of FreeCell, Sea Haven Towers, Eight Off
// and Penguin: their models share the lookahead player and read the running
// game's rule options at every attempt.
#include "Card/solitaire/room/freecell.h"
#include "Card/solitaire/room/penguin.h"
#include "Card/solitaire/sollookahead.h"

namespace sol {

SolSearchState* FreeCell::CreateSearchState() { return new FourFreeSearchState; }

SolSearchState* SeaHaven::CreateSearchState() { return new SeahavenSearchState; }

SolSearchState* Eight::CreateSearchState() {
  return new EightSearchState(RunningOption<Eight, &Eight::onlyKings, &Eight::fourToReserves>);
}

SolSearchState* Penguin::CreateSearchState() {
  return new PenguinSearchState(RunningOption<Penguin, &Penguin::fillingRestricted, &Penguin::fourthFirst>);
}

void Penguin::ApplySearchDeal(SolSearchState* state) {
  DealSearchCodes(state);
  searchApplied = true;
}

}  // namespace sol
