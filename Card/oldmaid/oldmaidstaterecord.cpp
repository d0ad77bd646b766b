// The state's 152-byte layout, and the check a restored record must pass.
#include "Card/oldmaid/oldmaidstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
bool IsFlag(uint8_t flag) { return flag <= 1; }

bool IsOldMaidCard(CardCode card) {
  const int rank = GetRank(card), suit = GetSuit(card);
  if (card == OLDMAID_TROLL) return true;
  return rank >= ACELOW && rank <= TEN && suit >= CLUBS && suit <= SPADES;
}

}  // namespace

// Fourteen two-byte cards, the flag and one byte of padding make 30 bytes.
void OldMaidSeat::Sync(RecordStream& s) {
  for (CardCode& card : cards) s.Sync(card);
  s.Sync(heldTroll);
  s.Skip(1);
}

// The fields before the hands fill 30 bytes, with 3 of padding after the five single bytes so that
// the selections start at offset 20. Four seats of 30 bytes and 2 more of padding bring it to 152.
void OldMaidStateData::Sync(RecordStream& s) {
  s.Sync(gameCount);
  s.Sync(handCount);
  s.Sync(turnCount);
  s.Sync(gameUntouched);
  s.Sync(dealer);
  s.Sync(currentPlayer);
  s.Sync(dealing);
  s.Sync(drawnThisTurn);
  s.Skip(3);
  s.Sync(firstSelection);
  s.Sync(secondSelection);
  s.Sync(pairPromptGiven);
  s.Sync(drawPromptGiven);
  for (OldMaidSeat& seat : seats) seat.Sync(s);
  s.Skip(2);
}

bool OldMaidStateData::IsValid() const {
  if (!InRange(dealer, 0, 3) || !InRange(currentPlayer, 0, 3)) return false;
  if (!InRange(firstSelection, -1, OLDMAID_HAND_SLOTS - 1) || !InRange(secondSelection, -1, OLDMAID_HAND_SLOTS - 1))
    return false;
  if (gameCount < 0 || handCount < 0 || turnCount < 0) return false;
  for (uint8_t flag : {gameUntouched, dealing, drawnThisTurn, pairPromptGiven, drawPromptGiven})
    if (!IsFlag(flag)) return false;

  // Each hand holds its cards before its empty slots, and no card lies in
  // two places.
  bool seen[SPADES + 1][OLDMAID_TROLL_RANK + 1] = {};
  int perRank[OLDMAID_TROLL_RANK + 1] = {};
  int cards = 0;
  for (const OldMaidSeat& seat : seats) {
    if (!IsFlag(seat.heldTroll)) return false;
    int i = 0;
    for (; i < OLDMAID_HAND_SLOTS && seat.cards[i] != EMPTY_CARD; ++i) {
      const CardCode card = seat.cards[i];
      // The card is checked first, so its suit and rank stay within the bounds of seen; the second
      // test refuses a card met earlier in any hand.
      if (!IsOldMaidCard(card) || seen[GetSuit(card)][GetRank(card)]) return false;
      seen[GetSuit(card)][GetRank(card)] = true;
      ++perRank[GetRank(card)];
      ++cards;
    }
    for (; i < OLDMAID_HAND_SLOTS; ++i)
      if (seat.cards[i] != EMPTY_CARD) return false;
  }
  // NewHand leaves the hands empty until the deal, so a single card here refuses the record.
  if (dealing) return cards == 0;
  // Cards leave the hands only as pairs, and the troll never pairs.
  if (perRank[OLDMAID_TROLL_RANK] != 1) return false;
  // No card occurs twice, so a rank has at most four cards and an even count means 0, 2 or 4.
  for (int rank = ACELOW; rank <= TEN; ++rank)
    if (perRank[rank] % 2 != 0) return false;
  return true;
}
