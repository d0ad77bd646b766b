// Looks into and makes the files of Selvo Solitaire.
//
//   selvo-tool scramble KIND IN OUT     scrambles IN as a file of that kind
//   selvo-tool unscramble KIND IN OUT   gives back the plain text
//   selvo-tool cfg get FILE PATH        the values at a dotted path of a
//                                       configuration file (plain or scrambled)
//   selvo-tool dict get FILE NAME       the text of a dictionary entry
//   selvo-tool dict build OUT.dat SOURCE.txt...
//                                       the dictionary from UTF-8 sources
//   selvo-tool effects build OUT_FOLDER SOURCE.lij...
//                                       particle effects checked and scrambled
//   selvo-tool check BIN_FOLDER         reads a built data tree as the program
//                                       does; 1 on any problem
//   selvo-tool script 'TEXT' [options]  compiles a pile script, shows its
//                                       lexemes, runs it once and shows the
//                                       variables (--pile, --card, --onpile,
//                                       --test N)
//   selvo-tool play-sound FOLDER N      plays the effect FOLDER/N.ogg
//   selvo-tool play-tune FOLDER N [--mode M]
//                                       plays the tune FOLDER/N.ogg: once
//                                       (mode 0) or again and again (2, the
//                                       default) until stopped
//   selvo-tool fx FILE.lij --pack DIR   fires a particle effect at the centre
//                                       and writes 40 frames as PNG files
//   selvo-tool games Game.cfg           the game list of a game file (plain or
//                                       scrambled): number, pattern, type, name
//   selvo-tool render SCENE OUT.png     draws a scene of pictures from an
//                                       image pack (see rendercommand.h)
//   selvo-tool render --sprites OUT.png draws test sprites turned, scaled,
//                                       mirrored and added, captioned
//   selvo-tool piles --pack DIR OUT.png lays out one pile of each disposition
//                                       with the game's pile code and draws it
//   selvo-tool flight --pack DIR OUT.png a strip of frames of one card lifted,
//                                       flown, turned over and settled
//   selvo-tool render --showcase BIN_FOLDER OUT.png
//                                       a line in every font and the 52 cards
//                                       fanned, from a built data tree
//   selvo-tool patc SOURCE OUT.bin      compiles a pattern source as the game
//                                       does (its directives look in its folder)
//   selvo-tool autoplay --pattern N --seed S [--source DIR|FILE]
//                                       deals a pattern and plays it by hints
//                                       until won, lost or 2,000 moves, then
//                                       takes every step back and checks
//   selvo-tool render-deal --game N --seed S OUT.png
//                                       the dealt table of a level, drawn
//                                       from the built data tree
//   selvo-tool patdump FILE.bin         shows a compiled pattern: variables,
//                                       keys and scripts
//   selvo-tool profile FILE dump|add-player NAME|set FIELD VALUE
//                                       shows or edits a profile file
//   selvo-tool dialog FILE.cfg [--bin DIR] [--click X,Y] [--keys LIST] OUT.png
//                                       opens a dialog of the data tree with
//                                       the given input and draws it (see
//                                       dialogcommand.h)
//
// KIND is one of the kinds in bonus/engine/filekeys.h (dictionary, dialog,
// settings, ruleset, effect, page, jpm). Scrambling and unscrambling are the
// same rolling XOR; the two names only say which way the file goes.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/game/gamelist.h"
#include "tools/selvotool/autoplay.h"
#include "tools/selvotool/patterncommand.h"
#include "tools/selvotool/renderdealcommand.h"
#include "tools/selvotool/flightcommand.h"
#include "tools/selvotool/pilescommand.h"
#include "tools/selvotool/profilecommand.h"
#include "tools/selvotool/buildcommand.h"
#include "tools/selvotool/dialogcommand.h"
#include "tools/selvotool/rendercommand.h"
#include "tools/selvotool/scriptcommand.h"
#include "tools/selvotool/soundcommand.h"
#include "tools/common/filewrite.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: selvo-tool scramble KIND IN OUT\n"
               "       selvo-tool unscramble KIND IN OUT\n"
               "       selvo-tool cfg get FILE PATH\n"
               "       selvo-tool dict get FILE NAME\n"
               "       selvo-tool dict build OUT.dat SOURCE.txt...\n"
               "       selvo-tool effects build OUT_FOLDER SOURCE.lij...\n"
               "       selvo-tool check BIN_FOLDER\n"
               "       selvo-tool script 'TEXT' [--pile N] [--card N] [--onpile N] [--test N]\n"
               "       selvo-tool play-sound FOLDER N\n"
               "       selvo-tool play-tune FOLDER N [--mode 0|1|2]\n"
               "       selvo-tool render SCENE OUT.png | --sprites OUT.png | --showcase BIN_FOLDER OUT.png\n"
               "       selvo-tool games Game.cfg\n"
               "       selvo-tool fx FILE.lij --pack DIR [--out PREFIX]\n"
               "       selvo-tool piles --pack DIR OUT.png\n"
               "       selvo-tool flight --pack DIR OUT.png\n"
               "       selvo-tool patc SOURCE OUT.bin [--log LOG.html]\n"
               "       selvo-tool patdump FILE.bin\n"
               "       selvo-tool dialog FILE.cfg [--bin DIR] [--click X,Y]... [--keys LIST]... OUT.png\n"
               "       selvo-tool render-deal --game N --seed S OUT.png [--data DIR]\n"
               "       selvo-tool autoplay --pattern N --seed S [--source DIR|FILE] [--data DIR] [--type NAME]\n"
               "KIND:");
  for (const filekeys::ScrambleKind& kind : filekeys::SCRAMBLE_KINDS) std::fprintf(stderr, " %s", kind.name);
  std::fprintf(stderr, "\n");
  return 2;
}

