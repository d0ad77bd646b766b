// One card of the bonus game: suit, value, its id within the pack, whether
// it lies face up, its colour and a mark word that only travels with it.
#pragma once

#include <cstdint>

#include "bonus/game/recordarray.h"

enum CardSuit : int32_t { SUIT_SPADE = 0, SUIT_CLUBS = 1, SUIT_HEART = 2, SUIT_DIAMOND = 3, SUIT_SPECIAL = 4 };
enum CardValue : int32_t { CARD_ACE = 1, CARD_JACK = 11, CARD_QUEEN = 12, CARD_KING = 13, CARD_JOKER = 17, CARD_REMOVER = 19 };

class CCard {
 public:
  CCard() = default;
  CCard(int32_t suit, int32_t value, int32_t id, int32_t faceUp);
  CCard(const CCard&) = default;
  CCard& operator=(const CCard&) = default;
  virtual ~CCard() = default;

  void Flip() { m_nFaceUp = m_nFaceUp ? 0 : 1; }
  void SetFaceUp(int32_t flag) { m_nFaceUp = flag ? 1 : 0; }
  void SetSuit(int32_t suit);
  void SetValue(int32_t value) { m_nValue = value; }
  void SetId(int32_t id) { m_nId = id; }

  int32_t GetSuit() const { return m_nSuit; }
  int32_t GetValue() const { return m_nValue; }
  int32_t GetId() const { return m_nId; }
  int32_t IsFaceUp() const { return m_nFaceUp; }
  int32_t GetColour() const { return m_nColour; }
  int32_t GetMark() const { return m_nMark; }
  void SetMark(int32_t mark) { m_nMark = mark; }
  bool IsJoker() const { return m_nValue == CARD_JOKER; }
  bool IsRemover() const { return m_nValue == CARD_REMOVER; }

  // The card's number: 0 to 51 for the cards of a deck (CLUBS, DIAMOND,
  // HEART, SPADE, ace to king), 52 for a joker, 54 for a remover; -1 for a
  // suit that no deck has.
  int32_t GetNumber() const { return CardNumber(m_nSuit, m_nValue); }
  static int32_t CardNumber(int32_t suit, int32_t value);
  // The suit and value of card number 0 to 51.
  static int32_t SuitOfNumber(int32_t number);
  static int32_t ValueOfNumber(int32_t number) { return number % 13 + 1; }

 private:
  int32_t m_nSuit = SUIT_SPADE;
  int32_t m_nValue = 2;
  int32_t m_nId = -1;
  int32_t m_nFaceUp = 1;
  int32_t m_nColour = 0;
  int32_t m_nMark = 0;
};

// The cards of a pack or a pile, bottom card first.
using CCardArray = CRecordArray<CCard, 104>;
