// selvo-tool piles --pack DIR OUT.png: one pile of each disposition laid
// out with the game's pile code, turned and labelled, drawn as a PNG.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// 0 when written, 1 for a pack the card sprites cannot use or a PNG that
// cannot be written, 2 for a bad command line.
int RunPilesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
