// The Skat table's animations on a table without pictures: whole games with
// the flights off and on, the deal's packets and its redraws, no skat shown
// after a null game or an announced Schwarz, the Ramsch banner's fade, the
// win animation kept out of a replay, and a computer's lay-away that finds
// no picture of its card.
#include "Card/skat/room/skatscripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Card/skat/skatai.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skathooks.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/card/skat/skatposition.h"

namespace {
namespace skatscripts_test {

class Seats : public SkatHooks {
 public:
  bool human[SKAT_NUM_PLAYERS] = {false, false, false};
  bool IsPlayerHuman(int seat) override { return seat >= 0 && seat < SKAT_NUM_PLAYERS && human[seat]; }
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < SKAT_NUM_PLAYERS && !human[seat]; }
};

// The room: each script the flow asks for runs on the headless table, and
// the flow's next step follows when it has handed back.
class Room : public SkatGameHooks {
 public:
  SkatHeadlessTable* table = nullptr;
  bool pending = false;
  int newGames = 0;
  bool stalled = false;
  std::vector<SkatScriptKind> scripts;
  // Called before each script runs, for a test to set the table up.
  std::function<void(const SkatScriptCall&)> before;

  void Advance(int) override { pending = true; }
  bool RunScript(const SkatScriptCall& call) override {
    scripts.push_back(call.kind);
    if (before) before(call);
    if (!table->Run(MakeSkatScript(*table, call))) stalled = true;
    pending = true;
    return true;
  }
  void StartNewGame() override { ++newGames; }
};

struct Table {
  Seats seats;
  Room room;
  Random random;
  SkatState state{seats, random};
  SkatAI ai{state};
  SkatGame game{state, ai, room};
  SkatHeadlessTable table{state, game};

  explicit Table(uint32_t seed, int ramsch = SKATR_NONE, int speed = 0) : random(seed) {
    seats.GetSettings().ramschVersion = ramsch;
    table.SetSpeed(speed);
    room.table = &table;
    state.Init();
    game.Init();
  }
  bool RunUntil(const std::function<bool()>& done, int maxSteps = 40000) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      if (!room.pending || room.stalled) return false;
      room.pending = false;
      game.DoTurn();
    }
    return done();
  }
};

// Whole six-hand games, every Ramsch version, flights off and on: every
// script ends, every card stays accounted for, the busy flag is off between
// steps, the scores are the hands' sums and no assertion fires.
TEST(SkatScripts, WholeGamesRunWithTheFlightsOffAndOn) {
  for (int speed : {0, 5}) {
    for (int ramsch : {SKATR_NONE, SKATR_RAMSCH, SKATR_SCHIEBERAMSCH}) {
      SCOPED_TRACE("speed " + std::to_string(speed) + " ramsch " + std::to_string(ramsch));
      const size_t from = host::Headless().DebugText().size();
      Table t(21 + ramsch, ramsch, speed);
      t.seats.GetSettings().kontraAllowed = 1;
      t.seats.GetSettings().finishEarly = 1;
      t.game.NewGame();
      bool valid = true, idle = true;
      int sums[SKAT_NUM_PLAYERS] = {}, hands = 0;
      ASSERT_TRUE(t.RunUntil([&] {
        valid = valid && t.state.current.IsValid();
        idle = idle && !t.game.IsBusy() && t.table.GetBusyChanges() == 0;
        if (t.state.GetGameStage() == SKAT_GS_SCORING && t.game.IsHandEnded()) {
          int values[SKAT_NUM_PLAYERS];
          t.state.ScoreHand(false, values);
          for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) sums[p] += values[p];
          ++hands;
        }
        return t.room.newGames > 0;
      })) << "stage " << t.state.GetGameStage() << (t.room.stalled ? ", a script stalled" : "") << " after script "
          << (t.room.scripts.empty() ? -1 : static_cast<int>(t.room.scripts.back()));
      EXPECT_TRUE(valid);
      EXPECT_TRUE(idle);
      EXPECT_EQ(hands, 6);
      for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) EXPECT_EQ(t.state.GetScore(p), sums[p]) << p;
      // With the flights off only the skat still flies, one tick a step.
      const auto& flights = t.table.GetFlights();
      const auto quick = std::count_if(flights.begin(), flights.end(), [](const CardFlight& f) { return f.ticks <= 1; });
      if (speed == 0)
        EXPECT_EQ(quick, static_cast<long>(flights.size()));
      else
        EXPECT_GT(flights.size(), size_t{6 * SKAT_NUM_CARDS});
      EXPECT_EQ(host::Headless().DebugText().find("Assert:", from), std::string::npos) << host::Headless().DebugText();
    }
  }
}