bool ReadWhole(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

const filekeys::ScrambleKind* FindKind(const char* name) {
  for (const filekeys::ScrambleKind& kind : filekeys::SCRAMBLE_KINDS) {
    if (std::strcmp(kind.name, name) == 0) return &kind;
  }
  std::fprintf(stderr, "unknown kind %s\n", name);
  return nullptr;
}

std::string Rolled(std::string bytes, uint8_t start) {
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), start);
  return bytes;
}

// Text has no control bytes but tabs and line ends; scrambled bytes do.
bool LooksLikeText(const std::string& bytes) {
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') return false;
  }
  return true;
}

// The plain text of a file that may be scrambled as any kind: itself when
// it is text, else the first kind that makes it text. The kind's name goes
// to kindName ("plain" when it was not scrambled).
bool Plain(const std::string& bytes, std::string& text, const char*& kindName) {
  if (LooksLikeText(bytes)) {
    text = bytes;
    kindName = "plain";
    return true;
  }
  for (const filekeys::ScrambleKind& kind : filekeys::SCRAMBLE_KINDS) {
    text = Rolled(bytes, kind.start);
    if (LooksLikeText(text)) {
      kindName = kind.name;
      return true;
    }
  }
  return false;
}

int Scramble(const char* kindName, const char* in, const char* out) {
  const filekeys::ScrambleKind* kind = FindKind(kindName);
  std::string bytes;
  if (!kind || !ReadWhole(in, bytes)) return 1;
  return WriteFileAtomically(out, Rolled(bytes, kind->start)) ? 0 : 1;
}

// Reads a configuration file, plain or scrambled as any kind, into cfg;
// false when it cannot be read or is neither. A parse error is told and the
// values before it kept.
bool ReadCfgFile(const char* file, CCfg& cfg) {
  std::string bytes, text;
  const char* kind = nullptr;
  if (!ReadWhole(file, bytes)) return false;
  if (!Plain(bytes, text, kind)) {
    std::fprintf(stderr, "%s: neither a configuration text nor one scrambled as a known kind\n", file);
    return false;
  }
  if (!cfg.Parse(text.c_str(), static_cast<int32_t>(text.size()))) {
    std::fprintf(stderr, "%s (%s): %s; the values before it are read\n", file, kind,
                 CCfg::ErrorText(CCfg::GetLastError()));
  }
  return true;
}

