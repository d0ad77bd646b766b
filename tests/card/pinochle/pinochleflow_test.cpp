// The hand flow: whole hands of the five types between computer seats run
// through the room script's steps, with the table checked after every step;
// and the move handler, the turn order, the deal, the dix and the stock one
// behaviour at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Card/pinochle/pinochlescript.h"
#include "tests/card/pinochle/pinochletesting.h"
#include "tools/pinochle/pinochlesim.h"

namespace {

// Where each card lies: a hand, the trick, the played pile, the stock (an
// index up to the deck's top), or the trump card. A drawn card flying to its
// drawer is its hand's and its trick card at once.
std::string CardPlaceFault(PinochleGame& g) {
  // Between hands the played pile is cleared and nothing lies anywhere.
  if (g.trickNumber == 0 || g.trickNumber > g.GetNumberOfTricks()) return "";
  // A card with no entry reads as 0 from the map, so one that has dropped out of every place is
  // caught by the same test as one counted twice.
  std::map<const PinochleCard*, int> places;
  const int n = g.GetNumberOfPlayers();
  for (int s = 0; s < n; ++s) {
    const PinochlePlayer* p = g.GetPlayer(s);
    for (const PinochleCard* c : p->hand->Cards()) ++places[c];
    // The trick card is counted only when the hand does not hold it. While a drawn card moves it
    // is in both, and counting both would report a fault on a sound table.
    if (p->cardPlayed && p->hand->IndexOf(p->cardPlayed) < 0) ++places[p->cardPlayed];
  }
  for (const PinochleCard* c : g.playedPile->Cards()) ++places[c];
  // The stock is what still lies at indices 0 to the top card, so a top of -1 means an empty stock
  // and the loop does not run.
  for (int i = 0; i <= g.deck->GetTopCard(); ++i) ++places[g.deck->At(i)];
  // This has to come after the other counts: the turned card may by now be in a hand, on the
  // trick, in the pile or in the stock, and gets a place of its own only when none of them has it.
  if (g.trumpCard && places[g.trumpCard] == 0) ++places[g.trumpCard];
  for (int i = 0; i < g.GetDeckSize(); ++i) {
    const PinochleCard* c = g.deck->At(i);
    if (places[c] != 1)
      return "card " + std::to_string(i) + " " + PinochleCardText(c) + " lies in " + std::to_string(places[c]) +
             " places at trick " + std::to_string(g.trickNumber);
  }
  return "";
}

// The total that ends a game. The whole-game test uses it from both sides: the best total stays
// below it while play goes on and has reached it once the game is over.
int Target(int type) { return type == PGT_DOUBLEPACK ? 3550 : 1000; }

class PinochleFlowTest : public PinochleTest {
 protected:
  // Hearts turned up (the card of the rank) with the dealer at South, the
  // seat holding the cards and on turn.
  void TurnedUp(int type, int seat, const char* cards, int rank) {
    // Start comes first because it sets the table up afresh. The cards are given before the turned
    // card is looked up, so the lookup finds a copy the seat does not hold: with "9H" in hand and
    // rank NINE, the turned card is the other nine of hearts. The card is left without an owner,
    // and a test that needs the dealer to own it sets that itself.
    Start(type, HEARTS);
    game.dealer = 0;
    Give(seat, cards);
    game.trumpCard = game.deck->FindUnownedCard(rank, HEARTS);
    game.currentPlayer = static_cast<int16_t>(seat);
  }
};

// A new game of the type on the hooks.
void NewGameOn(PinochleHooks& hooks, PinochleGame& g, int type) {
  // The type goes into the settings before SetUp and NewGame, so that both run with it in place.
  hooks.GetSettings().gameType = type;
  g.SetUp();
  g.NewGame();
}

}  // namespace

