// The Crazy Eights rules: what may be played, the special cards of very
// crazy eights, drawing and passing, reshuffling, scoring, and the state
// block as a record.
#include "tests/card/crazy/crazytesting.h"

using namespace crazytest;

namespace {

// Each case is judged by CanPlayCard alone: the cards asked about are not in the hand laid, so
// legality here does not depend on holding them.
TEST_F(CrazyStateTest, LegalityFollowsPenaltySuitAndRank) {
  struct Case {
    const char* upcard;
    int chosenSuit;
    int penalty;
    const char* card;
    bool playable;
  };
  // The suits count clubs 1, diamonds 2, hearts 3, spades 4. So with suit 2 named on 8H the 9D
  // goes and the 9H, though it matches the card itself, does not. A negative penalty is owed for
  // twos and can be answered by another two, not even by an eight; a positive one is being drawn
  // and shuts out the eight as well.
  const Case cases[] = {
      {"5H", -1, 0, "9H", true},   {"5H", -1, 0, "5C", true},  {"5H", -1, 0, "9C", false},
      {"5H", -1, 0, "8C", true},   {"8H", 2, 0, "9D", true},   {"8H", 2, 0, "9H", false},
      {"8H", 2, 0, "8S", true},    {"2H", -1, -2, "2C", true}, {"2H", -1, -2, "8H", false},
      {"2H", -1, -2, "9H", false}, {"QS", -1, 3, "QH", false}, {"QS", -1, 3, "8S", false},
  };
  for (const Case& c : cases) {
    Lay({"AC", "AD"}, c.upcard, "KC KD");
    // Set after Lay, which starts a new game and names an eight's own suit, and would otherwise
    // overwrite the case's values.
    state.block.chosenSuit = c.chosenSuit;
    state.block.penalty = c.penalty;
    EXPECT_EQ(state.CanPlayCard(Card(c.card)), c.playable) << c.card << " on " << c.upcard;
  }
}

TEST_F(CrazyStateTest, AFirstUpcardEightNamesItsOwnSuit) {
  Seat(2);
  state.NewGame();
  // An unshuffled pack deals from its top: one card at a time to the
  // player after the dealer, then the other.
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  CardCode first = deck.GetCard(deck.GetTop());
  CardCode second = deck.GetCard(deck.GetTop() - 1);
  // Read before the deal: the seat to move at this point is the one that gets the pack's top card,
  // the other seat the one beneath it.
  int leader = state.block.currentSeat;
  state.DealFrom(deck);
  ASSERT_TRUE(state.IsValid());
  EXPECT_EQ(state.CountHand(0), 7);
  EXPECT_EQ(state.CountHand(1), 7);
  // 52 cards less two hands of 7 and the upcard leave 37.
  EXPECT_EQ(state.CountDrawableCards(), 37);
  EXPECT_TRUE(HasCardCode(state.block.seats[leader].hand, 52, first));
  EXPECT_TRUE(HasCardCode(state.block.seats[1 - leader].hand, 52, second));
  CardCode up = state.GetUpcard();
  // Whatever the upcard turns out to be, both outcomes are covered: an eight names its own suit,
  // any other card leaves no suit named, which is -1.
  EXPECT_EQ(state.GetChosenSuit(), GetRank(up) == EIGHT ? GetSuit(up) : -1);

  Lay({"9H 9D", "AD"}, "8H", "KC KD");
  EXPECT_EQ(state.GetChosenSuit(), HEARTS);
  EXPECT_TRUE(state.CanPlayCard(Card("9H")));
  EXPECT_FALSE(state.CanPlayCard(Card("9D")));
}

// Four players each answer a two with a two, so the debt grows by two a time and comes back round
// to seat 0, who has no two left.
TEST_F(CrazyStateTest, StackedTwosOweEightAndTheDrawerPlaysOn) {
  Seat(4);
  hooks.settings.gameType = 1;
  // The draw pile's top is its last card, so South will draw 6S first. Ten cards are there so that
  // the eight owed can all be drawn without a reshuffle.
  Lay({"2C 5C", "2D 5D", "2H 5H", "2S 5S"}, "9C", "KC KD KH KS QD QH 6C 6D 6H 6S");
  const int penalties[] = {-2, -4, -6, -8};
  const int messages[] = {4, 5, 6, 7};
  const char* twos[] = {"2C", "2D", "2H", "2S"};
  for (int i = 0; i < 4; ++i) {
    state.PlayCard(Card(twos[i]));
    EXPECT_EQ(state.GetPenalty(), penalties[i]);
    EXPECT_EQ(state.block.message, messages[i]);
    EXPECT_EQ(state.block.event, CRAZY_EVENT_DRAW2);
    EXPECT_EQ(state.block.currentSeat, (i + 1) % 4);
  }
  // South cannot answer: he owes eight cards, draws them and plays on.
  EXPECT_FALSE(state.CanPlayCard(Card("5C")));
  // The first card drawn turns the debt from twos into a countdown: -8 becomes 7, the positive
  // number of cards still to draw, and from then on a two is no answer.
  state.DrawCard();
  EXPECT_EQ(state.GetPenalty(), 7);
  EXPECT_EQ(state.block.message, 15);
  for (int i = 0; i < 7; ++i) state.DrawCard();
  EXPECT_EQ(state.GetPenalty(), 0);
  EXPECT_EQ(state.block.message, 0);
  EXPECT_EQ(state.block.currentSeat, 0);
  // The 5C he kept and the eight drawn make nine.
  EXPECT_EQ(state.CountHand(0), 9);
  EXPECT_TRUE(state.CanPlayCard(Card("5S")));
}

// Unlike the twos, this penalty is positive from the start, so it cannot be passed on, and the
// player who has drawn it loses the turn.
TEST_F(CrazyStateTest, TheQueenOfSpadesCostsFiveCardsAndTheTurn) {
  Seat(3);
  hooks.settings.gameType = 1;
  Lay({"QS 3C", "4D 4H", "5D 5H"}, "9S", "KC KD KH AC AD AH");
  state.PlayCard(Card("QS"));
  EXPECT_EQ(state.GetPenalty(), CRAZY_DRAW5_PENALTY);
  EXPECT_EQ(state.block.message, CRAZY_MSG_DRAW5);
  EXPECT_EQ(state.block.currentSeat, 1);
  const int messages[] = {12, 11, 10, 9, 0};
  for (int message : messages) {
    // Checked before each draw and not after, because the fifth draw clears the penalty and moves
    // the turn on to seat 2.
    EXPECT_EQ(state.block.currentSeat, 1);
    state.DrawCard();
    EXPECT_EQ(state.block.message, message);
  }
  EXPECT_EQ(state.CountHand(1), 7);
  EXPECT_EQ(state.GetPenalty(), 0);
  EXPECT_EQ(state.block.currentSeat, 2);

  // Nothing to draw: the next player is skipped instead.
  Lay({"QS 3C", "4D 4H", "5D 5H"}, "9S", "");
  // Cards do lie under the upcard, but they count as drawable just when reshuffling is on; the
  // assertion makes sure the queen really finds nothing to draw.
  ASSERT_EQ(state.CountDrawableCards(), 0);
  state.PlayCard(Card("QS"));
  EXPECT_EQ(state.GetPenalty(), 0);
  EXPECT_EQ(state.block.currentSeat, 2);
  EXPECT_EQ(state.block.effect, 0);
}

// Seat 0 plays each time, so the seat that moves next shows the effect: the jack passes over seat
// 1 to seat 2, and the king turns play round to seat 3.
TEST_F(CrazyStateTest, JacksSkipAndKingsReverse) {
  hooks.settings.gameType = 1;
  Seat(4);
  Lay({"JC 3C", "4D", "5D", "6D"}, "9C", "KD KH");
  state.PlayCard(Card("JC"));
  EXPECT_EQ(state.block.event, CRAZY_EVENT_SKIP);
  EXPECT_EQ(state.block.eventSeat, 1);
  EXPECT_EQ(state.block.currentSeat, 2);

  Lay({"KC 3C", "4D", "5D", "6D"}, "9C", "QD QH");
  state.PlayCard(Card("KC"));
  EXPECT_EQ(state.block.direction, 1);
  EXPECT_EQ(state.block.currentSeat, 3);
  EXPECT_EQ(state.block.message, CRAZY_MSG_REVERSED);

  // With two players both directions lead to the other seat, so a king passes the turn like an
  // ordinary card.
  Seat(2);
  Lay({"KC 3C", "4D"}, "9C", "QD QH");
  state.PlayCard(Card("KC"));
  EXPECT_EQ(state.block.currentSeat, 1);
}

TEST_F(CrazyStateTest, GoingOutOnASpecialCardHasNoEffect) {
  hooks.settings.gameType = 1;
  Seat(3);
  for (const char* card : {"2C", "JC", "QS", "KC", "8C"}) {
    // The queen of spades needs a spade to go on; the four clubs go on the nine of clubs. Lay
    // starts a new game on each round, so the winner's score does not add up from card to card.
    Lay({card, "4D 4H", "5D 5H"}, GetSuit(Card(card)) == SPADES ? "9S" : "9C", "KD KH");
    state.PlayCard(Card(card));
    EXPECT_TRUE(state.IsHandOver()) << card;
    EXPECT_EQ(state.GetPenalty(), 0) << card;
    EXPECT_EQ(state.block.direction, 0) << card;
    EXPECT_EQ(state.block.currentSeat, 0) << card;
    EXPECT_EQ(state.GetChosenSuit(), -1) << card;
    EXPECT_EQ(state.block.message, CRAZY_MSG_HAND_WON) << card;
    EXPECT_EQ(state.block.event, CRAZY_EVENT_HAND_WON) << card;
    // The winner gets the cards left in the other hands at face value: 4 + 4 + 5 + 5 = 18.
    EXPECT_EQ(state.block.seats[0].score, 4 + 4 + 5 + 5) << card;
  }
}

// Neither hand has a club, a nine or an eight and the draw pile is empty, so both players have to
// pass. The hand ends at the fourth pass, two for each player, and not sooner.
TEST_F(CrazyStateTest, FourPassesBlockTheHandAndNobodyScores) {
  Seat(2);
  Lay({"3D 4D", "5D 6D"}, "9C", "");
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(state.MustCurrentPlayerPass());
    EXPECT_FALSE(state.IsHandOver());
    state.PassTurn();
  }
  EXPECT_TRUE(state.IsHandOver());
  EXPECT_EQ(state.GetHandWinner(), -1);
  EXPECT_EQ(state.block.event, CRAZY_EVENT_HAND_BLOCKED);
  EXPECT_EQ(state.block.eventSeat, -1);
  EXPECT_EQ(state.block.message, 0);
  EXPECT_EQ(state.block.seats[0].score + state.block.seats[1].score, 0);
  EXPECT_FALSE(state.IsGameOver());
}

