// Rummy's rules: the deal, which discards a seat may take, meld checks and
// points, taking moves back, the hand's reckoning, the comment events, and
// the turn that makes more moves than its list keeps.
#include <cstring>
#include <memory>

#include "tests/card/rummy/rummytesting.h"

namespace {

using rummytest::Asserts;
using rummytest::Table;

// Runs two hands in a row so that each seat deals once. The counts add up to the whole deck: 13 +
// 13 in the hands, 25 in the stock and 1 starter on the pile make 52.
TEST_F(Table, TheDealGivesThirteenEachTheStarterAndTheFirstTurnToTheNonDealer) {
  for (int hand = 0; hand < 2; ++hand) {
    // Read before the deal, because NewHand at the end of the loop changes it. With two seats, 1 -
    // dealer is the other one.
    const int dealer = state.block.dealer;
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &random);
    state.DealFrom(deck);
    EXPECT_EQ(HandCount(0), 13);
    EXPECT_EQ(HandCount(1), 13);
    EXPECT_EQ(CountRummyCards(state.block.stock, RUMMY_DECK_SIZE), 25);
    EXPECT_EQ(CountRummyCards(state.block.discards, RUMMY_DECK_SIZE), 1);
    EXPECT_EQ(state.block.discards[0], state.block.starter);
    EXPECT_EQ(state.block.currentSeat, 1 - dealer);
    EXPECT_TRUE(state.block.IsValid());
    state.NewHand();
    EXPECT_EQ(state.block.dealer, 1 - dealer) << "the dealer alternates";
  }
}

// An ace may sit below a 2 or above a king, but a run can't pass through it: A-2-3 and Q-K-A hold,
// K-A-2 doesn't. Two cards are neither a run nor a set.
TEST_F(Table, RunsAndSets) {
  struct Case {
    const char* cards;
    bool run, set;
  } cases[] = {
      {"AH 2H 3H", true, false},  {"QS KS AS", true, false},   {"KD AD 2D", false, false},
      {"4C 5C 6C 7C", true, false}, {"4C 5C 7C", false, false}, {"4C 5D 6C", false, false},
      {"4C 5C", false, false},    {"8C 8D 8H", false, true},   {"8C 8D 8H 8S", false, true},
      {"8C 8D", false, false},    {"2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS", true, false},
  };
  for (const Case& c : cases) {
    CardCode cards[RUMMY_MELD_SIZE];
    cardtest::Fill(cards, RUMMY_MELD_SIZE, c.cards);
    EXPECT_EQ(RummyState::IsValidRun(cards), c.run) << c.cards;
    EXPECT_EQ(RummyState::IsValidSet(cards), c.set) << c.cards;
  }
}

// Laying the cards one by one on an empty meld: each card's points.
TEST_F(Table, MeldPoints) {
  // Points expected per card in laying order. Nothing scores until the third card makes the meld
  // whole, and that card gets the sum: three eights give 24, then the fourth gives 8. With
  // lowCardsFive each eight counts 5, so 15 and then 5. Tens and court cards stay at 10.
  struct Case {
    const char* cards;
    bool lowCardsFive;
    std::vector<int> points;
  } cases[] = {
      {"8C 8D 8H 8S", false, {0, 0, 24, 8}}, {"8C 8D 8H 8S", true, {0, 0, 15, 5}},
      {"AH 2H 3H", false, {0, 0, 6}},         {"AH 2H 3H", true, {0, 0, 15}},
      {"QS KS AS", false, {0, 0, 35}},        {"10D JD QD", true, {0, 0, 30}},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp once for the test. Each case needs it again, since
    // before starts at 0 and so relies on a gameTotal of 0.
    SetUp();
    hooks.settings.lowCardsFive = c.lowCardsFive;
    Lay(c.cards, "", "");
    int before = 0;
    for (size_t i = 0; i < c.points.size(); ++i) {
      state.MeldCard(0, cardtest::Cards(c.cards)[i]);
      // gameTotal is a running sum, so the difference from the previous step is what this one card
      // earned. The move list must record the same figure, because undoing takes it off again.
      EXPECT_EQ(state.block.seat[0].gameTotal - before, c.points[i]) << c.cards << " card " << i;
      EXPECT_EQ(state.block.turnMoves.moves[i].points, c.points[i]);
      before = state.block.seat[0].gameTotal;
    }
  }
  hooks.settings.lowCardsFive = 0;
  // EMPTY_CARD ends the hand. An ace held counts 15 even though the same ace scores 1 in a melded
  // A-2-3.
  CardCode ace[2] = {C("AH"), EMPTY_CARD};
  EXPECT_EQ(state.SumCardValues(ace), 15) << "an ace left in a hand";
  hooks.settings.lowCardsFive = 1;
  EXPECT_EQ(state.GetCardValue(C("7C")), 5);
  EXPECT_EQ(state.GetCardValue(C("10C")), 10);
}

