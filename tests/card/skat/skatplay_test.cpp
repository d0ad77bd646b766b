// Trick play: legal cards, the trick's winner, voids, the out-of-trumps note,
// Kontra and Re, concession, finishing early and the play-out of the rest.
#include <gtest/gtest.h>

#include "Card/skat/skatgame.h"
#include "Card/skat/skatsettings.h"
#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {
namespace skatplay_test {

using cardtest::Card;
using cardtest::Fill;

// Seat 0 leads trick 1 (dealer 2); seat 1 declares the contract.
struct Table {
  SkatHooks hooks;
  Random random{5};
  SkatState state{hooks, random};
  SkatGame game{state};
  Table(int contract, const char* h0, const char* h1, const char* h2) {
    state.Init();
    state.SetDealer(2);
    Fill(state.current.players[0].hand, SKAT_HAND_SLOTS, h0);
    Fill(state.current.players[1].hand, SKAT_HAND_SLOTS, h1);
    Fill(state.current.players[2].hand, SKAT_HAND_SLOTS, h2);
    state.SetDeclarer(1);
    state.SetContract(contract);
    state.SetGameStage(SKAT_GS_PLAYING);
    state.SetCurrentPlayer(0);
  }
  void Play(int p, const char* card) {
    ASSERT_TRUE(state.PlayCard(p, Card(card))) << card;
    state.NoteVoid();
    // The last to play stays current: the trick's taking looks at that seat.
    if (!state.IsTrickOver()) state.AdvancePlayer();
  }
};

TEST(SkatPlay, AJackNeverFollowsItsPrintedSuit) {
  Table t(SKATCT_HEARTS, "AS 7C", "JS 7S 8C", "JD 8S 9C");
  Fill(t.state.current.players[2].hand, SKAT_HAND_SLOTS, "JD 9C 8C");
  SkatState& s = t.state;
  t.Play(0, "AS");
  EXPECT_FALSE(s.IsLegalPlay(1, Card("JS"), 0)) << "7S follows spades, the jack does not";
  EXPECT_FALSE(s.IsLegalPlay(1, Card("8C"), 0));
  EXPECT_TRUE(s.IsLegalPlay(1, Card("7S"), 0));
  t.Play(1, "7S");
  EXPECT_TRUE(s.IsWinningCard(2, Card("JD")));
  EXPECT_FALSE(s.IsWinningCard(2, Card("9C")));
  t.Play(2, "JD");
  EXPECT_TRUE(s.IsTrickOver());
  t.game.TakeTrick();
  EXPECT_EQ(s.GetTrickWinner(1), 2);
  EXPECT_EQ(s.GetCurrentPlayer(), 2);
  EXPECT_TRUE(s.IsKnownVoid(2, SPADES)) << "a trump on a spade lead";
  EXPECT_EQ(s.GetLeadSuit(false, 1), SPADES);
  // A jack led in a suit game is a trump lead, in the trump suit when asked.
  s.NextTrick();
  Fill(s.current.players[2].hand, SKAT_HAND_SLOTS, "JC 8S");
  Fill(s.current.players[0].hand, SKAT_HAND_SLOTS, "7H 8C");
  t.Play(2, "JC");
  EXPECT_EQ(s.GetLeadSuit(false, 0), TRUMPS);
  EXPECT_EQ(s.GetLeadSuit(true, 0), HEARTS);
  EXPECT_FALSE(s.IsLegalPlay(0, Card("8C"), 0));
  t.Play(0, "7H");
  EXPECT_FALSE(s.IsKnownVoid(0, HEARTS));
}

TEST(SkatPlay, SuspectedOutOfTrumps) {
  struct Case {
    const char* h2;
    const char* card2;
    bool marked;
  } cases[] = {
      // Seat 2 (a defender) throws a club on the declarer's ace: marked.
      {"7C 8C", "7C", true},
      // Seat 2 follows: nothing.
      {"KD 8C", "KD", false},
  };
  for (const Case& c : cases) {
    // Seat 0 (defender) leads a ten, the declarer takes it with the ace.
    Table t(SKATCT_SPADES, "10D 7H", "AD 8H", c.h2);
    t.Play(0, "10D");
    t.Play(1, "AD");
    t.Play(2, c.card2);
    t.game.TakeTrick();
    EXPECT_EQ(t.state.GetTrickWinner(1), 1);
    EXPECT_EQ(t.state.IsSuspectedOutOfTrumps(2), c.marked) << c.card2;
  }
  // The same discard on a trick the other defender wins is not marked.
  Table t(SKATCT_SPADES, "AD 7H", "7D 8H", "7C 8C");
  t.Play(0, "AD");
  t.Play(1, "7D");
  t.Play(2, "7C");
  t.game.TakeTrick();
  EXPECT_EQ(t.state.GetTrickWinner(1), 0);
  EXPECT_FALSE(t.state.IsSuspectedOutOfTrumps(2));
}

TEST(SkatPlay, KontraInTheFirstTrickReInTheFirstTwo) {
  Table t(SKATCT_GRAND, "7C 8C 9C", "AC KC QC", "10C 7D 8D");
  SkatState& s = t.state;
  SkatSettings::SetKontraAllowed(t.hooks, true);
  EXPECT_TRUE(s.CanKontraNow(false)) << "defender at South before playing";
  t.Play(0, "7C");
  s.SetCurrentPlayer(0);
  EXPECT_FALSE(s.CanKontraNow(false)) << "refused once the defender has played";
  s.SetCurrentPlayer(1);
  EXPECT_FALSE(s.CanKontraNow(true)) << "no Re before Kontra";
  s.MultiplyKontra(2);
  EXPECT_TRUE(s.CanKontraNow(true));
  s.SetTrickNumber(3);
  Fill(s.current.players[1].played, SKAT_HAND_SIZE, "");
  EXPECT_FALSE(s.CanKontraNow(true)) << "Re refused in trick 3";
  s.SetTrickNumber(2);
  EXPECT_TRUE(s.CanKontraNow(true));
  EXPECT_EQ(s.GetKontraMultiplier(), 2);
  SkatSettings::SetKontraAllowed(t.hooks, false);
  EXPECT_EQ(s.GetKontraMultiplier(), 1);
}

TEST(SkatPlay, ConcessionAndPiles) {
  Table t(SKATCT_GRAND, "AC", "KC", "10C");
  SkatState& s = t.state;
  t.Play(0, "AC");
  t.Play(1, "KC");
  t.Play(2, "10C");
  t.game.TakeTrick();
  s.NextTrick();
  EXPECT_EQ(s.GetPilePoints(SKAT_OPPONENT_PILE, false), 25);
  EXPECT_EQ(s.GetPileCardCount(SKAT_OPPONENT_PILE), 3);
  s.SetConceder(2);
  EXPECT_FALSE(s.HaveDefendersConceded()) << "schenken not allowed";
  SkatSettings::SetSchenkenAllowed(t.hooks, true);
  EXPECT_TRUE(s.HaveDefendersConceded());
  EXPECT_EQ(s.GetPilePoints(SKAT_DECLARER_PILE, true), 95);
  EXPECT_EQ(s.GetPileCardCount(SKAT_DECLARER_PILE), 29);
  s.SetConceder(1);
  EXPECT_TRUE(s.HasDeclarerResigned());
  s.SetConceder(4);
  EXPECT_EQ(s.GetConceder(), 1) << "an out-of-range seat changes nothing";
}

// Schenken is offered to the person defending a suit, grand or null game,
// never in a Ramsch round nor in the Grand played to avoid one, whose hand
// is judged as played (a concession there would not count).
TEST(SkatPlay, SchenkenIsOfferedOnlyWhereItCounts) {
  struct Case {
    const char* what;
    int contract, ramschStage, current;
    bool offered;
  } const cases[] = {
      {"a grand, the person defending", SKATCT_GRAND, RAMSCH_GS_NONE, 0, true},
      {"a null game", SKATCT_NULL, RAMSCH_GS_NONE, 0, true},
      {"the person declaring", SKATCT_GRAND, RAMSCH_GS_NONE, 1, false},
      {"a Ramsch Grand", SKATCT_GRAND, RAMSCH_GS_PLAYING, 0, false},
      {"a Ramsch round", SKATCT_RAMSCH, RAMSCH_GS_PLAYING, 0, false},
  };
  for (const Case& c : cases) {
    Table t(c.contract, "AC", "KC", "10C");
    SkatSettings::SetSchenkenAllowed(t.hooks, true);
    t.state.current.ramschStage = c.ramschStage;
    t.state.SetCurrentPlayer(c.current);
    EXPECT_EQ(t.state.CanSchenkenNow(), c.offered) << c.what;
    // Where it is offered it counts.
    t.state.SetConceder(c.current);
    if (c.offered) {
      EXPECT_TRUE(t.state.HaveDefendersConceded()) << c.what;
    }
  }
}

TEST(SkatPlay, FinishEarlyOnlyInTricksSixToNineForTheLeader) {
  Table t(SKATCT_GRAND, "JC JS AC", "7D 8D 9D", "7H 8H 9H");
  SkatState& s = t.state;
  for (int trick : {5, 6, 9, 10}) {
    s.SetTrickNumber(trick);
    s.current.trickWinner[trick - 2] = 0;
    EXPECT_EQ(s.CanFinishHandEarly(0), trick >= 6 && trick <= 9) << trick;
    EXPECT_FALSE(s.CanFinishHandEarly(1));
  }
  s.SetTrickNumber(8);
  s.current.trickWinner[6] = 0;
  EXPECT_TRUE(s.HoldsAllWinners(0));
  Fill(s.current.players[1].hand, SKAT_HAND_SLOTS, "10C 8D 9D");
  EXPECT_TRUE(s.HoldsAllWinners(0));
  Fill(s.current.players[0].hand, SKAT_HAND_SLOTS, "JC JS KC");
  EXPECT_FALSE(s.HoldsAllWinners(0)) << "the ten takes the king";
  Fill(s.current.players[0].hand, SKAT_HAND_SLOTS, "JC JS AC");
  Fill(s.current.players[2].hand, SKAT_HAND_SLOTS, "8H JH 9H");
  Fill(s.current.players[1].hand, SKAT_HAND_SLOTS, "8D 9D 10C");
  s.SetCurrentPlayer(0);
  s.SetRequestedFinishHandEarly(true);
  s.PlayOutRest();
  EXPECT_EQ(s.GetTrickNumber(), 11);
  EXPECT_EQ(s.GetCardPlayed(0, 8), Card("JC"));
  EXPECT_EQ(s.GetCardPlayed(2, 8), Card("JH")) << "the trump lead is followed";
  EXPECT_EQ(s.GetCardPlayed(1, 10), Card("10C"));
  EXPECT_EQ(s.GetTrickWinner(10), 0);
  EXPECT_EQ(s.GetPlayerHandSize(0), 3) << "the hands are put back for the animation";
  EXPECT_EQ(s.GetSnapshot(9).trickNumber, 9);
  EXPECT_EQ(s.GetSnapshot(9).finishEarlyRequested, 0);
  EXPECT_EQ(s.GetSnapshot(10).players[0].played[8], Card("JS"));
}

}  // namespace skatplay_test
}  // namespace
