// Card codes and the arrays of them that the newer card games keep: a 16-bit
// value with the rank in the low byte and the suit in the high byte, arrays
// packed from the front and ended by EMPTY_CARD, and the deck they deal from.
#pragma once

#include <cstdint>

class Random;

using CardCode = int16_t;

constexpr CardCode EMPTY_CARD = 0;
constexpr int ANY_SUIT = 0;
constexpr int ANY_RANK = 0;
constexpr int CLUBS = 1;
constexpr int DIAMONDS = 2;
constexpr int HEARTS = 3;
constexpr int SPADES = 4;
constexpr int JACK = 11;
constexpr int MAX_DECK_SIZE = 1024;

inline CardCode MakeCard(int rank, int suit) { return static_cast<CardCode>(rank + suit * 256); }
inline int GetRank(CardCode card) { return static_cast<uint16_t>(card) & 0xFF; }
inline int GetSuit(CardCode card) { return (static_cast<uint16_t>(card) >> 8) & 0xFF; }

void FormatCardCode(char* buffer, int rank, int suit, bool frenchFaces);

void ClearCards(CardCode* cards, int count);
void CopyCards(CardCode* destination, const CardCode* source, int count);
int CountCards(const CardCode* cards);
void AddCard(CardCode* cards, int count, CardCode card);
int RemoveCard(CardCode* cards, int count, CardCode card);
void InsertCardByRank(CardCode* cards, int count, CardCode card);
int FindCard(const CardCode* cards, int count, int rank, int suit);
bool HasCard(const CardCode* cards, int count, int rank, int suit);
bool HasCardCode(const CardCode* cards, int count, CardCode card);
int CountCardsInRange(const CardCode* cards, int count, int suit, int low, int high);
int CountCardsOfSuit(const CardCode* cards, int count, int suit);
bool IsAfterByRank(CardCode a, CardCode b);
void SortCardsByRank(CardCode* cards, int count);
void SortCardsByRankDescending(CardCode* cards, int count);

// A deck of card codes dealt from the end of the array.
class LogicalDeck {
 public:
  void Build(int deckType);
  void Shuffle(bool resetTop, Random* random);
  CardCode DealCard();
  bool IsEmpty() const { return m_nTop < 0; }

 private:
  CardCode m_aCards[MAX_DECK_SIZE] = {};
  int32_t m_nDeckType = 0;
  int32_t m_nTop = 0;
  int32_t m_nCount = 0;
};
