// The game flow: whole games stepped turn by turn with the animations done at
// once, the person's pass and plays scripted, claims, the statistics (a moon
// on the game's last hand counted), the reward table and saved games.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Card/hearts/room/heartsgame.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/hearts/heartstesting.h"

namespace {

using heartstest::Card;
using heartstest::Cards;
using heartstest::HeartsTest;

// The one animation that has been started and not yet finished. Each Run script below overwrites
// it, so only the last one started is remembered, and None sends the driver on to the cue or the
// person.
enum class Pending { None, Deal, Pass, Play, Sweep };

// The room and table of the tests: every cue and side effect is counted, and
// an animation only waits to be finished by the driver.
struct FlowHooks : HeartsGameHooks {
  // Counts the cue and runs nothing. Doit sets the count back to 0 and takes one Step for it, so a
  // step that cues twice leaves a 2 behind, which Doit and PlayGame both report.
  void CueTurn(int ticks) override {
    ++cues;
    lastTicks = ticks;
  }
  void RunDealScript() override { pending = Pending::Deal; }
  void RunPassScript() override { pending = Pending::Pass; }
  // The card is not played yet. Seat and card are kept because FinishPlay needs both when the
  // driver ends the animation, and the person's cards come through here as well.
  void RunPlayCardScript(int seat, CardCode card) override {
    pending = Pending::Play;
    playSeat = seat;
    playCard = card;
  }
  void RunSweepScript(int) override { pending = Pending::Sweep; }
  void ShowPassPanel() override { ++passPanels; }
  // Cues the next turn at once, as if the panel had been closed. Without the cue Doit would find
  // nothing to do and PlayGame would report a stall. ShowPassPanel needs none, since PersonActs
  // makes the pass and cues after it.
  void ShowStandings() override {
    ++standings;
    CueTurn(0);
  }
  void PlayWinAnimation() override {
    ++winAnimations;
    CueTurn(0);
  }
  // The answer is acceptClaim, which is false unless a test sets it, so an offered claim is
  // declined and the hand is played out.
  bool AskYesNo(const char*, const char*) override {
    ++claimOffers;
    return acceptClaim;
  }
  void ShowMessage(const char* text, const char*) override { messages.push_back(text); }
  // Packs seat and trigger into one number: trigger 5 for seat 2 would be stored as 2005. South is
  // seat 0, so its rewards read as the bare trigger, and a reward to another seat would show up as
  // a different number.
  void GiveReward(int seat, int32_t trigger) override { rewards.push_back(seat * 1000 + trigger); }
  bool AreRewardsEnabled() override { return rewardsOn; }
  void SaveUser() override { ++saves; }

  int cues = 0, lastTicks = 0, passPanels = 0, standings = 0, winAnimations = 0, claimOffers = 0, saves = 0;
  bool acceptClaim = false, rewardsOn = true;
  Pending pending = Pending::None;
  int playSeat = -1;
  CardCode playCard = EMPTY_CARD;
  std::vector<std::string> messages;
  std::vector<int> rewards;
};

// Couples the game to a driver that replaces the room's timing: FlowHooks notes what the game asks
// for, Doit carries out one such request, and PlayGame repeats Doit for a whole game.
class HeartsGameTest : public HeartsTest {
 protected:
  HeartsGameTest() : m_oAI(m_oState, m_oHooks, m_oRandom), m_oGame(m_oState, m_oAI, m_oHooks, m_oFlow, m_oRandom) {
    m_oHooks.ai = &m_oAI;
    // One bit a seat: 0xF gives all four to the computer. Tests with a person set humanSeat to 0
    // and the mask to 0xE, which leaves out South's bit.
    m_oHooks.aiSeats = 0xF;
    m_oHooks.random = &m_oRandom;
  }

  // Every card of the pack somewhere once: hands, pass selections, the
  // table and the recorded tricks.
  bool EveryCardOnce() {
    // A card being passed has left the hand for passSelection, and a played one sits in cardPlayed
    // or a trick, so all four places are added up. The total of 52 alone would miss a lost card
    // hidden by a doubled one, hence the second check.
    const HeartsStateRecord& r = Rec();
    int count = 0;
    for (const HeartsSeat& seat : r.seats) {
      for (CardCode c : seat.hand) count += c != EMPTY_CARD;
      for (CardCode c : seat.passSelection) count += c != EMPTY_CARD;
      count += seat.cardPlayed != EMPTY_CARD;
    }
    for (const HeartsTrick& trick : r.tricks)
      for (CardCode c : trick.cards) count += c != EMPTY_CARD;
    return count == 52 && r.HoldsEachCardOnce();
  }

