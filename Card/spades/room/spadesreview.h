// The Spades trick review: the shared trick review (Card/cardreview.h) over
// the hand's trick records, thirteen cards a seat sorted by suit in the
// player's order. Replay from the first trick asks whether to bid again; a
// replay runs under the controller on the hand as dealt.
#pragma once

#include "Card/cardreview.h"
#include "Card/spades/spadesstate.h"

class SpadesReviewTricksDialog : public CardReviewOfRecords<SpadesTrick> {
 public:
  SpadesReviewTricksDialog();

 protected:
  const SpadesTrick* GetTricks() const override;
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  int DescribeTrick(int t, std::string& text) override;
  int GetTrickOfCard(CardCode card, bool reportMissing) const override;
  int GetHand(int seat, int t, CardCode* cards) const override;
  void ReplayFrom(int t) override;
};