TEST_F(CrazyStateTest, ReshuffleKeepsTheUpcardAndTakesOnlyTheDiscards) {
  Seat(2);
  hooks.settings.reshuffle = 1;
  Lay({"3D 4D", "5D 6D"}, "9C", "");
  // The index of the top card equals the number of cards beneath it. Here 48 cards are outside the
  // hands, so the top is 47 and 47 can be reshuffled.
  int discards = state.block.discardPileTop;  // below the upcard
  EXPECT_EQ(state.CountDrawableCards(), discards);
  EXPECT_TRUE(state.ReshuffleDiscards());
  EXPECT_EQ(state.GetUpcard(), Card("9C"));
  EXPECT_EQ(state.block.discardPileTop, 0);
  EXPECT_EQ(state.block.drawPileTop + 1, discards);
  EXPECT_TRUE(state.IsValid());
  // The cards held and the upcard must stay out of the new draw pile, or they would be in play
  // twice.
  for (int i = 0; i <= state.block.drawPileTop; ++i)
    for (const char* held : {"3D", "4D", "5D", "6D", "9C"}) EXPECT_NE(state.block.drawPile[i], Card(held));
  // Only the upcard left: nothing to reshuffle, nothing to draw.
  while (state.block.drawPileTop >= 0) state.PopDrawPile();
  EXPECT_EQ(state.CountDrawableCards(), 0);
  EXPECT_FALSE(state.ReshuffleDiscards());
}