  // The person at South: passes the first three cards of the hand and plays
  // the first legal card, as the display's handlers would.
  bool PersonActs() {
    // False means that the person has nothing to do now. With no animation and no cue either, Doit
    // hands that on as a stall.
    if (m_oHooks.humanSeat != 0 || m_oState.GetCurrentPlayer() != 0) return false;
    HeartsStateRecord& r = Rec();
    if (m_oState.GetNextToPass() == 0) {
      // Slot 0 is read again for each selection. This relies on SelectPassCard taking the card out
      // of the hand and moving the rest up.
      for (int k = 0; k < HEARTS_PASS_SIZE; ++k) m_oState.SelectPassCard(0, r.seats[0].hand[0]);
      r.seats[0].passDone = true;
      // A pass by the person starts no animation by itself, so the flow needs this cue to go on.
      m_oFlow.CueTurn(0);
      return true;
    }
    for (CardCode card : r.seats[0].hand)
      if (card != EMPTY_CARD && m_oState.IsLegalPlay(0, card)) {
        // Only starts the play; the next Doit calls FinishPlay with this seat and card.
        m_oFlow.RunPlayCardScript(0, card);
        return true;
      }
    return false;
  }

  // One doit: a finished animation, or the cued turn, or the person.
  bool Doit() {
    Pending was = m_oFlow.pending;
    // Cleared before the Finish call, because that call may start the next animation, and clearing
    // afterwards would wipe it out.
    m_oFlow.pending = Pending::None;
    switch (was) {
      case Pending::Deal: m_oGame.FinishDeal(); return true;
      case Pending::Pass: m_oGame.FinishPass(); return true;
      case Pending::Play: m_oGame.FinishPlay(m_oFlow.playSeat, m_oFlow.playCard); return true;
      case Pending::Sweep: m_oGame.FinishSweep(); return true;
      case Pending::None: break;
    }
    if (m_oFlow.cues > 0) {
      EXPECT_EQ(m_oFlow.cues, 1) << "a step cued the turn twice at trick " << int(Rec().trickNumber) << " after "
                                 << int(was) << " scored " << Rec().handScored << " standings " << Rec().standingsShown;
      // Reset before the step, so that the count afterwards holds only what this step cued.
      m_oFlow.cues = 0;
      m_oGame.Step();
      return true;
    }
    return PersonActs();
  }

  // Runs until the game starts over (or the flow stalls).
  void PlayGame() {
    const int started = Rec().gamesStarted;
    // A new game raises gamesStarted and ends the loop. The limit of 20000 keeps a flow that never
    // gets there from hanging the test; the last assertion then fails.
    for (int i = 0; i < 20000 && Rec().gamesStarted == started; ++i) {
      const Pending was = m_oFlow.pending;
      const HeartsStateRecord before = Rec();
      ASSERT_TRUE(Doit()) << "the flow stalled at trick " << int(Rec().trickNumber);
      ASSERT_LE(m_oFlow.cues, 1) << int(was) << " trick " << int(before.trickNumber) << " paused " << before.trickPaused
                                 << " swept " << before.trickSwept << " passStarted " << before.passStarted
                                 << " think " << before.passThinkDone << before.playThinkDone;
      // The cards are counted only while a trick is in play, since before the deal and after the
      // hand they need not all be in the places EveryCardOnce looks at.
      if (Rec().trickNumber >= 1 && Rec().trickNumber <= HEARTS_NUM_TRICKS) {
        ASSERT_TRUE(EveryCardOnce());
      }
    }
    ASSERT_NE(Rec().gamesStarted, started);
  }

  // Gives South all thirteen tricks. The list holds 13 hearts, the queen of spades, 13 diamonds
  // and 12 other spades, 39 cards or three a trick. Trick 5 takes entries 12 to 14, the ace of
  // hearts, the queen of spades and the two of diamonds, so every point is in by then.
  void MoonForSouth() {
    std::vector<CardCode> others;
    for (int rank = TWO; rank <= ACEHIGH; ++rank) others.push_back(MakeCard(rank, HEARTS));
    others.push_back(HEARTS_QUEEN_OF_SPADES);
    for (int rank = TWO; rank <= ACEHIGH; ++rank) others.push_back(MakeCard(rank, DIAMONDS));
    for (int rank = TWO; rank <= ACEHIGH; ++rank)
      if (rank != QUEEN) others.push_back(MakeCard(rank, SPADES));
    for (int t = 1; t <= HEARTS_NUM_TRICKS; ++t)
      Won(t, 0, {others[3 * (t - 1)], others[3 * (t - 1) + 1], others[3 * (t - 1) + 2]});
    for (HeartsSeat& seat : Rec().seats) ClearCards(seat.hand, HEARTS_HAND_SIZE);
    Rec().trickNumber = HEARTS_HAND_OVER;
  }

