// The round driver stepped tick by tick as the room's script steps it: a
// small table side cues, deals a card every 4 ticks, hits, speaks silently
// and answers the person's dialogs by a chosen policy.
#include "casino/blackjack/room/blackjackgame.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinodealer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "blackjackfixture.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/recordstream.h"
#include "shell/characterlines.h"
#include "tests/data/oggdecode.h"

namespace {

class FakeSide : public BlackjackTableSide {
 public:
  explicit FakeSide(BlackjackState& state) : st(state) {}

  void Cue(int ticks) override { Wake(1, ticks); }
  void CueRestart(int ticks) override {
    restarts.push_back(ticks);
    Wake(500, ticks);
  }
  void StartDeal() override {
    dealing = true;
    dealPosition = st.GetNextDealSeat();
    nextCardTick = tick + 1;
  }
  void StartHit() override {
    ++hits;
    const int target = st.GetCurrentSeat() >= 0 ? st.GetCurrentSeat() : BJ_DEALER;
    st.AddCardToHand(target, st.DrawCard());
    const bool splitAces = target < BJ_DEALER && st.HasSplitAces(target);
    if (target < BJ_DEALER && !st.IsBust(target) && st.GetPendingAction() != BJ_DOUBLE && !splitAces) {
      game->RaiseEvent(11, BJ_DEALER);
      game->SayEventLine(nullptr);
    } else {
      Cue(0);
    }
  }
  void PlayShuffle() override { Cue(0); }
  void SayDealerLine(int line, int, bool, kivScript*) override {
    if (line != -1) log.push_back("D" + std::to_string(line));
    Cue(0);
  }
  void SayRemark(const BlackjackRemark& remark, kivScript*) override {
    if (remark.situation != -1) log.push_back("R" + std::to_string(remark.situation));
    remarks.push_back(remark);
    Cue(0);
  }
  void OpenActionDialog(int seat) override {
    ++actionDialogs;
    actionSeat = seat;
  }
  void OpenInsuranceDialog(int seat) override { insuranceSeat = seat; }
  void FinishRound() override {
    ++rounds;
    log.push_back("end");
    game->StartRound(st.IsContinueOn() ? 0 : 50);
  }
  bool IsPracticeModeOn() override { return practice; }
  bool HasMinimumBet(int seat) override { return st.GetHooks().GetBankroll(seat).dollars >= 5; }
  void ReplaceSeat(int seat) override {
    replaced.push_back(seat);
    st.GetHooks().AddToBankroll(seat, MakeMoney(1000, 0));
  }
  void OpenOutOfMoney(int) override {}

