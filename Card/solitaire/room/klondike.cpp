/*
 * Runs a game of seven columns, four foundations and a waste fed from a stock, with four game
 * types that differ in cards per draw and in how often the stock may be reset. ApplyOptions
 * settles the type, CreateHands readies the piles, the deal methods fill the columns and StartPlay
 * hands the rest to the stock. After each move AfterMove updates the money amount and may offer to
 * finish the game. The redeals count ties the reset button, HasMovesLeft, Undo and the snapshot
 * together, so a change to the reset limits must reach all of them.
 */
#include "Card/solitaire/room/klondike.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solrestore.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrules.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "Card/solitaire/room/solroom.h"
#include "host/host.h"
#include "shell/messagebox.h"
#include "shell/util.h"

namespace sol {

namespace {

// The table keeps Klondike's record whatever variant number it is played
// under.
constexpr int kKlondikeRecord = 21;
constexpr int kKing = 13;
constexpr int kAce = 1;
constexpr int kFanDown = 18;
constexpr int kFanRight = 20;
// The waste of a three-card turn: its top three cards this far apart.
constexpr int kWasteFanned = 3;
constexpr int kWasteFanStep = 18;
constexpr int kColumnX = 140;
constexpr int kColumnStep = 92;
constexpr int kFoundationY[] = {22, 147, 272, 397};
// Beside the Undo button, level with it.
constexpr int kMoneyX = 110;
constexpr int kMoneyY = 532;
constexpr int kMoneyFont = 31;
constexpr int kWinnableBit = 4;
constexpr int kTypeBits = 4;

}  // namespace

// ---------------------------------------------------------------------------
void KlonHand::SetUpHand(int index) {
  SetIndex(index);
  wrap = false;
  step = 1;
  // The pile index fixes the role: 0 to 6 are columns, 7 to 10 foundations and 11 the waste.
  if (index < Klondike::TABLEAU) {
    SetKind(SOL_TABLEAU);
    SetX(kColumnX + kColumnStep * index);
    SetY(10);
    SetFanDirection(FAN_DOWN);
    SetSpread(true);
    // Room for the face-down cards plus a full run from king to ace: column 6 may hold 6 + 13 =
    // 19.
    capacity = 13 + index;
    sequenceRule = SEQ_DOWN_OTHER_COLOUR;
    emptyRule = EMPTY_KING;
    pickUpRule = PICKUP_ANY_RUN;
    leaveRule = LEAVE_ANYWHERE;
    m_nFaceDownCount = index;
    m_nDealCount = 1;
    CreateOutlineViews(false, true);
    return;
  }
  SetFanDirection(FAN_NONE);
  SetSpread(false);
  pickUpRule = PICKUP_TOP;
  m_nFaceDownCount = 0;
  m_nDealCount = 0;
  if (index < Klondike::WASTE) {
    SetKind(SOL_FOUNDATION);
    SetX(20);
    SetY(kFoundationY[index - Klondike::FIRST_FOUNDATION]);
    capacity = 13;
    sequenceRule = SEQ_UP_SAME_SUIT;
    emptyRule = EMPTY_ACE;
    leaveRule = LEAVE_NEVER;
  } else {
    SetKind(SOL_WASTE);
    SetX(406);
    SetY(Klondike::WASTE_Y);
    capacity = 24;
    sequenceRule = SEQ_ALWAYS;
    emptyRule = EMPTY_ANY;
    leaveRule = LEAVE_ANYWHERE;
  }
  CreateOutlineViews(true, true);
}

bool KlonHand::CanAccept(SolCard* card) {
  // In a fanned waste three cards are visible, but just the last one turned may be played,
  // whichever pile is the target.
  if (card && card->pile && card->pile->GetKind() == SOL_WASTE && card->pile->GetTopCard() != card) return false;
  return SolHand::CanAccept(card);
}

void KlonHand::RefreshTop(int count) {
  SolHand::RefreshTop(count);
  // While a deal or a restore lays the cards they stay where laid: a
  // restore first takes each pile's place from where its cards lie.
  if (GetKind() != SOL_WASTE || !solGame || solGame->cardsPerDraw != 3 || solGame->dealing) return;
  const int n = Size();
  for (int i = 0; i < n; ++i) {
    SolCard* card = GetCard(i);
    if (!card || card->GetMotion()) continue;
    // Of five cards the first three get step 0, the fourth 1 and the fifth 2, so the last three
    // lie 0, 18 and 36 to the right.
    const int fanned = std::max(0, i - (n - kWasteFanned));
    card->MoveTo(GetX() + kWasteFanStep * fanned, GetY());
  }
}

void KlonHand::AdvanceFan() { StepFan(1, kFanDown, kFanRight); }
void KlonHand::BackUpFan() { StepFan(-1, kFanDown, kFanRight); }

// Sizes 0, 1 and 2 give 5, 7 and 9, which leaves a free priority between neighbouring cards.
int KlonHand::GetNextPriority() { return 2 * Size() + 5; }

// ---------------------------------------------------------------------------
Klondike::Klondike() {
  // Without a main plane both money views stay null, which is why their other uses test for null.
  if (!KIVshell || !KIVshell->pMainPlane) return;
  kivPlane* plane = KIVshell->pMainPlane;
  // The views belong to the plane and are looked up by id before being added. The destructor just
  // hides them, so a later game can pick them up again.
  moneyPicture = plane->GetView(MONEY_PICTURE_ID);
  if (!moneyPicture) {
    moneyPicture = plane->AddView(nullptr, MONEY_PICTURE_ID, MONEY_VIEW, kMoneyX, kMoneyY, 0, 0, 255, false);
    moneyPicture->Hide();
  }
  moneyText = plane->GetText(MONEY_TEXT_ID);
  if (!moneyText) {
    moneyText = plane->AddText(nullptr, MONEY_TEXT_ID, "", kMoneyFont, moneyPicture->GetWidth(),
                               moneyPicture->GetHeight(), moneyPicture->GetX(), moneyPicture->GetY() - 2, 2, 48, -1);
    moneyText->Hide();
  }
}

Klondike::~Klondike() {
  if (resetButton) resetButton->Hide();
  delete resetButton;
  for (KlonHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
  if (moneyPicture) moneyPicture->Hide();
  if (moneyText) moneyText->Hide();
}

int Klondike::GetGameType() const {
  if (money) return MONEY;
  if (flipOneOnce) return FLIP_ONE_ONCE;
  if (flipOne) return FLIP_ONE;
  return FLIP_THREE;
}

void Klondike::ApplyOptions() {
  // The loop does not stop at a hit, so the highest set bit wins: bits 0 and 2 together give type
  // 2. With none set, flip three is played.
  int type = -1;
  for (int bit = 0; bit < kTypeBits; ++bit)
    if (IsOptionSet(bit)) type = bit;
  if (type < 0) type = FLIP_THREE;
  // Exactly one type is stored, so the first set bit the options page reads
  // is the type played here.
  for (int bit = 0; bit < kTypeBits; ++bit)
    if (IsOptionSet(bit) != (bit == type)) SetSolitaireOption(GameId(), bit, bit == type);
  flipThree = type == FLIP_THREE;
  flipOne = type == FLIP_ONE;
  flipOneOnce = type == FLIP_ONE_ONCE;
  money = type == MONEY;
  winnableDeals = IsOptionSet(kWinnableBit);
  redeals = 0;
  cardsPerDraw = type == FLIP_THREE || type == MONEY ? 3 : 1;
  // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24.
  stockCardCount = 24;
  for (kivFeature* feature : {static_cast<kivFeature*>(moneyPicture), static_cast<kivFeature*>(moneyText)}) {
    if (!feature) continue;
    if (money)
      feature->Show();
    else
      feature->Hide();
  }
}

void Klondike::CreateHands() {
  for (int i = 0; i < PILES; ++i) {
    KlonHand*& hand = hands[static_cast<size_t>(i)];
    // Piles are built once; a later deal empties them and moves their next card position back to
    // the base.
    if (!hand) {
      hand = new KlonHand;
      hand->SetUpHand(i);
    } else {
      hand->Release();
    }
    hand->m_nNextX = hand->m_nBaseX;
    hand->m_nNextY = hand->m_nBaseY;
    hand->m_nFaceDownCounter = 0;
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
  }
  if (!resetButton) resetButton = new StockResetButton;
  resetButton->SetView(RESET_BUTTON_VIEW);
  if (!resetButton->IsInitialised()) resetButton->InitAt(STOCK_X - 3, STOCK_Y + 45, 1, -1);
  resetButton->MoveTo(STOCK_X - 3, STOCK_Y + 45);
  resetButton->SetPriority(1);
  resetButton->Hide();
}

SolHand* Klondike::GetStockHand() { return GetHand(WASTE); }

SolHand* Klondike::GetHand(int index) {
  return index >= 0 && index < PILES ? hands[static_cast<size_t>(index)] : nullptr;
}

int Klondike::GetFirstDealHand() {
  dealPass = 0;
  return 0;
}

int Klondike::GetNextDealHand(int index) {
  // The first pass runs over columns 0 to 6, the next over 1 to 6, and so on until the last gives
  // one card to column 6 alone. Column i thus gets i + 1 cards.
  if (index < TABLEAU - 1) return index + 1;
  // Pass p deals to columns p-6.
  if (dealPass < TABLEAU - 1) ++dealPass;
  return dealPass;
}

bool Klondike::IsDealDone(SolHand* hand) {
  // Column 6 is the last to fill: six face-down cards and one more make seven.
  return hand && hand->GetIndex() == TABLEAU - 1 && hand->Size() == hand->m_nFaceDownCount + hand->m_nDealCount;
}

int Klondike::StockCardsLeft() const { return stock ? stock->GetCardCount() : 0; }

void Klondike::StartPlay() {
  // The deck's top is an index from zero: after 28 of 52 cards it is 23, so 24 cards remain.
  if (stock) {
    // What the deal left of the deck.
    stock->SetCardCount(deck->GetTop() + 1);
    stock->Refresh();
  }
  MarkTime(true);
  redeals = 0;
}

void Klondike::AfterMove() {
  Solitaire_Game::AfterMove();
  // The amount depends on the foundation counts alone, so it is worked out afresh rather than
  // adjusted.
  if (GetGameType() == MONEY) UpdateMoneyText();
  AskClaim();
}

void Klondike::AskClaim() {
  if (claimAsked || !CanClaim()) return;
  // Set before the box opens, so a refusal also counts and the question does not return after
  // every later move.
  claimAsked = true;
  if (ShowMessageBox(GetString("SID_SOLITAIRE_CLAIM"), GetString("SID_SOLITAIRE_SOLITAIRE"), host::MBS_YESNO) !=
      host::IDR_YES)
    return;
  FinishGame();
  UpdateMoneyText();
  // The base version is called directly, so the finished table gets its end-of-move handling
  // without passing through AskClaim again.
  Solitaire_Game::AfterMove();
}

void Klondike::RefreshHands() {
  // Kept before the base call, so a change of the option during that call can be noticed below.
  const bool wasWinnable = winnableDeals;
  Solitaire_Game::RefreshHands();
  // Once a move has been made, the deal and the stock's draw count are left alone here.
  if (!IsUndoUnavailable()) return;
  if (wasWinnable != winnableDeals)
    Solitaire_Game::RestartDeal();
  else if (stock)
    stock->SetCardsPerDraw(cardsPerDraw);
}

int Klondike::CountFoundationCards() {
  int cards = 0;
  for (int i = FIRST_FOUNDATION; i < WASTE; ++i) cards += GetHand(i)->Size();
  return cards;
}

// Starts at -52; ten cards give -2, eleven give 3 and a full table 208.
int Klondike::MoneyAmount() { return 5 * CountFoundationCards() - 52; }

void Klondike::UpdateMoneyText() {
  if (!moneyText) return;
  const int amount = MoneyAmount();
  char text[64];
  // The negative format gets the amount without its sign, so -52 is passed as 52.
  if (amount < 0)
    std::snprintf(text, sizeof text, GetString("SID_SOLITAIRE_AMOUNT_NEGATIVE_FORMAT"), -amount);
  else
    std::snprintf(text, sizeof text, GetString("SID_SOLITAIRE_AMOUNT_FORMAT"), amount);
  moneyText->SetText(text);
}

bool Klondike::FitsFoundation(const SolCard* card, const SolHand* foundation) {
  // HasMovesLeft passes the top card of empty columns too, so a null card must simply not fit.
  if (!card || !foundation) return false;
  const SolCard* top = foundation->GetTopCard();
  if (!top) return card->GetRank() == kAce;
  return top->GetSuit() == card->GetSuit() && top->GetRank() + 1 == card->GetRank();
}

bool Klondike::FitsAnyFoundation(const SolCard* card) {
  for (int i = FIRST_FOUNDATION; i < WASTE; ++i)
    if (FitsFoundation(card, GetHand(i))) return true;
  return false;
}

bool Klondike::FitsColumn(const SolCard* card, const SolHand* column) {
  if (!card || !column) return false;
  const SolCard* top = column->GetTopCard();
  if (!top) return card->GetRank() == kKing;
  // One rank lower and of the other colour: a red six goes on a black seven.
  return card->GetRank() + 1 == top->GetRank() && card->GetColour() != top->GetColour();
}

bool Klondike::CanUseStock() {
  // In flip three, cards left in the stock are not enough by themselves: one must be playable, or
  // stockRecycled must still be false. For the other types a single card left will do.
  return (GetGameType() != FLIP_THREE && StockCardsLeft() > 0) || StockHasPlayableCard() || !stockRecycled;
}

bool Klondike::CanClaim() {
  for (int i = 0; i < TABLEAU; ++i) {
    SolHand* column = GetHand(i);
    // Face-down cards lie beneath the face-up ones, so a column whose first card is face up has
    // none hidden.
    if (column->Size() > 0 && !column->GetCard(0)->IsFaceUp()) return false;
  }
  return StockCardsLeft() == 0 && GetHand(WASTE)->Size() == 0;
}

void Klondike::ShowStockResetButton() {
  if (!resetButton || GetHand(WASTE)->Size() == 0) return;
  const int type = GetGameType();
  // Flip three may reset without limit, money twice and flip one once a single time; plain flip
  // one never may. HasMovesLeft and RestoreSnapshot repeat these limits and must agree with them.
  if ((cardsPerDraw == 3 && (type == FLIP_THREE || (type == MONEY && redeals < 2))) ||
      (cardsPerDraw == 1 && type == FLIP_ONE_ONCE && redeals == 0))
    resetButton->Show();
}

void Klondike::HideStockResetButton() {
  // Only the reset button's own click counts a reset: the hide after any
  // other move leaves the count alone.
  if (countResetOnHide && !undoing) ++redeals;
  if (resetButton) resetButton->Hide();
}

bool Klondike::IsUsefulMove(SolCard* card, SolHand*, int index) {
  if (!card || !card->pile) return false;
  // Moving a whole column empties its place, which helps unless a king leads it: a king would just
  // trade one empty column for another.
  if (index == 0) return card->GetRank() != kKing;
  const SolCard* below = card->pile->GetCard(index - 1);
  // Uncovering a face-down card is progress in itself.
  if (!below || !below->IsFaceUp()) return true;
  // Over a face-up card the move helps only if that card can then go to a foundation. Shifting a
  // red six from one black seven to the other counts when the uncovered seven fits there now, and
  // not otherwise.
  for (int i = FIRST_FOUNDATION; i < WASTE; ++i) {
    const SolCard* top = GetHand(i)->GetTopCard();
    if (!top && below->GetRank() == kAce) return true;
    if (top && top->GetSuit() == below->GetSuit() && top->GetRank() + 1 == below->GetRank()) return true;
  }
  return false;
}

bool Klondike::ColumnMoveLeft(int from, int to) {
  SolHand* source = GetHand(from);
  SolHand* target = GetHand(to);
  SolCard* top = source->GetTopCard();
  // The direction depends on the target. Into an empty target a king's run moves from the source;
  // otherwise cards of the target are tried on the source's top card. HasMovesLeft tries every
  // ordered pair, so both directions get their turn. The source must not be empty, since its top
  // card is read without a test.
  if (target->Size() == 0) {
    if (top->GetRank() == kKing && IsUsefulMove(top, target, source->Size() - 1)) return true;
    // The top card was tried just above, so the search for a king with cards on it starts one
    // below.
    for (int k = source->Size() - 2; k >= 0; --k) {
      SolCard* card = source->GetCard(k);
      if (card->IsFaceUp() && card->GetRank() == kKing && source->IsMovableRun(card) && IsUsefulMove(card, target, k))
        return true;
    }
    return false;
  }
  if (from == to) return false;
  SolCard* targetTop = target->GetTopCard();
  auto fitsUnderTop = [top](const SolCard* c) { return c->GetRank() + 1 == top->GetRank() && c->GetColour() != top->GetColour(); };
  if (fitsUnderTop(targetTop) && IsUsefulMove(targetTop, source, target->Size() - 1)) return true;
  for (int k = 0; k < target->Size(); ++k) {
    SolCard* card = target->GetCard(k);
    // In a target of seven cards, the one at index 4 has two above it that must move along.
    const int above = target->Size() - 1 - k;
    // The run is above + 1 cards long, so this keeps the source to 25 cards at most after the
    // move.
    if (!card->IsFaceUp() || source->Size() + above >= 25 || !fitsUnderTop(card)) continue;
    if ((above == 0 || target->IsMovableRun(card)) && IsUsefulMove(card, source, k)) return true;
  }
  return false;
}

bool Klondike::HasMovesLeft() {
  const int type = GetGameType();
  if (StockCardsLeft() > 0 && StockHasPlayableCard()) return true;
  SolHand* waste = GetHand(WASTE);
  // A waste of one card is left out: its only card is already the top one, tested next, and a
  // reset would bring up nothing new.
  if (waste->Size() > 1 && (type != MONEY || redeals < 2) &&
      (type == FLIP_THREE || type == MONEY || (type == FLIP_ONE_ONCE && redeals == 0)))
    return true;
  SolCard* wasteTop = waste->GetTopCard();
  if (wasteTop && FitsAnyFoundation(wasteTop)) return true;
  for (int i = 0; wasteTop && i < TABLEAU; ++i)
    if (FitsColumn(wasteTop, GetHand(i))) return true;
  // The cheap tests come first; the search over pairs of columns runs only when no single top card
  // fits.
  for (int i = 0; i < TABLEAU; ++i)
    if (FitsAnyFoundation(GetHand(i)->GetTopCard())) return true;
  for (int i = 0; i < TABLEAU; ++i) {
    if (GetHand(i)->Size() == 0) continue;
    for (int j = 0; j < TABLEAU; ++j)
      if (ColumnMoveLeft(i, j)) return true;
  }
  return false;
}

void Klondike::FinishGame() {
  auto full = [this] {
    for (int i = FIRST_FOUNDATION; i < WASTE; ++i)
      if (GetHand(i)->Size() <= 12) return false;
    return true;
  };
  while (!full()) {
    bool moved = false;
    // Each round sends up at most one card from each column, and rounds repeat because a card may
    // have to wait for a lower one in another column.
    for (int i = 0; i < TABLEAU; ++i) {
      SolHand* column = GetHand(i);
      SolCard* card = column->GetTopCard();
      if (!card) continue;
      for (int f = FIRST_FOUNDATION; f < WASTE; ++f) {
        if (!FitsFoundation(card, GetHand(f))) continue;
        GetHand(f)->AddCard(card);
        column->RemoveCard(card);
        moved = true;
        break;
      }
    }
    // Only a table with a face-down card left could stall; it is never
    // offered, but the loop must not spin on it.
    if (!moved) break;
  }
}

void Klondike::SaveSnapshot(void* out) {
  if (!out) return;
  SolGameRecord record(kKlondikeRecord);
  SaveRecordPiles(record);
  // RestoreSnapshot reads the count back from the same slot, so the limit on resets survives a
  // save.
  record.counters[0] = static_cast<uint8_t>(redeals);
  WriteRecord(record, out);
}

void Klondike::RestoreSnapshot(void* in) {
  SolGameRecord record(kKlondikeRecord);
  // The piles are touched only after the record has been read, so a rejected one leaves the table
  // as it was.
  if (!ReadRecord(in, record)) return;
  // While this is set RefreshTop does not fan the waste, so the cards stay where they are laid
  // until the flag is cleared.
  dealing = true;
  for (int c = 0; c < TABLEAU; ++c) LayRestoredPile(GetHand(c), record.cards[static_cast<size_t>(c)]);
  for (int f = FIRST_FOUNDATION; f < WASTE; ++f) LayRestoredPile(GetHand(f), record.cards[static_cast<size_t>(f)]);
  LayRestoredPile(GetHand(WASTE), record.cards[WASTE]);
  dealing = false;
  RestoreRecordPositions(record);
  redeals = record.counters[0];
  if (stock) stock->Refresh();
  // The button's state is worked out from the table: an empty stock beside a waste with cards. The
  // limits use redeals, which must be restored before this point.
  if (StockCardsLeft() == 0 && GetHand(WASTE)->Size() > 0) {
    const int type = GetGameType();
    if ((cardsPerDraw == 3 && (type == FLIP_THREE || (type == MONEY && redeals < 2))) ||
        (cardsPerDraw == 1 && type == FLIP_ONE_ONCE && redeals == 0))
      resetButton->Show();
  }
  MarkTime(true);
  CueAfterMove();
}

void Klondike::Undo() {
  // A redeal taken back is a redeal to come again.
  if (!UndoStockReset(WASTE, [this] { --redeals; })) Solitaire_Game::Undo();
  // The undone move may have taken a card off a foundation, which lowers the amount by 5.
  if (GetGameType() == MONEY) UpdateMoneyText();
}

}  // namespace sol