// Every type: hands to the end of a game, the table sound after every step.
TEST_F(PinochleFlowTest, WholeGamesOfEveryTypeKeepEveryCardInOnePlace) {
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    // Each type gets its own fixed seed, so a failing game can be played again exactly.
    PinochleFlowSim sim(type, 7u + static_cast<uint32_t>(type));
    PinochleGame& g = sim.Game();
    const int n = g.GetNumberOfPlayers();
    std::vector<int> totals(static_cast<size_t>(n), 0);
    int hands = 0;
    // The cap of 80 hands turns a game that never reaches its target into a failed check after the
    // loop instead of an endless run.
    while (sim.GamesFinished() == 0 && hands < 80) {
      const int before = sim.HandsPlayed();
      // The count of finished hands changes when a hand ends, so this loop covers one hand. The
      // step limit stops a flow that circles without finishing it.
      for (int steps = 0; sim.HandsPlayed() == before; ++steps) {
        ASSERT_LT(steps, 100000) << "the hand never ends";
        ASSERT_TRUE(sim.Step()) << "the flow stalled in state " << sim.Hooks().nextState;
        const std::string fault = CardPlaceFault(g);
        ASSERT_EQ(fault, "") << "after state " << sim.Hooks().nextState;
      }
      ++hands;
      // The hand's score from its counters and melds.
      const PinochleFlowSim::HandResult& r = sim.lastHand;
      ASSERT_EQ(r.scores.size(), static_cast<size_t>(n));
      auto at = [](const std::vector<int>& v, int seat) { return v[static_cast<size_t>(seat)]; };
      // Melds count only for a side that took counters: 120 counters with melds of 40 and 20 make
      // 180, but 0 counters with the same melds make 0. Where a seat is its own partner its meld
      // is added once, not twice.
      auto sideScore = [&](int seat) {
        const int partner = g.GetPlayer(seat)->GetPartner()->seat;
        const int meld = at(r.melds, seat) + (partner != seat ? at(r.melds, partner) : 0);
        return at(r.counters, seat) > 0 ? at(r.counters, seat) + meld : 0;
      };
      int counters = 0;
      for (int s = 0; s < n; ++s) {
        const PinochlePlayer* p = g.GetPlayer(s);
        // Partners hold the same counters: one of each side counts.
        if (!g.IsPartnershipGame() || p->position < 2) counters += at(r.counters, s);
        int expected = sideScore(s);
        // A bid winner below 0 means nobody won a bid. That is tested first, because the value is
        // then used as a seat number.
        const bool biddingSide = r.bidWinner >= 0 && (r.bidWinner == s || g.GetPlayer(r.bidWinner)->GetPartner() == p);
        // A side that misses its bid loses the bid, and both partners carry the loss. With a bid
        // of 250, a side worth 240 scores -250, while exactly 250 makes the bid.
        if (g.IsAuctionGame() && biddingSide && sideScore(r.bidWinner) < r.highBid) expected = -r.highBid;
        EXPECT_EQ(at(r.scores, s), expected) << "seat " << s;
        // The totals are added up here independently of the game, so an error in its running
        // totals cannot hide behind its own figures.
        totals[static_cast<size_t>(s)] += at(r.scores, s);
        EXPECT_EQ(at(r.totals, s), totals[static_cast<size_t>(s)]) << "the totals sum the hand scores";
        EXPECT_EQ(p->hand->Count(), 0) << "every card was played";
      }
      // In the two-hand game the cards of one suit give 11 + 10 + 4 + 3 + 2 = 30, and two copies
      // of four suits make 240. The last trick's bonus brings that to 250.
      EXPECT_EQ(counters, type == PGT_DOUBLEPACK ? 500 : 250);
      EXPECT_EQ(g.playedPile->Count(), 0) << "the pile is cleared at the hand's end";
      const int best = *std::max_element(totals.begin(), totals.end());
      if (sim.GamesFinished() == 0) {
        EXPECT_LT(best, Target(type));
      } else {
        EXPECT_GE(best, Target(type)) << "the game ends past its target";
        EXPECT_EQ(g.handNumber, 1) << "a new game begins";
      }
    }
    EXPECT_EQ(sim.GamesFinished(), 1) << "a game ends within 80 hands";
  }
}

