// Decodes whole Ogg Vorbis sounds for the data tests and measures them.
#pragma once

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  double seconds = 0;
  int peak = 0;       // largest sample magnitude, of 32768
  double rms = 0;     // of 1.0 at full scale
};

// Decodes a whole opened stream and closes it.
inline Decoded DecodeAll(OggVorbis_File& vorbis) {
  Decoded d;
  vorbis_info* info = ov_info(&vorbis, -1);
  d.channels = info ? info->channels : 0;
  d.rate = info ? info->rate : 0;
  char buffer[8192];
  long long frames = 0;
  double sum = 0;
  d.ok = d.channels > 0 && d.rate > 0;
  for (;;) {
    int section = 0;
    long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got < 0) d.ok = false;
    if (got <= 0) break;
    for (long i = 0; i + 1 < got; i += 2) {
      int s = static_cast<int16_t>(static_cast<uint8_t>(buffer[i]) | (static_cast<uint8_t>(buffer[i + 1]) << 8));
      d.peak = std::max(d.peak, std::abs(s));
      sum += static_cast<double>(s) * s;
    }
    frames += got / 2;
  }
  ov_clear(&vorbis);
  if (d.ok && frames > 0) {
    d.seconds = static_cast<double>(frames) / d.channels / static_cast<double>(d.rate);
    d.rms = std::sqrt(sum / static_cast<double>(frames)) / 32768.0;
  }
  return d;
}

inline Decoded DecodeBytes(const uint8_t* data, int32_t size) {
  FILE* file = data && size > 0 ? fmemopen(const_cast<uint8_t*>(data), static_cast<size_t>(size), "rb") : nullptr;
  OggVorbis_File vorbis;
  if (!file) return {};
  if (ov_open(file, &vorbis, nullptr, 0) < 0) {
    std::fclose(file);
    return {};
  }
  return DecodeAll(vorbis);  // ov_clear closes the file
}
