// The winnable-deal search hooks of Golf, Clock, Pyramid, Nestor and
// Baroness: each model reads the running game's rule options at every
// attempt.
#include "Card/solitaire/room/baroness.h"
#include "Card/solitaire/room/clock.h"
#include "Card/solitaire/room/golf.h"
#include "Card/solitaire/room/nestor.h"
#include "Card/solitaire/room/pyramid.h"
#include "Card/solitaire/solremovalsearch.h"

namespace sol {

namespace {

// Golf's options 0 (six columns) and 1 (no kings).
bool RunningGolfOption(int option) {
  const auto* game = dynamic_cast<const Golf*>(solGame);
  if (!game) return false;
  return option == 0 ? game->sixColumns : option == 1 && game->noKings;
}

// Pyramid's options 1 (all to win), 2 (no reserve) and 3 (no waste pile);
// "covered down" does not reach the model, which sees every card.
bool RunningPyramidOption(int option) {
  const auto* game = dynamic_cast<const Pyramid*>(solGame);
  if (!game) return false;
  switch (option) {
    case 1: return game->allToWin;
    case 2: return game->noReserve;
    case 3: return game->noWastePile;
    default: return false;
  }
}

// Nestor's option 0 (four reserves).
bool RunningNestorOption(int option) {
  const auto* game = dynamic_cast<const Nestor*>(solGame);
  return game && option == 0 && game->fourReserve;
}

}  // namespace

SolSearchState* Golf::CreateSearchState() { return new GolfSearchState(RunningGolfOption); }

SolSearchState* Clock::CreateSearchState() { return new ClockSearchState; }

SolSearchState* Pyramid::CreateSearchState() { return new PyramidSearchState(RunningPyramidOption); }

SolSearchState* Nestor::CreateSearchState() { return new NestorSearchState(RunningNestorOption); }

SolSearchState* Baroness::CreateSearchState() { return new BaronSearchState; }

}  // namespace sol