TEST_F(PinochleFlowTest, ASeedRepeatsItsGameAndAnotherSeedDoesNot) {
  // The engine's generator is one for the process: one table at a time.
  auto twoHands = [](int type, uint32_t seed) {
    std::string log;
    // The log is declared before the table that writes to it, so it is destroyed after the table.
    // The table itself is gone when the lambda returns, which keeps two tables from sharing the
    // generator.
    PinochleFlowSim sim(type, seed, &log);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(sim.PlayHand());
    return log;
  };
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    const std::string a = twoHands(type, 3);
    EXPECT_EQ(a, twoHands(type, 3)) << "type " << type;
    // Without this check a log that ignored the seed would still pass the comparison above.
    EXPECT_NE(a, twoHands(type, 4)) << "type " << type;
    EXPECT_NE(a.find("SUMMARY: hand 1 deck"), std::string::npos);
    EXPECT_NE(a.find("SUMMARY: hand scores"), std::string::npos);
  }
}

// --- Moves -------------------------------------------------------------------

TEST_F(PinochleFlowTest, TheDealMoveKeepsTheDecksOwnCodesAndRelabelsOthers) {
  Start(PGT_TEAMAUCTION);
  // Any hand after the first will do here; the hand number is what makes the handler keep the
  // dealer set below.
  game.handNumber = 2;
  game.dealer = 1;
  PinochleMove move{GMPI_DEAL, 1, 0, 0, {}};
  // The move carries the pack exactly as it lies, so handling it must leave each card's code as it
  // was.
  for (int i = 0; i < game.GetDeckSize(); ++i) move.values[i] = PinochleGame::EncodeCard(game.deck->At(i));
  std::vector<int> before;
  for (int i = 0; i < game.GetDeckSize(); ++i) before.push_back(game.deck->At(i)->GetCode());
  game.HandleMove(move);
  for (int i = 0; i < game.GetDeckSize(); ++i) EXPECT_EQ(game.deck->At(i)->GetCode(), before[static_cast<size_t>(i)]);
  EXPECT_EQ(game.trickNumber, 1);
  EXPECT_EQ(game.dealer, 1) << "a later hand keeps its dealer";
  // The seat after the dealer leads: dealer 1 gives leader 2.
  EXPECT_EQ(game.leader, 2);
  EXPECT_EQ(hooks.nextState, 9);

  // Two slots now carry codes chosen by the test, and the deck has to take over the codes sent for
  // them.
  move.values[0] = MakePinochleCode(ACEHIGH, SPADES);
  move.values[1] = MakePinochleCode(NINE, CLUBS);
  game.HandleMove(move);
  EXPECT_EQ(game.deck->At(0)->GetCode(), MakePinochleCode(ACEHIGH, SPADES));
  EXPECT_EQ(game.deck->At(1)->GetCode(), MakePinochleCode(NINE, CLUBS));
}

TEST_F(PinochleFlowTest, TheFirstDealerIsRandomAmongTheSeatedPositions) {
  for (int type : {PGT_TEAMAUCTION, PGT_TWOHANDPINOCHLE}) {
    std::set<int> positions;
    // The 39 seeds are there to let each seated position come up at least once. Comparing whole
    // sets also fails if an empty position is ever dealer.
    for (uint32_t seed = 1; seed < 40; ++seed) {
      PinochleFlowSim sim(type, seed);
      while (sim.Game().trickNumber != 1) ASSERT_TRUE(sim.Step());
      // Positions are compared, not seat numbers: the two-hand game has seats 0 and 1, but they
      // sit at positions 0 and 2.
      positions.insert(sim.Game().GetPlayer(sim.Game().dealer)->position);
    }
    if (type == PGT_TWOHANDPINOCHLE) EXPECT_EQ(positions, (std::set<int>{0, 2}));
    else EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3}));
  }
}

