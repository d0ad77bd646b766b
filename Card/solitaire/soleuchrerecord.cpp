/*
 * Reads the saved record of the Euchre solitaire and checks it. Sync fixes the order of the
 * fields, with the common part last. ReadEuchreSolRecord hands that step and the check to the
 * shared reader, and the check returns the first reason for refusal or an empty text.
 */
#include "Card/solitaire/soleuchrerecord.h"

#include <vector>

#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

constexpr int kDeckSize = 24;
constexpr int kTricks = 5;

}  // namespace

// Zero would name a real card, so empty hand places carry the no-card mark.
EuchreSolRecord::EuchreSolRecord() { hand.fill(SOL_NO_CARD); }

void EuchreSolRecord::Sync(RecordStream& s) {
  s.Sync(upCard);
  s.Sync(northCard);
  s.SyncBytes(hand.data(), hand.size());
  s.Sync(trickCard);
  for (int32_t& value : nextX) s.Sync(value);
  for (int32_t& value : nextY) s.Sync(value);
  s.Sync(trumpSuit);
  s.Sync(tricksWon);
  s.Sync(yourPoints);
  s.Sync(northPoints);
  s.Sync(playerLeads);
  s.Sync(doubleStakes);
  // These unused bytes are part of the record; without the skip the common part would be read two
  // bytes early.
  s.Skip(2);
  common.Sync(s);
}

std::string CheckEuchreSolRecord(const EuchreSolRecord& record) {
  std::string why = CheckSolSnapshot(EuchreSolRecord::GAME_ID, record.common, EuchreSolRecord::MAX_STOCK);
  if (!why.empty()) return why;
  std::vector<bool> used(kDeckSize, false);
  // The single cards and the hand go into one list, so a card that is both in the hand and in the
  // trick is found.
  std::vector<uint8_t> cards = {record.upCard, record.northCard, record.trickCard};
  cards.insert(cards.end(), record.hand.begin(), record.hand.end());
  for (uint8_t card : cards) {
    // Empty places may lie anywhere in the hand, gaps included.
    if (card == SOL_NO_CARD) continue;
    if (card >= kDeckSize) return "a card that is not in the deck";
    if (used[card]) return "a card in two places";
    used[card] = true;
  }
  // A record is valid only once a suit from 0 to 3 is trump.
  if (record.trumpSuit < 0 || record.trumpSuit > 3) return "no trump is named";
  if (record.tricksWon < 0 || record.tricksWon > kTricks) return "the tricks are out of range";
  if (record.yourPoints < 0 || record.yourPoints > EuchreSolRecord::MAX_POINTS || record.northPoints < 0 ||
      record.northPoints > EuchreSolRecord::MAX_POINTS)
    return "the points are out of range";
  if (record.playerLeads > 1 || record.doubleStakes > 1) return "a flag is neither set nor clear";
  for (int i = 0; i < EuchreSolRecord::PILES; ++i)
    if (!SolOnTable(record.nextX[static_cast<size_t>(i)]) || !SolOnTable(record.nextY[static_cast<size_t>(i)]))
      return "a pile lies off the table";
  return "";
}

bool ReadEuchreSolRecord(const uint8_t* data, size_t size, EuchreSolRecord& out, std::string* why) {
  // Both closures work on the caller's out, so the check has meaning only after the first one has
  // filled it.
  return ReadSolRecord(
      data, size, EuchreSolRecord::SIZE, [&out](RecordStream& in) { out.Sync(in); },
      [&out] { return CheckEuchreSolRecord(out); }, why);
}

}  // namespace sol
