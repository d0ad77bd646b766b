/*
 * Turns a style name and a seed into the samples of a short song. A table row gives the tempo,
 * key, chord progressions, instruments and patterns; Composer draws a key, tempo and progression
 * from it, then writes bass, chords, drums and a second line bar by bar, and the melody over the
 * whole song last. The parts agree because they read the same progression and count pitches as
 * steps of the same scale, turned into MIDI notes late. They also share one random generator, so
 * adding, removing or moving a draw changes whatever is composed after it.
 */
#include "tools/soundgen/composer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

enum class BassLine { Whole, RootFifth, Walking, Bossa, Eighths, Octaves, Funk, Pedal };
enum class Comping { Sustain, Arpeggio, Offbeat, Strum, Bossa, Waltz, Pulse, Broken };
enum class Groove { None, Rock, Swing, Bossa, Electro, Funk, Shuffle, Brush, Light };
enum class Density { Sparse, Medium, Busy };

// The table fills these fields by position, so a field added or moved here must be moved in each
// row too. Positions and lengths in the patterns are in beats; only Note and Drum turn them into
// seconds.
struct Style {
  const char* name;
  double bpm;
  int beats;     // beats in a bar
  // Moves only notes that start exactly on a half beat; see Time for the amount.
  double swing;  // 0 straight .. 1 triplet feel
  int key;       // MIDI note of the home key
  bool minor;
  bool pentatonic;  // the melody leaves out the two half-step degrees
  bool sevenths;
  std::vector<std::vector<int>> progressions;  // chord roots as scale degrees, one per bar
  Instrument melody;
  double melodyGain;
  int melodyCentre;
  Density density;
  Instrument harmony;
  Comping comping;
  double harmonyGain;
  int harmonyCentre;
  Instrument bass;
  BassLine bassLine;
  double bassGain;
  Groove groove;
  double drumGain;
  Instrument counter;  // a slow second line in the second half
  double counterGain;  // 0: none
};

const std::vector<int> kPopMajor{0, 4, 5, 3};    // I V vi IV
const std::vector<int> kFiftiesMajor{0, 5, 3, 4};  // I vi IV V
const std::vector<int> kSimpleMajor{0, 3, 0, 4};   // I IV I V
const std::vector<int> kTwoFiveMajor{0, 3, 1, 4};  // I IV ii V
const std::vector<int> kJazzMajor{1, 4, 0, 5};     // ii V I vi
const std::vector<int> kLongMajor{0, 2, 3, 0, 5, 1, 3, 4};
// Twelve bars: four of I, two of IV, two of I, then V IV I V, the last V leading back to the
// start.
const std::vector<int> kBlues{0, 0, 0, 0, 3, 3, 0, 0, 4, 3, 0, 4};
const std::vector<int> kEpicMinor{0, 5, 2, 6};  // i VI III VII
const std::vector<int> kSadMinor{0, 5, 3, 4};   // i VI iv v
const std::vector<int> kSpyMinor{0, 0, 3, 4};   // i i iv v
const std::vector<int> kFolkMinor{0, 6, 5, 4};  // i VII VI v
// i iv i v
const std::vector<int> kFunkMinor{0, 3, 0, 4};

