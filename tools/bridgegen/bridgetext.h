// Reading the bridge rule files: trimming, splitting, calls and line names,
// shared by the generator's modes.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Card/bridge/bridgeailine.h"

namespace bridgetext {

// Stateless helpers that turn rule text into trimmed pieces, call numbers and line codes. Split
// passes each piece through Trim, while Words breaks on whitespace alone. CallCode and
// EncodeLineName both number a strain by its place in kStrains but spell calls differently: "Pass"
// in the first, "Pa", "Db" and "Rd" in the second, which feeds them in order to a
// BridgeAILineBuilder.
inline std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty pieces between separators stay as "", but none follows a final separator: "a,,b," by ','
// gives "a", "", "b", and empty text gives no parts.
inline std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(Trim(part));
  return parts;
}

inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::stringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The order carries meaning: a strain's position goes into the codes, so reordering changes them.
inline const std::string kStrains = "CDHSN";

// A call as its code 0 pass, 1..35 a bid; -1 when it is none.
inline int CallCode(const std::string& word) {
  if (word == "Pass") return 0;
  if (word.size() != 2 || word[0] < '1' || word[0] > '7') return -1;
  const size_t strain = kStrains.find(word[1]);
  if (strain == std::string::npos) return -1;
  // Five strains to a level: 1C is 0 + 0 + 1 = 1, 3H is 10 + 2 + 1 = 13, 7N is 30 + 4 + 1 = 35.
  return 5 * (word[0] - '1') + static_cast<int>(strain) + 1;
}

// The line code of a name such as "LINE_Pa1DRd2D" (LINE_OPEN the line of no
// call), or false with the reason.
inline bool EncodeLineName(const std::string& name, int32_t& value, std::string& why) {
  static const std::string prefix = "LINE_";
  if (name.compare(0, prefix.size(), prefix) != 0) {
    why = "a name starts with LINE_";
    return false;
  }
  const std::string calls = name.substr(prefix.size());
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
      // An odd length leaves a last word of one character; the size test keeps word[1] from being
      // read as a strain and the name is refused.
      const size_t strain = word.size() == 2 ? kStrains.find(word[1]) : std::string::npos;
      if (word[0] < '1' || word[0] > '7' || strain == std::string::npos) {
        why = "\"" + word + "\" is not a call (Pa, Db, Rd, or a level 1-7 with C, D, H, S or N)";
        return false;
      }
      const int level = word[0] - '0';
      const int denomination = static_cast<int>(strain) + 1;
      // Tested before AddBid, so a refused bid never joins the line.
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
  // Written only on success; every failure leaves value as it was and sets why.
  value = line.GetLineCode();
  return true;
}

}  // namespace bridgetext
