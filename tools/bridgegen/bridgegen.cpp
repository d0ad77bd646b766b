// Writes the bidding rules' LINE_ constants from their names.
//
//   pellor-bridgegen LINES.txt OUT_HEADER.h
//
// LINES.txt holds one name a line ("LINE_1C2D"); blank lines and lines that
// start with '#' are notes. A name spells one partnership's calls in order:
// Pa a pass, Db a double, Rd a redouble, a level 1..7 with C, D, H, S or N
// (notrump) a bid; LINE_OPEN is the line of no call. Each name's value is the
// line code those calls make, so a name and its value never disagree. The
// build fails, naming the file and line, on a name it cannot read, a bid not
// above the side's own previous bid, a line longer than eight calls and a
// name given twice.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "Card/bridge/bridgeailine.h"
#include "tools/common/filewrite.h"

namespace {

const char kPrefix[] = "LINE_";

// The line code of a name, or false with the reason.
bool Encode(const std::string& name, int32_t& value, std::string& why) {
  if (name.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0) {
    why = "a name starts with LINE_";
    return false;
  }
  const std::string calls = name.substr(sizeof(kPrefix) - 1);
  BridgeAILineBuilder line;
  if (calls == "OPEN") {
    value = line.GetLineCode();
    return true;
  }
  if (calls.empty()) {
    why = "no calls after LINE_";
    return false;
  }
  for (size_t i = 0; i < calls.size(); i += 2) {
    const std::string word = calls.substr(i, 2);
    if (word == "Pa") {
      line.AddPass();
    } else if (word == "Db") {
      line.AddDouble();
    } else if (word == "Rd") {
      line.AddRedouble();
    } else {
      const size_t strain = word.size() == 2 ? std::string("CDHSN").find(word[1]) : std::string::npos;
      if (word[0] < '1' || word[0] > '7' || strain == std::string::npos) {
        why = "\"" + word + "\" is not a call (Pa, Db, Rd, or a level 1-7 with C, D, H, S or N)";
        return false;
      }
      const int level = word[0] - '0';
      const int denomination = static_cast<int>(strain) + 1;
      if (!line.IsAboveOwnPreviousBid(level, denomination)) {
        why = "the bid " + word + " is not above the side's previous bid";
        return false;
      }
      line.AddBid(level, denomination);
    }
  }
  if (!line.IsEncodable()) {
    why = "the line needs more than eight digits";
    return false;
  }
  value = line.GetLineCode();
  return true;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pellor-bridgegen LINES.txt OUT_HEADER.h\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::string out =
      "// Made by pellor-bridgegen from data/card-games/bridge/lines.txt: each\n"
      "// constant is the line code of the calls its name spells.\n"
      "#pragma once\n\n#include <cstdint>\n\n";
  std::string table =
      "\n// Every constant by name, in the order of the list.\n"
      "struct BridgeAILineConstant {\n  const char* m_szName;\n  int32_t m_nLineCode;\n};\n"
      "inline constexpr BridgeAILineConstant BRIDGEAI_LINE_CONSTANTS[] = {\n";
  std::set<std::string> seen;
  int faults = 0;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    const std::string name = Trim(text);
    if (name.empty() || name[0] == '#') continue;
    int32_t value = 0;
    std::string why;
    const bool fresh = seen.insert(name).second;
    if (!fresh) why = "given twice";
    if (fresh && Encode(name, value, why)) {
      char line[160];
      // Eight-digit lines may set the sign bit: written as the unsigned
      // pattern, converted.
      const char* form = value >= 0 ? "inline constexpr int32_t %s = 0x%X;\n"
                                    : "inline constexpr int32_t %s = static_cast<int32_t>(0x%Xu);\n";
      std::snprintf(line, sizeof line, form, name.c_str(), static_cast<unsigned>(value));
      out += line;
      table += "    {\"" + name + "\", " + name + "},\n";
      continue;
    }
    std::fprintf(stderr, "%s:%d: %s: %s\n", argv[1], number, name.c_str(), why.c_str());
    ++faults;
  }
  if (faults > 0) return 1;
  return WriteFileAtomically(argv[2], out + table + "};\n") ? 0 : 1;
}