// Built on the first call and kept for the rest of the run, which lets FindStyle hand out pointers
// into it and Composer keep a reference.
const std::vector<Style>& Styles() {
  using I = Instrument;
  // Rows whose last number is 0.0 still name a second-line instrument, but Play skips that part
  // for them. The Bossa, Funk and Strum patterns have hits at fixed beats up to 3 or 3.5, so a row
  // using them needs four beats in a bar; with three, the late hits would fall into the next bar.
  static const std::vector<Style> styles{
      {"menu", 104, 4, 0.3, 65, false, false, true, {kFiftiesMajor, kTwoFiveMajor},
       I::Vibes, 0.8, 77, Density::Medium, I::Piano, Comping::Broken, 0.45, 60,
       I::UprightBass, BassLine::RootFifth, 0.8, Groove::Brush, 0.6, I::Strings, 0.3},
      {"outdoors", 100, 4, 0.0, 62, false, false, false, {kPopMajor, kSimpleMajor},
       I::Flute, 0.75, 74, Density::Medium, I::Guitar, Comping::Strum, 0.45, 60,
       I::UprightBass, BassLine::RootFifth, 0.8, Groove::Light, 0.5, I::Strings, 0.25},
      {"storm", 92, 4, 0.0, 57, true, false, false, {kEpicMinor, kSadMinor},
       I::Strings, 0.8, 72, Density::Medium, I::Pizzicato, Comping::Arpeggio, 0.5, 60,
       I::Bass, BassLine::RootFifth, 0.9, Groove::Rock, 0.55, I::Pad, 0.35},
      {"rio", 116, 4, 0.0, 65, false, false, true, {kTwoFiveMajor, kFiftiesMajor},
       I::Flute, 0.7, 76, Density::Busy, I::Guitar, Comping::Bossa, 0.45, 60,
       I::UprightBass, BassLine::Bossa, 0.8, Groove::Bossa, 0.6, I::Vibes, 0.3},
      {"cruisin", 112, 4, 0.0, 67, false, false, false, {kSimpleMajor, kPopMajor},
       I::Lead, 0.6, 72, Density::Medium, I::Organ, Comping::Pulse, 0.35, 60,
       I::Bass, BassLine::Eighths, 0.8, Groove::Rock, 0.7, I::Organ, 0.0},
      {"anticipation", 104, 4, 0.0, 62, true, false, false, {kSadMinor, kFolkMinor},
       I::ElectricPiano, 0.8, 74, Density::Sparse, I::Strings, Comping::Pulse, 0.3, 60,
       I::Bass, BassLine::Eighths, 0.75, Groove::Light, 0.5, I::Bell, 0.3},
      {"detective", 88, 4, 0.6, 60, true, false, true, {kSpyMinor, kSadMinor},
       I::Vibes, 0.85, 72, Density::Sparse, I::Piano, Comping::Offbeat, 0.4, 60,
       I::UprightBass, BassLine::Walking, 0.85, Groove::Swing, 0.5, I::Strings, 0.0},
      {"blues", 96, 4, 1.0, 64, false, false, true, {kBlues},
       I::Reed, 0.6, 71, Density::Medium, I::Piano, Comping::Offbeat, 0.4, 60,
       I::Bass, BassLine::Walking, 0.8, Groove::Shuffle, 0.6, I::Organ, 0.0},
      {"eastern", 80, 4, 0.0, 62, false, true, false, {{0, 5, 0, 3}, {0, 3, 5, 4}},
       I::Flute, 0.75, 74, Density::Sparse, I::Marimba, Comping::Arpeggio, 0.45, 62,
       I::UprightBass, BassLine::Pedal, 0.6, Groove::None, 0.0, I::Bell, 0.35},
      {"orbit", 120, 4, 0.0, 57, true, false, false, {kEpicMinor, kFolkMinor},
       I::Lead, 0.55, 72, Density::Medium, I::ElectricPiano, Comping::Arpeggio, 0.4, 62,
       I::Bass, BassLine::Octaves, 0.75, Groove::Electro, 0.6, I::Pad, 0.35},
      {"newage", 70, 4, 0.0, 64, false, false, false, {kPopMajor, kLongMajor},
       I::Piano, 0.8, 76, Density::Sparse, I::Pad, Comping::Sustain, 0.35, 60,
       I::UprightBass, BassLine::Whole, 0.5, Groove::None, 0.0, I::Bell, 0.3},
      {"digital", 110, 4, 0.0, 62, false, false, false, {kFiftiesMajor, kPopMajor},
       I::Lead, 0.55, 74, Density::Busy, I::ElectricPiano, Comping::Pulse, 0.35, 62,
       I::Bass, BassLine::Eighths, 0.75, Groove::Electro, 0.6, I::Pad, 0.35},
      {"groove", 98, 4, 0.2, 62, true, false, true, {kFunkMinor, kSpyMinor},
       I::Organ, 0.6, 72, Density::Medium, I::ElectricPiano, Comping::Offbeat, 0.45, 62,
       I::Bass, BassLine::Funk, 0.85, Groove::Funk, 0.65, I::Strings, 0.0},
      {"jazz", 132, 4, 0.8, 58, false, false, true, {kJazzMajor, kTwoFiveMajor},
       I::Reed, 0.6, 70, Density::Busy, I::Piano, Comping::Offbeat, 0.4, 60,
       I::UprightBass, BassLine::Walking, 0.85, Groove::Swing, 0.55, I::Strings, 0.0},
      {"ocean", 66, 4, 0.0, 60, false, false, false, {kSimpleMajor, kPopMajor},
       I::Flute, 0.7, 76, Density::Sparse, I::Pad, Comping::Sustain, 0.35, 60,
       I::UprightBass, BassLine::Whole, 0.5, Groove::None, 0.0, I::Bell, 0.3},
      {"piano", 88, 4, 0.0, 60, false, false, false, {kPopMajor, kFiftiesMajor, kSadMinor},
       I::Piano, 0.85, 74, Density::Medium, I::Piano, Comping::Broken, 0.4, 57,
       I::Piano, BassLine::Whole, 0.5, Groove::None, 0.0, I::Piano, 0.0},
      {"floating", 72, 4, 0.0, 62, false, false, false, {kPopMajor, kLongMajor, kSadMinor},
       I::ElectricPiano, 0.8, 74, Density::Sparse, I::Pad, Comping::Sustain, 0.35, 60,
       I::UprightBass, BassLine::Whole, 0.5, Groove::None, 0.0, I::Flute, 0.3},
      {"acoustic", 96, 3, 0.0, 67, false, false, false, {kSimpleMajor, kFiftiesMajor},
       I::Flute, 0.75, 74, Density::Medium, I::Guitar, Comping::Waltz, 0.45, 60,
       I::UprightBass, BassLine::Whole, 0.7, Groove::Light, 0.4, I::Strings, 0.25},
      {"electro", 124, 4, 0.0, 57, true, false, false, {kEpicMinor, kSadMinor},
       I::Lead, 0.55, 72, Density::Busy, I::ElectricPiano, Comping::Arpeggio, 0.4, 62,
       I::Bass, BassLine::Octaves, 0.75, Groove::Electro, 0.65, I::Pad, 0.35},
      {"quartet", 88, 3, 0.0, 62, false, false, false, {kSimpleMajor, kFiftiesMajor, kTwoFiveMajor},
       I::Strings, 0.8, 76, Density::Medium, I::Strings, Comping::Waltz, 0.35, 62,
       I::Strings, BassLine::Whole, 0.6, Groove::None, 0.0, I::Strings, 0.0},
      {"stealth", 92, 4, 0.0, 57, true, false, false, {kSpyMinor, kFolkMinor},
       I::Vibes, 0.75, 69, Density::Sparse, I::Strings, Comping::Sustain, 0.25, 57,
       I::Pizzicato, BassLine::Eighths, 0.9, Groove::Light, 0.5, I::Flute, 0.3},
      {"swing", 140, 4, 0.8, 65, false, false, true, {kJazzMajor, kFiftiesMajor},
       I::Reed, 0.6, 72, Density::Busy, I::Piano, Comping::Offbeat, 0.4, 60,
       I::UprightBass, BassLine::Walking, 0.85, Groove::Swing, 0.55, I::Organ, 0.0},
      {"lounge", 100, 4, 0.5, 63, false, false, true, {kFiftiesMajor, kJazzMajor},
       I::Vibes, 0.8, 75, Density::Medium, I::ElectricPiano, Comping::Sustain, 0.3, 60,
       I::UprightBass, BassLine::Walking, 0.8, Groove::Brush, 0.6, I::Strings, 0.3},
      {"agent", 112, 4, 0.0, 52, true, false, false, {kSpyMinor, kFolkMinor},
       I::Guitar, 0.85, 64, Density::Medium, I::Organ, Comping::Sustain, 0.25, 60,
       I::Bass, BassLine::Eighths, 0.8, Groove::Rock, 0.6, I::Lead, 0.0},
  };
  return styles;
}

