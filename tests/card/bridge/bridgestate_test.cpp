// The rules of the bridge table: auctions, declarer, tricks, claims and
// replays.
#include "bridgetesting.h"

namespace bridgetest {
namespace {

// One auction, with calls listed in turn from the dealer. The contract, doubles and declarer are
// also checked while bidding is still open, when they describe the highest bid so far.
struct AuctionCase {
  const char* name;
  int dealer;
  const char* calls;
  bool lastRefused;  // the last call is illegal and is refused
  bool finished;
  bool passedOut;
  const char* contract;  // "2H", "" none
  int doubles;
  int declarer;
  int leader;  // the opening leader once the auction is over
};

// The declarer is whoever first named the final denomination for the side that won the auction,
// not whoever bid last. In "1C P 1H P 2H" South bids 2H, but North named hearts first, so North
// declares and East, the next seat, leads.
const AuctionCase kAuctions[] = {
    {"four passes", SOUTH, "P P P P", false, true, true, "", 0, BRIDGE_NO_DECLARER, -1},
    {"North named hearts first", SOUTH, "1C P 1H P 2H P P P", false, true, false, "2H", 0, NORTH, EAST},
    {"opener declares over a later raise", SOUTH, "1H P 1S P 2C P 2H P P P", false, true, false, "2H", 0, SOUTH,
     WEST},
    {"same round: earlier in calling order", WEST, "P 1H P 2H P P P", false, true, false, "2H", 0, NORTH, EAST},
    {"both named it second: earlier declares", SOUTH, "1C P 1D P 1H P 2H P P P", false, true, false, "2H", 0, SOUTH,
     WEST},
    {"three passes after a bid end it", EAST, "1N P P P", false, true, false, "1N", 0, EAST, SOUTH},
    {"doubling one's own side", SOUTH, "1C P X", true, false, false, "1C", 0, SOUTH, -1},
    {"a second double", SOUTH, "1C X P X", true, false, false, "1C", 1, SOUTH, -1},
    {"redoubling an undoubled contract", SOUTH, "1C P P XX", true, false, false, "1C", 0, SOUTH, -1},
    {"the defenders redouble", SOUTH, "1C X P XX", true, false, false, "1C", 1, SOUTH, -1},
    {"redouble by the declaring side", SOUTH, "1C X XX P P P", false, true, false, "1C", 2, SOUTH, WEST},
    {"a new bid cancels the double", SOUTH, "1C X 1H", false, false, false, "1H", 0, NORTH, -1},
    {"2D over 2H", SOUTH, "2H 2D", true, false, false, "2H", 0, SOUTH, -1},
    {"2H over 2H", SOUTH, "2H 2H", true, false, false, "2H", 0, SOUTH, -1},
    {"2S over 2H", SOUTH, "2H 2S", false, false, false, "2S", 0, WEST, -1},
    {"passes after a double end it doubled", NORTH, "3N X P P P", false, true, false, "3N", 1, NORTH, EAST},
};

class BridgeAuction : public BridgeTable {};

TEST_F(BridgeAuction, EdgeCases) {
  for (const AuctionCase& c : kAuctions) {
    SCOPED_TRACE(c.name);
    Deal(c.dealer, kSuitHands);
    std::vector<int> calls = Calls(c.calls);
    for (size_t i = 0; i < calls.size(); ++i) {
      const int seat = m_oState.GetCurrentBidder();
      // The turn moves one seat up and wraps at four: with West (1) dealing, the fourth call
      // belongs to seat (1 + 3) % 4 = 0, South.
      ASSERT_EQ(seat, (c.dealer + static_cast<int>(i)) % 4);
      // Only the final call of a case may be illegal. It is tested with ValidCall but never made,
      // so the checks below see the auction as it stood before it.
      const bool refused = c.lastRefused && i + 1 == calls.size();
      ASSERT_EQ(m_oState.ValidCall(seat, calls[i]), !refused) << "call " << i;
      if (!refused) m_oState.MakeCall(seat, calls[i]);
    }
    EXPECT_EQ(m_oState.IsAuctionOver(), c.finished);
    EXPECT_EQ(H().passedOut != 0, c.passedOut);
    const std::string contract = c.contract;
    EXPECT_EQ(m_oState.GetContractLevel(), contract.empty() ? 0 : contract[0] - '0');
    EXPECT_EQ(m_oState.GetContractDenomination(),
              contract.empty() ? 0 : static_cast<int>(std::string("CDHSN").find(contract[1])) + 1);
    EXPECT_EQ(m_oState.GetContractDoubles(), c.doubles);
    EXPECT_EQ(m_oState.GetDeclarer(), c.declarer);
    // A leader of -1 marks an auction that is still open or was passed out, where the opening
    // leader is left unchecked.
    if (c.leader >= 0) {
      EXPECT_EQ(H().leader, c.leader);
    }
    if (c.finished) {
      // No seat is to bid once the auction has ended, whether by three passes after a bid or by
      // four passes.
      EXPECT_EQ(m_oState.GetCurrentBidder(), -1);
    }
  }
  EXPECT_EQ(Asserts(), 0);
}

// The 35 bids with pass, double and redouble make 38 calls, so 0 and 39 fall just outside.
// Refusing a call, even for a seat that does not exist, raises no assertion, unlike the misuse of
// ValidPlay tested further down.
TEST_F(BridgeAuction, OutOfTurnAndOutOfRangeCallsAreRefused) {
  Deal(SOUTH, kSuitHands);
  EXPECT_FALSE(m_oState.ValidCall(WEST, BRIDGE_CALL_PASS));
  EXPECT_FALSE(m_oState.ValidCall(SOUTH, 0));
  EXPECT_FALSE(m_oState.ValidCall(SOUTH, 39));
  EXPECT_FALSE(m_oState.ValidCall(7, BRIDGE_CALL_PASS));
  EXPECT_TRUE(m_oState.ValidCall(SOUTH, BRIDGE_CALL_7NT));
  EXPECT_EQ(Asserts(), 0);
}

// Game type 0 is rubber bridge and 1 is four-deal. A passed-out four-deal hand is dealt again by
// the same dealer under the same deal number; in rubber bridge the deal passes on and the number
// goes up.
TEST_F(BridgeAuction, PassedOutDealIsRedealtOnlyInFourDeal) {
  for (int gameType : {0, 1}) {
    SCOPED_TRACE(gameType);
    m_oSettings.gameType = gameType;
    StoreSettings();
    Deal(WEST, kSuitHands);
    H().dealNumber = 2;
    // Moves on once before the passed-out hand, so the dealer and vulnerability being compared are
    // ones NewHand itself chose.
    m_oState.NewHand(false);
    DealAgain(H().dealer, kSuitHands);
    const int dealer = H().dealer;
    const int deal = H().dealNumber;
    // Copied before the passes because the next NewHand works on the same hand state.
    const bool vulnerable[2] = {H().vulnerable[0] != 0, H().vulnerable[1] != 0};
    ASSERT_TRUE(Bid("P P P P"));
    EXPECT_TRUE(m_oState.IsHandOver());
    EXPECT_FALSE(m_oState.IsRubberOver());
    m_oState.NewHand(false);
    if (gameType == 1) {
      EXPECT_EQ(H().dealer, dealer);
      EXPECT_EQ(H().dealNumber, deal);
      EXPECT_EQ(H().vulnerable[0] != 0, vulnerable[0]);
      EXPECT_EQ(H().vulnerable[1] != 0, vulnerable[1]);
    } else {
      EXPECT_EQ(H().dealer, (dealer + 1) % 4);
      EXPECT_EQ(H().dealNumber, deal + 1);
    }
    EXPECT_FALSE(H().passedOut);
  }
}

// Index 0 is North-South and 1 is East-West. Nobody is vulnerable on deal 1, the dealer's side on
// deals 2 and 3, and both sides on deal 4.
TEST_F(BridgeAuction, FourDealVulnerabilityFollowsTheDeal) {
  m_oSettings.gameType = 1;
  StoreSettings();
  Deal(NORTH, kSuitHands);  // deal 1, North deals
  EXPECT_FALSE(H().vulnerable[0] || H().vulnerable[1]);
  const struct {
    int dealer;
    bool northSouth, eastWest;
  } schedule[] = {{EAST, false, true}, {SOUTH, true, false}, {WEST, true, true}};
  for (const auto& expected : schedule) {
    m_oState.NewHand(false);
    EXPECT_EQ(H().dealer, expected.dealer);
    EXPECT_EQ(H().vulnerable[0] != 0, expected.northSouth) << H().dealNumber;
    EXPECT_EQ(H().vulnerable[1] != 0, expected.eastWest) << H().dealNumber;
  }
  // Rubber bridge: a side is vulnerable once it has a game.
  m_oSettings.gameType = 0;
  StoreSettings();
  Deal(NORTH, kSuitHands);
  // Writing a game straight onto the sheet is enough, since NewHand takes rubber vulnerability
  // from the games-won row.
  H().score[BRIDGE_ROW_GAMES_WON][1] = 1;
  m_oState.NewHand(false);
  EXPECT_FALSE(H().vulnerable[0]);
  EXPECT_TRUE(H().vulnerable[1]);
}

// Calls are numbered per seat from 1. After six calls from South, South and West have had two each
// and North and East one each.
TEST_F(BridgeAuction, CallCountsAndCalls) {
  Deal(SOUTH, kSuitHands);
  ASSERT_TRUE(Bid("1C P 1H P 2H P"));
  const int expected[] = {2, 2, 1, 1};
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(m_oState.GetPlayerCallCount(seat), expected[seat]) << seat;
  EXPECT_EQ(m_oState.GetCall(SOUTH, 2), BridgeBid(2, BRIDGE_DENOMINATION_HEARTS));
  EXPECT_EQ(m_oState.GetCall(NORTH, 1), BridgeBid(1, BRIDGE_DENOMINATION_HEARTS));
  EXPECT_EQ(m_oState.GetLastCaller(), WEST);
  EXPECT_EQ(Asserts(), 0);
  // North has called once, so 2 is past the end and 0 is before the start. Both return 0 and raise
  // an assertion, which accounts for the count of 2.
  EXPECT_EQ(m_oState.GetCall(NORTH, 2), 0);
  EXPECT_EQ(m_oState.GetCall(NORTH, 0), 0);
  EXPECT_EQ(Asserts(), 2);
}

// ---------------------------------------------------------------------------
class BridgePlay : public BridgeTable {
 protected:
  // South declares the contract; West is on lead.
  void Contract(const char* contract, const std::vector<std::string>& hands = kSuitHands) {
    Deal(SOUTH, hands);
    // South deals and opens, and everyone else passes, so South declares whatever the string
    // names. The contract must therefore be a legal opening bid.
    ASSERT_TRUE(Bid(std::string(contract) + " P P P"));
    // Needs the finished auction, as the dummy is the declarer's partner.
    m_oState.ExposeDummy();
  }
  // Each seat in turn plays the first card of its hand that it may.
  void PlayTricks(int tricks) {
    // Counts cards rather than seats, because whoever wins a trick leads the next one. The state
    // is asked for the seat each time.
    for (int card = 0; card < 4 * tricks; ++card) {
      const int seat = m_oState.GetCurrentPlayer();
      for (CardCode candidate : H().seats[seat].hand) {
        int mustFollow = 0;
        if (m_oState.ValidPlay(seat, candidate, mustFollow)) {
          m_oState.PlayCard(seat, candidate);
          // PlayCard changes the hand being walked and passes the turn on, so the search has to
          // stop here.
          break;
        }
      }
      // A complete trick must be swept before the next lead, otherwise the following pass would
      // meet a full table.
      if (m_oState.IsTrickComplete()) Sweep();
    }
  }
};

// West holds the long hearts, North a single heart and East none, so one heart lead shows both a
// forced card and a free choice.
TEST_F(BridgePlay, MustFollowSuit) {
  Contract("1N", {"AS KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S", "AH KH QH JH 10H 9H 8H 7H 6H 5H 4H 3H 2S",
                  "AD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2H", "AC KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2D"});
  Play("AH");  // West leads a heart
  // Starts at a value that ValidPlay does not give here, so the checks prove that it writes the
  // flag both ways: 1 when the suit must be followed, 0 when the card is allowed.
  int mustFollow = -1;
  // North holds a heart: a diamond is refused.
  EXPECT_FALSE(m_oState.ValidPlay(NORTH, Card("AD"), mustFollow));
  EXPECT_EQ(mustFollow, 1);
  EXPECT_TRUE(m_oState.ValidPlay(NORTH, Card("2H"), mustFollow));
  EXPECT_EQ(mustFollow, 0);
  Play("2H");
  // East holds no heart: any card.
  EXPECT_TRUE(m_oState.ValidPlay(EAST, Card("AC"), mustFollow));
  EXPECT_TRUE(m_oState.ValidPlay(EAST, Card("2D"), mustFollow));
  EXPECT_EQ(Asserts(), 0);
  // Out of turn, a card not held, no card: refused with an assertion.
  EXPECT_FALSE(m_oState.ValidPlay(SOUTH, Card("AS"), mustFollow));
  // The ace of hearts was West's lead and was never in East's hand. These three refusals are
  // misuse by the caller rather than an illegal choice of card, hence one assertion each.
  EXPECT_FALSE(m_oState.ValidPlay(EAST, Card("AH"), mustFollow));
  EXPECT_FALSE(m_oState.ValidPlay(EAST, EMPTY_CARD, mustFollow));
  EXPECT_EQ(Asserts(), 3);
}

// GetTrickWinner needs only the denomination and four cards ordered by seat, so nothing is dealt.
// In the first case West leads the ace of hearts and North's 2 of spades, the only trump, wins.
TEST_F(BridgePlay, TrickWinners) {
  const struct {
    const char* name;
    int denomination;
    int leader;
    const char* cards;  // by seat: South, West, North, East
    int winner;
  } cases[] = {
      {"single trump wins, lowest rank", BRIDGE_DENOMINATION_SPADES, WEST, "KH AH 2S QH", NORTH},
      {"higher trump over-ruffs", BRIDGE_DENOMINATION_SPADES, WEST, "3S AH 2S QH", SOUTH},
      {"notrump: off-suit ace never wins", BRIDGE_DENOMINATION_NOTRUMP, SOUTH, "2C AH 3C AD", NORTH},
      {"suit contract: off-suit ace never wins", BRIDGE_DENOMINATION_HEARTS, EAST, "AS AD 2C 3C", EAST},
      {"highest of the led suit", BRIDGE_DENOMINATION_CLUBS, SOUTH, "10D JD 9D QD", EAST},
  };
  for (const auto& c : cases) {
    H().contractDenomination = c.denomination;
    std::vector<CardCode> cards = Cards(c.cards);
    EXPECT_EQ(m_oState.GetTrickWinner(c.leader, cards.data()), c.winner) << c.name;
  }
}

// West leads the ace of hearts and South, who has no hearts, ruffs. From then on South leads
// trumps that nobody else holds, which gives thirteen tricks.
TEST_F(BridgePlay, FullHandWithSweeps) {
  Contract("1S");  // South holds all the trumps
  EXPECT_EQ(H().leader, WEST);
  EXPECT_TRUE(H().playStarted);
  PlayTricks(13);
  EXPECT_TRUE(m_oState.IsHandOver());
  EXPECT_EQ(m_oState.GetTricksWon(SOUTH), 13);
  EXPECT_EQ(m_oState.GetSideTricks(NORTH), 13);
  // Trick numbers start at 1. West's ace of hearts falls in the first trick and East's lowest club
  // in the last.
  EXPECT_EQ(m_oState.GetTrickOfCard(Card("AH"), true), 1);
  EXPECT_EQ(m_oState.GetTrickOfCard(Card("2C"), true), 13);
  char text[64];
  EXPECT_EQ(m_oState.DescribeTrick(1, text, sizeof text), SOUTH);
  EXPECT_STREQ(text, "Wes led, Sam won");
  EXPECT_EQ(Asserts(), 0);
  EXPECT_TRUE(H().IsValid());
}

// A claim needs the option on, a trick from 6 to 12, and a claimant on lead who has not yet led.
// Each card held must also be the highest left in its suit, partner's hand included: South's queen
// of spades stands over West's jack, but not once North holds the king.
TEST_F(BridgePlay, Claims) {
  const struct {
    const char* name;
    int trick;
    int seat;
    bool finishEarly;
    bool leaderPlayed;
    const char* north;  // South holds "AS QS AH", West "JS JH 2C"
    bool canClaim;
  } cases[] = {
      {"trick 6, South on lead with winners", 6, SOUTH, true, false, "2S 3S 4D", true},
      {"trick 12", 12, SOUTH, true, false, "2S 3S 4D", true},
      {"trick 5 is too early", 5, SOUTH, true, false, "2S 3S 4D", false},
      {"trick 13 is too late", 13, SOUTH, true, false, "2S 3S 4D", false},
      {"not on lead", 6, NORTH, true, false, "2S 3S 4D", false},
      {"already led", 6, SOUTH, true, true, "2S 3S 4D", false},
      {"claims off", 6, SOUTH, false, false, "2S 3S 4D", false},
      {"partner's higher card", 6, SOUTH, true, false, "KS 3S 4D", false},
  };
  for (const auto& c : cases) {
    m_oSettings.finishEarly = c.finishEarly;
    StoreSettings();
    Contract("3N");
    // All slots are emptied before the short hands are copied in from the front, so nothing is
    // left over from the full deal.
    for (BridgeSeatCards& seat : H().seats)
      for (CardCode& card : seat.hand) card = EMPTY_CARD;
    const std::vector<std::string> hands = {"AS QS AH", "JS JH 2C", c.north, "5D 6D 7D"};
    for (int seat = 0; seat < 4; ++seat) {
      std::vector<CardCode> cards = Cards(hands[static_cast<size_t>(seat)]);
      std::copy(cards.begin(), cards.end(), H().seats[seat].hand);
    }
    // The trick number is set by hand and need not agree with the three cards each seat holds; the
    // claim rule is tested on its own.
    H().trickNumber = c.trick;
    H().leader = SOUTH;
    if (c.leaderPlayed) {
      // Slot 2 is the ace of hearts. Moving it to the played card puts South in the middle of a
      // trick, which rules out a claim.
      H().seats[SOUTH].played = H().seats[SOUTH].hand[2];
      H().seats[SOUTH].hand[2] = EMPTY_CARD;
    }
    EXPECT_EQ(m_oState.CanClaim(c.seat), c.canClaim) << c.name;
  }
}

// After ten tricks South holds only the 4, 3 and 2 of spades, all winners, and is on lead to trick
// 11.
TEST_F(BridgePlay, ClaimPlaysOutTheRestOnCopies) {
  m_oSettings.finishEarly = 1;
  StoreSettings();
  Contract("1S");
  PlayTricks(10);
  ASSERT_EQ(H().leader, SOUTH);
  ASSERT_TRUE(m_oState.CanClaim(SOUTH));
  const BridgeSeatCards before = H().seats[WEST];
  m_oState.PlayOutClaim(SOUTH);
  EXPECT_EQ(H().trickNumber, 14);
  EXPECT_TRUE(m_oState.IsHandOver());
  // The claim fills in the remaining tricks but leaves the real hands as they were, which the
  // byte-by-byte comparison of West's cards confirms.
  EXPECT_EQ(std::memcmp(&before, &H().seats[WEST], sizeof before), 0);
  EXPECT_EQ(m_oState.GetTricksWon(SOUTH), 13);
  // The array starts at 0, so index 10 is trick 11: ten spades from the ace down to the 5 have
  // gone, and the 4 comes next.
  EXPECT_EQ(H().tricks[10].cards[SOUTH], Card("4S"));
  EXPECT_EQ(H().tricks[12].cards[EAST], Card("2C"));
  EXPECT_TRUE(H().IsValid());
  EXPECT_EQ(Asserts(), 0);
}

// With rebidding, the replay clears the calls and gives every seat its thirteen cards back, and
// the dealer opens again. RestoreFinishedHand then brings back the completed hand, trick number 14
// included.
TEST_F(BridgePlay, ReplayFromTheFirstTrickWithRebid) {
  Contract("1S");
  PlayTricks(13);
  m_oState.StartReplay(1, true);
  EXPECT_FALSE(m_oState.IsAuctionOver());
  EXPECT_EQ(H().callCount, 0);
  EXPECT_EQ(m_oState.GetCurrentBidder(), SOUTH);
  EXPECT_EQ(H().trickNumber, 1);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(H().seats[seat].hand[12], Cards(kSuitHands[seat])[12]);
  m_oState.RestoreFinishedHand();
  EXPECT_EQ(H().trickNumber, 14);
  EXPECT_EQ(Asserts(), 0);
}

// Replaying from trick 5 without rebidding keeps the contract and tricks 1 to 4 and clears the
// rest. West has played A, K, Q and J of hearts, so the nine cards left start with the 10 and slot
// 9 is empty.
TEST_F(BridgePlay, ReplayFromTrickFive) {
  Contract("1S");
  PlayTricks(13);
  m_oState.StartReplay(5, false);
  EXPECT_TRUE(m_oState.IsAuctionOver());
  EXPECT_EQ(m_oState.GetDeclarer(), SOUTH);
  EXPECT_EQ(m_oState.GetContractDenomination(), BRIDGE_DENOMINATION_SPADES);
  EXPECT_EQ(H().trickNumber, 5);
  EXPECT_EQ(H().leader, SOUTH);
  EXPECT_TRUE(H().playStarted);
  EXPECT_EQ(H().tricks[3].cards[WEST], Card("JH"));
  EXPECT_EQ(H().tricks[4].leader, -1);
  EXPECT_EQ(m_oState.GetTricksWon(SOUTH), 4);
  EXPECT_EQ(H().seats[WEST].hand[0], Card("10H"));
  EXPECT_EQ(H().seats[WEST].hand[9], EMPTY_CARD);
  EXPECT_TRUE(H().IsValid());
  // The hand plays on from there to the same end.
  PlayTricks(9);
  EXPECT_EQ(m_oState.GetTricksWon(SOUTH), 13);
  EXPECT_EQ(Asserts(), 0);
}

// The person sits South. North deals and opens in the first two parts, so South becomes dummy and
// the option decides who plays the two hands.
TEST_F(BridgePlay, WhoPlaysWhichHand) {
  // Can be dummy: North's computer declares and plays the dummy too.
  m_oSettings.dummyOption = 1;
  StoreSettings();
  Deal(NORTH, kSuitHands);
  ASSERT_TRUE(Bid("1S P P P"));
  m_oState.ExposeDummy();
  EXPECT_FALSE(m_oState.IsPlayedByHuman(SOUTH));
  EXPECT_FALSE(m_oState.IsPlayedByHuman(NORTH));
  // Never dummy: the person plays both hands whenever the side declares.
  m_oSettings.dummyOption = 0;
  StoreSettings();
  Deal(NORTH, kSuitHands);
  ASSERT_TRUE(Bid("1S P P P"));
  m_oState.ExposeDummy();
  EXPECT_TRUE(m_oState.IsPlayedByHuman(SOUTH));
  EXPECT_TRUE(m_oState.IsPlayedByHuman(NORTH));
  EXPECT_FALSE(m_oState.IsPlayedByHuman(EAST));
  // Double dummy: the person plays all four.
  m_oSettings.dummyOption = 2;
  StoreSettings();
  Deal(EAST, kSuitHands);
  // Holds straight after the deal, before any call, and for an opponent's seat, so in this mode it
  // does not depend on the declarer.
  EXPECT_TRUE(m_oState.IsPlayedByHuman(WEST));
}

// The tutorial overrides the stored options without rewriting them: the same getters answer
// differently as soon as the room's flag is set. A rubber started under it has East as dealer.
TEST_F(BridgePlay, TutorialTurnsTheOptionsOff) {
  m_oSettings = {1, 1, 1, 2, 3, 0, 0, 0};
  StoreSettings();
  EXPECT_TRUE(m_oState.IsFinishEarlyOn());
  EXPECT_EQ(m_oState.GetGameType(), 1);
  GetCurrentRoom()->SetTutorialActive(true);
  EXPECT_FALSE(m_oState.IsFinishEarlyOn());
  EXPECT_EQ(m_oState.GetGameType(), 0);
  EXPECT_EQ(m_oState.GetDummyOption(), 0);
  EXPECT_TRUE(m_oState.IsSortAscending());
  m_oState.NewRubber();
  EXPECT_EQ(H().dealer, EAST);
  // The flag belongs to the room rather than to the settings, so it is cleared here by hand.
  GetCurrentRoom()->SetTutorialActive(false);
}

}  // namespace
}  // namespace bridgetest
