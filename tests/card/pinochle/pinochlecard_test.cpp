// Pinochle's cards, hands, pack, players, game object and table spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Card/pinochle/pinochlerandom.h"
#include "kivlib/platform/random.h"
#include "tests/card/pinochle/pinochletesting.h"

// Builds packs straight from a type number and checks that size equals copies times four suits
// times the ranks in play: 2 x 4 x 6 = 48 from the nine up, 4 x 4 x 5 = 80 from the ten up.
TEST_F(PinochleTest, PacksHoldTheirCopiesOfEachCard) {
  struct Case {
    int type, size, copies, lowRank;
  };
  for (const Case& c : {Case{PGT_TEAMAUCTION, 48, 2, NINE}, Case{PGT_DOUBLEPACK, 80, 4, TEN},
                        Case{PGT_TWOHANDPINOCHLE, 48, 2, NINE}}) {
    PinochleDeck deck(&game, c.type);
    ASSERT_EQ(deck.Size(), c.size);
    // The top card is an index and dealing counts it down, so a full pack of 48 starts at 47.
    EXPECT_EQ(deck.GetTopCard(), c.size - 1);
    std::map<int, int> counts;
    // Twins share a code, so they fall into one map entry and its count is the number of copies.
    for (int i = 0; i < deck.Size(); ++i) ++counts[deck.At(i)->GetCode()];
    EXPECT_EQ(counts.size(), static_cast<size_t>(4 * (ACEHIGH - c.lowRank + 1))) << c.type;
    for (const auto& [code, n] : counts) {
      EXPECT_EQ(n, c.copies) << code;
      EXPECT_GE(PinochleCodeRank(static_cast<uint8_t>(code)), c.lowRank);
    }
  }
  // A type number outside the five games gives an empty pack, not a default one.
  EXPECT_EQ(PinochleDeck(&game, 6).Size(), 0);
}

TEST_F(PinochleTest, TheFirstCardCreatedIsDealtFirstAndShuffleKeepsThePack) {
  PinochleDeck deck(&game, PGT_TEAMAUCTION);
  const PinochleCard* first = deck.DealCard();
  EXPECT_EQ(first->rank, NINE);
  EXPECT_EQ(first->suit, CLUBS);
  // The untouched pack of 48 had its top at 47; one deal moves it to 46.
  EXPECT_EQ(deck.GetTopCard(), 46);
  // Rank 99 belongs to no card, so the search runs through the stock without a match.
  EXPECT_FALSE(deck.IsInStock(99, CLUBS));
  EXPECT_TRUE(deck.IsInStock(NINE, CLUBS));  // its twin is still there

  PinochleDeck shuffled(&game, PGT_DOUBLEPACK);
  Random generator(7);
  shuffled.Shuffle(generator);
  std::map<int, int> counts;
  for (int i = 0; i < shuffled.Size(); ++i) ++counts[shuffled.At(i)->GetCode()];
  for (const auto& [code, n] : counts) EXPECT_EQ(n, 4) << code;
  // Index 79 is the top of an 80-card pack, where the first card created lies before a shuffle.
  // This check holds for the chosen seed only: a different seed may well leave one of the four
  // tens of clubs there.
  EXPECT_NE(shuffled.At(79)->GetCode(), MakePinochleCode(TEN, CLUBS)) << "seed 7 moves the first card";
}

