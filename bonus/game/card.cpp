/*
 * Works out a card's colour from its suit and converts between suit and value and the single card
 * number.
 */
#include "bonus/game/card.h"

CCard::CCard(int32_t suit, int32_t value, int32_t id, int32_t faceUp) : m_nValue(value), m_nId(id), m_nFaceUp(faceUp) {
  SetSuit(suit);
}

void CCard::SetSuit(int32_t suit) {
  m_nSuit = suit;
  m_nColour = suit == SUIT_SPADE || suit == SUIT_CLUBS ? 0 : 1;
}

int32_t CCard::CardNumber(int32_t suit, int32_t value) {
  // Each base is one more than the number of that suit's ace: the heart queen gives 27 + 12 - 2 =
  // 37, and SuitOfNumber turns 37 / 13 = 2 back into heart.
  static const int32_t kBase[5] = {40, 1, 27, 14, 37};  // by suit SPADE to the special suit
  if (suit < SUIT_SPADE || suit > SUIT_SPECIAL) return -1;
  return kBase[suit] + value - 2;
}

int32_t CCard::SuitOfNumber(int32_t number) {
  static const int32_t kSuits[4] = {SUIT_CLUBS, SUIT_DIAMOND, SUIT_HEART, SUIT_SPADE};
  return kSuits[(number / 13) & 3];
}
