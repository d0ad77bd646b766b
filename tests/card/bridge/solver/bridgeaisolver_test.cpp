// The benchmark's measure checked against the solver itself: ten seeded
// deals played through BridgeState with a double-dummy best card at every
// turn give the declarer exactly the solver's tricks, and the benchmark
// finds no trick lost by the declarer's side.
#include "../bridgeaitesting.h"
#include "../bridgetesting.h"
#include "tools/common/bridgedds.h"

namespace bridgeaitest {
namespace {

// Plays every deal in two models at once: the game's own BridgeState, which judges legality and
// counts tricks, and a BridgeAIPlay, which the solver reads. The solver picks a card from the
// second model, the card is converted and checked by the first, then both receive it, so they must
// stay in step from the opening lead to the last trick. The finished play and the untouched
// starting hands then go to the benchmark's analysis.
class BridgeAISolver : public bridgetest::BridgeTable {};

TEST_F(BridgeAISolver, SolverPlayMakesTheDoubleDummyTricks) {
  bridgedds::Start();
  gApp->m_poRandom->Seed(6201);
  m_oState.NewRubber();
  int played = 0;
  // Counts finished deals. A deal for which no contract is chosen is thrown away and dealt again
  // without raising the count.
  while (played < 10) {
    if (H().rubberNotStarted) m_oState.StartRubber();
    DealShuffled();
    // Stays as dealt, because Analyse needs the full hands after the play is over.
    BridgeAIHand hands[4];
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat)
      for (CardCode card : H().seats[seat].hand) hands[ToAISeat(seat).GetIndex()].AddCard(ToAI(card));
    bridgedds::Contract contract;
    if (!bridgedds::ChooseContract(hands, contract)) {
      m_oState.NewHand(false);
      continue;
    }
    // The declarer deals and bids the contract; three passes.
    const int declarer = FromAISeat(BridgeAISeat::FromIndex(contract.declarer));
    H().dealer = declarer;
    // Calls run clockwise from the declarer; adding 4 keeps the dividend from going negative. With
    // declarer 3, seat 0 gets (0 - 3 + 4) % 4 = 1, the second call.
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) H().auction[seat].callOrder = (seat - declarer + 4) % 4;
    // The solver counts suits down from spades at 0, the game up to spades at 4: clubs, 3, become
    // 1. Notrump would come out as 0, so it is mapped apart.
    const int strain = contract.strain == 4 ? BRIDGE_DENOMINATION_NOTRUMP : 4 - contract.strain;
    m_oState.MakeCall(declarer, BridgeBid(contract.level, strain));
    for (int pass = 0; pass < 3; ++pass) m_oState.MakeCall(m_oState.GetCurrentBidder(), BRIDGE_CALL_PASS);
    ASSERT_FALSE(H().passedOut);
    ASSERT_EQ(m_oState.GetDeclarer(), declarer);

    const BridgeAIAuction auction = bridgedds::Auction(contract);
    BridgeAIPlay play;
    for (int seat = 0; seat < 4; ++seat) play.SetHand(BridgeAISeat::FromIndex(seat), hands[seat]);
    play.StartPlay(auction.GetDeclarer().GetLeftHandOpponent(), auction.GetContract().GetBid().GetDenomination());
    m_oState.ExposeDummy();
    while (!m_oState.IsHandOver()) {
      const int seat = m_oState.GetCurrentPlayer();
      // Compares addresses, as seats are shared objects. A mismatch means the models disagree
      // about who won a trick.
      ASSERT_EQ(&play.GetCurrentPlaySeat(), &ToAISeat(seat));
      const BridgeAICard best = bridgedds::BestCard(play);
      const CardCode card = MakeCard(15 - best.GetRankCode(), 18 - best.GetSuitCode());
      int mustFollow = 0;
      ASSERT_TRUE(m_oState.ValidPlay(seat, card, mustFollow));
      m_oState.PlayCard(seat, card);
      play.PlayCard(best);
      if (m_oState.IsTrickComplete()) Sweep();
    }
    EXPECT_EQ(m_oState.GetSideTricks(declarer), contract.ddTricks) << "deal " << played;
    const bridgedds::Analysis analysis = bridgedds::Analyse(play, hands);
    // The first entry must match the figure found when the contract was chosen, before a card was
    // played.
    EXPECT_EQ(analysis.tricks[0], contract.ddTricks);
    EXPECT_EQ(analysis.deficit, 0);
    EXPECT_TRUE(analysis.openingLeadOptimal);
    m_oState.ScoreHand();
    if (m_oState.IsRubberOver())
      m_oState.NewRubber();
    else
      m_oState.NewHand(false);
    ++played;
  }
  EXPECT_EQ(Asserts(), 0) << restest::DebugText().substr(0, 400);
}

}  // namespace
}  // namespace bridgeaitest