TEST_F(PinochleFlowTest, APassKeepsTheHighBidAndAForcedBidBringsNoTalk) {
  Start(PGT_TEAMAUCTION);
  game.currentPlayer = 1;
  game.SendMove(GMPI_BID, 1, 250);
  EXPECT_EQ(game.highBid, 250);
  EXPECT_EQ(game.bidWinner, 1);
  EXPECT_EQ(hooks.talks, (std::vector<int>{PSL_BID}));
  game.currentPlayer = 2;
  // A bid of 0 is the pass. It marks the seat as passed and must not overwrite the 250 or its
  // bidder.
  game.SendMove(GMPI_BID, 2, 0);
  EXPECT_EQ(game.highBid, 250);
  EXPECT_EQ(game.bidWinner, 1);
  EXPECT_TRUE(game.players[2]->passed);

  // The talk from the first bid is cleared, so an empty list afterwards speaks for the forced bid
  // alone.
  hooks.talks.clear();
  game.forcedBid = true;
  game.currentPlayer = 3;
  game.SendMove(GMPI_BID, 3, 260);
  EXPECT_TRUE(hooks.talks.empty());
  EXPECT_EQ(hooks.nextState, 7);
  EXPECT_EQ(hooks.cueTicks, 0);
}

TEST_F(PinochleFlowTest, ASecondMeldIsIgnoredAndTheDoublePackMoveEndsAtByte111) {
  Start(PGT_DOUBLEPACK, SPADES);
  Give(1, "AS AS 10S KS QS JS 10C 10C 10D 10D 10H 10H KC KC KD KD KH KH QC QC");
  game.currentPlayer = 1;
  // The melds are worked out first, since SendMeld sends what this call has found.
  game.ai->MeldHand(game.players[1].get());
  game.SendMeld(game.players[1].get());
  ASSERT_EQ(hooks.moves.size(), 1u);
  const PinochleMove& move = hooks.moves[0];
  EXPECT_NE(move.values[109], 0) << "the twentieth card's code";
  for (int i = 112; i < 128; ++i) EXPECT_EQ(move.values[i], 0) << i;
  EXPECT_TRUE(game.players[1]->didMeld);
  const int points = game.players[1]->meldPoints;
  EXPECT_GT(points, 0);

  // The move is copied so that changing it leaves the recorded one alone. The points were saved
  // before this, to show that the repeated meld adds nothing.
  PinochleMove again = move;
  again.values[49] = 1;
  again.values[50] = 0;
  game.HandleMove(again);
  EXPECT_EQ(TakeAsserts(), 1) << "the second meld is reported";
  EXPECT_EQ(game.players[1]->meldPoints, points) << "and changes nothing";
}

// --- Turns, the dix, the deal ------------------------------------------------

TEST_F(PinochleFlowTest, TurnsGoFromTheLeaderAndTheTrickWinnerComesLast) {
  Start(PGT_FOURHANDPINOCHLE);
  game.deck->SetTopCard(-1);
  game.leader = 2;
  for (int s = 0; s < 4; ++s) game.players[s]->dixDecided = true;
  // From leader 2 the order is 2, 3, 0, 1. With 2 and 3 done, seat 0 is the next to meld.
  game.players[2]->didMeld = game.players[3]->didMeld = true;
  game.FindCurrentPlayer();
  EXPECT_EQ(game.currentPlayer, 0) << "the first seat after the leader still to meld";
  for (int s = 0; s < 4; ++s) game.players[s]->didMeld = true;
  Give(2, "9C");
  Give(3, "AC");
  Give(0, "10C");
  // Once all have melded, the same search looks for the next seat without a card on the trick.
  // When all four have played it returns the winner, here seat 3, whose ace beats the ten and nine
  // of its suit.
  Play(2, "9C");
  game.FindCurrentPlayer();
  EXPECT_EQ(game.currentPlayer, 3);
  Play(3, "AC");
  Play(0, "10C");
  game.FindCurrentPlayer();
  EXPECT_EQ(game.currentPlayer, 1);
  Give(1, "9D");
  Play(1, "9D");
  game.FindCurrentPlayer();
  EXPECT_EQ(game.currentPlayer, 3) << "every card played: the trick's winner";

  Start(PGT_TEAMAUCTION);
  game.deck->SetTopCard(-1);
  game.leader = 1;
  // The search starts from the bid winner, seat 2, and not from leader 1. Seat 3 has passed, so
  // the turn goes to seat 0.
  game.players[1]->passed = game.players[3]->passed = true;
  game.bidWinner = 2;
  game.FindCurrentPlayer();
  EXPECT_EQ(game.currentPlayer, 0) << "after the bid winner, the first who has not passed";
}

