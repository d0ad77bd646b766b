/*
 * Keeps an amount as whole dollars and cents but calculates on the total in cents, held as a
 * double. Sums, differences and products go back through SetCents, which bounds the total and
 * splits it again. FormatMoney builds its text straight from the two numbers.
 */
#include "kivlib/platform/money.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

// Splits the magnitude, then puts the sign back on both parts, so -250 becomes -2 and -50. The
// bound of 2e11 cents is 2,000,000,000 dollars, which still fits int32_t.
void Money::SetCents(double total) {
  bool negative = total < 0;
  if (negative) total = -total;
  if (total > 2e11) total = 2e11;
  double d = std::trunc(total / 100.0);
  dollars = static_cast<int32_t>(d);
  cents = static_cast<int32_t>(std::trunc(total - d * 100.0)) % 100;
  if (negative) {
    dollars = -dollars;
    cents = -cents;
  }
}

// Rounds up to a whole cent: 101 cents times 0.5 gives 51, and -101 cents gives -50.
void Money::MultiplyBy(double factor) { SetCents(std::ceil(Total() * factor)); }

Money Money::Plus(int32_t d, int32_t c) const {
  Money m = MakeMoney(dollars, cents);
  m.AddCents(d * 100.0 + c);
  return m;
}

Money Money::Minus(int32_t d, int32_t c) const {
  Money m = MakeMoney(dollars, cents);
  m.AddCents(-d * 100.0 - c);
  return m;
}

bool Money::IsGreaterOrEqual(int32_t d, int32_t c) const {
  Money m = MakeMoney(dollars, cents);
  return m.IsGreater(d, c) || m.Equals(d, c);
}

bool Money::IsLessOrEqual(int32_t d, int32_t c) const {
  Money m = MakeMoney(dollars, cents);
  return m.IsLess(d, c) || m.Equals(d, c);
}

Money MakeMoney(int32_t dollars, int32_t cents) {
  Money m;
  m.SetCents(dollars * 100.0 + cents);
  return m;
}

// Without showMinus a negative amount loses its sign. Lower groups are zero padded, so 1005
// dollars reads 1,005.
char* FormatMoney(int32_t dollars, int32_t cents, char* destination, bool showCents, bool showDollarSign,
                  bool showMinus) {
  bool negative = dollars < 0 || cents < 0;
  if (showMinus && negative) {
    std::strcpy(destination, showDollarSign ? "-$" : "-");
  } else {
    std::strcpy(destination, showDollarSign ? "$" : "");
  }
  long long d = std::llabs(static_cast<long long>(dollars));
  long long c = std::llabs(static_cast<long long>(cents));
  char* end = destination + std::strlen(destination);
  if (d >= 1000000000) {
    std::sprintf(end, "%lld,%.3lld,%.3lld,%.3lld", d / 1000000000, d / 1000000 % 1000, d / 1000 % 1000, d % 1000);
  } else if (d >= 1000000) {
    std::sprintf(end, "%lld,%.3lld,%.3lld", d / 1000000, d / 1000 % 1000, d % 1000);
  } else if (d >= 1000) {
    std::sprintf(end, "%lld,%.3lld", d / 1000, d % 1000);
  } else {
    std::sprintf(end, "%lld", d);
  }
  if (showCents) {
    end += std::strlen(end);
    std::sprintf(end, ".%.2lld", c);
  }
  return destination;
}
