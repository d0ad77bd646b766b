// A card as the tools that play seeded games write it: "QS", "10H", and
// "--" for an empty slot.
#pragma once

#include <string>

#include "Card/card.h"

inline std::string CardCodeText(CardCode card) {
  if (card == EMPTY_CARD) return "--";
  char text[8];
  FormatCardCode(text, GetRank(card), GetSuit(card), false);
  return text;
}
