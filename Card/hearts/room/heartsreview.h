// The Hearts trick review: the shared trick review (Card/cardreview.h) over
// the hand's trick records, with each trick card's points, and the passed
// cards while Show Pass is held (the cards a seat received shaded).
#pragma once

#include "Card/cardreview.h"
#include "Card/hearts/heartsstate.h"

// One seat of the review: the shared seat with its card's points and the
// three cards it passed.
class HeartsReviewTricksPlayer : public CardReviewPointsSeat {
 public:
  HeartsReviewTricksPlayer()
      : CardReviewPointsSeat("SID_HEARTS_CARDPOINT_FORMAT", "SID_HEARTS_CARDPOINTS_FORMAT", 3100104, 60, 18) {}
  CardReviewCardDisplay* GetPassedCard(int i) const { return i >= 0 && i < 3 ? m_apPassed[i] : nullptr; }
  void ShowPassedCards();
  void HidePassedCards();

  static kivPoint GetPassedPoint(int seat);

 protected:
  void InitExtras() override;
  void UpdateExtras(bool lastTrickOnly, int t, bool held) override;

 private:
  CardReviewCardDisplay* m_apPassed[3] = {};
};

class HeartsReviewTricksDialog : public CardReviewOfRecords<HeartsTrick> {
 public:
  HeartsReviewTricksDialog();

  HeartsReviewTricksPlayer* GetPlayer(int seat) const {
    return static_cast<HeartsReviewTricksPlayer*>(CardReviewDialog::GetPlayer(seat));
  }
  CardReviewHoldButton* GetShowPassButton() const { return m_poShowPass; }
  kivText* GetPassText() const { return m_poPassText; }

 protected:
  const HeartsTrick* GetTricks() const override;
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  CardCode GetTrickCard(int t, int seat) const override;
  int DescribeTrick(int t, std::string& text) override;
  int GetTrickOfCard(CardCode card, bool reportMissing) const override;
  int GetHand(int seat, int t, CardCode* cards) const override;
  void ReplayFrom(int t) override;
  CardReviewSeat* MakeSeat() override { return new HeartsReviewTricksPlayer; }
  void InitExtras() override;
  void UpdateExtras(int t, bool held) override;
  bool IsShadedWhileHeld(int seat, CardCode card) const override;

 private:
  CardReviewHoldButton* m_poShowPass = nullptr;
  kivText* m_poPassText = nullptr;
};
