/*
 * Builds the table's cards and turns rank and suit into the view and cel numbers that draw them.
 * Card and picture point at each other from the deck's constructor on, so a picture destroyed
 * first makes its card forget it. StartDeal opens a hand on the same deck, and the order of its
 * steps matters.
 */
#include "Card/poker/room/pkrdeck.h"

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "Card/cardroomscript.h"
#include "Card/poker/pkrgame.h"
#include "shell/shell.h"

PokerCardActor::PokerCardActor(PokerCard* card) : m_poCard(card) {
  kivProp::Init();
  kivView::Hide();
  Refresh();
  m_bFaceUp = false;
}

PokerCardActor::~PokerCardActor() {
  // Deleted before its card (the plane disposing of its features): the card
  // must not delete it again.
  if (m_poCard && m_poCard->GetPicture() == this) m_poCard->ForgetPicture();
}

namespace {

CardCode CodeOf(const PokerCard& card) {
  const PokerRank rank = card.GetRank();
  const PokerSuit suit = card.GetSuit();
  // The ace goes over as ACELOW; other ranks are shifted by two, so a ucRank of 0 becomes 2 and 11
  // becomes 13.
  const int value = rank == AceRank ? ACELOW : rank.ucRank + 2;
  int suitIndex = SPADES;
  if (suit == HeartsSuit) suitIndex = HEARTS;
  if (suit == DiamondsSuit) suitIndex = DIAMONDS;
  if (suit == ClubsSuit) suitIndex = CLUBS;
  return MakeCard(value, suitIndex);
}

}  // namespace

int PokerCardActor::FaceView() const { return m_poCard ? GetCardViewNumber(CodeOf(*m_poCard), false, 0) : 0; }

int PokerCardActor::FaceCel() const { return m_poCard ? GetCardCelNumber(CodeOf(*m_poCard), 0, false) : 0; }

void PokerCardActor::Refresh() {
  if (!m_poCard) return;
  kivView::SetView(FaceView());
  SetCel(FaceCel());
}

void PokerCardActor::Place(int x, int y, int priority) {
  MoveTo(x, y);
  SetPriority(priority);
}

void PokerCardActor::ShowFace() {
  m_bFaceUp = true;
  Refresh();
  Show();
}

void PokerCardActor::ShowBack() {
  Shell* shell = GetShell();
  kivView::SetView(shell ? shell->GetCardBack() : GetCardViewNumber(FACE_DOWN_CARD, true, 0));
  SetCel(0);
  Show();
  m_bFaceUp = false;
}

void PokerCardActor::HandleEvent(kivEvent&) {}

// ---------------------------------------------------------------------------
PokerDeck::PokerDeck() {
  for (uint8_t suit = ClubsSuit.ucSuit; suit <= SpadesSuit.ucSuit; suit = static_cast<uint8_t>(suit + 0x10)) {
    for (uint8_t rank = TwoRank.ucRank; rank <= AceRank.ucRank; ++rank) {
      auto* card = new PokerCard(PokerRank{rank}, PokerSuit{suit});
      card->SetPicture(new PokerCardActor(card));
      // Each card goes in front of the earlier ones, so building upward leaves the deck in
      // descending order.
      AddToFront(card);
    }
  }
  m_nTop = 0;
}

PokerDeck::~PokerDeck() {
  while (!IsEmpty()) {
    kivObject* card = At(0);
    // The card leaves the list before it is destroyed, and the shrinking list is what ends the
    // loop.
    Delete(card);
    delete card;
  }
}

void PokerDeck::StartDeal(bool shuffle) {
  if (shuffle) Shuffle();
  // The rewind happens with or without a shuffle, so an unshuffled hand deals the same cards again
  // from the first.
  if (pokerGame) pokerGame->ResetDealCounter();
  cardtable::PlaySound(SHUFFLE_SOUND);
  if (pokerGame) pokerGame->ApplyDebugSettings();
}
