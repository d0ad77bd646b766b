// pellor-facegen: the seed faces of the face creator.
//
//   pellor-facegen OUT_FOLDER SEEDS.txt
//
// Each line of SEEDS.txt that is not blank or a '#' note is one face:
//
//   NAME.fac voice=V skin=S KIND=PIECE ...
//
// with KIND one of the twelve kinds (TORSO, CLOTHING, HEAD, LEYE, REYE,
// HAIR, NOSE, MOUTH, LBROW, RBROW, FACIALHAIR, GLASSES). The face file (76
// bytes) and its voice file (".voc", 4 bytes) are written to OUT_FOLDER.
// A bad line ends the run with a message naming file and line.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kivlib/platform/recordstream.h"
#include "shell/facerecord.h"
#include "tools/common/filewrite.h"

namespace {

const char* const kKinds[FACE_FEATURE_KINDS] = {"TORSO", "CLOTHING", "HEAD",  "LEYE",  "REYE",       "HAIR",
                                                "NOSE",  "MOUTH",    "LBROW", "RBROW", "FACIALHAIR", "GLASSES"};

int Fail(const std::string& where, const std::string& message) {
  std::fprintf(stderr, "pellor-facegen: %s: %s\n", where.c_str(), message.c_str());
  return 1;
}

bool ParseInt(const std::string& text, long* out) {
  char* end = nullptr;
  *out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pellor-facegen OUT_FOLDER SEEDS.txt\n", stderr);
    return 2;
  }
  const std::string folder = argv[1], path = argv[2];
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot read");
  std::map<std::string, int> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name[0] == '#') continue;
    if (!IsPlainFaceName(name.c_str())) return Fail(where, "not a plain face name: " + name);
    if (!seen.emplace(name, number).second) return Fail(where, name + " is also made at line " + std::to_string(seen[name]));
    FaceRecord record;
    int32_t voice = DEFAULT_FACE_VOICE_ID;
    for (std::string word; words >> word;) {
      const size_t eq = word.find('=');
      long value = 0;
      if (eq == std::string::npos || !ParseInt(word.substr(eq + 1), &value)) return Fail(where, "not KEY=NUMBER: " + word);
      const std::string key = word.substr(0, eq);
      if (key == "voice") {
        if (value < HUMAN_VOICE_MALE_1 || value > HUMAN_VOICE_FEMALE_5) return Fail(where, "no such voice: " + word);
        voice = static_cast<int32_t>(value);
        continue;
      }
      if (key == "skin") {
        if (value < 0 || value > 3) return Fail(where, "skin is 0 to 3: " + word);
        record.skin = static_cast<uint8_t>(value);
        continue;
      }
      int kind = 0;
      while (kind < FACE_FEATURE_KINDS && key != kKinds[kind]) ++kind;
      if (kind == FACE_FEATURE_KINDS) return Fail(where, "unknown key " + key);
      if (value != 0 && value < FIRST_TALKING_PIECE) return Fail(where, "not a talking piece: " + word);
      record.pieces[kind] = static_cast<int32_t>(value);
    }
    RecordStream voiceBytes;
    voiceBytes.Sync(voice);
    std::string voiceName = name.substr(0, name.size() - 4) + ".voc";
    if (!WriteFileAtomically(folder + "/" + name, record.ToBytes()) ||
        !WriteFileAtomically(folder + "/" + voiceName, voiceBytes.Bytes()))
      return Fail(where, "cannot write into " + folder);
  }
  return 0;
}