const Style* FindStyle(const std::string& name) {
  for (const Style& s : Styles())
    if (name == s.name) return &s;
  return nullptr;
}

const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// One note of the melody's rhythm: start and length in eighths of the phrase.
struct Beat {
  int start;
  int length;
  // A rest makes no sound but still moves the melody's step, so it keeps its place in the list of
  // moves.
  bool rest;
};

class Composer {
 public:
  static constexpr double kTail = 2.5;  // seconds after the last bar of a song that ends

  Composer(const Style& style, uint32_t seed, bool loop)
      : m_oStyle(style), m_oRng(seed), m_bLoop(loop) {
    // Up to two semitones either side of the style's key: 65 gives 63 to 67.
    m_nKey = style.key + m_oRng.Below(5) - 2;
    // A draw of 0.5 keeps the style's tempo, and a draw of 0 gives 0.96 of it.
    m_dBpm = style.bpm * (0.96 + 0.08 * m_oRng.Unit());
    m_bMinor = style.minor;
    const auto& list = style.progressions;
    m_aProgression = list[static_cast<size_t>(m_oRng.Below(static_cast<int>(list.size())))];
    // Compares the contents of the vectors, so this catches the drawn copy. In the "piano" row,
    // for example, the first two progressions stay major and the third switches the scale to minor
    // for all parts.
    if (!style.minor && m_aProgression == kSadMinor) m_bMinor = true;  // a major style's sad turn
    m_dBeat = 60.0 / m_dBpm;
    m_dBar = m_dBeat * style.beats;
    // About half a minute, in whole turns of the progression and whole
    // two-bar phrases.
    int unit = static_cast<int>(m_aProgression.size());
    // An even unit keeps the bar count even, which PlayMelody needs: it divides the bars into
    // two-bar phrases and would leave an odd last bar without melody.
    if (unit % 2) unit *= 2;
    // A song that ends adds a last bar and its fading tail.
    const double extra = loop ? 0.0 : m_dBar + kTail;
    // Rounds 30 seconds to whole turns, at least one. At 96 beats a minute a four-beat bar lasts
    // 2.5 seconds, so a twelve-bar progression gives 30 / 2.5 / 12 = 1 turn. The loops below then
    // pull the length, ending included, under 40 seconds and over 20; the first stops at one turn,
    // and the second runs last, so the lower bound wins if both cannot hold.
    m_nBars = std::max(unit, static_cast<int>(std::lround(30.0 / m_dBar / unit)) * unit);
    while (m_nBars * m_dBar + extra > 40.0 && m_nBars > unit) m_nBars -= unit;
    while (m_nBars * m_dBar + extra < 20.0) m_nBars += unit;
  }

