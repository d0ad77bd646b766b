// Klondike's winnable-deal search hook: the model reads the running game's
// game type at every attempt.
#include "Card/solitaire/room/klondike.h"
#include "Card/solitaire/solsearch.h"

namespace sol {

namespace {

// Klondike's rule options 0 to 3 as its ApplyOptions stored them.
bool RunningKlondikeOption(int option) {
  const auto* game = dynamic_cast<const Klondike*>(solGame);
  if (!game) return false;
  switch (option) {
    case Klondike::FLIP_THREE: return game->flipThree;
    case Klondike::FLIP_ONE: return game->flipOne;
    case Klondike::FLIP_ONE_ONCE: return game->flipOneOnce;
    case Klondike::MONEY: return game->money;
    default: return false;
  }
}

}  // namespace

SolSearchState* Klondike::CreateSearchState() { return new KlondikeSearchState(RunningKlondikeOption); }

}  // namespace sol
