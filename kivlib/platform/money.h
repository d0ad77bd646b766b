// Play money: whole dollars and cents of the same sign.
#pragma once

#include <cstdint>

struct Money {
  int32_t dollars = 0;
  int32_t cents = 0;

  // Normalises a total given in cents, bounded to 2 × 10^11 cents.
  void SetCents(double total);
  void AddCents(double add) { SetCents(Total() + add); }
  void Normalise() { AddCents(0); }
  void MultiplyBy(double factor);
  Money Plus(int32_t d, int32_t c) const;
  Money Minus(int32_t d, int32_t c) const;
  bool IsLess(int32_t d, int32_t c) const { return dollars < d || (dollars == d && cents < c); }
  bool IsGreater(int32_t d, int32_t c) const { return dollars > d || (dollars == d && cents > c); }
  bool Equals(int32_t d, int32_t c) const { return dollars == d && cents == c; }
  bool NotEquals(int32_t d, int32_t c) const { return !Equals(d, c); }
  bool IsGreaterOrEqual(int32_t d, int32_t c) const;
  bool IsLessOrEqual(int32_t d, int32_t c) const;
  double Total() const { return dollars * 100.0 + cents; }
};

Money MakeMoney(int32_t dollars, int32_t cents);
// Writes the amount as "$1,234,567.89" and returns the destination, which
// must hold at least 32 characters.
char* FormatMoney(int32_t dollars, int32_t cents, char* destination, bool showCents, bool showDollarSign,
                  bool showMinus);
