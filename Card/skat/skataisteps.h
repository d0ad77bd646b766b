// Shared by the Skat computer player's rule lists: a step names its card
// through SKAT_PICK, which returns it when the step found one (writing the
// step's line) and otherwise lets the list go on to its next step.
#pragma once

#include "Card/card.h"

#define SKAT_PICK(pick, text)                         \
  do {                                                \
    if (const CardCode picked_ = Say((pick), (text))) \
      return picked_;                                 \
  } while (0)

inline constexpr int kSkatSuits[] = {CLUBS, DIAMONDS, HEARTS, SPADES};
inline constexpr const char* kLowestSingleton = "GetTheLowestSingleton or Lowest Card";
