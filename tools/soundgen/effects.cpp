#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A small repeatable noise source, so every build makes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
  double Next() {
    m_state = m_state * 1664525u + 1013904223u;
    return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }

 private:
  uint32_t m_state;
};

// The revenge reactions' sounds; index picks one of the kind's variants.
std::vector<float> MakeReaction(const std::string& kind, int index) {
  std::vector<float> out;
  Noise noise(static_cast<uint32_t>(index + 1) * (kind == "pie" ? 3u : kind == "glove" ? 5u : 7u));
  if (kind == "pie") {
    // A soft wet splat: a burst of dull noise and a falling plop.
    const double length = 0.45 + 0.05 * index;
    out.resize(static_cast<size_t>(length * kSampleRate), 0.0f);
    double low = 0.0, phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
      const double t = static_cast<double>(n) / kSampleRate;
      low += 0.08 * (noise.Next() - low);
      const double freq = 260.0 - 180.0 * std::min(1.0, t / 0.25) + 20.0 * index;
      phase += 2 * kPi * freq / kSampleRate;
      const double env = std::exp(-t / 0.09) * std::min(1.0, t / 0.004);
      out[n] = static_cast<float>(env * (0.9 * low * 6.0 + 0.5 * std::sin(phase)));
    }
  } else if (kind == "glove") {
    // A padded punch: a deep falling thump with a short slap on top, and for
    // the later variants a little spring.
    const double length = 0.5 + 0.04 * index;
    out.resize(static_cast<size_t>(length * kSampleRate), 0.0f);
    double phase = 0.0, springPhase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
      const double t = static_cast<double>(n) / kSampleRate;
      const double freq = 150.0 * std::exp(-t / 0.08) + 45.0 + 4.0 * index;
      phase += 2 * kPi * freq / kSampleRate;
      double v = std::exp(-t / 0.12) * std::sin(phase) + 0.6 * std::exp(-t / 0.01) * noise.Next();
      if (index >= 3) {
        springPhase += 2 * kPi * (420.0 + 60.0 * std::sin(2 * kPi * 9.0 * t)) / kSampleRate;
        v += 0.3 * std::exp(-t / 0.2) * std::sin(springPhase) * std::min(1.0, t / 0.05);
      }
      out[n] = static_cast<float>(v);
    }
  } else {
    // A crackling electric buzz that fizzles out.
    const double length = 0.7 + 0.1 * index;
    out.resize(static_cast<size_t>(length * kSampleRate), 0.0f);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
      const double t = static_cast<double>(n) / kSampleRate;
      phase += 2 * kPi * (110.0 + 15.0 * index) / kSampleRate;
      const double buzz = std::sin(phase) + 0.5 * std::sin(3 * phase) + 0.3 * std::sin(5 * phase);
      const double crackle = std::fabs(noise.Next()) > 0.93 ? noise.Next() : 0.0;
      const double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.15);
      out[n] = static_cast<float>(env * (0.5 * buzz + 0.8 * crackle));
    }
  }
  Normalize(out, 0.6f);
  return out;
}

