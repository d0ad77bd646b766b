// Poker's own cards: one byte that packs a suit (high nibble) and a rank (low
// nibble), with the named rank and suit constants that the rules compare
// against. A card may own the picture that shows it on the table; a copy of a
// card is always bare, so hands hold values and only the deck's cards own
// pictures.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"

struct PokerValue;

// The rank byte: two 0 up to ace 12; 13 and 14 are reserved (never dealt).
struct PokerRank {
  uint8_t ucRank;

  constexpr bool operator==(const PokerRank& other) const { return ucRank == other.ucRank; }
  constexpr bool operator!=(const PokerRank& other) const { return ucRank != other.ucRank; }
  // The rank's value in a hand value with the ace high (two 2 .. ace 14) or
  // low (ace 1). The reserved ranks index as an ace, except the wild rank
  // with the ace low, which takes the king's place.
  PokerValue GetIndexAceHigh() const;
  PokerValue GetIndexAceLow() const;
};

// The suit byte, in the high nibble.
struct PokerSuit {
  uint8_t ucSuit;

  constexpr bool operator==(const PokerSuit& other) const { return ucSuit == other.ucSuit; }
  constexpr bool operator!=(const PokerSuit& other) const { return ucSuit != other.ucSuit; }
};

inline constexpr PokerRank TwoRank{0};
inline constexpr PokerRank ThreeRank{1};
inline constexpr PokerRank FourRank{2};
inline constexpr PokerRank FiveRank{3};
inline constexpr PokerRank SixRank{4};
inline constexpr PokerRank SevenRank{5};
inline constexpr PokerRank EightRank{6};
inline constexpr PokerRank NineRank{7};
inline constexpr PokerRank TenRank{8};
inline constexpr PokerRank JackRank{9};
inline constexpr PokerRank QueenRank{10};
inline constexpr PokerRank KingRank{11};
inline constexpr PokerRank AceRank{12};
inline constexpr PokerRank BugRank{13};
inline constexpr PokerRank WildRank{14};

inline constexpr PokerSuit ClubsSuit{0x10};
inline constexpr PokerSuit DiamondsSuit{0x20};
inline constexpr PokerSuit HeartsSuit{0x30};
inline constexpr PokerSuit SpadesSuit{0x40};
inline constexpr PokerSuit BugSuit{0x50};
inline constexpr PokerSuit WildSuit{0x60};

// What shows a card on the table: the card calls Refresh when its rank or
// suit changes. A picture deleted before its card (a plane disposing of its
// features) tells the card with PokerCard::ForgetPicture.
class PokerCardPicture {
 public:
  virtual ~PokerCardPicture() = default;
  virtual void Refresh() = 0;
  // Laying a hand out: the card's place and stacking (higher over lower),
  // face up or face down, or off the table.
  virtual void Place(int x, int y, int priority) = 0;
  virtual void ShowFace() = 0;
  virtual void ShowBack() = 0;
  virtual void HideCard() = 0;
};

class PokerCard : public kivObject {
 public:
  // Not set: the byte is 0xFF.
  PokerCard() = default;
  PokerCard(PokerRank rank, PokerSuit suit);
  // Copies are bare: the value, never the picture.
  PokerCard(const PokerCard& other) : ucSuitAndRank(other.ucSuitAndRank) {}
  PokerCard& operator=(const PokerCard& other);
  // Deletes the picture.
  ~PokerCard() override;

  uint8_t GetSuitAndRank() const { return ucSuitAndRank; }
  PokerSuit GetSuit() const;
  PokerRank GetRank() const;
  void SetSuit(PokerSuit suit);
  void SetRank(PokerRank rank);
  bool operator==(const PokerCard& other) const;
  bool operator!=(const PokerCard& other) const { return !(*this == other); }
  bool IsSet() const { return (ucSuitAndRank & 0x0Fu) != 0x0Fu && (ucSuitAndRank & 0xF0u) != 0xF0u; }

  // The card owns the picture it is given.
  void SetPicture(PokerCardPicture* picture);
  PokerCardPicture* GetPicture() const { return m_poPicture; }
  void ForgetPicture() { m_poPicture = nullptr; }

 private:
  void CheckSet(const char* lowText, const char* highText) const;

  PokerCardPicture* m_poPicture = nullptr;
  uint8_t ucSuitAndRank = 0xFF;
};