// takeDis, one fixture per way a take is allowed, and the takes it refuses.
TEST_F(Table, WhichDiscardsASeatMayTake) {
  // The pile is written from the bottom up, so the last card is its top. A take brings the cards
  // above it too, and those count towards its use: with 7H in hand, taking 7C from 7C 3D 7S also
  // brings 7S, which makes three sevens.
  struct Case {
    const char* why;
    bool topOptional;
    const char* south;
    const char* meld;
    const char* pile;
    const char* take;
    bool allowed;
  } cases[] = {
      {"1: the top card alone, no obligation", true, "", "", "9C 2D", "2D", true},
      {"1: not with the top card to be melded", false, "", "", "9C 2D", "2D", false},
      {"1: not a deeper card", true, "", "", "9C 2D", "9C", false},
      {"2: three of the rank with the cards taken", false, "7H", "", "7C 3D 7S", "7C", true},
      {"3: a set of the rank on the table", false, "", "7H 7S 7D", "7C", "7C", true},
      {"4: below a run", false, "", "5H 6H 7H", "4H", "4H", true},
      {"5: above a run", false, "", "5H 6H 7H", "8H", "8H", true},
      {"6: the next two in hand", false, "5H 6H", "", "4H", "4H", true},
      {"7: one each side in hand", false, "3H 5H", "", "4H", "4H", true},
      {"8: the two below in hand", false, "2H 3H", "", "4H", "4H", true},
      {"9: with the next card below a run", false, "5H", "6H 7H 8H", "4H", "4H", true},
      {"10: with the card below above a run", false, "9H", "6H 7H 8H", "10H", "10H", true},
      {"no use", false, "4C 9H", "", "4H", "4H", false},
      {"4-5-6: a 7 of the suit", false, "", "4D 5D 6D", "7D", "7D", true},
      {"4-5-6: a 3 of the suit", false, "", "4D 5D 6D", "3D", "3D", true},
      {"4-5-6: not a 7 of another suit", false, "", "4D 5D 6D", "7C", "7C", false},
      {"an ace below 2-3-4", false, "", "2S 3S 4S", "AS", "AS", true},
      {"an ace above J-Q-K", false, "", "JS QS KS", "AS", "AS", true},
      {"never a king onto A-2-3", false, "", "AD 2D 3D", "KD", "KD", false},
  };
  for (const Case& c : cases) {
    SetUp();
    // The table's flag is the reverse of the setting: topOptional true means the top card need not
    // be melded.
    hooks.settings.topCardMustBeMelded = c.topOptional ? 0 : 1;
    Lay(c.south, "", c.pile);
    if (*c.meld) Meld(0, c.meld);
    EXPECT_EQ(state.CanTakeDiscardAt(C(c.take)), c.allowed) << c.why;
  }
  EXPECT_EQ(Asserts(), 0);
  CardCode run[RUMMY_MELD_SIZE];
  cardtest::Fill(run, RUMMY_MELD_SIZE, "AD 2D 3D");
  // The ace that opens A-2-3 is low, so the king can't join it at either end, while the 4 extends
  // it upwards.
  EXPECT_FALSE(RummyState::CanLayOffOn(run, C("KD")));
  EXPECT_TRUE(RummyState::CanLayOffOn(run, C("4D")));
}

