// The Pinochle trick review: the shared trick review (Card/cardreview.h)
// over the hand's checkpoints. Each trick card carries its points; a seat
// shows up to twenty cards, in two rows in the double-pack game, and a card
// the pack holds twice is told apart from its twin by its place among the
// equal cards. Holding Show Melds shows each seat's meld points and uncovers
// only the cards that went into a meld. The two-hand game shows its two
// seats South and North, the hand held as each of the first twelve tricks
// began with the turned-up trump in the middle, and the cards played in the
// last twelve. Replay restores the checkpoint of the chosen trick, or the
// deal for a new auction or meld.
#pragma once

#include <vector>

#include "Card/cardreview.h"

// The review's cards: the shared review's, a hand card's click going
// through the dialog's HandCardClicked with its place.
using PinochleReviewTricksCardDisplay = CardReviewCardDisplay;

// Held down, the review shows the melds instead of the trick.
using PinochleShowMeldCardsButton = CardReviewHoldButton;

// A card of a seat's hand in the review, with the flags it is shown with.
struct PinochleReviewCard {
  CardCode card = EMPTY_CARD;
  bool melded = false;  // went into a meld: uncovered while Show Melds is held
  bool raised = false;  // the turned-up trump taken or melded: stands out
};

// One seat: the shared seat with the points of its trick card (or its meld
// points while Show Melds is held) on a plate, and the hand laid out in
// Pinochle's rows.
class PinochleReviewTricksPlayer : public CardReviewPointsSeat {
 public:
  PinochleReviewTricksPlayer()
      : CardReviewPointsSeat("SID_PINOCHLE_CARDPOINT_FORMAT", "SID_PINOCHLE_CARDPOINTS_FORMAT") {}

 protected:
  void UpdateExtras(bool lastTrickOnly, int t, bool held) override;

 private:
  void HideAll();
  void LayOutHand(int t, bool held);
};

class PinochleReviewTricksDialog : public CardReviewDialog {
 public:
  // Built for the game type being played: its tricks per hand.
  explicit PinochleReviewTricksDialog(int tricks);
  ~PinochleReviewTricksDialog() override;

  PinochleReviewTricksPlayer* GetPlayer(int seat) const {
    return static_cast<PinochleReviewTricksPlayer*>(CardReviewDialog::GetPlayer(seat));
  }
  PinochleShowMeldCardsButton* GetShowMeldButton() const { return m_poShowMeld; }
  PinochleReviewTricksCardDisplay* GetCentreCard() const { return m_poCentreCard; }

  // The seat's hand for trick t in the order shown, with its flags; empty
  // for a seat not at the table.
  std::vector<PinochleReviewCard> GetHandList(int seat, int t) const;
  // The first card of slot i of a hand of the seat's table position.
  static kivPoint GetSlotPoint(int position, int slot, bool twoRows);

  int GetTablePosition(int seat) const override;
  void HandCardClicked(CardReviewCardDisplay* display) override;

 protected:
  bool HasGame() const override;
  int GetTrickInPlay() const override;
  int GetTrickLeader(int t) const override;
  CardCode GetTrickCard(int t, int seat) const override;
  int DescribeTrick(int t, std::string& text) override;
  // The seats' own layout shades the played cards, copy by copy.
  int GetTrickOfCard(CardCode /*card*/, bool /*reportMissing*/) const override { return 0; }
  int GetHand(int seat, int t, CardCode* cards) const override;
  // Nobody's name for a seat not at the table.
  const char* GetPlayerName(int seat) const override;
  void ReplayFrom(int t) override;
  CardReviewSeat* MakeSeat() override { return new PinochleReviewTricksPlayer; }
  void InitExtras() override;
  void UpdateExtras(int t, bool held) override;

 private:
  PinochleShowMeldCardsButton* m_poShowMeld = nullptr;
  PinochleReviewTricksCardDisplay* m_poCentreCard = nullptr;
};
