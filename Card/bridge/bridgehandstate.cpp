// The bridge hand record and the profile block: their one Sync each, and the
// checks a record read from a saved game must pass before the rules use it.
#include <cstring>

#include "Card/bridge/bridgestate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// Score lines stay far below the range where adding a hand's points could
// overflow; no real rubber comes near.
constexpr int32_t MAX_SCORE_LINE = 100000000;

bool IsSeat(int32_t seat) { return seat >= 0 && seat < BRIDGE_NUM_PLAYERS; }

bool IsKnownCard(CardCode card) {
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  return card == MakeCard(rank, suit) && rank >= 2 && rank <= 14 && suit >= 1 && suit <= 4;
}

// Marks a card as seen; false when it is unknown or was seen before.
bool SeeCard(CardCode card, bool (&seen)[5][15]) {
  if (!IsKnownCard(card)) return false;
  bool& mark = seen[GetSuit(card)][GetRank(card)];
  if (mark) return false;
  mark = true;
  return true;
}

}  // namespace

void BridgeHandState::Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void BridgeHandState::Sync(RecordStream& stream) {
  stream.Sync(rubbersBegun);
  stream.Sync(fourDeal);
  stream.Skip(3);
  stream.Sync(dealNumber);
  stream.Sync(trickNumber);
  stream.Sync(dealer);
  stream.Sync(leader);
  for (uint8_t& flag : vulnerable) stream.Sync(flag);
  stream.Skip(2);
  for (auto& row : score)
    for (int32_t& line : row) stream.Sync(line);
  for (uint8_t* flag : {&rubberNotStarted, &playStarted, &humanDeclares, &doubleDummy, &claimOffered, &scoreShown,
                        &handScored, &rubberRecorded, &trickSwept, &callPending, &callAnnounced, &passedOut,
                        &playPending})
    stream.Sync(*flag);
  stream.Skip(3);
  stream.Sync(activeSeat);
  stream.Sync(auctionFinished);
  stream.Skip(3);
  for (BridgeSeatAuction& seat : auction) {
    stream.Sync(seat.callOrder);
    for (int32_t& call : seat.calls) stream.Sync(call);
  }
  for (int32_t* field : {&callCount, &contractDenomination, &contractLevel, &contractDoubles, &declarer})
    stream.Sync(*field);
  for (uint8_t* flag : {&madeOvertricks, &gameInOneHand, &shutoutGame, &opponentsBlank}) stream.Sync(*flag);
  for (BridgeTrick& trick : tricks) {
    stream.Sync(trick.leader);
    for (CardCode& card : trick.cards) stream.Sync(card);
  }
  for (BridgeSeatCards& seat : seats) {
    stream.Sync(seat.played);
    for (CardCode& card : seat.hand) stream.Sync(card);
  }
}