// The take is allowed because 4H joins 5H 6H in hand. It lifts 4H, 9S and KD, three cards, and
// leaves only 2C on the pile.
TEST_F(Table, ATakeBringsEveryCardAboveAndTheCardMustBeMelded) {
  Lay("5H 6H", "2S", "2C 4H 9S KD", "3C");
  state.TakeDiscards(0, C("4H"));
  EXPECT_EQ(HandText(0), "5H 6H 4H 9S KD");
  EXPECT_EQ(Text(state.block.discards, RUMMY_DECK_SIZE), "2C");
  EXPECT_EQ(state.block.seat[0].mustMeldCard, C("4H"));
  EXPECT_EQ(state.block.seat[0].discardsTaken, 3);
  // Switching the option off frees only a take of the top card alone. Three cards were taken here,
  // so the duty to meld 4H stands.
  hooks.settings.topCardMustBeMelded = 0;
  EXPECT_FALSE(state.IsMustMeldSatisfied()) << "more than one card taken";
  state.MeldCard(0, C("4H"));
  state.MeldCard(0, C("5H"));
  state.MeldCard(0, C("6H"));
  EXPECT_TRUE(state.IsMustMeldSatisfied());
}

// The take has no use: 4H and 9S would join 4C and 9H, giving two pairs but neither three of a
// rank nor a run.
TEST_F(Table, ARefusedTakeMovesNothingAndSaysWhy) {
  Lay("4C 9H", "2S", "2C 4H 9S");
  // A copy by value, so later changes to state.block don't reach it.
  const RummyBlock before = state.block;
  state.TakeDiscards(0, C("4H"));
  EXPECT_EQ(std::memcmp(&before.discards, &state.block.discards, sizeof before.discards), 0);
  EXPECT_EQ(HandText(0), "4C 9H");
  // ASSERT rather than EXPECT, because the next line reads the first message and must not run on
  // an empty list.
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "SID_RUMMY_TITLE4 SID_RUMMY_MESSAGE4");
  hooks.settings.showRuleMessages = 0;
  state.TakeDiscards(0, C("4H"));
  EXPECT_EQ(hooks.messages.size(), 1u) << "silent without rule messages";
}

// The third eight scored 3 x 8 = 24 for the whole set, so taking back that one move removes all
// 24, although 8C and 8D stay on the table.
TEST_F(Table, UndoTakesTheLastMoveBack) {
  Lay("3D 8C 8D 8H", "", "2C");
  state.MeldCard(0, C("8C"));
  state.MeldCard(0, C("8D"));
  state.MeldCard(0, C("8H"));
  EXPECT_EQ(state.block.seat[0].gameTotal, 24);
  EXPECT_TRUE(state.CanUndo(0));
  state.UndoLastMove();
  EXPECT_EQ(state.block.seat[0].gameTotal, 0);
  EXPECT_EQ(state.block.seat[0].handMeldPoints, 0);
  EXPECT_EQ(HandText(0), "3D 8H");
  EXPECT_EQ(Text(state.GetMeld(0), RUMMY_MELD_SIZE), "8C 8D");
  // The card is back in the hand, but the opponent has seen it, so undoing must not remove it from
  // knownCards.
  EXPECT_TRUE(HasCardCode(state.block.seat[0].knownCards, RUMMY_FULL_HAND_SIZE, C("8H"))) << "seen on the table";
  EXPECT_FALSE(state.CanUndo(1)) << "the computer takes nothing back";
}