// Under water: index 0 a run of rising bubbles (the Go Fish sign goes up),
// 1 one bubble (a press), 2 a splash with bubbles (a fish turns into a
// card), 3 a soft plop (a card arrives), 4 bubbles falling (the sign goes
// down). Each bubble is a short sine whose pitch glides up, as a real one
// rings while it rises.
std::vector<float> Bubbles(int index) {
  struct Run {
    int count;
    double spacing, from, rise, length;
  };
  static constexpr Run kRuns[5] = {{6, 0.06, 380, 1.6, 0.07}, {1, 0.0, 620, 1.8, 0.06}, {5, 0.05, 300, 1.7, 0.08},
                                   {1, 0.0, 240, 1.4, 0.09}, {6, 0.06, 700, 0.6, 0.07}};
  const Run& run = kRuns[std::clamp(index, 0, 4)];
  const double total = run.count * run.spacing + run.length + 0.25;
  std::vector<float> out(static_cast<size_t>(total * kSampleRate), 0.0f);
  Noise noise(static_cast<uint32_t>(index + 41));
  if (index == 2) {
    // The splash: a burst of soft noise.
    double low = 0.0;
    for (size_t n = 0; n < static_cast<size_t>(0.25 * kSampleRate); ++n) {
      const double t = static_cast<double>(n) / kSampleRate;
      low += 0.25 * (noise.Next() - low);
      out[n] += static_cast<float>(low * std::exp(-t * 14.0) * 1.5);
    }
  }
  for (int b = 0; b < run.count; ++b) {
    const double start = 0.03 + b * run.spacing;
    const double from = run.from * (1.0 + 0.15 * noise.Next()) * (index == 4 ? 1.0 - 0.08 * b : 1.0 + 0.06 * b);
    double phase = 0.0;
    const long first = std::lround(start * kSampleRate);
    const long samples = std::lround(run.length * kSampleRate);
    for (long n = 0; n < samples && first + n < static_cast<long>(out.size()); ++n) {
      const double t = static_cast<double>(n) / kSampleRate;
      const double f = from * (1.0 + (run.rise - 1.0) * t / run.length);
      phase += 2.0 * kPi * f / kSampleRate;
      const double env = std::sin(kPi * t / run.length);
      out[static_cast<size_t>(first + n)] += static_cast<float>(std::sin(phase) * env * env * 0.6);
    }
  }
  Normalize(out, 0.5f);
  return out;
}

}  // namespace

bool IsEffectKind(const std::string& kind, bool* needsIndex) {
  bool indexed = kind == "tick" || kind == "chime" || kind == "pie" || kind == "glove" || kind == "shock" ||
                 kind == "swish" || kind == "fanfare" || kind == "sparkle" || kind == "coin" || kind == "firework" ||
                 kind == "call" || kind == "troll" || kind == "buzz" || kind == "battle" ||
                 kind == "bubbles";
  if (needsIndex) *needsIndex = indexed;
  return indexed || kind == "jingle" || kind == "shuffle" || kind == "aces";
}

namespace {

// A card sliding over the table: filtered noise that swells and fades;
// index 0 a quick slide, 1 a longer one, 2 a soft slap at its end too.
std::vector<float> Swish(int index) {
  Noise noise(static_cast<uint32_t>(index + 11));
  const double length = index == 1 ? 0.32 : 0.2;
  std::vector<float> out(static_cast<size_t>((length + 0.05) * kSampleRate), 0.0f);
  double low = 0.0, band = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double env = t < length ? std::sin(kPi * t / length) : 0.0;
    low += 0.35 * (noise.Next() - low);
    band += 0.5 * (low - band);
    out[n] = static_cast<float>((low - band) * env * env);
  }
  if (index == 2) AddPing(out, length - 0.03, 140.0, 0.25, {{1.0, 1.0, 0.015}, {2.6, 0.5, 0.006}});
  Normalize(out, 0.45f);
  return out;
}

// A track cut to at most the seconds, its last fade seconds faded out, at
// the effects' common loudness.
std::vector<float> Closed(std::vector<float> out, double seconds, double fade) {
  out.resize(std::min(out.size(), static_cast<size_t>(seconds * kSampleRate)));
  const size_t steps = static_cast<size_t>(fade * kSampleRate);
  for (size_t i = 0; i < steps && i < out.size(); ++i)
    out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
  Normalize(out, 0.7f);
  return out;
}

// A level won: a rising brass-like call on bells and vibes; the index picks
// one of three calls, each a little grander.
std::vector<float> Fanfare(int index) {
  static const int calls[3][5] = {{67, 72, 76, 79, 84}, {65, 69, 72, 77, 81}, {60, 67, 72, 76, 84}};
  const int* notes = calls[std::clamp(index, 0, 2)];
  Track track(0.1, false, static_cast<uint32_t>(index + 3));
  for (int i = 0; i < 4; ++i) track.AddNote(Instrument::Vibes, 0.12 * i, 0.25, notes[i], 0.6);
  for (int i = 0; i < 3; ++i) track.AddNote(Instrument::Bell, 0.5, 1.2, notes[2 + i], 0.5);
  track.AddNote(Instrument::Strings, 0.5, 1.2, notes[0] - 12, 0.4);
  return Closed(track.Samples(), 2.2, 0.4);
}