  // Keep this order: members are built as declared, and m_oGame is handed both m_oFlow and m_oAI.
  FlowHooks m_oFlow;
  HeartsAI m_oAI;
  HeartsGame m_oGame;
};

TEST_F(HeartsGameTest, ComputerGamesFinishWithEveryCardAccountedFor) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    m_oRandom.Seed(seed);
    m_oFlow.cues = 0;  // the last game's cue to start over
    m_oState.Reset();
    m_oGame.NewGame();
    PlayGame();
    // A failed ASSERT inside PlayGame leaves only PlayGame, so the test has to stop itself before
    // the next seed.
    if (HasFatalFailure()) return;
  }
  // One count runs over all three seeds, so resetting the state must leave the statistics alone.
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_GAMES_PLAYED), 3);
  EXPECT_FALSE(Asserted());
}

TEST_F(HeartsGameTest, APersonPassesAndPlaysThroughAWholeGame) {
  m_oHooks.humanSeat = 0;
  m_oHooks.aiSeats = 0xE;
  m_oState.Reset();
  m_oGame.NewGame();
  PlayGame();
  EXPECT_GT(m_oFlow.passPanels, 0);
  EXPECT_GE(m_oFlow.standings, 1);
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_GAMES_PLAYED), 1);
  EXPECT_FALSE(Asserted());
}

TEST_F(HeartsGameTest, AComputerThinksOncePerTurnAtTheGameSpeed) {
  m_oState.Reset();
  m_oGame.NewGame();
  while (Rec().trickNumber == 0) Doit();  // the deal
  ASSERT_EQ(m_oFlow.cues, 1);
  m_oFlow.cues = 0;
  const int passer = m_oState.GetNextToPass();
  ASSERT_NE(passer, -1);
  // A computer's pass takes two steps: the first only sets passThinkDone, the second passes and
  // clears the flag for the next seat. Step is called directly here, so the test clears the cues
  // itself.
  m_oGame.Step();  // the pause
  EXPECT_TRUE(Rec().passThinkDone);
  EXPECT_FALSE(Rec().seats[passer].passDone);
  m_oFlow.cues = 0;
  m_oGame.Step();  // the pass
  EXPECT_FALSE(Rec().passThinkDone);
  EXPECT_TRUE(Rec().seats[passer].passDone);
}

TEST_F(HeartsGameTest, ADeclinedClaimIsNotOfferedAgainThisHand) {
  m_oHooks.humanSeat = 0;
  m_oHooks.aiSeats = 0xE;
  // Four cards each for tricks 10 to 13. Nobody else holds a spade or a heart, so South, on lead,
  // wins every remaining trick and can claim.
  Hand(0, "AS KS QS AH");
  Hand(1, "2C 3C 4C 5C");
  Hand(2, "2D 3D 4D 5D");
  Hand(3, "6D 7D 8D 9D");
  Rec().trickNumber = 10;
  Rec().passStarted = true;
  Rec().leader = 0;
  m_oGame.Step();
  EXPECT_EQ(m_oFlow.claimOffers, 1);
  EXPECT_TRUE(Rec().claimChecked);
  // claimChecked is now set, so this second visit neither offers again nor cues; the flow waits
  // for South's card.
  m_oGame.Step();
  EXPECT_EQ(m_oFlow.claimOffers, 1);
  EXPECT_EQ(m_oFlow.cues, 0) << "the person's turn waits for the person";
}

TEST_F(HeartsGameTest, AComputerClaimShowsItsMessageAndFinishesTheHand) {
  // The same winning hand, now with West on lead. A computer's claim is announced by a message,
  // where a person is asked.
  Hand(1, "AS KS QS AH");
  Hand(0, "2C 3C 4C 5C");
  Hand(2, "2D 3D 4D 5D");
  Hand(3, "6D 7D 8D 9D");
  Rec().trickNumber = 10;
  Rec().passStarted = true;
  Rec().leader = 1;
  m_oGame.Step();
  ASSERT_EQ(m_oFlow.messages.size(), 1u);
  EXPECT_EQ(Rec().trickNumber, HEARTS_HAND_OVER);
  EXPECT_EQ(m_oFlow.lastTicks, 300);
}