TEST_F(CrazyStateTest, TargetZeroEndsTheGameAtTheFirstWonHand) {
  Seat(2);
  Lay({"3C", "5D 6D"}, "9C", "KD");
  EXPECT_FALSE(state.IsGameOver());
  state.PlayCard(Card("3C"));
  EXPECT_TRUE(state.IsGameOver());
  EXPECT_EQ(state.GetGameWinner(), 0);
  EXPECT_TRUE(state.IsGameWinnerHuman());

  // The target is read when the question is asked, so raising it reopens a game that had just been
  // won. The 11 points are the loser's 5D and 6D.
  hooks.settings.targetScore = 100;
  EXPECT_FALSE(state.IsGameOver());  // 11 points of 100
}

TEST_F(CrazyStateTest, TheLastCardsGoingRoundForEverEndTheHandBlocked) {
  // Each holds one suit and no eight; the eights go round and round.
  Seat(4);
  hooks.settings.reshuffle = 1;
  std::string hands[4];
  const char* suits = "CDHS";
  for (int s = 0; s < 4; ++s)
    for (int rank : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}) {
      // Twelve cards to a seat, the eights left out, put 48 cards in the hands. The pack's other
      // four are the eights, one as upcard and three to draw.
      hands[s] += (rank == 1 ? "A" : rank == 11 ? "J" : rank == 12 ? "Q" : rank == 13 ? "K" : std::to_string(rank));
      hands[s] += suits[s];
      hands[s] += ' ';
    }
  Lay({hands[0], hands[1], hands[2], hands[3]}, "8S", "8C 8D 8H");
  state.block.chosenSuit = DIAMONDS;  // South holds none
  int plays = 0;
  // The limit stops the test from running for ever should the hand never be declared blocked.
  while (!state.IsHandOver() && plays < 100000) {
    int seat = state.block.currentSeat;
    CardCode drawn = state.DrawCard();
    // The result is not checked, as on the first turn the upcard lies alone and there is nothing
    // to take. Later this brings the played eights back to be drawn again.
    state.ReshuffleDiscards();
    ASSERT_EQ(GetRank(drawn), EIGHT);
    state.PlayCard(drawn);
    ++plays;
    if (!state.IsHandOver()) state.SetChosenSuit(seat + 1);  // his own suit: the next holds none
  }
  // Each turn draws one card and plays it, so a hand goes 12, 13, 12 and never shrinks further.
  // The first four plays set each seat's lowest count, and STALL_ROUNDS full rounds without a
  // lower one end the hand.
  EXPECT_EQ(plays, 4 + CrazyState::STALL_ROUNDS * 4);  // after each seat's fewest cards
  EXPECT_EQ(state.GetHandWinner(), -1);
  EXPECT_EQ(state.block.event, CRAZY_EVENT_HAND_BLOCKED);
  EXPECT_TRUE(state.IsValid());
}

