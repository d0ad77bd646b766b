// The Skat state: dealing, positions, card order, skat handling, the end of
// a hand and of a game, snapshots, and checks that answer a neutral value.
#include <gtest/gtest.h>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/support/cardnotation.h"

namespace {
namespace skatstate_test {

using cardtest::Card;
using cardtest::Fill;

// Takes the record by value because Sync is called on a non-const object, so the caller's hand is
// left alone. Two equal strings mean that everything Sync writes is equal, which is how the tests
// below prove that a refused call changed nothing.
std::string Bytes(SkatHandState h) {
  RecordStream out;
  h.Sync(out);
  return out.Bytes();
}

// Members are built in the order they are declared, so hooks and random must stay above state,
// which is constructed from them. The fixed seed makes every run deal the same cards.
struct Table {
  SkatHooks hooks;
  Random random{7};
  SkatState state{hooks, random};
  Table() { state.Init(); }
  void Deal() {
    state.DealAll();
    state.RecordDealtHands();
    state.SetGameStage(SKAT_GS_AUCTION_FM);
  }
};

// Counts the skat, the hands and the cards already played. The separate dealtHand record is left
// out, since it repeats cards that are counted here already. After a deal this gives 3 * 10 + 2 =
// 32.
int CountAllCards(const SkatHandState& h) {
  int n = 0;
  for (CardCode c : h.skat) n += c != EMPTY_CARD;
  for (const SkatPlayerRecord& p : h.players) {
    for (CardCode c : p.hand) n += c != EMPTY_CARD;
    for (CardCode c : p.played) n += c != EMPTY_CARD;
  }
  return n;
}

TEST(SkatState, DealGivesTenEachAndTwoToTheSkatFromTheDeck) {
  Table t;
  SkatState& s = t.state;
  t.Deal();
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) EXPECT_EQ(s.GetPlayerHandSize(p), SKAT_HAND_SIZE);
  // The deal goes round in packets of three, four and three, forehand first and dealer last. Deck
  // cards 0-8 are the first threes, 9 and 10 the skat, 11-22 the fours and 23-31 the last threes.
  // So forehand's slot 3 is deck[11], its slot 7 is deck[23], and the dealer's slot 9 is deck[31].
  EXPECT_EQ(s.GetSkat()[0], s.current.deck[9]);
  EXPECT_EQ(s.GetSkat()[1], s.current.deck[10]);
  const int forehand = s.GetForehand();
  EXPECT_EQ(s.GetHandCard(forehand, 0), s.current.deck[0]);
  EXPECT_EQ(s.GetHandCard(forehand, 3), s.current.deck[11]);
  EXPECT_EQ(s.GetHandCard(forehand, 7), s.current.deck[23]);
  EXPECT_EQ(s.GetHandCard(s.GetDealer(), 9), s.current.deck[31]);
  EXPECT_EQ(CountAllCards(s.current), SKAT_NUM_CARDS);
  EXPECT_TRUE(s.current.IsValid());
  EXPECT_TRUE(s.IsCardHeld(forehand, s.current.deck[0], false));
  // The last argument decides whether the skat counts as held: deck[9] lies there, not in
  // forehand's hand.
  EXPECT_TRUE(s.IsCardHeld(forehand, s.current.deck[9], true));
  EXPECT_FALSE(s.IsCardHeld(forehand, s.current.deck[9], false));
}

TEST(SkatState, AllPassWithoutRamschKeepsDealerAndHandNumber) {
  Table t;
  SkatState& s = t.state;
  const int dealer = s.GetDealer();
  const int hand = s.GetHandNumber();
  EXPECT_EQ(hand, 1);
  s.SetGameStage(SKAT_GS_NO_BIDS_YET);
  s.NewHand();
  EXPECT_EQ(s.GetDealer(), dealer);
  EXPECT_EQ(s.GetHandNumber(), hand);
  // With Ramsch on, or after a played hand, the deal moves on.
  SkatSettings::SetRamschVersion(t.hooks, SKATR_RAMSCH);
  // Set again so that this NewHand also follows a passed-out auction and only the Ramsch setting
  // differs from the first call.
  s.SetGameStage(SKAT_GS_NO_BIDS_YET);
  s.NewHand();
  EXPECT_EQ(s.GetDealer(), (dealer + 1) % 3);
  EXPECT_EQ(s.GetHandNumber(), hand + 1);
  EXPECT_EQ(s.GetTrickNumber(), 1);
}

TEST(SkatState, AuctionTurnOrder) {
  Table t;
  SkatState& s = t.state;
  const int fh = s.GetForehand(), mh = (fh + 1) % 3, rh = (fh + 2) % 3;
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  EXPECT_EQ(s.GetNextPlayer(mh), fh);
  EXPECT_EQ(s.GetNextPlayer(fh), mh);
  s.SetGameStage(SKAT_GS_AUCTION_MR);
  // With middlehand out, the turn passes only between rear hand and forehand.
  s.current.players[mh].passed = 1;
  EXPECT_EQ(s.GetNextPlayer(rh), fh);
  EXPECT_EQ(s.GetNextPlayer(fh), rh);
  s.SetGameStage(SKAT_GS_PLAYING);
  EXPECT_EQ(s.GetNextPlayer(2), 0);
  // Seat and screen position are different numbers: the third seat is drawn at position 3, the
  // right-hand fan.
  EXPECT_EQ(s.GetDisplayPosition(2), 3);
}

TEST(SkatState, CardOrder) {
  struct Case {
    const char* a;
    const char* b;
    int contract;
    int lead;
    // Whether a beats b. The ten beats the king in grand but loses to it in null, and the seven of
    // the led suit beats an ace of a plain suit that was not led.
    bool higher;
  } cases[] = {
      {"JC", "JS", SKATCT_GRAND, 0, true},       {"JD", "AC", SKATCT_CLUBS, CLUBS, true},
      {"7C", "AH", SKATCT_CLUBS, HEARTS, true},  {"10H", "KH", SKATCT_GRAND, HEARTS, true},
      {"KH", "10H", SKATCT_NULL, HEARTS, true},  {"JH", "QH", SKATCT_NULL, HEARTS, false},
      {"7S", "AH", SKATCT_GRAND, SPADES, true},  {"AH", "7S", SKATCT_GRAND, SPADES, false},
      {"JD", "AD", SKATCT_NONE, DIAMONDS, true}, {"AS", "10S", SKATCT_SPADES, HEARTS, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkatState::IsHigherCard(Card(c.a), Card(c.b), c.contract, c.lead, false), c.higher)
        << c.a << " over " << c.b;
  // An empty slot ranks above every real card, which is what moves the gaps to the end in the
  // ascending sort below.
  EXPECT_FALSE(SkatState::IsHigherCard(Card("AC"), EMPTY_CARD, SKATCT_GRAND, 0, false));
  EXPECT_TRUE(SkatState::IsHigherCard(EMPTY_CARD, Card("7D"), SKATCT_GRAND, 0, false));
  CardCode cards[5] = {EMPTY_CARD, Card("JS"), Card("7H"), Card("AH"), Card("JC")};
  SkatState::SortCardsForContract(cards, 5, SKATCT_HEARTS);
  EXPECT_EQ(cards[0], Card("7H"));
  EXPECT_EQ(cards[1], Card("AH"));
  EXPECT_EQ(cards[2], Card("JS"));
  EXPECT_EQ(cards[3], Card("JC"));
  EXPECT_EQ(cards[4], EMPTY_CARD);
  int points = 0;
  // Each rank occurs in four suits: 4 * (11 + 10 + 4 + 3 + 2) = 120, the points in a full pack.
  for (int rank = SEVEN; rank <= ACEHIGH; ++rank) points += 4 * SkatState::GetCardPoints(rank);
  EXPECT_EQ(points, 120);
  EXPECT_TRUE(SkatState::IsSuitSortedFirst(SPADES, DIAMONDS, SKATCT_HEARTS));
  EXPECT_TRUE(SkatState::IsSuitSortedFirst(DIAMONDS, CLUBS, SKATCT_SPADES));
}

TEST(SkatState, SchieberamschExchangeRefusesAJackAndChangesNothing) {
  Table t;
  SkatState& s = t.state;
  SkatSettings::SetRamschVersion(t.hooks, SKATR_SCHIEBERAMSCH);
  t.Deal();
  Fill(s.current.players[0].hand, SKAT_HAND_SLOTS, "JC 7D 8D 9D 10D QD KD AD 7H 8H");
  // The other hands are emptied so that no card of the hand or skat set here exists twice.
  Fill(s.current.players[1].hand, SKAT_HAND_SLOTS, "");
  Fill(s.current.players[2].hand, SKAT_HAND_SLOTS, "");
  s.SetSkat(Card("9H"), Card("10H"));
  s.SetCurrentPlayer(0);
  s.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
  // Setting the Ramsch stage moves the game stage as well.
  EXPECT_EQ(s.GetGameStage(), SKAT_GS_PICKUP_SKAT);
  s.PickUpSkat(0);
  EXPECT_EQ(s.GetPlayerHandSize(0), 12);
  EXPECT_EQ(s.GetOriginalSkat()[0], EMPTY_CARD) << "Ramsch records no original skat";
  const std::string before = Bytes(s.current);
  // The seven alone could be laid away, but one jack refuses the pair as a whole, so neither card
  // may leave the hand.
  EXPECT_FALSE(s.DiscardToSkat(0, Card("JC"), Card("7D")));
  EXPECT_EQ(Bytes(s.current), before);
  // The 9H came from the skat and may go straight back.
  EXPECT_TRUE(s.DiscardToSkat(0, Card("9H"), Card("7D")));
  EXPECT_EQ(s.GetPlayerHandSize(0), 10);
  EXPECT_EQ(s.GetSkat()[1], Card("7D"));
  // Pushing the skat on doubles the round, using the same multiplier as Kontra.
  s.SetKeptSkat(0, false);
  EXPECT_EQ(s.current.kontraMultiplier, 2);
}

TEST(SkatState, HandOver) {
  Table t;
  SkatState& s = t.state;
  t.Deal();
  s.SetGameStage(SKAT_GS_PLAYING);
  s.SetDeclarer(1);
  s.SetContract(SKATCT_NULL);
  // trickWinner counts from 0, so this is the first trick, and it goes to a defender: a null
  // carries on.
  s.current.trickWinner[0] = 2;
  EXPECT_FALSE(s.IsHandOver());
  s.current.trickWinner[1] = 1;
  EXPECT_TRUE(s.IsHandOver()) << "null is lost with the declarer's first trick";
  // The same two tricks decide nothing in a grand without an announcement.
  s.SetContract(SKATCT_GRAND);
  EXPECT_FALSE(s.IsHandOver());
  s.current.announcements = SKATA_SCHWARZ;
  EXPECT_TRUE(s.IsHandOver()) << "announced Schwarz ends at the defenders' first trick";
}

TEST(SkatState, GameOverAndWinner) {
  Table t;
  SkatState& s = t.state;
  s.current.handNumber = 6;
  s.SetGameStage(SKAT_GS_PLAYING);
  EXPECT_FALSE(s.IsGameOver());
  s.SetGameStage(SKAT_GS_SCORING);
  // The sixth hand is the last, but the game ends only when that hand reaches scoring.
  EXPECT_TRUE(s.IsGameOver());
  s.SetScore(0, 40);
  s.SetScore(1, 40);
  s.SetScore(2, 10);
  // Two seats share the top score, so no winner is named.
  EXPECT_EQ(s.GetGameWinner(), -1);
  s.SetScore(2, 41);
  EXPECT_EQ(s.GetGameWinner(), 2);
  SkatSettings::SetGameType(t.hooks, SKAT_GAMETYPE_POINTS);
  SkatSettings::SetPointsToWin(t.hooks, 500);
  // Back to the first hand, so that only the points target can end the game.
  s.current.handNumber = 1;
  s.SetScore(1, 500);
  s.SetScore(0, -900);
  EXPECT_TRUE(s.IsGameOver());
  // One point short of the target. The -900 still standing shows that a large loss does not end
  // the game either.
  s.SetScore(1, 499);
  EXPECT_FALSE(s.IsGameOver());
}

TEST(SkatState, SnapshotZeroReloadsTheAuctionAndReplayingWritesNone) {
  Table t;
  SkatState& s = t.state;
  t.Deal();
  s.SetSnapshot(0, s.current);
  s.SetGameStage(SKAT_GS_PLAYING);
  s.SetContract(SKATCT_GRAND);
  // Asks for trick 1 with its auction, so snapshot 0 is loaded. The hand in progress is kept aside
  // until RestoreCurrent brings back its grand.
  s.LoadSnapshot(1, true);
  EXPECT_EQ(s.GetGameStage(), SKAT_GS_AUCTION_FM);
  s.RestoreCurrent();
  EXPECT_EQ(s.GetContract(), SKATCT_GRAND);
  t.hooks.SetReplaying(true);
  s.SetContract(SKATCT_NULL);
  // The trick number still advances to 2 during a replay, but slot 2 is not written. The next call
  // therefore enters trick 3 and fills slot 3.
  s.NextTrick();
  EXPECT_EQ(s.GetSnapshot(2).contract, SKATCT_NONE);
  t.hooks.SetReplaying(false);
  s.NextTrick();
  EXPECT_EQ(s.GetSnapshot(3).contract, SKATCT_NULL);
}

TEST(SkatState, BadSeatsSlotsAndTricksAnswerNeutrally) {
  Table t;
  SkatState& s = t.state;
  t.Deal();
  const std::string before = Bytes(s.current);
  EXPECT_EQ(s.GetHandCard(3, 0), EMPTY_CARD);
  // A hand has slots 0 to 11 to make room for the skat, while a dealt hand has only 0 to 9, so 12
  // and 10 are the first indexes past each end.
  EXPECT_EQ(s.GetHandCard(0, 12), EMPTY_CARD);
  EXPECT_EQ(s.GetHandCard(-1, 0), EMPTY_CARD);
  EXPECT_EQ(s.GetDealtHandCard(0, 10), EMPTY_CARD);
  EXPECT_EQ(s.GetScore(5), 0);
  EXPECT_EQ(s.GetPlayerHand(3), nullptr);
  EXPECT_EQ(s.GetPlayerHandSize(-2), 0);
  EXPECT_EQ(s.GetCardIndex(7, Card("AC"), true), -1);
  EXPECT_EQ(s.GetNextPlayer(3), -1);
  EXPECT_EQ(s.GetLeader(9), -1);
  EXPECT_FALSE(s.HasKeptSkat(3));
  // From here on each setter gets a seat, slot, stage or snapshot out of range, and the byte
  // comparison at the end shows that none of them touched the record.
  s.SetHandCard(0, 12, Card("AC"));
  s.SetHandCard(4, 0, Card("AC"));
  s.SetScore(-1, 99);
  s.SetCurrentPlayer(3);
  s.SetGameStage(11);
  s.SetKeptSkat(3, false);
  s.LoadSnapshot(11, false);
  EXPECT_EQ(Bytes(s.current), before);
}

}  // namespace skatstate_test
}  // namespace
