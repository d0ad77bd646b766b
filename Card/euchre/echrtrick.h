// The trick on the table: its cards in playing order, who is winning it, the
// led suit, trump and how many cards make a trick (three when someone plays
// alone).
#pragma once

#include <vector>

#include "Card/euchre/echrcard.h"

class EuchrePlayer;
class EuchreHand;

class EuchreTrick {
 public:
  explicit EuchreTrick(Euchre_Game* game) : m_pGame(game) {}

  void Reset();
  void AddCard(EuchreCard* card, int seat);
  // Whether the hand may play the card; tells the player why not.
  bool IsLegalPlay(EuchreCard* card, EuchreHand* hand);
  // Whether the hand holds a card that follows the led suit.
  bool CanFollow(const EuchreCard* card, const EuchreHand* hand) const;
  void CompleteTrick();
  void SweepTrick();

  int Size() const { return static_cast<int>(m_aCards.size()); }
  EuchreCard* At(int i) const { return i >= 0 && i < Size() ? m_aCards[static_cast<size_t>(i)] : nullptr; }
  void Append(EuchreCard* card) { m_aCards.push_back(card); }
  void Empty() { m_aCards.clear(); }

  void SetTrump(int trump) { m_nTrump = trump; }
  int GetTrump() const { return m_nTrump; }
  void SetCardsPerTrick(int n) { numCardsInATrick = n; }
  int GetCardsPerTrick() const { return numCardsInATrick; }

  EuchreCard* winningCard = nullptr;
  EuchrePlayer* lastLeader[4] = {};
  int reserved = 0;
  int tricksDone = 0;
  int ledSuit = -1;
  int bestLedRank = 0;
  int winnerSeat = 0;
  int bestTrumpRank = 0;
  int currentWinnerSeat = 0;
  int numCardsInATrick = 0;

 private:
  Euchre_Game* m_pGame;
  std::vector<EuchreCard*> m_aCards;
  int m_nTrump = -1;
};
