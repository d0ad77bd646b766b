// The arcade rounds' clock and standings dialog as the game base holds
// them; they do nothing until the arcade games are built.
#pragma once

#include "kivlib/kivview.h"

namespace sol {

// The arcade rounds' clock.
class SolTimer : public kivObject {};

class SolArcadeStandingsDialog : public kivView {};

}  // namespace sol