// Three aces laid on one meld: three bright knocks climbing a major chord
// (one for each ace), then a held chord over them.
std::vector<float> Aces() {
  static const int notes[4] = {72, 76, 79, 84};
  Track track(0.1, false, 41);
  for (int i = 0; i < 3; ++i) track.AddNote(Instrument::Bell, 0.16 * i, 0.3, notes[i], 0.7);
  for (int i = 0; i < 4; ++i) track.AddNote(Instrument::Vibes, 0.5, 1.0, notes[i], 0.4);
  return Closed(track.Samples(), 1.8, 0.3);
}

// Glittering pings that climb (a bonus, a pile effect, a pattern's magic);
// the index sets the key and the number of pings.
std::vector<float> Sparkle(int index) {
  std::vector<float> out;
  Noise noise(static_cast<uint32_t>(index + 31));
  const int pings = 5 + index % 4;
  for (int i = 0; i < pings; ++i) {
    const double pitch = 84 + (index % 5) + 2.0 * i + std::floor(noise.Next() * 2);
    AddPing(out, 0.045 * i, MidiToFrequency(pitch), 0.7, {{1.0, 1.0, 0.08}, {2.76, 0.3, 0.03}});
  }
  out.resize(static_cast<size_t>((0.045 * pings + 0.5) * kSampleRate), 0.0f);
  Normalize(out, 0.5f);
  return out;
}

// A coin on the counter: two bright metallic partials; index 1 rings longer.
std::vector<float> Coin(int index) {
  std::vector<float> out;
  const double f = MidiToFrequency(88 + 3 * (index % 3));
  AddPing(out, 0.0, f, 0.8, {{1.0, 1.0, 0.05}, {1.5, 0.6, 0.04}, {3.1, 0.2, 0.02}});
  AddPing(out, 0.07, f * 1.335, 0.8, {{1.0, 1.0, index == 1 ? 0.2 : 0.08}, {2.1, 0.3, 0.03}});
  out.resize(static_cast<size_t>((index == 1 ? 1.1 : 0.5) * kSampleRate), 0.0f);
  Normalize(out, 0.5f);
  return out;
}

// Fireworks: 0 a rocket's whistle and its bang, 1 a bang that rolls away,
// 2 the crackle of falling embers, 3 the whoosh of a rocket taking off.
std::vector<float> Firework(int index) {
  Noise noise(static_cast<uint32_t>(index + 41));
  const int kind = std::clamp(index, 0, 3);
  const double length = kind == 2 ? 1.4 : kind == 3 ? 0.9 : kind == 0 ? 1.8 : 1.3;
  std::vector<float> out(static_cast<size_t>(length * kSampleRate), 0.0f);
  const double bangAt = kind == 0 ? 0.7 : kind == 1 ? 0.0 : -1.0;
  double low = 0.0, lower = 0.0, phase = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double white = noise.Next();
    low += 0.2 * (white - low);
    lower += 0.04 * (white - lower);
    double v = 0.0;
    if (kind == 0 && t < bangAt) {
      // The whistle climbs as the rocket rises.
      phase += 2 * kPi * (900.0 + 1400.0 * t / bangAt) / kSampleRate;
      v += 0.25 * std::sin(phase) * std::min(1.0, t / 0.05) + 0.15 * low;
    }
    if (kind == 3) v += (white - low) * std::sin(kPi * t / length) * 0.8;
    if (bangAt >= 0 && t >= bangAt) {
      const double since = t - bangAt;
      v += lower * 6.0 * std::exp(-since / 0.25) + white * std::exp(-since / 0.03);
    }
    if (kind == 2 && noise.Next() > 0.994) v += noise.Next() * std::exp(-t / 0.8) * 3.0;
    out[n] = static_cast<float>(v);
  }
  Normalize(out, 0.6f);
  return out;
}