  std::vector<float> Play() {
    double length = m_nBars * m_dBar;
    int totalBars = m_nBars + (m_bLoop ? 0 : 1);  // a song that ends gets a last home chord
    // The track lives on this call's stack and the part writers reach it through m_poTrack, so
    // they may run only between here and the reset at the end.
    Track track(m_bLoop ? length : totalBars * m_dBar + kTail, m_bLoop, m_oRng.Next());
    m_poTrack = &track;
    for (int bar = 0; bar < totalBars; ++bar) {
      // The extra bar takes chord 0, the home chord, wherever the progression stands.
      int chord = bar < m_nBars ? m_aProgression[static_cast<size_t>(bar) % m_aProgression.size()] : 0;
      bool last = bar == m_nBars;
      PlayBass(bar, chord, last);
      PlayHarmony(bar, chord, last);
      PlayDrums(bar, last);
      // One long note a bar from the middle of the song on: with 16 bars it enters at bar 8,
      // counted from 0. The closing bar goes without it.
      if (m_oStyle.counterGain > 0 && bar >= m_nBars / 2 && !last) PlayCounter(bar, chord);
    }
    PlayMelody();
    if (!m_bLoop) track.FadeOut(2.0);
    track.Normalize(0.7f);
    m_poTrack = nullptr;
    return track.Samples();
  }

 private:
  const int* Scale() const { return m_bMinor ? kMinorScale : kMajorScale; }

  // The MIDI note of a scale step counted from the home note (any integer).
  int StepPitch(int step, int octaveBase) const {
    // Rounds down rather than toward zero so that steps below the home note work: step -1 becomes
    // octave -1, degree 6, which in major is -12 + 11 = -1 semitone. Step 9 is octave 1, degree 2,
    // or 12 + 4 = 16 semitones.
    int octave = static_cast<int>(std::floor(step / 7.0));
    int degree = step - octave * 7;
    return octaveBase + octave * 12 + Scale()[degree];
  }
  int PitchClassOf(int step) const { return (m_nKey + StepPitch(step, 0)) % 12; }

