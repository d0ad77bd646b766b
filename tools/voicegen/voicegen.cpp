// Makes the characters' spoken lines from their texts, deterministically.
//
//   pellor-voicegen build VOICES LINES_FOLDER CACHE_FOLDER OUT_FOLDER ID...
//
// For every voice ID (listed in VOICES, data/card-games/voices/voices.txt)
// speaks each line of LINES_FOLDER/<ID>.txt and fills OUT_FOLDER, which is
// emptied first, with "<resource>.ogg" (the sound, Ogg Vorbis whose stream
// serial is the resource number), "<resource>.cds" (the lip-sync frames) and
// one "<base>.clc" per situation (its line count, int32; none for a lesson
// voice, whose lines are said by number and may skip numbers). The resource is
// id × 1,000,000 + situation × 100 + line, the base the same without line.
// Each spoken line is kept in CACHE_FOLDER (one folder per OUT_FOLDER) under
// a hash of its text, voice settings, number and this tool's version, so
// only changed lines are spoken again; entries no line uses are removed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/filewrite.h"
#include "tools/common/oggencode.h"
#include "tools/voicegen/speakers.h"
#include "tools/voicegen/voicecues.h"
#include "tools/voicegen/voicedata.h"

namespace {

using namespace voicegen;
namespace fs = std::filesystem;

// Raise it whenever the sound or the cues of a line would come out
// differently: every cached line is then made again.
constexpr const char* kToolVersion = "pellor-voicegen 2";
constexpr float kQuality = 0.2f;
constexpr double kPeak = 0.8;     // of full scale, after the gain
constexpr double kMaxGain = 4.0;  // a quiet line is raised at most this much

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string CacheKey(const VoiceSpec& voice, int32_t resource, const std::string& text) {
  std::string key = kToolVersion;
  for (const std::string& part : {std::string(voice.synth == Synth::Flite ? "flite" : "espeak"), voice.voice,
                                  voice.pitch, voice.rate, std::to_string(resource), text})
    key += '\n' + part;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(key)));
  return hex;
}