TEST_F(CrazyStateTest, TheBlockRoundTripsAndAShortOneFails) {
  hooks.settings.gameType = 1;
  Lay({"2C 5C", "2D 5D", "2H", "2S"}, "9C", "KC KD KH KS");
  state.PlayCard(Card("2C"));
  // Values set at two different seats show up a wrong seat size or start in the record.
  state.block.seats[2].namedSuit[3] = 1;
  state.block.seats[1].score = 77;
  std::string bytes = BlockBytes(state);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(CRAZY_STATE_SIZE));
  // A few fields at their places.
  auto int32At = [&](size_t at) {
    // Puts the number together from its lowest byte up. The top byte is made unsigned before the
    // shift, since a value such as -2 would overflow a signed one.
    return static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
  };
  EXPECT_EQ(int32At(20), -2);
  EXPECT_EQ(int32At(248), state.block.discardPileTop);
  EXPECT_EQ(int32At(260), CRAZY_EVENT_DRAW2);
  // The seats start at byte 284 and take 156 bytes each, so seat 1's score is at 284 + 156 + 104 =
  // 544.
  EXPECT_EQ(int32At(284 + 156 + 104), 77);
  EXPECT_EQ(bytes[284 + 2 * 156 + 124 + 3], 1);

  CrazyHooks otherHooks;
  CrazyState copy(otherHooks, random);
  RecordStream in(bytes);
  copy.Sync(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(BlockBytes(copy), bytes);
  EXPECT_TRUE(copy.IsValid());

  // 600 bytes end four bytes into seat 2, which starts at 284 + 2 * 156 = 596.
  const std::string shortBytes = bytes.substr(0, 600);
  RecordStream shortIn(shortBytes);
  copy.Sync(shortIn);
  EXPECT_TRUE(shortIn.Failed());
}