TEST_F(PinochleFlowTest, TheDixDecisions) {
  // A computer holding the nine trades; the dealer, last, picks the card up.
  TurnedUp(PGT_TEAMPINOCHLE, 1, "9H KC", ACEHIGH);
  // The dealer owns the turned card before he holds it. The trade has to clear that owner, because
  // a different card then lies on the table.
  game.trumpCard->owner = game.players[0].get();
  game.DixTurn();
  EXPECT_EQ(hooks.talks.back(), PSL_DIX);
  EXPECT_EQ(hooks.nextState, 17);
  game.ExchangeDix();
  // The nine leaves the hand and the ace is added at its end. The nine takes the ace's place as
  // trump card, and the dealer will pick that one up.
  EXPECT_EQ(HandText(*game.players[1]->hand), "KC AH");
  ASSERT_NE(game.trumpCard, nullptr);
  EXPECT_EQ(game.trumpCard->rank, NINE);
  EXPECT_EQ(game.trumpCard->owner, nullptr);
  EXPECT_EQ(game.players[1]->meldPoints, 10);
  EXPECT_EQ(hooks.nextState, 22);
  game.FinishDixExchange();
  EXPECT_EQ(hooks.nextState, 7);

  // The dealer was given no cards, so the 9H in his hand after the exchange can only be the nine
  // that seat 1 traded in.
  game.currentPlayer = 0;
  game.DixTurn();
  EXPECT_EQ(hooks.nextState, 17) << "the dealer always picks up";
  game.ExchangeDix();
  EXPECT_EQ(HandText(*game.players[0]->hand), "9H");
  EXPECT_EQ(game.trumpCard->owner, game.players[0].get());

  // A turned nine: nobody trades.
  TurnedUp(PGT_TEAMPINOCHLE, 1, "9H", NINE);
  game.DixTurn();
  EXPECT_EQ(hooks.nextState, 7);
  EXPECT_EQ(HandText(*game.players[1]->hand), "9H");
}

TEST_F(PinochleFlowTest, ATradeThatFindsNoNineIsSkipped) {
  TurnedUp(PGT_FOURHANDPINOCHLE, 2, "KC", ACEHIGH);
  // The exchange is called directly, without the decision that would normally come before it, to
  // reach the case where the hand has no nine. It reports once, changes nothing and still sets the
  // next state, so play cannot stall.
  game.ExchangeDix();
  EXPECT_EQ(TakeAsserts(), 1);
  EXPECT_EQ(HandText(*game.players[2]->hand), "KC");
  EXPECT_EQ(game.trumpCard->rank, ACEHIGH);
  EXPECT_EQ(game.players[2]->meldPoints, 0);
  EXPECT_EQ(hooks.nextState, 22) << "the flow goes on";
  EXPECT_EQ(hooks.cueTicks, 0);
}

