// Writes the bidding rules' LINE_ constants from their names.
//
//   pellor-bridgegen LINES.txt OUT_HEADER.h
//   pellor-bridgegen --rules OUT_TABLES.cpp RULES.txt...
//
//   pellor-bridgegen --contested OUT_TABLES.cpp TABLES.txt...
//
// The second form compiles the uncontested bidding rules (bridgerules.cpp),
// the third the contested ones (bridgecontested.cpp).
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
#include <vector>

#include "tools/bridgegen/bridgetext.h"
#include "tools/common/filewrite.h"

using bridgetext::Trim;

int CompileRules(const std::string& out, const std::vector<std::string>& files);
int CompileContested(const std::string& out, const std::vector<std::string>& files);

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--rules") return CompileRules(argv[2], {argv + 3, argv + argc});
  if (argc >= 3 && std::string(argv[1]) == "--contested") return CompileContested(argv[2], {argv + 3, argv + argc});
  if (argc != 3) {
    std::fprintf(stderr, "usage: pellor-bridgegen LINES.txt OUT_HEADER.h | --rules|--contested OUT_TABLES.cpp RULES.txt...\n");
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
    if (fresh && bridgetext::EncodeLineName(name, value, why)) {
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
