// Lip-sync cues for the characters' spoken lines: "CDS " data, frames of a
// mouth shape (1..14) and a duration in ticks (1/60 s, at most 255), at most
// 1,024 bytes. The shapes come from a synthesizer's phoneme timings or, where
// it gives none, from the sound itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace voicegen {

// The mouth shapes of the faces and figures.
enum MouthShape : uint8_t {
  MOUTH_CLOSED = 1,   // rest, m b p
  MOUTH_SLIGHT = 2,   // a relaxed vowel, h
  MOUTH_WIDE = 3,     // a in "father", "cat", "my", "now"
  MOUTH_ROUND = 4,    // o in "off", "go", "boy"
  MOUTH_PURSED = 5,   // oo, w
  MOUTH_SMILE = 6,    // ee, i, ay, y
  MOUTH_MID = 7,      // e in "bed"
  MOUTH_LIP_BITE = 8, // f v
  MOUTH_TONGUE = 9,   // th
  MOUTH_TIP = 10,     // l n t d
  MOUTH_TEETH = 11,   // s z
  MOUTH_PUSHED = 12,  // sh zh ch j
  MOUTH_BACK = 13,    // k g ng
  MOUTH_R = 14,       // r, er
};

struct CueFrame {
  uint8_t shape = 0;
  uint8_t ticks = 0;
};

// A shape held until a time, in seconds from the start of the sound.
struct TimedShape {
  uint8_t shape = MOUTH_CLOSED;
  double end = 0;
};

constexpr size_t kMaxCueBytes = 1024;
constexpr int kTicksPerSecond = 60;

// The shape of a phone of the US English phone set the synthesizer uses
// ("pau", "aa", "th" ...); an unknown phone gives the slightly open mouth.
uint8_t ShapeOfPhone(const std::string& phone);

// The frames for shapes in time: every end is rounded to the tick, so the
// frames never drift from the sound; equal neighbours merge, frames of no
// tick vanish, long ones are split at 255 ticks, and a line too long for
// 1,024 bytes gives up its shortest frames to their neighbours.
std::vector<CueFrame> FramesOfShapes(const std::vector<TimedShape>& shapes);

// Shapes read from the sound: per tick its loudness against the line's
// loudest tick and how often it crosses zero (hissing sounds cross often).
std::vector<TimedShape> ShapesOfSound(const int16_t* samples, size_t count, int rate);

// The "CDS " bytes of frames.
std::string CueBytes(const std::vector<CueFrame>& frames);

}  // namespace voicegen
