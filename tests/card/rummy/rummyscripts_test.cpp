// Rummy's move scripts on the headless table: the deal card by card to the
// non-dealer first, flying only above speed 4; the computer's melds flying
// to the new-meld marker or to the meld's first card and played on landing;
// a take applied only when its last card lands, at speed 0 at the next step;
// a stopped script applies nothing and a missing picture loses only its
// flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "Card/rummy/room/rummydisplay.h"
#include "Card/rummy/room/rummyscripts.h"
#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/card/rummy/rummytesting.h"
#include "tests/support/cardnotation.h"

namespace {
namespace rummyscripts_test {

class Hooks : public RummyGameHooks {
 public:
  RummySettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  void CueNextStep(int) override {}

  RummySettings settings;
};

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Headless().ClearRecords();
    game.Attach(&state, &ai, &table);
    state.Init();
    state.NewGame();
    state.block.dealPending = 0;
  }
  // North's turn after its draw, with the meld already on the table.
  void LayNorthsTurn(const char* north, const char* meld0) {
    RummyBlock& b = state.block;
    cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, "2C 3C 4D");
    cardtest::Fill(b.seat[1].hand, RUMMY_FULL_HAND_SIZE, north);
    cardtest::Fill(b.discards, RUMMY_DECK_SIZE, "KD QS JH TC");
    cardtest::Fill(b.stock, RUMMY_DECK_SIZE, "2D 2H");
    cardtest::Fill(b.melds[0], RUMMY_MELD_SIZE, meld0);
    b.meldPlace[0] = {0, 0};
    b.currentSeat = 1;
    b.turnNumber = 2;
    b.seat[1].hasDrawn = 1;
    state.turnStart = b;
  }
  int Count(const CardCode* cards, int capacity) { return CountRummyCards(cards, capacity); }

  Hooks hooks;
  Random random{7};
  RummyGame game{hooks, random};
  RummyState state{game, random};
  RummyAI ai{state, random, 1};
  RummyHeadlessTable table{game};
};

TEST_F(Scripts, TheDealGivesThirteenEachOneAtATimeTheNonDealerFirstAndFliesOnlyAboveSpeedFour) {
  struct Case {
    int speed;
    int dealer;
    size_t flights;
    int refreshes;  // during the deal, before the hand-back's
  } cases[] = {{0, 0, 0, 13}, {4, 1, 0, 13}, {5, 0, 26, 26}, {9, 1, 26, 26}};
  for (const Case& c : cases) {
    state.NewGame();
    RummyBlock& b = state.block;
    b.dealer = c.dealer;
    b.dealPending = 1;
    table.SetSpeed(c.speed);
    table.ClearFlights();
    // Each refresh while the deal runs: both hands' counts.
    std::vector<std::pair<int, int>> seen;
    table.onRefresh = [&] {
      if (b.dealing) seen.push_back({Count(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), Count(b.seat[1].hand, RUMMY_FULL_HAND_SIZE)});
    };
    table.RunDeal();
    table.onRefresh = nullptr;
    EXPECT_FALSE(table.IsBusy()) << c.speed;
    EXPECT_EQ(b.dealing, 0) << c.speed;
    EXPECT_EQ(b.dealPending, 0) << c.speed;
    EXPECT_EQ(Count(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), 13) << c.speed;
    EXPECT_EQ(Count(b.seat[1].hand, RUMMY_FULL_HAND_SIZE), 13) << c.speed;
    EXPECT_EQ(Count(b.stock, RUMMY_DECK_SIZE), 25) << c.speed;
    EXPECT_EQ(Count(b.discards, RUMMY_DECK_SIZE), 1) << c.speed;
    EXPECT_EQ(b.discards[0], b.starter) << c.speed;
    EXPECT_TRUE(b.IsValid()) << c.speed;
    ASSERT_EQ(table.GetFlights().size(), c.flights) << c.speed;
    ASSERT_EQ(static_cast<int>(seen.size()), c.refreshes) << c.speed;
    const int other = 1 - c.dealer;
    if (c.flights) {
      // Card k goes to the non-dealer on even k, lands where the hand will
      // lay it, and the dealer's thirteenth is the 26th card.
      for (size_t k = 0; k < c.flights; ++k) {
        const int seat = k % 2 == 0 ? other : c.dealer;
        const int lap = static_cast<int>(k / 2) + 1;
        const kivPoint to = RummyHandCardPosition(seat, lap - 1, lap);
        EXPECT_EQ(table.GetFlights()[k].x, to.x) << c.speed << " card " << k;
        EXPECT_EQ(table.GetFlights()[k].y, to.y) << c.speed << " card " << k;
        EXPECT_EQ(table.GetFlights()[k].ticks, 1) << c.speed;
        EXPECT_EQ(table.GetFlights()[k].card, FACE_DOWN_CARD) << c.speed;
      }
      const auto first = seen.front();
      EXPECT_EQ(other == 0 ? first.first : first.second, 1) << c.speed;
      EXPECT_EQ(other == 0 ? first.second : first.first, 0) << c.speed;
      EXPECT_EQ(seen[24], (other == 0 ? std::make_pair(13, 12) : std::make_pair(12, 13))) << c.speed;
    } else {
      // Only the person's hand is redrawn, once per card of its own.
      for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k].first, static_cast<int>(k) + 1) << c.speed;
    }
  }
}

