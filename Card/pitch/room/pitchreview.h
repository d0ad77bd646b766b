// The Pitch trick review: the shared trick review (Card/cardreview.h) over
// the hand's played cards, six a seat sorted as the hand was, with each
// trick card's game points beside it. A hand all four passed shows the four
// hands as dealt, and Replay deals them again for a new bidding; Replay from
// the first trick asks whether to bid again.
#pragma once

#include "Card/cardreview.h"

// The review's cards: only the shared review's clicks (a hand card jumps to
// its trick).
using PitchReviewTricksCardDisplay = CardReviewCardDisplay;

// One seat of the review: the shared seat with the game points of its trick
// card on a plate.
class PitchReviewTricksPlayer : public CardReviewPointsSeat {
 public:
  PitchReviewTricksPlayer() : CardReviewPointsSeat("SID_PITCH_CARDPOINT_FORMAT", "SID_PITCH_CARDPOINTS_FORMAT") {}

 protected:
  void UpdateExtras(bool lastTrickOnly, int t, bool held) override;
};

class PitchReviewTricksDialog : public CardReviewDialog {
 public:
  PitchReviewTricksDialog();

  PitchReviewTricksPlayer* GetPlayer(int seat) const {
    return static_cast<PitchReviewTricksPlayer*>(CardReviewDialog::GetPlayer(seat));
  }

 protected:
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  int GetTrickLeader(int t) const override;
  CardCode GetTrickCard(int t, int seat) const override;
  int DescribeTrick(int t, std::string& text) override;
  int GetTrickOfCard(CardCode card, bool reportMissing) const override;
  int GetHand(int seat, int t, CardCode* cards) const override;
  bool IsPassedOut() const override;
  void ReplayFrom(int t) override;
  CardReviewSeat* MakeSeat() override { return new PitchReviewTricksPlayer; }
};
