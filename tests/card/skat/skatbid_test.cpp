// The bid ladder, the auction's roles, matadors, game values, the overbid
// and the contract given to a resigning declarer.
#include <gtest/gtest.h>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {
namespace skatbid_test {

using cardtest::Card;
using cardtest::Fill;

// No dealer is fixed here, so a test that needs the auction's roles asks the state for forehand
// and dealer.
struct Table {
  SkatHooks hooks;
  Random random{3};
  SkatState state{hooks, random};
  Table() { state.Init(); }
};

// A hand at its scoring: declarer seat 1 dealt these cards, this skat, bid 18.
void Score(SkatState& s, const char* declarerHand, const char* skat, int contract) {
  // Matadors are counted from the dealt ten and the skat, so those are filled and not the hand.
  // Trick 11 means that all ten are over. Announcements and the hand game are not reset: a test
  // that scores twice must set them itself.
  s.SetDeclarer(1);
  Fill(s.current.players[1].dealtHand, SKAT_HAND_SIZE, declarerHand);
  Fill(s.current.skat, SKAT_SKAT_SIZE, skat);
  Fill(s.current.originalSkat, SKAT_SKAT_SIZE, skat);
  s.SetGameStage(SKAT_GS_SCORING);
  s.SetTrickNumber(SKAT_HAND_SIZE + 1);
  s.SetContract(contract);
  s.current.bid = 18;
}

// The declarer takes the first declarerTricks tricks, the defenders the
// next defenderTricks; the declarer's played cards are given, the others'
// are empty until a test fills them.
void Tricks(SkatState& s, int declarerTricks, int defenderTricks, const char* declarerCards) {
  for (SkatPlayerRecord& p : s.current.players) cardtest::Fill(p.played, SKAT_HAND_SIZE, "");
  // -1 wipes the winners of an earlier call. The two counts together must not exceed ten, or the
  // writes below run past trickWinner.
  for (int t = 0; t < SKAT_HAND_SIZE; ++t) s.current.trickWinner[t] = -1;
  for (int t = 0; t < declarerTricks; ++t) s.current.trickWinner[t] = 1;
  for (int t = 0; t < defenderTricks; ++t) s.current.trickWinner[declarerTricks + t] = 0;
  Fill(s.current.players[1].played, SKAT_HAND_SIZE, declarerCards);
}

TEST(SkatBid, Ladder) {
  Table t;
  SkatState& s = t.state;
  EXPECT_EQ(s.GetNextBid(0), 18);
  EXPECT_EQ(s.GetNextBid(264), 264);
  EXPECT_EQ(s.GetNextBid(23), 24);
  EXPECT_EQ(s.GetPreviousBid(18), 0);
  EXPECT_EQ(s.GetPreviousBid(240), 216);
  for (int bad : {19, 21, 265}) {
    SkatBidInfo info;
    s.GetBidInfo(&info, bad);
    EXPECT_EQ(info.bid, -1) << bad;
    EXPECT_FALSE(SkatState::IsLegalBid(bad)) << bad;
  }
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  s.SetCurrentPlayer(2);
  s.RaiseBid();
  s.RaiseBid();
  EXPECT_EQ(s.GetBid(), 20);
  EXPECT_TRUE(s.HasSaidBid());
  s.SetBid(19);
  EXPECT_EQ(s.GetBid(), 20) << "an illegal bid changes nothing";
}

TEST(SkatBid, AuctionRoles) {
  Table t;
  SkatState& s = t.state;
  const int fh = s.GetForehand(), mh = (fh + 1) % 3, rh = s.GetDealer();
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  s.SetCurrentPlayer(mh);
  EXPECT_TRUE(s.IsSayingBids());
  EXPECT_EQ(s.GetBidOpponent(), fh);
  s.SetCurrentPlayer(fh);
  EXPECT_TRUE(s.IsAnsweringBid());
  EXPECT_EQ(s.GetBidOpponent(), mh);
  s.SetGameStage(SKAT_GS_AUCTION_MR);
  // Once forehand has passed, middlehand is the one left to answer the dealer's bids.
  s.SetPassed(true, fh);
  s.SetCurrentPlayer(rh);
  EXPECT_TRUE(s.IsSayingBids());
  EXPECT_EQ(s.GetBidOpponent(), mh);
  EXPECT_EQ(s.GetNumPassed(), 1);
}

TEST(SkatBid, MatadorsCountTheSkatOnlyWhenAsked) {
  Table t;
  SkatState& s = t.state;
  Score(s, "JC JS 7D 8D 9D 10D QD KD 7S 8S", "JH 7H", SKATCT_DIAMONDS);
  EXPECT_EQ(s.CountMatadors(1, SKATCT_DIAMONDS, true), 3);
  EXPECT_EQ(s.CountMatadors(1, SKATCT_DIAMONDS, false), 2);
  EXPECT_FALSE(s.IsPlayingWithout(1, false));
  // Without the club jack, the top jacks in the skat lower the count against.
  s.SetGameStage(SKAT_GS_EXCHANGE_SKAT);
  Fill(s.current.players[1].dealtHand, SKAT_HAND_SIZE, "JH JD 8D 9D 10D QD KD 7S 8S 9S");
  Fill(s.current.originalSkat, SKAT_SKAT_SIZE, "JC 7H");
  // The dealt ten lack JC and JS above the JH, hence against 2. With the JC from the skat the run
  // starts at the top but breaks at the missing JS, hence with 1: the skat lowered the count from
  // 2 to 1.
  EXPECT_EQ(s.CountMatadors(1, SKATCT_GRAND, false), 2) << "against 2";
  EXPECT_EQ(s.CountMatadors(1, SKATCT_GRAND, true), 1) << "with 1 counting the skat";
  EXPECT_TRUE(s.DoesSkatLowerMatadors());
  s.current.skatLoweredMatadors = 1;
  s.SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
  s.SetCurrentPlayer(1);
  EXPECT_TRUE(s.CanResignNow());
  s.SetHandGame(true);
  EXPECT_FALSE(s.CanResignNow());
}

TEST(SkatBid, GameValues) {
  Table t;
  SkatState& s = t.state;
  // Clubs with 1: (1 + 1) x 12.
  Score(s, "JC 7C 8C 9C 10D QD KD 7S 8S 9S", "7H 8H", SKATCT_CLUBS);
  Tricks(s, 5, 5, "AD AS AH");
  EXPECT_EQ(s.GetGameValue(), 24);
  EXPECT_EQ(s.GetHandResultValue(true, true), 24);
  EXPECT_EQ(s.GetHandResultValue(false, true), -48);
  s.current.bid = 30;
  EXPECT_FALSE(s.IsBidMade());
  // The bid of 30 exceeds 24, so the loss is reckoned from the next multiple of 12 that covers it:
  // 36, doubled to 72.
  EXPECT_EQ(s.GetHandResultValue(false, false), -72);
  s.current.bid = 18;
  // Schneider announced: +2, made or not.
  s.SetAnnouncements(SKATA_SCHNEIDER);
  EXPECT_EQ(s.GetGameValue(), 48);
  // Unannounced Schneider: +1, also when the declarer is Schneider.
  s.SetAnnouncements(SKATA_NONE);
  Tricks(s, 1, 9, "");
  // A trick's points go to its winner: seat 0's first card falls to the declarer, its other nine
  // bring 88, and seat 2's queen in the second trick adds 3. The defenders have 91, so the value
  // is (1 + 1 + 1) x 12 = 36.
  Fill(s.current.players[0].played, SKAT_HAND_SIZE, "7C AC 10C AD 10D AH 10H AS 10S KC");
  Fill(s.current.players[2].played, SKAT_HAND_SIZE, "7D QC");
  ASSERT_GE(s.GetPilePoints(SKAT_OPPONENT_PILE, false), 90);
  EXPECT_EQ(s.GetGameValue(), 36);
  // Null ouvert hand.
  s.SetContract(SKATCT_NULL);
  s.SetHandGame(true);
  s.SetAnnouncements(SKATA_NULL_OPEN);
  // Null has fixed values, so neither the matadors nor the tricks left from the case before
  // matter.
  EXPECT_EQ(s.GetGameValue(), 59);
  // Grand ouvert with 4: 4 + game + hand + Schneider 2 + Schwarz 2 + open.
  Score(s, "JC JS JH JD AC 10C AS 10S AH 10H", "7H 8H", SKATCT_GRAND);
  s.SetHandGame(true);
  s.SetAnnouncements(SKATA_OPEN);
  Tricks(s, 10, 0, "JC JS JH JD AC 10C AS 10S AH 10H");
  // 4 + 1 + 1 + 2 + 2 + 1 = 11, times 24 for Grand.
  EXPECT_EQ(s.GetGameValue(), 264);
}

// The contract taken is the one whose value reaches the bid most cheaply: 18 is 2 x 9 in diamonds,
// 20 is 2 x 10 in hearts, 23 is Null, 24 is 2 x 12 in clubs and 27 is 3 x 9 in diamonds. At 35,
// diamonds (4 x 9) and clubs (3 x 12) both reach 36, and clubs is taken.
TEST(SkatBid, ResignContractCostsLeast) {
  struct Case {
    int bid;
    int contract;
  } cases[] = {{18, SKATCT_DIAMONDS}, {23, SKATCT_NULL}, {20, SKATCT_HEARTS}, {24, SKATCT_CLUBS}, {27, SKATCT_DIAMONDS}, {35, SKATCT_CLUBS}};
  for (const Case& c : cases) {
    Table t;
    SkatState& s = t.state;
    Score(s, "JH 7C 8C 9C 10D QD KD 7S 8S 9S", "7H 8H", SKATCT_GRAND);
    s.current.bid = c.bid;
    s.SetAnnouncements(SKATA_SCHNEIDER);
    s.ChooseResignContract();
    EXPECT_EQ(s.GetContract(), c.contract) << "bid " << c.bid;
    EXPECT_EQ(s.current.announcements, SKATA_NONE);
  }
}

}  // namespace skatbid_test
}  // namespace
