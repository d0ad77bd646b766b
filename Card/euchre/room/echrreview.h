// The Euchre trick review: the shared trick review (Card/cardreview.h) over
// the game's checkpoints, five cards a seat; while Show Discard is held the
// dealer's discard (the turned card raised in its hand) or, when the dealer
// did not pick it up, the turned card; a hand nobody bid shows the four
// hands as dealt with the turned card, and Replay bids them again.
#pragma once

#include "Card/cardreview.h"

// One seat of the review: the shared seat with the dealer's discard.
class EuchreReviewTricksPlayer : public CardReviewSeat {
 public:
  CardReviewCardDisplay* GetDiscardCard() const { return m_poDiscardCard; }

 protected:
  void InitExtras() override { m_poDiscardCard = MakeCard(m_nSeat); }
  void UpdateExtras(bool lastTrickOnly, int t, bool held) override;

 private:
  CardReviewCardDisplay* m_poDiscardCard = nullptr;
};

class EuchreReviewTricksDialog : public CardReviewDialog {
 public:
  EuchreReviewTricksDialog();
  ~EuchreReviewTricksDialog() override;

  EuchreReviewTricksPlayer* GetPlayer(int seat) const {
    return static_cast<EuchreReviewTricksPlayer*>(CardReviewDialog::GetPlayer(seat));
  }
  CardReviewHoldButton* GetShowDiscardButton() const { return m_poShowDiscard; }
  kivText* GetDiscardLabel() const { return m_poDiscardLabel; }
  CardReviewCardDisplay* GetCentreCard() const { return m_poCentreCard; }

 protected:
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  int GetTrickLeader(int t) const override;
  CardCode GetTrickCard(int t, int seat) const override;
  int DescribeTrick(int t, std::string& text) override;
  int GetTrickOfCard(CardCode card, bool reportMissing) const override;
  int GetHand(int seat, int t, CardCode* cards) const override;
  const char* GetPlayerName(int seat) const override;
  bool IsPassedOut() const override;
  void ReplayFrom(int t) override;
  CardReviewSeat* MakeSeat() override { return new EuchreReviewTricksPlayer; }
  void InitExtras() override;
  void UpdateExtras(int t, bool held) override;
  kivPoint GetHeldShift(int seat, CardCode card) const override;

 private:
  CardReviewHoldButton* m_poShowDiscard = nullptr;
  kivText* m_poDiscardLabel = nullptr;
  CardReviewCardDisplay* m_poCentreCard = nullptr;
};
