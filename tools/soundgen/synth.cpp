/*
 * Turns notes and drum hits into samples, adding each one to whatever the track already holds.
 * AddNote converts the pitch to a frequency for AddTone, which looks up the instrument's voice and
 * sums one enveloped sine per partial; AddDrum builds its hits from sines and noise instead. Both
 * write through At, which folds a position back into a looping track or grows any other. Sums may
 * pass 1.0 while mixing, so Normalize belongs after the last note.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One sine partial: frequency ratio to the note, loudness, and the time in
// seconds in which it falls to 1/e (0: held while the note is held).
struct Partial {
  float ratio;
  float amplitude;
  float decay;
};

// The tables in VoiceOf fill these fields by position, so a new or moved field means changing each
// table.
struct Voice {
  std::vector<Partial> partials;
  float attack;      // seconds to full loudness
  float release;     // seconds to silence after the note ends
  bool damped;       // the note's end stops a decaying sound (piano, guitar)
  float gain;
  // For the piano's eighth partial, B = 0.0004 and k = 8 give sqrt(1 + 0.0256), about 1.013, so it
  // sounds at about 8.1 times the note.
  float inharmonic;  // string stiffness: partial k is raised by sqrt(1 + B k^2)
  float vibratoDepth;
  float vibratoRate;
  // Seconds over which the vibrato grows from nothing to its full depth, not a wait before it
  // starts.
  float vibratoDelay;
  float tremolo;     // loudness wobble depth at 5 Hz
  bool highDecayFaster;  // high notes of struck instruments die away sooner
};

const Voice& VoiceOf(Instrument instrument) {
  static const Voice piano{{{1, 1.0f, 1.6f}, {2, 0.55f, 1.1f}, {3, 0.3f, 0.8f}, {4, 0.22f, 0.6f},
                            {5, 0.12f, 0.45f}, {6, 0.08f, 0.35f}, {7, 0.05f, 0.3f}, {8, 0.03f, 0.25f}},
                           0.004f, 0.12f, true, 0.9f, 0.0004f, 0, 0, 0, 0, true};
  static const Voice electricPiano{{{1, 1.0f, 1.8f}, {2, 0.35f, 0.7f}, {3, 0.12f, 0.35f}, {7, 0.08f, 0.06f}},
                                   0.003f, 0.15f, true, 0.9f, 0, 0, 0, 0, 0.15f, true};
  static const Voice guitar{{{1, 1.0f, 1.2f}, {2, 0.6f, 0.8f}, {3, 0.4f, 0.55f}, {4, 0.25f, 0.4f},
                             {5, 0.15f, 0.3f}, {6, 0.1f, 0.22f}, {8, 0.05f, 0.15f}},
                            0.003f, 0.08f, true, 0.8f, 0.0002f, 0, 0, 0, 0, true};
  static const Voice bass{{{1, 1.0f, 1.4f}, {2, 0.45f, 0.8f}, {3, 0.2f, 0.45f}, {4, 0.08f, 0.3f}},
                          0.006f, 0.06f, true, 1.0f, 0, 0, 0, 0, 0, false};
  static const Voice uprightBass{{{1, 1.0f, 0.9f}, {2, 0.6f, 0.5f}, {3, 0.2f, 0.3f}, {4, 0.06f, 0.2f}},
                                 0.01f, 0.08f, true, 1.0f, 0, 0, 0, 0, 0, false};
  static const Voice pad{{{1, 1.0f, 0}, {1.004f, 0.6f, 0}, {2, 0.4f, 0}, {3, 0.2f, 0}, {4, 0.1f, 0}, {5, 0.05f, 0}},
                         0.45f, 0.7f, false, 0.35f, 0, 0.002f, 0.3f, 0, 0, false};
  static const Voice strings{{{1, 1.0f, 0}, {2, 0.5f, 0}, {3, 0.33f, 0}, {4, 0.25f, 0}, {5, 0.2f, 0},
                              {6, 0.15f, 0}, {7, 0.1f, 0}, {8, 0.07f, 0}},
                             0.12f, 0.25f, false, 0.45f, 0, 0.005f, 5.5f, 0.25f, 0, false};
  static const Voice pizzicato{{{1, 1.0f, 0.35f}, {2, 0.5f, 0.25f}, {3, 0.25f, 0.15f}, {4, 0.1f, 0.1f}},
                               0.003f, 0.05f, true, 0.9f, 0, 0, 0, 0, 0, true};
  static const Voice bell{{{1, 1.0f, 2.4f}, {2, 0.4f, 1.6f}, {2.76f, 0.35f, 1.1f}, {4.07f, 0.2f, 0.7f},
                           {5.4f, 0.12f, 0.45f}},
                          0.002f, 0.8f, false, 0.6f, 0, 0, 0, 0, 0, true};
  static const Voice vibes{{{1, 1.0f, 1.8f}, {4, 0.25f, 0.4f}, {10, 0.04f, 0.08f}},
                           0.002f, 0.3f, true, 0.8f, 0, 0, 0, 0, 0.3f, true};
  static const Voice marimba{{{1, 1.0f, 0.5f}, {4, 0.35f, 0.1f}, {10, 0.08f, 0.03f}},
                             0.002f, 0.1f, false, 0.9f, 0, 0, 0, 0, 0, true};
  static const Voice organ{{{0.5f, 0.4f, 0}, {1, 1.0f, 0}, {2, 0.6f, 0}, {3, 0.35f, 0}, {4, 0.25f, 0},
                            {6, 0.12f, 0}, {8, 0.08f, 0}},
                           0.01f, 0.06f, false, 0.45f, 0, 0, 0, 0, 0.08f, false};
  static const Voice lead{{{1, 1.0f, 0}, {3, 0.33f, 0}, {5, 0.2f, 0}, {7, 0.14f, 0}, {9, 0.1f, 0}},
                          0.02f, 0.1f, false, 0.5f, 0, 0.006f, 5.0f, 0.2f, 0, false};
  static const Voice flute{{{1, 1.0f, 0}, {2, 0.22f, 0}, {3, 0.08f, 0}},
                           0.06f, 0.12f, false, 0.7f, 0, 0.006f, 5.0f, 0.2f, 0.04f, false};
  static const Voice reed{{{1, 0.8f, 0}, {2, 0.7f, 0}, {3, 0.5f, 0}, {4, 0.3f, 0}, {5, 0.2f, 0}, {6, 0.1f, 0}},
                          0.03f, 0.1f, false, 0.45f, 0, 0.008f, 5.5f, 0.15f, 0.05f, false};
  switch (instrument) {
    case Instrument::Piano: return piano;
    case Instrument::ElectricPiano: return electricPiano;
    case Instrument::Guitar: return guitar;
    case Instrument::Bass: return bass;
    case Instrument::UprightBass: return uprightBass;
    case Instrument::Pad: return pad;
    case Instrument::Strings: return strings;
    case Instrument::Pizzicato: return pizzicato;
    case Instrument::Bell: return bell;
    case Instrument::Vibes: return vibes;
    case Instrument::Marimba: return marimba;
    case Instrument::Organ: return organ;
    case Instrument::Lead: return lead;
    case Instrument::Flute: return flute;
    case Instrument::Reed: return reed;
    // Drums have no partials; one passed to AddNote sounds as a piano.
    default: return piano;
  }
}

// A sine table with a guard entry, read with a 32-bit phase.
constexpr int kTableBits = 12;
// 4096 steps to the cycle: the top 12 bits of a phase pick the entry, the low 20 bits the place
// between two entries.
constexpr int kTableSize = 1 << kTableBits;

const float* SineTable() {
  static float table[kTableSize + 1];
  static bool ready = false;
  if (!ready) {
    // Runs to kTableSize inclusive, so that SineAt can read index + 1 at the last step, 4095,
    // without a wrap test.
    for (int i = 0; i <= kTableSize; ++i) table[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    ready = true;
  }
  return table;
}

inline float SineAt(uint32_t phase) {
  const float* table = SineTable();
  uint32_t index = phase >> (32 - kTableBits);
  float frac = static_cast<float>(phase & ((1u << (32 - kTableBits)) - 1)) / static_cast<float>(1u << (32 - kTableBits));
  return table[index] + (table[index + 1] - table[index]) * frac;
}

// A full cycle is 2^32, so the unsigned phase wraps by itself. 440 Hz gives 440 / 22050 * 2^32, a
// step of 85,704,562. The frequency must be at least 0 and below the sample rate to fit.
inline uint32_t PhaseStep(double freq) {
  return static_cast<uint32_t>(freq / static_cast<double>(kSampleRate) * 4294967296.0);
}

}  // namespace

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 and 60 about 261.6.
double MidiToFrequency(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

Track::Track(double seconds, bool loop, uint32_t noiseSeed)
    : m_nLength(static_cast<size_t>(std::lround(seconds * kSampleRate))), m_bLoop(loop), m_oNoise(noiseSeed) {
  // At takes positions modulo the length, so a length of zero would divide by zero there.
  if (m_nLength == 0) m_nLength = 1;
  m_aSamples.assign(m_nLength, 0.0f);
}

// In a ten-second loop of 220,500 samples, index 220,600 lands on 100. A track that doesn't loop
// is extended with silence, while m_nLength keeps the length asked for. The index must not be
// negative, and the reference holds only until the next call, which may move the samples.
float& Track::At(long index) {
  if (m_bLoop) return m_aSamples[static_cast<size_t>(index) % m_nLength];
  if (static_cast<size_t>(index) >= m_aSamples.size()) m_aSamples.resize(static_cast<size_t>(index) + 1, 0.0f);
  return m_aSamples[static_cast<size_t>(index)];
}

void Track::AddNote(Instrument instrument, double start, double length, double pitch, double velocity) {
  AddTone(start, length, MidiToFrequency(pitch), velocity, instrument);
}

void Track::AddTone(double start, double length, double freq, double velocity, Instrument instrument) {
  const Voice& voice = VoiceOf(instrument);
  if (start < 0) start = 0;
  const long first = std::lround(start * kSampleRate);
  const double nyquistGuard = 0.45 * kSampleRate;
  double decayScale = 1.0;
  // Scales decay times by the square root of 262 / freq: half as long at 1048 Hz, twice as long at
  // 65.5 Hz, where the upper limit begins.
  if (voice.highDecayFaster) decayScale = std::clamp(std::pow(262.0 / freq, 0.5), 0.3, 2.0);
  const double held = std::max(length, 0.01);
  for (const Partial& p : voice.partials) {
    double k = p.ratio;
    double f = freq * k * std::sqrt(1.0 + voice.inharmonic * k * k);
    // Partials at or above 9922.5 Hz are left out; past half the sample rate, 11,025 Hz, they
    // would fold back as false lower tones.
    if (f >= nyquistGuard) continue;
    double amplitude = p.amplitude * voice.gain * velocity;
    // How long this partial sounds.
    double end = held + voice.release;
    double decayPerSample = 1.0;
    if (p.decay > 0) {
      double tau = p.decay * decayScale;
      decayPerSample = std::exp(-1.0 / (tau * kSampleRate));
      // Time until amplitude * exp(-t / tau) falls to 0.0001. Amplitude 0.9 and tau 1.6 give 1.6 *
      // ln(9000), about 14.6 seconds. A partial that starts at or below 0.0001 gets zero and adds
      // nothing.
      double audible = tau * std::log(amplitude / 1e-4 > 1 ? amplitude / 1e-4 : 1.0);
      // A damped voice ends at the release's end or at silence, whichever comes first; an undamped
      // one ignores the note's length.
      end = voice.damped ? std::min(end, audible) : audible;
    }
    const long count = std::lround(end * kSampleRate);
    // At least one sample, since attack, release and vibratoDelay are divisors below.
    const long attack = std::max(1L, std::lround(voice.attack * kSampleRate));
    const long heldSamples = std::lround(held * kSampleRate);
    const long release = std::max(1L, std::lround(voice.release * kSampleRate));
    const long vibratoDelay = std::max(1L, std::lround(voice.vibratoDelay * kSampleRate));
    const uint32_t step = PhaseStep(f);
    const uint32_t vibratoStep = PhaseStep(voice.vibratoRate);
    const uint32_t tremoloStep = PhaseStep(5.0);
    uint32_t phase = 0, vibratoPhase = 0, tremoloPhase = 0;
    // Held tones and damped strings stop when the note ends; bells ring on.
    const bool stopsAtNoteEnd = voice.damped || p.decay <= 0;
    double level = amplitude;
    for (long n = 0; n < count; ++n) {
      double env = level;
      if (n < attack) env *= static_cast<double>(n) / attack;
      if (stopsAtNoteEnd && n >= heldSamples) {
        long past = n - heldSamples;
        if (past >= release) break;
        env *= 1.0 - static_cast<double>(past) / release;
      }
      if (voice.tremolo > 0) env *= 1.0 - voice.tremolo * 0.5 * (1.0 + SineAt(tremoloPhase));
      At(first + n) += static_cast<float>(env * SineAt(phase));
      if (voice.vibratoDepth > 0) {
        double depth = voice.vibratoDepth * std::min(1.0, static_cast<double>(n) / vibratoDelay);
        // The phase advances by a varied step rather than being computed from n, so the pitch can
        // bend without a jump in the wave.
        phase += static_cast<uint32_t>(step * (1.0 + depth * SineAt(vibratoPhase)));
        vibratoPhase += vibratoStep;
      } else {
        phase += step;
      }
      tremoloPhase += tremoloStep;
      // Multiplying once a sample gives the exponential decay without calling exp each time; held
      // partials have a factor of 1.
      level *= decayPerSample;
    }
  }
}

// Noise comes from the track's own generator, which runs on from hit to hit, so the order of the
// calls changes the sound. The filter states low and previous start at zero for each hit.
void Track::AddDrum(Instrument drum, double start, double velocity) {
  if (start < 0) start = 0;
  const long first = std::lround(start * kSampleRate);
  const double rate = kSampleRate;
  double low = 0, previous = 0;
  auto noise = [this]() { return m_oNoise.Signed(); };
  switch (drum) {
    case Instrument::Kick: {
      long count = std::lround(0.45 * rate);
      double phase = 0;
      for (long n = 0; n < count; ++n) {
        double t = n / rate;
        // The pitch drops from 143 Hz towards 48 Hz; after 35 ms the excess is down to 1/e.
        double f = 48.0 + 95.0 * std::exp(-t / 0.035);
        phase += 2.0 * kPi * f / rate;
        double env = std::exp(-t / 0.16) * std::min(1.0, n / (0.002 * rate));
        At(first + n) += static_cast<float>(velocity * 0.9 * env * std::sin(phase));
      }
      break;
    }
    case Instrument::Snare: {
      long count = std::lround(0.35 * rate);
      double phase = 0;
      for (long n = 0; n < count; ++n) {
        double t = n / rate;
        double x = noise();
        low += 0.45 * (x - low);  // soften the top a little
        phase += 2.0 * kPi * 185.0 / rate;
        double v = 0.45 * low * std::exp(-t / 0.085) + 0.35 * std::sin(phase) * std::exp(-t / 0.05);
        At(first + n) += static_cast<float>(velocity * v);
      }
      break;
    }
    case Instrument::Hat:
    case Instrument::OpenHat:
    case Instrument::Shaker: {
      double tau = drum == Instrument::Hat ? 0.022 : drum == Instrument::OpenHat ? 0.16 : 0.045;
      double attack = drum == Instrument::Shaker ? 0.012 : 0.001;
      // After six time constants the envelope is down to about 0.25%. The hat lasts 0.132 s, the
      // open hat 0.96 s and the shaker 0.27 s.
      long count = std::lround(tau * 6.0 * rate);
      for (long n = 0; n < count; ++n) {
        double t = n / rate;
        double x = noise();
        double high = x - previous;  // a plain high pass: only the hiss
        previous = x;
        double env = std::exp(-t / tau) * std::min(1.0, t / attack);
        At(first + n) += static_cast<float>(velocity * 0.22 * high * env);
      }
      break;
    }
    case Instrument::Rim: {
      long count = std::lround(0.08 * rate);
      for (long n = 0; n < count; ++n) {
        double t = n / rate;
        double v = std::sin(2.0 * kPi * 1650.0 * t) * 0.5 + std::sin(2.0 * kPi * 820.0 * t) * 0.5;
        At(first + n) += static_cast<float>(velocity * 0.35 * v * std::exp(-t / 0.012));
      }
      break;
    }
    case Instrument::Brush: {
      long count = std::lround(0.4 * rate);
      for (long n = 0; n < count; ++n) {
        double t = n / rate;
        double x = noise();
        low += 0.25 * (x - low);
        double env = std::exp(-t / 0.09) * std::min(1.0, t / 0.015);
        At(first + n) += static_cast<float>(velocity * 0.25 * low * env);
      }
      break;
    }
    default:
      break;
  }
}

void Track::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : m_aSamples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by, and the division below would be by zero.
  if (loudest <= 0.0f) return;
  float scale = peak / loudest;
  for (float& s : m_aSamples) s *= scale;
}

// Works back from the real end of the samples, including a tail that grew past m_nLength; a fade
// longer than the track covers all of it.
void Track::FadeOut(double seconds) {
  size_t count = std::min(m_aSamples.size(), static_cast<size_t>(seconds * kSampleRate));
  if (count == 0) return;
  size_t start = m_aSamples.size() - count;
  for (size_t i = 0; i < count; ++i) {
    // The last sample gets exactly 0, and squaring g makes the middle of the fade a quarter as
    // loud rather than half.
    double g = 1.0 - static_cast<double>(i + 1) / static_cast<double>(count);
    m_aSamples[start + i] *= static_cast<float>(g * g);
  }
}

}  // namespace soundgen
