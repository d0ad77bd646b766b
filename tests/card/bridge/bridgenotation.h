// Bridge's cards and calls written as text in the tests: "AS 10H 2C",
// "1C P 1H X XX 7NT".
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Card/bridge/bridgestate.h"

namespace bridgetest {

// "AS 10H 2C" as card codes.
inline std::vector<CardCode> Cards(const std::string& text) {
  std::vector<CardCode> cards;
  for (int index = 0;; ++index) {
    int rank = 0;
    int suit = 0;
    ParseCardCode(text.c_str(), index, rank, suit);
    if (rank == 0) return cards;
    cards.push_back(MakeCard(rank, suit));
  }
}
inline CardCode Card(const std::string& text) { return Cards(text).at(0); }

// "1C P 1H X XX 7NT" as calls.
inline std::vector<int> Calls(const std::string& text) {
  std::vector<int> calls;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (word == "P") calls.push_back(BRIDGE_CALL_PASS);
    else if (word == "X") calls.push_back(BRIDGE_CALL_DOUBLE);
    else if (word == "XX") calls.push_back(BRIDGE_CALL_REDOUBLE);
    else calls.push_back(BridgeBid(word[0] - '0', static_cast<int>(std::string("CDHSN").find(word[1])) + 1));
  }
  return calls;
}

}  // namespace bridgetest
