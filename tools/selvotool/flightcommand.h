// selvo-tool flight --pack DIR OUT.png: one card lifted, flown with a tilt,
// turned over on the way and settled, drawn with the game's card sprite as
// a strip of frames.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// 0 when written, 1 for a pack the card sprites cannot use or a PNG that
// cannot be written, 2 for a bad command line.
int RunFlightCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
