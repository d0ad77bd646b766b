// The Skat trick review: the shared trick review (Card/cardreview.h) over
// the hand's three seats, South, West and East (nobody sits North), each
// hand as it was played, sorted for the contract, and the ten tricks with
// who led, who took each and its card points. During play it shows the
// last complete trick; after a hand the whole hand trick by trick, with
// the contract (or the Ramsch round) and the skat beside it; holding the
// original-skat button shows the hands and the skat as they were dealt.
#pragma once

#include "Card/cardreview.h"

class SkatState;
class kivGroupBox;
class kivText;

// The review's cards: only the shared review's clicks (a hand card jumps to
// its trick).
using SkatReviewTricksCardDisplay = CardReviewCardDisplay;
// While held, the hands and the skat as dealt.
using SkatShowOriginalSkatButton = CardReviewHoldButton;

// One seat of the review, with the card points of its trick card on a
// plate; the review's fourth seat, North, stays empty.
class SkatReviewTricksPlayer : public CardReviewPointsSeat {
 public:
  // A small plate: a card's points are few, and the three cards lie close.
  static constexpr int PLATE_VIEW = 3118031, PLATE_WIDTH = 50, PLATE_HEIGHT = 18;
  SkatReviewTricksPlayer()
      : CardReviewPointsSeat("SID_SKAT_PTS_FORMAT", "SID_SKAT_PTS_FORMAT", PLATE_VIEW, PLATE_WIDTH, PLATE_HEIGHT) {}

 protected:
  void UpdateExtras(bool lastTrickOnly, int t, bool held) override;
};

class SkatReviewTricksDialog : public CardReviewDialog {
 public:
  SkatReviewTricksDialog();
  ~SkatReviewTricksDialog() override;
  int GetTablePosition(int seat) const override;
  // A conceded hand has no trick to step to, by the buttons or by a card.
  void ButtonClicked(int id) override;
  void HandCardClicked(CardReviewCardDisplay* display) override;

  SkatShowOriginalSkatButton* GetOriginalSkatButton() const { return m_poOriginalSkat; }
  kivText* GetBidText() const { return m_poBidText; }
  SkatReviewTricksCardDisplay* GetSkatCard(int i) const { return i >= 0 && i < 2 ? m_apSkat[i] : nullptr; }
  SkatReviewTricksPlayer* GetPlayer(int seat) const {
    return static_cast<SkatReviewTricksPlayer*>(CardReviewDialog::GetPlayer(seat));
  }

 protected:
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  int GetTrickLeader(int t) const override;
  CardCode GetTrickCard(int t, int seat) const override;
  int DescribeTrick(int t, std::string& text) override;
  int GetTrickOfCard(CardCode card, bool reportMissing) const override;
  // Nobody sits North.
  const char* GetPlayerName(int seat) const override;
  int GetHand(int seat, int t, CardCode* cards) const override;
  // The last trick taken: a null lost early or a broken Schwarz ends the
  // hand before its tenth.
  int GetLastReviewTrick() const override;
  // Plays the hand again from trick t (from the auction when the person
  // asks to bid again) in replay mode, the score box put away.
  void ReplayFrom(int t) override;
  void InitExtras() override;
  // The contract and the skat in the whole hand's review; Replay is not
  // offered for a plain Ramsch, a hand game, a hand resigned before its
  // first card or in a replay. A conceded hand is shown as it stood, with
  // no trick to step through.
  void UpdateExtras(int t, bool held) override;
  CardReviewSeat* MakeSeat() override { return new SkatReviewTricksPlayer; }

 private:
  // The seat's card of trick t, EMPTY_CARD outside the tricks and seats.
  static CardCode Played(const SkatState& s, int t, int seat);

  kivGroupBox* m_poBidBox = nullptr;
  kivText* m_poBidText = nullptr;
  kivGroupBox* m_poSkatBox = nullptr;
  SkatReviewTricksCardDisplay* m_apSkat[2] = {};
  SkatShowOriginalSkatButton* m_poOriginalSkat = nullptr;
};
