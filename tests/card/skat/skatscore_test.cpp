// Judging and scoring an ended hand, and Ramsch with its loser, virgins and
// Durchmarsch.
#include <gtest/gtest.h>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {

using cardtest::Card;
using cardtest::Fill;

struct Table {
  SkatHooks hooks;
  Random random{9};
  SkatState state{hooks, random};
  // An ended hand, nothing in it yet: seat 1 declares clubs with 1 at 18.
  explicit Table(int contract = SKATCT_CLUBS) {
    state.Init();
    state.SetDeclarer(1);
    Fill(state.current.players[1].dealtHand, SKAT_HAND_SIZE, "JC 7C 8C 9C 10D QD KD 7S 8S 9S");
    Fill(state.current.originalSkat, SKAT_SKAT_SIZE, "7H 8H");
    Fill(state.current.skat, SKAT_SKAT_SIZE, "7H 8H");
    for (SkatPlayerRecord& p : state.current.players) Fill(p.hand, SKAT_HAND_SLOTS, "");
    state.SetGameStage(SKAT_GS_SCORING);
    state.SetTrickNumber(SKAT_HAND_SIZE + 1);
    state.SetContract(contract);
    state.current.bid = 18;
  }
  // Trick t (1 to 10): the three seats' cards and its winner.
  void Trick(int t, const char* c0, const char* c1, const char* c2, int winner) {
    state.current.players[0].played[t - 1] = Card(c0);
    state.current.players[1].played[t - 1] = Card(c1);
    state.current.players[2].played[t - 1] = Card(c2);
    state.current.trickWinner[t - 1] = winner;
  }
};

TEST(SkatScore, PlainGameThresholds) {
  Table t;
  SkatState& s = t.state;
  t.Trick(1, "AC", "10C", "KC", 1);  // 25
  t.Trick(2, "AS", "10S", "KS", 1);  // 50
  t.Trick(3, "10H", "7S", "9H", 1);  // 60
  t.Trick(8, "7C", "9C", "7D", 0);   // the defenders' one trick
  bool close = false, big = false;
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 60);
  EXPECT_FALSE(s.IsGameWon(&close, &big));
  t.Trick(3, "AH", "7S", "9H", 1);  // 61
  EXPECT_TRUE(s.IsGameWon(&close, &big));
  EXPECT_TRUE(close);
  EXPECT_FALSE(big);
  t.Trick(4, "AD", "10D", "KH", 1);  // 86
  t.Trick(5, "QC", "8D", "9D", 1);   // 89
  t.Trick(6, "QS", "8S", "9S", 1);   // 92
  t.Trick(7, "KD", "8C", "QD", 1);   // 99
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 99);
  EXPECT_TRUE(s.IsGameWon(&close, &big));
  EXPECT_FALSE(close);
  EXPECT_TRUE(big);
  int values[3];
  s.ScoreHand(false, values);
  EXPECT_EQ(values[1], 36) << "clubs with 1, game, Schneider";
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(s.GetScore(1), 0) << "nothing applied";
}

TEST(SkatScore, DefendersConceding) {
  Table t;
  SkatState& s = t.state;
  SkatSettings::SetSchenkenAllowed(t.hooks, true);
  t.Trick(1, "AC", "7D", "10C", 0);  // defenders 21
  t.Trick(2, "AS", "8D", "10S", 0);  // 42
  t.Trick(3, "AH", "9D", "10H", 0);  // 63
  t.Trick(4, "KH", "7S", "QH", 0);   // 70
  s.SetTrickNumber(5);
  s.SetGameStage(SKAT_GS_SCORING);
  s.SetConceder(2);
  EXPECT_TRUE(s.IsGameWon(nullptr, nullptr));
  int values[3];
  s.ScoreHand(true, values);
  EXPECT_EQ(values[1], 24);
  EXPECT_EQ(s.GetScore(1), 24);
  // At 20 the declarer counts 100: Schneider.
  t.Trick(1, "10C", "7D", "9C", 0);
  t.Trick(2, "7S", "8D", "8S", 0);
  t.Trick(3, "10S", "9D", "9S", 0);
  t.Trick(4, "7C", "8C", "9H", 0);
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 100);
  s.ScoreHand(false, values);
  EXPECT_EQ(values[1], 36);
}

TEST(SkatScore, LostWithKontraAndRe) {
  Table t;
  SkatState& s = t.state;
  SkatSettings::SetKontraAllowed(t.hooks, true);
  s.current.kontraMultiplier = 4;
  s.current.bid = 36;
  s.SetAnnouncements(SKATA_NONE);
  // Against 1, game, Schwarz (the declarer took no trick): 3 x 12 = 36.
  s.current.players[1].dealtHand[0] = Card("JS");
  t.Trick(1, "AC", "7D", "10C", 0);
  int values[3];
  s.ScoreHand(false, values);
  EXPECT_EQ(values[1], -288);
}

TEST(SkatScore, RamschLoserVirginsAndDurchmarsch) {
  {
    Table t(SKATCT_RAMSCH);
    SkatState& s = t.state;
    SkatSettings::SetSkatToLastTrick(t.hooks, false);
    t.Trick(1, "AC", "10C", "KC", 0);  // 25
    t.Trick(2, "AD", "10D", "KD", 0);  // 50
    t.Trick(3, "QC", "QD", "JC", 0);   // 58
    t.Trick(4, "AS", "10S", "KS", 1);  // seat 1: 25
    EXPECT_EQ(s.GetRamschLoser(), 0);
    EXPECT_EQ(s.GetNumVirgins(), 1);
    EXPECT_EQ(s.GetRamschLoserPoints(), 58);
    int values[3];
    s.ScoreHand(true, values);
    EXPECT_EQ(values[0], -116);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(s.GetScore(0), -116);
    // Shared most points: both lose.
    t.Trick(5, "AH", "10H", "KH", 1);
    t.Trick(6, "QH", "QS", "9H", 1);
    t.Trick(7, "JS", "7S", "8S", 1);   // seat 1: 25 + 25 + 6 + 2 = 58
    int list[3];
    EXPECT_EQ(s.GetRamschMostPoints(list, nullptr, nullptr), 2);
    EXPECT_EQ(s.GetRamschLoser(), 3);
    s.ScoreHand(false, values);
    EXPECT_EQ(values[0], -116);
    EXPECT_EQ(values[1], -116);
    EXPECT_EQ(values[2], 0);
  }
  for (bool durchmarsch : {true, false}) {
    Table t(SKATCT_RAMSCH);
    SkatState& s = t.state;
    SkatSettings::SetDurchmarschAllowed(t.hooks, durchmarsch);
    SkatSettings::SetSkatToLastTrick(t.hooks, true);
    // Every card but the skat, seat 0 taking all.
    int next = 0;
    s.SetSkat(s.current.deck[0], s.current.deck[1]);
    for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
      for (int p = 0; p < 3; ++p) {
        while (s.current.deck[next] == s.current.skat[0] || s.current.deck[next] == s.current.skat[1]) ++next;
        s.current.players[p].played[i] = s.current.deck[next++];
      }
      s.current.trickWinner[i] = 0;
    }
    EXPECT_TRUE(s.current.IsValid());
    EXPECT_EQ(s.IsDurchmarsch(), durchmarsch);
    int values[3];
    s.ScoreHand(false, values);
    EXPECT_EQ(values[0], durchmarsch ? 120 : -480);
  }
}

}  // namespace
