// The computer bridge players' own value model: ranks, suits, cards, rank and
// card bags, bids, calls, contracts, seats and partnerships. Every enumerated
// value is a one-int object, and the named constants of all the types share
// one number space, 1 to 43, so no two constants of the model share a number
// (0 is "unset"). Within ranks, suits, denominations and odd tricks a lower
// number is the stronger value. Operations that yield an enumerated value
// return a reference to one of the named constants, never a new number.
//
// All of these are plain fixed-size values, copied freely: the card play
// copies them inside every trial play-out, so none allocates or has a virtual
// table. A broken precondition is reported through Assert and the operation
// goes on with the fallback noted beside it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "kivlib/platform/osutil.h"

// Reports a failed check under the source name of the computer players' file
// family it belongs to and gives back whether it held.
inline bool BridgeAICheckIn(bool held, const char* expression, const char* source, int line) {
  if (!held) Assert(expression, source, line);
  return held;
}
inline bool BridgeAICheck(bool held, const char* expression, int line) {
  return BridgeAICheckIn(held, expression, "bridgeaicore", line);
}
#define BRIDGEAI_CHECK(expr) BridgeAICheck((expr), #expr, __LINE__)
#define BRIDGEAI_CHECK_AS(expr, text) BridgeAICheck((expr), text, __LINE__)

// One enumerated value of the model: the number of a named constant. Tag
// keeps the types apart, so a rank never compares with a suit.
template <class Tag>
class BridgeAIEnum {
 public:
  explicit constexpr BridgeAIEnum(int number) : m_nNumber(number) {}
  constexpr int GetCode() const { return m_nNumber; }
  bool operator==(const BridgeAIEnum& other) const { return m_nNumber == other.m_nNumber; }
  bool operator!=(const BridgeAIEnum& other) const { return m_nNumber != other.m_nNumber; }

 protected:
  int32_t m_nNumber;
};

class BridgeAIRankBag;
class BridgeAIBidDenomination;

class BridgeAICard {
 public:
  class Rank : public BridgeAIEnum<Rank> {
   public:
    using BridgeAIEnum::BridgeAIEnum;
    // In card strength: a rank is below another when its number is larger.
    bool operator<(const Rank& other) const { return m_nNumber > other.m_nNumber; }
    bool operator>=(const Rank& other) const { return m_nNumber <= other.m_nNumber; }
    // Two gives three, ..., king gives ace; the ace wraps round to the two.
    const Rank& GetNextHigher() const;
    // 1 for the ace to 13 for the two.
    int GetNumber() const { return m_nNumber; }
    // 1 plus the number of higher ranks of the suit not in the played bag: 1
    // is the highest card of its suit still out. Pass an unplayed rank.
    int GetRelativeRank(const BridgeAIRankBag& brbPlayedCards) const;
    // The rank constant of a number, or none.
    static const Rank* Find(int number);
  };

  class Suit : public BridgeAIEnum<Suit> {
   public:
    using BridgeAIEnum::BridgeAIEnum;
    // The denomination of the same name; Notrump for a number of no suit.
    const BridgeAIBidDenomination& GetDenomination() const;
    static const Suit* Find(int number);
    // Spades 0, hearts 1, diamonds 2, clubs 3: the order the model walks the
    // suits in, and the slot of the suit in a card bag (clubs for any other).
    int GetSlot() const;
  };

  static const Rank AceRank, KingRank, QueenRank, JackRank, TenRank, NineRank, EightRank, SevenRank, SixRank,
      FiveRank, FourRank, ThreeRank, TwoRank;
  static const Suit SpadesSuit, HeartsSuit, DiamondsSuit, ClubsSuit;
  // The suits in the order the model walks them.
  static const Suit* const SUITS[4];

  // The empty card.
  constexpr BridgeAICard() = default;
  BridgeAICard(const Rank& bcr, const Suit& bcs) : m_nSuit(bcs.GetCode()), m_nRank(bcr.GetCode()) {}

  // Spades or the ace after the assertion when the card holds no constant.
  const Suit& GetSuit() const;
  const Rank& GetRank() const;
  bool operator==(const BridgeAICard& bcRHS) const;
  bool operator!=(const BridgeAICard& bcRHS) const { return !(*this == bcRHS); }
  bool IsEmpty() const { return m_nSuit == 0 && m_nRank == 0; }
  // Same card, without the empty-card checks (for scans over slots).
  bool IsSame(const BridgeAICard& other) const { return m_nSuit == other.m_nSuit && m_nRank == other.m_nRank; }
  int GetSuitCode() const { return m_nSuit; }
  int GetRankCode() const { return m_nRank; }