TEST_F(Scripts, ADealCutShortIsNoLongerDealingAndWaitsToBeDealtAgain) {
  table.SetSpeed(5);
  table.SetRunAtOnce(false);
  state.block.dealPending = 1;
  table.RunDeal();
  for (int i = 0; i < 10; ++i) table.Step();
  ASSERT_TRUE(table.IsBusy());
  EXPECT_EQ(state.block.dealing, 1);
  table.StopAnimations();
  EXPECT_FALSE(table.IsBusy());
  const RummyBlock& b = state.block;
  EXPECT_EQ(b.dealing, 0);
  // No half-dealt hands stay (the rest of the deck was in no place): the
  // deal waits to be dealt again, and the block stays sound.
  EXPECT_EQ(b.dealPending, 1);
  EXPECT_EQ(Count(b.seat[0].hand, RUMMY_FULL_HAND_SIZE) + Count(b.seat[1].hand, RUMMY_FULL_HAND_SIZE), 0);
  EXPECT_TRUE(b.IsValid());
}

TEST_F(Scripts, TheComputersMeldsFlyToTheMarkerOrTheMeldsFirstCardAndArePlayedOnLanding) {
  LayNorthsTurn("5H 5D 5S 9C KS", "6C 7C 8C");
  RummyBlock& b = state.block;
  const RummyMove plan[] = {
      {RUMMY_MOVE_MELD, 1, cardtest::Card("5H")},
      {RUMMY_MOVE_MELD, 1, cardtest::Card("5D")},
      {RUMMY_MOVE_MELD, 1, cardtest::Card("5S")},
      {RUMMY_MOVE_MELD, 0, cardtest::Card("9C")},
  };
  table.SetSpeed(5);
  table.SetRunAtOnce(false);
  RummyMeldLayout layout;
  layout.Compute(state);
  const kivPoint marker = layout.marker;
  const kivPoint firstOfMeld0 = layout.places[0][0];
  table.RunMelds(1, plan, 4);
  std::vector<kivPoint> targets;
  for (int step = 0; step < 100 && table.IsBusy(); ++step) {
    const size_t flown = table.GetFlights().size();
    table.Step();
    if (table.GetFlights().size() > flown) {
      const CardFlight& f = table.GetFlights().back();
      targets.push_back({f.x, f.y});
      EXPECT_TRUE(f.cues);
      EXPECT_EQ(f.ticks, 5);
      EXPECT_EQ(f.card, FACE_DOWN_CARD) << "North's hand is hidden";
      // The cards flown before have been played; this one not before it lands.
      EXPECT_EQ(Count(b.melds[0], RUMMY_MELD_SIZE) + Count(b.melds[1], RUMMY_MELD_SIZE),
                3 + static_cast<int>(targets.size()) - 1);
      EXPECT_EQ(b.seat[1].meldsDone, 0);
    }
  }
  ASSERT_FALSE(table.IsBusy());
  ASSERT_EQ(targets.size(), 4u);
  // The first card of the new meld goes to the marker; the next two to the
  // meld it began; the last to the old meld's first card.
  EXPECT_EQ(targets[0].x, marker.x);
  EXPECT_EQ(targets[0].y, marker.y);
  EXPECT_NE(targets[1].x, marker.x);
  EXPECT_EQ(targets[3].x, firstOfMeld0.x);
  EXPECT_EQ(targets[3].y, firstOfMeld0.y);
  EXPECT_EQ(Count(b.melds[1], RUMMY_MELD_SIZE), 3);
  EXPECT_EQ(Count(b.melds[0], RUMMY_MELD_SIZE), 4);
  EXPECT_EQ(Count(b.seat[1].hand, RUMMY_FULL_HAND_SIZE), 1);
  EXPECT_EQ(b.seat[1].meldsDone, 1);
}

