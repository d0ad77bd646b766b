// selvo-tool play-sound and play-tune: play one of the bonus program's sound
// effects or tunes on the default sound device, so that a person can hear it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args after the command word: FOLDER N for an effect; FOLDER N [--mode M]
// for a tune (mode 0 once, 1 on through the playlist, 2 again and again, the
// default, until the tool is stopped). Gives the exit code: 0 when it played,
// 1 when there is no device or the file does not play, 2 for a bad command
// line.
int RunPlaySoundCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPlayTuneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