  // One tick of the frame loop.
  void Tick() {
    ++tick;
    if (dealing && tick >= nextCardTick) {
      const CardCode card = st.DrawCard();
      st.AddCardToHand(dealPosition, card);
      dealt.push_back({dealPosition, tick});
      if (st.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2) {
        dealing = false;
        Wake(1, 1);
      } else {
        dealPosition = st.GetNextDealSeat();
        nextCardTick = tick + 4;
      }
    }
    if (actionSeat != -1) {
      const int seat = actionSeat;
      actionSeat = -1;
      game->ApplyAction(seat, humanAction(seat), true);
    }
    if (insuranceSeat != -1) {
      st.SetInsurance(insuranceSeat, takeInsurance);
      insuranceSeat = -1;
      Cue(0);
    }
    if (wakeTick != tick) return;
    wakeTick = -1;
    if (wakeState == 500) {
      st.ResetRound();
      Cue(0);
      return;
    }
    const int betting = st.GetNextBettingSeat();
    game->Continue();
    // The person bets at once: the minimum, as a click on the bet circle
    // does, unless the test bets otherwise.
    if (wakeTick == -1 && betting != -1 && betting == st.GetNextBettingSeat() &&
        st.GetHooks().GetPlayerType(betting) >= CASINO_PLAYER_HUMAN) {
      if (personBet) personBet(betting);
      if (!st.GetHooks().GetRoundFlags(betting).betPlaced) {
        const Money minimum = MakeMoney(5, 0);
        st.GetBet(betting).AddToBet(&minimum, 0, true);
        st.GetHooks().GetRoundFlags(betting).betPlaced = 1;
      }
      game->Continue();
    }
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  bool RunUntil(const std::function<bool()>& done, int maxTicks = 5000) {
    for (int i = 0; i < maxTicks && !done(); ++i) Tick();
    return done();
  }

  struct Dealt {
    int position;
    int tick;
  };

  BlackjackState& st;
  BlackjackGame* game = nullptr;
  int tick = 0;
  int wakeTick = -1;
  int wakeState = 1;
  bool dealing = false;
  int dealPosition = -1;
  int nextCardTick = 0;
  int actionSeat = -1;
  int insuranceSeat = -1;
  int actionDialogs = 0;
  int hits = 0;
  int rounds = 0;
  bool practice = false;
  bool takeInsurance = false;
  std::function<int(int)> humanAction = [](int) { return BJ_STAND; };
  // The person's own bet (none placed: the minimum follows).
  std::function<void(int)> personBet;
  std::vector<Dealt> dealt;
  std::vector<int> restarts;
  std::vector<int> replaced;
  std::vector<std::string> log;
  std::vector<BlackjackRemark> remarks;

 private:
  void Wake(int state, int ticks) {
    wakeState = state;
    wakeTick = tick + (ticks > 0 ? ticks : 1);
  }
};

class BlackjackGameTest : public BlackjackFixture {
 protected:
  BlackjackGameTest() : side(*state), game(*state, *ai, side) {
    side.game = &game;
    hooks.rules.decks = 1;  // two decks
  }
  // The round from its start: betting opens at the next tick.
  void Start() { game.StartRound(0); }