  // The chord's notes as scale steps from its root.
  std::vector<int> ChordSteps(int root) const {
    // Every second scale step, so the scale itself decides whether a chord comes out major or
    // minor.
    std::vector<int> steps{root, root + 2, root + 4};
    if (m_oStyle.sevenths) steps.push_back(root + 6);
    return steps;
  }
  bool IsChordTone(int step, int root) const {
    // The second modulo brings negative differences back into 0 to 6. Step -1 over root 4 gives
    // -5, then 2, the chord's third.
    int d = ((step - root) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4 || (m_oStyle.sevenths && d == 6);
  }
  bool MelodyAllows(int step) const {
    if (!m_oStyle.pentatonic) return true;
    int d = (step % 7 + 7) % 7;
    // Leaves 0 2 4 7 9 semitones in major and 0 3 5 7 10 in minor. The two forbidden degrees are
    // not neighbours, so skipping one step always reaches an allowed note.
    return m_bMinor ? (d != 1 && d != 5) : (d != 3 && d != 6);
  }

  // A MIDI note of the pitch class nearest to centre.
  static int Near(int pitchClass, int centre) {
    // First the highest such note not above centre, then an octave up if that lies more than 6
    // below. The result is within centre - 6 to centre + 5: around 42, pitch class 0 gives 36 (a
    // tie, kept low) and 11 gives 35, raised to 47.
    int p = centre - ((centre - pitchClass) % 12 + 12) % 12;
    if (centre - p > 6) p += 12;
    return p;
  }

  // The time in seconds of a beat position in a bar (beats may be fractions);
  // swing delays the off-beat eighths.
  double Time(int bar, double beat) const {
    double whole = std::floor(beat);
    double frac = beat - whole;
    // Full swing moves 0.5 to 0.667, the last third of the beat; 0.6 moves it to 0.6. The
    // tolerance allows for rounding in the beat positions. Other fractions, such as 0.25 and 0.75,
    // stay put.
    if (std::fabs(frac - 0.5) < 1e-6) frac += m_oStyle.swing / 6.0;
    return bar * m_dBar + (whole + frac) * m_dBeat;
  }
  // A shift in seconds, drawn anew for each note and drum hit, so the notes of a chord do not
  // start at exactly the same instant.
  double Humanise() { return m_oRng.Signed() * 0.004; }

  void Note(Instrument instrument, int bar, double beat, double beats, int pitch, double velocity) {
    m_poTrack->AddNote(instrument, Time(bar, beat) + Humanise(), beats * m_dBeat, pitch, velocity);
  }
  void Drum(Instrument drum, int bar, double beat, double velocity) {
    m_poTrack->AddDrum(drum, Time(bar, beat) + Humanise(), velocity * m_oStyle.drumGain * (0.9 + 0.1 * m_oRng.Unit()));
  }

  // Bass notes lie between 36 and 47. Each is placed on its own, so a fifth can land below its
  // root: a root G is 43 and its fifth D is 38.
  int BassPitch(int step) const { return Near(PitchClassOf(step), 42); }

  void PlayBass(int bar, int root, bool last) {
    const Instrument inst = m_oStyle.bass;
    const double g = m_oStyle.bassGain;
    const int beats = m_oStyle.beats;
    int r = BassPitch(root);
    int fifth = BassPitch(root + 4);
    if (last) {
      Note(inst, bar, 0, beats, r, g);
      return;
    }
    switch (m_oStyle.bassLine) {
      case BassLine::Whole:
        Note(inst, bar, 0, beats, r, g);
        break;
      case BassLine::Pedal:
        Note(inst, bar, 0, beats, BassPitch(0), g);
        break;
      case BassLine::RootFifth:
        // With four beats the fifth comes on the third beat; with three it enters on the second
        // and is held to the end of the bar.
        Note(inst, bar, 0, beats >= 4 ? 1.9 : 0.9, r, g);
        Note(inst, bar, beats >= 4 ? 2 : 1, beats >= 4 ? 1.9 : 1.9, fifth, g * 0.85);
        break;
      case BassLine::Walking: {
        // Wraps to the start of the progression after its last chord, so the line leads on into
        // the next turn.
        int next = m_aProgression[static_cast<size_t>(bar + 1) % m_aProgression.size()];
        int target = BassPitch(next);
        int third = BassPitch(root + 2);
        // Root, then third or second, then fifth, then a note one semitone above or below the next
        // bar's root to lead into it. Both draws happen even in a three-beat bar, where the fourth
        // note is not played.
        int line[4] = {r, m_oRng.Below(2) ? third : BassPitch(root + 1), fifth,
                       target + (m_oRng.Below(2) ? 1 : -1)};
        for (int b = 0; b < beats && b < 4; ++b) Note(inst, bar, b, 0.9, line[b], g * (b == 0 ? 1.0 : 0.85));
        break;
      }
      case BassLine::Bossa:
        Note(inst, bar, 0, 1.4, r, g);
        Note(inst, bar, 1.5, 0.45, fifth, g * 0.8);
        Note(inst, bar, 2, 1.4, fifth, g * 0.9);
        Note(inst, bar, 3.5, 0.45, r, g * 0.8);
        break;
      case BassLine::Eighths:
      case BassLine::Octaves:
        for (int e = 0; e < beats * 2; ++e) {
          bool up = m_oStyle.bassLine == BassLine::Octaves && e % 2 == 1;
          Note(inst, bar, e * 0.5, 0.4, up ? r + 12 : r, g * (e % 2 ? 0.75 : 0.95));
        }
        break;
      case BassLine::Funk: {
        const double at[6] = {0, 0.75, 1.5, 2, 2.75, 3.5};
        // The last note is the flat seventh above the root. Notes 0 and 3, on beats 0 and 2, are
        // the longer and louder ones.
        const int pitch[6] = {r, r, r + 12, r, fifth, r + 10};
        for (int i = 0; i < 6; ++i) Note(inst, bar, at[i], i % 3 == 0 ? 0.4 : 0.2, pitch[i], g * (i % 3 == 0 ? 1.0 : 0.75));
        break;
      }
    }
  }

  std::vector<int> Voicing(int root) const {
    std::vector<int> notes;
    // Placing each tone near the same centre keeps successive chords close together. In C major
    // around 60, the home chord becomes 55 60 64 and the chord on step 3 becomes 57 60 65.
    for (int step : ChordSteps(root)) notes.push_back(Near(PitchClassOf(step), m_oStyle.harmonyCentre));
    // The arpeggio patterns index by height, so the lowest note must come first.
    std::sort(notes.begin(), notes.end());
    return notes;
  }

  // The spread is in beats and adds up per note: at 0.03, the third note comes 0.06 beats after
  // the first.
  void Chord(int bar, double beat, double beats, const std::vector<int>& notes, double velocity, double spread = 0) {
    for (size_t i = 0; i < notes.size(); ++i)
      Note(m_oStyle.harmony, bar, beat + spread * static_cast<double>(i), beats, notes[i], velocity);
  }

  void PlayHarmony(int bar, int root, bool last) {
    const double g = m_oStyle.harmonyGain;
    const int beats = m_oStyle.beats;
    std::vector<int> notes = Voicing(root);
    if (last) {
      Chord(bar, 0, beats + 1, notes, g);
      return;
    }
    switch (m_oStyle.comping) {
      case Comping::Sustain:
        Chord(bar, 0, beats + 0.1, notes, g);
        break;
      case Comping::Arpeggio: {
        std::vector<int> up = notes;
        // A triad gets its lowest note again an octave up as the fourth note, so the run climbs 0
        // 1 2 3 and turns back.
        up.push_back(notes[0] + 12);
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < beats * 2; ++e)
          Note(m_oStyle.harmony, bar, e * 0.5, 0.9, up[static_cast<size_t>(order[e % 8]) % up.size()], g * (e % 2 ? 0.75 : 0.9));
        break;
      }
      case Comping::Broken: {
        // Low, high, middle, high.
        const int order[4] = {0, 2, 1, 2};
        for (int e = 0; e < beats * 2; ++e)
          Note(m_oStyle.harmony, bar, e * 0.5, 1.0, notes[static_cast<size_t>(order[e % 4]) % notes.size()], g * (e % 2 ? 0.7 : 0.85));
        break;
      }
      case Comping::Offbeat:
        // In four beats the chords fall on beats 1 and 3, counted from 0, and one bar in three
        // adds a short one at 3.5, which swing delays.
        for (int b = 1; b < beats; b += 2) Chord(bar, b, 0.45, notes, g * (0.85 + 0.15 * m_oRng.Unit()));
        if (m_oRng.Below(3) == 0) Chord(bar, beats - 0.5, 0.4, notes, g * 0.7);
        break;
      case Comping::Strum: {
        const double at[4] = {0, 1.5, 2, 3};
        const double len[4] = {1.4, 0.45, 0.9, 0.9};
        for (int i = 0; i < 4; ++i) Chord(bar, at[i], len[i], notes, g * (i == 0 ? 1.0 : 0.75), 0.03);
        break;
      }
      case Comping::Bossa: {
        const double at[4] = {0, 1.5, 2.5, 3.5};
        for (double a : at) Chord(bar, a, 0.45, notes, g * 0.85);
        break;
      }
      case Comping::Waltz:
        // Leaves the first beat to the bass.
        for (int b = 1; b < beats; ++b) Chord(bar, b, 0.8, notes, g * 0.8);
        if (beats < 3) Chord(bar, 0, 0.8, notes, g * 0.8);
        break;
      case Comping::Pulse:
        for (int e = 0; e < beats * 2; ++e) Chord(bar, e * 0.5, 0.4, notes, g * (e % 2 ? 0.6 : 0.85));
        break;
    }
  }

