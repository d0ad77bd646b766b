// The auction record: legality of calls, the end of the auction, the last
// bidder and the declarer, and the calls by seat.
#include "Card/bridge/bridgeaiauction.h"

void BridgeAIAuction::StartAuction(const BridgeAISeat& bsDealer) {
  // Keeps the address of the seat found by index, not that of the argument, so the record does not
  // depend on how long the caller's object lives.
  m_pbsDealer = &BridgeAISeat::FromIndex(bsDealer.GetIndex());
  m_nCallCount = 0;
  m_bcCurrentContract.Clear();
  m_bAuctionInProgress = true;
}

int BridgeAIAuction::DealerIndex() const {
  if (!BRIDGEAI_CHECK(m_pbsDealer != 0)) return BridgeAISeat::North.GetIndex();
  return m_pbsDealer->GetIndex();
}

void BridgeAIAuction::AddCall(const BridgeAICall& bcNewCall) {
  // These two checks report but do not stop the call: an illegal call is still recorded. Callers
  // that care must ask IsCallLegal first.
  BRIDGEAI_CHECK(IsAuctionInProgress());
  BRIDGEAI_CHECK(IsCallLegal(bcNewCall));
  if (!BRIDGEAI_CHECK(m_nCallCount < MAX_CALLS)) return;
  // The call is stored before the end is tested, because the pass test below counts it among the
  // last three.
  m_bcCalls[m_nCallCount++] = bcNewCall;
  const BridgeAICall::Type& type = bcNewCall.GetType();
  if (type == BridgeAICall::Bid) {
    m_bcCurrentContract.Set(BridgeAIContract::Undoubled, bcNewCall.GetBid());
  } else if (type == BridgeAICall::Double) {
    // A double or redouble changes the contract's type and carries its bid over unchanged.
    m_bcCurrentContract.Set(BridgeAIContract::Doubled, m_bcCurrentContract.GetBid());
  } else if (type == BridgeAICall::Redouble) {
    m_bcCurrentContract.Set(BridgeAIContract::Redoubled, m_bcCurrentContract.GetBid());
  } else if (m_nCallCount >= 4) {
    bool threePasses = true;
    for (int i = m_nCallCount - 3; i < m_nCallCount; ++i)
      threePasses = threePasses && m_bcCalls[i].GetType() == BridgeAICall::Pass;
    if (threePasses) m_bAuctionInProgress = false;
  }
}

bool BridgeAIAuction::IsCallLegal(const BridgeAICall& bcNewCall) const {
  BRIDGEAI_CHECK(IsAuctionInProgress());
  const BridgeAICall::Type& type = bcNewCall.GetType();
  const BridgeAIContract::Type& contract = m_bcCurrentContract.GetType();
  // A bid must beat the current one, and an equal bid fails because >= holds for it. Over one
  // spade, two clubs is legal and one heart is not.
  if (type == BridgeAICall::Bid)
    return contract == BridgeAIContract::NoContract || !(m_bcCurrentContract.GetBid() >= bcNewCall.GetBid());
  if (type != BridgeAICall::Double && type != BridgeAICall::Redouble) return true;
  // A double needs an undoubled contract and a redouble a doubled one. Testing this first also
  // ensures there is a contract before the last bidder is looked up.
  const BridgeAIContract::Type& needed =
      type == BridgeAICall::Double ? BridgeAIContract::Undoubled : BridgeAIContract::Doubled;
  if (contract != needed) return false;
  const BridgeAIPartnership& bidders = GetLastBidSeat().GetPartnership();
  const bool ownSide = bidders == GetCurrentCallSeat().GetPartnership();
  // Double the other side's contract, redouble one's own.
  return type == BridgeAICall::Double ? !ownSide : ownSide;
}

const BridgeAISeat& BridgeAIAuction::GetDealer() const { return BridgeAISeat::FromIndex(DealerIndex()); }

