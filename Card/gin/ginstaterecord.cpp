// The Gin match record, field by field: it is the Gin part of a saved game,
// and a damaged saved game must be refused rather than trusted.
#include "Card/gin/ginstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool IsSeatOrNone(int32_t seat) { return seat >= -1 && seat < GIN_NUM_PLAYERS; }
bool IsSeatIndex(int32_t seat) { return seat >= 0 && seat < GIN_NUM_PLAYERS; }

// A card of the aces-low pack.
bool IsGinCard(CardCode card) {
  // MarkOnce uses suit and rank as indices without a check of its own, so this range is what holds
  // them inside the seen array.
  return GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES && GetRank(card) >= ACELOW && GetRank(card) <= KING;
}

// Real cards from the front, then nothing but empty slots.
template <size_t N>
bool IsPacked(const CardCode (&cards)[N]) {
  size_t i = 0;
  while (i < N && cards[i] != EMPTY_CARD) {
    if (!IsGinCard(cards[i])) return false;
    ++i;
  }
  // A card behind a gap is refused, because counts such as CountGinCards stop at the first empty
  // slot and would miss it.
  for (; i < N; ++i)
    if (cards[i] != EMPTY_CARD) return false;
  return true;
}

template <size_t N>
void SyncCards(RecordStream& stream, CardCode (&cards)[N]) {
  for (CardCode& card : cards) stream.Sync(card);
}

// Marks the cards of an array in seen; false when one is there already.
template <size_t N>
bool MarkOnce(const CardCode (&cards)[N], bool (&seen)[5][14], int& count) {
  for (CardCode card : cards) {
    if (card == EMPTY_CARD) break;
    bool& mark = seen[GetSuit(card)][GetRank(card)];
    if (mark) return false;
    mark = true;
    ++count;
  }
  return true;
}

}  // namespace

int CountGinCards(const CardCode* cards, int count) {
  int n = 0;
  while (n < count && cards[n] != EMPTY_CARD) ++n;
  return n;
}

// The same code reads and writes, as the stream decides. The order and the number of the fields
// are the saved format, so a field moved or added here makes existing saved games read wrongly.
void GinSeat::Sync(RecordStream& stream) {
  for (int32_t* field : {&matchScore, &gamesWon, &gameTotal, &boxes, &gameScore, &handScore, &boxBonus, &gameBonus,
                         &shutoutBonus, &layOffPoints, &deadwood, &handDifference, &ginBonus, &undercutBonus,
                         &spadeDoubling})
    stream.Sync(*field);
  SyncCards(stream, hand);
  SyncCards(stream, takenFromDiscards);
  SyncCards(stream, ownDiscards);
  stream.Sync(lastDrawn);
  stream.Skip(2);
  stream.Sync(knockTarget);
}

void GinStateRecord::Sync(RecordStream& stream) {
  for (int32_t* field : {&matchesStarted, &gamesInMatch, &handsInGame, &turn, &dealer, &currentSeat, &activeSeat,
                         &knockValue, &knocker})
    stream.Sync(*field);
  stream.SyncBool(knockArmed);
  stream.SyncBool(awaitingDiscard);
  stream.SyncBool(awaitingUpCard);
  stream.Skip(1);
  stream.Sync(chatEvent);
  stream.Sync(chatSeat);
  SyncCards(stream, stock);
  SyncCards(stream, discards);
  stream.Sync(upCard);
  stream.SyncBool(standingsShown);
  stream.SyncBool(matchEndHandled);
  stream.SyncBool(handScored);
  stream.SyncBool(pauseDone);
  stream.Skip(2);
  for (GinSeat& seat : seats) seat.Sync(stream);
  // The check needs the whole record, so it waits until the last seat is read and is left out when
  // the stream has failed already. A bad record then looks to the caller like any other failed
  // read.
  if (stream.IsReading() && !stream.Failed() && !IsValid()) stream.SetFailed();
}

// Goes from single fields to the whole pack: ranges first, then the cards of each array, then
// doubles across the arrays. The order matters, since MarkOnce depends on cards that IsPacked has
// accepted.
bool GinStateRecord::IsValid() const {
  if (matchesStarted < 0 || gamesInMatch < 0 || handsInGame < 0 || turn < 0) return false;
  // The dealer and the current seat must be real seats; the active seat and the knocker may be -1
  // for nobody.
  if (!IsSeatIndex(dealer) || !IsSeatIndex(currentSeat) || !IsSeatOrNone(activeSeat) || !IsSeatOrNone(knocker))
    return false;
  if (knockValue < -1 || knockValue > 10) return false;
  if (chatEvent != GIN_CHAT_NONE && chatEvent != GIN_CHAT_PASSED && chatEvent != GIN_CHAT_TOOK_DISCARD &&
      chatEvent != GIN_CHAT_KNOCK && chatEvent != GIN_CHAT_MATCH_OVER)
    return false;
  if (!IsSeatOrNone(chatSeat)) return false;
  if (!IsPacked(stock) || !IsPacked(discards)) return false;
  if (upCard != EMPTY_CARD && !IsGinCard(upCard)) return false;
  for (const GinSeat& seat : seats) {
    if (!IsPacked(seat.hand) || !IsPacked(seat.takenFromDiscards) || !IsPacked(seat.ownDiscards)) return false;
    if (seat.lastDrawn != EMPTY_CARD && !IsGinCard(seat.lastDrawn)) return false;
    if (seat.knockTarget < 0 || seat.knockTarget > 10) return false;
  }
  bool seen[5][14] = {};
  int count = 0;
  if (!MarkOnce(stock, seen, count) || !MarkOnce(discards, seen, count)) return false;
  for (const GinSeat& seat : seats)
    if (!MarkOnce(seat.hand, seen, count)) return false;
  // Without a deal no card is out; with one, the stock, the discards and both hands together must
  // make up the full pack. upCard, lastDrawn, takenFromDiscards and ownDiscards are not counted,
  // as they may name cards that also lie in a pile or a hand.
  return count == 0 || count == GIN_DECK_SIZE;
}
