// Helpers of the winnable-deal search's tests (the models alone; the
// table's side is in solsearchtabletesting.h).
#pragma once

#include <string>
#include <vector>

#include "Card/solitaire/solstocksearch.h"
#include "host/host.h"

namespace soltest {

// The debug output's assertion lines since mark, less the lookups of texts
// that the test worlds leave without their string tables.
inline std::string AssertsBesidesStrings(size_t mark) {
  std::string found;
  const std::string log = host::Headless().DebugText().substr(mark);
  for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    if (line.find("stringtable") == std::string::npos) found += line + "\n";
  }
  return found;
}

// Attempts until one is won (the attempts' log lines dropped); false when
// none of the limit is.
inline bool SearchUntilWon(sol::SolitaireSearchState& model, int limit = 20000) {
  bool won = false;
  for (int attempt = 0; attempt < limit && !won; ++attempt) won = model.TryDeal();
  host::Headless().ClearRecords();
  return won;
}

// The stock models' piles in their tables' dealing order: the pile of each
// deal entry before the stock's, whose cards follow from its top down.
inline std::vector<int> DealPiles(const sol::CanfieldSearchState& model) {
  std::vector<int> piles = {sol::CS_HAND1, sol::CS_HAND1 + 1, sol::CS_HAND1 + 2, sol::CS_HAND1 + 3, sol::CS_FOUNDATION1};
  piles.insert(piles.end(), static_cast<size_t>(model.state.reserveSize), sol::CS_RESERVE);
  return piles;
}
inline std::vector<int> DealPiles(const sol::BristolSearchState&) {
  std::vector<int> piles;
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 8; ++i) piles.push_back(sol::BS_HAND1 + i);
  return piles;
}
inline std::vector<int> DealPiles(const sol::EagleSearchState& model) {
  std::vector<int> piles;
  for (int i = 0; i < 8; ++i) piles.push_back(sol::ES_HAND1 + i);
  piles.push_back(sol::ES_FOUNDATION1);
  piles.insert(piles.end(), model.state.trunkOfSeventeen ? 17u : 14u, sol::ES_RESERVE);
  return piles;
}
inline std::vector<int> DealPiles(const sol::FourSeasonsSearchState&) {
  return {sol::FS_HAND1, sol::FS_HAND1 + 1, sol::FS_HAND1 + 2, sol::FS_HAND1 + 3, sol::FS_HAND1 + 4, sol::FS_FOUNDATION1};
}
inline void ResetCounters(sol::EagleSearchState& model) { model.state.numResets = 0; }
inline void ResetCounters(sol::StockSearchState&) {}

// The won model's first table, laid again from its deal record alone (its
// options and first rank kept); its log empty.
template <class Model>
void LayFromDeal(Model& mirror, const Model& won) {
  mirror.state = won.state;
  for (int p = 1; p <= mirror.PileCount(); ++p) mirror.Pile(p).Clear(true);
  mirror.state.numMoves = 0;
  ResetCounters(mirror);
  const std::vector<int> piles = DealPiles(won);
  size_t n = 0;
  for (; n < piles.size(); ++n) mirror.Pile(piles[n]).Push(won.state.deal[n]);
  for (int slot = sol::SEARCH_DEAL_SIZE - 1; n < sol::SEARCH_DEAL_SIZE; ++n, --slot)
    mirror.Pile(1).cards[slot - static_cast<int>(piles.size())] = won.state.deal[n];
}

}  // namespace soltest
