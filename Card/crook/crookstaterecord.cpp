// The Crook game record, field by field: the room saves it with a game, and
// a damaged saved game must be refused rather than trusted.
#include <cstddef>
#include <cstdint>

#include "Card/crook/crookstate.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool IsFlag(uint8_t flag) { return flag <= 1; }

bool IsCrookCard(CardCode card) {
  return GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES && GetRank(card) >= ACELOW && GetRank(card) <= TEN;
}

// The cards are packed at the front and each is a card of the deck's ranks
// and suits; their number, or -1.
int CountPacked(const CardCode* cards, int count) {
  int n = 0;
  while (n < count && cards[n] != EMPTY_CARD) {
    if (!IsCrookCard(cards[n])) return -1;
    ++n;
  }
  for (int i = n; i < count; ++i)
    if (cards[i] != EMPTY_CARD) return -1;
  return n;
}

}  // namespace

void CrookSeatState::Sync(RecordStream& s) {
  for (CardCode& card : hand) s.Sync(card);
  for (CardCode& card : captured) s.Sync(card);
  s.Sync(score);
}

void CrookStateData::Sync(RecordStream& s) {
  for (int32_t* field : {&gameCount, &roundNumber, &turnCount, &currentSeat, &numPlayers, &dealer, &gameState,
                         &previousGameState})
    s.Sync(*field);
  for (CrookSeatState& seat : seats) seat.Sync(s);
  s.Sync(selectedHandCard);
  for (uint8_t& flag : tableSelected) s.Sync(flag);
  s.Sync(captureLocked);
  for (CardCode& card : table) s.Sync(card);
  s.Skip(2);
  for (int32_t& count : slotCount) s.Sync(count);
  s.Sync(cardsTakenThisTurn);
  for (CardCode& card : stock) s.Sync(card);
  s.Sync(reserved);
  s.Skip(3);
  s.Sync(variation);
}

bool CrookStateData::IsValid() const {
  if (numPlayers < 2 || numPlayers > CROOK_NUM_PLAYERS) return false;
  if (currentSeat < 0 || currentSeat >= numPlayers || dealer < -1 || dealer >= numPlayers) return false;
  for (int32_t state : {gameState, previousGameState})
    if (state < CROOK_GS_DEAL || state > CROOK_GS_STANDINGS) return false;
  if (gameCount < 0 || roundNumber < 0 || turnCount < 0) return false;
  if (!IsFlag(captureLocked) || cardsTakenThisTurn < 0 || cardsTakenThisTurn > CROOK_DECK_SIZE) return false;

  int total = 0;
  for (int s = 0; s < CROOK_NUM_PLAYERS; ++s) {
    const int hand = CountPacked(seats[s].hand, CROOK_HAND_SIZE);
    const int captured = CountPacked(seats[s].captured, CROOK_DECK_SIZE);
    if (hand < 0 || captured < 0) return false;
    if (s >= numPlayers && hand + captured > 0) return false;
    if (s == currentSeat && selectedHandCard >= hand) return false;
    total += hand + captured;
  }
  if (selectedHandCard < -1) return false;
  if (captureLocked && selectedHandCard == -1) return false;

  const int tableCards = CountPacked(table, CROOK_DECK_SIZE);
  if (tableCards < 0) return false;
  for (int i = 0; i < CROOK_DECK_SIZE; ++i) {
    if (!IsFlag(tableSelected[i])) return false;
    if (i >= tableCards) {
      // A free slot is unselected and stands for one card to come.
      if (tableSelected[i] || slotCount[i] != 1) return false;
      continue;
    }
    // A build of n cards is worth at least n.
    if (slotCount[i] < 1 || slotCount[i] > GetRank(table[i])) return false;
    total += slotCount[i];
  }
  const int stockCards = CountPacked(stock, CROOK_DECK_SIZE);
  if (stockCards < 0) return false;
  return total + stockCards <= CROOK_DECK_SIZE;
}

// Crook's record check of the game table (Card/cardgamelist.h): the first
// 776 bytes as the block a saved game restores, taken only when it could
// come from a real game.
bool crookRecordCheck(const uint8_t* data, size_t size) {
  CrookStateData record, again;
  return ValidPrefixWritesBack(data, size, CrookStateData::SIZE, record, again);
}
