// A hand of five-card draw after the deal, headless: the user's turns through
// the answers the dialogs give, whole hands repeated from a seed, and a long
// run of computer players alone in which no chip is lost and every bet keeps
// to the table's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "Card/poker/pkrdrwai.h"
#include "Card/poker/pkrgame.h"
#include "pokertesting.h"

using namespace pokertest;

namespace {

// Hooks whose dialog answers come from queues (the last answer repeats).
class ScriptedHooks : public PokerTableHooks {
 public:
  int GetMakePlayAnswer() override { return Take(plays, makePlayAnswer); }
  int GetBetAnswer() override { return Take(bets, betAnswer); }
  std::deque<int> plays, bets;

 private:
  static int Take(std::deque<int>& queue, int fallback) {
    if (queue.empty()) return fallback;
    const int value = queue.front();
    // The last entry is never popped, so {3} answers 3 every time and {2, 1} answers 2 once and
    // then 1 for good. The fallback therefore serves only a queue the test never filled.
    if (queue.size() > 1) queue.pop_front();
    return value;
  }
};

class PokerFlowTest : public PokerTableTest {
 protected:
  void SetUp() override {
    PokerTableTest::SetUp();
    m_poHooks = new ScriptedHooks;
    m_poGame->SetHooks(m_poHooks);
  }
  void SeatPlayers(int count) {
    // The count goes into the hooks as well as the call, so that the table and its settings agree.
    // ResetBankrolls then gives each seat 5,000, the figure the chip totals below build on.
    m_poHooks->playerCount = count;
    m_poGame->SeatPlayers(count);
    m_poGame->ResetBankrolls();
  }
  // Runs a script's steps as their cues would; the states entered, in order.
  template <class Step>
  std::vector<int> Run(Step step) {
    // The state whose step reports the end is in the list too, so a hand that stops at once still
    // gives its last state. The guard turns a script that circles for ever into a failure instead
    // of a hang.
    std::vector<int> states;
    int state = 0;
    for (int guard = 0; guard < 5000; ++guard) {
      states.push_back(state);
      const PokerStep next = step(state);
      if (next.end) return states;
      state = next.next;
    }
    ADD_FAILURE() << "the script did not end";
    return states;
  }
  std::vector<int> Deal() { return Run([this](int s) { return m_poGame->DealStep(s); }); }
  std::vector<int> Hand() { return Run([this](int s) { return m_poGame->HandStep(s); }); }
  // Only bankrolls are added up, not the pot, so the sum stands for all the chips only before the
  // antes or after the pot has been paid out.
  int32_t Chips() {
    int32_t sum = 0;
    for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
      if (m_poGame->IsOccupied(seat)) sum += Seat(seat).GetBankroll();
    return sum;
  }
  std::string Record() {
    std::string text;
    for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
      if (!m_poGame->IsOccupied(seat)) continue;
      text += std::to_string(Seat(seat).GetBankroll()) + "/" + std::to_string(Seat(seat).GetPlayerStatus()) + "/" +
              std::to_string(Seat(seat).nCardsDrawn) + ":";
      for (const PokerCard* card : Seat(seat).GetCards()) text += std::to_string(card->GetSuitAndRank()) + ",";
      text += " ";
    }
    return text;
  }

  ScriptedHooks* m_poHooks = nullptr;
};

