// Encodes mono sample buffers as Ogg Vorbis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The whole Ogg Vorbis file for samples in -1..1 at the given rate; serial is
// the Ogg stream's serial number. Empty when the encoder refuses the setup.
std::string EncodeOgg(const std::vector<float>& samples, long rate, float quality, uint32_t serial);

}  // namespace soundgen
