// The War game record, field by field: the room saves it with a game, and a
// damaged saved game must be refused rather than trusted.
#include <cstddef>
#include <cstdint>

#include "Card/war/warstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool IsFlag(uint8_t flag) { return flag <= 1; }

// The pile's cards are packed at the front and each is a card of the deck
// not met before.
bool TakePile(const CardCode* pile, bool (&seen)[SPADES + 1][ACEHIGH + 1], int& total) {
  bool ended = false;
  for (int i = 0; i < WAR_PILE_SIZE; ++i) {
    const CardCode card = pile[i];
    if (card == EMPTY_CARD) {
      ended = true;
      continue;
    }
    if (ended) return false;
    const int rank = GetRank(card), suit = GetSuit(card);
    if (suit < CLUBS || suit > SPADES || rank < TWO || rank > ACEHIGH || seen[suit][rank]) return false;
    seen[suit][rank] = true;
    ++total;
  }
  return true;
}

}  // namespace

void WarSeatState::Sync(RecordStream& s) {
  for (CardCode* pile : {hand, table, war})
    for (int i = 0; i < WAR_PILE_SIZE; ++i) s.Sync(pile[i]);
  s.Sync(warsWon);
  for (uint8_t& d : unitDestroyed) s.Sync(d);
  s.Skip(1);
  for (int32_t& aim : unitAim) s.Sync(aim);
}

void WarStateData::Sync(RecordStream& s) {
  s.Sync(dealCount);
  s.Sync(battleCount);
  s.Sync(result);
  s.Sync(gameOverChatDone);
  s.Sync(winAnimationDone);
  s.Sync(computerReady);
  s.Skip(1);
  for (WarSeatState& seat : seats) seat.Sync(s);
  s.Sync(lastMargin);
  s.Sync(warCount);
  s.Sync(aceCaptured);
  s.Skip(3);
}

bool WarStateData::IsValid() const {
  if (dealCount < 0 || battleCount < 0 || result < WAR_IN_PLAY || result > WAR_TIE) return false;
  for (uint8_t flag : {gameOverChatDone, winAnimationDone, computerReady, aceCaptured})
    if (!IsFlag(flag)) return false;
  if (lastMargin < 0 || lastMargin > ACEHIGH - TWO || warCount < 0) return false;
  bool seen[SPADES + 1][ACEHIGH + 1] = {};
  int total = 0;
  for (const WarSeatState& seat : seats) {
    if (seat.warsWon < 0) return false;
    for (uint8_t d : seat.unitDestroyed)
      if (!IsFlag(d)) return false;
    for (int32_t aim : seat.unitAim)
      if (aim < -2 || aim > 2) return false;
    for (const CardCode* pile : {seat.hand, seat.table, seat.war})
      if (!TakePile(pile, seen, total)) return false;
  }
  return total == WAR_PILE_SIZE;
}

// War's record check of the game table (Card/cardgamelist.h): the first 692
// bytes as the block a saved game restores, taken only when it could come
// from a real game.
bool warRecordCheck(const uint8_t* data, size_t size) {
  WarStateData record, again;
  return ValidPrefixWritesBack(data, size, WarStateData::SIZE, record, again);
}