// An animal's call, by the Old Maid animals' order (cat, cow, dog, duck,
// goat, horse, mouse, pig, rooster, sheep): a voiced tone through a rough
// vowel, its pitch gliding as the animal's call does, repeated where the
// animal calls more than once.
std::vector<float> AnimalCall(int index) {
  struct Call {
    double from, to;  // pitch in Hz at the start and end of each sound
    double length;    // seconds of each sound
    int repeats;
    double buzz;      // how much of a rasp or a bleat's wobble
  };
  static constexpr Call kCalls[10] = {
      {520, 380, 0.55, 1, 0.1}, {120, 95, 1.0, 1, 0.2},  {300, 220, 0.16, 2, 0.3}, {480, 420, 0.14, 3, 0.6},
      {340, 320, 0.6, 1, 0.8},  {700, 300, 0.9, 1, 0.5}, {2600, 3000, 0.07, 3, 0.0}, {200, 150, 0.22, 2, 0.9},
      {500, 760, 0.9, 1, 0.3},  {400, 380, 0.7, 1, 0.9},
  };
  const Call& call = kCalls[std::clamp(index, 0, 9)];
  Noise noise(static_cast<uint32_t>(index + 51));
  const double gap = 0.08;
  std::vector<float> out(static_cast<size_t>((call.repeats * (call.length + gap) + 0.05) * kSampleRate), 0.0f);
  double phase = 0.0, low = 0.0;
  for (int r = 0; r < call.repeats; ++r) {
    const size_t start = static_cast<size_t>(r * (call.length + gap) * kSampleRate);
    const size_t count = static_cast<size_t>(call.length * kSampleRate);
    for (size_t n = 0; n < count && start + n < out.size(); ++n) {
      const double t = static_cast<double>(n) / kSampleRate, u = t / call.length;
      const double wobble = 1.0 + call.buzz * 0.04 * std::sin(2 * kPi * 28 * t);
      const double f = (call.from + (call.to - call.from) * u) * wobble;
      phase += 2 * kPi * f / kSampleRate;
      // A few harmonics make a voice of the tone; the noise a rasp.
      double v = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
      low += 0.3 * (noise.Next() - low);
      v += call.buzz * 0.6 * low;
      const double env = std::min(1.0, t / 0.02) * std::min(1.0, (call.length - t) / 0.05);
      out[start + n] = static_cast<float>(v * env);
    }
  }
  Normalize(out, 0.55f);
  return out;
}

// The troll: 0 and 1 a low chuckle and a grumble, 2 the smoke that hides a
// character, 3 the smoke that brings it back.
std::vector<float> Troll(int index) {
  Noise noise(static_cast<uint32_t>(index + 61));
  const int kind = std::clamp(index, 0, 3);
  const double length = kind < 2 ? 0.8 : 0.6;
  std::vector<float> out(static_cast<size_t>(length * kSampleRate), 0.0f);
  double phase = 0.0, low = 0.0, band = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate, u = t / length;
    double v = 0.0;
    if (kind < 2) {
      // "Heh heh heh" or a falling "hrrmm": a low voice chopped or gliding.
      const double f = kind == 0 ? 110.0 : 140.0 - 60.0 * u;
      phase += 2 * kPi * f / kSampleRate;
      const double gate = kind == 0 ? (std::fmod(t, 0.2) < 0.12 ? 1.0 : 0.0) : 1.0;
      v = (std::sin(phase) + 0.6 * std::sin(2 * phase) + 0.4 * std::sin(3 * phase)) * gate;
      v *= std::sin(kPi * u);
    } else {
      // A puff: noise swelling then fading, brighter on the way back.
      low += (kind == 2 ? 0.08 : 0.2) * (noise.Next() - low);
      band += 0.5 * (low - band);
      v = (low - (kind == 2 ? 0.0 : band)) * std::sin(kPi * u) * std::sin(kPi * u);
    }
    out[n] = static_cast<float>(v);
  }
  Normalize(out, 0.55f);
  return out;
}