 private:
  int32_t m_nSuit = 0;
  int32_t m_nRank = 0;
};

inline constexpr BridgeAICard::Rank BridgeAICard::AceRank{1};
inline constexpr BridgeAICard::Rank BridgeAICard::KingRank{2};
inline constexpr BridgeAICard::Rank BridgeAICard::QueenRank{3};
inline constexpr BridgeAICard::Rank BridgeAICard::JackRank{4};
inline constexpr BridgeAICard::Rank BridgeAICard::TenRank{5};
inline constexpr BridgeAICard::Rank BridgeAICard::NineRank{6};
inline constexpr BridgeAICard::Rank BridgeAICard::EightRank{7};
inline constexpr BridgeAICard::Rank BridgeAICard::SevenRank{8};
inline constexpr BridgeAICard::Rank BridgeAICard::SixRank{9};
inline constexpr BridgeAICard::Rank BridgeAICard::FiveRank{10};
inline constexpr BridgeAICard::Rank BridgeAICard::FourRank{11};
inline constexpr BridgeAICard::Rank BridgeAICard::ThreeRank{12};
inline constexpr BridgeAICard::Rank BridgeAICard::TwoRank{13};
inline constexpr BridgeAICard::Suit BridgeAICard::SpadesSuit{14};
inline constexpr BridgeAICard::Suit BridgeAICard::HeartsSuit{15};
inline constexpr BridgeAICard::Suit BridgeAICard::DiamondsSuit{16};
inline constexpr BridgeAICard::Suit BridgeAICard::ClubsSuit{17};
inline constexpr const BridgeAICard::Suit* const BridgeAICard::SUITS[4] = {
    &BridgeAICard::SpadesSuit, &BridgeAICard::HeartsSuit, &BridgeAICard::DiamondsSuit, &BridgeAICard::ClubsSuit};

// The ranks of one suit: slot 0 the ace .. slot 12 the two.
class BridgeAIRankBag {
 public:
  static constexpr int SIZE = 13;

  void Clear();
  void Fill();
  BridgeAIRankBag operator+(const BridgeAIRankBag& other) const;
  BridgeAIRankBag& operator+=(const BridgeAIRankBag& other);
  BridgeAIRankBag& operator-=(const BridgeAIRankBag& other);
  void AddRank(const BridgeAICard::Rank& bcrAdd);
  void RemoveRank(const BridgeAICard::Rank& bcrRemove);
  bool ContainsRank(const BridgeAICard::Rank& bcr) const;
  bool IsEmpty() const;
  int GetCount() const;
  // An empty bag gives the two (highest) or the ace (lowest) after the checks.
  const BridgeAICard::Rank& GetHighestRank() const;
  const BridgeAICard::Rank& GetLowestRank() const;

 private:
  bool m_bCardRankBag[SIZE] = {};
};

// Any set of cards: four rank bags, spades, hearts, diamonds, clubs.
class BridgeAICardBag {
 public:
  void Clear();
  void Fill();
  BridgeAICardBag& operator+=(const BridgeAICardBag& other);
  BridgeAICardBag& operator-=(const BridgeAICardBag& other);
  void AddCard(const BridgeAICard& bcAdd);
  bool ContainsCard(const BridgeAICard& bc) const;
  int GetCount() const;
  BridgeAIRankBag GetCardsInSuit(const BridgeAICard::Suit& bcs) const { return m_brbSuits[bcs.GetSlot()]; }

 private:
  BridgeAIRankBag m_brbSuits[4];
};

// The level of a bid.
class BridgeAIBidOddTricks : public BridgeAIEnum<BridgeAIBidOddTricks> {
 public:
  using BridgeAIEnum::BridgeAIEnum;
  // More odd tricks means a smaller number.
  bool operator>(const BridgeAIBidOddTricks& other) const { return m_nNumber < other.m_nNumber; }
  bool operator<=(const BridgeAIBidOddTricks& other) const { return m_nNumber >= other.m_nNumber; }
  // 1 for one odd trick to 6 for six; any other value gives 7.
  int GetNumber() const;
  static const BridgeAIBidOddTricks* Find(int number);
};