// The deal: 3 to each seat, the skat's 2, 4 and 3 to each seat, forehand
// first; one skat card shows after the first lands, both after the second;
// a redraw after every card whether the cards fly or not.
TEST(SkatScripts, TheDealGivesItsPacketsInOrderAndRedrawsAfterEachCard) {
  for (int speed : {0, 5}) {
    SCOPED_TRACE(speed);
    Table t(5, SKATR_NONE, speed);
    t.game.NewGame();
    ASSERT_EQ(t.state.GetGameStage(), SKAT_GS_DEAL_CARDS);
    const int forehand = t.state.GetForehand();
    // Who got the card each redraw shows: the seat counted from forehand,
    // 3 for the skat.
    std::vector<int> receivers;
    int before[SKAT_NUM_PLAYERS] = {}, skatBefore = 0;
    std::vector<int> skatShown;
    t.table.onRefresh = [&] {
      int got = -1;
      for (int k = 0; k < SKAT_NUM_PLAYERS; ++k) {
        const int seat = (forehand + k) % SKAT_NUM_PLAYERS;
        const int size = t.state.GetPlayerHandSize(seat);
        if (size != before[k]) got = k;
        before[k] = size;
      }
      const int skat = (t.state.GetSkat()[0] != EMPTY_CARD) + (t.state.GetSkat()[1] != EMPTY_CARD);
      if (skat != skatBefore) {
        got = 3;
        skatShown.push_back(skat);
      }
      skatBefore = skat;
      receivers.push_back(got);
    };
    t.room.pending = false;
    t.game.DoTurn();
    std::vector<int> expected;
    for (const auto& [count, to] : std::vector<std::pair<int, int>>{
             {3, 0}, {3, 1}, {3, 2}, {2, 3}, {4, 0}, {4, 1}, {4, 2}, {3, 0}, {3, 1}, {3, 2}})
      expected.insert(expected.end(), count, to);
    EXPECT_EQ(receivers, expected);
    EXPECT_EQ(skatShown, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.table.GetRefreshCount(), SKAT_NUM_CARDS);
    EXPECT_EQ(t.table.GetFlights().size(), speed > 4 ? size_t{SKAT_NUM_CARDS} : size_t{0});
    EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_AUCTION_FM);
    EXPECT_EQ(t.state.GetCurrentPlayer(), t.state.GetNextPlayer(forehand));
    EXPECT_TRUE(t.state.current.IsValid());
    EXPECT_FALSE(t.game.IsBusy());
  }
}

// After the last trick the skat flies to the declarer, but not after a null
// game or an announced Schwarz, where it counts for nobody.
TEST(SkatScripts, NoSkatFlightAfterANullGameOrAnAnnouncedSchwarz) {
  struct Case {
    int contract;
    int announcements;
    bool skatFlies;
  };
  for (const Case& c : {Case{-1, SKATA_NONE, true}, Case{SKATCT_NULL, SKATA_NONE, false},
                        Case{-1, SKATA_SCHNEIDER | SKATA_SCHWARZ, false}}) {
    SCOPED_TRACE(c.contract);
    Table t(9, SKATR_NONE, 3);
    t.game.NewGame();
    // Play until the tenth trick is complete, then take it with the case's
    // contract.
    ASSERT_TRUE(t.RunUntil([&] {
      return t.state.GetGameStage() == SKAT_GS_PLAYING && t.state.GetTrickNumber() == SKAT_HAND_SIZE &&
             t.state.IsTrickOver();
    }));
    if (t.state.GetContract() == SKATCT_RAMSCH) GTEST_SKIP() << "the seed gave a Ramsch";
    if (c.contract >= 0) t.state.current.contract = c.contract;
    t.state.current.announcements = static_cast<int8_t>(c.announcements);
    t.game.TakeTrick();
    const size_t before = t.table.GetFlights().size();
    ASSERT_TRUE(t.table.Run(new SkatTakeTrickScript(t.table)));
    EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_SCORING);
    // Three trick cards swept, and the skat's two when it flies.
    EXPECT_EQ(t.table.GetFlights().size() - before, c.skatFlies ? size_t{5} : size_t{3});
    EXPECT_FALSE(t.game.IsBusy());
  }
}