// The stock is drawn from its end, so 10C comes first. Laying 9C and 10C on the run scores 9 + 10
// = 19. Undoing the turn returns both cards and the points but not the draw, or a seat could look
// at a stock card and put it back.
TEST_F(Table, UndoTurnKeepsADrawnStockCardAndGivesBackADiscardTake) {
  Lay("3D 9C", "2S", "2C", "KC QS 10C");
  Meld(0, "6C 7C 8C");
  state.DrawFromStock(0);
  state.MeldCard(0, C("9C"));
  state.MeldCard(0, C("10C"));
  EXPECT_EQ(state.block.seat[0].gameTotal, 19);
  state.UndoTurn();
  EXPECT_EQ(HandText(0), "3D 9C 10C") << "the drawn card stays";
  EXPECT_EQ(Text(state.block.stock, RUMMY_DECK_SIZE), "KC QS");
  EXPECT_EQ(Text(state.GetMeld(0), RUMMY_MELD_SIZE), "6C 7C 8C");
  EXPECT_EQ(state.block.seat[0].gameTotal, 0);
  EXPECT_TRUE(state.block.seat[0].hasDrawn);

  // The second half takes from the pile instead. Those cards were open to both seats, so the whole
  // take is reversed and hasDrawn is cleared.
  SetUp();
  Lay("5H 6H", "2S", "2C 4H", "KC");
  state.TakeDiscards(0, C("4H"));
  state.MeldCard(0, C("4H"));
  state.UndoTurn();
  EXPECT_EQ(Text(state.block.discards, RUMMY_DECK_SIZE), "2C 4H");
  EXPECT_EQ(HandText(0), "5H 6H");
  EXPECT_FALSE(state.block.seat[0].hasDrawn) << "it may draw again";
}

// The hand's reckoning: seat 0's and seat 1's hands, meld points and totals
// before it, the option, and what it gives.
TEST_F(Table, TheHandsReckoning) {
  // The expected total is the old one plus bonus minus penalty. In the pass case KC 2D costs seat
  // 0 10 + 2 = 12, giving 88, and AS costs seat 1 15, giving 75. When a seat goes out, winnerAdds
  // decides whether the cards left raise the winner's total or lower the loser's.
  struct Case {
    const char* why;
    const char* south;
    const char* north;
    int melds[2];
    int totals[2];
    bool winnerAdds;
    int bonus[2], penalty[2], after[2];
    int handWinner, gameWinner;
  } cases[] = {
      {"a pass: both pay", "KC 2D", "AS", {30, 20}, {100, 90}, true, {0, 0}, {12, 15}, {88, 75}, 0, -1},
      {"seat 1 out, winner adds", "KC 2D", "", {10, 40}, {10, 40}, true, {0, 12}, {0, 0}, {10, 52}, 1, -1},
      {"seat 1 out, loser pays", "KC 2D", "", {10, 40}, {10, 40}, false, {0, 0}, {12, 0}, {-2, 40}, 1, -1},
      {"seat 0 out, winner adds", "", "AS", {5, 30}, {5, 30}, true, {15, 0}, {0, 0}, {20, 30}, 1, -1},
      {"seat 0 out, loser pays", "", "AS", {5, 30}, {5, 30}, false, {0, 0}, {0, 15}, {5, 15}, 1, -1},
      {"510 beats 505", "", "2C", {0, 0}, {508, 505}, true, {2, 0}, {0, 0}, {510, 505}, 0, 0},
      {"510 and 510 play on", "", "2C", {0, 0}, {508, 510}, true, {2, 0}, {0, 0}, {510, 510}, 0, -1},
      {"480 and 495 play on", "", "2C", {0, 0}, {478, 495}, true, {2, 0}, {0, 0}, {480, 495}, 0, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    hooks.settings.winnerAddsPoints = c.winnerAdds;
    Lay(c.south, c.north, "3H");
    for (int s = 0; s < 2; ++s) {
      state.block.seat[s].handMeldPoints = c.melds[s];
      state.block.seat[s].gameTotal = c.totals[s];
      state.block.seat[s].previousTotal = c.totals[s] - c.melds[s];
    }
    // If both seats still hold cards, nobody has gone out, so a pass is needed for IsHandOver to
    // be true.
    if (*c.south && *c.north) state.block.seat[0].hasPassed = 1;
    ASSERT_TRUE(state.IsHandOver()) << c.why;
    state.ComputeScores();
    const RummyScores& r = state.block.scores;
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(r.seat[s].bonus, c.bonus[s]) << c.why << " seat " << s;
      EXPECT_EQ(r.seat[s].penalty, c.penalty[s]) << c.why << " seat " << s;
      EXPECT_EQ(r.seat[s].total, c.after[s]) << c.why << " seat " << s;
      EXPECT_EQ(r.bonusTo[s], c.bonus[s] > 0);
      EXPECT_EQ(r.penaltyTo[s], c.penalty[s] > 0);
    }
    // The hand goes to the better result of this hand, not to the seat that went out or the one
    // leading the game. Seat 0 goes out with 5 + 15 = 20 and still loses to 30, while at 480 to
    // 495 it wins the hand with 2 to 0. The game has no winner on a tie, even at 510 each.
    EXPECT_EQ(state.GetHandWinner(), c.handWinner) << c.why;
    EXPECT_EQ(state.GetGameWinner(), c.gameWinner) << c.why;
    EXPECT_EQ(state.IsGameOver(), c.gameWinner >= 0) << c.why;
    state.CommitScores();
    EXPECT_EQ(state.block.seat[0].previousTotal, c.after[0]);
    EXPECT_EQ(state.block.seat[1].gameTotal, c.after[1]);
  }
  EXPECT_EQ(Asserts(), 0);
  // ResetScores makes a new reckoning possible. The first call uses it up, and the second one
  // raises the assert.
  state.ResetScores();
  state.ComputeScores();
  state.ComputeScores();
  EXPECT_EQ(Asserts(), 1) << "the reckoning runs once a hand";
}

