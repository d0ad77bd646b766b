// Pinochle's trick rules: legal plays and their reasons, which card wins,
// the counters of a whole pack, the claim, and the trick's end.
#include <gtest/gtest.h>

#include "tests/card/pinochle/pinochletesting.h"

namespace {

// Covers a trick from the choice of a card to its collection: which plays are legal and why not,
// which card wins, how counters add up, and when the leader may claim the rest. Tests hand out
// real cards with Give, put them on the table with Play, and then question the game or run the
// steps that end the trick. PlayTurn ties these together, since it offers the claim, waits for a
// person or sends a computer's legal card as a move through the hooks.
struct LegalCase {
  const char* what;
  int type;
  const char* before;  // the cards played from the leader (seat 0) on
  const char* hand;    // the hand of the seat to play next
  const char* card;
  bool legal;
  int reason;
};

}  // namespace

// Hearts are trump. Reasons run 0 follow suit, 1 beat the led suit, 2 play trump, 3 beat the trump
// on the table; a legal card reports 0 too, so the reason means something only with a refusal.
// Example: after 10S KH a hand of 9H AH 9C is void in spades, and since AH beats KH the 9H is
// refused with 3. Without AH the same 9H is legal.
TEST_F(PinochleTest, LegalPlaysAndTheirReasons) {
  const LegalCase cases[] = {
      {"the leader leads anything", 1, "", "9S KH", "9S", true, 0},
      {"follow suit", 1, "AS", "9S 10H", "10H", false, 0},
      {"beat the led suit", 1, "10S", "9S AS KH", "9S", false, 1},
      {"the beating card", 1, "10S", "9S AS", "AS", true, 0},
      {"a low card when none beats", 1, "AS", "9S 10S", "9S", true, 0},
      {"an equal ace need not beat", 2, "AS", "AS 10S", "10S", true, 0},
      {"a trumped trick needs no beating", 1, "10S KH", "9S AS", "9S", true, 0},
      {"void: trump", 1, "10S", "KH 9C", "9C", false, 2},
      {"void without trump: anything", 1, "10S", "9C JD", "9C", true, 0},
      {"void: trump even when partner wins", 1, "AS 9S", "9H 9C", "9C", false, 2},
      {"over-trump when able", 1, "10S KH", "9H AH 9C", "9H", false, 3},
      {"under-trump when unable", 1, "10S KH", "9H 9C", "9H", true, 0},
      {"a trump lead must be beaten", 3, "10H", "9H AH", "9H", false, 1},
      {"two-hand: a plain lead need not be beaten", 5, "10S", "9S AS", "9S", true, 0},
      {"two-hand: a trump lead must be beaten", 5, "10H", "9H AH", "9H", false, 1},
      {"two-hand: follow suit", 5, "AS", "9S 10H", "10H", false, 0},
      {"two-hand: trump when void", 5, "AS", "9H 9C", "9C", false, 2},
  };
  for (const LegalCase& c : cases) {
    Start(c.type, HEARTS);
    const int n = game.GetNumberOfPlayers();
    const auto before = cardtest::Cards(c.before);
    int seat = 0;
    // Each seat is given just the card it plays, so its hand is empty again. The loop leaves seat
    // at the next one to play, which gets the hand in question.
    for (size_t i = 0; i < before.size(); ++i, seat = game.GetNextSeat(seat)) {
      char text[8];
      FormatCardCode(text, GetRank(before[i]), GetSuit(before[i]), false);
      Give(seat, text);
      Play(seat, text);
    }
    ASSERT_LT(seat, n);
    Give(seat, c.hand);
    // Starting at -1 shows that IsLegalPlay sets the reason even for a legal card, where 0 is
    // expected.
    int16_t reason = -1;
    EXPECT_EQ(game.IsLegalPlay(Card(seat, c.card), reason), c.legal) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

TEST_F(PinochleTest, TheTwoHandStockPhaseIsFreeAndTheRulesHoldFromTrick13) {
  Start(PGT_TWOHANDPINOCHLE);
  game.trickNumber = 12;
  EXPECT_FALSE(game.PlayIsRestricted());
  game.trickNumber = 13;
  EXPECT_TRUE(game.PlayIsRestricted());
  Start(PGT_TEAMAUCTION);
  EXPECT_TRUE(game.PlayIsRestricted());
}

// The question is whether the first card beats the second, with the first taken as already winning
// or not by the led suit. Equal cards beat each other in neither direction, and neither do two
// side cards such as AC and 10D when spades were led.
TEST_F(PinochleTest, CardBeatsWithTrumpAndTheLedSuit) {
  Start(PGT_TEAMAUCTION, HEARTS);
  // A spade must be on the table first, because the led suit decides between 10S and AC: the ten
  // wins although the ace ranks higher.
  Give(0, "KS");
  Play(0, "KS");
  Give(1, "KH AS AS 9H AC 10D AH AH 10S");
  struct Case {
    const char *first, *second;
    int firstCopy, secondCopy;
    bool beats;
  };
  const Case cases[] = {
      {"KH", "AS", 0, 0, true},  {"AS", "KH", 0, 0, false}, {"AS", "10S", 0, 0, true}, {"10S", "AS", 0, 0, false},
      {"AS", "AS", 0, 1, false}, {"AS", "AS", 1, 0, false}, {"AC", "10S", 0, 0, false}, {"10S", "AC", 0, 0, true},
      {"AC", "10D", 0, 0, false}, {"10D", "AC", 0, 0, false}, {"AH", "AH", 0, 1, false}, {"AH", "9H", 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game.CardBeats(Card(1, c.first, c.firstCopy), Card(1, c.second, c.secondCopy)), c.beats)
        << c.first << " over " << c.second;
}

// Seats 2 and 3 both play an ace of spades, and seat 2 keeps the trick because an equal card does
// not beat it. Seat 0 is its partner, seat 1 is not.
TEST_F(PinochleTest, OfTwoEqualWinnersTheFirstPlayedTakesTheTrick) {
  Start(PGT_DOUBLEPACK, HEARTS);
  game.leader = 1;
  Give(1, "10S");
  Give(2, "AS");
  Give(3, "AS");
  Give(0, "KS");
  Play(1, "10S");
  Play(2, "AS");
  Play(3, "AS");
  Play(0, "KS");
  EXPECT_EQ(game.GetTrickWinner(), game.players[2].get());
  EXPECT_TRUE(game.players[0]->IsPartnerWinning());
  EXPECT_FALSE(game.players[1]->IsPartnerWinning());
  EXPECT_EQ(game.GetHighestLedValue(), 6);
  EXPECT_FALSE(game.IsTrickTrumped());
  EXPECT_FALSE(game.IsLedCardTrump());
  EXPECT_TRUE(game.AllCardsPlayed());
}

// The total does not depend on who wins which trick, so the pack can be played in its stored order
// and must still come to 250, or 500 for the double pack.
TEST_F(PinochleTest, AWholePacksCountersWithTheLastTrick) {
  struct Case {
    int type, counters;
  };
  for (const Case& c : {Case{PGT_TEAMAUCTION, 250}, Case{PGT_DOUBLEPACK, 500}, Case{PGT_TEAMPINOCHLE, 250},
                        Case{PGT_FOURHANDPINOCHLE, 250}, Case{PGT_TWOHANDPINOCHLE, 250}}) {
    Start(c.type, SPADES);
    game.deck->SetTopCard(-1);  // the stock is used up: no draws
    const int n = game.GetNumberOfPlayers();
    int next = 0;
    for (int trick = 1; trick <= game.GetNumberOfTricks(); ++trick) {
      // Read anew for each trick, because EndTrick makes the winner the next leader.
      int seat = game.leader;
      for (int i = 0; i < n; ++i, seat = game.GetNextSeat(seat)) {
        // The hand never holds more than this one card, so no rule of play can stand against it.
        PinochleCard* card = game.deck->At(next++);
        card->owner = game.players[seat].get();
        game.players[seat]->hand->AddSorted(card);
        game.players[seat]->PlayCard(card);
      }
      // The order matters: the trick is credited while its cards are still on the table, EndTrick
      // names the winner, and only then are the cards collected to that winner.
      game.CreditTrick();
      game.EndTrick();
      if (c.type == PGT_TWOHANDPINOCHLE) game.CollectTwoHandTrick();
      else game.CollectTrick();
    }
    EXPECT_EQ(next, game.GetDeckSize());
    int total = 0;
    if (game.IsPartnershipGame()) {
      EXPECT_EQ(game.players[0]->counters, game.players[2]->counters) << c.type;
      EXPECT_EQ(game.players[1]->counters, game.players[3]->counters) << c.type;
      // Partners hold equal counters, the side's sum, so one seat from each side is added. Adding
      // all four would count the pack twice.
      total = game.players[0]->counters + game.players[1]->counters;
    } else {
      for (int s = 0; s < n; ++s) total += game.players[s]->counters;
    }
    EXPECT_EQ(total, c.counters) << c.type;
    EXPECT_EQ(game.playedPile->Count(), 0) << "the hand's end empties the pile";
    // No total has reached its target, so closing the standings leads to the second hand instead
    // of a new game.
    game.EndHand(3);  // the standings closed
    EXPECT_EQ(hooks.nextState, 1);
    EXPECT_EQ(game.handNumber, 2);
  }
}

// Seat 2's nine of trump takes the spade trick. EndTrick moves the lead there and keeps the old
// leader; CollectTrick then clears the table and raises the trick number.
TEST_F(PinochleTest, EndAndCollectATrick) {
  Start(PGT_TEAMAUCTION, HEARTS);
  game.trickNumber = 3;
  const char* cards[] = {"9S", "10S", "9H", "KS"};
  for (int s = 0; s < 4; ++s) {
    Give(s, cards[s]);
    Play(s, cards[s]);
  }
  game.EndTrick();
  EXPECT_EQ(game.saveWinner, game.players[2].get());
  EXPECT_EQ(game.leader, 2);
  EXPECT_EQ(game.previousLeader, 0);
  game.CollectTrick();
  EXPECT_EQ(game.trickNumber, 4);
  EXPECT_EQ(game.playedPile->Count(), 4);
  EXPECT_EQ(game.playedPile->At(0)->suit, HEARTS) << "collected from the winner on";
  EXPECT_EQ(game.players[2]->cardPlayed, nullptr);
  EXPECT_EQ(game.players[2]->lastCard, MakePinochleCode(NINE, HEARTS));
  EXPECT_EQ(hooks.nextState, 7);
}

namespace {

struct ClaimCase {
  int type, trick;
  bool claims;
};

}  // namespace

// The window opens seven tricks before the last and shuts before the last itself: 5 to 11 of 12,
// 13 to 19 of 20, and 17 to 23 of 24.
TEST_F(PinochleTest, TheClaimWindows) {
  const ClaimCase cases[] = {{1, 4, false},  {1, 5, true},  {1, 11, true},  {1, 12, false},
                             {2, 12, false}, {2, 13, true}, {2, 19, true},  {2, 20, false},
                             {5, 16, false}, {5, 17, true}, {5, 23, true},  {5, 24, false}};
  for (const ClaimCase& c : cases) {
    Start(c.type, HEARTS);
    Give(0, "AH AS");
    Give(1, "AS 10C");  // an equal ace elsewhere still lets the claim stand
    game.trickNumber = static_cast<int16_t>(c.trick);
    EXPECT_EQ(game.CanClaimTricks(0), c.claims) << c.type << " trick " << c.trick;
  }
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(0, "AH AS");
  Give(1, "AS 10C");
  // Trick 8 lies inside the window, so the refusals that follow come from the other conditions:
  // who leads, and whether a card elsewhere beats one of the leader's.
  game.trickNumber = 8;
  EXPECT_FALSE(game.CanClaimTricks(1)) << "not the leader";
  Give(2, "KS");
  EXPECT_TRUE(game.CanClaimTricks(0));
  Give(0, "QS");
  EXPECT_FALSE(game.CanClaimTricks(0)) << "the ace of spades elsewhere takes the queen";
  hooks.GetSettings().finishEarly = 0;
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(0, "AH");
  game.trickNumber = 8;
  EXPECT_FALSE(game.CanClaimTricks(0)) << "finish early is off";
}

TEST_F(PinochleTest, TheClaimIsOfferedOnceAndPlaysTheHandOut) {
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(0, "AH AS");
  Give(1, "9C 9D");
  Give(2, "9C 9D");
  Give(3, "10C 10D");
  game.trickNumber = 11;
  game.PlayTurn(true);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "SID_GENERIC_CLAIMTRICKS");
  EXPECT_TRUE(game.claimed);
  ASSERT_EQ(hooks.moves.size(), 1u) << "the claimed hand's first card";
  EXPECT_EQ(hooks.moves[0].value, MakePinochleCode(ACEHIGH, HEARTS));
  ASSERT_NE(game.players[0]->cardPlayed, nullptr) << "the move put the card to the trick";
  EXPECT_EQ(game.players[0]->hand->Count(), 1);
  // Takes the card off the table and withdraws the claim, so the same seat could be asked again in
  // the same hand. The offer is not repeated, and the game waits for the person's card.
  game.players[0]->cardPlayed = nullptr;
  game.claimed = false;
  game.PlayTurn(true);
  EXPECT_EQ(hooks.messages.size(), 1u) << "never twice";
  EXPECT_TRUE(game.waitingForHuman);

  // A computer leader claims with a message.
  hooks.messages.clear();
  Start(PGT_TEAMAUCTION, HEARTS);
  // With a computer leading, the claim is announced instead of asked.
  game.leader = game.currentPlayer = 1;
  Give(1, "AH AS");
  Give(0, "9C 9D");
  game.trickNumber = 10;
  game.PlayTurn(true);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "SID_CARD_AICLAIMTRICKS_FORMAT");
  EXPECT_TRUE(game.claimed);
}

TEST_F(PinochleTest, AComputerPlaysItsFirstLegalCard) {
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(0, "10S");
  Play(0, "10S");
  game.currentPlayer = 1;
  // Seat 1 must follow the ten of spades and can beat it, so KH, 9D and 9S are all refused and AS
  // is the one legal card. The move carries its place in the sorted hand, 3, along with its code.
  Give(1, "9D KH 9S AS");
  game.PlayTurn(true);
  EXPECT_EQ(hooks.nextState, 13) << "after its pause";
  game.PlayTurn(false);
  ASSERT_EQ(hooks.moves.size(), 1u);
  EXPECT_EQ(hooks.moves[0].type, GMPI_PLAY);
  EXPECT_EQ(hooks.moves[0].seat, 1);
  EXPECT_EQ(hooks.moves[0].value, MakePinochleCode(ACEHIGH, SPADES));
  EXPECT_EQ(hooks.moves[0].index, 3);
}

TEST_F(PinochleTest, ARefusedPlayShowsItsReasonText) {
  Start(PGT_TEAMAUCTION);
  // Five reasons are tried but four texts expected: reason 4 has none and shows nothing.
  for (int reason = 0; reason < 5; ++reason) game.ShowInvalidPlay(reason);
  const std::vector<std::string> expected = {"SID_PINOCHLE_MUSTFOLLOWSUIT", "SID_PINOCHLE_MUSTBEAT",
                                             "SID_PINOCHLE_MUSTPLAYTRUMP", "SID_PINOCHLE_MUSTBEATTRUMP"};
  EXPECT_EQ(hooks.messages, expected);
}
