// Turns our readable string sources into the string tables the programs read.
//
//   pellor-strtable OUT_FOLDER SOURCE.txt...
//
// Each source is UTF-8 text named after its resource number ("3504000.txt"):
// one "SID_KEY text" per line; blank lines and lines starting with '#' are
// notes. Each is written to OUT_FOLDER under the same name in Windows-1252
// with CR LF line ends, the form the string-table reader expects. The build
// fails, naming file and line, on a character Windows-1252 cannot hold, on a
// key used twice (across all sources), on a malformed key, and on a text the
// reader would misread (one that starts with a double quote).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/codepage.h"
#include "tools/common/filewrite.h"

namespace {

// A printable character's Windows-1252 byte; false for control characters
// (C0 and C1) and for characters Windows-1252 cannot hold.
bool ToCp1252(char32_t c, unsigned char& out) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  return host::UnicodeToWindows1252(c, out);
}

// Decodes UTF-8; false on a malformed sequence.
bool DecodeUtf8(const std::string& s, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return false;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) return false;
      unsigned char cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(c);
    i += extra + 1;
  }
  return true;
}

bool ValidKey(const std::string& key) {
  if (key.size() < 5 || key.compare(0, 4, "SID_") != 0 || key.size() > 500) return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

std::string BaseName(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pellor-strtable OUT_FOLDER SOURCE.txt...\n";
    return 2;
  }
  std::string outFolder = argv[1];
  std::map<std::string, std::string> seen;  // key -> where it was defined
  int errors = 0;
  for (int a = 2; a < argc; ++a) {
    std::string path = argv[a];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    std::string out;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string where = path + ":" + std::to_string(lineNo);
      if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      if (line.empty() || line[0] == '#') continue;
      size_t blank = line.find(' ');
      std::string key = line.substr(0, blank);
      std::string text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
      if (!ValidKey(key)) {
        std::cerr << where << ": not a string key: " << key << "\n";
        ++errors;
        continue;
      }
      auto [it, fresh] = seen.emplace(key, where);
      if (!fresh) {
        std::cerr << where << ": " << key << " is already defined at " << it->second << "\n";
        ++errors;
        continue;
      }
      if (text.empty()) {
        std::cerr << where << ": " << key << " has no text (write ~ for an empty one)\n";
        ++errors;
        continue;
      }
      if (text[0] == '"') {
        std::cerr << where << ": " << key << ": a text may not start with a double quote\n";
        ++errors;
        continue;
      }
      std::vector<char32_t> chars;
      if (!DecodeUtf8(text, chars)) {
        std::cerr << where << ": " << key << ": not valid UTF-8\n";
        ++errors;
        continue;
      }
      std::string encoded;
      bool ok = true;
      for (char32_t c : chars) {
        unsigned char b;
        if (!ToCp1252(c, b)) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
          std::cerr << where << ": " << key << ": character " << hex << " cannot be written in Windows-1252\n";
          ok = false;
          break;
        }
        encoded += static_cast<char>(b);
      }
      if (!ok) {
        ++errors;
        continue;
      }
      out += key + " " + encoded + "\r\n";
    }
    std::string target = outFolder + "/" + BaseName(path);
    if (!WriteFileAtomically(target, out)) return 1;
  }
  if (errors) {
    std::cerr << errors << " problem(s) in the string sources\n";
    return 1;
  }
  return 0;
}
