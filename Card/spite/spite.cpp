/*
 * Implements the pile operations on the rule that cards are packed from index 0 and the first
 * EMPTY_CARD ends the pile. No count is stored: adding, popping and reading the top each start
 * from Count, so a change made directly to the array is seen at once. The functions at the end
 * turn a seat and a place into a pile number.
 */
#include "Card/spite/spite.h"

#include <string>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

void SpitePile::Set(int kind, int owner, CardCode* cards, int capacity) {
  m_nKind = kind;
  m_nOwner = owner;
  m_pCards = cards;
  // Capacity 0 for a pile without cards makes Count stop before it reads the null pointer.
  m_nCapacity = cards ? capacity : 0;
}

void SpitePile::Clear() {
  if (m_pCards) ClearCards(m_pCards, m_nCapacity);
}

int SpitePile::Count() const {
  int n = 0;
  while (n < m_nCapacity && m_pCards[n] != EMPTY_CARD) ++n;
  return n;
}

void SpitePile::Add(CardCode card) {
  const int n = Count();
  if (!SPITE_CHECK(n < m_nCapacity, "n < capacity")) return;
  m_pCards[n] = card;
}

CardCode SpitePile::Pop() {
  const int n = Count();
  if (n == 0) return EMPTY_CARD;
  const CardCode card = m_pCards[n - 1];
  m_pCards[n - 1] = EMPTY_CARD;
  return card;
}

CardCode SpitePile::Top() const {
  const int n = Count();
  return n ? m_pCards[n - 1] : EMPTY_CARD;
}

int SpitePile::GetValue() const {
  const int n = Count();
  if (n == 0) return 0;
  const int rank = GetRank(m_pCards[n - 1]);
  // A wild king stands for its position: as the seventh card of a pile it shows 7.
  return rank == KING ? n : rank;
}

void SpitePile::MoveAllTo(SpitePile& other) {
  // The other pile needs room for all the cards, since a card it refuses is already off this one,
  // and it must not be this same pile.
  for (CardCode card = Pop(); card != EMPTY_CARD; card = Pop()) other.Add(card);
}

void SpitePile::Dump() const {
  const char* label = "Unknown: ";
  switch (m_nKind) {
    case SPITE_STOCK: label = "Stock: "; break;
    case SPITE_HAND: label = "Hand: "; break;
    case SPITE_HOLD: label = "Hold: "; break;
    case SPITE_PAYOFF: label = "Side: "; break;
    case SPITE_CENTER: label = "Center: "; break;
    case SPITE_WASTE: label = "Waste: "; break;
    case SPITE_RESERVED: label = "Reserved: "; break;
    default: break;
  }
  std::string line = label;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    char code[8] = {};
    FormatCardCode(code, GetRank(m_pCards[i]), GetSuit(m_pCards[i]), false);
    line += code;
    line += ", ";
  }
  DebugPrintf("%s(%d)\n", line.c_str(), n);
}

// Seat 1 has hand piles 1 to 5 and seat 0 has 11 to 15.
int SpiteHandPile(int seat, int slot) {
  if (!SPITE_CHECK(1 <= slot && slot <= 5, "1<=i && i<=5") || !SPITE_CHECK(seat == 0 || seat == 1, "seat")) return -1;
  return seat == 1 ? slot : slot + 10;
}

int SpiteHoldPile(int seat, int hold) {
  if (!SPITE_CHECK(1 <= hold && hold <= 4, "1<=i && i<=4") || !SPITE_CHECK(seat == 0 || seat == 1, "seat")) return -1;
  return seat == 1 ? hold + 5 : hold + 15;
}

int SpitePayoffPile(int seat) {
  if (!SPITE_CHECK(seat == 0 || seat == 1, "seat")) return -1;
  return seat == 1 ? 10 : 20;
}

int SpiteCenterPile(int stack) {
  if (!SPITE_CHECK(1 <= stack && stack <= 4, "1<=i && i<=4")) return -1;
  return stack + 20;
}