  FakeSide side;
  BlackjackGame game;
};

TEST_F(BlackjackGameTest, SeatsBetInTableOrderAndTheDealGivesACardEveryFourTicks) {
  std::vector<int> bets;
  Start();
  ASSERT_TRUE(side.RunUntil([&] {
    for (int seat : {0, 1, 2, 3})
      if (hooks.seats[seat].flags.betPlaced && std::find(bets.begin(), bets.end(), seat) == bets.end())
        bets.push_back(seat);
    return side.dealt.size() == 10;
  }));
  EXPECT_EQ(bets, (std::vector<int>{2, 0, 1, 3}));
  const int order[] = {3, 0, 1, 2, BJ_DEALER};
  for (size_t i = 0; i < side.dealt.size(); ++i) {
    EXPECT_EQ(side.dealt[i].position, order[i % 5]) << i;
    if (i > 0) {
      EXPECT_EQ(side.dealt[i].tick - side.dealt[i - 1].tick, 4) << i;
    }
  }
  EXPECT_EQ(side.log.front(), "D52050");
}

TEST_F(BlackjackGameTest, NobodyBettingRestartsAfterTwoHundredTicks) {
  for (auto& seat : hooks.seats) seat.type = CASINO_PLAYER_NONE;
  Start();
  ASSERT_TRUE(side.RunUntil([&] { return !side.restarts.empty(); }));
  EXPECT_EQ(side.restarts, (std::vector<int>{200}));
  const int stoppedAt = side.tick;
  ASSERT_TRUE(side.RunUntil([&] { return std::count(side.log.begin(), side.log.end(), "D52050") == 2; }));
  // The restart's state 500 at 200 ticks, then the call for bets.
  EXPECT_GE(side.tick - stoppedAt, 200);
  EXPECT_LE(side.tick - stoppedAt, 203);
}

TEST_F(BlackjackGameTest, AComputerShortOfTheMinimumIsReplacedBeforeTheDeal) {
  hooks.seats[1].bankroll = MakeMoney(3, 0);
  Start();
  ASSERT_TRUE(side.RunUntil([&] { return !side.dealt.empty(); }));
  EXPECT_EQ(side.replaced, (std::vector<int>{1}));
  EXPECT_TRUE(hooks.seats[1].flags.betPlaced);
}

TEST_F(BlackjackGameTest, AOneCardSplitHandIsHitWithoutADecision) {
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  for (int seat : {1, 2, 3}) hooks.seats[seat].type = CASINO_PLAYER_NONE;
  Start();
  Bet(0, 10);
  SetHand(0, 0, {"8H"});
  SetHand(0, 1, {"8S"});
  SetHand(BJ_DEALER, 0, {"10C", "7D"});
  ASSERT_TRUE(side.RunUntil([&] { return side.hits > 0 || side.actionDialogs > 0; }));
  EXPECT_EQ(side.actionDialogs, 0);
  EXPECT_EQ(state->GetNumCardsPlayerHasInHand(0, 0), 2);
}

TEST_F(BlackjackGameTest, ThePracticeWarningComesOnceThenAnyChoiceIsCarriedOut) {
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  side.practice = true;
  Bet(0, 10);
  SetHand(0, 0, {"10H", "6S"});
  SetHand(BJ_DEALER, 0, {"10C", "9D"});
  state->SetCurrentSeat(0, true);
  const int advice = ai->GetPlayAction(0);
  const int other = advice == BJ_STAND ? BJ_HIT : BJ_STAND;
  EXPECT_FALSE(game.ApplyAction(0, other, true));
  EXPECT_EQ(side.actionDialogs, 1);
  EXPECT_TRUE(game.ApplyAction(0, other, true));
  EXPECT_EQ(state->GetPendingAction(), other);
}

TEST_F(BlackjackGameTest, TotalsAreAnnouncedHardOrAsTwoValuesUpToSoftNineteen) {
  struct Case {
    std::initializer_list<const char*> cards;
    int line;
  } cases[] = {
      {{"AH", "6S"}, 52017 + 7},   // soft 17: "7 or 17"
      {{"AH", "8S"}, 52017 + 9},   // soft 19
      {{"AH", "9S"}, 51997 + 20},  // soft 20 reads 20
      {{"AH", "QS"}, 51997 + 21},
      {{"10H", "7S"}, 51997 + 17},
  };
  for (const Case& c : cases) {
    state->ResetRound();
    SetHand(BJ_DEALER, 0, c.cards);
    EXPECT_EQ(game.DealerLineFor(11), c.line) << c.line;
  }
  hooks.rules.showTotals = 0;
  EXPECT_EQ(game.DealerLineFor(11), -1);
}

TEST_F(BlackjackGameTest, WithOneDeckOnlyTheDealersTotalIsAnnouncedAndOnlyABustIsRemarked) {
  struct Case {
    int decksOption;
    std::initializer_list<const char*> seatCards;
    int remark;  // the remark after the hit
    bool handOver;
    bool seatTotalSaid;
  } cases[] = {
      {1, {"10H", "2S", "3C"}, 1026, true, true},
      {0, {"10H", "2S", "3C"}, -1, true, false},
      {0, {"10H", "2S", "3C", "KD"}, 2001, false, false},
  };
  for (const Case& c : cases) {
    hooks.rules.decks = static_cast<uint8_t>(c.decksOption);
    state->ResetRound();
    Bet(1, 10);
    SetHand(1, 0, c.seatCards);
    SetHand(BJ_DEALER, 0, {"10C", "7D"});
    state->SetCurrentSeat(1, false);
    state->SetPendingAction(BJ_HIT);
    const BlackjackRemark remark = game.RemarkFor(4, 1);
    EXPECT_EQ(remark.situation, c.remark);
    if (remark.situation != -1) {
      EXPECT_EQ(remark.handOver, c.handOver);
    }
    EXPECT_EQ(game.DealerLineFor(11) != -1, c.seatTotalSaid);
    state->SetCurrentSeat(-1, false);
    EXPECT_EQ(game.DealerLineFor(11), 51997 + 17);
  }
}

// The events leave the seat in turn pleased or displeased, whoever speaks;
// a displeased person then hears only a gambler of an even mood.
TEST_F(BlackjackGameTest, RemarksLeaveTheSeatInTurnInTheirMood) {
  struct Case {
    int event, action;
    std::initializer_list<const char*> cards;
    int mood;
  } cases[] = {
      {4, BJ_HIT, {"10H", "6S", "9C"}, BJ_MOOD_DISPLEASED},  // bust
      {4, BJ_HIT, {"10H", "6S", "5C"}, BJ_MOOD_PLEASED},     // 21
      {4, BJ_HIT, {"10H", "3S"}, BJ_MOOD_DISPLEASED},        // 13
      {1, BJ_SURRENDER, {"10H", "6S"}, BJ_MOOD_DISPLEASED},
      {1, BJ_STAND, {"10H", "9S"}, BJ_MOOD_NEUTRAL},         // an own play: no mood
  };
  for (const Case& c : cases) {
    state->ResetRound();
    Bet(1, 10);
    SetHand(1, 0, c.cards);
    SetHand(BJ_DEALER, 0, {"10C", "7D"});
    state->SetCurrentSeat(1, false);
    state->SetPendingAction(c.action);
    game.RaiseEvent(c.event, 1);
    game.SayEventLine(nullptr);
    EXPECT_EQ(state->GetMood(1), c.mood) << c.event << " " << c.action;
  }
  // The dealer's blackjack against a computer's 21: no remark, still pleased.
  state->ResetRound();
  Bet(1, 10);
  SetHand(1, 0, {"10H", "AS"});
  state->SetCurrentSeat(1, false);
  const BlackjackRemark remark = game.RemarkFor(2, 1);
  EXPECT_EQ(remark.situation, -1);
  EXPECT_EQ(remark.mood, BJ_MOOD_PLEASED);
}

TEST_F(BlackjackGameTest, SettlementGivesTheDealersLineThenTheRemarkThenASilentStep) {
  // The round's bets and hands are laid by hand: the driver only settles.
  Start();
  for (int seat : {0, 1, 2, 3}) {
    Bet(seat, 10);
    SetHand(seat, 0, {"10H", "9S"});
    state->FinishHand(seat);
  }
  SetHand(BJ_DEALER, 0, {"10C", "7D"});
  ASSERT_TRUE(side.RunUntil([&] { return side.rounds == 1; }));
  std::vector<std::string> lines(side.log.begin() + 1, side.log.end() - 1);
  // Dealer's 17 announced; then seats 2, 0, 1, 3 win: a line, a remark, a
  // silent settlement, a line.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "D" + std::to_string(51997 + 17));
  EXPECT_EQ(lines[1], "D52225");
  EXPECT_TRUE(lines[2] == "R1020" || lines[2] == "R1024") << lines[2];
  EXPECT_EQ(lines[3], "D52225");
}

TEST_F(BlackjackGameTest, TheNextRoundStartsFiftyTicksLaterWithContinueOff) {
  hooks.rules.continueOn = 0;
  Start();
  ASSERT_TRUE(side.RunUntil([&] { return side.rounds == 1; }));
  EXPECT_EQ(side.restarts.back(), 50);
  EXPECT_EQ(side.wakeState, 500);
}

TEST_F(BlackjackGameTest, AtAOneDeckTableAComputersFirstCardsStayDownUntilTheHandIsResolved) {
  hooks.rules.decks = 0;
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  struct Case {
    int seat;
    std::initializer_list<const char*> cards;
    int result;
    bool faceUp;
  } cases[] = {
      {1, {"10H", "6S"}, BJ_OPEN, false},        // in play
      {1, {"10H", "6S", "KD"}, BJ_OPEN, true},   // bust
      {1, {"AH", "KS"}, BJ_OPEN, true},          // a blackjack
      {1, {"10H", "8S"}, BJ_WON, true},          // settled
      {0, {"10H", "6S"}, BJ_OPEN, true},         // the person sees his own
  };
  for (const Case& c : cases) {
    state->ResetRound();
    Bet(c.seat, 10);
    SetHand(c.seat, 0, c.cards);
    if (c.result != BJ_OPEN) state->SetHandResult(c.seat, 0, c.result);
    EXPECT_EQ(BlackjackRoom::IsFaceUp(*state, c.seat, 0, 0, false), c.faceUp) << c.seat << " " << c.result;
  }
  hooks.rules.decks = 1;
  state->ResetRound();
  SetHand(1, 0, {"10H", "6S"});
  EXPECT_TRUE(BlackjackRoom::IsFaceUp(*state, 1, 0, 0, false)) << "two decks: face up";
  EXPECT_FALSE(BlackjackRoom::IsFaceUp(*state, BJ_DEALER, 0, 0, false));
  EXPECT_TRUE(BlackjackRoom::IsFaceUp(*state, BJ_DEALER, 0, 1, false));
}

// Three computer seats and a person who bets the minimum and plays the
// advice: every card stays accounted for, no money appears or vanishes, and
// the seed gives the same table twice.
// The person at seat 0 and three computer seats, $100,000 each at a $5
// table, the shoe shuffled from the seed.
struct SeededTable {
  SeededTable(uint32_t seed, uint8_t decks) : hooks(Hooks(decks)), random(seed), state(hooks, random), ai(state, random) {
    state.InitTable();
    side.game = &game;
  }
  static BlackjackTableHooks Hooks(uint8_t decks) {
    BlackjackTableHooks hooks;
    hooks.seats[0].type = CASINO_PLAYER_HUMAN;
    hooks.minimumBet = 5;
    hooks.rules.decks = decks;
    for (auto& seat : hooks.seats) seat.bankroll = MakeMoney(100000, 0);
    return hooks;
  }
  BlackjackTableHooks hooks;
  Random random;
  BlackjackState state;
  BlackjackAI ai;
  FakeSide side{state};
  BlackjackGame game{state, ai, side};
};

uint64_t PlayRounds(uint32_t seed, int rounds, bool& sound) {
  SeededTable table(seed, BlackjackTableHooks().rules.decks);
  BlackjackTableHooks& hooks = table.hooks;
  BlackjackState& state = table.state;
  BlackjackAI& ai = table.ai;
  FakeSide& side = table.side;
  BlackjackGame& game = table.game;
  side.humanAction = [&](int seat) { return ai.GetPlayAction(seat); };
  auto money = [&] {
    double total = hooks.house.dollars * 100.0 + hooks.house.cents;
    for (auto& seat : hooks.seats) total += seat.bankroll.dollars * 100.0 + seat.bankroll.cents;
    return total;
  };
  const double start = money();
  sound = true;
  game.StartRound(0);
  for (int round = 1; round <= rounds && sound; ++round) {
    sound = side.RunUntil([&] { return side.rounds == round; }) && state.IsValid() && money() == start;
  }
  RecordStream out;
  state.Sync(out);
  game.Sync(out);
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : out.Bytes()) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

TEST(BlackjackGameRounds, TwoHundredRoundsKeepEveryCardAndDollarAndRepeatFromTheSeed) {
  bool sound = false;
  const uint64_t first = PlayRounds(11, 200, sound);
  EXPECT_TRUE(sound);
  bool again = false;
  EXPECT_EQ(PlayRounds(11, 200, again), first);
}

// The house's money over ten thousand rounds in which the table is
// interrupted as a person at it may interrupt it: while the bets are being
// placed a gambler changes at a seat (every seat's bet goes back, the
// leaving gambler's bankroll with the gambler, the new one's with it, and
// the round starts again, as the seat menu and Game Settings' players page
// do), Game Settings is applied with a new deck count, and the person bets
// again the last bet (sometimes with less money than that: refused) or any
// amount. Bankrolls, what is at stake on the table and the house always add
// up to what they were, and the table stays sound.
TEST(BlackjackGameRounds, TenThousandInterruptedRoundsKeepEveryDollar) {
  SeededTable table(5, 2);
  BlackjackTableHooks& hooks = table.hooks;
  BlackjackState& state = table.state;
  FakeSide& side = table.side;
  BlackjackGame& game = table.game;
  for (auto& seat : hooks.seats) seat.bankroll = MakeMoney(2000, 0);
  std::mt19937 draws(17);
  auto chance = [&](int in) { return draws() % static_cast<uint32_t>(in) == 0; };
  auto cents = [](const Money& m) { return m.dollars * 100LL + m.cents; };
  // Money that came to the table or left it with a gambler (or the fake
  // room's new gambler for a broke seat).
  long long brought = 0;
  auto money = [&] {
    long long total = cents(hooks.house) - brought - 100000LL * static_cast<long long>(side.replaced.size());
    for (int seat = 0; seat < BJ_SEATS; ++seat) total += cents(hooks.seats[seat].bankroll) + cents(state.GetStakes(seat));
    return total;
  };
  auto setBankroll = [&](int seat, int dollars) {
    brought += dollars * 100LL - cents(hooks.seats[seat].bankroll);
    hooks.seats[seat].bankroll = MakeMoney(dollars, 0);
  };
  side.humanAction = [&](int seat) { return table.ai.GetPlayAction(seat); };
  int repeats = 0, refused = 0;
  side.personBet = [&](int seat) {
    // A person short of the minimum would be asked to take a loan.
    if (hooks.seats[seat].bankroll.dollars < 10) setBankroll(seat, 500);
    if (state.HasPreviousBet(seat) && chance(2)) {
      // Now and then with less money than the last bet.
      if (chance(4)) setBankroll(seat, 5 + static_cast<int>(draws() % (2 * state.GetOpeningBet(seat).dollars)));
      hooks.messages.clear();
      state.RepeatPreviousBet(seat);
      ++repeats;
      if (!state.HasMoneyOnTable(seat)) {
        ++refused;
        EXPECT_FALSE(hooks.seats[seat].flags.betPlaced);
        EXPECT_FALSE(hooks.messages.empty()) << "a refused repeat says why";
      }
      return;
    }
    const Money amount = MakeMoney(5 + static_cast<int>(draws() % 200), chance(8) ? 50 : 0);
    state.GetBet(seat).AddToBet(&amount, 0, true);
  };
  const long long start = money();
  int seatChanges = 0, restarts = 0, settings = 0;
  game.StartRound(0);
  while (side.rounds < 10000) {
    const int round = side.rounds;
    ASSERT_TRUE(side.RunUntil([&] {
      const uint32_t event = state.IsBettingOpen() ? draws() % 150 : 3;
      if (event == 0) {
        // A gambler changes: the bets go back, the seat's player leaves with
        // the bankroll and a new one brings another; the round starts again.
        for (int seat = 0; seat < BJ_SEATS; ++seat) state.ReturnStakes(seat);
        setBankroll(1 + static_cast<int>(draws() % 3), 100 + static_cast<int>(draws() % 20000));
        state.ResetRound();
        game.Continue();
        ++seatChanges;
      } else if (event == 1) {
        // Game Settings applied with a seat changed in it: the round starts
        // again over the bets already down.
        state.ResetRound();
        game.Continue();
        ++restarts;
      } else if (event == 2) {
        // Game Settings applied between rounds with another deck count.
        hooks.rules.decks = static_cast<uint8_t>(draws() % 4);
        state.ApplyDeckCount();
        ++settings;
      }
      EXPECT_EQ(money(), start) << "round " << side.rounds;
      return side.rounds > round || money() != start;
    }, 20000)) << "the table stopped in round " << round;
    ASSERT_EQ(money(), start) << "round " << side.rounds;
    ASSERT_TRUE(state.IsValid()) << "round " << side.rounds;
  }
  // The interruptions came often enough to count.
  EXPECT_GT(seatChanges, 300);
  EXPECT_GT(restarts, 300);
  EXPECT_GT(settings, 300);
  EXPECT_GT(repeats, 1000);
  EXPECT_GT(refused, 100);
}

}  // namespace

namespace {

// A debug deal gives the dealer a ten in the hole under an ace: insurance
// is offered after the dealer's line (the person at seat 0 asked by the
// dialog), then the dealer's blackjack is shown and each seat is settled in
// the table's order, its remark before its settlement.
TEST_F(BlackjackGameTest, AnAceUpOffersInsuranceAndADealerBlackjackIsSettledSeatBySeat) {
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  hooks.settings["BlackjackHand4"] = "10C AS";
  state->ShuffleShoe();
  Start();
  int asked = -1;
  std::vector<int> settled;
  ASSERT_TRUE(side.RunUntil([&] {
    if (side.insuranceSeat != -1) asked = side.insuranceSeat;
    for (int seat = 0; seat < BJ_SEATS; ++seat)
      if (state->GetNumHands(seat) > 0 && state->GetHandResult(seat, 0) != BJ_OPEN &&
          std::find(settled.begin(), settled.end(), seat) == settled.end())
        settled.push_back(seat);
    return side.rounds == 1;
  }));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(settled, (std::vector<int>{2, 0, 1, 3}));
  const auto insurance = std::find(side.log.begin(), side.log.end(), "D52150");
  const auto blackjack = std::find(side.log.begin(), side.log.end(), "D52200");
  ASSERT_NE(insurance, side.log.end());
  ASSERT_NE(blackjack, side.log.end());
  EXPECT_LT(insurance, blackjack);
  EXPECT_EQ(side.hits, 0) << "nobody plays against the dealer's blackjack";
}

}  // namespace

namespace {

// The numbers an archive holds, by type; empty when it does not open.
std::set<std::pair<int, int32_t>> ArchiveEntries(const std::string& path) {
  std::set<std::pair<int, int32_t>> entries;
  PRF archive;
  if (!archive.Open(path.c_str(), "rb")) return entries;
  for (int32_t i = 0; i < archive.GetEntryCount(); ++i)
    entries.insert({static_cast<int>(archive.GetEntry(i).type), archive.GetEntry(i).number});
  return entries;
}

// Every line the round asks for, gathered over seeded shoes in which the
// person plays the advice, hits or stands at random and takes or refuses
// insurance, on one deck and on two, is recorded in the built archives: the
// dealer's every variant in dealers.pod, a computer gambler's remark (and
// its alternative) in each of the ten gamblers' archives, the person's own
// in each made-face voice. A line the round gains without its recording
// fails here by number.
TEST(BlackjackVoiceAudit, EveryLineTheRoundAsksForIsRecorded) {
  std::set<int> dealerKeys, gamblerSituations, personSituations;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SeededTable table(seed, static_cast<uint8_t>(seed % 2));  // one deck, then two
    BlackjackTableHooks& hooks = table.hooks;
    BlackjackAI& ai = table.ai;
    Random& random = table.random;
    FakeSide& side = table.side;
    BlackjackGame& game = table.game;
    side.takeInsurance = seed % 4 < 2;
    side.humanAction = [&](int seat) {
      const int pick = static_cast<int>(random.Range(3));
      return pick == 0 ? ai.GetPlayAction(seat) : pick == 1 ? BJ_HIT : BJ_STAND;
    };
    game.StartRound(0);
    ASSERT_TRUE(side.RunUntil([&] { return side.rounds == 40; }, 200000)) << seed;
    for (const std::string& entry : side.log)
      if (entry[0] == 'D') dealerKeys.insert(std::stoi(entry.substr(1)));
    for (const BlackjackRemark& remark : side.remarks) {
      if (remark.situation == -1 || remark.seat < 0 || remark.seat >= BJ_SEATS) continue;
      std::set<int>& into = hooks.seats[remark.seat].type >= CASINO_PLAYER_HUMAN ? personSituations : gamblerSituations;
      into.insert(remark.situation);
      if (remark.alternativeSituation != -1) into.insert(remark.alternativeSituation);
    }
  }
  // The round's calls all came up: bets, totals, results, busts, doubles,
  // insurance and both blackjacks.
  EXPECT_GE(dealerKeys.size(), 20u);
  EXPECT_GE(gamblerSituations.size(), 8u);
  EXPECT_GE(personSituations.size(), 2u);  // the person speaks only at a blackjack on the table