int CfgGet(const char* file, const char* path) {
  CCfg cfg;
  if (!ReadCfgFile(file, cfg)) return 1;
  CArray<CString> values;
  if (cfg.GetSArray(path, values) != CFG_OK) {
    std::fprintf(stderr, "%s: %s %s\n", file, path, cfg.Exists(path) ? "is an object, not a value" : "is not there");
    return 1;
  }
  for (int32_t i = 0; i < values.GetCount(); ++i) std::printf("%s\n", values[i].GetText());
  return 0;
}

int DictGet(const char* file, const char* name) {
  std::string bytes;
  if (!ReadWhole(file, bytes)) return 1;
  std::string text = LooksLikeText(bytes) ? bytes : Rolled(bytes, filekeys::DICTIONARY);
  CDictionary dict;
  if (dict.Parse(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size())) != DICT_OK) {
    std::fprintf(stderr, "%s: damaged at byte %d (error %d); the entries before it are read\n", file,
                 dict.GetErrorPos(), dict.GetError());
  }
  const CString* found = dict.Find(CString(name));
  if (!found) {
    std::fprintf(stderr, "%s: no entry %s\n", file, name);
    return 1;
  }
  std::printf("%s\n", found->GetText());
  return 0;
}

int Games(const char* file) {
  CCfg cfg;
  if (!ReadCfgFile(file, cfg)) return 1;
  CGameList list;
  const int loaded = list.Load(cfg);
  std::printf("%d types x %d levels, %d bonus games\n", list.levelsPerType ? list.total / list.levelsPerType : 0,
              list.levelsPerType, list.bonusCount);
  const int16_t start = list.current;
  const int32_t startBonus = list.bonusSelected;
  for (int32_t i = 0; i < list.names.GetCount(); ++i) {
    const bool bonus = i >= list.total;
    const int32_t pattern = bonus ? 1000 + i - list.total + 1 : i + 1;
    const char* name = list.names[i].GetLength() ? list.names[i].GetText() : "(skipped)";
    std::printf("%c %4d  pattern %4d  %-20s %s\n", i + 1 == start ? '*' : ' ', i + 1, pattern,
                list.types[i].GetText(), name);
  }
  if (start) std::printf("starts with %d (pattern %d)%s\n", start, list.GetPatternNumber(), startBonus ? ", a bonus game" : "");
  if (!loaded) {
    std::fprintf(stderr, "%s: a game's name or type is missing after game %d\n", file, list.names.GetCount());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && (args[0] == "scramble" || args[0] == "unscramble")) {
    return Scramble(argv[2], argv[3], argv[4]);
  }
  if (args.size() == 4 && args[0] == "cfg" && args[1] == "get") return CfgGet(argv[3], argv[4]);
  if (args.size() == 4 && args[0] == "dict" && args[1] == "get") return DictGet(argv[3], argv[4]);
  if (args.size() >= 2 && args[0] == "script") {
    return RunScriptCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "play-sound") {
    return RunPlaySoundCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "play-tune") {
    return RunPlayTuneCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (args.size() == 2 && args[0] == "games") return Games(argv[2]);
  if (!args.empty() && args[0] == "fx") {
    return RunFxCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "render-deal") {
    return RunRenderDealCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "autoplay") {
    return RunAutoplayCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "patc") {
    return RunPatcCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "patdump") {
    return RunPatdumpCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "flight") {
    return RunFlightCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "profile") {
    return RunProfileCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "piles") {
    return RunPilesCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (args.size() >= 2 && args[0] == "dict" && args[1] == "build")
    return RunDictBuild(std::vector<std::string>(args.begin() + 2, args.end()), std::cerr);
  if (args.size() >= 2 && args[0] == "effects" && args[1] == "build")
    return RunEffectsBuild(std::vector<std::string>(args.begin() + 2, args.end()), std::cerr);
  if (!args.empty() && args[0] == "check") {
    return RunCheckCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "dialog") {
    return RunDialogCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "render") {
    return RunRenderCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  return Usage();
}