  void PlayCounter(int bar, int root) {
    // Long notes on the chord's third or fifth, high above the harmony.
    int step = root + (m_oRng.Below(2) ? 2 : 4);
    // The bass and chords are placed around lower centres; five semitones above the melody's
    // centre keeps this line apart from them.
    int pitch = Near(PitchClassOf(step), m_oStyle.melodyCentre + 5);
    Note(m_oStyle.counter, bar, 0, m_oStyle.beats * 0.95, pitch, m_oStyle.counterGain);
  }

  void PlayDrums(int bar, bool last) {
    using I = Instrument;
    const int beats = m_oStyle.beats;
    // Comes before the closing bar's kick, so a style without drums ends without one too.
    if (m_oStyle.groove == Groove::None) return;
    if (last) {
      Drum(I::Kick, bar, 0, 0.8);
      return;
    }
    switch (m_oStyle.groove) {
      case Groove::None:
        break;
      case Groove::Rock:
        for (int b = 0; b < beats; ++b) Drum(b % 2 ? I::Snare : I::Kick, bar, b, b % 2 ? 0.7 : 0.9);
        for (int e = 0; e < beats * 2; ++e) Drum(I::Hat, bar, e * 0.5, e % 2 ? 0.5 : 0.8);
        if (m_oRng.Below(2)) Drum(I::Kick, bar, 2.5, 0.6);
        break;
      case Groove::Swing:
        for (int b = 0; b < beats; ++b) {
          Drum(I::OpenHat, bar, b, 0.45);
          if (b % 2) {
            // Swing reaches this hit through Time: at 0.8 it falls 0.633 into the beat.
            Drum(I::OpenHat, bar, b + 0.5, 0.3);
            Drum(I::Hat, bar, b, 0.5);
          }
          Drum(I::Kick, bar, b, 0.25);
        }
        if (m_oRng.Below(3) == 0) Drum(I::Snare, bar, beats - 0.5, 0.2);
        break;
      case Groove::Shuffle:
        for (int b = 0; b < beats; ++b) {
          Drum(b % 2 ? I::Snare : I::Kick, bar, b, b % 2 ? 0.6 : 0.85);
          Drum(I::Hat, bar, b, 0.7);
          Drum(I::Hat, bar, b + 0.5, 0.45);
        }
        break;
      case Groove::Bossa: {
        // A two-bar pattern, three hits in even bars and two in odd ones; -1 fills the unused
        // place and is skipped below.
        const double clave[2][3] = {{0, 1.5, 3}, {1, 2, -1}};
        for (double a : clave[bar % 2])
          if (a >= 0) Drum(I::Rim, bar, a, 0.6);
        for (double a : {0.0, 1.5, 2.0, 3.5}) Drum(I::Kick, bar, a, 0.55);
        for (int e = 0; e < beats * 2; ++e) Drum(I::Shaker, bar, e * 0.5, e % 2 ? 0.5 : 0.75);
        break;
      }
      case Groove::Electro:
        for (int b = 0; b < beats; ++b) {
          Drum(I::Kick, bar, b, 0.9);
          if (b % 2) Drum(I::Snare, bar, b, 0.6);
          // The open hat marks the last off-beat of every fourth bar: bars 3, 7, 11 and so on.
          Drum(b == beats - 1 && bar % 4 == 3 ? I::OpenHat : I::Hat, bar, b + 0.5, 0.7);
        }
        break;
      case Groove::Funk:
        for (double a : {0.0, 0.75, 2.5}) Drum(I::Kick, bar, a, 0.85);
        Drum(I::Snare, bar, 1, 0.75);
        Drum(I::Snare, bar, 3, 0.75);
        // Sixteenths. Swing shifts only those on the half beat, every fourth one.
        for (int s = 0; s < beats * 4; ++s) Drum(I::Hat, bar, s * 0.25, s % 2 ? 0.35 : 0.7);
        break;
      case Groove::Brush:
        for (int b = 0; b < beats; ++b) {
          Drum(I::Brush, bar, b, b % 2 ? 0.8 : 0.55);
          if (b % 2) Drum(I::Brush, bar, b + 0.5, 0.35);
        }
        Drum(I::Kick, bar, 0, 0.35);
        break;
      case Groove::Light:
        for (int e = 0; e < beats * 2; ++e) Drum(I::Shaker, bar, e * 0.5, e % 2 ? 0.45 : 0.7);
        Drum(I::Kick, bar, 0, 0.5);
        if (beats >= 4) Drum(I::Kick, bar, 2, 0.35);
        break;
    }
  }