  const std::string bin = PELLOR_BIN_DIR;
  const auto dealer = ArchiveEntries(bin + "/dealers.pod");
  ASSERT_FALSE(dealer.empty()) << "dealers.pod beside the program";
  for (int key : dealerKeys) {
    ASSERT_TRUE(CasinoDealer::HasLine(key)) << key;
    for (int v = 0; v < CasinoDealer::GetLineCount(key); ++v) {
      if (key + v != CasinoDealer::NEVER_SPOKEN) {
        EXPECT_EQ(dealer.count({RT_OGG, key + v}), 1u) << "the dealer's " << key + v;
      }
    }
  }
  const char* gamblers[] = {"Anne", "Eddie", "Jessica", "Joe", "Kelly", "Marcus", "Michele", "Nigel", "Tommy", "Yvonne"};
  struct Voice {
    int32_t id;
    std::string archive;
  };
  std::vector<Voice> voices;
  for (int32_t id = 19; id <= 28; ++id) voices.push_back({id, gamblers[id - 19]});
  for (int32_t id = 33; id <= 42; ++id) voices.push_back({id, std::to_string((id - 33) % 5 + 1)});
  for (const Voice& voice : voices) {
    const auto entries = ArchiveEntries(bin + "/characters/" + voice.archive + ".pod");
    ASSERT_FALSE(entries.empty()) << voice.archive;
    for (int situation : voice.id < 33 ? gamblerSituations : personSituations) {
      EXPECT_EQ(entries.count({RT_CLC, CharacterLines::GetSituationBase(voice.id, situation)}), 1u)
          << voice.id << " " << situation;
      EXPECT_EQ(entries.count({RT_OGG, CharacterLines::GetLineResource(voice.id, situation, 0)}), 1u)
          << voice.id << " " << situation;
    }
  }
}

// One sound of an archive, decoded; not ok when it is not there.
Decoded DecodeEntry(PRF& archive, int32_t number) {
  uint8_t* data = nullptr;
  int32_t size = 0;
  if (!archive.LoadEntry(RT_OGG, number, &data, &size)) return Decoded{};
  const Decoded decoded = DecodeBytes(data, size);
  std::free(data);
  return decoded;
}

// A computer gambler who hits past twenty-one remarks on it in the round,
// in the situation of a bust, and whichever of the ten gamblers sits there
// has that line (and its alternative) as audible speech in the built
// archive: the remark a player hears, not only its number.
TEST(BlackjackVoiceAudit, AGamblersBustIsRemarkedInAnAudibleLine) {
  SeededTable table(7, 1);
  FakeSide& side = table.side;
  BlackjackRemark bust;
  size_t seen = 0;
  table.game.StartRound(0);
  ASSERT_TRUE(side.RunUntil(
      [&] {
        for (; seen < side.remarks.size(); ++seen) {
          const BlackjackRemark& r = side.remarks[seen];
          if (r.seat >= 1 && r.seat < BJ_SEATS && table.state.IsBust(r.seat) && r.situation != -1) bust = r;
        }
        return bust.situation != -1;
      },
      200000));
  EXPECT_EQ(bust.situation, 2001);
  EXPECT_EQ(bust.alternativeSituation, 1026);

  const char* gamblers[] = {"Anne", "Eddie", "Jessica", "Joe", "Kelly", "Marcus", "Michele", "Nigel", "Tommy", "Yvonne"};
  for (int32_t id = 19; id <= 28; ++id) {
    PRF archive;
    const std::string path = std::string(PELLOR_BIN_DIR) + "/characters/" + gamblers[id - 19] + ".pod";
    ASSERT_TRUE(archive.Open(path.c_str(), "rb")) << path;
    for (int32_t situation : {bust.situation, bust.alternativeSituation}) {
      const int32_t first = CharacterLines::GetLineResource(id, situation, 0);
      int32_t variants = 0;
      for (; variants < 10 && DecodeEntry(archive, first + variants).ok; ++variants) {
        const Decoded d = DecodeEntry(archive, first + variants);
        EXPECT_GT(d.peak, 3000) << gamblers[id - 19] << " " << first + variants << " is nearly silent";
        EXPECT_GT(d.seconds, 0.3) << first + variants;
      }
      EXPECT_GE(variants, 2) << gamblers[id - 19] << " " << situation;
    }
  }
}

}  // namespace