// The table's generator repeats for its seed whatever else draws from the
// program's generator in between, stays under its limit and reaches every
// value below it.
TEST_F(PinochleTest, TheTablesGeneratorIgnoresTheProgramsDraws) {
  // Returns 1000 values from a table generator with a fixed seed. When asked, it also takes one,
  // two or three draws from the program's generator before each value, so a shared state would
  // shift the sequence unevenly.
  auto draws = [](bool programDrawsToo) {
    PinochleTableRandom table(12345);
    std::vector<uint32_t> out;
    for (int i = 0; i < 1000; ++i) {
      if (programDrawsToo)
        for (int k = 0; k <= i % 3; ++k) Random::Draw();
      out.push_back(table.Range(48));
    }
    return out;
  };
  const std::vector<uint32_t> quiet = draws(false);
  EXPECT_EQ(draws(true), quiet);
  std::vector<int> seen(48);
  for (uint32_t v : quiet) {
    // Has to be an ASSERT: the value indexes a vector of 48 on the next line, and a larger one
    // would write past its end.
    ASSERT_LT(v, 48u);
    ++seen[v];
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "1000 draws reach all 48 values";
  std::vector<uint32_t> other;
  PinochleTableRandom another(12346);
  for (int i = 0; i < 1000; ++i) other.push_back(another.Range(48));
  EXPECT_NE(other, quiet) << "another seed, another sequence";
  // A limit of 0 leaves no valid value; the call returns 0 and raises the one check counted below.
  EXPECT_EQ(another.Range(0), 0u);
  EXPECT_EQ(TakeAsserts(), 1) << "a limit of 0 is a fault";
}

// Sorted hands run diamonds, clubs, hearts, spades, although the suit numbers put clubs below
// diamonds. Within a suit the order is by strength, so the ten lies next to the ace and above the
// king.
TEST_F(PinochleTest, HandsSortAscendingWithTwinsBehindEachOther) {
  Start(PGT_TEAMAUCTION);
  Give(1, "AS 9H 10D JC KH 9D AD QC AS");
  EXPECT_EQ(HandText(*game.players[1]->hand), "9D 10D AD JC QC 9H KH AS AS");
  PinochleHand& hand = *game.players[1]->hand;
  // The nine sorted cards end with the two aces of spades, at indexes 7 and 8. Later checks
  // compare pointers because the twins have the same rank and suit.
  PinochleCard* firstAce = hand.At(7);
  PinochleCard* secondAce = hand.At(8);
  // Highest and lowest take the twin nearest the end; HasCard the first
  // whose mark is clear.
  EXPECT_EQ(hand.HighestInSuit(SPADES), secondAce);
  EXPECT_EQ(hand.LowestInSuit(SPADES), secondAce);
  EXPECT_EQ(hand.HasCard(ACEHIGH, SPADES, PIN_AROUND), firstAce);
  // Used marks are kept per kind of meld: this one hides the first ace from a search for an
  // around, while a search for a sequence still finds it.
  firstAce->aroundUsed = true;
  EXPECT_EQ(hand.HasCard(ACEHIGH, SPADES, PIN_AROUND), secondAce);
  EXPECT_EQ(hand.HasCard(ACEHIGH, SPADES, PIN_SEQUENCE), firstAce);
  // Suit 0 limits the search to no suit, so the strongest end of the whole hand answers.
  EXPECT_EQ(hand.HighestInSuit(0)->suit, SPADES);
  EXPECT_EQ(hand.LowestInSuit(DIAMONDS)->rank, NINE);
  EXPECT_EQ(hand.HighestInSuit(DIAMONDS)->rank, ACEHIGH);
  EXPECT_EQ(hand.CountSuit(DIAMONDS), 3);
  // The argument is a strength, not a rank: 4 is the king. Of the diamonds, the ten (5) and the
  // ace (6) are stronger, and the nearest one is returned.
  EXPECT_EQ(hand.FindCardAbove(4, DIAMONDS)->rank, TEN);  // the ten ranks above the king
  EXPECT_EQ(hand.LowestInSuit(CLUBS + 10), nullptr);
}

TEST_F(PinochleTest, CardCodesAndStrength) {
  PinochleCard card;
  card.Init(QUEEN, SPADES);
  // The suit sits in the high four bits and the rank in the low four: 0x4C is suit 4 (spades) with
  // rank 12 (queen), and 0x2A below is suit 2 (diamonds) with rank 10.
  EXPECT_EQ(PinochleGame::EncodeCard(&card), 0x4C);
  int rank = 0, suit = 0;
  PinochleGame::DecodeCard(0x2A, rank, suit);
  EXPECT_EQ(rank, TEN);
  EXPECT_EQ(suit, DIAMONDS);
  // A null card is accepted and encodes as 0.
  EXPECT_EQ(PinochleGame::EncodeCard(nullptr), 0);
  const int strengths[][2] = {{ACEHIGH, 6}, {TEN, 5}, {KING, 4}, {QUEEN, 3}, {JACK, 2}, {NINE, 1}};
  for (const auto& s : strengths) {
    card.Init(s[0], HEARTS);
    EXPECT_EQ(card.GetStrength(), s[1]);
  }
  // A two is in no pinochle pack: it gets strength 0, below the nine's 1, and raises one check.
  card.Init(TWO, HEARTS);
  EXPECT_EQ(card.GetStrength(), 0);
  EXPECT_EQ(TakeAsserts(), 1);
}

TEST_F(PinochleTest, PerTypeQueriesAndSeats) {
  struct Case {
    int type, players, hand, tricks, deck, opening;
    bool auction;
  };
  // An opening bid of -1 marks the games without an auction. Type 5 plays 24 tricks from hands of
  // 12 because the other 24 of its 48 cards come from the stock: 48 cards at two a trick.
  for (const Case& c : {Case{1, 4, 12, 12, 48, 90, true}, Case{2, 4, 20, 20, 80, 490, true},
                        Case{3, 4, 12, 12, 48, -1, false}, Case{4, 4, 12, 12, 48, -1, false},
                        Case{5, 2, 12, 24, 48, -1, false}}) {
    Start(c.type);
    EXPECT_EQ(game.GetNumberOfPlayers(), c.players) << c.type;
    EXPECT_EQ(game.GetHandSize(), c.hand) << c.type;
    EXPECT_EQ(game.GetNumberOfTricks(), c.tricks) << c.type;
    EXPECT_EQ(game.GetDeckSize(), c.deck) << c.type;
    EXPECT_EQ(game.deck->Size(), c.deck) << c.type;
    EXPECT_EQ(game.IsAuctionGame(), c.auction) << c.type;
    // A new game: dealer 0, leader 1, the opening high bid.
    EXPECT_EQ(game.dealer, 0);
    EXPECT_EQ(game.handNumber, 1);
    EXPECT_EQ(game.highBid, c.opening) << c.type;
    EXPECT_EQ(hooks.nextState, 1);
  }
  // Type 5 seats its two players at positions 0 and 2.
  EXPECT_EQ(game.players[1]->position, 2);
  EXPECT_EQ(game.GetNextSeat(0), 1);
  EXPECT_EQ(game.GetNextSeat(1), 0);
  // With two players there is no partner, and the player itself is returned instead of null.
  EXPECT_EQ(game.players[0]->GetPartner(), game.players[0].get());
  EXPECT_EQ(game.players[0]->GetNextPlayer(), game.players[1].get());
  Start(PGT_TEAMAUCTION);
  EXPECT_EQ(game.leader, 0);  // Start leads from South for the tests
  EXPECT_EQ(game.GetNextSeat(3), 0);
  // Partners sit two seats apart, so seat 1 pairs with seat 3.
  EXPECT_EQ(game.players[1]->GetPartner(), game.players[3].get());
  EXPECT_EQ(game.players[0]->GetPreviousPlayer(), game.players[3].get());

  // The type is changed in the settings without a new Start, so the queries meet a number they
  // don't know. The counts fall back to 0, the position comes back unchanged, and the three calls
  // raise one check apiece.
  hooks.GetSettings().gameType = 7;
  EXPECT_EQ(game.GetNumberOfPlayers(), 0);
  EXPECT_EQ(game.GetHandSize(), 0);
  EXPECT_EQ(game.GetNextPosition(1), 1);
  EXPECT_EQ(TakeAsserts(), 3);
}

// Dirties the fields a played hand would leave behind, then expects NewGame to put them back to
// their opening values.
TEST_F(PinochleTest, NewGameAfterAHandStartsAgain) {
  Start(PGT_DOUBLEPACK);
  game.dealer = 2;
  game.leader = 3;
  game.handNumber = 4;
  game.players[2]->total = 700;
  game.trumpChosen = true;
  game.bidWinner = 2;
  game.NewGame();
  EXPECT_EQ(game.dealer, 0);
  EXPECT_EQ(game.leader, 1);
  EXPECT_EQ(game.handNumber, 1);
  EXPECT_EQ(game.trickNumber, 0);
  EXPECT_EQ(game.highBid, 490);
  // No winner is -1, since 0 is South's seat.
  EXPECT_EQ(game.bidWinner, -1);
  EXPECT_FALSE(game.trumpChosen);
  EXPECT_EQ(game.players[2]->total, 0);
  EXPECT_TRUE(game.scoreBoardShown);
  EXPECT_FALSE(game.bidMarkersShown);
}

TEST_F(PinochleTest, ReseatingKeepsTheCardsWhenAsked) {
  Start(PGT_TEAMAUCTION);
  Give(2, "AS KS");
  game.AssignSeats(true);
  EXPECT_EQ(game.players[2]->hand->Count(), 2);
  game.AssignSeats(false);
  EXPECT_EQ(game.players[2]->hand->Count(), 0);
}

// --- The player's knowledge from the cards it plays --------------------------

TEST_F(PinochleTest, PlaysTellVoidsAndCaps) {
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(0, "AS");
  Give(1, "9S");
  Give(2, "KH");
  Give(3, "9C 10D");
  Play(0, "AS");
  Play(1, "9S");  // follows low under the ace: no stronger spade
  // A cap is the highest strength the seat may still hold in the suit. It equals the strength of
  // the card not beaten, here the ace's 6, and not one less, because an equal twin would not have
  // won either.
  EXPECT_EQ(game.players[1]->cap[SPADES], 6);
  EXPECT_FALSE(game.players[1]->isVoid[SPADES]);
  Play(2, "KH");  // trumps
  // Trumping a spade lead proves there was no spade to follow with, but says nothing against
  // further hearts.
  EXPECT_TRUE(game.players[2]->isVoid[SPADES]);
  EXPECT_FALSE(game.players[2]->isVoid[HEARTS]);
  Play(3, "9C");  // neither follows nor trumps
  // A seat that can't follow must trump if it can, so a club on a spade lead shows it has neither
  // spades nor hearts.
  EXPECT_TRUE(game.players[3]->isVoid[SPADES]);
  EXPECT_TRUE(game.players[3]->isVoid[HEARTS]);
  EXPECT_EQ(game.GetTrickWinner(), game.players[2].get());
}

TEST_F(PinochleTest, AFollowUnderATrumpedTrickGetsNoCapAndAnUndertrumpIsCapped) {
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(0, "10S");
  Give(1, "KH");
  Give(2, "9S");
  Give(3, "9H");
  Play(0, "10S");
  Play(1, "KH");
  Play(2, "9S");
  // Once the trick is trumped, a spade can't win it, so a low spade tells nothing. The cap stays
  // at 6, which leaves the ace possible.
  EXPECT_EQ(game.players[2]->cap[SPADES], 6);
  Play(3, "9H");
  // The nine of hearts failed to beat the king, strength 4, so a ten or ace of hearts is ruled
  // out.
  EXPECT_EQ(game.players[3]->cap[HEARTS], 4);
}

// --- Spots -------------------------------------------------------------------

TEST_F(PinochleTest, SouthFansAndMeldSpacing) {
  // South's fan is centred on x 352 with 20 between cards: twelve cards run from 242 to 462, and
  // six start at 302. The last argument reverses the order, putting index 0 at the far end.
  Start(PGT_TEAMAUCTION);
  EXPECT_EQ(game.GetHandCardSpot(0, 0, 12, true, false), (PinochleSpot{242, 395}));
  EXPECT_EQ(game.GetHandCardSpot(0, 0, 6, true, false), (PinochleSpot{302, 395}));
  EXPECT_EQ(game.GetHandCardSpot(0, 11, 12, true, false), (PinochleSpot{462, 395}));
  EXPECT_EQ(game.GetHandCardSpot(0, 0, 12, true, true), (PinochleSpot{462, 395}));
  EXPECT_EQ(game.GetHandCardSpot(2, 0, 12, false, false), (PinochleSpot{312, 3}));
  EXPECT_EQ(game.GetHandCardSpot(1, 0, 12, false, false).x, 45);
  // Indexed by groups - 1. The first group stays at x 155 and the second lies to its left, closer
  // as the number of groups grows. The entry for one group is not compared, as there is no second
  // group to measure.
  const int spacing[] = {80, 80, 50, 48};
  for (int groups = 1; groups <= 4; ++groups) {
    const PinochleSpot first = game.GetMeldTileSpot(0, 0, 0, groups);
    EXPECT_EQ(first, (PinochleSpot{155, 321}));
    if (groups > 1) {
      EXPECT_EQ(first.x - game.GetMeldTileSpot(0, 0, 1, groups).x, spacing[groups - 1]) << groups;
    }
  }
  EXPECT_EQ(game.GetMeldTileSpot(2, 1, 0, 1), (PinochleSpot{155, 45}));
  EXPECT_EQ(PinochleGame::GetMeldTileOffset(1, 0, 3), 22);
  EXPECT_EQ(PinochleGame::GetHandCardPriority(2, 12, false), 18);
  // A position outside 0..3 is position 0's, after a check.
  EXPECT_EQ(game.GetCharacterSpot(5), game.GetCharacterSpot(0));
  EXPECT_EQ(game.GetTrickSpot(-1), game.GetTrickSpot(0));
  // One check for each of the two positions out of range.
  EXPECT_EQ(TakeAsserts(), 2);
  Start(PGT_TWOHANDPINOCHLE);
  EXPECT_EQ(game.GetCharacterSpot(0), (PinochleSpot{350, 436}));
  EXPECT_EQ(game.GetTrickSpot(2), (PinochleSpot{362, 144}));
  EXPECT_EQ(game.GetStockDrawSpot(2), (PinochleSpot{362, 139}));
  EXPECT_EQ(game.GetHandCardSpot(0, 0, 12, true, false), (PinochleSpot{252, 394}));
  Start(PGT_DOUBLEPACK);
  EXPECT_EQ(game.GetHandCardSpot(0, 0, 20, true, false), (PinochleSpot{185, 395}));
}

TEST_F(PinochleTest, LayoutPlacesTheHumansHandFaceUpAndOthersFaceDown) {
  Start(PGT_TEAMAUCTION);
  Give(0, "9D 10D AD JC QC 9H KH AS AS 9S 10S KS");
  Give(2, "9C");
  game.players[0]->hand->Layout(true);
  game.players[2]->hand->Layout(true);
  const PinochleHand& south = *game.players[0]->hand;
  // Descending sort by default: the highest card lies at the fan's start.
  EXPECT_EQ(south.At(11)->x, 242);
  EXPECT_TRUE(south.At(11)->faceUp);
  EXPECT_EQ(south.At(11)->priority, 10);
  EXPECT_EQ(south.At(0)->x, 462);
  // Shown and face up are separate flags: North's card is drawn, but with its back to the person.
  EXPECT_FALSE(game.players[2]->hand->At(0)->faceUp);
  EXPECT_TRUE(game.players[2]->hand->At(0)->shown);
  // The setting changes where cards are placed, not their order in the hand. Index 0 is still the
  // lowest card, and after a new Layout it takes the fan's start at 242.
  hooks.GetSettings().sortAscending = 1;
  game.players[0]->hand->Layout(true);
  EXPECT_EQ(south.At(0)->x, 242);
}

// --- The human's card input --------------------------------------------------

class PinochleCardEventTest : public PinochleTest {
 protected:
  // Puts the table past melding and trump choice, with the person at seat 0 to follow West's lead.
  // Start has to come first: it sets the number of players the loop uses and resets the leader.
  void Ready(int type) {
    Start(type, HEARTS);
    for (int s = 0; s < game.GetNumberOfPlayers(); ++s) game.players[s]->didMeld = true;
    game.trumpChosen = true;
    game.waitingForHuman = true;
    game.leader = 1;
    game.currentPlayer = 0;
  }
  // Sends the event at an offset inside the card, taken from where the card is now. A release
  // after a drag therefore lands on the moved card, not on its old place.
  bool Click(PinochleCard* c, PinochleGame::CardEventKind kind, int dx = 5, int dy = 5) {
    return game.HandleCardEvent(c, kind, c->x + dx, c->y + dy);
  }
};

TEST_F(PinochleCardEventTest, ARefusedRightClickNamesItsReason) {
  Ready(PGT_TEAMAUCTION);
  Give(0, "9S 10H");
  Give(1, "AS");
  game.players[0]->hand->Layout(true);
  Play(1, "AS");
  // The event counts as handled even though the play is refused; the refusal shows in the message
  // and in the absence of a move.
  EXPECT_TRUE(Click(Card(0, "10H"), PinochleGame::CARD_PRESS_RIGHT));
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "SID_PINOCHLE_MUSTFOLLOWSUIT");
  EXPECT_TRUE(hooks.moves.empty());
  EXPECT_TRUE(Click(Card(0, "9S"), PinochleGame::CARD_PRESS_RIGHT));
  ASSERT_EQ(hooks.moves.size(), 1u);
  EXPECT_EQ(hooks.moves[0].type, GMPI_PLAY);
  EXPECT_EQ(hooks.moves[0].value, MakePinochleCode(NINE, SPADES));
}

