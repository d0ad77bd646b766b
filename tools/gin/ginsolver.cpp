#include "tools/gin/ginsolver.h"

#include <algorithm>
#include <cstddef>

namespace {

int Points(CardCode card) { return GetRank(card) < 10 ? GetRank(card) : 10; }

}  // namespace

// Every subset that is a meld is listed first; then the best of a subset is
// found from smaller ones: its lowest card is either deadwood or in one of
// the melds inside the subset.
int SolveGinDeadwood(const std::vector<CardCode>& cards) {
  const int n = static_cast<int>(cards.size());
  std::vector<int> melds;
  for (int mask = 1; mask < (1 << n); ++mask) {
    std::vector<CardCode> chosen;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) chosen.push_back(cards[static_cast<size_t>(i)]);
    if (chosen.size() < 3) continue;
    bool set = chosen.size() <= 4, run = true;
    std::sort(chosen.begin(), chosen.end(), [](CardCode a, CardCode b) { return GetRank(a) < GetRank(b); });
    for (size_t i = 1; i < chosen.size(); ++i) {
      if (GetRank(chosen[i]) != GetRank(chosen[0])) set = false;
      if (GetSuit(chosen[i]) != GetSuit(chosen[0]) || GetRank(chosen[i]) != GetRank(chosen[i - 1]) + 1) run = false;
    }
    if (set || run) melds.push_back(mask);
  }
  std::vector<int> best(static_cast<size_t>(1) << n, 0);
  for (int mask = 1; mask < (1 << n); ++mask) {
    int low = 0;
    while (!(mask & (1 << low))) ++low;
    int value = Points(cards[static_cast<size_t>(low)]) + best[static_cast<size_t>(mask & ~(1 << low))];
    for (int meld : melds)
      if ((meld & (1 << low)) && (meld & mask) == meld) value = std::min(value, best[static_cast<size_t>(mask & ~meld)]);
    best[static_cast<size_t>(mask)] = value;
  }
  return best.back();
}
