// The player's shared parts: the skill, the suit and call codes the bidding
// rules index by, the line-code encoder and the score situation.
#include "Card/bridge/bridgeaiplayer.h"

namespace {

// Yields the check's result, so it can guard a return or be combined into a range test. The report
// carries the expression's own text; the variant below passes a given text instead.
#define PLAYER_CHECK(expr) BridgeAICheckIn((expr), #expr, "bridgeaiplayer", __LINE__)
#define PLAYER_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaiplayer", __LINE__)

using Card = BridgeAICard;
using Bid = BridgeAIBid;

// Clubs, diamonds, hearts, spades: the suit codes' order.
const Card::Suit* const kSuitsByCode[4] = {&Card::ClubsSuit, &Card::DiamondsSuit, &Card::HeartsSuit,
                                           &Card::SpadesSuit};

// Level 1..7 and denomination number 1 clubs .. 5 notrump of a bid.
int LevelOf(const BridgeAIBid& bb) { return bb.GetOddTricks().GetNumber(); }
int DenominationOf(const BridgeAIBid& bb) { return bb.GetDenomination().GetNumber(); }

}  // namespace

// No trial deals are kept yet, so there is nothing to free.
void BridgeAIPlayer::FreeTrialCache() {}

// The constructor stores any number, so the range is checked at each read. A value outside it is
// reported and still returned.
int BridgeAIPlayer::GetStrength() const {
  PLAYER_CHECK(m_nStrength >= BEGINNER);
  PLAYER_CHECK(m_nStrength <= ADVANCED);
  return m_nStrength;
}

// --- Suit and call codes ----------------------------------------------------------

const BridgeAICard::Suit& BridgeAIPlayer::GetSuitFromCode(int nSuitCode) {
  // The single & evaluates both checks, where && would skip the second after a failure.
  const bool inRange = PLAYER_CHECK(nSuitCode >= 0) & PLAYER_CHECK(nSuitCode < 4);
  return inRange ? *kSuitsByCode[nSuitCode] : Card::ClubsSuit;
}

// The inverse of GetSuitFromCode. Clubs are not tested for: whatever is not one of the other three
// suits gives 0.
int BridgeAIPlayer::GetSuitCodeOfSuit(const BridgeAICard::Suit& bcs) {
  if (bcs == Card::SpadesSuit) return 3;
  if (bcs == Card::HeartsSuit) return 2;
  if (bcs == Card::DiamondsSuit) return 1;
  return 0;
}

BridgeAICall BridgeAIPlayer::GetCallFromCode(int nCallCode) {
  const bool inRange = PLAYER_CHECK(nCallCode >= 0) & PLAYER_CHECK(nCallCode < CALLCODE_COUNT);
  if (!inRange) {
    PLAYER_CHECK_AS(false, "0");
    return BridgeAICall(BridgeAICall::Pass);
  }
  if (nCallCode == CALLCODE_PASS) return BridgeAICall(BridgeAICall::Pass);
  if (nCallCode == CALLCODE_DOUBLE) return BridgeAICall(BridgeAICall::Double);
  if (nCallCode == CALLCODE_REDOUBLE) return BridgeAICall(BridgeAICall::Redouble);
  // Code 0 is pass, so the bids are shifted down by one before dividing. Code 8 gives 7 / 5 + 1 =
  // level 2 and 7 % 5 + 1 = denomination 3, two hearts; code 35 gives level 7 and denomination 5,
  // seven notrump.
  const int level = (nCallCode - 1) / 5 + 1;
  const int denomination = (nCallCode - 1) % 5 + 1;
  // Seven odd tricks is the lowest number, clubs the highest of the
  // denominations.
  const Bid::OddTricks& oddTricks = *Bid::OddTricks::Find(Bid::OneOddTrick.GetCode() + 1 - level);
  // The bid tables' codes run against the numbers used here, so each step up subtracts one from
  // the lowest entry's code: hearts, number 3, is the clubs code minus 2. Both Find results are
  // dereferenced unchecked, which relies on the range test above.
  return BridgeAICall(Bid(oddTricks, *Bid::Denomination::Find(Bid::ClubsDenomination.GetCode() + 1 - denomination)));
}

int BridgeAIPlayer::GetCodeFromCall(const BridgeAICall& bcCall) {
  const BridgeAICall::Type& type = bcCall.GetType();
  if (type == BridgeAICall::Pass) return CALLCODE_PASS;
  if (type == BridgeAICall::Double) return CALLCODE_DOUBLE;
  if (type == BridgeAICall::Redouble) return CALLCODE_REDOUBLE;
  const BridgeAIBid bid = bcCall.GetBid();
  // Reverses GetCallFromCode: two hearts gives 5 * 1 + 3 = 8. The three calls without a bid are
  // answered before GetBid is asked.
  return 5 * (LevelOf(bid) - 1) + DenominationOf(bid);
}

// --- Line codes -------------------------------------------------------------------

