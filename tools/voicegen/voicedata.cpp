/*
 * Reads two line-based text formats, the list of voices and the lines they speak, into vectors of
 * specs. ParseVoices and ParseLines each hand EachLine a function that takes one line; EachLine
 * skips blanks and comments and puts the file name and line number in front of any problem
 * reported. Reading stops at the first bad line and the vector keeps what was accepted before it,
 * so callers must look at the result. What carries over between lines, such as the ids seen or the
 * current speaker, lasts for one call.
 */
#include "tools/voicegen/voicedata.h"

#include <map>
#include <set>
#include <sstream>

namespace voicegen {

namespace {

// Digits only, so signs and decimals fail, and at most nine of them, so std::stoi cannot overflow.
// A number out of range is still stored in value, though the result is false.
bool ParseNumber(const std::string& word, int32_t low, int32_t high, int32_t& value) {
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(word);
  return value >= low && value <= high;
}

// Only checks the setting: VoiceSpec keeps the text, and Speak converts it. Reading one more
// character has to fail, which turns down 1.5s.
bool ParseSetting(const std::string& word, double low, double high) {
  if (word == "-") return true;
  std::istringstream in(word);
  double value = 0;
  char rest = 0;
  return static_cast<bool>(in >> value) && !(in >> rest) && value >= low && value <= high;
}

std::string Where(const std::string& fileName, int lineNumber) {
  return fileName + ":" + std::to_string(lineNumber) + ": ";
}

// Calls take(words, rest-of-line after n words) for each line with content.
template <class Take>
bool EachLine(const std::string& text, const std::string& fileName, Take take, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Skipped lines are counted too, so the number in a message is the line's place in the file.
    ++number;
    // Without this a file with CRLF line ends would carry the \r into the spoken text, and its
    // blank lines would count as content.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string problem;
    if (!take(line.substr(start), problem)) {
      error = Where(fileName, number) + problem;
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseVoices(const std::string& text, const std::string& fileName, std::vector<VoiceSpec>& voices,
                 std::string& error) {
  voices.clear();
  std::set<int32_t> seen;
  return EachLine(
      text, fileName,
      [&](const std::string& line, std::string& problem) {
        std::istringstream words(line);
        std::string id, synth, extra;
        VoiceSpec voice;
        // Exactly six words: the read of a seventh must fail.
        if (!(words >> id >> voice.archive >> synth >> voice.voice >> voice.pitch >> voice.rate) || (words >> extra)) {
          problem = "expected <id> <archive> <synthesizer> <voice> <pitch> <rate>";
          return false;
        }
        // The comma sets the message and then returns false; the other checks use the same form.
        if (!ParseNumber(id, 1, 2147, voice.id)) return problem = "the id is not a number from 1 to 2147", false;
        // The number is compared, not the text, so 7 and 007 are the same voice.
        if (!seen.insert(voice.id).second) return problem = "voice " + id + " is given twice", false;
        if (voice.archive.find_first_of("/\\.") != std::string::npos)
          return problem = "the archive name is a plain word", false;
        if (synth == "flite") {
          voice.synth = Synth::Flite;
          if (!ParseSetting(voice.pitch, 40, 400) || !ParseSetting(voice.rate, 0.5, 2.0))
            return problem = "flite's pitch is 40..400 Hz and its rate 0.5..2.0", false;
        } else if (synth == "espeak") {
          voice.synth = Synth::Espeak;
          if (!ParseSetting(voice.pitch, 0, 99) || !ParseSetting(voice.rate, 80, 450))
            return problem = "espeak's pitch is 0..99 and its rate 80..450 words a minute", false;
        } else {
          return problem = "the synthesizer is flite or espeak", false;
        }
        voices.push_back(voice);
        return true;
      },
      error);
}

bool ParseLines(const std::string& text, const std::string& fileName, std::vector<LineSpec>& lines, std::string& error,
                bool byNumber) {
  lines.clear();
  // A new situation starts at 0 through operator[]. As each has its own entry, lines of different
  // situations may be mixed.
  std::map<int32_t, int32_t> nextLine;  // per situation, the number the next line must have
  // Set by @voice and copied into each line after it, prompts included, until the next @voice.
  int32_t speaker = 0;
  return EachLine(
      text, fileName,
      [&](const std::string& line, std::string& problem) {
        std::istringstream words(line);
        std::string situation, number;
        LineSpec spec;
        if (!(words >> situation >> number)) return problem = "expected <situation> <line> <text>", false;
        if (situation == "@voice") {
          std::string extra;
          if (!byNumber) return problem = "only a lesson's lines may name another voice", false;
          if (words >> extra) return problem = "expected @voice <id> or @voice -", false;
          if (number == "-") return speaker = 0, true;
          if (!ParseNumber(number, 1, 2147, speaker)) return problem = "the voice is not a number from 1 to 2147", false;
          return true;
        }
        spec.speaker = speaker;
        // getline keeps the spacing inside the text, which reading word by word would lose; only
        // the blanks in front are cut.
        std::getline(words, spec.text);
        const size_t start = spec.text.find_first_not_of(" \t");
        spec.text = start == std::string::npos ? "" : spec.text.substr(start);
        if (spec.text.empty()) return problem = "the line has no text", false;
        if (situation == "@sound") {
          if (!byNumber) return problem = "only a lesson's file may hold a prompt", false;
          // Below the characters' lines, which start at a million.
          if (!ParseNumber(number, 1, 999999, spec.sound))
            return problem = "the sound is not a number from 1 to 999999", false;
          // Numbered lines have sound 0 and a prompt's is at least 1, so only other prompts can
          // match.
          for (const LineSpec& other : lines)
            if (other.sound == spec.sound) return problem = "sound " + number + " is given twice", false;
          lines.push_back(spec);
          return true;
        }
        if (!ParseNumber(situation, 0, 9999, spec.situation))
          return problem = "the situation is not a number from 0 to 9999", false;
        if (!ParseNumber(number, 0, 98, spec.line)) return problem = "the line is not a number from 0 to 98", false;
        int32_t& expected = nextLine[spec.situation];
        if (byNumber ? spec.line < expected : spec.line != expected)
          return problem = "situation " + situation + " needs line " + std::to_string(expected) +
                           (byNumber ? " or above" : "") + " next",
                 false;
        expected = spec.line + 1;
        lines.push_back(spec);
        return true;
      },
      error);
}

}  // namespace voicegen