class BridgeAIBidDenomination : public BridgeAIEnum<BridgeAIBidDenomination> {
 public:
  using BridgeAIEnum::BridgeAIEnum;
  // Notrump highest, then spades, hearts, diamonds, clubs.
  bool operator>=(const BridgeAIBidDenomination& other) const { return m_nNumber <= other.m_nNumber; }
  // The suit of the same name; clubs after the assertion for notrump.
  const BridgeAICard::Suit& GetSuit() const;
  // 1 clubs, 2 diamonds, 3 hearts, 4 spades, 5 notrump.
  int GetNumber() const;
  static const BridgeAIBidDenomination* Find(int number);
};

class BridgeAIBid {
 public:
  using OddTricks = BridgeAIBidOddTricks;
  using Denomination = BridgeAIBidDenomination;

  static const Denomination NotrumpDenomination, SpadesDenomination, HeartsDenomination, DiamondsDenomination,
      ClubsDenomination;
  static const OddTricks SevenOddTricks, SixOddTricks, FiveOddTricks, FourOddTricks, ThreeOddTricks, TwoOddTricks,
      OneOddTrick;

  BridgeAIBid(const OddTricks& bbot, const Denomination& bbd)
      : m_nOddTricks(bbot.GetCode()), m_nDenomination(bbd.GetCode()) {}

  // One odd trick, or clubs, after the assertion for a number of no constant.
  const OddTricks& GetOddTricks() const;
  const Denomination& GetDenomination() const;
  bool operator==(const BridgeAIBid& bbRHS) const;
  bool operator!=(const BridgeAIBid& bbRHS) const { return !(*this == bbRHS); }
  // At least as high: more odd tricks, or as many and the same or a higher
  // denomination.
  bool operator>=(const BridgeAIBid& bbRHS) const;
  int GetOddTricksCode() const { return m_nOddTricks; }
  int GetDenominationCode() const { return m_nDenomination; }

 private:
  friend class BridgeAICall;
  friend class BridgeAIContract;
  // The bid of stored numbers, each falling back to seven and notrump.
  static BridgeAIBid FromStored(int oddTricks, int denomination);

  int32_t m_nOddTricks;
  int32_t m_nDenomination;
};

inline constexpr BridgeAIBid::Denomination BridgeAIBid::NotrumpDenomination{18};
inline constexpr BridgeAIBid::Denomination BridgeAIBid::SpadesDenomination{19};
inline constexpr BridgeAIBid::Denomination BridgeAIBid::HeartsDenomination{20};
inline constexpr BridgeAIBid::Denomination BridgeAIBid::DiamondsDenomination{21};
inline constexpr BridgeAIBid::Denomination BridgeAIBid::ClubsDenomination{22};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::SevenOddTricks{23};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::SixOddTricks{24};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::FiveOddTricks{25};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::FourOddTricks{26};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::ThreeOddTricks{27};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::TwoOddTricks{28};
inline constexpr BridgeAIBid::OddTricks BridgeAIBid::OneOddTrick{29};

class BridgeAICall {
 public:
  using Type = BridgeAIEnum<BridgeAICall>;

  static const Type Bid, Redouble, Double, Pass;

  // All three members unset; only to fill arrays.
  constexpr BridgeAICall() = default;
  // Pass, Double or Redouble, with no bid.
  explicit BridgeAICall(const Type& bct) : m_nType(bct.GetCode()) {}
  explicit BridgeAICall(const BridgeAIBid& bb);

  // Pass, Double or Redouble by number; any other number is a Bid.
  const Type& GetType() const;
  // The bid of a Bid call; seven notrump after the assertions otherwise.
  BridgeAIBid GetBid() const;
  // Whether this is a bid, read straight from the stored number.
  bool IsBid() const { return m_nType == Bid.GetCode(); }
  int GetBidDenominationCode() const { return m_nBidDenomination; }

 private:
  void CheckInvariant() const;

  int32_t m_nType = 0;
  int32_t m_nBidOddTricks = 0;
  int32_t m_nBidDenomination = 0;
};

inline constexpr BridgeAICall::Type BridgeAICall::Bid{30};
inline constexpr BridgeAICall::Type BridgeAICall::Redouble{31};
inline constexpr BridgeAICall::Type BridgeAICall::Double{32};
inline constexpr BridgeAICall::Type BridgeAICall::Pass{33};

class BridgeAIContract {
 public:
  using Type = BridgeAIEnum<BridgeAIContract>;

  static const Type NoContract, Undoubled, Doubled, Redoubled;