// A click that does nothing: a short low double buzz.
std::vector<float> Buzz(int index) {
  std::vector<float> out(static_cast<size_t>(0.22 * kSampleRate), 0.0f);
  const double f = 150.0 + 20.0 * (index % 3);
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double gate = t < 0.08 || (t > 0.12 && t < 0.2) ? 1.0 : 0.0;
    out[n] = static_cast<float>((std::fmod(t * f, 1.0) < 0.5 ? 1.0 : -1.0) * gate * 0.5);
  }
  Normalize(out, 0.4f);
  return out;
}

// War's battlefield: 0 a tank's shot, 1 an explosion, 2 a unit's engine
// driving in, 3 a bugle's rising call (a won game), 4 its falling call (a
// lost one), 5 and 6 a helicopter's rotor passing, slower and faster, 7 a
// radio's crackle, 8 a falling whistle.
std::vector<float> Battle(int index) {
  Noise noise(static_cast<uint32_t>(index + 71));
  const int kind = std::clamp(index, 0, 8);
  static constexpr double kLength[9] = {0.5, 1.2, 1.6, 1.4, 1.4, 2.0, 2.0, 0.9, 1.0};
  const double length = kLength[kind];
  std::vector<float> out(static_cast<size_t>(length * kSampleRate), 0.0f);
  double phase = 0.0, low = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate, u = t / length;
    double v = 0.0;
    switch (kind) {
      case 0:
      case 1: {
        // A crack (or a boom) of low noise with a quick attack and a long tail.
        low += (kind == 0 ? 0.25 : 0.06) * (noise.Next() - low);
        const double decay = std::exp(-t * (kind == 0 ? 12.0 : 3.5));
        v = (low + (t < 0.02 ? noise.Next() * 0.5 : 0.0)) * decay;
        break;
      }
      case 2:
        // An engine: a low throbbing tone with noise, fading in and out.
        phase += 2 * kPi * (45.0 + 10.0 * std::sin(2 * kPi * 6 * t)) / kSampleRate;
        low += 0.1 * (noise.Next() - low);
        v = (0.6 * std::sin(phase) + 0.4 * low) * std::sin(kPi * u);
        break;
      case 3:
      case 4: {
        // A bugle: four notes up (or down) a major arpeggio.
        static constexpr double kNotes[4] = {0, 4, 7, 12};
        const int note = std::min(3, static_cast<int>(u * 4));
        const double pitch = 60 + (kind == 3 ? kNotes[note] : 12 - kNotes[note]);
        phase += 2 * kPi * MidiToFrequency(pitch) / kSampleRate;
        const double inNote = u * 4 - note;
        v = (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase)) *
            std::min(1.0, inNote * 20) * std::min(1.0, (1 - inNote) * 10);
        break;
      }
      case 5:
      case 6: {
        // Rotor blades chopping the air, coming near and going away.
        const double rate = kind == 5 ? 9.0 : 13.0;
        low += 0.15 * (noise.Next() - low);
        const double chop = std::pow(std::fabs(std::sin(kPi * rate * t)), 6.0);
        v = low * chop * std::sin(kPi * u);
        break;
      }
      case 7:
        // A radio's crackle: bursts of noise.
        v = (std::fmod(t, 0.15) < 0.08 ? noise.Next() : 0.0) * std::sin(kPi * u) * 0.6;
        break;
      default:
        // A whistle falling through an octave.
        phase += 2 * kPi * (1400.0 - 700.0 * u) / kSampleRate;
        v = std::sin(phase) * std::sin(kPi * u);
        break;
    }
    out[n] = static_cast<float>(v);
  }
  Normalize(out, 0.55f);
  return out;
}

}  // namespace

std::vector<float> MakeEffect(const std::string& kind, int index) {
  if (kind == "pie" || kind == "glove" || kind == "shock") return MakeReaction(kind, index);
  if (kind == "swish") return Swish(index);
  if (kind == "fanfare") return Fanfare(index);
  if (kind == "aces") return Aces();
  if (kind == "sparkle") return Sparkle(index);
  if (kind == "coin") return Coin(index);
  if (kind == "firework") return Firework(index);
  if (kind == "call") return AnimalCall(index);
  if (kind == "troll") return Troll(index);
  if (kind == "buzz") return Buzz(index);
  if (kind == "battle") return Battle(index);
  if (kind == "bubbles") return Bubbles(index);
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
