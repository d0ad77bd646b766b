// The state block's layout, and the check a restored block must pass.
#include "Card/gofish/gofishstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

void SyncCards(RecordStream& s, CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) s.Sync(cards[i]);
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

void GoFishPlayerRecord::Sync(RecordStream& s) {
  SyncCards(s, hand, GOFISH_MAX_HAND_SIZE);
  s.Sync(books);
  s.SyncBytes(pad81, sizeof pad81);
  s.Sync(booksThisTurn);
  for (int32_t& n : cardsReceived) s.Sync(n);
}

void GoFishStateBlock::Sync(RecordStream& s) {
  s.Sync(gameNumber);
  s.Sync(handNumber);
  s.Sync(turnCount);
  s.Sync(freshGame);
  s.Sync(dealer);
  s.Sync(currentPlayer);
  s.Sync(askedPlayer);
  s.Sync(chosenIndex);
  s.Sync(pad17);
  SyncCards(s, stock, GOFISH_STOCK_SIZE);
  s.Sync(stockPosition);
  s.Sync(pad83);
  s.Sync(stage);
  s.Sync(previousStage);
  s.Sync(luckyDraw);
  s.SyncBytes(pad93, sizeof pad93);
  for (GoFishPlayerRecord& player : players) player.Sync(s);
}

bool GoFishStateBlock::IsValid() const {
  if (!InRange(stage, GOFISH_GS_DEALING, GOFISH_GS_STANDINGS) ||
      !InRange(previousStage, GOFISH_GS_DEALING, GOFISH_GS_STANDINGS))
    return false;
  if (!InRange(dealer, 0, 3) || !InRange(currentPlayer, 0, 3) || !InRange(askedPlayer, -1, 3)) return false;
  if (!InRange(chosenIndex, -1, GOFISH_MAX_HAND_SIZE - 1) || !InRange(stockPosition, 0, GOFISH_STOCK_SIZE))
    return false;
  if (freshGame > 1 || luckyDraw > 1 || gameNumber < 0 || handNumber < 0 || turnCount < 0) return false;

  // Every card in a hand or the undrawn stock is an aces-high card, none
  // twice; each rank is whole in play or laid down as a book.
  bool seen[SPADES + 1][ACEHIGH + 1] = {};
  int perRank[ACEHIGH + 1] = {};
  int cards = 0;
  auto take = [&](CardCode c) {
    const int rank = GetRank(c), suit = GetSuit(c);
    if (rank < TWO || rank > ACEHIGH || suit < CLUBS || suit > SPADES || c != MakeCard(rank, suit)) return false;
    if (seen[suit][rank]) return false;
    seen[suit][rank] = true;
    ++perRank[rank];
    ++cards;
    return true;
  };
  for (int i = stockPosition; i < GOFISH_STOCK_SIZE; ++i)
    if (stock[i] != EMPTY_CARD && !take(stock[i])) return false;
  int books = 0, handCards = 0;
  for (const GoFishPlayerRecord& player : players) {
    if (!InRange(player.books, 0, 13) || !InRange(player.booksThisTurn, 0, 13)) return false;
    books += player.books;
    for (int n : player.cardsReceived)
      if (!InRange(n, 0, 3)) return false;
    int i = 0;
    for (; i < GOFISH_MAX_HAND_SIZE && player.hand[i] != EMPTY_CARD; ++i, ++handCards)
      if (!take(player.hand[i])) return false;
    for (; i < GOFISH_MAX_HAND_SIZE; ++i)
      if (player.hand[i] != EMPTY_CARD) return false;  // cards lie before the empty slots
  }
  if (stage == GOFISH_GS_DEALING) return cards == 0 && books == 0;
  // The stages that wait on an ask's rank need the asked card in the
  // asker's hand (and the Go Fish answer its asked player); a game over
  // holds no card.
  int held = 0;
  while (held < GOFISH_MAX_HAND_SIZE && players[currentPlayer].hand[held] != EMPTY_CARD) ++held;
  if ((stage == GOFISH_GS_GO_FISH || stage == GOFISH_GS_FISHING || stage == GOFISH_GS_WAITING_FOR_GO_FISH) &&
      (chosenIndex < 0 || chosenIndex >= held))
    return false;
  if (stage == GOFISH_GS_WAITING_FOR_GO_FISH && (askedPlayer < 0 || askedPlayer == currentPlayer)) return false;
  if (stage >= GOFISH_GS_GAME_OVER && handCards != 0) return false;
  int missingRanks = 0;
  for (int rank = TWO; rank <= ACEHIGH; ++rank) {
    if (perRank[rank] == 0) ++missingRanks;
    else if (perRank[rank] != 4) return false;
  }
  // The undrawn stock holds no gap.
  for (int i = stockPosition; i < GOFISH_STOCK_SIZE; ++i)
    if (stock[i] == EMPTY_CARD) return false;
  return books == missingRanks && cards + 4 * books == 52;
}
