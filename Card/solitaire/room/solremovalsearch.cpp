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

SolSearchState* Golf::CreateSearchState() {
  return new GolfSearchState(RunningOption<Golf, &Golf::sixColumns, &Golf::noKings>);
}

SolSearchState* Clock::CreateSearchState() { return new ClockSearchState; }

// "Covered down" does not reach the model, which sees every card.
SolSearchState* Pyramid::CreateSearchState() {
  return new PyramidSearchState(
      RunningOption<Pyramid, nullptr, &Pyramid::allToWin, &Pyramid::noReserve, &Pyramid::noWastePile>);
}

SolSearchState* Nestor::CreateSearchState() {
  return new NestorSearchState(RunningOption<Nestor, &Nestor::fourReserve>);
}

SolSearchState* Baroness::CreateSearchState() { return new BaronSearchState; }

}  // namespace sol