TEST_F(PokerFlowTest, TheUserChecksOrCallsAndDrawsTwoAndTwoRunsAgree) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // A new table each time, on the same seed, deck and dealer.
    delete m_poRandom;
    m_poRandom = new ScriptedRandom(77);
    // The app keeps its own pointer to the generator. It has to be renewed before the new table is
    // made, or the app would be left with the deleted one.
    m_oApp.m_poRandom = m_poRandom;
    m_poGame = std::make_unique<PokerGame>();
    m_poHooks = new ScriptedHooks;
    m_poGame->SetHooks(m_poHooks);
    m_poGame->SetUpTable();
    m_poHooks->settings["PokerDeck"] =
        "AS KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AH KH QH JH 10H 9H 8H 7H 6H 5H 4H 3H 2H "
        "AD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D AC KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2C";
    // With dealer 3 of four seats, seat 0 is served first and gets every fourth card of the fixed
    // deck: AS, 10S, 6S, 2S and JH.
    m_poHooks->settings["PokerDealer"] = "3";
    SeatPlayers(4);
    const size_t mark = Mark();
    Deal();
    // The plays queue stays empty here, so this one answer serves every time the user is asked,
    // before and after the draw.
    m_poHooks->makePlayAnswer = 1;
    m_poHooks->discardSelection[0] = 1;
    m_poHooks->discardSelection[1] = 1;
    const std::vector<int> states = Hand();
    EXPECT_EQ(Chips(), 4 * 5000) << "every chip is paid out";
    EXPECT_GE(m_poHooks->playsAsked, 1);
    EXPECT_EQ(m_poHooks->discardsAsked, 1) << "the user draws once";
    EXPECT_EQ(Seat(0).nCardsDrawn, 2);
    EXPECT_EQ(Seat(0).GetCards().size(), 5u);
    EXPECT_FALSE(TableAssertedSince(mark)) << host::Headless().DebugText().substr(mark, 600);
    std::string record = Record();
    // The states entered are compared along with the chips and cards, so two runs that reach the
    // same result by different steps still count as different.
    for (int s : states) record += std::to_string(s) + " ";
    if (run == 0)
      first = record;
    else
      EXPECT_EQ(record, first);
  }
}

TEST_F(PokerFlowTest, WithFewerThanTwoPlayersTheHandEndsAtOnce) {
  SeatPlayers(2);
  // Seat 1 stays occupied but cannot ante, which leaves one player. Nothing is dealt, and the hand
  // script goes from its first state straight to 44, where it ends.
  Seat(1).SetBankroll(0);
  Deal();
  EXPECT_EQ(Hand(), (std::vector<int>{0, 44}));
}

TEST_F(PokerFlowTest, CancelInTheBetDialogBringsThePlayDialogBackWithoutANewDecision) {
  SeatPlayers(2);
  m_poGame->SetDealer(1);
  Deal();
  // The user opens, cancels, then checks; whatever comes next.
  m_poHooks->plays = {2, 1};
  // 30002 is the bet dialog's Cancel. The 2 in plays opens that dialog, and the 1 after it
  // repeats, so the bet dialog is not opened a second time.
  m_poHooks->bets = {30002};
  const std::vector<int> states = Hand();
  std::string path;
  // Takes the two states that follow the first 6, 7 pair. The bound i + 3 keeps both reads inside
  // the list, and if the pair never occurs the path stays empty and the comparison fails.
  for (size_t i = 0; i + 3 < states.size() && path.empty(); ++i)
    if (states[i] == 6 && states[i + 1] == 7) path = std::to_string(states[i + 2]) + " " + std::to_string(states[i + 3]);
  EXPECT_EQ(path, "5 6") << "Cancel goes back to the play dialog";
  EXPECT_EQ(m_poHooks->betsAsked, 1);
  EXPECT_EQ(Chips(), 2 * 5000);
}

TEST_F(PokerFlowTest, WhenEveryoneElseFoldsTheLastPlayerTakesThePotUncontested) {
  SeatPlayers(3);
  m_poGame->SetDealer(0);
  Deal();
  // The user folds at once; the two computers play it out.
  m_poHooks->plays = {3};
  const std::vector<int> states = Hand();
  EXPECT_EQ(Seat(0).GetPlayerStatus(), PokerPlayer::FOLDED);
  EXPECT_EQ(Chips(), 3 * 5000);
  // Whether one computer folds to the other depends on their own play, so the uncontested ending
  // is checked only if the script entered state 38.
  if (std::find(states.begin(), states.end(), 38) != states.end()) {
    EXPECT_EQ(std::find(states.begin(), states.end(), 36), states.end()) << "no hand is shown";
    EXPECT_EQ(m_poGame->GetHandState().handRemark, REMARK_UNCONTESTED_WIN);
  }
}

