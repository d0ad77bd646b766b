// selvo-tool render-deal: the dealt table of a level as a picture.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// render-deal --game N --seed S OUT.png [--data DIR]: deals level (or bonus
// game) N from the built data tree with the seed, lets the deal's cards fly
// to their places with the game's pile views and card pictures, and writes
// the 800 x 600 table. 0 when written, 1 on a missing pattern or pack, 2 for
// a bad command line.
int RunRenderDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