TEST_F(PinochleCardEventTest, ADropOutsideThePlayAreaReturnsSilently) {
  Ready(PGT_TEAMAUCTION);
  // South leads, so either card would be legal and only the place of the drop can send the card
  // back.
  game.leader = 0;
  Give(0, "9S 10H");
  game.players[0]->hand->Layout(true);
  PinochleCard* c = Card(0, "10H");
  // Saved before the press, because picking the card up raises its priority to 10000 and the drag
  // changes its position.
  const int x = c->x, y = c->y, priority = c->priority;
  EXPECT_TRUE(Click(c, PinochleGame::CARD_PRESS_LEFT));
  EXPECT_EQ(c->priority, 10000);
  game.HandleCardEvent(c, PinochleGame::CARD_MOVE, x + 5, y - 200);
  // The card keeps the grip of the press, 5 from its corner: a pointer at y - 200 puts the corner
  // at y - 205.
  EXPECT_EQ(c->y, y - 205);
  EXPECT_TRUE(Click(c, PinochleGame::CARD_RELEASE_LEFT));
  EXPECT_EQ(c->x, x);
  EXPECT_EQ(c->y, y);
  EXPECT_EQ(c->priority, priority);
  EXPECT_TRUE(hooks.messages.empty());
  EXPECT_TRUE(hooks.moves.empty());
  // Dropped in the play area it is played.
  Click(c, PinochleGame::CARD_PRESS_LEFT);
  // Taking off the grip of 5, the card's corner lands on 460, 330.
  game.HandleCardEvent(c, PinochleGame::CARD_MOVE, 460 + 5, 330 + 5);
  Click(c, PinochleGame::CARD_RELEASE_LEFT);
  ASSERT_EQ(hooks.moves.size(), 1u);
}

