// Every solitaire's table as dealt keeps each covered card of a fanned pile
// readable: its index stays in sight past the cards laid over it.
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solhand.h"
#include "tests/card/fanstrips.h"
#include "tests/card/solitaire/soltable.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {

using namespace soltest;

TEST_F(SolShellTest, EveryVariantsFannedPilesReadCardByCard) {
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(EnterVariant(id), nullptr);
    std::vector<LaidCard> table;
    std::vector<bool> fanned;
    for (int i = 0; i < solGame->GetHandCount(); ++i) {
      const SolHand* hand = solGame->GetHand(i);
      if (!hand) continue;
      for (int k = 0; k < hand->Size(); ++k) {
        SolCard* card = hand->GetCard(k);
        if (!card || card->IsHidden()) continue;
        table.push_back({card->GetX(), card->GetY(), card->GetDesign(), card->GetPriority(), card->IsFaceUp(),
                         std::to_string(i) + "/" + std::to_string(k)});
        // A squared pile shows its top card only.
        fanned.push_back(hand->GetFanDirection() != FAN_NONE && hand->IsSpread());
      }
    }
    for (size_t c = 0; c < table.size(); ++c) table[c].faceUp = table[c].faceUp && fanned[c];
    EXPECT_TRUE(EveryCardReads(table));
  }
}

// Terrace's columns close up past their first cards: a full column of
// thirteen still shows every card's index and ends above the menu bar.
TEST_F(SolTwoDeckTest, AFullTerraceColumnReadsCardByCard) {
  constexpr int kTerrace = 44;
  ASSERT_NE(EnterGame(kTerrace), nullptr);
  Clear(0, 3);
  for (const char* name : {"KS", "QH", "JS", "TH", "9S", "8H", "7S", "6H", "5S", "4H", "3S", "2H", "KH"})
    Put(0, Spare(name, {0}));
  std::vector<LaidCard> column;
  for (int k = 0; k < Pile(0)->Size(); ++k) {
    SolCard* card = Pile(0)->GetCard(k);
    column.push_back(Face(card->GetX(), card->GetY(), 0, card->GetPriority()));
  }
  ASSERT_EQ(column.size(), 13u);
  EXPECT_TRUE(EveryCardReads(column));
  EXPECT_LE(column.back().y + cardface::CARD_HEIGHT, 555);
}

}  // namespace
