// The values every poker judgement compares: a card's value inside a hand
// value (PokerValue), the hand's category (PokerHandCategory) and the
// four-byte hand value (PokerHandValue): category and strength in one byte,
// then up to four kickers in a 16-bit word. Two hands compare as those two
// unsigned numbers, byte first.
#pragma once

#include <cstdint>

#include "Card/poker/pkrcard.h"

struct PokerValue {
  uint8_t ucValue;

  constexpr bool operator==(const PokerValue& other) const { return ucValue == other.ucValue; }
  constexpr bool operator!=(const PokerValue& other) const { return ucValue != other.ucValue; }
  constexpr bool operator>=(const PokerValue& other) const { return ucValue >= other.ucValue; }
  // The rank of the value; both aces give AceRank.
  PokerRank GetRank() const;
};

inline constexpr PokerValue EmptyValue{0};
inline constexpr PokerValue AceLowValue{1};
inline constexpr PokerValue TwoValue{2};
inline constexpr PokerValue ThreeValue{3};
inline constexpr PokerValue FourValue{4};
inline constexpr PokerValue FiveValue{5};
inline constexpr PokerValue SixValue{6};
inline constexpr PokerValue SevenValue{7};
inline constexpr PokerValue EightValue{8};
inline constexpr PokerValue NineValue{9};
inline constexpr PokerValue TenValue{10};
inline constexpr PokerValue JackValue{11};
inline constexpr PokerValue QueenValue{12};
inline constexpr PokerValue KingValue{13};
inline constexpr PokerValue AceHighValue{14};

// The category in the high nibble; a larger byte is a better hand.
struct PokerHandCategory {
  uint8_t ucCategory;

  constexpr bool operator==(const PokerHandCategory& other) const { return ucCategory == other.ucCategory; }
  constexpr bool operator!=(const PokerHandCategory& other) const { return ucCategory != other.ucCategory; }
  constexpr bool operator>(const PokerHandCategory& other) const { return ucCategory > other.ucCategory; }
  constexpr bool operator>=(const PokerHandCategory& other) const { return ucCategory >= other.ucCategory; }
};

inline constexpr PokerHandCategory NoPair{0x10};
inline constexpr PokerHandCategory OnePair{0x20};
inline constexpr PokerHandCategory FourFlush{0x30};
inline constexpr PokerHandCategory TwoPair{0x40};
inline constexpr PokerHandCategory ThreeOfAKind{0x50};
inline constexpr PokerHandCategory Straight{0x60};
inline constexpr PokerHandCategory Dog{0x70};
inline constexpr PokerHandCategory Tiger{0x80};
inline constexpr PokerHandCategory Flush{0x90};
inline constexpr PokerHandCategory FullHouse{0xA0};
inline constexpr PokerHandCategory FourOfAKind{0xB0};
inline constexpr PokerHandCategory StraightFlush{0xC0};
// Only for the texts that name a hand: the ace-high straight flush.
inline constexpr PokerHandCategory RoyalFlush{0xCE};
inline constexpr PokerHandCategory DogFlush{0xD0};
inline constexpr PokerHandCategory TigerFlush{0xE0};
inline constexpr PokerHandCategory FiveOfAKind{0xF0};

class PokerHandValue {
 public:
  // The empty value: no category, no kickers.
  PokerHandValue() = default;

  void Set(PokerHandCategory category, PokerValue strength, PokerValue kicker1 = EmptyValue,
           PokerValue kicker2 = EmptyValue, PokerValue kicker3 = EmptyValue, PokerValue kicker4 = EmptyValue);
  // Back to the empty value.
  void Clear() {
    ucCategoryAndStrength = 0;
    usKickers = 0;
  }
  bool IsEmpty() const { return ucCategoryAndStrength == 0; }

  PokerHandCategory GetCategory() const;
  // RoyalFlush for the ace-high straight flush, else the category.
  PokerHandCategory GetDisplayCategory() const;
  bool IsRoyalFlush() const { return ucCategoryAndStrength == RoyalFlush.ucCategory; }
  PokerValue GetStrength() const;
  PokerValue GetKicker1() const;
  PokerValue GetKicker2() const;
  PokerValue GetKicker3() const;
  PokerValue GetKicker4() const;

  uint8_t GetCategoryAndStrength() const { return ucCategoryAndStrength; }
  uint16_t GetKickers() const { return usKickers; }

  bool operator==(const PokerHandValue& other) const;
  bool operator!=(const PokerHandValue& other) const { return !(*this == other); }
  bool operator>(const PokerHandValue& other) const;
  bool operator>=(const PokerHandValue& other) const { return *this == other || *this > other; }
  bool operator<(const PokerHandValue& other) const { return other > *this; }

 private:
  void CheckNotEmpty() const;
  void CheckBoth(const PokerHandValue& other) const;

  uint8_t ucCategoryAndStrength = 0;
  uint16_t usKickers = 0;
};