TEST_F(PokerFlowTest, AllInWithTheAnteSkipsTheBettingButStillDrawsAndShowsDown) {
  SeatPlayers(2);
  // 60 is less than the ante of 100, so seat 1 is all in before any card is played, and the table
  // holds 5,000 + 60 = 5,060 chips.
  Seat(1).SetBankroll(60);
  m_poGame->SetDealer(1);
  Deal();
  ASSERT_TRUE(m_poGame->GetHandState().noMoreBetting);
  const std::vector<int> states = Hand();
  auto has = [&states](int state) { return std::find(states.begin(), states.end(), state) != states.end(); };
  EXPECT_FALSE(has(4)) << "nobody is asked to bet";
  EXPECT_TRUE(has(17)) << "the draw is played";
  EXPECT_TRUE(has(36)) << "the hands are shown";
  EXPECT_EQ(m_poHooks->playsAsked, 0);
  EXPECT_EQ(m_poHooks->discardsAsked, 1);
  EXPECT_EQ(Chips(), 5060);
  // The winner took 120: the 60 each put in.
  EXPECT_TRUE(Seat(1).GetBankroll() == 0 || Seat(1).GetBankroll() == 120 || Seat(1).GetBankroll() == 60);
}

// Computer players alone (the user sits out every hand), 8 seats, games of
// 50 hands that end and start again.
TEST_F(PokerFlowTest, ComputersAloneKeepEveryChipAndTheLimits) {
  delete m_poRandom;
  m_poRandom = new ScriptedRandom(7);
  m_oApp.m_poRandom = m_poRandom;
  m_poHooks->winOption = POKER_50HANDS;
  SeatPlayers(8);
  const int kHands = 20000;
  // Indexed by the stakes level itself, 1 to 4; entry 0 is not used.
  int levels[5] = {};
  const size_t mark = Mark();
  for (int hand = 0; hand < kHands; ++hand) {
    Seat(0).SetPlayerStatus(PokerPlayer::NOTPLAYING);
    m_poGame->SetHandCount(m_poGame->GetHandCount() + 1);
    m_poGame->AdjustLimits();
    ++levels[m_poGame->GetMultiplier()];
    // Taken before the antes leave the bankrolls, and anew for each hand, because a new game may
    // change the total without a chip being lost.
    const int32_t before = Chips();
    Deal();
    int state = 0;
    for (int guard = 0; guard < 5000; ++guard) {
      const PokerHandState& h = m_poGame->GetHandState();
      // Read before the step, since the step may pass the turn on and the check below concerns the
      // player who has just acted.
      const int seat = m_poGame->GetCurrentPlayer();
      const PokerStep step = m_poGame->HandStep(state);
      // A player who went all in is left out because his last chips may be fewer than the minimum
      // bet. For the others at level 1 the bet must lie between 50 and 500 before the draw, and go
      // no higher than 1,000 after it.
      if (state == 11 && (h.action == ACTION_OPEN || h.action == ACTION_RAISE) &&
          Seat(seat).GetPlayerStatus() != PokerPlayer::ALLIN) {
        const int32_t maximum = h.afterDraw ? m_poGame->GetMaximumBetAfterDraw() : m_poGame->GetMaximumBetBeforeDraw();
        EXPECT_GE(h.actionChips, m_poGame->GetMinimumBet()) << "hand " << hand;
        EXPECT_LE(h.actionChips, maximum) << "hand " << hand;
      }
      if (step.end) break;
      state = step.next;
    }
    ASSERT_EQ(Chips(), before) << "hand " << hand;
    if (m_poGame->CheckGameOver()) m_poGame->NewGame();
    // The limit checks do not stop the test by themselves; leaving here keeps one mistake from
    // being reported over thousands of hands.
    if (HasFailure()) break;
  }
  EXPECT_FALSE(TableAssertedSince(mark)) << host::Headless().DebugText().substr(mark, 800);
  std::printf("stakes levels reached over %d hands: 1 %d, 2 %d, 3 %d, 4 %d\n", kHands, levels[1], levels[2],
              levels[3], levels[4]);
}

}  // namespace
