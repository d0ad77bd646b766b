// Makes small Ogg Vorbis files for sound tests and benchmarks, encoded with
// libvorbisenc: a plain sine tone, or a busier signal (three tones and noise)
// whose bit rate is closer to that of real music.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "tools/common/oggencode.h"

struct OggToneSpec {
  double seconds = 0.5;
  long rate = 44100;
  int channels = 2;
  float quality = 0.1f;  // libvorbisenc's VBR quality, -0.1 to 1.0
  bool busy = false;     // three tones and noise instead of one sine
};

// Returns the whole Ogg Vorbis file; empty when the encoder refuses the setup.
inline std::string MakeOggTone(const OggToneSpec& spec) {
  const long total = static_cast<long>(spec.seconds * static_cast<double>(spec.rate));
  uint32_t noise = 1;
  return EncodeOggVorbis(spec.channels, spec.rate, spec.quality, 12345, total,
                         [&](float** buffer, long first, long count) {
                           for (long i = 0; i < count; ++i) {
                             double t = static_cast<double>(first + i) / static_cast<double>(spec.rate);
                             double v = 0.3 * std::sin(2.0 * M_PI * 440.0 * t);
                             if (spec.busy) {
                               noise = noise * 1103515245u + 12345u;
                               double r = static_cast<double>((noise >> 16) & 0x7fff) / 32768.0 - 0.5;
                               v = 0.2 * std::sin(2.0 * M_PI * 220.0 * t) + 0.15 * std::sin(2.0 * M_PI * 330.5 * t) +
                                   0.1 * std::sin(2.0 * M_PI * 1234.0 * t) + 0.2 * r;
                             }
                             for (int c = 0; c < spec.channels; ++c)
                               buffer[c][i] = static_cast<float>(c == 0 ? v : 0.8 * v);
                           }
                         });
}
