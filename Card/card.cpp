#include "Card/card.h"

#include <cstdio>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "shell/util.h"

void FormatCardCode(char* buffer, int rank, int suit, bool) {
  static const char* const kSuits = "?CDHSTE";
  const char* r = "?";
  char digits[4];
  if (rank == 1 || rank == 14) r = "A";
  else if (rank == 11) r = "J";
  else if (rank == 12) r = "Q";
  else if (rank == 13) r = "K";
  else if (rank == 15) r = "Jo";
  else {
    std::snprintf(digits, sizeof digits, "%d", rank);
    r = digits;
  }
  if (suit >= 1 && suit <= 6) std::snprintf(buffer, 5, "%s%c", r, kSuits[suit]);
  else std::snprintf(buffer, 5, "%s", r);
}

void ClearCards(CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) cards[i] = EMPTY_CARD;
}

void CopyCards(CardCode* destination, const CardCode* source, int count) {
  for (int i = 0; i < count; ++i) destination[i] = source[i];
}

int CountCards(const CardCode* cards) {
  int n = 0;
  while (cards[n] != EMPTY_CARD) ++n;
  return n;
}

void AddCard(CardCode* cards, int count, CardCode card) {
  for (int i = 0; i < count; ++i) {
    if (cards[i] == EMPTY_CARD) {
      cards[i] = card;
      return;
    }
  }
  ASSERT(false);
}

int RemoveCard(CardCode* cards, int count, CardCode card) {
  for (int i = 0; i < count; ++i) {
    if (cards[i] == card) {
      for (int j = i; j < count - 1; ++j) cards[j] = cards[j + 1];
      cards[count - 1] = EMPTY_CARD;
      return 0;
    }
  }
  return count;
}

bool IsAfterByRank(CardCode a, CardCode b) {
  if (b == EMPTY_CARD) return false;
  if (a == EMPTY_CARD) return true;
  if (GetRank(a) != GetRank(b)) return GetRank(a) > GetRank(b);
  return GetSuit(a) > GetSuit(b);
}

void InsertCardByRank(CardCode* cards, int count, CardCode card) {
  for (int i = 0; i < count; ++i) {
    if (cards[i] == EMPTY_CARD || IsAfterByRank(cards[i], card)) {
      if (cards[count - 1] != EMPTY_CARD) break;
      for (int j = count - 1; j > i; --j) cards[j] = cards[j - 1];
      cards[i] = card;
      return;
    }
  }
  ASSERT(false);
}

int FindCard(const CardCode* cards, int count, int rank, int suit) {
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i) {
    if ((rank == 0 || GetRank(cards[i]) == rank) && (suit == 0 || GetSuit(cards[i]) == suit)) return i;
  }
  return -1;
}

bool HasCard(const CardCode* cards, int count, int rank, int suit) { return FindCard(cards, count, rank, suit) >= 0; }

bool HasCardCode(const CardCode* cards, int count, CardCode card) {
  if (card == EMPTY_CARD) {
    ASSERT(false);
    return false;
  }
  return HasCard(cards, count, GetRank(card), GetSuit(card));
}

int CountCardsInRange(const CardCode* cards, int count, int suit, int low, int high) {
  int n = 0;
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i) {
    int r = GetRank(cards[i]);
    if ((suit == 0 || GetSuit(cards[i]) == suit) && r >= low && r <= high) ++n;
  }
  return n;
}

int CountCardsOfSuit(const CardCode* cards, int count, int suit) {
  return CountCardsInRange(cards, count, suit, 1, suit == ANY_SUIT ? 15 : 14);
}

void SortCardsByRank(CardCode* cards, int count) {
  for (int pass = 0; pass < count; ++pass)
    for (int j = 0; j + 1 < count; ++j)
      if (IsAfterByRank(cards[j], cards[j + 1])) {
        CardCode t = cards[j];
        cards[j] = cards[j + 1];
        cards[j + 1] = t;
      }
}

void SortCardsByRankDescending(CardCode* cards, int count) {
  for (int pass = 0; pass < count; ++pass)
    for (int j = 0; j + 1 < count; ++j)
      if (!IsAfterByRank(cards[j], cards[j + 1])) {
        CardCode t = cards[j];
        cards[j] = cards[j + 1];
        cards[j + 1] = t;
      }
}

void LogicalDeck::Build(int deckType) {
  m_nDeckType = deckType;
  m_nCount = 0;
  if (deckType != 5) {
    ASSERT(false);
    m_nTop = -1;
    return;
  }
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) m_aCards[m_nCount++] = MakeCard(rank, suit);
  m_nTop = m_nCount - 1;
}

void LogicalDeck::Shuffle(bool resetTop, Random* random) {
  for (int i = m_nCount - 1; i >= 1; --i) {
    int j = random ? static_cast<int>(random->Range(i + 1)) : RandomNumber(i + 1);
    CardCode t = m_aCards[i];
    m_aCards[i] = m_aCards[j];
    m_aCards[j] = t;
  }
  if (resetTop) m_nTop = m_nCount - 1;
}

CardCode LogicalDeck::DealCard() {
  if (m_nTop < 0) {
    ASSERT(false);
    return EMPTY_CARD;
  }
  return m_aCards[m_nTop--];
}