  // A two-bar rhythm: notes and rests in eighths, ending with a breath.
  std::vector<Beat> MakeRhythm() {
    // Four eighths a beat cover two bars: 16 for four beats, 12 for three. The entries fill this
    // span without gaps or overlaps, in order of start.
    const int eighths = m_oStyle.beats * 4;
    std::vector<Beat> out;
    int at = 0;
    while (at < eighths) {
      int left = eighths - at;
      int r = m_oRng.Below(10);
      int len;
      bool rest = false;
      // One draw of 0 to 9 picks both length and rest. The rest values fall on lengths that come
      // out as two eighths before any trimming, and a phrase cannot open with a rest.
      switch (m_oStyle.density) {
        case Density::Sparse: len = r < 3 ? 4 : r < 7 ? 2 : r < 8 ? 6 : 1; rest = r == 9 && at > 0; break;
        case Density::Medium: len = r < 2 ? 4 : r < 6 ? 2 : r < 9 ? 1 : 3; rest = r == 5 && at > 0; break;
        default: len = r < 1 ? 4 : r < 4 ? 2 : 1; rest = r == 3 && at > 0; break;
      }
      // As lengths of 2, 4 and 6 keep the position even, a Medium rhythm reaches an odd position
      // only after a 3, and a Sparse one does not reach one.
      if (len == 1 && at % 2 == 0 && m_oStyle.density != Density::Busy) len = 2;  // single eighths come in pairs
      if (len > left) len = left;
      // Leave the phrase's last beat open more often than not.
      if (at + len > eighths - 2 && at < eighths - 2) len = eighths - 2 - at;
      // The trimming above makes every phrase stop exactly here first: of 16 eighths, a 4 drawn at
      // 12 is cut to 2. The last entry then covers 14 and 15 and is a rest two times in three.
      if (at >= eighths - 2) {
        rest = m_oRng.Below(3) != 0;
        len = left;
      }
      out.push_back({at, len, rest});
      at += len;
    }
    return out;
  }

  int NearestChordTone(int step, int root, int centre) {
    int best = step;
    for (int d = 0; d <= 3; ++d) {
      // When chord tones lie equally far on both sides, the one toward the centre wins. At the
      // centre itself a draw decides, made again for each distance tried.
      bool downFirst = (step > centre) || (step == centre && m_oRng.Below(2));
      int a = downFirst ? step - d : step + d;
      int b = downFirst ? step + d : step - d;
      if (IsChordTone(a, root) && MelodyAllows(a)) return a;
      if (IsChordTone(b, root) && MelodyAllows(b)) return b;
    }
    // Reached when no allowed chord tone lies within three steps; the note then stays as it was.
    return best;
  }

