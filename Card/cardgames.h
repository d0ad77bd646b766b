// The games of the table (Card/cardgamelist.h), by their folders' names:
// each one's registry number and what its family supplies for its line.
#pragma once

#include <cstddef>
#include <cstdint>

class CardShell;

// Each game's registry number (CardGameNumber::gin): a family's own number
// constant is checked against its line where it registers.
enum class CardGameNumber {
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) family = number,
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
};

#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) \
  void family##Register(CardShell& shell);                     \
  bool family##RecordCheck(const uint8_t* data, size_t size);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