  BridgeAIContract() = default;
  void Clear() { *this = BridgeAIContract(); }
  // Stores the type and the bid as given, after the checks.
  void Set(const Type& bct, const BridgeAIBid& bb);
  // NoContract after the checks for a number of no other type.
  const Type& GetType() const;
  // Seven notrump after the assertions when there is no contract.
  BridgeAIBid GetBid() const;

 private:
  int32_t m_nType = 40;
  int32_t m_nOddTricks = 0;
  int32_t m_nDenomination = 0;
};

inline constexpr BridgeAIContract::Type BridgeAIContract::NoContract{40};
inline constexpr BridgeAIContract::Type BridgeAIContract::Undoubled{41};
inline constexpr BridgeAIContract::Type BridgeAIContract::Doubled{42};
inline constexpr BridgeAIContract::Type BridgeAIContract::Redoubled{43};

class BridgeAIPartnership : public BridgeAIEnum<BridgeAIPartnership> {
 public:
  using BridgeAIEnum::BridgeAIEnum;
  const BridgeAIPartnership& GetOpponents() const;

  static const BridgeAIPartnership NorthSouth, EastWest;
};

inline constexpr BridgeAIPartnership BridgeAIPartnership::NorthSouth{38};
inline constexpr BridgeAIPartnership BridgeAIPartnership::EastWest{39};

// Clockwise from North. Records that reckon or store seats by number use the
// seat index North 0, East 1, South 2, West 3.
class BridgeAISeat : public BridgeAIEnum<BridgeAISeat> {
 public:
  using BridgeAIEnum::BridgeAIEnum;
  const BridgeAISeat& GetLeftHandOpponent() const { return FromIndex((GetIndex() + 1) % 4); }
  const BridgeAISeat& GetRightHandOpponent() const { return FromIndex((GetIndex() + 3) % 4); }
  const BridgeAISeat& GetPartner() const { return FromIndex((GetIndex() + 2) % 4); }
  const BridgeAIPartnership& GetPartnership() const;
  // North 0 .. West 3; -1 for a number of no seat.
  int GetIndex() const { return m_nNumber >= 34 && m_nNumber <= 37 ? m_nNumber - 34 : -1; }
  // The seat of an index; West after the assertion for one outside 0..3.
  static const BridgeAISeat& FromIndex(int index);

  static const BridgeAISeat North, East, South, West;
  static const BridgeAISeat* const SEATS[4];
};

inline constexpr BridgeAISeat BridgeAISeat::North{34};
inline constexpr BridgeAISeat BridgeAISeat::East{35};
inline constexpr BridgeAISeat BridgeAISeat::South{36};
inline constexpr BridgeAISeat BridgeAISeat::West{37};
inline constexpr const BridgeAISeat* const BridgeAISeat::SEATS[4] = {&BridgeAISeat::North, &BridgeAISeat::East,
                                                                     &BridgeAISeat::South, &BridgeAISeat::West};

inline const BridgeAISeat& BridgeAISeat::FromIndex(int index) {
  if (index >= 0 && index <= 3) return *SEATS[index];
  BRIDGEAI_CHECK_AS(false, "nWinner == 3");
  return West;
}

// Plain values: copied by assignment inside every trial play-out.
template <class T>
inline constexpr bool kBridgeAIPlainValue = std::is_trivially_copyable_v<T> && !std::is_polymorphic_v<T>;
static_assert(kBridgeAIPlainValue<BridgeAICard> && kBridgeAIPlainValue<BridgeAICard::Rank> &&
              kBridgeAIPlainValue<BridgeAICard::Suit> && kBridgeAIPlainValue<BridgeAIRankBag> &&
              kBridgeAIPlainValue<BridgeAICardBag> && kBridgeAIPlainValue<BridgeAIBid> &&
              kBridgeAIPlainValue<BridgeAIBidOddTricks> && kBridgeAIPlainValue<BridgeAIBidDenomination> &&
              kBridgeAIPlainValue<BridgeAICall> && kBridgeAIPlainValue<BridgeAICall::Type> &&
              kBridgeAIPlainValue<BridgeAIContract> && kBridgeAIPlainValue<BridgeAIContract::Type> &&
              kBridgeAIPlainValue<BridgeAISeat> && kBridgeAIPlainValue<BridgeAIPartnership>);
static_assert(sizeof(BridgeAICard) == 8 && sizeof(BridgeAIRankBag) == 13 && sizeof(BridgeAICardBag) == 52);