// The banner fades in by 10 every 2 ticks to 250 and out again to 0, then
// hides; with the win animations off only its sound plays.
TEST(SkatScripts, TheRamschBannerFadesInAndOutOrOnlySounds) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    Table t(3);
    t.table.SetWinAnimation(on);
    ASSERT_TRUE(t.table.Run(new SkatRamschEffectScript(t.table)));
    std::vector<int> expected;
    if (on) {
      for (int a = 0; a <= 250; a += 10) expected.push_back(a);
      for (int a = 240; a >= 0; a -= 10) expected.push_back(a);
    }
    expected.push_back(-1);
    EXPECT_EQ(t.table.GetBannerAlphas(), expected);
    EXPECT_EQ(t.table.GetSounds(), std::vector<int>{SKAT_SOUND_FANFARE});
    const auto& waits = t.table.GetWaits();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), SKAT_BANNER_TICKS), on ? 51 : 0);
    EXPECT_FALSE(t.game.IsBusy());
  }
}

// A person who wins sees the win animation, but not at the end of a
// replayed hand; a computer's win plays none.
TEST(SkatScripts, TheWinAnimationPlaysForAPersonsWinButNotInAReplay) {
  struct Case {
    int winner;
    bool replaying;
    int animations;
  };
  for (const Case& c : {Case{0, false, 1}, Case{0, true, 0}, Case{1, false, 0}}) {
    SCOPED_TRACE(c.winner * 10 + c.replaying);
    Table t(3);
    t.seats.human[0] = true;
    t.game.NewGame();
    t.state.current.players[c.winner].score = 100;
    t.state.current.gameStage = SKAT_GS_GAME_OVER;
    t.state.current.handNumber = 100;
    t.state.Hooks().SetReplaying(c.replaying);
    ASSERT_TRUE(t.table.Run(new SkatEndGameScript(t.table)));
    EXPECT_EQ(t.table.GetWinAnimations(), c.animations);
    EXPECT_EQ(t.table.GetSpoken(), std::vector<int>{SKAT_LE_GAME_OVER});
  }
}

// Laying away with every hand shown, a card no picture shows is reported and
// laid away without its flight; the exchange still ends and the contract is
// chosen next.
TEST(SkatScripts, ALayAwayWithoutAPictureOfItsCardSkipsThatFlight) {
  Table t(17, SKATR_NONE, 3);
  t.table.SetShowAllHands(true);
  bool laidAway = false;
  t.room.before = [&](const SkatScriptCall& call) {
    const bool exchange = call.kind == SkatScriptKind::ExchangeSkat && t.state.GetGameStage() == SKAT_GS_EXCHANGE_SKAT &&
                          !t.state.IsHandGame();
    t.table.SetHandPicturesMissing(exchange);
    laidAway = laidAway || exchange;
  };
  const size_t from = host::Headless().DebugText().size();
  t.game.NewGame();
  ASSERT_TRUE(t.RunUntil([&] { return laidAway && t.state.GetGameStage() != SKAT_GS_EXCHANGE_SKAT; }));
  EXPECT_FALSE(t.room.stalled);
  EXPECT_NE(t.state.GetGameStage(), SKAT_GS_EXCHANGE_SKAT);
  EXPECT_NE(host::Headless().DebugText().find("cardDisplay", from), std::string::npos);
  EXPECT_TRUE(t.state.current.IsValid());
  EXPECT_FALSE(t.game.IsBusy());
}

// A Ramsch hand in which two seats took the most points: the skat flies to
// each of them in turn, the second a receiver's pause after the first.
TEST(SkatScripts, ARamschTieGivesTheSkatToEachTiedSeatInTurn) {
  Table t(5, SKATR_RAMSCH, 1);
  SkatSettings::SetSkatToLastTrick(t.seats, false);  // the most points take it
  skattest::PlayTiedRamschHand(t.state);
  t.state.SetGameStage(SKAT_GS_SCORING);
  ASSERT_EQ(t.state.GetRamschSkatTaker(), SKAT_NUM_PLAYERS) << "a tie";
  ASSERT_TRUE(t.table.Run(new SkatExchangeSkatScript(t.table, EMPTY_CARD, EMPTY_CARD)));
  const std::vector<CardFlight>& flights = t.table.GetFlights();
  ASSERT_EQ(flights.size(), 4u) << "both skat cards to each of the two";
  EXPECT_TRUE(flights[0].x != flights[2].x || flights[0].y != flights[2].y) << "two receivers' places";
  const std::vector<int>& waits = t.table.GetWaits();
  EXPECT_EQ(std::count(waits.begin(), waits.end(), SKAT_RECEIVER_PAUSE), 2) << "between them and after the last";
  EXPECT_FALSE(t.game.IsBusy());
}

}  // namespace skatscripts_test
}  // namespace
