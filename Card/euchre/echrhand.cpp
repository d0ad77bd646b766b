/*
 * Keeps one seat's cards in two forms, four suit lists ordered by trick rank and one display list,
 * and places them on the table. Adding a card files it by suit and then updates the display list;
 * removing one erases it from both, so the two hold the same cards. Sorting depends on the game's
 * trump, bowers and sorting option, so a hand must be sorted again when these change. Playing a
 * card takes it out, lays out the rest and passes control on through a script cue. The lists hold
 * plain pointers and delete no card.
 */
#include "Card/euchre/echrhand.h"

#include <algorithm>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

namespace {

// The suit order of a sorted hand by trump (spades, or none yet, last):
// colours alternate and trump ends the ascending order.
const int kAscendingOrder[4][4] = {
    {OLD_DIAMONDS, OLD_CLUBS, OLD_HEARTS, OLD_SPADES},    // spades
    {OLD_DIAMONDS, OLD_SPADES, OLD_HEARTS, OLD_CLUBS},    // clubs
    {OLD_CLUBS, OLD_HEARTS, OLD_SPADES, OLD_DIAMONDS},    // diamonds
    {OLD_CLUBS, OLD_DIAMONDS, OLD_SPADES, OLD_HEARTS},    // hearts
};

void Erase(std::vector<EuchreCard*>& list, const EuchreCard* card) {
  list.erase(std::remove(list.begin(), list.end(), card), list.end());
}

}  // namespace

void EuchreHand::Init(int seat) { m_pOwner = m_pGame->GetPlayer(seat); }

int EuchreHand::IndexOf(const EuchreCard* card) const {
  for (int i = 0; i < Size(); ++i)
    if (m_aCards[static_cast<size_t>(i)] == card) return i;
  return -1;
}

// The low four bits are the rank and the next four the suit: 0x2B asks for rank 11 of suit 2.
EuchreCard* EuchreHand::FindByPackedCode(PackedCardCode code) const {
  for (EuchreCard* card : m_aCards)
    if (card->GetRank() == (code & 15) && card->GetSuit() == ((code >> 4) & 15)) return card;
  return nullptr;
}

// Searches from the back for a lower key. With keys 9, 11, 13, a new 11 lands right after the 9;
// with no lower key it goes to the front. A list stays ordered only if its cards were all added
// with the same effectiveSuit.
void EuchreHand::InsertInSuit(EuchreCard* card, int suit, bool effectiveSuit) {
  std::vector<EuchreCard*>& list = m_aSuits[suit];
  const int key = card->GetTrickRank(effectiveSuit);
  // After the last card whose key is lower; equal keys go in front.
  auto at = list.begin();
  for (auto it = list.end(); it != list.begin();) {
    --it;
    if ((*it)->GetTrickRank(effectiveSuit) < key) {
      at = it + 1;
      break;
    }
  }
  list.insert(at, card);
}

// Without sorting, the new card just joins the end. Otherwise the list is rebuilt from the suit
// lists, so the card must already have been inserted there.
void EuchreHand::RebuildDisplayOrder(EuchreCard* arrived) {
  const int sorting = m_pGame->GetCardSorting();
  if (sorting != 1 && sorting != 2) {
    m_aCards.push_back(arrived);
    return;
  }
  const int trump = m_pGame->GetTrump();
  const int* order = kAscendingOrder[trump >= 0 && trump < 4 ? trump : OLD_SPADES];
  m_aCards.clear();
  if (sorting == 1) {
    for (int i = 0; i < 4; ++i)
      for (EuchreCard* card : m_aSuits[order[i]]) m_aCards.push_back(card);
  } else {
    // Suits and the cards within them both run backwards, making this the exact mirror of the
    // ascending order.
    for (int i = 3; i >= 0; --i) {
      const std::vector<EuchreCard*>& list = m_aSuits[order[i]];
      for (auto it = list.rbegin(); it != list.rend(); ++it) m_aCards.push_back(*it);
    }
  }
}

void EuchreHand::AddCard(EuchreCard* card, bool effectiveSuit, bool noLayOut) {
  if (!card) return;
  int suit = card->GetSuit() & 3;
  // With hearts as trump, the jack of diamonds is filed under hearts.
  if (effectiveSuit && m_pGame->GetLeftBower() && m_pGame->GetRightBower() && card == m_pGame->GetLeftBower())
    suit = m_pGame->GetTrump() & 3;
  InsertInSuit(card, suit, effectiveSuit);
  RebuildDisplayOrder(card);
  const int seat = m_pOwner ? m_pOwner->GetIndex() : 0;
  card->SetHolderSeat(seat);
  card->SetHandIndex(seat);
  if (!noLayOut) LayOut();
}

