// The readable sources of the characters' voices: data/card-games/voices/
// voices.txt gives every voice its synthesizer and settings, and <id>.txt
// holds that voice's lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voicegen {

enum class Synth { Flite, Espeak };

// "<id> <archive> flite|espeak <voice> <pitch> <rate>": for flite the pitch
// is the mean pitch in Hz and the rate a stretch of durations (1 normal,
// above 1 slower); for espeak-ng the pitch is 0..99 and the rate words a
// minute. "-" keeps the voice's own. Ids from 1000 up are lesson voices:
// a tutor's voice whose lines the program says by number.
struct VoiceSpec {
  int32_t id = 0;
  std::string archive;  // the archive's name without ".pod"
  Synth synth = Synth::Flite;
  std::string voice;
  std::string pitch = "-";
  std::string rate = "-";

  bool IsLessonVoice() const { return id >= kFirstLessonVoice; }
  static constexpr int32_t kFirstLessonVoice = 1000;
};

// "<situation> <line> <text>": line 0 upwards within the situation. In a
// lesson voice's file a line "@voice <id>" has the lines after it spoken in
// that voice (the character who teaches the lesson) under the lesson
// voice's numbers; "@voice -" goes back to the lesson voice's own. A lesson
// file's "@sound <number> <text>" is a game's spoken prompt, kept under that
// sound number rather than a line's (a table plays it as any sound).
struct LineSpec {
  int32_t situation = 0;
  int32_t line = 0;
  std::string text;
  int32_t speaker = 0;  // the voice that speaks it; 0 the file's own
  int32_t sound = 0;    // a prompt's own sound number; 0 a numbered line
};

// False with a message naming the file and line on anything malformed.
bool ParseVoices(const std::string& text, const std::string& fileName, std::vector<VoiceSpec>& voices,
                 std::string& error);
// Also checks that the lines of every situation are numbered 0, 1, 2 ...
// without gaps or repeats (byNumber: only rising, as a lesson's lines that
// are said by number and never counted), and that situation and line fit
// the resource numbers (below 10,000 and 99).
bool ParseLines(const std::string& text, const std::string& fileName, std::vector<LineSpec>& lines, std::string& error,
                bool byNumber = false);

// The line's resource number: id × 1,000,000 + situation × 100 + line.
inline int32_t LineResource(int32_t id, int32_t situation, int32_t line) {
  return id * 1000000 + situation * 100 + line;
}
// The resource a line of the voice is kept under: a prompt's own sound
// number, else the numbered line's.
inline int32_t LineResource(int32_t id, const LineSpec& line) {
  return line.sound ? line.sound : LineResource(id, line.situation, line.line);
}

}  // namespace voicegen