TEST_F(HeartsGameTest, AMoonOnTheGamesLastHandIsCounted) {
  m_oHooks.humanSeat = 0;
  m_oHooks.aiSeats = 0xE;
  MoonForSouth();
  // The moon adds 26 to West's 90, and 116 is past the 100 that ends a game. South stays on 0,
  // which replaces the lowest win of 100 set below.
  Rec().seats[1].score = 90;  // the moon ends the game
  m_oGame.SetStatistic(HEARTS_STAT_LOWEST_WIN, 100);
  // Stops at the step that shows the standings, so that the next Step is the one that starts the
  // new game.
  for (int i = 0; i < 4 && m_oFlow.standings == 0; ++i) {
    m_oFlow.cues = 0;
    m_oGame.Step();
  }
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_MOONS), 1);
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_GAMES_PLAYED), 1);
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_GAMES_WON), 1);
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_LOWEST_WIN), 0);
  EXPECT_EQ(m_oFlow.winAnimations, 1);
  // The visits after the standings count nothing more.
  m_oGame.Step();
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_MOONS), 1);
  EXPECT_EQ(Rec().handNumber, 1) << "a new game";
}

TEST_F(HeartsGameTest, AMoonInAnOpenGameCountsOnceAndNotWhileReplaying) {
  m_oHooks.humanSeat = 0;
  MoonForSouth();
  // All scores start at 0, so the moon leaves the others on 26 and the game open. The extra steps
  // show that the hand is counted once.
  for (int i = 0; i < 4; ++i) m_oGame.Step();
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_MOONS), 1);
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_GAMES_PLAYED), 0);

  m_oHooks.replaying = true;
  m_oGame.UpdateStatistics(HEARTS_STATS_HAND);
  m_oHooks.replaying = false;
  m_oHooks.tutorial = true;
  m_oGame.UpdateStatistics(HEARTS_STATS_HAND);
  EXPECT_EQ(m_oGame.GetStatistic(HEARTS_STAT_MOONS), 1);
}

TEST_F(HeartsGameTest, RewardsFollowTheTableAndStayOffWhenTheyShould) {
  m_oHooks.humanSeat = 0;
  m_oHooks.aiSeats = 0xE;
  MoonForSouth();
  m_oGame.AwardRewards(HEARTS_REWARDS_HAND);
  // The exact list also rules out rewards for the other seats, which would read 1000 or more.
  EXPECT_EQ(m_oFlow.rewards, (std::vector<int>{HEARTS_TRIGGER_MOON}));

  struct Case {
    bool replaying, tutorial, rewardsOn;
  } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
  // Each case has just one reason to hold rewards back, so each of the three is tested alone.
  for (const Case& c : cases) {
    m_oFlow.rewards.clear();
    m_oHooks.replaying = c.replaying;
    m_oHooks.tutorial = c.tutorial;
    m_oFlow.rewardsOn = c.rewardsOn;
    m_oGame.AwardRewards(HEARTS_REWARDS_HAND);
    m_oGame.AwardRewards(HEARTS_REWARDS_GAMEOVER);
    EXPECT_TRUE(m_oFlow.rewards.empty());
  }
}

TEST_F(HeartsGameTest, GameOverRewardsAndAnUnknownStage) {
  m_oHooks.humanSeat = 0;
  m_oHooks.aiSeats = 0xE;
  Rec().seats[0].score = 0;
  Rec().seats[1].score = 100;
  // Stage 7 is neither known stage: it raises the assertion and is then handled as the end of the
  // game, so the rewards below are still given.
  m_oGame.AwardRewards(7);
  EXPECT_TRUE(Asserted("heartsStage == HEARTS_REWARDS_GAMEOVER"));
  EXPECT_EQ(m_oFlow.rewards,
            (std::vector<int>{HEARTS_TRIGGER_WIN, HEARTS_TRIGGER_ZERO_TOTAL, HEARTS_TRIGGER_NO_QUEEN_GAME}));
}

TEST_F(HeartsGameTest, OnlyTheJackTakenEarnsItsRewards) {
  m_oHooks.humanSeat = 0;
  m_oHooks.aiSeats = 0xE;
  m_oState.SetJackDiamondsIsBonus(true);
  // South's trick holds the jack but no heart and no queen of spades, while West's holds the queen
  // and two hearts. The jack counts only because the bonus option was switched on above.
  Won(1, 0, {Card("JD"), Card("3D"), Card("4D")});
  Won(2, 1, {Card("QS"), Card("AH"), Card("KH")});
  Rec().trickNumber = HEARTS_HAND_OVER;
  m_oGame.AwardRewards(HEARTS_REWARDS_HAND);
  // South's one trick of points also kept West from a clean hand.
  EXPECT_EQ(m_oFlow.rewards, (std::vector<int>{HEARTS_TRIGGER_JACK_ONLY, HEARTS_TRIGGER_STOPPED_MOON_JACK}));
}