int GetPositionFromDealer(const BridgeAIAuction& baAuction, const BridgeAISeat& bsSeat) {
  // Adding 4 keeps the remainder from going negative: with dealer 3 and seat 0, (0 - 3 + 4) % 4 +
  // 1 gives position 2.
  return (bsSeat.GetIndex() - baAuction.GetDealer().GetIndex() + 4) % 4 + 1;
}

// Replays the calls from the opening bid into one line builder per side, tracking the doubled
// state on the way, then assigns the two lines according to the side of the seat to call.
void EncodeAuctionLines(BridgeAIAuctionSituation& bpaias) {
  if (!PLAYER_CHECK(bpaias.m_pbaAuction != 0)) return;
  const BridgeAIAuction& auction = *bpaias.m_pbaAuction;
  const BridgeAISeat& seat = auction.GetCurrentCallSeat();
  bpaias.m_pbsSeat = &seat;
  bpaias.m_nPosition = GetPositionFromDealer(auction, seat);
  bpaias.m_bDoubled = false;
  bpaias.m_bRedoubled = false;
  bpaias.m_bOurSideHasLastBid = true;
  // With no bid yet both lines are the opening line. Leaving here also means that the code below
  // can count on an opening bid and a last bidder.
  if (auction.GetContract().GetType() == BridgeAIContract::NoContract) {
    bpaias.m_nLineCode = LINE_OPEN;
    bpaias.m_nOpposingLineCode = LINE_OPEN;
    return;
  }
  // Calls before the opening bid do not count.
  int opening = 1;
  while (opening < auction.GetCallCount() && !auction.GetCall(opening).IsBid()) ++opening;
  BridgeAILineBuilder lines[2];  // the opening side, the other side
  for (int number = opening; number <= auction.GetCallCount(); ++number) {
    const BridgeAICall call = auction.GetCall(number);
    // Calls alternate between the sides, so an even distance from the opening bid belongs to the
    // opening side. If call 2 opens, calls 4 and 6 go to lines[0] and calls 3 and 5 to lines[1].
    BridgeAILineBuilder& line = lines[(number - opening) % 2];
    const BridgeAICall::Type& type = call.GetType();
    if (type == BridgeAICall::Pass) {
      line.AddPass();
    } else if (type == BridgeAICall::Double) {
      bpaias.m_bDoubled = true;
      bpaias.m_bRedoubled = false;
      line.AddDouble();
    } else if (type == BridgeAICall::Redouble) {
      // A redouble replaces the double, so the two flags are never set together. A pass leaves
      // both as they are, and a new bid clears both.
      bpaias.m_bRedoubled = true;
      bpaias.m_bDoubled = false;
      line.AddRedouble();
    } else {
      bpaias.m_bDoubled = false;
      bpaias.m_bRedoubled = false;
      const BridgeAIBid bid = call.GetBid();
      line.AddBid(LevelOf(bid), DenominationOf(bid));
    }
  }
  bpaias.m_bOurSideHasLastBid = seat.GetPartnership() == auction.GetLastBidSeat().GetPartnership();
  // The dealer makes call 1 from position 1, so a call's number and its caller's position are both
  // odd or both even. With the opening at call 2, positions 2 and 4 are the opening side.
  const bool openingSide = bpaias.m_nPosition % 2 == opening % 2;
  bpaias.m_nLineCode = lines[openingSide ? 0 : 1].GetLineCode();
  bpaias.m_nOpposingLineCode = lines[openingSide ? 1 : 0].GetLineCode();
}

// --- Score situation --------------------------------------------------------------

void FillScoreSituation(BridgeAIPlayerSituation& bpais) {
  // Both pointers must be set beforehand; EncodeAuctionLines, for one, sets the seat. If either is
  // null the score fields keep their old values.
  const bool ready = PLAYER_CHECK(bpais.m_pbsSeat != 0) & PLAYER_CHECK(bpais.m_pbsScore != 0);
  if (!ready) return;
  // Turns the score's North-South and East-West entries into ours and theirs as seen from the
  // situation's seat.
  const BridgeAIPartnership& ours = bpais.m_pbsSeat->GetPartnership();
  const BridgeAIPartnership& theirs = ours.GetOpponents();
  bpais.m_bOurSideVulnerable = bpais.m_pbsScore->IsVulnerable(ours);
  bpais.m_bTheirSideVulnerable = bpais.m_pbsScore->IsVulnerable(theirs);
  bpais.m_nOurPartScore = bpais.m_pbsScore->GetPartScore(ours);
  bpais.m_nTheirPartScore = bpais.m_pbsScore->GetPartScore(theirs);
}

// Copies only the four score fields, not the seat or the other pointers. Ours and theirs stay true
// in the target only if its seat is on the same side as the source's.
void CopyScoreSituation(const BridgeAIPlayerSituation& bpaisFrom, BridgeAIPlayerSituation& bpaisTo) {
  bpaisTo.m_bOurSideVulnerable = bpaisFrom.m_bOurSideVulnerable;
  bpaisTo.m_bTheirSideVulnerable = bpaisFrom.m_bTheirSideVulnerable;
  bpaisTo.m_nOurPartScore = bpaisFrom.m_nOurPartScore;
  bpaisTo.m_nTheirPartScore = bpaisFrom.m_nTheirPartScore;
}
