// A computer player's view of one hand: its 13 cards with the played ones
// first, in the order of play; the voids it has shown, with the random redeal
// of two hands' unseen cards for trial deals; and its sorted suit lengths.
#pragma once

#include "Card/bridge/bridgeaicore.h"

// Suit lengths of a hand, and the same four sorted longest first; -1 unset.
class BridgeAIHandDistribution {
 public:
  int GetLongestSize() const;
  int GetSecondLongestSize() const;
  int GetThirdLongestSize() const;
  int GetFourthLongestSize() const;
  // Clubs for any suit that is not spades, hearts or diamonds.
  int GetSuitSize(const BridgeAICard::Suit& bcs) const;
  // 4-3-3-3, 4-4-3-2 and 5-3-3-2.
  bool IsBalanced() const;
  void UpdateSortedSizes();

 private:
  friend class BridgeAIHand;
  void CheckSet() const;

  int32_t m_nLongest = -1;
  int32_t m_nSecondLongest = -1;
  int32_t m_nThirdLongest = -1;
  int32_t m_nFourthLongest = -1;
  int32_t m_nClubs = -1;
  int32_t m_nDiamonds = -1;
  int32_t m_nHearts = -1;
  int32_t m_nSpades = -1;
};

class BridgeAIHand {
 public:
  static constexpr int SIZE = 13;

  // Both counts 0; the slots keep what they held.
  void Clear() { m_nPlayed = m_nUnplayed = 0; }
  // Adds an unplayed card and returns the unplayed count. A full hand or a
  // card already held is refused after the assertion.
  int AddCard(const BridgeAICard& bcAdd);
  // Marks an unplayed card played: it changes places with the first
  // unplayed card, which keeps the played cards in the order of play.
  void PlayCard(const BridgeAICard& bcPlay);
  void UnplayAllCards();
  bool ContainsCard(const BridgeAICard& bc) const;
  int CountPlayedCards() const { return m_nPlayed; }
  int CountUnplayedCards() const { return m_nUnplayed; }
  BridgeAIHandDistribution GetDistribution() const;
  BridgeAICardBag GetPlayedCards() const;
  BridgeAICardBag GetUnplayedCards() const;
  BridgeAIRankBag GetUnplayedCardsInSuit(const BridgeAICard::Suit& bcs) const;
  int CountUnplayedCardsInSuit(const BridgeAICard::Suit& bcs) const;
  int CountCardsOfRank(const BridgeAICard::Rank& bcr) const;
  // The card played to trick nRound; the empty card after the assertion
  // for a trick the hand has not played to.
  BridgeAICard GetPlayedCard(int nRound) const;
  // The nIndex-th unplayed card (from 1); the empty card after the
  // assertion for one the hand does not hold.
  BridgeAICard GetUnplayedCard(int nIndex) const;
  // What slot nSlot (0..12) holds, played or not; the empty card outside.
  BridgeAICard GetSlot(int nSlot) const { return nSlot >= 0 && nSlot < SIZE ? m_bcCards[nSlot] : BridgeAICard(); }

 protected:
  int CountCards() const { return m_nPlayed + m_nUnplayed; }
  // Appends an unplayed card without the checks; false when the hand is full.
  bool Append(const BridgeAICard& card);

  BridgeAICard m_bcCards[SIZE];
  int32_t m_nPlayed = 0;
  int32_t m_nUnplayed = 0;
};

class BridgeAIHandWithVoids : public BridgeAIHand {
 public:
  BridgeAIHandWithVoids() = default;
  explicit BridgeAIHandWithVoids(const BridgeAIHand& bh) : BridgeAIHand(bh) {}

  // A suit that is not clubs, diamonds or hearts is taken as spades.
  void SetVoid(const BridgeAICard::Suit& bcsSet, bool bVoid);
  bool IsVoid(const BridgeAICard::Suit& bcsGet) const;
  // Deals the unplayed cards of this hand and the other anew at random:
  // each keeps its played cards, a full hand stays full, and neither gets a
  // card of a suit it is known void in. Draws through RandomNumber.
  void RedealUnplayedCards(BridgeAIHandWithVoids& bhOther);

 private:
  // Clubs, diamonds, hearts, spades.
  static int VoidSlot(const BridgeAICard::Suit& bcs);
  bool IsVoidCode(int suitCode) const;

  bool m_bVoids[4] = {};
};

static_assert(kBridgeAIPlainValue<BridgeAIHand> && kBridgeAIPlainValue<BridgeAIHandWithVoids> &&
              kBridgeAIPlainValue<BridgeAIHandDistribution>);