class HeartsSavedGameTest : public HeartsGameTest {
 protected:
  // A game stopped mid-trick: the deal, the pass and a card or two played.
  std::vector<uint8_t> MidTrick() {
    m_oState.Reset();
    m_oGame.NewGame();
    while (!(Rec().trickNumber == 2 && m_oState.GetNextToPlay() != Rec().leader)) Doit();
    // The loop has stopped in trick 2 with the turn no longer at the leader, so at least one card
    // is on the table.
    std::vector<uint8_t> blob(HEARTS_SAVED_STATE_SIZE);
    m_oGame.SaveState(blob.data());
    return blob;
  }
};

TEST_F(HeartsSavedGameTest, ARestoredGameResumesWithTheSameSeat) {
  std::vector<uint8_t> blob = MidTrick();
  const int next = m_oState.GetNextToPlay();
  const HeartsStateRecord saved = Rec();
  m_oState.Reset();
  // Leftovers of the stopped game are cleared, so the single cue counted below must come from
  // RestoreState.
  m_oFlow.cues = 0;
  m_oFlow.pending = Pending::None;
  ASSERT_TRUE(HeartsGame::IsSavedStateSound(blob.data(), blob.size()));
  ASSERT_TRUE(m_oGame.RestoreState(blob.data(), blob.size()));
  EXPECT_EQ(m_oFlow.cues, 1);
  EXPECT_EQ(m_oState.GetNextToPlay(), next);
  EXPECT_EQ(Rec().seats[next].hand[0], saved.seats[next].hand[0]);
  Doit();
  Doit();  // the thinking pause, then the card
  EXPECT_EQ(m_oFlow.pending, Pending::Play);
  EXPECT_EQ(m_oFlow.playSeat, next);
}

TEST_F(HeartsSavedGameTest, TruncatedOrTamperedGamesAreRefusedWithNothingChanged) {
  const std::vector<uint8_t> good = MidTrick();
  // Offsets: trickNumber 8, leader 10, direction 11; the hand-start
  // record at 396.
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  } cases[] = {
      {"trick 15", 8, 15},
      {"leader 4", 10, 4},
      {"direction 4", 11, 4},
      {"trick 15 in the hand-start copy", 396 + 8, 15},
  };
  const HeartsStateRecord before = Rec();
  auto unchanged = [&] { return std::memcmp(&before.seats, &Rec().seats, sizeof before.seats) == 0; };
  // Each case starts from a fresh copy of the good game with one byte changed, so a refusal can
  // only come from that byte. Seats run from 0 to 3, which makes leader 4 the first one out of
  // range.
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(HeartsGame::IsSavedStateSound(bad.data(), bad.size())) << c.what;
    EXPECT_FALSE(m_oGame.RestoreState(bad.data(), bad.size())) << c.what;
    EXPECT_TRUE(unchanged()) << c.what;
  }
  // A card dealt twice (another of South's cards over its first) and a card
  // the pack does not know.
  std::vector<int> held;
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
    if (Rec().seats[0].hand[i] != EMPTY_CARD) held.push_back(i);
  ASSERT_GE(held.size(), 2u);
  for (CardCode card : {Rec().seats[0].hand[held[1]], MakeCard(1, 9)}) {
    HeartsStateRecord tampered = Rec();
    // With the second held card written over the first, one card is there twice and another is
    // gone. The number of cards stays the same, so counting them would not reveal it.
    tampered.seats[0].hand[held[0]] = card;
    RecordStream out;
    tampered.Sync(out);
    std::vector<uint8_t> bad(out.Bytes().begin(), out.Bytes().end());
    // Only the live record is altered; the rest, with the hand-start copy, comes from the good
    // game, so the length is right and the refusal is due to the card.
    bad.insert(bad.end(), good.begin() + HeartsStateRecord::SIZE, good.end());
    ASSERT_EQ(bad.size(), HEARTS_SAVED_STATE_SIZE);
    EXPECT_FALSE(m_oGame.RestoreState(bad.data(), bad.size()));
  }
  // A blob one byte short and a null pointer with a full size are both refused.
  EXPECT_FALSE(HeartsGame::IsSavedStateSound(good.data(), good.size() - 1));
  EXPECT_FALSE(HeartsGame::IsSavedStateSound(nullptr, good.size()));
  EXPECT_TRUE(unchanged());
}

}  // namespace
