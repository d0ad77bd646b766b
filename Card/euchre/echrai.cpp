#include "Card/euchre/echrai.h"

#include "Card/euchre/echrgame.h"

void EuchreAI::Reset() {
  std::memset(image, 0, sizeof image);
  for (EuchrePlayer*& player : players) player = nullptr;
  current = examined = nullptr;
  leftBower = upcard = cardToBeat = discard = nullptr;
  discardSuit = -1;
  m_nTrump = -1;
}

namespace {

// The hand holds the jack of the suit and the jack of its partner suit.
bool HoldsBothBowers(const EuchreHand* hand, int suit) {
  const int partner = suit ^ 1;  // spades-clubs, diamonds-hearts
  bool right = false, left = false;
  for (int i = 0; i < hand->Size(); ++i) {
    const EuchreCard* card = hand->At(i);
    if (card->GetRank() != JACK) continue;
    right = right || card->GetSuit() == suit;
    left = left || card->GetSuit() == partner;
  }
  return right && left;
}

}  // namespace

uint8_t EuchreAI::ChooseBid(EuchreCard* up, bool* alone) {
  if (alone) *alone = false;
  EuchrePlayer* player = m_pGame->GetCurrentPlayer();
  const EuchreHand* hand = player->GetHand();
  const int turned = up ? up->GetSuit() : -1;
  if (m_pGame->GetBiddingRound() == 1)
    return turned >= 0 && HoldsBothBowers(hand, turned) ? static_cast<uint8_t>(EUCHRE_ORDER_UP) : EUCHRE_AI_PASS;
  for (int suit = 0; suit < 4; ++suit)
    if (suit != turned && HoldsBothBowers(hand, suit)) return static_cast<uint8_t>(suit);
  if (player != m_pGame->GetDealer() || !m_pGame->IsStickTheDealer()) return EUCHRE_AI_PASS;
  // Stuck: the longest suit other than the turned-down one.
  int best = -1, bestCount = -1;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == turned) continue;
    int count = 0;
    for (int i = 0; i < hand->Size(); ++i) count += hand->At(i)->GetSuit() == suit;
    if (count > bestCount) best = suit, bestCount = count;
  }
  return static_cast<uint8_t>(best);
}

int EuchreAI::ChooseDiscard() {
  const EuchreHand* hand = m_pGame->GetDealer()->GetHand();
  int lowest = 0, lowestKey = 1000;
  for (int i = 0; i < hand->Size(); ++i) {
    const EuchreCard* card = hand->At(i);
    const int key = card->GetTrickRank(true) + (card->GetEffectiveSuit() == m_nTrump ? 100 : 0);
    if (key < lowestKey) lowest = i, lowestKey = key;
  }
  return lowest;
}

int EuchreAI::ChoosePlay() {
  EuchreHand* hand = m_pGame->GetCurrentPlayer()->GetHand();
  for (int i = 0; i < hand->Size(); ++i)
    if (m_pGame->GetTrick()->CanFollow(hand->At(i), hand)) return i;
  return 0;
}

void EuchreAI::StartPlay(EuchrePlayer* const order[4], EuchreCard* left, EuchreCard* up, int trump) {
  for (int i = 0; i < 4; ++i) players[i] = order[i];
  current = order[0];
  leftBower = left;
  upcard = up;
  m_nTrump = trump;
}
