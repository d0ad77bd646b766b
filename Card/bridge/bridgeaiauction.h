// The computer players' copy of an auction: the dealer, the calls in order,
// the contract reached so far and whether the auction is still open. It
// decides which calls are legal, when the auction is over, and who declares.
#pragma once

#include "Card/bridge/bridgeaicore.h"

class BridgeAIAuction {
 public:
  // An auction of legal calls that ends by the three passes never has more.
  static constexpr int MAX_CALLS = 319;

  BridgeAIAuction() = default;

  // A new auction in this record; earlier calls no longer count.
  void StartAuction(const BridgeAISeat& bsDealer);
  // Appends the call and updates the contract and the end of the auction.
  // A call beyond the record's room is refused and changes nothing.
  void AddCall(const BridgeAICall& bcNewCall);
  bool IsAuctionInProgress() const { return m_bAuctionInProgress; }
  bool IsCallLegal(const BridgeAICall& bcNewCall) const;

  // Queries that need a dealer report it and answer for North without one.
  const BridgeAISeat& GetDealer() const;
  const BridgeAISeat& GetCurrentCallSeat() const;
  BridgeAIContract GetContract() const;
  // The dealer after the assertion when nobody has bid.
  const BridgeAISeat& GetLastBidSeat() const;
  // The first of the contracting side to name the contract's denomination;
  // the dealer after the assertion when none fits.
  const BridgeAISeat& GetDeclarer() const;
  int GetCallCountMadeBySeat(const BridgeAISeat& bsCallSeat) const;
  // The seat's call in round nRound (from 1); a pass after the assertion
  // for a call not made.
  BridgeAICall GetCallBySeat(const BridgeAISeat& bsCallSeat, int nRound) const;
  int GetCallCount() const { return m_nCallCount; }
  // Call nCallNumber (from 1); a pass after the assertion for one not made.
  BridgeAICall GetCall(int nCallNumber) const;

 private:
  int DealerIndex() const;
  // The seat that made call number k (from 1).
  const BridgeAISeat& SeatOfCall(int k) const { return BridgeAISeat::FromIndex((DealerIndex() + k - 1) % 4); }

  const BridgeAISeat* m_pbsDealer = nullptr;
  BridgeAICall m_bcCalls[MAX_CALLS];
  int32_t m_nCallCount = 0;
  BridgeAIContract m_bcCurrentContract;
  bool m_bAuctionInProgress = false;
};

static_assert(kBridgeAIPlainValue<BridgeAIAuction>);
