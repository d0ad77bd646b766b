// The computer players' values: ranks, suits, cards and bags; odd tricks,
// denominations, bids, calls, contracts, seats and partnerships.
#include "bridgeaitesting.h"

namespace bridgeaitest {
namespace {

// The numbers are collected in code order, so the entry at index i must have code i + 1: ranks 1
// to 13, suits 14 to 17, denominations 18 to 22, odd tricks 23 to 29, call types 30 to 33, seats
// 34 to 37, partnerships 38 and 39, contract types 40 to 43. ToAI and ToAICall compute codes by
// subtraction and break if a block moves.
TEST_F(BridgeAIValues, ConstantsShareOneNumberSpaceStrongestFirst) {
  std::vector<int> numbers;
  for (int n = 1; n <= 13; ++n) numbers.push_back(Card::Rank::Find(n)->GetCode());
  for (const Card::Suit* suit : Card::SUITS) numbers.push_back(suit->GetCode());
  for (int n = 18; n <= 22; ++n) numbers.push_back(Bid::Denomination::Find(n)->GetCode());
  for (int n = 23; n <= 29; ++n) numbers.push_back(Bid::OddTricks::Find(n)->GetCode());
  for (const Call::Type* type : {&Call::Bid, &Call::Redouble, &Call::Double, &Call::Pass})
    numbers.push_back(type->GetCode());
  for (const Seat* seat : Seat::SEATS) numbers.push_back(seat->GetCode());
  numbers.push_back(BridgeAIPartnership::NorthSouth.GetCode());
  numbers.push_back(BridgeAIPartnership::EastWest.GetCode());
  for (const Contract::Type* type :
       {&Contract::NoContract, &Contract::Undoubled, &Contract::Doubled, &Contract::Redoubled})
    numbers.push_back(type->GetCode());
  for (int i = 0; i < 43; ++i) EXPECT_EQ(numbers[static_cast<size_t>(i)], i + 1);
  // Comparisons go by strength, against the codes: the ace has code 1 and the king 2, yet the ace
  // is the greater.
  EXPECT_TRUE(Card::AceRank >= Card::KingRank);
  EXPECT_TRUE(Card::TwoRank < Card::ThreeRank);
  EXPECT_FALSE(Card::AceRank < Card::AceRank);
  // Outside 1 to 13 Find gives null rather than a fallback, so a caller that dereferences the
  // result must stay within the range.
  EXPECT_EQ(Card::Rank::Find(0), nullptr);
  EXPECT_EQ(Card::Rank::Find(14), nullptr);
}

TEST_F(BridgeAIValues, NextHigherAndRelativeRank) {
  // The ranks form a ring: above the ace comes the two, so a loop climbing with GetNextHigher
  // needs its own stop.
  EXPECT_EQ(Card::AceRank.GetNextHigher(), Card::TwoRank);
  EXPECT_EQ(Card::KingRank.GetNextHigher(), Card::AceRank);
  EXPECT_EQ(Card::TwoRank.GetNextHigher(), Card::ThreeRank);
  EXPECT_EQ(Card::AceRank.GetNumber(), 1);
  EXPECT_EQ(Card::TwoRank.GetNumber(), 13);
  struct Row {
    const Card::Rank& rank;
    std::vector<const Card::Rank*> played;
    int relative;
  };
  // The relative rank is the rank's number less the higher ranks played. The queen is 3: with ace
  // and king gone she is 1, with king and ten gone 2, as the ten is lower. The two is 13, and
  // three higher ranks played make it 10.
  const Row rows[] = {
      {Card::AceRank, {}, 1},
      {Card::AceRank, {&Card::KingRank, &Card::TwoRank}, 1},
      {Card::QueenRank, {&Card::AceRank, &Card::KingRank}, 1},
      {Card::QueenRank, {&Card::KingRank, &Card::TenRank}, 2},
      {Card::TwoRank, {}, 13},
      {Card::TwoRank, {&Card::FiveRank, &Card::AceRank, &Card::ThreeRank}, 10},
  };
  for (const Row& row : rows) {
    BridgeAIRankBag played;
    for (const Card::Rank* rank : row.played) played.AddRank(*rank);
    EXPECT_EQ(row.rank.GetRelativeRank(played), row.relative) << row.rank.GetNumber();
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIValues, SuitsNameTheirDenominations) {
  const Card::Suit* suits[] = {&Card::SpadesSuit, &Card::HeartsSuit, &Card::DiamondsSuit, &Card::ClubsSuit};
  const Bid::Denomination* denominations[] = {&Bid::SpadesDenomination, &Bid::HeartsDenomination,
                                              &Bid::DiamondsDenomination, &Bid::ClubsDenomination};
  // Addresses are compared, not values: both getters must return the shared constants themselves,
  // and the pairing must hold in both directions.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(suits[i], Card::SUITS[i]);
    EXPECT_EQ(&suits[i]->GetDenomination(), denominations[i]);
    EXPECT_EQ(&denominations[i]->GetSuit(), suits[i]);
  }
  EXPECT_EQ(Asserts(), 0);
  // Fallbacks after the assertion.
  EXPECT_EQ(&Card::Suit(13).GetDenomination(), &Bid::NotrumpDenomination);
  EXPECT_EQ(&Bid::NotrumpDenomination.GetSuit(), &Card::ClubsSuit);
  // The count runs on from the start of the test, so this is one assertion for each of the two
  // fallbacks.
  EXPECT_EQ(Asserts(), 2);
}

TEST_F(BridgeAIValues, CardsCompareBySuitAndRank) {
  const BridgeAICard kingHearts(Card::KingRank, Card::HeartsSuit);
  EXPECT_TRUE(kingHearts == BridgeAICard(Card::KingRank, Card::HeartsSuit));
  EXPECT_TRUE(kingHearts != BridgeAICard(Card::KingRank, Card::SpadesSuit));
  // GetSuit and GetRank lead back to the shared constants, so callers may compare addresses.
  EXPECT_EQ(&kingHearts.GetSuit(), &Card::HeartsSuit);
  EXPECT_EQ(&kingHearts.GetRank(), &Card::KingRank);
  EXPECT_EQ(AICard("10D"), BridgeAICard(Card::TenRank, Card::DiamondsSuit));
  EXPECT_EQ(Asserts(), 0);
  // The empty card asserts and gives the ace of spades.
  const BridgeAICard empty;
  EXPECT_EQ(&empty.GetSuit(), &Card::SpadesSuit);
  EXPECT_EQ(&empty.GetRank(), &Card::AceRank);
  // Two getter calls account for all six, so a check added to or removed from what they run
  // changes this number.
  EXPECT_EQ(Asserts(), 6);
}

TEST_F(BridgeAIValues, RankBags) {
  BridgeAIRankBag bag;
  EXPECT_TRUE(bag.IsEmpty());
  bag.AddRank(Card::AceRank);
  // A single rank is both highest and lowest.
  EXPECT_EQ(bag.GetHighestRank(), Card::AceRank);
  EXPECT_EQ(bag.GetLowestRank(), Card::AceRank);
  EXPECT_EQ(bag.GetCount(), 1);
  bag.AddRank(Card::SevenRank);
  bag.AddRank(Card::TwoRank);
  EXPECT_EQ(bag.GetHighestRank(), Card::AceRank);
  EXPECT_EQ(bag.GetLowestRank(), Card::TwoRank);
  BridgeAIRankBag other;
  other.AddRank(Card::KingRank);
  // The sum is a new bag: 3 + 1 ranks in the result, while bag itself still has 3 on the next
  // line.
  EXPECT_EQ((bag + other).GetCount(), 4);
  EXPECT_EQ(bag.GetCount(), 3);
  BridgeAIRankBag same = bag;
  same += BridgeAIRankBag();
  // Comparing bytes shows that adding an empty bag changes nothing at all, which equal counts
  // would not prove.
  EXPECT_EQ(Bytes(same), Bytes(bag));
  same -= bag;
  EXPECT_TRUE(same.IsEmpty());
  bag.RemoveRank(Card::AceRank);
  EXPECT_EQ(bag.GetHighestRank(), Card::SevenRank);
  BridgeAIRankBag full;
  full.Fill();
  EXPECT_EQ(full.GetCount(), 13);
  full.Clear();
  EXPECT_TRUE(full.IsEmpty());
  EXPECT_EQ(Asserts(), 0);
  // Adding a rank held or removing one not held asserts and leaves the bag.
  const auto before = Bytes(bag);
  bag.AddRank(Card::SevenRank);
  bag.RemoveRank(Card::AceRank);
  EXPECT_EQ(Bytes(bag), before);
  EXPECT_EQ(Asserts(), 2);
  // An empty bag: the two as highest, the ace as lowest.
  EXPECT_EQ(BridgeAIRankBag().GetHighestRank(), Card::TwoRank);
  EXPECT_EQ(BridgeAIRankBag().GetLowestRank(), Card::AceRank);
  // Two from the misuse above and four from the two queries on empty bags.
  EXPECT_EQ(Asserts(), 6);
}

TEST_F(BridgeAIValues, CardBags) {
  BridgeAICardBag bag;
  bag.Fill();
  EXPECT_EQ(bag.GetCount(), 52);
  for (const Card::Suit* suit : Card::SUITS) EXPECT_EQ(bag.GetCardsInSuit(*suit).GetCount(), 13);
  BridgeAICardBag some;
  for (const BridgeAICard& card : AICards("AS KH 2D 2C 10C")) some.AddCard(card);
  EXPECT_EQ(some.GetCount(), 5);
  EXPECT_TRUE(some.ContainsCard(AICard("KH")));
  EXPECT_FALSE(some.ContainsCard(AICard("KS")));
  EXPECT_EQ(some.GetCardsInSuit(Card::ClubsSuit).GetCount(), 2);
  EXPECT_EQ(some.GetCardsInSuit(Card::ClubsSuit).GetHighestRank(), Card::TenRank);
  // All five cards are in the full bag, so 52 - 5 = 47 without an assertion. Adding them back is
  // equally quiet only because they were taken out first; a card already held asserts, as the end
  // of this test shows.
  bag -= some;
  EXPECT_EQ(bag.GetCount(), 47);
  EXPECT_FALSE(bag.ContainsCard(AICard("2D")));
  bag += some;
  EXPECT_EQ(bag.GetCount(), 52);
  EXPECT_EQ(Asserts(), 0);
  const auto before = Bytes(some);
  some.AddCard(AICard("KH"));
  EXPECT_EQ(Bytes(some), before);
  // A repeated card reports two assertions, where a repeated rank in RankBags reports one.
  EXPECT_EQ(Asserts(), 2);
}

TEST_F(BridgeAIValues, BidsOrderByLevelThenDenomination) {
  struct Row {
    const char* bid;
    const char* other;
    bool atLeast;
  };
  // The level decides first, so 2C beats 1N although clubs is the lowest denomination; the
  // denomination counts only between equal levels. The 3H pair shows that equal bids pass "at
  // least".
  const Row rows[] = {{"1N", "1S", true}, {"1S", "1N", false}, {"2C", "1N", true}, {"1N", "2C", false},
                      {"3H", "3H", true}, {"3D", "3H", false}, {"7C", "6N", true}, {"1D", "1C", true}};
  for (const Row& row : rows) EXPECT_EQ(AIBid(row.bid) >= AIBid(row.other), row.atLeast) << row.bid << row.other;
  EXPECT_TRUE(AIBid("3H") == Bid(Bid::ThreeOddTricks, Bid::HeartsDenomination));
  EXPECT_TRUE(AIBid("3H") != AIBid("3S"));
  // Levels and denominations compare by strength as well, although seven odd tricks has the lowest
  // code of its kind, 23, and one the highest, 29.
  EXPECT_TRUE(Bid::SevenOddTricks > Bid::SixOddTricks);
  EXPECT_TRUE(Bid::OneOddTrick <= Bid::OneOddTrick);
  EXPECT_TRUE(Bid::NotrumpDenomination >= Bid::SpadesDenomination);
  EXPECT_FALSE(Bid::ClubsDenomination >= Bid::DiamondsDenomination);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIValues, GetNumberOfLevelsAndDenominations) {
  const Bid::OddTricks* levels[] = {&Bid::OneOddTrick,  &Bid::TwoOddTricks, &Bid::ThreeOddTricks, &Bid::FourOddTricks,
                                    &Bid::FiveOddTricks, &Bid::SixOddTricks, &Bid::SevenOddTricks};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(levels[i]->GetNumber(), i + 1);
  // 5 is no level's code, yet GetNumber answers 7 without an assertion, as the zero count below
  // confirms. GetOddTricks on a bid, by contrast, asserts for such a number and gives one odd
  // trick.
  EXPECT_EQ(Bid::OddTricks(5).GetNumber(), 7);
  const Bid::Denomination* strains[] = {&Bid::ClubsDenomination, &Bid::DiamondsDenomination,
                                        &Bid::HeartsDenomination, &Bid::SpadesDenomination,
                                        &Bid::NotrumpDenomination};
  // The numbers rise with strength, clubs 1 to notrump 5, while the codes fall from 22 to 18.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(strains[i]->GetNumber(), i + 1);
  const BridgeAIBid bid(Bid::FourOddTricks, Bid::SpadesDenomination);
  EXPECT_EQ(&bid.GetOddTricks(), &Bid::FourOddTricks);
  EXPECT_EQ(&bid.GetDenomination(), &Bid::SpadesDenomination);
  EXPECT_EQ(Asserts(), 0);
  // Numbers of no constant fall back to one odd trick and clubs.
  const BridgeAIBid odd{Bid::OddTricks(3), Bid::Denomination(40)};
  EXPECT_EQ(&odd.GetOddTricks(), &Bid::OneOddTrick);
  EXPECT_EQ(&odd.GetDenomination(), &Bid::ClubsDenomination);
  // One assertion for each part of the bid that matches no constant.
  EXPECT_EQ(Asserts(), 2);
}

TEST_F(BridgeAIValues, CallsHoldTheirBid) {
  const BridgeAICall pass(Call::Pass);
  EXPECT_EQ(&pass.GetType(), &Call::Pass);
  EXPECT_FALSE(pass.IsBid());
  const BridgeAICall bid(AIBid("2D"));
  EXPECT_EQ(&bid.GetType(), &Call::Bid);
  // Bids are compared by value here, unlike the call types around them, which are compared by
  // address.
  EXPECT_TRUE(bid.GetBid() == AIBid("2D"));
  EXPECT_EQ(&BridgeAICall(Call::Redouble).GetType(), &Call::Redouble);
  EXPECT_EQ(&BridgeAICall(Call::Double).GetType(), &Call::Double);
  EXPECT_EQ(Asserts(), 0);
  // The bid of a pass asserts and falls back to seven notrump.
  EXPECT_TRUE(pass.GetBid() == Bid(Bid::SevenOddTricks, Bid::NotrumpDenomination));
  // Only a lower bound, so the exact number for this path is left open. The record is then cleared
  // to let the next case count from zero.
  EXPECT_GE(Asserts(), 1);
  // An unset call breaks the invariant.
  host::Headless().ClearRecords();
  BridgeAICall().GetType();
  EXPECT_EQ(Asserts(), 1);
}

TEST_F(BridgeAIValues, Contracts) {
  BridgeAIContract contract;
  EXPECT_EQ(&contract.GetType(), &Contract::NoContract);
  // Set replaces type and bid together, and Clear below takes the contract back to the state of a
  // new one, whose type can be read without an assertion.
  contract.Set(Contract::Doubled, AIBid("3H"));
  EXPECT_EQ(&contract.GetType(), &Contract::Doubled);
  EXPECT_TRUE(contract.GetBid() == AIBid("3H"));
  contract.Clear();
  EXPECT_EQ(&contract.GetType(), &Contract::NoContract);
  EXPECT_EQ(Asserts(), 0);
  // No contract has no bid: seven notrump after the assertion.
  EXPECT_TRUE(contract.GetBid() == Bid(Bid::SevenOddTricks, Bid::NotrumpDenomination));
  // All three come from the single GetBid call, since the count was zero just before.
  EXPECT_EQ(Asserts(), 3);
  // Set with NoContract asserts and stores as asked.
  host::Headless().ClearRecords();
  contract.Set(Contract::NoContract, AIBid("1C"));
  EXPECT_EQ(Asserts(), 1);
  EXPECT_EQ(&contract.GetType(), &Contract::NoContract);
  // Set reported one; reading the type adds two more. The same read after Clear reported none, so
  // it is NoContract stored together with a bid that the getter objects to.
  EXPECT_EQ(Asserts(), 3);
}

TEST_F(BridgeAIValues, SeatsGoRoundClockwise) {
  // The members are references so that the checks can compare addresses with the shared seats and
  // partnerships; copies would never match.
  struct Row {
    const Seat& seat;
    const Seat& left;
    const Seat& right;
    const Seat& partner;
    const BridgeAIPartnership& side;
  };
  const Row rows[] = {
      {Seat::North, Seat::East, Seat::West, Seat::South, BridgeAIPartnership::NorthSouth},
      {Seat::East, Seat::South, Seat::North, Seat::West, BridgeAIPartnership::EastWest},
      {Seat::South, Seat::West, Seat::East, Seat::North, BridgeAIPartnership::NorthSouth},
      {Seat::West, Seat::North, Seat::South, Seat::East, BridgeAIPartnership::EastWest},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(&row.seat.GetLeftHandOpponent(), &row.left);
    EXPECT_EQ(&row.seat.GetRightHandOpponent(), &row.right);
    EXPECT_EQ(&row.seat.GetPartner(), &row.partner);
    // Partner applied twice and left-hand opponent applied four times must both come back to the
    // seat, as in North, East, South, West, North. This catches a broken link even where a row of
    // the table was written wrongly to match it.
    EXPECT_EQ(&row.seat.GetPartner().GetPartner(), &row.seat);
    EXPECT_EQ(&row.seat.GetLeftHandOpponent().GetLeftHandOpponent().GetLeftHandOpponent().GetLeftHandOpponent(),
              &row.seat);
    EXPECT_EQ(&row.seat.GetPartnership(), &row.side);
    // Ties the two types together: the opponents of a seat's side must be the side of the player
    // on its left.
    EXPECT_EQ(&row.seat.GetPartnership().GetOpponents(), &row.seat.GetLeftHandOpponent().GetPartnership());
  }
  EXPECT_EQ(Asserts(), 0);
}

}  // namespace
}  // namespace bridgeaitest
