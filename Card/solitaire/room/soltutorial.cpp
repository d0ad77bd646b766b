/*
 * Builds the whole table of tutorial records on the first lookup and keeps it until the program
 * ends, so the references it hands out stay valid between calls.
 */
#include "Card/solitaire/room/soltutorial.h"

#include <array>
#include <cstdio>

#include "Card/cardtutorial.h"
#include "Card/solitaire/solsettings.h"
#include "Card/solitaire/solvariants.h"

namespace sol {

namespace {

std::array<CardTutorialRecord, SOL_NUM_VARIANTS> MakeRecords() {
  std::array<CardTutorialRecord, SOL_NUM_VARIANTS> records{};
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    char stem[64];
    // snprintf cuts a stem at 63 characters and ends it with a null, so a long name can't overrun
    // the buffer.
    std::snprintf(stem, sizeof stem, "SID_%s", TutorialStem(id));
    records[static_cast<size_t>(id)] =
        MakeCardTutorialRecord(id, id == 14 ? "SID_SOLITAIRE_EUCHRESOLITAIRE" : VariantNameKey(id), stem);
  }
  return records;
}

}  // namespace

const CardTutorialRecord& GetSolitaireTutorialRecord(int id) {
  static const std::array<CardTutorialRecord, SOL_NUM_VARIANTS> records = MakeRecords();
  return records[static_cast<size_t>(id >= 0 && id < SOL_NUM_VARIANTS ? id : 0)];
}

}  // namespace sol
