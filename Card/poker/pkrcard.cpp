/*
 * Packs a poker card into one byte, the suit in the upper four bits and the rank in the lower
 * four, and ties it to an optional picture. The getters mask out one half, the setters replace one
 * half and keep the other, and a changed card refreshes its picture. The card owns the picture and
 * deletes it when another replaces it or the card itself goes.
 */
#include "Card/poker/pkrcard.h"

#include "Card/poker/pkrvalue.h"
#include "kivlib/platform/osutil.h"

// Ranks count from 0, so adding 2 gives the face value: rank 0 becomes 2. The ace rank and
// anything above it get the high ace.
PokerValue PokerRank::GetIndexAceHigh() const {
  return PokerValue{static_cast<uint8_t>(ucRank < AceRank.ucRank ? ucRank + 2 : AceHighValue.ucValue)};
}

// With the ace low the king is the top value, and the wild rank takes it.
PokerValue PokerRank::GetIndexAceLow() const {
  if (ucRank == WildRank.ucRank) return KingValue;
  if (ucRank < AceRank.ucRank) return PokerValue{static_cast<uint8_t>(ucRank + 2)};
  return AceLowValue;
}

// Wild and bug are each valid only as a pair, rank and suit together. Suit 0x20 and rank 0x05 make
// 0x25.
PokerCard::PokerCard(PokerRank rank, PokerSuit suit) : ucSuitAndRank(static_cast<uint8_t>(suit.ucSuit + rank.ucRank)) {
  if (!((rank != WildRank && suit != WildSuit) || (rank == WildRank && suit == WildSuit)))
    Assert("((pcr.ucRank != WildRank.ucRank) && (pcs.ucSuit != WildSuit.ucSuit)) || "
           "((pcr.ucRank == WildRank.ucRank) && (pcs.ucSuit == WildSuit.ucSuit))",
           __FILE__, __LINE__);
  if (!((rank != BugRank && suit != BugSuit) || (rank == BugRank && suit == BugSuit)))
    Assert("((pcr.ucRank != BugRank.ucRank) && (pcs.ucSuit != BugSuit.ucSuit)) || "
           "((pcr.ucRank == BugRank.ucRank) && (pcs.ucSuit == BugSuit.ucSuit))",
           __FILE__, __LINE__);
}

// Only the byte is copied. Each card keeps its own picture, or two cards would delete the same
// one.
PokerCard& PokerCard::operator=(const PokerCard& other) {
  if (this != &other) {
    ucSuitAndRank = other.ucSuitAndRank;
    if (m_poPicture) m_poPicture->Refresh();
  }
  return *this;
}

// The pointer is cleared first, so code run by the picture's destructor finds a card without a
// picture.
PokerCard::~PokerCard() {
  PokerCardPicture* picture = m_poPicture;
  m_poPicture = nullptr;
  delete picture;
}

void PokerCard::SetPicture(PokerCardPicture* picture) {
  // Without this return, setting the same picture again would delete it below while the card still
  // points to it.
  if (m_poPicture == picture) return;
  PokerCardPicture* old = m_poPicture;
  m_poPicture = picture;
  delete old;
}

// Four one bits mean that a half is not set: 0x2F trips the first test, 0xFF both.
void PokerCard::CheckSet(const char* lowText, const char* highText) const {
  if ((ucSuitAndRank & 0x0Fu) == 0x0Fu) Assert(lowText, __FILE__, __LINE__);
  if ((ucSuitAndRank & 0xF0u) == 0xF0u) Assert(highText, __FILE__, __LINE__);
}

PokerSuit PokerCard::GetSuit() const {
  CheckSet("(ucSuitAndRank & 0x0Fu) != 0x0Fu", "(ucSuitAndRank & 0xF0u) != 0xF0u");
  return PokerSuit{static_cast<uint8_t>(ucSuitAndRank & 0xF0u)};
}

PokerRank PokerCard::GetRank() const {
  CheckSet("(ucSuitAndRank & 0x0Fu) != 0x0Fu", "(ucSuitAndRank & 0xF0u) != 0xF0u");
  return PokerRank{static_cast<uint8_t>(ucSuitAndRank & 0x0Fu)};
}

// Makes no CheckSet call, so a card can be filled one half at a time: 0xFF becomes 0x2F with suit
// 0x20, then 0x25 with rank 0x05.
void PokerCard::SetSuit(PokerSuit suit) {
  if (suit == WildSuit) Assert("pcs.ucSuit != WildSuit.ucSuit", __FILE__, __LINE__);
  if (suit == BugSuit) Assert("pcs.ucSuit != BugSuit.ucSuit", __FILE__, __LINE__);
  ucSuitAndRank = static_cast<uint8_t>((ucSuitAndRank & 0x0Fu) | (suit.ucSuit & 0xF0u));
  if (m_poPicture) m_poPicture->Refresh();
}

void PokerCard::SetRank(PokerRank rank) {
  if (rank == WildRank) Assert("pcr.ucRank != WildRank.ucRank", __FILE__, __LINE__);
  if (rank == BugRank) Assert("pcr.ucRank != BugRank.ucRank", __FILE__, __LINE__);
  ucSuitAndRank = static_cast<uint8_t>((ucSuitAndRank & 0xF0u) | (rank.ucRank & 0x0Fu));
  if (m_poPicture) m_poPicture->Refresh();
}

bool PokerCard::operator==(const PokerCard& other) const {
  CheckSet("(ucSuitAndRank & 0x0Fu) != 0x0Fu", "(ucSuitAndRank & 0xF0u) != 0xF0u");
  other.CheckSet("(pcRHS.ucSuitAndRank & 0x0Fu) != 0x0Fu", "(pcRHS.ucSuitAndRank & 0xF0u) != 0xF0u");
  return ucSuitAndRank == other.ucSuitAndRank;
}
