// Writes and plays short songs: a chord progression, a bass line, an
// accompaniment, a melody built from a repeated rhythm motif, and drums, in
// one of a few named styles. The same style and seed always give the same
// song.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

bool IsSongStyle(const std::string& style);

// The song's samples at kSampleRate, peak 0.7. A looping song is a whole
// number of bars whose end leads back into its start; another song ends on
// the home chord and fades out.
std::vector<float> ComposeSong(const std::string& style, uint32_t seed, bool loop);

}  // namespace soundgen
