// A seat's hand: its cards in display order, the same cards in four suit
// lists sorted by trick rank, and where each card lies on the table.
#pragma once

#include <vector>

#include "Card/euchre/echrcard.h"

class EuchrePlayer;
enum EuchreScript : int;

class EuchreHand {
 public:
  explicit EuchreHand(Euchre_Game* game) : m_pGame(game) {}

  void Init(int seat);
  void AddCard(EuchreCard* card, bool effectiveSuit, bool noLayOut);
  void RemoveCard(EuchreCard* card);
  void ReleaseAll();
  void Clear() { ReleaseAll(); }

  int Size() const { return static_cast<int>(m_aCards.size()); }
  EuchreCard* At(int i) const { return i >= 0 && i < Size() ? m_aCards[static_cast<size_t>(i)] : nullptr; }
  int IndexOf(const EuchreCard* card) const;
  bool Contains(const EuchreCard* card) const { return IndexOf(card) >= 0; }
  EuchreCard* FindByPackedCode(PackedCardCode code) const;
  // Cards that count as the suit (after trump is made).
  int CountSuit(int suit) const;
  const std::vector<EuchreCard*>& SuitList(int suit) const { return m_aSuits[suit & 3]; }

  void LayOut();
  void Resort();
  // Puts the hand's cards in this display order (a restored position keeps
  // the order it was saved in); cards the hand lacks are left out.
  void SetDisplayOrder(const std::vector<EuchreCard*>& order);
  // Plays the card to the trick: out of the hand, to the current player's
  // trick place, then the script is cued.
  void PlayCardAnimated(EuchreCard* card, EuchreScript cueScript, bool fromHandSlot);

  int GetEvaluation() const { return m_nEvaluation; }
  void SetEvaluation(int value) { m_nEvaluation = value; }
  EuchrePlayer* GetOwner() const { return m_pOwner; }

 private:
  void InsertInSuit(EuchreCard* card, int suit, bool effectiveSuit);
  void RebuildDisplayOrder(EuchreCard* arrived);

  Euchre_Game* m_pGame;
  std::vector<EuchreCard*> m_aCards;
  std::vector<EuchreCard*> m_aSuits[4];
  int m_nEvaluation = -1;
  EuchrePlayer* m_pOwner = nullptr;
};