TEST_F(PinochleFlowTest, TheDealGoesFromTheDealersLeftTwoStepsACard) {
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    PinochleFlowSim sim(type, 5);
    PinochleGame& g = sim.Game();
    PinochleFlowHooks& h = sim.Hooks();
    while (h.dealState < 0) ASSERT_TRUE(sim.Step());
    // The deal state is negative until a deal begins. State 0 lays no card, which is why the count
    // below starts at 2: this step and the first step of the first card.
    ASSERT_TRUE(sim.Step());  // state 0 prepares
    ASSERT_EQ(h.dealState, 1);
    ASSERT_TRUE(sim.Step());
    const PinochlePlayer* left = g.GetPlayer(g.GetNextSeat(g.dealer));
    EXPECT_EQ(left->hand->Count(), 1) << "the first card to the dealer's left";
    EXPECT_EQ(h.dealState, 2) << "a card takes two steps";
    int steps = 2;
    while (h.dealState >= 0) {
      ASSERT_TRUE(sim.Step());
      ++steps;
    }
    // The two-hand deal is 12 cards each and the turned trump, 25 in all, so it takes 1 + 2 * 25 =
    // 51 steps. A pack of 48 dealt out takes 97, and one of 80 takes 161.
    const int cards = type == PGT_TWOHANDPINOCHLE ? 25 : g.GetDeckSize();
    EXPECT_EQ(steps, 1 + 2 * cards);
    EXPECT_EQ(h.nextState, 7);
    EXPECT_EQ(h.cueTicks, 0) << "speed 0: no pause in any type";
  }
}

TEST_F(PinochleFlowTest, ThePauseBeforeTheFirstTurnInTypes3And4Only) {
  struct SlowHooks : PinochleHooks {
    // Each kind of speed returns a different value, so 40 ticks show not only that there is a
    // pause but that it was read from kind 3.
    int GetGameSpeed(int kind) override { return kind == 3 ? 40 : kind == 2 ? 20 : 0; }
  };
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    SlowHooks slow;
    PinochleGame g(slow);
    NewGameOn(slow, g, type);
    // Trick number 0 makes the call below start a deal instead of scoring a trick.
    g.trickNumber = 0;
    g.DealOrScoreTrick(true);
    g.RunDealState(0);
    while (slow.dealState >= 0) g.RunDealState(slow.dealState);
    EXPECT_EQ(slow.nextState, 7);
    EXPECT_EQ(slow.cueTicks, type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE ? 40 : 0) << type;
  }
}

TEST_F(PinochleFlowTest, ClaimedHandsRunWithoutPausesAndTheLastTrickBonusIsOnce) {
  struct SlowHooks : PinochleHooks {
    // Every kind of speed gives 30, so a pause would show whichever kind the state asks for.
    int GetGameSpeed(int) override { return 30; }
  };
  SlowHooks slow;
  PinochleGame g(slow);
  NewGameOn(slow, g, PGT_FOURHANDPINOCHLE);
  // The same room state is run twice with only the claim changed by the test, so the difference in
  // ticks comes from the claim.
  g.claimed = true;
  PinochleRunRoomState(g, 2);
  EXPECT_EQ(slow.nextState, 3);
  EXPECT_EQ(slow.cueTicks, 0);
  g.claimed = false;
  PinochleRunRoomState(g, 2);
  EXPECT_EQ(slow.cueTicks, 30);
}

// --- The two-hand stock ------------------------------------------------------

TEST_F(PinochleFlowTest, TheLoserOfTrick12TakesTheTrumpCard) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    PinochleFlowSim sim(PGT_TWOHANDPINOCHLE, seed);
    PinochleGame& g = sim.Game();
    while (!(g.trickNumber == 13 && sim.Hooks().nextState == 19)) ASSERT_TRUE(sim.Step());
    // After the deal 24 cards are left, the turned trump among them, and each trick draws two. The
    // twelfth draw takes the last stock card and the trump, which leaves the stock empty and both
    // hands at 12.
    PinochleCard* trump = g.trumpCard;
    PinochlePlayer* loser = g.GetTwoHandLoser();
    ASSERT_NE(trump, nullptr);
    // The drawn trump is also the loser's trick card while it moves to him, as the table check
    // allows for.
    EXPECT_EQ(loser->cardPlayed, trump);
    EXPECT_EQ(trump->owner, loser);
    EXPECT_EQ(g.deck->GetTopCard(), -1);
    EXPECT_EQ(g.saveWinner->hand->Count(), 12);
    EXPECT_EQ(loser->hand->Count(), 12);
  }
}

