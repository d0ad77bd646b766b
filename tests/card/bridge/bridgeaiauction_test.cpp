// The computer players' auction record: legality, the end of the auction,
// the contract, the declarer and the calls by seat.
#include "bridgeaitesting.h"

namespace bridgeaitest {
namespace {

// Feeds written auctions into one BridgeAIAuction record and checks what it reports. Run starts
// the record anew for a dealer and hands the calls to More, which tests each for legality before
// adding it; Legal only asks about a call and records nothing. Since the record is a fixture
// member, a test may play several auctions in turn, and More carries on from wherever the last one
// stopped. Seats and types are compared by address, calls and whole records through Bytes.
// Asserts() checks that valid use raises no assertion and that misuse does.
class BridgeAIAuctionTest : public BridgeAIValues {
 protected:
  // The calls in turn from the dealer; stops at the first illegal one.
  bool Run(const Seat& dealer, const std::string& calls) {
    m_oAuction.StartAuction(dealer);
    return More(calls);
  }
  // On false the calls before the illegal one stay in the record, so callers wrap this in
  // ASSERT_TRUE rather than go on with half an auction. An empty string adds nothing and succeeds.
  bool More(const std::string& calls) {
    for (int call : bridgetest::Calls(calls)) {
      if (!m_oAuction.IsCallLegal(ToAICall(call))) return false;
      m_oAuction.AddCall(ToAICall(call));
    }
    return true;
  }
  bool Legal(const std::string& call) { return m_oAuction.IsCallLegal(ToAICall(bridgetest::Calls(call).at(0))); }