  int StepFrom(int step, int centre) {
    static const int moves[6] = {-2, -1, -1, 1, 1, 2};
    int move = moves[m_oRng.Below(6)];
    // Beyond three steps from the centre, a move further out is turned round two times in three,
    // so the line drifts back without a hard stop. Around centre 2 this starts at step 6 above and
    // step -2 below.
    if (step > centre + 3 && move > 0 && m_oRng.Below(3)) move = -move;
    if (step < centre - 3 && move < 0 && m_oRng.Below(3)) move = -move;
    int next = step + move;
    while (!MelodyAllows(next)) next += move > 0 ? 1 : -1;
    return next;
  }

  void PlayMelody() {
    const int phraseBars = 2;
    const int phrases = m_nBars / phraseBars;
    const int eighthsPerBar = m_oStyle.beats * 2;
    // The melody's home octave: the home note nearest the style's centre.
    const int home = Near(m_nKey % 12, m_oStyle.melodyCentre);
    const int centre = 2;  // the melody circles the third of the scale
    std::vector<Beat> motifs[2] = {MakeRhythm(), MakeRhythm()};
    // Phrases go A A B A, two bars each. All A phrases share one rhythm, and B has the other.
    static const int form[4] = {0, 0, 1, 0};
    std::vector<int> shape;  // the moves of the first phrase, repeated later
    int step = centre;
    for (int p = 0; p < phrases; ++p) {
      const std::vector<Beat>& rhythm = motifs[form[p % 4]];
      // The second and fourth phrase of each group of four reuse the song's opening moves. The
      // first phrase of later groups keeps the rhythm but draws new moves.
      bool repeat = form[p % 4] == 0 && !shape.empty() && p % 4 != 0;
      std::vector<int> moves;
      size_t k = 0;
      for (const Beat& beat : rhythm) {
        int bar = p * phraseBars + beat.start / eighthsPerBar;
        double at = (beat.start % eighthsPerBar) * 0.5;
        int root = m_aProgression[static_cast<size_t>(bar) % m_aProgression.size()];
        // The first beat, and in four-beat bars also the third. Strong notes are drawn to chord
        // tones; the others may pass between them.
        bool strong = beat.start % eighthsPerBar == 0 || (m_oStyle.beats == 4 && beat.start % eighthsPerBar == 4);
        int previous = step;
        if (repeat && k < shape.size()) {
          // Repeats the moves, not the pitches: the phrase starts from wherever the last one
          // ended, and strong notes are then fitted to the current chord.
          step += shape[k];
          while (!MelodyAllows(step)) ++step;
          if (strong && !IsChordTone(step, root)) step = NearestChordTone(step, root, centre);
        } else {
          step = strong ? NearestChordTone(StepFrom(step, centre), root, centre) : StepFrom(step, centre);
        }
        // Steps -4 to 9 around the home note, which in major is 7 semitones below it to 16 above.
        step = std::clamp(step, centre - 6, centre + 7);
        // Stored after fitting and clamping, and for rests as well, so that entry k of the shape
        // matches entry k of the rhythm.
        moves.push_back(step - previous);
        ++k;
        if (beat.rest) continue;
        // The note below sounds for 95 percent of its written length, leaving a small gap before
        // the next: two eighths last 0.95 beats.
        double velocity = m_oStyle.melodyGain * (strong ? 1.0 : 0.85) * (0.92 + 0.08 * m_oRng.Unit());
        Note(m_oStyle.melody, bar, at, beat.length * 0.5 * 0.95, StepPitch(step, home), velocity);
      }
      if (p == 0) shape = moves;
    }
    // Closes on the home note over the extra bar's home chord.
    if (!m_bLoop) Note(m_oStyle.melody, m_nBars, 0, m_oStyle.beats, home, m_oStyle.melodyGain);
  }

  // A reference, so the style must outlive the composer; those from FindStyle do.
  const Style& m_oStyle;
  Rng m_oRng;
  bool m_bLoop;
  bool m_bMinor;
  int m_nKey;
  double m_dBpm, m_dBeat, m_dBar;
  int m_nBars;
  std::vector<int> m_aProgression;
  Track* m_poTrack = nullptr;
};

}  // namespace

bool IsSongStyle(const std::string& style) { return FindStyle(style) != nullptr; }

// An unknown style gives an empty vector, not an error; IsSongStyle tells beforehand whether a
// name is known.
std::vector<float> ComposeSong(const std::string& style, uint32_t seed, bool loop) {
  const Style* s = FindStyle(style);
  if (!s) return {};
  Composer composer(*s, seed, loop);
  return composer.Play();
}

}  // namespace soundgen