TEST_F(PinochleFlowTest, ATurnedNineIsTheDealersDixAtTheDealAndNeverTraded) {
  // No trump suit is set at the start, so the clubs checked below can only come from turning up
  // the nine.
  Start(PGT_TWOHANDPINOCHLE, NOSUIT);
  game.dealer = 0;
  PinochleCard* nine = game.deck->FindUnownedCard(NINE, CLUBS);
  game.TurnUpTrump(nine);
  EXPECT_EQ(game.players[0]->meldPoints, 10);
  EXPECT_EQ(game.trumpSuit, CLUBS);
  // The other nine in the winner's hand: no trade offered.
  Give(0, "9D");
  Give(1, "9C AH KD");
  game.leader = 0;
  Play(0, "9D");
  Play(1, "KD");
  // The winner is set by hand because the trick is collected directly. Seat 1's KD beats the 9D
  // that was led.
  game.saveWinner = game.players[1].get();
  // Stock is left and the trick is an early one, so the turned nine is what rules the trade out,
  // not an empty stock.
  game.deck->SetTopCard(10);
  game.trickNumber = 3;
  game.CollectTwoHandTrick();
  EXPECT_EQ(hooks.nextState, 5) << "straight to the winner's meld";
  EXPECT_EQ(HandText(*game.players[1]->hand), "9C AH");
}

TEST_F(PinochleFlowTest, AWinnerWithNothingToMeldJustDraws) {
  Start(PGT_TWOHANDPINOCHLE, SPADES);
  // With spades as trump the nine of clubs is no dix, and these two cards form no meld, so the
  // score stays 0.
  Give(1, "9C 10D");
  Give(0, "JH");
  game.saveWinner = game.players[1].get();
  game.deck->SetTopCard(22);
  game.ScoreTwoHandMeld();
  EXPECT_EQ(game.players[1]->meldPoints, 0);
  EXPECT_EQ(hooks.nextState, 6);
  game.DrawFromStock();
  EXPECT_EQ(game.players[1]->hand->Count(), 3);
  EXPECT_EQ(game.players[0]->hand->Count(), 2);
  // One card goes to each player, which takes the top from 22 to 20.
  EXPECT_EQ(game.deck->GetTopCard(), 20);
  EXPECT_EQ(hooks.nextState, 19);
}

// --- Table talk --------------------------------------------------------------

namespace {

// The first computer seat (West) is the one picked to speak.
struct FirstSpeakerHooks : PinochleHooks {
  // Range answers 0 whatever the bound, so a pick from a list of speakers takes its first entry
  // and the expected seat can be written down.
  struct First : Random {
    First() : Random(1) {}
    uint32_t Range(uint32_t) override { return 0; }
  } first;
  Random& GetRandom() override { return first; }
  // Seat 0 is a person in either case; the other seats are people only when allHuman is set.
  bool IsPlayerHuman(int seat) override { return seat == 0 && !allHuman ? true : allHuman; }
  bool allHuman = false;
};

}  // namespace

