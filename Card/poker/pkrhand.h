// A poker hand: a small growing array of bare cards, its evaluator, and what
// the computer players of five-card draw read from it: the hand index (what
// the hand is), the drawing index (four to a flush or a straight) and the
// draw advice (which cards to throw away).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Card/poker/pkrcard.h"
#include "Card/poker/pkrvalue.h"

class PokerHand {
 public:
  // Hand indices 0 .. 28 (made hands) and 29 .. 31 (drawing hands).
  static constexpr int DRAWNUMBEROFINDICES = 32;
  static constexpr int FOUR_FLUSH_INDEX = 29;
  static constexpr int OPEN_STRAIGHT_INDEX = 30;
  static constexpr int INSIDE_STRAIGHT_INDEX = 31;
  // The array grows by this many cards.
  static constexpr int GROWTH = 7;

  PokerHand() = default;
  PokerHand(const PokerHand& other);
  PokerHand& operator=(const PokerHand& other);
  ~PokerHand();

  // Adds a bare copy of the card (adding a card already held asserts and
  // adds it all the same).
  void AddCard(const PokerCard& card);
  bool ContainsCard(const PokerCard& card) const;
  int GetSize() const { return static_cast<int>(m_oCards.size()); }
  int GetCapacity() const { return static_cast<int>(m_oCards.capacity()); }
  const PokerCard& GetCard(int index) const { return m_oCards[static_cast<size_t>(index)]; }
  // The most cards of one suit; 0 for an empty hand.
  int GetMostInOneSuit() const;

  // The hand's value as a high hand: the ace plays high, and low only at the
  // bottom of A-2-3-4-5.
  void Evaluate(PokerHandValue& value) const;

  // What the hand is, 0 .. 28.
  int GetHandIndex() const;
  // 29 four to a flush, 30 four to an open-ended straight, 31 four to a
  // straight with one way to fill it, or -1.
  int GetDrawingIndex() const;
  // One flag per card of a five-card hand, true to throw the card away, for
  // the index the player settled on: bluff -1 the index's own draw, 0 stand
  // pat, 1 and 2 hold more cards than the draw would (one or two drawn).
  void GetDrawAdvice(int handIndex, bool discard[5], int bluffIndex) const;

 private:
  std::vector<PokerCard> m_oCards;
};
