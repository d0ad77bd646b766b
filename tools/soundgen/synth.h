// A small additive synthesiser: instruments made of sine partials with their
// own loudness and decay, a few noise drums, all mixed into one mono track.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr long kSampleRate = 22050;

enum class Instrument {
  Piano,
  ElectricPiano,
  Guitar,
  Bass,
  UprightBass,
  Pad,
  Strings,
  Pizzicato,
  Bell,
  Vibes,
  Marimba,
  Organ,
  Lead,
  Flute,
  Reed,
  Kick,
  Snare,
  Hat,
  OpenHat,
  Rim,
  Brush,
  Shaker,
};

// A small deterministic random source (xorshift), seeded by the recipes.
class Rng {
 public:
  explicit Rng(uint32_t seed) : m_nState(seed * 2654435761u + 0x9E3779B9u) {
    if (m_nState == 0) m_nState = 1;
    for (int i = 0; i < 4; ++i) Next();
  }
  uint32_t Next() {
    m_nState ^= m_nState << 13;
    m_nState ^= m_nState >> 17;
    m_nState ^= m_nState << 5;
    return m_nState;
  }
  // 0 .. limit - 1.
  int Below(int limit) { return limit <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(limit)); }
  // 0 .. 1.
  double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
  // -1 .. 1.
  double Signed() { return Unit() * 2.0 - 1.0; }

 private:
  uint32_t m_nState;
};

// One mono track. A looping track folds whatever sounds past its end back onto
// its start, so it repeats without a seam; another track simply grows.
class Track {
 public:
  Track(double seconds, bool loop, uint32_t noiseSeed = 1);

  // A note of a pitched instrument: start and length in seconds, pitch as a
  // MIDI note number (60 is middle C, fractions allowed), velocity 0..1.
  void AddNote(Instrument instrument, double start, double length, double pitch, double velocity);
  // A drum hit at start (seconds), velocity 0..1.
  void AddDrum(Instrument drum, double start, double velocity);

  // Scales everything so that the loudest sample is peak; a silent track
  // stays silent.
  void Normalize(float peak);
  // Fades the last seconds out (for tracks that end).
  void FadeOut(double seconds);

  const std::vector<float>& Samples() const { return m_aSamples; }
  size_t Length() const { return m_nLength; }

 private:
  float& At(long index);
  void AddTone(double start, double length, double freq, double velocity, Instrument instrument);

  std::vector<float> m_aSamples;
  size_t m_nLength;
  bool m_bLoop;
  Rng m_oNoise;
};

double MidiToFrequency(double pitch);

}  // namespace soundgen