TEST_F(Scripts, AMoveAppliesOnlyWhenItsLastCardLandsAndAStoppedOneAppliesNothing) {
  // Above speed 0 a take of four flies four cards, only the last cueing;
  // at speed 0 nothing flies and the take follows at the next step.
  struct Case {
    int speed;
    int missing;  // a pile picture the table lacks, -1 for none
    size_t flights;
  } cases[] = {{5, -1, 4}, {0, -1, 0}, {5, 2, 3}};
  for (const Case& c : cases) {
    LayNorthsTurn("KS QH JD", "7D 8D 9D");
    RummyBlock& b = state.block;
    ClearCards(b.discards, RUMMY_DECK_SIZE);
    cardtest::Fill(b.discards, RUMMY_DECK_SIZE, "2C 3D 4S 5H 6C");
    ClearCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
    cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, "3C 3H 9S");
    b.currentSeat = 0;
    b.seat[0].hasDrawn = 0;
    b.seat[1].hasDrawn = 0;
    state.turnStart = b;
    table.SetSpeed(c.speed);
    table.SetRunAtOnce(false);
    table.ClearFlights();
    table.missingPileCard = c.missing;
    const int errors = rummytest::Asserts();
    table.RunTakeDiscards(0, 1);
    table.Step();
    EXPECT_EQ(table.GetFlights().size(), c.flights) << c.speed;
    for (size_t k = 0; k < table.GetFlights().size(); ++k)
      EXPECT_EQ(table.GetFlights()[k].cues, k + 1 == c.flights) << c.speed << " card " << k;
    EXPECT_EQ(Count(b.discards, RUMMY_DECK_SIZE), 5) << c.speed << ": not before it lands";
    EXPECT_EQ(rummytest::Asserts() - errors, c.missing >= 0 ? 1 : 0) << c.speed;
    table.Step();
    EXPECT_FALSE(table.IsBusy()) << c.speed;
    EXPECT_EQ(Count(b.discards, RUMMY_DECK_SIZE), 1) << c.speed;
    EXPECT_EQ(Count(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), 7) << c.speed;
    table.missingPileCard = -1;
  }

  // Stopped in flight, a discard and the melds change nothing.
  LayNorthsTurn("5H 5D 5S 9C KS", "6C 7C 8C");
  const RummyBlock before = state.block;
  const RummyMove plan[] = {{RUMMY_MOVE_MELD, 0, cardtest::Card("9C")}};
  table.SetSpeed(5);
  table.SetRunAtOnce(false);
  for (int which = 0; which < 2; ++which) {
    if (which == 0) table.RunMelds(1, plan, 1);
    else table.RunDiscard(1, cardtest::Card("KS"), 0, 0);
    table.Step();
    ASSERT_TRUE(table.IsBusy()) << which;
    table.StopAnimations();
    for (int i = 0; i < 5; ++i) table.Step();
    for (int seat = 0; seat < RUMMY_SEATS; ++seat)
      EXPECT_TRUE(std::equal(std::begin(state.block.seat[seat].hand), std::end(state.block.seat[seat].hand),
                             std::begin(before.seat[seat].hand)))
          << which;
    EXPECT_TRUE(std::equal(&state.block.melds[0][0], &state.block.melds[0][0] + sizeof before.melds / sizeof(CardCode),
                           &before.melds[0][0]))
        << which;
    EXPECT_TRUE(std::equal(std::begin(state.block.discards), std::end(state.block.discards), std::begin(before.discards)))
        << which;
    EXPECT_EQ(state.block.seat[1].meldsDone, 0) << which;
  }
}

}  // namespace rummyscripts_test
}  // namespace