bool BridgeHandState::IsValid() const {
  if (trickNumber < 0 || trickNumber > BRIDGE_NUM_TRICKS + 1) return false;
  if (!IsSeat(dealer) || !IsSeat(leader)) return false;
  if (activeSeat < -1 || activeSeat >= BRIDGE_NUM_PLAYERS) return false;
  if (declarer < 0 || declarer > BRIDGE_NO_DECLARER) return false;
  if (dealNumber < 0 || (fourDeal && dealNumber > 4)) return false;
  if (contractDenomination < BRIDGE_DENOMINATION_NOBID || contractDenomination > BRIDGE_DENOMINATION_NOTRUMP)
    return false;
  if (contractLevel < 0 || contractLevel > 7 || contractDoubles < 0 || contractDoubles > 2) return false;
  if ((contractDenomination == BRIDGE_DENOMINATION_NOBID) != (contractLevel == 0)) return false;
  if ((contractDenomination == BRIDGE_DENOMINATION_NOBID) != (declarer == BRIDGE_NO_DECLARER)) return false;
  for (const auto& row : score)
    for (int32_t line : row)
      if (line < 0 || line > MAX_SCORE_LINE) return false;
  for (int32_t games : score[BRIDGE_ROW_GAMES_WON])
    if (games > 2) return false;

  // The auction: each seat's calls fill exactly its share of the count.
  if (callCount < 0 || callCount > BRIDGE_MAX_CALLS) return false;
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    if (!IsSeat(auction[seat].callOrder)) return false;
    const int made = PlayerCallCount(seat);
    if (made > BRIDGE_CALLS_PER_SEAT) return false;
    for (int n = 0; n < BRIDGE_CALLS_PER_SEAT; ++n) {
      const int32_t call = auction[seat].calls[n];
      if (n < made ? call < BRIDGE_CALL_PASS || call > BRIDGE_CALL_7NT : call != BRIDGE_CALL_NONE) return false;
    }
  }

  // Tricks: the ones before the trick in play are recorded in full, the
  // later ones are empty.
  for (int t = 1; t <= BRIDGE_NUM_TRICKS; ++t) {
    const BridgeTrick& trick = tricks[t - 1];
    if (trick.leader == -1) {
      if (t < trickNumber) return false;
      for (CardCode card : trick.cards)
        if (card != EMPTY_CARD) return false;
      continue;
    }
    if (!IsSeat(trick.leader) || t > trickNumber) return false;
    for (CardCode card : trick.cards)
      if (!IsKnownCard(card)) return false;
  }

  // Cards: known codes, hands packed at the front, no card twice. A claim
  // writes the remaining tricks and leaves the hands as they were, so once
  // all tricks are played the hands are checked only among themselves.
  bool seenInPlay[5][15] = {};
  bool seenInTricks[5][15] = {};
  for (const BridgeTrick& trick : tricks)
    for (CardCode card : trick.cards)
      if (card != EMPTY_CARD && !SeeCard(card, seenInTricks)) return false;
  const bool handOver = trickNumber > BRIDGE_NUM_TRICKS;
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    const BridgeSeatCards& cards = seats[seat];
    int held = 0;
    while (held < BRIDGE_HAND_SIZE && cards.hand[held] != EMPTY_CARD) ++held;
    for (int i = held; i < BRIDGE_HAND_SIZE; ++i)
      if (cards.hand[i] != EMPTY_CARD) return false;
    for (int i = 0; i < held; ++i) {
      if (!SeeCard(cards.hand[i], seenInPlay)) return false;
      if (!handOver && seenInTricks[GetSuit(cards.hand[i])][GetRank(cards.hand[i])]) return false;
    }
    // A played card stays in its slot until the trick is swept, so it may
    // already stand in the trick just ended.
    const bool sweptToTrick = trickNumber >= 1 && !handOver && cards.played != EMPTY_CARD &&
                              tricks[trickNumber - 1].cards[seat] == cards.played;
    if (cards.played != EMPTY_CARD) {
      if (!SeeCard(cards.played, seenInPlay)) return false;
      if (!handOver && !sweptToTrick && seenInTricks[GetSuit(cards.played)][GetRank(cards.played)]) return false;
    }
    if (trickNumber >= 1) {
      int inTricks = 0;
      for (const BridgeTrick& trick : tricks)
        if (trick.cards[seat] != EMPTY_CARD) ++inTricks;
      const int total = handOver ? inTricks : held + (cards.played != EMPTY_CARD && !sweptToTrick) + inTricks;
      if (total != BRIDGE_HAND_SIZE) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
void BridgeSettings::Sync(RecordStream& stream) {
  stream.Sync(finishEarly);
  stream.Sync(sortAscending);
  stream.Skip(2);
  for (int32_t* field : {&gameType, &dummyOption, &skillLevel, &rubbersPlayed, &rubbersWon, &netPoints})
    stream.Sync(*field);
}

bool BridgeSettings::Load(const uint8_t* block) {
  if (!block) return false;
  RecordStream stream(block, SIZE);
  Sync(stream);
  return !stream.Failed();
}

void BridgeSettings::Store(uint8_t* block) {
  // The block's reserved bytes are the profile's own; keep them.
  const uint8_t reserved[2] = {block[2], block[3]};
  RecordStream stream;
  Sync(stream);
  std::memcpy(block, stream.Bytes().data(), SIZE);
  block[2] = reserved[0];
  block[3] = reserved[1];
}
