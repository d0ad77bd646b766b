// The poker table's cards on screen: the picture of one card, owned by the
// card it shows, and the deck of the table's 52 cards with their pictures.
#pragma once

#include "Card/oldcard.h"
#include "Card/poker/pkrcard.h"
#include "kivlib/kivprop.h"

class PokerCardActor : public kivActor, public PokerCardPicture {
 public:
  // Hidden, already carrying the card's face.
  explicit PokerCardActor(PokerCard* card);
  ~PokerCardActor() override;

  // Puts the card's face on, whether shown face up or not.
  void Refresh() override;
  void Place(int x, int y, int priority) override;
  void ShowFace() override;
  // The player's card back.
  void ShowBack() override;
  void HideCard() override { Hide(); }
  bool IsFaceUp() const { return m_bFaceUp; }
  // The picture and cel of the card's face, whichever side is shown.
  int FaceView() const;
  int FaceCel() const;
  // Card pictures take no input.
  void HandleEvent(kivEvent& event) override;

 private:
  bool m_bFaceUp = false;
  PokerCard* m_poCard;
};

// The 52 cards, each owning its picture: the ace of spades first, down to
// the two of clubs at 51. The deck owns the cards.
class PokerDeck : public Deck {
 public:
  static constexpr int CARDS = 52;
  static constexpr int SHUFFLE_SOUND = 4019;

  PokerDeck();
  ~PokerDeck() override;

  PokerCard* GetCard(int index) const { return static_cast<PokerCard*>(At(index)); }
  // At the start of every hand: shuffles when asked, then sends the table's
  // deal back to the deck's first card, plays the shuffle and lets the table
  // prepare the hand.
  void StartDeal(bool shuffle);
};
