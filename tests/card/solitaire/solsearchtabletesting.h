// Helpers of the winnable-deal search's tests on the table: a model's cards
// as the table holds them.
#pragma once

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "tests/card/solitaire/solsearchtesting.h"

namespace soltest {

// A model's card code as the table packs it, and the table's card.
inline uint8_t PackedCode(CardCode code) { return PackCard(GetRank(code), SuitToOldSuit(GetSuit(code))); }
inline sol::SolCard* TableCardOf(CardCode code) {
  for (int i = 0; i < sol::solGame->deck->Size(); ++i)
    if (sol::solGame->deck->GetCard(i)->GetPackedCode() == PackedCode(code)) return sol::solGame->deck->GetCard(i);
  return nullptr;
}

}  // namespace soltest