void EuchreHand::RemoveCard(EuchreCard* card) {
  for (std::vector<EuchreCard*>& list : m_aSuits) Erase(list, card);
  Erase(m_aCards, card);
  LayOut();
}

void EuchreHand::ReleaseAll() {
  m_aCards.clear();
  for (std::vector<EuchreCard*>& list : m_aSuits) list.clear();
}

// The left bower counts for trump and not for its printed suit: with hearts as trump, the jack of
// diamonds adds to hearts alone.
int EuchreHand::CountSuit(int suit) const {
  const EuchreCard* left = m_pGame->GetLeftBower();
  const int trump = m_pGame->GetTrump();
  int count = 0;
  for (const EuchreCard* card : m_aCards) {
    if (card == left && left) {
      if (suit == trump) ++count;
    } else if (card->GetSuit() == suit) {
      ++count;
    }
  }
  return count;
}

// Does nothing for a hand with no owner, which lets SortCodesLikeHand use one off the table.
void EuchreHand::LayOut() {
  if (!m_pOwner) return;
  const bool faceUp = m_pGame->IsFaceUpFor(m_pOwner);
  const int position = m_pOwner->GetPosition();
  const bool reversed = !(faceUp && position != EUCHRE_TOP);
  const int size = Size();
  for (int n = 0; n < size; ++n) {
    EuchreCard* card = m_aCards[static_cast<size_t>(n)];
    const EuchrePoint p = Euchre_Game::GetCardPosition(position, n, size, faceUp, reversed);
    card->MoveTo(p.x, p.y);
    card->SetPriority(Euchre_Game::GetCardPriority(n, size, faceUp) + 10);
    if (faceUp) {
      card->SetDesign(m_pOwner->GetIndex());
      card->ShowFace();
    } else {
      card->SetDesign((m_pOwner->GetIndex() + 2) % 4);
      card->ShowBack();
    }
  }
}

void EuchreHand::Resort() {
  if (m_pGame->GetCardSorting() == 0) return;
  // The copy is needed because ReleaseAll empties the list being walked. Layout waits until all
  // cards are back.
  std::vector<EuchreCard*> cards = m_aCards;
  ReleaseAll();
  for (EuchreCard* card : cards) AddCard(card, true, true);
  LayOut();
}

void EuchreHand::SetDisplayOrder(const std::vector<EuchreCard*>& order) {
  std::vector<EuchreCard*> cards;
  for (EuchreCard* card : order)
    if (Contains(card)) cards.push_back(card);
  // A partial order is ignored, so no card can drop out of the display while still in its suit
  // list.
  if (cards.size() == m_aCards.size()) m_aCards = cards;
}

void EuchreHand::PlayCardAnimated(EuchreCard* card, EuchreScript cueScript, bool fromHandSlot) {
  EuchreHooks& hooks = m_pGame->Hooks();
  m_pGame->SetCardInFlight(true);
  hooks.SetNextState(10);
  RemoveCard(card);
  if (fromHandSlot && m_pOwner) {
    // The card has already left the hand, so Size() + 1 gives the slot position as it was before
    // the play.
    const EuchrePoint p = Euchre_Game::GetCardPosition(m_pOwner->GetPosition(), 0, Size() + 1, false, false);
    card->MoveTo(p.x, p.y);
  }
  LayOut();
  const bool animate = hooks.GetGameSpeed(4) != 0;
  // The first card of a trick gets 16, the next 17, so later cards lie on top;
  // ApplyRecordUnchecked uses the same numbers.
  card->SetPriority(m_pGame->GetTrick()->Size() + 16);
  card->ShowFace();
  const bool right = card == m_pGame->GetRightBower();
  hooks.PlaySound(right && !hooks.IsShowingStandings() ? 4029 : 4020, EUCHRE_NO_SCRIPT);
  EuchrePlayer* current = m_pGame->GetCurrentPlayer();
  const EuchrePoint target = Euchre_Game::GetTrickCardPosition(current ? current->GetPosition() : EUCHRE_BOTTOM);
  if (animate) {
    hooks.MoveCard(card, target.x, target.y, cueScript);
  } else {
    card->MoveTo(target.x, target.y);
    hooks.Cue(cueScript, 0);
  }
}