// The third ace is also worth more than ten points, yet the ace event is the one left pending, so
// it goes before the big move event.
TEST_F(Table, ThreeAcesOnAMeldRaiseTheAceEventOnceATurn) {
  Lay("AC AD AH AS 5C", "", "2C");
  state.MeldCard(0, C("AC"));
  state.MeldCard(0, C("AD"));
  EXPECT_EQ(state.block.pendingEvent, RUMMY_EVENT_NONE);
  state.MeldCard(0, C("AH"));
  EXPECT_EQ(state.block.pendingEvent, RUMMY_EVENT_ACE_SET);
  EXPECT_EQ(state.block.eventSeat, 0);
  // Cleared by hand so that the event raised by the fourth ace can be told apart from the one
  // before.
  state.block.pendingEvent = RUMMY_EVENT_NONE;
  state.MeldCard(0, C("AS"));
  EXPECT_EQ(hooks.sounds, std::vector<int>{RUMMY_ACE_SET_SOUND}) << "once a turn";
  EXPECT_EQ(state.block.pendingEvent, RUMMY_EVENT_BIG_MOVE) << "the fourth ace is worth 15";
}

// QS KS were on the table before the turn, so the ace that completes the run scores only its own
// 15, not 35. The 9D scores 9, which stays under the limit and raises nothing.
TEST_F(Table, AMoveWorthMoreThanTenRaisesEventFive) {
  Lay("AS 9D", "", "2C", "", 0);
  Meld(0, "QS KS");
  Meld(1, "6D 7D 8D");
  state.MeldCard(1, C("9D"));
  EXPECT_EQ(state.block.pendingEvent, RUMMY_EVENT_NONE);
  state.MeldCard(0, C("AS"));
  EXPECT_EQ(state.block.turnMoves.moves[1].points, 15);
  EXPECT_EQ(state.block.pendingEvent, RUMMY_EVENT_BIG_MOVE);
  EXPECT_GT(hooks.cues, 0);
}

