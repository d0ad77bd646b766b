// What the solitaire frame asks of a variant by its id alone: whether it is
// an arcade or two-pack game, has a stock, undo and the winnable-deal
// search, whether its deal script moves on by itself, and how many piles it
// lays out. Kept as one table so that every question reads the same row.
#pragma once

namespace sol {

struct SolVariantTraits {
  int piles;              // piles the variant lays out
  bool arcade;            // timed rounds (45-49)
  bool twoPacks;          // 104 cards (35-44)
  bool hasStock;          // a face-down supply beside the piles
  bool searchesDeal;      // deals only games that can be won
  bool dealsInPrepare;    // deals inside PrepareDeck and picks the script's next state itself
  bool hasUndo;
};

// The row of the id; an id outside 0-49 is reported and answered with
// row 0.
const SolVariantTraits& GetVariantTraits(int id);

bool IsArcadeId(int id);
bool IsTwoPackId(int id);
// False, with an assertion, for an id outside 0-49.
bool VariantHasStock(int id);
bool VariantSearchesDeal(int id);
bool VariantDealsInPrepare(int id);
bool VariantHasUndo(int id);
int VariantPileCount(int id);
// Where the variant's stock row lies (the stock itself stands 100 pixels
// lower); (0, 0) for a variant without a stock or an id outside 0-49.
struct SolPoint {
  int x;
  int y;
};
SolPoint StockRowPosition(int id);

// The key of the variant's name ("SID_SOLITAIRE_KLONDIKE"); "" outside 0-49.
const char* VariantNameKey(int id);
// The anchor of the variant's section on the Solitaire rules page
// ("klondike"); "" outside 0-49.
const char* VariantHelpAnchor(int id);
// The word that names the variant's tutorial texts ("SID_<stem>_TUTORIAL_
// SUMMARY"); "" outside 0-49.
const char* TutorialStem(int id);

}  // namespace sol
