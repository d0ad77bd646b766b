// selvo-tool profile FILE dump|add-player NAME|set FIELD VALUE: shows and
// edits a Selvo Solitaire profile file ("PROFILES/00050000.bin"); a missing
// file is a new profile. FIELD is one of the current player's numbers
// (level, money, bonus-game, card-back, music-volume, sound-volume,
// quick-play, story-total, mode).
#pragma once

#include <ostream>
#include <string>
#include <vector>

int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
