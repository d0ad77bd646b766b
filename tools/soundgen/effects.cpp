#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A struck tone: partials {ratio, loudness, decay in seconds}, a 1 ms attack.
struct Ping {
  double ratio, amplitude, decay;
};

void AddPing(std::vector<float>& out, double start, double freq, double gain, std::initializer_list<Ping> partials) {
  const long first = std::lround(start * kSampleRate);
  for (const Ping& p : partials) {
    double f = freq * p.ratio;
    if (f > 0.45 * kSampleRate) continue;
    long count = std::lround(p.decay * 7.0 * kSampleRate);
    if (first + count > static_cast<long>(out.size())) out.resize(static_cast<size_t>(first + count), 0.0f);
    for (long n = 0; n < count; ++n) {
      double t = static_cast<double>(n) / kSampleRate;
      double env = std::exp(-t / p.decay) * std::min(1.0, t / 0.001);
      out[static_cast<size_t>(first + n)] += static_cast<float>(gain * p.amplitude * env * std::sin(2 * kPi * f * t));
    }
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0f)
    for (float& s : samples) s *= peak / loudest;
}

// Neighbouring buttons take neighbouring notes of a major pentatonic scale,
// so running the pointer along a row plays a little tune.
double ButtonNote(int index) {
  static const int pentatonic[5] = {0, 2, 4, 7, 9};
  int i = index < 0 ? 0 : index;
  return 76.0 + pentatonic[i % 5] + 12 * ((i / 5) % 2);
}

}  // namespace

bool IsEffectKind(const std::string& kind, bool* needsIndex) {
  bool indexed = kind == "tick" || kind == "chime";
  if (needsIndex) *needsIndex = indexed;
  return indexed || kind == "jingle" || kind == "shuffle";
}

std::vector<float> MakeEffect(const std::string& kind, int index) {
  std::vector<float> out;
  if (kind == "tick") {
    // A soft wooden tick: a short high tone and its overtone.
    double f = MidiToFrequency(ButtonNote(index));
    AddPing(out, 0.0, f, 1.0, {{1.0, 1.0, 0.018}, {2.0, 0.35, 0.008}, {3.9, 0.2, 0.004}});
    out.resize(static_cast<size_t>(0.12 * kSampleRate), 0.0f);
    Normalize(out, 0.5f);
  } else if (kind == "chime") {
    // A small glassy chime a fifth above the tick.
    double f = MidiToFrequency(ButtonNote(index) + 7);
    AddPing(out, 0.0, f, 1.0, {{1.0, 1.0, 0.12}, {2.76, 0.35, 0.05}, {5.4, 0.15, 0.025}});
    out.resize(static_cast<size_t>(0.6 * kSampleRate), 0.0f);
    Normalize(out, 0.5f);
  } else if (kind == "jingle") {
    // The reward: a quick rising arpeggio of bells and a shimmering chord.
    Track track(0.1, false, 7);
    const int notes[5] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) track.AddNote(Instrument::Bell, 0.08 * i, 0.3, notes[i], 0.6 + 0.08 * i);
    for (int n : {84, 88, 91, 96}) track.AddNote(Instrument::Vibes, 0.45, 0.9, n, 0.35);
    track.AddNote(Instrument::Bell, 0.45, 0.9, 60, 0.5);
    for (int i = 0; i < 6; ++i) track.AddNote(Instrument::Bell, 0.5 + 0.06 * i, 0.1, 96 + (i % 3) * 4, 0.18);
    out = track.Samples();
    out.resize(std::min(out.size(), static_cast<size_t>(2.0 * kSampleRate)));
    // End in silence, never cut off in the middle of a ring.
    size_t fade = static_cast<size_t>(0.3 * kSampleRate);
    for (size_t i = 0; i < fade && i < out.size(); ++i)
      out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
    Normalize(out, 0.7f);
  } else if (kind == "shuffle") {
    // A riffle: the cards of two halves flick past the thumbs, quicker
    // towards the middle, then the deck squares up with a soft knock.
    uint32_t noise = 0x2545F491u;
    auto white = [&noise]() {
      noise = noise * 1664525u + 1013904223u;
      return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    };
    out.assign(static_cast<size_t>(0.9 * kSampleRate), 0.0f);
    double at = 0.02;
    for (int flick = 0; flick < 40; ++flick) {
      const double gap = 0.022 - 0.010 * std::sin(kPi * flick / 40.0);
      const long first = std::lround(at * kSampleRate);
      const long length = std::lround(0.006 * kSampleRate);
      double low = 0.0;
      for (long n = 0; n < length && first + n < static_cast<long>(out.size()); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        low += 0.45 * (white() - low);  // a little dull, like card stock
        const double loudness = 0.6 + 0.1 * ((flick * 7) % 5);
        out[static_cast<size_t>(first + n)] += static_cast<float>(low * std::exp(-t / 0.0015) * loudness);
      }
      at += gap;
    }
    AddPing(out, at + 0.05, 110.0, 0.5, {{1.0, 1.0, 0.02}, {2.3, 0.4, 0.01}});
    Normalize(out, 0.55f);
  }
  return out;
}

}  // namespace soundgen
