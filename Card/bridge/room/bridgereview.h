// The Bridge trick review: the shared trick review (Card/cardreview.h) over
// the hand's trick records, thirteen cards a seat sorted by the trump suit,
// with a button that opens the auction; a passed-out hand shows the four
// hands as dealt and Replay bids them again.
#pragma once

#include "Card/bridge/bridgestate.h"
#include "Card/cardreview.h"

class BridgeReviewTricksDialog : public CardReviewOfRecords<BridgeTrick> {
 public:
  static constexpr int ID_REVIEW_AUCTION = 5;

  BridgeReviewTricksDialog();

  void ButtonClicked(int id) override;
  kivButton* GetReviewAuctionButton() const { return m_poReviewAuction; }

 protected:
  const BridgeTrick* GetTricks() const override;
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  int DescribeTrick(int t, std::string& text) override;
  int GetTrickOfCard(CardCode card, bool reportMissing) const override;
  int GetHand(int seat, int t, CardCode* cards) const override;
  bool IsPassedOut() const override;
  void ReplayFrom(int t) override;
  void InitExtras() override;
  void UpdateExtras(int t, bool held) override;

 private:
  kivButton* m_poReviewAuction = nullptr;
};