TEST_F(PinochleFlowTest, TheEventsTalk) {
  struct Case {
    const char* what;
    // For a finished game tieOrWin holds the winning seat, or 100 for the tie in the table; -1
    // stands for the other events. A situation of -1 means that nothing is said.
    int type, event, current, meld, tieOrWin;
    bool passed;
    int bids;
    int seat, situation, alternative;
    double chance, importance;
  };
  const Case cases[] = {
      {"a pass", 1, PSL_BID, 2, 0, -1, true, 0, 2, 1084, -1, 0.0, 1.0},
      {"the first bid", 1, PSL_BID, 2, 0, -1, false, 1, 2, 4101, -1, 0.5, 1.0},
      {"a raise", 1, PSL_BID, 2, 0, -1, false, 2, 2, 4102, 4101, 0.1, 1.0},
      {"hearts named", 1, PSL_CHOOSETRUMP, 3, 0, -1, false, 0, 3, 1067, -1, 0.0, 1.0},
      {"a big meld of one's own", 1, PSL_MELD, 1, 150, -1, false, 0, 1, 4103, -1, 0.0, 0.5},
      {"a small meld of one's own", 1, PSL_MELD, 1, 10, -1, false, 0, 1, 4104, -1, 0.0, 0.5},
      {"the double pack's meld of 300", 2, PSL_MELD, 1, 300, -1, false, 0, -1, -1, -1, 0.0, 0.5},
      {"the person's big meld", 1, PSL_MELD, 0, 150, -1, false, 0, 1, 4105, -1, 0.0, 0.5},
      {"a computer wins", 1, PSL_GAMEOVER, 0, 0, 3, false, 0, 3, 1091, -1, 0.5, 1.0},
      {"the person wins", 1, PSL_GAMEOVER, 0, 0, 0, false, 0, 1, 1167, -1, 0.5, 1.0},
      {"a tie on the person's side", 1, PSL_GAMEOVER, 0, 0, 100, false, 0, 2, 1126, -1, 0.5, 1.0},
      {"a dix traded", 3, PSL_DIX, 3, 0, -1, false, 0, 3, 1063, -1, 0.0, 1.0},
      {"no hand-over talk without an auction", 3, PSL_HANDOVER, 1, 0, -1, false, 0, -1, -1, -1, 0.5, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstSpeakerHooks h;
    PinochleGame g(h);
    NewGameOn(h, g, c.type);
    // The reset comes before the case's own values are filled in, so that it cannot wipe them.
    for (int s = 0; s < 4; ++s) g.players[s]->ResetForHand();
    g.trumpSuit = HEARTS;
    g.currentPlayer = static_cast<int16_t>(c.current);
    PinochlePlayer* p = g.players[c.current].get();
    p->meldPoints = static_cast<int16_t>(c.meld);
    p->passed = c.passed;
    // The bids are marked from the current seat onwards. One bid marks seat 2 alone, which makes
    // it the first bid; two mark seats 2 and 3, so seat 2's bid counts as a raise.
    for (int i = 0; i < c.bids; ++i) g.players[(c.current + i) % 4]->hasBid = true;
    const PinochleChat chat = g.ChooseTalk(c.event, c.tieOrWin);
    EXPECT_EQ(chat.situation, c.situation);
    // When nobody speaks the seat has no meaning, so it is compared only for a real situation.
    if (c.situation >= 0) {
      EXPECT_EQ(chat.seat, c.seat);
    }
    EXPECT_EQ(chat.alternativeSituation, c.alternative);
    EXPECT_DOUBLE_EQ(chat.alternativeChance, c.chance);
    EXPECT_DOUBLE_EQ(chat.importance, c.importance);
  }
}

TEST_F(PinochleFlowTest, ATableOfPeopleIsSilentAndTheScriptGoesOnAfterTheDelay) {
  FirstSpeakerHooks h;
  h.allHuman = true;
  PinochleGame g(h);
  NewGameOn(h, g, PGT_TEAMAUCTION);
  g.currentPlayer = 1;
  g.TalkAboutEvent(PSL_CHOOSETRUMP, 7, 80);
  // The talk is still handed to the hooks when there is no computer to speak; it is the chat
  // itself that is silent. The next state and the delay are set all the same, or a table of people
  // would stop here.
  ASSERT_EQ(h.chats.size(), 1u);
  EXPECT_FALSE(ChatSpeaks(h.chats[0]));
  EXPECT_EQ(h.nextState, 7);
  EXPECT_EQ(h.cueTicks, 80);
  g.claimed = true;
  g.TalkAboutEvent(PSL_TRICKOVER, 7, 80);
  EXPECT_EQ(h.cueTicks, 0) << "a claimed hand does not pause";
}