const BridgeAISeat& BridgeAIAuction::GetCurrentCallSeat() const {
  const int dealer = DealerIndex();
  BRIDGEAI_CHECK(IsAuctionInProgress());
  // Each call moves the turn one seat on: with dealer index 3 and two calls made, (3 + 2) % 4 = 1
  // is to call.
  return BridgeAISeat::FromIndex((dealer + m_nCallCount) % 4);
}

BridgeAIContract BridgeAIAuction::GetContract() const {
  BRIDGEAI_CHECK(m_pbsDealer != 0);
  return m_bcCurrentContract;
}

const BridgeAISeat& BridgeAIAuction::GetLastBidSeat() const {
  // Searches backwards past passes, doubles and redoubles, which leave the bidder unchanged.
  for (int k = m_nCallCount; k >= 1; --k)
    if (m_bcCalls[k - 1].IsBid()) return SeatOfCall(k);
  BRIDGEAI_CHECK_AS(false, "false");
  return GetDealer();
}

const BridgeAISeat& BridgeAIAuction::GetDeclarer() const {
  BRIDGEAI_CHECK(m_pbsDealer != 0);
  BRIDGEAI_CHECK(m_bcCurrentContract.GetType() != BridgeAIContract::NoContract);
  const bool bContractNS = GetLastBidSeat().GetPartnership() == BridgeAIPartnership::NorthSouth;
  const bool dealerNS = DealerIndex() % 2 == 0;
  const int denomination = m_bcCurrentContract.GetBid().GetDenominationCode();
  // Call 1 is the dealer's, so the contracting side holds the odd positions when it is the
  // dealer's side and the even ones otherwise. If North deals and bids one heart and South later
  // bids three hearts, position 1 matches first and North declares.
  for (int position = bContractNS == dealerNS ? 1 : 2; position <= m_nCallCount; position += 2) {
    const BridgeAICall& call = m_bcCalls[position - 1];
    if (!call.IsBid() || call.GetBidDenominationCode() != denomination) continue;
    const int nFirstBid = SeatOfCall(position).GetIndex();
    BRIDGEAI_CHECK(bContractNS || (nFirstBid == 1) || (nFirstBid == 3));
    BRIDGEAI_CHECK(!bContractNS || (nFirstBid == 0) || (nFirstBid == 2));
    return BridgeAISeat::FromIndex(nFirstBid);
  }
  BRIDGEAI_CHECK_AS(false, "false");
  return GetDealer();
}

int BridgeAIAuction::GetCallCountMadeBySeat(const BridgeAISeat& bsCallSeat) const {
  const int offset = (bsCallSeat.GetIndex() - DealerIndex() + 4) % 4;
  // Full rounds count for everyone; the remainder goes to the seats nearest the dealer. After six
  // calls the dealer and the next seat have made two, the others one.
  return m_nCallCount / 4 + (offset < m_nCallCount % 4 ? 1 : 0);
}

BridgeAICall BridgeAIAuction::GetCallBySeat(const BridgeAISeat& bsCallSeat, int nRound) const {
  const bool inRange = BRIDGEAI_CHECK(nRound >= 1) && BRIDGEAI_CHECK(nRound <= GetCallCountMadeBySeat(bsCallSeat));
  if (!inRange) return BridgeAICall(BridgeAICall::Pass);
  const int offset = (bsCallSeat.GetIndex() - DealerIndex() + 4) % 4;
  // Turns a round into a call number from 1: round 2 for the seat after the dealer is 4 + 1 + 1 =
  // 6.
  return GetCall((nRound - 1) * 4 + offset + 1);
}

BridgeAICall BridgeAIAuction::GetCall(int nCallNumber) const {
  const bool inRange = BRIDGEAI_CHECK(nCallNumber >= 1) && BRIDGEAI_CHECK(nCallNumber <= m_nCallCount);
  if (!inRange) return BridgeAICall(BridgeAICall::Pass);
  return m_bcCalls[nCallNumber - 1];
}