// A run laid out of order: the card that first makes it whole scores all of
// it, and taking that card back takes all of it back.
TEST_F(Table, ARunLaidOutOfOrderScoresWhenItBecomesWhole) {
  // 4-5-7 is no run and scores 0. The 6 closes the gap and scores 4 + 5 + 6 + 7 = 22, then the 8
  // adds 8 for 30. The two undos remove 8 and then 22.
  Lay("4H 5H 6H 7H 8H", "", "2C");
  for (const char* card : {"4H", "5H", "7H"}) state.MeldCard(0, C(card));
  EXPECT_EQ(state.block.seat[0].gameTotal, 0);
  state.MeldCard(0, C("6H"));
  EXPECT_EQ(state.block.seat[0].gameTotal, 22);
  state.MeldCard(0, C("8H"));
  EXPECT_EQ(state.block.seat[0].gameTotal, 30);
  state.UndoLastMove();
  state.UndoLastMove();
  EXPECT_EQ(state.block.seat[0].gameTotal, 0);
  EXPECT_EQ(state.block.seat[0].handMeldPoints, 0);
  // A meld already on the table at the turn's start was scored then.
  SetUp();
  Lay("7H", "", "2C");
  Meld(0, "4H 5H 6H");
  state.MeldCard(0, C("7H"));
  EXPECT_EQ(state.block.seat[0].gameTotal, 7);
}

// Twenty moves fit the list; later ones are played but not kept, the last
// move alone can no longer be taken back, and the whole turn still can.
TEST_F(Table, ATurnOfMoreMovesThanTheListKeeps) {
  // The first 21 cards are all laid, ten hearts, ten spades and 5D, one more than the list holds.
  // 2C stays behind so that the hand doesn't run empty.
  Lay("5H 6H 7H 8H 9H 10H JH QH KH AH 5S 6S 7S 8S 9S 10S JS QS KS AS 5D 2C", "", "3C");
  Meld(0, "2H 3H 4H");
  Meld(1, "2S 3S 4S");
  Meld(2, "2D 3D 4D");
  // A nonzero marker, checked after the last move to show that the overflow did not write over
  // this field.
  state.block.standingsShown = 1;
  state.block.aceSetAnnounced = 0;
  // Copied after the three melds are laid, so it is the state that UndoTurn has to bring back.
  const RummyBlock start = state.block;
  int meld = 0;
  for (CardCode card : cardtest::Cards("5H 6H 7H 8H 9H 10H JH QH KH AH 5S 6S 7S 8S 9S 10S JS QS KS AS 5D")) {
    // The meld index changes at the first card of a new suit and holds for the cards after it.
    if (card == C("5S")) meld = 1;
    if (card == C("5D")) meld = 2;
    state.MeldCard(meld, card);
  }
  EXPECT_EQ(state.block.turnMoves.numMoves, RUMMY_MAX_MOVES);
  EXPECT_EQ(state.block.turnMoves.unkeptMoves, 1);
  EXPECT_EQ(state.block.standingsShown, 1) << "nothing written past the list";
  EXPECT_EQ(Text(state.GetMeld(2), RUMMY_MELD_SIZE), "2D 3D 4D 5D") << "the 21st move is played";
  EXPECT_EQ(HandText(0), "2C");
  // CanUndo stays true because the turn as a whole can go back, even though the last move, missing
  // from the list, can't go back alone.
  EXPECT_TRUE(state.CanUndo(0));
  EXPECT_FALSE(state.CanUndoLastMove(0));
  const int total = state.block.seat[0].gameTotal;
  EXPECT_EQ(total, 5 + 6 + 7 + 8 + 9 + 10 * 4 + 15 + 5 + 6 + 7 + 8 + 9 + 10 * 4 + 15 + 5);
  state.UndoLastMove();
  EXPECT_EQ(state.block.seat[0].gameTotal, total) << "refused";
  state.UndoTurn();
  // Compares the seats byte by byte, so hand order, known cards and totals must all be as they
  // were before the turn.
  EXPECT_EQ(std::memcmp(&state.block.seat, &start.seat, sizeof start.seat), 0);
  // The count ends at -1, not 0, so code that reads it must allow for a negative value.
  EXPECT_EQ(state.block.turnMoves.unkeptMoves, -1);
}