  BridgeAIAuction m_oAuction;
};

TEST_F(BridgeAIAuctionTest, FourPassesPassTheDealOut) {
  // Three passes end an auction only after a bid. With none made, West, the fourth seat from
  // North, must still get a turn.
  ASSERT_TRUE(Run(Seat::North, "P P P"));
  EXPECT_TRUE(m_oAuction.IsAuctionInProgress());
  EXPECT_EQ(&m_oAuction.GetCurrentCallSeat(), &Seat::West);
  ASSERT_TRUE(More("P"));
  EXPECT_FALSE(m_oAuction.IsAuctionInProgress());
  EXPECT_EQ(&m_oAuction.GetContract().GetType(), &Contract::NoContract);
  EXPECT_EQ(m_oAuction.GetCallCount(), 4);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIAuctionTest, ContractAndDeclarer) {
  struct Row {
    const Seat& dealer;
    const char* calls;
    const char* bid;
    const Contract::Type& type;
    const Seat& declarer;
    const Seat& lastBidder;
  };
  // The last bidder and the declarer can differ. In the third row East passes, South bids 1S, West
  // doubles and North bids 2S: North bid last, but South named spades first and declares.
  const Row rows[] = {
      {Seat::North, "1C P P P", "1C", Contract::Undoubled, Seat::North, Seat::North},
      // The first of the side to name hearts declares.
      {Seat::North, "1H P 2H P P P", "2H", Contract::Undoubled, Seat::North, Seat::South},
      // A bid after a double takes the double away.
      {Seat::East, "P 1S X 2S P P P", "2S", Contract::Undoubled, Seat::South, Seat::North},
      {Seat::West, "1D 1H X XX P P P", "1H", Contract::Redoubled, Seat::North, Seat::North},
      {Seat::South, "1C P 1S P 2C P 2N X P P P", "2N", Contract::Doubled, Seat::North, Seat::North},
      {Seat::East, "1H 1S 2H 2S P 4S P P P", "4S", Contract::Undoubled, Seat::South, Seat::South},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(Run(row.dealer, row.calls)) << row.calls;
    EXPECT_FALSE(m_oAuction.IsAuctionInProgress()) << row.calls;
    const BridgeAIContract contract = m_oAuction.GetContract();
    EXPECT_EQ(&contract.GetType(), &row.type) << row.calls;
    EXPECT_TRUE(contract.GetBid() == AIBid(row.bid)) << row.calls;
    EXPECT_EQ(&m_oAuction.GetDeclarer(), &row.declarer) << row.calls;
    EXPECT_EQ(&m_oAuction.GetLastBidSeat(), &row.lastBidder) << row.calls;
    EXPECT_EQ(&m_oAuction.GetDealer(), &row.dealer) << row.calls;
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIAuctionTest, CallsBySeat) {
  ASSERT_TRUE(Run(Seat::East, "P 1S X 2S P P P"));
  struct Row {
    const Seat& seat;
    int count;
    const char* calls;
  };
  // The auction has seven calls from East, so the three other seats call twice and North, fourth
  // in turn, only once.
  const Row rows[] = {{Seat::East, 2, "P P"}, {Seat::South, 2, "1S P"}, {Seat::West, 2, "X P"}, {Seat::North, 1, "2S"}};
  for (const Row& row : rows) {
    ASSERT_EQ(m_oAuction.GetCallCountMadeBySeat(row.seat), row.count);
    const std::vector<int> calls = bridgetest::Calls(row.calls);
    for (int round = 1; round <= row.count; ++round) {
      const BridgeAICall call = m_oAuction.GetCallBySeat(row.seat, round);
      // Rounds count from 1, the parsed calls from 0.
      const BridgeAICall expected = ToAICall(calls[static_cast<size_t>(round - 1)]);
      EXPECT_EQ(Bytes(call), Bytes(expected)) << row.calls << " " << round;
    }
  }
  // Call numbers also count from 1 over the whole table: P, 1S, then West's double.
  EXPECT_EQ(Bytes(m_oAuction.GetCall(3)), Bytes(BridgeAICall(Call::Double)));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIAuctionTest, WhoMayDoubleAndRedouble) {
  ASSERT_TRUE(Run(Seat::North, "1H"));
  EXPECT_TRUE(Legal("X"));  // East
  EXPECT_FALSE(Legal("XX"));
  ASSERT_TRUE(More("P"));
  EXPECT_FALSE(Legal("X"));  // South, partner of the bidder
  // Starts again from North, dropping the 1H P above.
  ASSERT_TRUE(Run(Seat::North, "1H X"));
  EXPECT_TRUE(Legal("XX"));  // South
  EXPECT_FALSE(Legal("X"));
  ASSERT_TRUE(More("P"));
  EXPECT_FALSE(Legal("XX"));  // West, the doubler's partner
  ASSERT_TRUE(More("P"));
  EXPECT_TRUE(Legal("XX"));  // North, the double still stands
  ASSERT_TRUE(More("XX"));
  EXPECT_FALSE(Legal("XX"));
  EXPECT_FALSE(Legal("X"));
  EXPECT_TRUE(Legal("P"));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIAuctionTest, BidsMustGoUp) {
  ASSERT_TRUE(Run(Seat::North, "1S"));
  EXPECT_FALSE(Legal("1S"));
  EXPECT_FALSE(Legal("1H"));
  // Notrump ranks above spades at the same level, so 1N is enough over 1S.
  EXPECT_TRUE(Legal("1N"));
  EXPECT_TRUE(Legal("2C"));
  ASSERT_TRUE(More("1N"));
  EXPECT_FALSE(Legal("1S"));
  // No calls yet: any bid may open, but there is nothing to double or redouble.
  ASSERT_TRUE(Run(Seat::North, ""));
  EXPECT_TRUE(Legal("1C"));
  EXPECT_TRUE(Legal("7N"));
  EXPECT_FALSE(Legal("X"));
  EXPECT_FALSE(Legal("XX"));
  EXPECT_EQ(Asserts(), 0);
}

// The longest legal auction: every bid doubled and redoubled.
std::string LongestAuction() {
  std::string calls = "P P P";
  // Two passes are the most that keep the auction alive, and they bring the turn to a seat of the
  // other side, which may double, redouble or bid next. Each of the 35 bids thus takes 9 calls: 3
  // + 35 x 9 + 1 = 319, the final pass being the third in a row after the last redouble.
  for (int level = 1; level <= 7; ++level)
    for (const char* strain : {"C", "D", "H", "S", "N"})
      calls += " " + std::to_string(level) + strain + " P P X P P XX P P";
  return calls + " P";
}

TEST_F(BridgeAIAuctionTest, TheLongestAuctionFillsTheRecordAndAFurtherCallChangesNothing) {
  ASSERT_TRUE(Run(Seat::South, LongestAuction()));
  EXPECT_EQ(m_oAuction.GetCallCount(), BridgeAIAuction::MAX_CALLS);
  EXPECT_FALSE(m_oAuction.IsAuctionInProgress());
  EXPECT_TRUE(m_oAuction.GetContract().GetBid() == AIBid("7N"));
  EXPECT_EQ(&m_oAuction.GetContract().GetType(), &Contract::Redoubled);
  EXPECT_EQ(Asserts(), 0);
  const auto before = Bytes(m_oAuction);
  m_oAuction.AddCall(BridgeAICall(Call::Pass));
  EXPECT_EQ(Bytes(m_oAuction), before);
  // The count was 0 just above, so the assertion comes from the refused call.
  EXPECT_GE(Asserts(), 1);
}

TEST_F(BridgeAIAuctionTest, QueriesOutsideTheCallsMadeGiveAPass) {
  ASSERT_TRUE(Run(Seat::West, "1C P"));
  const auto before = Bytes(m_oAuction);
  // Only calls 1 and 2 exist, so 3 is the first number past the end.
  for (int number : {0, -5, 3, 400, 100000}) {
    // Clearing before each query makes the count of 1 hold for that query alone.
    host::Headless().ClearRecords();
    EXPECT_EQ(&m_oAuction.GetCall(number).GetType(), &Call::Pass) << number;
    EXPECT_EQ(Asserts(), 1) << number;
  }
  // West has called once, so round 2 is already out of range.
  for (int round : {0, 2, 90}) {
    host::Headless().ClearRecords();
    EXPECT_EQ(&m_oAuction.GetCallBySeat(Seat::West, round).GetType(), &Call::Pass) << round;
    EXPECT_EQ(Asserts(), 1) << round;
  }
  EXPECT_EQ(Bytes(m_oAuction), before);
}

TEST_F(BridgeAIAuctionTest, AnAuctionNotStartedAnswersForNorth) {
  EXPECT_EQ(&m_oAuction.GetDealer(), &Seat::North);
  EXPECT_EQ(Asserts(), 1);
  EXPECT_EQ(&m_oAuction.GetContract().GetType(), &Contract::NoContract);
  EXPECT_EQ(m_oAuction.GetCallCountMadeBySeat(Seat::East), 0);
  EXPECT_FALSE(m_oAuction.IsAuctionInProgress());
  // The records are not cleared after GetDealer, so its assertion counts here, and the later
  // queries must add at least one more.
  EXPECT_GE(Asserts(), 2);
}

TEST_F(BridgeAIAuctionTest, NoBidNoLastBidder) {
  ASSERT_TRUE(Run(Seat::East, "P P"));
  // With no bid made the answer is East, the dealer, not West, whose turn it is, and the query
  // asserts once.
  EXPECT_EQ(&m_oAuction.GetLastBidSeat(), &Seat::East);
  EXPECT_EQ(Asserts(), 1);
}

}  // namespace
}  // namespace bridgeaitest
