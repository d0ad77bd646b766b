// selvo-tool dict build / effects build: the data build's steps that turn
// readable sources into the program's scrambled files.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "host/codepage.h"
#include "tools/common/filewrite.h"
#include "tools/selvotool/buildcommand.h"

namespace {

bool ReadSource(const std::string& path, std::string& out, std::ostream& err) {
  // Binary mode keeps carriage returns in the text; RunDictBuild drops them itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << path << ": cannot be read\n";
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The unscrambling routine is used for writing too, which relies on it reversing its own work. The
// bytes come in by value, so the caller's text stays readable.
std::string Scrambled(std::string bytes, uint8_t start) {
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), start);
  return bytes;
}

// The line of a byte position (from 1).
int LineAt(const std::string& text, size_t position) {
  int line = 1;
  for (size_t i = 0; i < position && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

// One UTF-8 character at text[i] (advancing i); false for a malformed one.
bool NextCodePoint(const std::string& text, size_t& i, char32_t& c) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The top bits of the lead byte tell how many bytes follow: 0xE2 shifted right by 4 is 14, so 2
  // more. A continuation byte in the lead place gives -1 and is refused.
  int more = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (more < 0 || i + static_cast<size_t>(more) >= text.size() + (more == 0)) return false;
  c = more == 0 ? lead : lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) return false;
    // Each further byte adds six bits: for E2 82 AC the value goes from 2 to 0x82 and then to
    // 0x20AC, the euro sign.
    c = c << 6 | (byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  i += static_cast<size_t>(more) + 1;
  return true;
}

}  // namespace

// The source's line of the first place where the text stops parsing: the
// shortest run of whole lines that, closed with the braces it leaves open,
// no longer parses. 0 when every such run parses.
int CfgErrorLine(const std::string& text) {
  size_t end = 0;
  int line = 0, open = 0;
  while (end < text.size()) {
    size_t next = text.find('\n', end);
    next = next == std::string::npos ? text.size() : next + 1;
    // The count runs on from line to line. If two braces are open after this line, two closing
    // ones are added to the run, so that an unfinished object is not itself taken for the error.
    for (size_t i = end; i < next; ++i) open += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
    ++line;
    std::string run = text.substr(0, next) + std::string(static_cast<size_t>(open > 0 ? open : 0), '}');
    CCfg cfg;
    // A negative count means a closing brace without a partner, which no added brace could mend,
    // so this line is reported without parsing.
    if (open < 0 || !cfg.Parse(run.c_str(), static_cast<int32_t>(run.size()))) return line;
    end = next;
  }
  return 0;
}

