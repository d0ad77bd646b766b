// The winnable-deal search hooks of FreeCell, Sea Haven Towers, Eight Off
// and Penguin: their models share the lookahead player and read the running
// game's rule options at every attempt.
#include "Card/solitaire/room/freecell.h"
#include "Card/solitaire/room/penguin.h"
#include "Card/solitaire/sollookahead.h"

namespace sol {

namespace {

// Eight Off's options 0 (only kings) and 1 (four to reserves) as its
// ApplyOptions stored them.
bool RunningEightOption(int option) {
  const auto* game = dynamic_cast<const Eight*>(solGame);
  if (!game) return false;
  return option == 0 ? game->onlyKings : option == 1 && game->fourToReserves;
}

// Penguin's options 0 (restricted filling) and 1 (fourth first).
bool RunningPenguinOption(int option) {
  const auto* game = dynamic_cast<const Penguin*>(solGame);
  if (!game) return false;
  return option == 0 ? game->fillingRestricted : option == 1 && game->fourthFirst;
}

}  // namespace

SolSearchState* FreeCell::CreateSearchState() { return new FourFreeSearchState; }

SolSearchState* SeaHaven::CreateSearchState() { return new SeahavenSearchState; }

SolSearchState* Eight::CreateSearchState() { return new EightSearchState(RunningEightOption); }

SolSearchState* Penguin::CreateSearchState() { return new PenguinSearchState(RunningPenguinOption); }

void Penguin::ApplySearchDeal(SolSearchState* state) {
  DealSearchCodes(state);
  searchApplied = true;
}

}  // namespace sol
