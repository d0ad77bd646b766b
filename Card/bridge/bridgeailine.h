// One partnership's line code, built call by call: one hexadecimal digit per
// call, the first call in the most significant digit, at most eight digits.
// The bidding rules compare line codes with the LINE_ constants, which the
// build generates from their names with this same builder, so a name and its
// value never disagree.
//
// Digits: 1..5 a bid in clubs, diamonds, hearts, spades or notrump that is the
// cheapest bid of that denomination above the side's own previous bid; 6..A
// the same one level higher; D written before a 6..A digit once for each
// further level skipped; B double, C redouble, E pass. Only the side's own
// calls count: the other side's bids never change the skip.
//
// Header only, on purpose: the generator tool uses it without linking the
// bridge library, which itself depends on the generated constants.
#pragma once

#include <cstdint>

class BridgeAILineBuilder {
 public:
  // The value of a line that would need a ninth digit.
  static constexpr int32_t NOT_ENCODABLE = 0x7FFFFFFF;
  static constexpr int MAX_DIGITS = 8;
  static constexpr unsigned DOUBLE_DIGIT = 0xB;
  static constexpr unsigned REDOUBLE_DIGIT = 0xC;
  static constexpr unsigned SKIP_DIGIT = 0xD;
  static constexpr unsigned PASS_DIGIT = 0xE;

  void AddPass() { Append(PASS_DIGIT); }
  void AddDouble() { Append(DOUBLE_DIGIT); }
  void AddRedouble() { Append(REDOUBLE_DIGIT); }

  // A bid of level 1..7 and denomination number 1 clubs .. 5 notrump.
  void AddBid(int nLevel, int nDenomination) {
    int skip = 0;
    if (nLevel != m_nPreviousLevel)
      skip = m_nPreviousDenomination < nDenomination ? nLevel - m_nPreviousLevel : nLevel - m_nPreviousLevel - 1;
    unsigned digit = static_cast<unsigned>(nDenomination);
    if (skip > 0) {
      digit += 5;
      --skip;
    }
    for (; skip > 0; --skip) Append(SKIP_DIGIT);
    Append(digit);
    m_nPreviousLevel = nLevel;
    m_nPreviousDenomination = nDenomination;
  }

  // Whether the bid is above the side's own previous bid, as every bid of a
  // legal auction is.
  bool IsAboveOwnPreviousBid(int nLevel, int nDenomination) const {
    return nLevel > m_nPreviousLevel || (nLevel == m_nPreviousLevel && nDenomination > m_nPreviousDenomination);
  }

  bool IsEncodable() const { return !m_bNotEncodable; }
  // The line as the 32-bit value the rules compare (eight digits may set
  // the sign bit), or NOT_ENCODABLE.
  int32_t GetLineCode() const { return m_bNotEncodable ? NOT_ENCODABLE : static_cast<int32_t>(m_nLine); }

 private:
  void Append(unsigned digit) {
    if (m_nDigits >= MAX_DIGITS) m_bNotEncodable = true;
    m_nLine = m_nLine * 16 + digit;
    ++m_nDigits;
  }

  uint32_t m_nLine = 0;
  int m_nDigits = 0;
  bool m_bNotEncodable = false;
  // Before the side's first bid: level 0 in notrump, so that one of any
  // denomination is the cheapest bid.
  int m_nPreviousLevel = 0;
  int m_nPreviousDenomination = 5;
};
