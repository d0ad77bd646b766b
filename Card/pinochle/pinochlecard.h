// Pinochle's own card model: the physical cards of the pack (two or four of
// each card), the hands that point at them, and the deck that owns them.
// A card keeps what the rules mark on it (owner, meld marks, selection) and
// what the table shows of it (place, priority, face, turn); the room's
// pictures follow these fields, the rules never draw.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Card/card.h"

class PinochleGame;
class PinochlePlayer;
class Random;

// The classes of meld a card can serve in once each.
constexpr int PIN_SEQUENCE = 1;  // marriages, royal marriages, runs
constexpr int PIN_AROUND = 2;    // aces, kings, queens, jacks around
constexpr int PIN_SPECIAL = 3;   // pinochle, dix

// One byte per card in moves and records: rank in the low four bits, suit in
// the high four; 0 no card.
typedef uint8_t PinochleCardCode;

class PinochleCard {
 public:
  void Init(int rank, int suit);

  // Ace 6, ten 5, king 4, queen 3, jack 2, nine 1; 0 (after a check) for any
  // other rank. Every comparison of height uses this, so the ten ranks
  // between the ace and the king.
  int GetStrength() const;
  bool IsCounter() const { return GetStrength() > 3; }
  PinochleCardCode GetCode() const;
  CardCode GetCardValue() const { return MakeCard(rank, suit); }

  bool IsUsed(int meldClass) const;
  void SetUsed(int meldClass, bool used);
  // meldId and the three class marks together.
  void ClearMeld();

  // Face up with the given turn; -1: the owner's (0 without owner, 0 or 2 in
  // the two-hand game).
  void ShowFace(int turn = -1);
  // The back; -1: 0 without owner or in the two-hand game, else turned
  // toward the owner's opposite.
  void ShowBack(int turn = -1);
  void Hide() { shown = false; }
  void MoveTo(int toX, int toY) {
    x = toX;
    y = toY;
  }
  void SetHighlighted(bool on);
  void ToggleHighlight();

  PinochleGame* game = nullptr;
  PinochlePlayer* owner = nullptr;
  int16_t rank = -1;
  int16_t suit = -1;
  bool dragging = false;
  bool faceUp = false;
  int16_t meldId = 0;
  bool sequenceUsed = false;
  bool aroundUsed = false;
  bool specialUsed = false;
  bool selected = false;
  bool keep = false;
  bool highlighted = false;
  int16_t animate = 0;

  // What the table shows.
  int x = 0;
  int y = 0;
  int priority = 1;
  int turn = 0;          // the picture's orientation (cel)
  bool shown = false;
  bool moving = false;   // a motion is under way; its end cues the script
  // The selection frame: its cel (1 for the side seats) and priority.
  int highlightCel = 0;
  int highlightPriority = 0;
};

// The cards a player holds (or the pile of played cards), in ascending sort
// order: diamonds, clubs, hearts, spades, and within a suit nine, jack,
// queen, king, ten, ace. Holds pointers; the deck owns the cards.
class PinochleHand {
 public:
  PinochleHand(PinochleGame* game, PinochlePlayer* owner) : m_pGame(game), m_pOwner(owner) {}

  int Count() const { return static_cast<int>(m_aCards.size()); }
  PinochleCard* At(int index) const {
    return index >= 0 && index < Count() ? m_aCards[static_cast<size_t>(index)] : nullptr;
  }
  const std::vector<PinochleCard*>& Cards() const { return m_aCards; }
  int IndexOf(const PinochleCard* card) const;
  void Append(PinochleCard* card) { m_aCards.push_back(card); }
  void Clear() { m_aCards.clear(); }
  PinochlePlayer* GetOwner() const { return m_pOwner; }

  // In front of the first card higher than it: an equal card goes behind
  // its twin. Lays nothing out.
  void AddSorted(PinochleCard* card);
  // Takes the card out and, unless the hand was claimed, lays the rest out.
  void RemoveCard(PinochleCard* card);

  // Rank 0 and suit 0 match anything in the searches below.
  PinochleCard* HasCard(int rank, int suit, int meldClass) const;
  PinochleCard* FindUsedCard(int rank, int suit, int meldClass) const;
  PinochleCard* FindUsedUnhighlightedCard(int rank, int suit, int meldClass) const;
  PinochleCard* FindCard(int rank, int suit) const;
  PinochleCard* FindUnmeldedCard(int rank, int suit) const;
  PinochleCard* FindSelectedCard(int rank, int suit) const;
  bool HasUnmeldedCard(int rank, int suit) const;
  bool HasMeldGroup(int id) const;
  bool HasShownCard(const PinochleCard* card) const;
  PinochleCard* FindCardAbove(int strength, int suit) const;
  int CountSuit(int suit) const;
  int CountInRange(int suit, int lowRank, int highRank) const;
  int GetRank(int index) const;
  int GetSuit(int index) const;
  // Of equal cards the one nearest the end.
  PinochleCard* HighestInSuit(int suit) const;
  PinochleCard* LowestInSuit(int suit) const;

  void Layout(bool turnCards);
  void LayoutMelds();
  void LayoutTwoHand();
  void PlayToTrick(PinochleCard* card);

  uint8_t meldGroupCount = 0;

 private:
  bool IsFaceUp() const;
  int Position() const;

  PinochleGame* m_pGame;
  PinochlePlayer* m_pOwner;
  std::vector<PinochleCard*> m_aCards;
};

// Higher: the suit later in the order diamonds, clubs, hearts, spades, or the
// same suit and stronger.
bool SortsBefore(const PinochleCard& card, const PinochleCard& other);
bool CodeSortsBefore(CardCode card, CardCode other);

// The pack of one game type: 48 cards (two of each nine to ace) or, in the
// double-pack game, 80 (four of each ten to ace). The first card created lies
// at the highest index and is dealt first; the top counts down.
class PinochleDeck {
 public:
  PinochleDeck(PinochleGame* game, int gameType);

  int Size() const { return static_cast<int>(m_aCards.size()); }
  PinochleCard* At(int index) const {
    return index >= 0 && index < Size() ? m_aCards[static_cast<size_t>(index)].get() : nullptr;
  }
  int GetTopCard() const { return m_nTop; }
  void SetTopCard(int top) { m_nTop = top; }
  // The top card, the top one lower; null (after a check) when dealt out.
  PinochleCard* DealCard();
  // Five Fisher–Yates passes from the generator, then the game's debug deal.
  void Shuffle(Random& generator);
  // From the end of the pack down, the first matching card without owner.
  PinochleCard* FindUnownedCard(int rank, int suit) const;
  // A matching card at an index from 0 to the top: not dealt or drawn yet.
  bool IsInStock(int rank, int suit) const;

 private:
  PinochleGame* m_pGame;
  std::vector<std::unique_ptr<PinochleCard>> m_aCards;
  int m_nTop = -1;
};