// Melds 0 to 9 fill row 0 with one card each, 10 in all. Meld 10 opens row 1 with 13 cards, so a
// choice by card count alone would pick row 0, which has no free slot.
TEST_F(Table, ANewMeldTakesTheOtherRowWhenItsRowIsFull) {
  Lay("2C", "", "3C");
  const char* singles[] = {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "10D", "JD"};
  for (int i = 0; i < 10; ++i) Meld(i, singles[i]);
  Meld(10, "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH");
  // Neither -2 is a possible answer, so the checks show that both references were written.
  int row = -2, slot = -2;
  state.ChooseMeldOwner(row, slot);
  EXPECT_EQ(row, 1) << "row 0 holds fewer cards but is full";
  EXPECT_EQ(slot, 1);
  for (int i = 11; i < RUMMY_MAX_MELDS; ++i) Meld(i, "QD");
  state.ChooseMeldOwner(row, slot);
  EXPECT_EQ(row, 1);
  // With melds 10 to 14 in use, the slot comes back as 5, one past the row's last slot 4. A caller
  // must check for this before using it as a place.
  EXPECT_EQ(slot, 5);
}

// Bad seats and meld indexes assert and write nothing, neither in the block
// nor beside it.
TEST(RummyGuards, BadIndexesWriteNothing) {
  // The two byte arrays stand on either side of the state to catch writes outside it. Members are
  // built in the order declared, so hooks and random must come before state, which takes both.
  struct Guarded {
    char before[256];
    rummytest::TestHooks hooks;
    Random random{3};
    RummyState state{hooks, random};
    char after[256];
  };
  auto g = std::make_unique<Guarded>();
  std::memset(g->before, 0x5A, sizeof g->before);
  std::memset(g->after, 0xA5, sizeof g->after);
  g->hooks.state = &g->state;
  g->state.NewGame();
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  g->state.DealFrom(deck);
  host::Headless().ClearRecords();
  // The block is written out as bytes before and after the bad calls, so one comparison covers all
  // that Sync writes.
  RecordStream first;
  g->state.block.Sync(first);
  const CardCode card = g->state.block.seat[g->state.block.currentSeat].hand[0];
  // One below the range, one just past the last meld 14, and two far outside.
  for (int meld : {-1, 15, 99, 1 << 20}) {
    g->state.MeldCard(meld, card);
    g->state.RemoveFromMeld(meld, card);
    EXPECT_EQ(g->state.GetMeldSize(meld), 0);
    RummyMove move{RUMMY_MOVE_MELD, meld, card, 0, 0};
    g->state.PlayMove(&move, 1, 0);
  }
  // The meld index is in range here; the last argument, 1 or -1, is what must be refused.
  RummyMove move{RUMMY_MOVE_MELD, 0, card, 0, 0};
  g->state.PlayMove(&move, 1, 1);
  g->state.PlayMove(&move, 1, -1);
  // Only 0 and 1 are seats. The cards passed are real ones from the pile and a hand, so the seat
  // is the bad part of each call.
  for (int seat : {-1, 2, 7}) {
    g->state.DrawFromStock(seat);
    g->state.TakeDiscards(seat, g->state.block.discards[0]);
    g->state.Discard(seat, card);
    EXPECT_FALSE(g->state.CanPass(seat));
  }
  // No move has been made in this hand, so there is nothing to take back and the block must stay
  // as it is.
  g->state.UndoLastMove();
  EXPECT_GT(rummytest::Asserts(), 15);
  RecordStream second;
  g->state.block.Sync(second);
  EXPECT_EQ(first.Bytes(), second.Bytes());
  for (char c : g->before) ASSERT_EQ(c, 0x5A);
  // The cast matters where plain char is signed: 0xA5 would read as a negative number and never
  // equal 165. 0x5A is 90 and fits either way.
  for (char c : g->after) ASSERT_EQ(static_cast<unsigned char>(c), 0xA5);
}

}  // namespace