// All sources go into one text and one map of names, so a name defined in two files is found. A
// broken entry form stops at once, because the start of the next entry is then unknown; other
// problems are counted and reading goes on, so one run reports them together. The output is
// written only after all checks.
int RunDictBuild(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() < 2) {
    err << "usage: selvo-tool dict build OUT.dat SOURCE.txt...\n";
    return 2;
  }
  std::map<std::string, std::string> seen;  // name -> where
  std::string out;
  int problems = 0;
  for (size_t s = 1; s < args.size(); ++s) {
    const std::string& path = args[s];
    std::string text;
    if (!ReadSource(path, text, err)) return 1;
    size_t i = 0;
    while (i < text.size()) {
      // A name: everything up to '=' without line breaks, trimmed.
      const size_t eq = text.find('=', i);
      const size_t nonBlank = text.find_first_not_of(" \t\r\n", i);
      if (nonBlank == std::string::npos) break;
      // The positions are looked up afresh after a note, so an '=' inside the note is not taken
      // for an entry's.
      if (text[nonBlank] == '#') {  // a note for the writers, up to the line's end
        i = text.find('\n', nonBlank);
        if (i == std::string::npos) break;
        continue;
      }
      const std::string where = path + ":" + std::to_string(LineAt(text, nonBlank));
      const size_t open = eq == std::string::npos ? std::string::npos : text.find('{', eq);
      const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
      // The name must stay on one line, only blanks may stand between '=' and '{', and the text
      // may span lines but hold no second '{'. In "Yes = {Ja}" the positions are 4, 6 and 9, which
      // gives the name "Yes" and the body "Ja".
      if (eq == std::string::npos || open == std::string::npos || close == std::string::npos ||
          text.find_first_of("{}\n", nonBlank) < eq ||
          text.find_first_not_of(" \t", eq + 1) != open || text.find('{', open + 1) < close) {
        err << where << ": expected name = {text}\n";
        return 1;
      }
      std::string name = text.substr(nonBlank, eq - nonBlank);
      // For an entry that starts with '=' the search gives npos, and npos + 1 wraps to 0, so the
      // erase is still valid and the name stays empty.
      name.erase(name.find_last_not_of(" \t") + 1);
      const std::string body = text.substr(open + 1, close - open - 1);
      if (name.empty()) {
        err << where << ": an entry without a name\n";
        ++problems;
      } else if (!seen.emplace(name, where).second) {
        // A failed emplace leaves the first entry in place, so the lookup gives the earlier
        // definition.
        err << where << ": " << name << " is already defined at " << seen[name] << "\n";
        ++problems;
      }
      std::string converted;
      for (size_t k = 0; k < body.size();) {
        char32_t c = 0;
        unsigned char byte = 0;
        const size_t at = k;
        if (!NextCodePoint(body, k, c)) {
          err << path << ":" << LineAt(text, open + 1 + at) << ": " << name << ": not valid UTF-8\n";
          ++problems;
          break;
        }
        // Code points 0x80 to 0x9F are control characters and are refused whatever the converter
        // says. The test is on the code point, not the byte: the euro sign passes although its
        // byte is 0x80.
        if (!host::UnicodeToWindows1252(c, byte) || (c >= 0x80 && c < 0xA0)) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
          err << path << ":" << LineAt(text, open + 1 + at) << ": " << name << ": character " << hex
              << " cannot be written in Windows-1252\n";
          ++problems;
          break;
        }
        // Dropping '\r' gives the texts plain '\n' breaks whichever line ends the source uses.
        if (byte != '\r') converted.push_back(static_cast<char>(byte));
      }
      out += name + " = {" + converted + "}\r\n";
      i = close + 1;
    }
  }
  if (problems) {
    err << problems << " problem(s) in the dictionary sources\n";
    return 1;
  }
  // Read back as the program does, so that a text the reader would take
  // differently never ships.
  CDictionary check;
  // Duplicates have already led to a return, so seen holds exactly one name for each entry
  // written.
  if (check.Parse(reinterpret_cast<const uint8_t*>(out.data()), static_cast<int32_t>(out.size())) != 0 ||
      check.GetCount() != static_cast<int32_t>(seen.size())) {
    err << "the built dictionary does not read back\n";
    return 1;
  }
  if (!WriteFileAtomically(args[0], Scrambled(out, filekeys::DICTIONARY))) {
    err << args[0] << ": cannot be written\n";
    return 1;
  }
  return 0;
}

// Each source is checked and written before the next is read, so files written earlier stay when a
// later one fails. Parsing is only a check: the source text itself is scrambled and written.
int RunEffectsBuild(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() < 2) {
    err << "usage: selvo-tool effects build OUT_FOLDER SOURCE.lij...\n";
    return 2;
  }
  for (size_t s = 1; s < args.size(); ++s) {
    const std::string& path = args[s];
    std::string text;
    if (!ReadSource(path, text, err)) return 1;
    CCfg cfg;
    if (!cfg.Parse(text.c_str(), static_cast<int32_t>(text.size()))) {
      // Taken before CfgErrorLine, whose own parsing could replace the last error.
      const std::string error = CCfg::ErrorText(CCfg::GetLastError());
      const int line = CfgErrorLine(text);
      err << path << ":" << (line ? line : LineAt(text, text.size())) << ": " << error << "\n";
      return 1;
    }
    if (!cfg.Exists("ParticleFx")) {
      err << path << ":1: no ParticleFx object\n";
      return 1;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name; "fx/star.lij" gives
    // "star.lij".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (!WriteFileAtomically(args[0] + "/" + name, Scrambled(text, filekeys::EFFECT))) {
      err << args[0] << "/" << name << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
