// Cards for the games' tests, written in the card notation ("4C 4D JoC 2S").
#pragma once

#include <vector>

#include "Card/card.h"

namespace cardtest {

inline std::vector<CardCode> Cards(const char* text) {
  std::vector<CardCode> cards;
  for (int i = 0;; ++i) {
    int rank = 0, suit = 0;
    ParseCardCode(text, i, rank, suit);
    if (rank == 0) return cards;
    cards.push_back(MakeCard(rank, suit));
  }
}

inline CardCode Card(const char* text) { return Cards(text).at(0); }

// The slots cleared, then the text's cards from the first.
inline void Fill(CardCode* slots, int count, const char* text) {
  ClearCards(slots, count);
  int i = 0;
  for (CardCode card : Cards(text)) slots[i++] = card;
}

}  // namespace cardtest
