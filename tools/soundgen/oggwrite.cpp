/*
 * Passes a mono buffer to the shared Vorbis encoder, which fetches the samples block by block
 * through a callback.
 */
#include "tools/soundgen/oggwrite.h"

#include <cstdio>
#include <fstream>

#include "tools/common/oggencode.h"

namespace soundgen {

std::string EncodeOgg(const std::vector<float>& samples, long rate, float quality, uint32_t serial) {
  return EncodeOggVorbis(1, rate, quality, static_cast<int>(serial), static_cast<long>(samples.size()),
                         [&samples](float** buffer, long first, long count) {
                           // first is a position in samples, while i restarts at 0 on each call.
                           for (long i = 0; i < count; ++i) buffer[0][i] = samples[static_cast<size_t>(first + i)];
                         });
}


}  // namespace soundgen