std::string EncodeLine(const Spoken& spoken, int32_t serial) {
  int peak = 1;
  for (int16_t s : spoken.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  const double gain = std::min(kMaxGain, kPeak * 32767.0 / peak) / 32768.0;
  return EncodeOggVorbis(1, spoken.rate, kQuality, serial, static_cast<long>(spoken.samples.size()),
                         [&](float** buffer, long first, long count) {
                           for (long i = 0; i < count; ++i)
                             buffer[0][i] = static_cast<float>(spoken.samples[static_cast<size_t>(first + i)] * gain);
                         });
}

// The sound and cues of one line, from the cache or spoken now.
bool MakeLine(Speakers& speakers, const VoiceSpec& voice, const LineSpec& line, const std::string& cache,
              std::set<std::string>& used, std::string& ogg, std::string& cds) {
  const int32_t resource = LineResource(voice.id, line);
  const std::string name = CacheKey(voice, resource, line.text);
  used.insert(name);
  const std::string key = cache + "/" + name;
  if (ReadFile(key + ".ogg", ogg) && ReadFile(key + ".cds", cds) && !ogg.empty() && !cds.empty()) return true;
  Spoken spoken;
  std::string error;
  if (!speakers.Speak(voice, line.text, spoken, error)) {
    std::cerr << "voice " << voice.id << ", situation " << line.situation << ", line " << line.line << ": " << error
              << "\n";
    return false;
  }
  ogg = EncodeLine(spoken, resource);
  cds = CueBytes(FramesOfShapes(spoken.shapes));
  if (ogg.empty() || cds.empty()) {
    std::cerr << "voice " << voice.id << ", situation " << line.situation << ", line " << line.line
              << ": cannot be encoded\n";
    return false;
  }
  return WriteFileAtomically(key + ".ogg", ogg) && WriteFileAtomically(key + ".cds", cds);
}

bool WriteResource(const std::string& folder, int32_t number, const char* type, const std::string& bytes) {
  return WriteFileAtomically(folder + "/" + std::to_string(number) + "." + type, bytes);
}

// Reads and parses one of the readable sources; false after saying why.
template <class Record>
bool ReadSource(const std::string& path,
                bool (*parse)(const std::string&, const std::string&, std::vector<Record>&, std::string&),
                std::vector<Record>& records) {
  std::string text, error;
  if (!ReadFile(path, text)) error = path + ": cannot be read";
  if (error.empty() && parse(text, path, records, error)) return true;
  std::cerr << error << "\n";
  return false;
}

bool ParseCountedLines(const std::string& text, const std::string& file, std::vector<LineSpec>& lines,
                       std::string& error) {
  return ParseLines(text, file, lines, error, false);
}

bool ParseLessonLines(const std::string& text, const std::string& file, std::vector<LineSpec>& lines,
                      std::string& error) {
  return ParseLines(text, file, lines, error, true);
}

int Build(const std::string& voicesPath, const std::string& linesFolder, const std::string& cache,
          const std::string& out, const std::vector<std::string>& ids) {
  std::vector<VoiceSpec> voices;
  if (!ReadSource(voicesPath, ParseVoices, voices)) return 1;
  std::error_code ec;
  fs::create_directories(cache, ec);
  fs::create_directories(out, ec);
  // Lines taken out of the texts must not stay in the archive.
  for (const auto& entry : fs::directory_iterator(out, ec))
    if (entry.is_regular_file()) fs::remove(entry.path(), ec);

  Speakers speakers;
  std::set<std::string> used;  // the cache entries of these lines
  for (const std::string& id : ids) {
    const VoiceSpec* voice = nullptr;
    for (const VoiceSpec& v : voices)
      if (std::to_string(v.id) == id) voice = &v;
    if (!voice) {
      std::cerr << voicesPath << ": has no voice " << id << "\n";
      return 1;
    }
    const std::string linesPath = linesFolder + "/" + id + ".txt";
    std::vector<LineSpec> lines;
    const bool byNumber = voice->IsLessonVoice();
    auto parse = byNumber ? ParseLessonLines : ParseCountedLines;
    if (!ReadSource(linesPath, parse, lines)) return 1;
    std::map<int32_t, int32_t> counts;
    for (const LineSpec& line : lines) {
      // A lesson's line in its teacher's voice keeps the lesson's number.
      VoiceSpec speaking = *voice;
      if (line.speaker != 0) {
        const VoiceSpec* teacher = nullptr;
        for (const VoiceSpec& v : voices)
          if (v.id == line.speaker) teacher = &v;
        if (!teacher) {
          std::cerr << linesPath << ": has no voice " << line.speaker << " in " << voicesPath << "\n";
          return 1;
        }
        speaking = *teacher;
        speaking.id = voice->id;
        speaking.archive = voice->archive;
      }
      std::string ogg, cds;
      if (!MakeLine(speakers, speaking, line, cache, used, ogg, cds)) return 1;
      const int32_t resource = LineResource(voice->id, line);
      if (!WriteResource(out, resource, "ogg", ogg)) return 1;
      if (line.sound) continue;  // a prompt: no face speaks it, no situation counts it
      if (!WriteResource(out, resource, "cds", cds)) return 1;
      counts[line.situation] = std::max(counts[line.situation], line.line + 1);
    }
    if (byNumber) continue;
    for (const auto& [situation, count] : counts) {
      std::string bytes(4, '\0');
      for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
      if (!WriteResource(out, LineResource(voice->id, situation, 0), "clc", bytes)) return 1;
    }
  }
  // The cache folder is this archive's own: what no line uses any more goes.
  for (const auto& entry : fs::directory_iterator(cache, ec))
    if (entry.is_regular_file() && !used.count(entry.path().stem().string())) fs::remove(entry.path(), ec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 6 && args[0] == "build")
    return Build(args[1], args[2], args[3], args[4], std::vector<std::string>(args.begin() + 5, args.end()));
  std::cerr << "Usage: pellor-voicegen build VOICES LINES_FOLDER CACHE_FOLDER OUT_FOLDER ID...\n";
  return 2;
}
