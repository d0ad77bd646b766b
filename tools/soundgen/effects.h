// The short sound effects: rollover ticks, chimes, the reward jingle and
// the opponents' revenge reactions (a pie, a boxing glove, an electric shock).
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// True when kind names an effect; needsIndex tells whether it takes a number.
bool IsEffectKind(const std::string& kind, bool* needsIndex);

// The effect's samples at kSampleRate. index picks the note of the ticks and
// chimes, so that neighbouring buttons sound different.
std::vector<float> MakeEffect(const std::string& kind, int index);

}  // namespace soundgen
