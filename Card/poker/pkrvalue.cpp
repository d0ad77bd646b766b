/*
 * Packs a poker hand into one byte and one 16-bit word and reads the parts back out. Set builds
 * both numbers from category, strength and kickers, and the getters mask or shift single nibbles
 * out of them. The getters and comparisons first go through the emptiness checks, so a hand must
 * be Set before it is read or ranked.
 */
#include "Card/poker/pkrvalue.h"

#include "kivlib/platform/osutil.h"

PokerRank PokerValue::GetRank() const {
  // The low ace is caught before the subtraction, since 1 - 2 would wrap to 255 in a byte. The
  // others shift down by two: TwoValue gives 0, KingValue 11.
  if (*this == EmptyValue) Assert("*this != EmptyValue", __FILE__, __LINE__);
  if (*this == AceLowValue) return AceRank;
  return PokerRank{static_cast<uint8_t>(ucValue - 2)};
}

void PokerHandValue::Set(PokerHandCategory category, PokerValue strength, PokerValue kicker1, PokerValue kicker2,
                         PokerValue kicker3, PokerValue kicker4) {
  // Adding works as packing because a category's low nibble is zero: FullHouse 0xA0 with KingValue
  // 13 gives 0xAD.
  ucCategoryAndStrength = static_cast<uint8_t>(category.ucCategory + strength.ucValue);
  // The first kicker takes the top nibble, so it outweighs all later ones: 14, 9, 5 and an empty
  // fourth give 0xE950.
  usKickers = static_cast<uint16_t>(kicker1.ucValue * 4096 + kicker2.ucValue * 256 + kicker3.ucValue * 16 +
                                    kicker4.ucValue);
}

void PokerHandValue::CheckNotEmpty() const {
  if (ucCategoryAndStrength == 0) Assert("ucCategoryAndStrength != 0u", __FILE__, __LINE__);
}

void PokerHandValue::CheckBoth(const PokerHandValue& other) const {
  CheckNotEmpty();
  if (other.ucCategoryAndStrength == 0) Assert("phRHS.ucCategoryAndStrength != 0u", __FILE__, __LINE__);
}

PokerHandCategory PokerHandValue::GetCategory() const {
  CheckNotEmpty();
  return PokerHandCategory{static_cast<uint8_t>(ucCategoryAndStrength & 0xF0u)};
}

PokerHandCategory PokerHandValue::GetDisplayCategory() const {
  return IsRoyalFlush() ? RoyalFlush : GetCategory();
}

PokerValue PokerHandValue::GetStrength() const {
  CheckNotEmpty();
  return PokerValue{static_cast<uint8_t>(ucCategoryAndStrength & 0x0Fu)};
}

PokerValue PokerHandValue::GetKicker1() const {
  CheckNotEmpty();
  return PokerValue{static_cast<uint8_t>(usKickers >> 12)};
}

PokerValue PokerHandValue::GetKicker2() const {
  CheckNotEmpty();
  return PokerValue{static_cast<uint8_t>((usKickers >> 8) & 0xFu)};
}

PokerValue PokerHandValue::GetKicker3() const {
  CheckNotEmpty();
  return PokerValue{static_cast<uint8_t>((usKickers >> 4) & 0xFu)};
}

PokerValue PokerHandValue::GetKicker4() const {
  CheckNotEmpty();
  return PokerValue{static_cast<uint8_t>(usKickers & 0xFu)};
}

bool PokerHandValue::operator==(const PokerHandValue& other) const {
  CheckBoth(other);
  return ucCategoryAndStrength == other.ucCategoryAndStrength && usKickers == other.usKickers;
}

bool PokerHandValue::operator>(const PokerHandValue& other) const {
  CheckBoth(other);
  // Kickers count only when the bytes match: a pair of kings (0x2D) beats a pair of queens (0x2C)
  // whatever comes after.
  if (ucCategoryAndStrength != other.ucCategoryAndStrength) return ucCategoryAndStrength > other.ucCategoryAndStrength;
  return usKickers > other.usKickers;
}