TEST_F(PinochleCardEventTest, AMeldModeClickTogglesTheFrame) {
  Ready(PGT_TEAMPINOCHLE);
  Give(0, "KS QS");
  // Undoes part of Ready, so that South still has melds to make and a left click selects a card
  // instead of dragging it.
  game.players[0]->didMeld = false;
  game.meldMode = 1;
  game.players[0]->hand->Layout(true);
  PinochleCard* c = Card(0, "KS");
  EXPECT_TRUE(Click(c, PinochleGame::CARD_PRESS_LEFT));
  EXPECT_TRUE(c->highlighted);
  EXPECT_TRUE(c->selected);
  // The frame is drawn one step above its own card.
  EXPECT_EQ(c->highlightPriority, c->priority + 1);
  Click(c, PinochleGame::CARD_PRESS_LEFT);
  EXPECT_FALSE(c->highlighted);
  EXPECT_FALSE(c->selected);
  // No play while the melds are being made.
  Click(c, PinochleGame::CARD_PRESS_RIGHT);
  EXPECT_TRUE(hooks.moves.empty());
}

TEST_F(PinochleCardEventTest, TheTwoHandStockPhaseTakesAnyCard) {
  Ready(PGT_TWOHANDPINOCHLE);
  Give(0, "9S 10H");
  Give(1, "AS");
  game.players[0]->hand->Layout(true);
  Play(1, "AS");
  // South holds a spade but plays a heart on the spade lead. In the partnership auction the same
  // cards are refused; here, with stock left to draw, the move goes out without a message.
  Click(Card(0, "10H"), PinochleGame::CARD_PRESS_RIGHT);
  EXPECT_EQ(hooks.moves.size(), 1u);
  EXPECT_TRUE(hooks.messages.empty());
}
