// Klondike's winnable-deal search hook: the model reads the running game's
// game type at every attempt.
#include "Card/solitaire/room/klondike.h"
#include "Card/solitaire/solsearch.h"

namespace sol {

SolSearchState* Klondike::CreateSearchState() {
  return new KlondikeSearchState(
      RunningOption<Klondike, &Klondike::flipThree, &Klondike::flipOne, &Klondike::flipOneOnce, &Klondike::money>);
}

}  // namespace sol