TEST_F(CrazyStateTest, ABrokenBlockFailsTheCheck) {
  Lay({"2C 5C", "2D 5D", "2H", "2S"}, "9C", "KC KD KH KS");
  ASSERT_TRUE(state.IsValid());
  struct Breakage {
    const char* what;
    void (*apply)(CrazyStateBlock&);
  };
  // Each entry breaks the good block in one place, mostly just past a limit: piles index 0 to 51,
  // seats 0 to 3, suits end at 4, ranks at 13, and a debt for twos is even.
  const Breakage breakages[] = {
      {"a card twice", [](CrazyStateBlock& b) { b.seats[0].hand[1] = b.seats[0].hand[0]; }},
      {"a card lost", [](CrazyStateBlock& b) { b.seats[3].hand[0] = EMPTY_CARD; }},
      {"a card after a gap", [](CrazyStateBlock& b) { b.seats[0].hand[5] = MakeCard(5, 1); }},
      {"no such card", [](CrazyStateBlock& b) { b.drawPile[0] = MakeCard(14, 1); }},
      {"pile top past the pile", [](CrazyStateBlock& b) { b.drawPileTop = 52; }},
      {"current seat 4", [](CrazyStateBlock& b) { b.currentSeat = 4; }},
      {"chosen suit 5", [](CrazyStateBlock& b) { b.chosenSuit = 5; }},
      {"penalty 3 by twos", [](CrazyStateBlock& b) { b.penalty = -3; }},
      {"penalty 106", [](CrazyStateBlock& b) { b.penalty = 106; }},
      {"direction 2", [](CrazyStateBlock& b) { b.direction = 2; }},
      {"event 9", [](CrazyStateBlock& b) { b.event = 9; }},
      {"message 18", [](CrazyStateBlock& b) { b.message = 18; }},
      {"cards before the deal", [](CrazyStateBlock& b) { b.drawPileTop = b.discardPileTop = -1; }},
  };
  CrazyStateBlock good = state.block;
  for (const Breakage& br : breakages) {
    // Put back each time, so that one breakage cannot hide behind the one before.
    state.block = good;
    br.apply(state.block);
    EXPECT_FALSE(state.IsValid()) << br.what;
  }
  // Called on the last broken block: a new hand has to clear it, after which empty piles are valid
  // because the hands are empty too.
  state.NewHand();
  EXPECT_TRUE(state.IsValid()) << "nothing dealt yet";
}

}  // namespace
