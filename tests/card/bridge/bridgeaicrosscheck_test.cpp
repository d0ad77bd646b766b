// The computer players' auction and play records against the game's rules:
// ten thousand seeded random deals, bid and played with random legal calls
// and cards through BridgeState and, translated as the adapter translates,
// through BridgeAIAuction and BridgeAIPlay. Both must agree on every legal
// call and card, the end of the auction, the contract, its doubling, the
// declarer, every trick's winner and the tricks of each side.
#include "bridgeaitesting.h"
#include "bridgetesting.h"

namespace bridgeaitest {
namespace {

// Steps two independent models of the same deal in lockstep: before each move both are asked what
// is legal, then one random legal move goes to both. Auction runs first, because Play takes the
// declarer and trump denomination from the finished auction. The rules' side lives in the
// fixture's m_oState and carries over from deal to deal, while the AI objects are built afresh for
// each. Both helpers use fatal assertions, which leave only the helper, so the test has to check
// for failure after each one.
class BridgeAICrossCheck : public bridgetest::BridgeTable {
 protected:
  void Auction(BridgeAIAuction& auction) {
    auction.StartAuction(ToAISeat(H().dealer));
    for (int seat = m_oState.GetCurrentBidder(); seat != -1; seat = m_oState.GetCurrentBidder()) {
      ASSERT_TRUE(auction.IsAuctionInProgress());
      // Seats are compared by address: each seat is one shared object, so identity is equality.
      ASSERT_EQ(&auction.GetCurrentCallSeat(), &ToAISeat(seat));
      for (int call = BRIDGE_CALL_PASS; call <= BRIDGE_CALL_7NT; ++call)
        ASSERT_EQ(auction.IsCallLegal(ToAICall(call)), m_oState.ValidCall(seat, call)) << call;
      const int call = RandomCall(seat);
      m_oState.MakeCall(seat, call);
      auction.AddCall(ToAICall(call));
    }
    ASSERT_FALSE(auction.IsAuctionInProgress());
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      const int count = m_oState.GetPlayerCallCount(seat);
      ASSERT_EQ(auction.GetCallCountMadeBySeat(ToAISeat(seat)), count);
      for (int round = 1; round <= count; ++round)
        ASSERT_EQ(Bytes(auction.GetCallBySeat(ToAISeat(seat), round)), Bytes(ToAICall(m_oState.GetCall(seat, round))));
    }
    const BridgeAIContract contract = auction.GetContract();
    // A passed-out deal has no bid or declarer to compare, so only the contract type is checked.
    if (H().passedOut) {
      ASSERT_EQ(&contract.GetType(), &Contract::NoContract);
      return;
    }
    // Indexed by the number of doublings: 0 undoubled, 1 doubled, 2 redoubled.
    const Contract::Type* types[] = {&Contract::Undoubled, &Contract::Doubled, &Contract::Redoubled};
    ASSERT_EQ(&contract.GetType(), types[m_oState.GetContractDoubles()]);
    const int bid = BridgeBid(m_oState.GetContractLevel(), m_oState.GetContractDenomination());
    ASSERT_TRUE(contract.GetBid() == ToAICall(bid).GetBid());
    ASSERT_EQ(&auction.GetDeclarer(), &ToAISeat(m_oState.GetDeclarer()));
  }

  void Play(BridgeAIPlay& play, const BridgeAIAuction& auction) {
    m_oState.ExposeDummy();
    play.StartPlay(auction.GetDeclarer().GetLeftHandOpponent(), auction.GetContract().GetBid().GetDenomination());
    while (!m_oState.IsHandOver()) {
      const int seat = m_oState.GetCurrentPlayer();
      ASSERT_EQ(&play.GetCurrentPlaySeat(), &ToAISeat(seat));
      CardCode legal[BRIDGE_HAND_SIZE];
      int count = 0;
      for (CardCode card : H().seats[seat].hand) {
        // Empty slots hold no card to translate or to ask about.
        if (card == EMPTY_CARD) continue;
        int mustFollow = 0;
        const bool valid = m_oState.ValidPlay(seat, card, mustFollow);
        ASSERT_EQ(play.IsCardPlayLegal(ToAI(card)), valid);
        if (valid) legal[count++] = card;
      }
      // The draw below needs at least one legal card, as it picks an index from 0 to count - 1.
      ASSERT_GT(count, 0);
      const CardCode card = legal[RandomNumber(count)];
      m_oState.PlayCard(seat, card);
      play.PlayCard(ToAI(card));
      if (!m_oState.IsTrickComplete()) continue;
      // Read before the increment below, so that it still names the trick just completed.
      const int trick = H().trickNumber;
      const int winner = m_oState.EndTrick();
      m_oState.ClearPlayedCards();
      ++H().trickNumber;
      ASSERT_EQ(&play.GetTrickWinner(trick), &ToAISeat(winner)) << "trick " << trick;
    }
    ASSERT_TRUE(play.IsFinished());
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      const Seat& aiSeat = ToAISeat(seat);
      ASSERT_EQ(play.CountTricksWon(aiSeat), m_oState.GetTricksWon(seat));
      // The rules count tricks by side, so a seat's own tricks and its partner's must add up to
      // that figure.
      ASSERT_EQ(play.CountTricksWon(aiSeat) + play.CountTricksWon(aiSeat.GetPartner()), m_oState.GetSideTricks(seat));
    }
  }
};

TEST_F(BridgeAICrossCheck, TenThousandRandomDealsAgreeWithTheRules) {
  gApp->m_poRandom->Seed(5656);
  m_oState.NewRubber();
  int played = 0;
  for (int deal = 0; deal < 10000; ++deal) {
    if (H().rubberNotStarted) m_oState.StartRubber();
    DealShuffled();
    BridgeAIPlay play;
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      BridgeAIHand hand;
      // The AI hands are filled before any card is played, while the dealt hands are still whole.
      for (CardCode card : H().seats[seat].hand) hand.AddCard(ToAI(card));
      play.SetHand(ToAISeat(seat), hand);
    }
    BridgeAIAuction auction;
    Auction(auction);
    if (HasFatalFailure()) return;
    if (!H().passedOut) {
      Play(play, auction);
      if (HasFatalFailure()) return;
      m_oState.ScoreHand();
      ++played;
    }
    if (m_oState.IsRubberOver())
      m_oState.NewRubber();
    else
      m_oState.NewHand(false);
  }
  // Guards against a run that agrees only because most deals were passed out and never reached the
  // play.
  EXPECT_GT(played, 5000);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 400);
}

}  // namespace
}  // namespace bridgeaitest
