/*
 * Sets up three games in which the whole deck is dealt face to the columns and foundations before
 * play. Each Layout() adds the columns first and the foundations after them, and the deal methods
 * and FIRST_FOUNDATION depend on that order. ApplyRuleOptions() then adjusts the finished piles to
 * the chosen options, and GetNextDealHand() with IsDealDone() steers the deal until the last card
 * is down.
 */
#include "Card/solitaire/room/bakersdozen.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"

namespace sol {

namespace {

constexpr int kKing = 13;

}  // namespace

// Each ace is appended behind the one before, so the last suit listed is dealt first. With {0, 1,
// 2, 3}, Beleaguered Castle lays suit 3 on pile 11 and ends with suit 0 on pile 8. The search
// stops at the first match, as the list has just changed under the index.
void MoveAcesToEnd(Solitaire_Game& game, const int (&suits)[4]) {
  for (int suit : suits) {
    for (int i = 0; i < game.deck->Size(); ++i) {
      SolCard* card = game.deck->GetCard(i);
      if (card->GetRank() != 1 || card->GetSuit() != suit) continue;
      game.deck->Delete(card);
      game.deck->AddToEnd(card);
      break;
    }
  }
  game.score = 4;
}

// ---------------------------------------------------------------------------
std::vector<OpenPileSpec> BakersDozen::Layout() {
  std::vector<OpenPileSpec> piles;
  auto column = [&piles](int x, int y) {
    OpenPileSpec pile = OpenColumn(x, y, 11, SEQ_DOWN, EMPTY_NOTHING);
    pile.outline = false;
    pile.faceDown = 1;
    piles.push_back(pile);
  };
  for (int x : {73, 153, 234, 313, 394, 473, 554}) column(x, 3);
  for (int x : {97, 176, 257, 337, 417, 497}) column(x, 293);
  AddFoundationColumn(piles, 703, std::array{21, 147, 273, 399});
  return piles;
}

void BakersDozen::ApplyRuleOptions() {
  for (int i = 0; i < COLUMNS; ++i)
    if (SolHand* column = GetHand(i)) column->m_nFaceDownCount = twoFaceDown ? 2 : 1;
}

// Thirteen columns of four use up all 52 cards, so the last column's fourth card ends the deal.
bool BakersDozen::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == COLUMNS - 1 && hand->Size() == 4;
}

// Moving a king to the front shifts only cards already checked, so the scan can go straight on.
// From the bottom, 5 K 9 K becomes K 5 9 K and then K K 5 9. A king lying face down stays where it
// is.
void BakersDozen::StartPlay() {
  for (int c = 0; c < COLUMNS; ++c) {
    SolHand* column = GetHand(c);
    for (int place = 0; place < column->Size() && place < 4; ++place) {
      SolCard* card = column->GetCard(place);
      if (!card->IsFaceUp() || card->GetRank() != kKing) continue;
      column->Delete(card);
      column->AddToFront(card);
      // The cards the king passed have each moved up a place, so the whole column gets new
      // priorities and positions; the step of 17 matches the first value of Fan().
      for (int k = 0; k < column->Size(); ++k) {
        SolCard* laid = column->GetCard(k);
        laid->SetPriority(k + 5);
        laid->MoveTo(column->m_nBaseX, column->m_nBaseY + 17 * k);
      }
    }
  }
  MarkTime(true);
}

// ---------------------------------------------------------------------------
std::vector<OpenPileSpec> BelCastle::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int x : {55, 473})
    for (int y : {48, 165, 282, 399}) {
      OpenPileSpec pile = OpenColumn(x, y, 13, SEQ_DOWN, EMPTY_KING);
      pile.fan = FAN_RIGHT;
      piles.push_back(pile);
    }
  AddFoundationColumn(piles, 362, std::array{48, 165, 282, 399});
  return piles;
}

void BelCastle::ApplyRuleOptions() {
  for (int i = FIRST_FOUNDATION; i < FIRST_FOUNDATION + 4; ++i)
    if (SolHand* foundation = GetHand(i)) foundation->sequenceRule = inSuit ? SEQ_UP_SAME_SUIT : SEQ_UP;
}

void BelCastle::PrepareDeck() { MoveAcesToEnd(*this, {0, 1, 2, 3}); }

// The aces run down the foundations from 11 to 8, then the deal goes round the columns: 4 aces and
// 8 times 6 cards make 52.
int BelCastle::GetNextDealHand(int index) {
  if (index < FIRST_FOUNDATION) return index >= COLUMNS - 1 ? 0 : index + 1;
  return index == FIRST_FOUNDATION ? 0 : index - 1;
}

bool BelCastle::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == COLUMNS - 1 && hand->Size() == 6;
}

// ---------------------------------------------------------------------------
void Fortress::ApplyOptions() {
  onlyAces = IsOptionSet(0);
  onlyKings = IsOptionSet(1);
}

void Fortress::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(358, 527);
  if (undoButton) undoButton->MoveTo(358, 497);
}

std::vector<OpenPileSpec> Fortress::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int x : {44, 460})
    for (int y : {0, 112, 224, 336, 448}) {
      OpenPileSpec pile = OpenColumn(x, y, 13, SEQ_UP_OR_DOWN, EMPTY_ANY);
      pile.fan = FAN_RIGHT;
      pile.wrap = true;
      piles.push_back(pile);
    }
  AddFoundationColumn(piles, 362, std::array{18, 143, 268, 393}, EMPTY_ACE, true);
  return piles;
}

void Fortress::ApplyRuleOptions() {
  for (int i = 0; i < COLUMNS; ++i)
    if (SolHand* column = GetHand(i)) column->emptyRule = onlyKings ? EMPTY_KING : EMPTY_ANY;
  for (int i = FIRST_FOUNDATION; i < FIRST_FOUNDATION + 4; ++i)
    if (SolHand* foundation = GetHand(i)) foundation->emptyRule = onlyAces ? EMPTY_ACE : EMPTY_RANK;
}

// Five rounds over ten columns use 50 cards. The last two go to column 0 and then straight to
// column 5, the first of the right-hand half, whose sixth card ends the deal.
int Fortress::GetNextDealHand(int index) {
  if (index == 0 && GetHand(0)->Size() == 6) return 5;
  return index >= COLUMNS - 1 ? 0 : index + 1;
}

bool Fortress::IsDealDone(SolHand*) { return GetHand(5)->Size() == 6; }

void Fortress::SaveCounters(SolGameRecord& record) { record.emptyRank = static_cast<int8_t>(FoundationBaseRank()); }

void Fortress::RestoreCounters(const SolGameRecord& record) { SetFoundationEmptyRank(record.emptyRank); }

}  // namespace sol
