// The moves' scripts of the Pitch table on a table without pictures: the
// deal's order and pace, the hands sorted when they first show complete,
// the played card's flight and its slot in the person's hand order, and the
// sweep's priorities and cue; and at the real table with flights on, a
// whole hand, and a move stopped before it ends.
#include "Card/pitch/room/pitchscripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchgame.h"
#include "host/host.h"
#include "tests/card/pitch/pitchtabletesting.h"
#include "tests/card/pitch/pitchtesting.h"

namespace {

using pitchtest::Card;

// The flow's hooks: a person at south, each cue counted.
class CountingHooks : public PitchGameHooks {
 public:
  void CueTurn(int) override { ++cues; }
  int cues = 0;
};

class PitchScriptsTest : public testing::Test {
 protected:
  PitchScriptsTest()
      : state(hooks, random), ai(state, hooks, random), game(state, ai, hooks, random), table(state, game) {
    state.Init();
    hooks.human[0] = true;
  }
  // A fresh hand dealt by the dealer, nobody holding a card.
  void NewHand(int dealer) {
    random.Force(4, {static_cast<uint32_t>((dealer + 3) % 4)});
    state.NewGame();
    ASSERT_EQ(state.GetDealer(), dealer);
  }
  // Hands, bids and the trick number set as a test needs them.
  void Hands(std::array<const char*, 4> hands) {
    for (int seat = 0; seat < 4; ++seat)
      cardtest::Fill(state.live.m_aPlayer[seat].awHand, PITCH_HAND_SIZE, hands[seat]);
    state.SetTrickNumber(1);
  }
  static int Count(const PitchHeadlessTable& on, int sound) {
    return static_cast<int>(std::count(on.GetSounds().begin(), on.GetSounds().end(), sound));
  }
  int Count(int sound) const { return Count(table, sound); }

  CountingHooks hooks;
  pitchtest::ForcedRandom random;
  PitchState state;
  PitchAI ai;
  PitchGame game;
  PitchHeadlessTable table;
};

// Packets of three from the dealer's left, the dealer last, two rounds; at
// speed 4 or less no card flies and a card arrives every second step with
// a refresh; above 4 every card flies. A hand is sorted by the refresh that
// first shows it complete.
TEST_F(PitchScriptsTest, TheDealGivesPacketsFromTheDealersLeftAndSortsEachHandWhenComplete) {
  for (int speed : {0, 4, 5}) {
    for (int dealer : {0, 3}) {
      SCOPED_TRACE("speed " + std::to_string(speed) + " dealer " + std::to_string(dealer));
      NewHand(dealer);
      table.SetSpeed(speed);
      std::vector<int> order;
      int sizes[4] = {};
      bool unsorted = false;
      table.onRefresh = [&] {
        for (int seat = 0; seat < 4; ++seat) {
          const int size = state.GetHandSize(seat);
          if (size == sizes[seat] + 1) order.push_back(seat);
          sizes[seat] = size;
          if (size != PITCH_HAND_SIZE) continue;
          CardCode sorted[PITCH_HAND_SIZE];
          std::copy(state.GetHand(seat), state.GetHand(seat) + PITCH_HAND_SIZE, sorted);
          state.SortHand(sorted, PITCH_HAND_SIZE, seat);
          unsorted |= !std::equal(sorted, sorted + PITCH_HAND_SIZE, state.GetHand(seat));
        }
      };
      const size_t flights = table.GetFlights().size();
      const int refreshes = table.GetRefreshCount();
      auto* script = new PitchDealScript(table);
      table.Begin(script);
      // Steps between two cards while the deal runs.
      int steps = 0, cards = 0;
      std::vector<int> pace;
      while (table.Step(script)) {
        ++steps;
        if (cards != static_cast<int>(order.size())) {
          pace.push_back(steps);
          steps = 0;
          cards = static_cast<int>(order.size());
        }
        ASSERT_LT(pace.size(), 100u);
      }
      delete script;
      table.onRefresh = nullptr;

      std::vector<int> want;
      for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 4; ++i)
          for (int k = 0; k < 3; ++k) want.push_back((dealer + i) % 4);
      EXPECT_EQ(order, want);
      EXPECT_FALSE(unsorted);
      for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(state.GetHandSize(seat), PITCH_HAND_SIZE);
      EXPECT_TRUE(state.IsValid());
      // A refresh per card (the flow refreshes once more at the end).
      EXPECT_EQ(table.GetRefreshCount() - refreshes, 24);
      const size_t flown = table.GetFlights().size() - flights;
      EXPECT_EQ(flown, speed > 4 ? 24u : 0u);
      if (speed <= 4) {
        for (size_t i = 1; i < pace.size(); ++i) EXPECT_EQ(pace[i], 2) << "card " << i;
      }
      EXPECT_TRUE(table.HandedBack());
    }
  }
  EXPECT_EQ(Count(PITCH_SOUND_SHUFFLE), 6);
  EXPECT_EQ(Count(PITCH_SOUND_PACKET), 6 * 8);
}

// At speed 0 the card sound still plays and the card is played at the next
// step; at a speed the card flies first, from the person's slot in the
// table's order (reversed under hand order 0) or a computer's first slot.
TEST_F(PitchScriptsTest, APlayedCardSoundsFliesFromItsSlotAndIsPlayedOnArrival) {
  struct Case {
    int speed, seat, sortOption;
    const char* card;
    int slot;  // -1: no flight
  };
  const Case cases[] = {
      {0, 0, 1, "KD", -1},
      {4, 0, 1, "KD", 4},
      {4, 0, 0, "KD", 1},
      {4, 1, 1, "4H", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " " + c.card + " order " + std::to_string(c.sortOption));
    NewHand(3);
    Hands({"2C 5C 9C 3D KD AD", "4H 8H JH 7S 2S 6D", "AH 3H 10H 4S 8S QC", "KH 5H 9H 10S JS 7C"});
    state.PlaceBid(0, 2, false);
    for (int seat : {1, 2, 3}) state.PlaceBid(seat, 0, false);
    if (c.seat != 0) state.PlayCard(0, Card("2C"), false);
    hooks.settings.sortOption = static_cast<uint8_t>(c.sortOption);
    table.SetSpeed(c.speed);
    const size_t flights = table.GetFlights().size();
    const int sounds = Count(PITCH_SOUND_CARD);
    auto* script = new PitchPlayCardScript(table, c.seat, Card(c.card));
    table.Begin(script);
    ASSERT_TRUE(table.Step(script));
    EXPECT_EQ(Count(PITCH_SOUND_CARD), sounds + 1);
    EXPECT_EQ(state.GetPlayerCardPlayed(c.seat), EMPTY_CARD) << "not before the next step";
    EXPECT_FALSE(table.Step(script));
    EXPECT_EQ(state.GetPlayerCardPlayed(c.seat), Card(c.card));
    delete script;
    ASSERT_EQ(table.GetFlights().size() - flights, c.slot < 0 ? 0u : 1u);
    if (c.slot < 0) continue;
    EXPECT_EQ(table.GetLastHandSlot(), c.slot);
    const PitchHeadlessTable::Flight& flight = table.GetFlights().back();
    const kivPoint to = table.GetTrickCardPosition(c.seat);
    EXPECT_EQ(flight.x, to.x);
    EXPECT_EQ(flight.y, to.y);
    EXPECT_EQ(flight.ticks, c.speed);
    EXPECT_TRUE(flight.cues);
  }
}

// The trick's cards drop from 17-20 to 5-8 and go to the winner; only the
// card of the seat opposite the winner cues the script.
TEST_F(PitchScriptsTest, TheSweepLowersTheTrickAndTheOppositeCardCues) {
  for (int speed : {0, 3}) {
    for (int winner : {0, 1}) {
      SCOPED_TRACE(std::to_string(speed) + " winner " + std::to_string(winner));
      PitchHeadlessTable sweep(state, game);
      sweep.SetSpeed(speed);
      auto* script = new PitchSweepCardsScript(sweep, winner);
      sweep.Begin(script);
      ASSERT_TRUE(sweep.Step(script));
      EXPECT_EQ(Count(sweep, PITCH_SOUND_SWEEP), 1);
      for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(sweep.GetTrickPriority(seat), 5 + seat) << seat;
      ASSERT_EQ(sweep.GetFlights().size(), speed ? 4u : 0u);
      const kivPoint to = sweep.GetCharacterPoint(winner);
      for (size_t i = 0; i < sweep.GetFlights().size(); ++i) {
        const PitchHeadlessTable::Flight& flight = sweep.GetFlights()[i];
        EXPECT_EQ(flight.cues, static_cast<int>(i) == PitchState::OppositeSeat(winner)) << i;
        EXPECT_EQ(flight.x, to.x);
        EXPECT_EQ(flight.ticks, speed);
      }
      EXPECT_FALSE(sweep.Step(script));
      delete script;
    }
  }
}


class PitchScriptsRoomTest : public pitchtabletest::PitchTableTest {
 protected:
  template <class Script>
  Script* Running() {
    kivScript* room = m_poRoom->GetScript();
    return room ? dynamic_cast<Script*>(room->GetChild()) : nullptr;
  }
  int CardsAccountedFor() {
    int n = 0;
    for (int seat = 0; seat < 4; ++seat)
      n += State().GetHandSize(seat) + State().GetTakenSize(seat) + (State().GetPlayerCardPlayed(seat) != EMPTY_CARD);
    return n;
  }
};

// Above game speed 4 the deal flies its cards one at a time from the
// dealer; the hand then plays out with every card and trick flown, to the
// standings, with every card accounted for and no assertion.
TEST_F(PitchScriptsRoomTest, AWholeHandWithFlightsOn) {
  ASSERT_NE(Open(pitchtabletest::kSpadesDeal, 5), nullptr);
  PitchDealScript* deal = nullptr;
  ASSERT_TRUE(Until([&] { return (deal = Running<PitchDealScript>()) != nullptr; }));
  EXPECT_EQ(deal->GetFlyingCard()->GetTicksPerStep(), 1);
  // Part of the deal is on the table while the rest is still to come.
  ASSERT_TRUE(Until([this] { return State().GetHandSize(2) > 0 && State().GetHandSize(3) < PITCH_HAND_SIZE; }));
  EXPECT_NE(Running<PitchDealScript>(), nullptr);
  PlayHand(2);
  EXPECT_TRUE(Standings().IsShown());
  EXPECT_EQ(CardsAccountedFor(), 24);
  EXPECT_TRUE(State().IsValid());
  EXPECT_EQ(host::Headless().DebugText().find("Assert:"), std::string::npos) << host::Headless().DebugText();
}

// A move stopped before its card arrives ends without playing it and
// without a cue to the room script.
TEST_F(PitchScriptsRoomTest, StopAnimationsEndsAMoveWithoutACue) {
  ASSERT_NE(Open(pitchtabletest::kSpadesDeal, 5), nullptr);
  BidAndWaitForLead(2);
  RightPress(Hand(0, 0));
  ASSERT_NE(Running<PitchPlayCardScript>(), nullptr);
  Table().StopAnimations();
  EXPECT_EQ(m_poRoom->GetScript()->GetChild(), nullptr);
  EXPECT_EQ(m_poRoom->GetScript()->GetWakeTick(), 0);
  EXPECT_EQ(State().GetPlayerCardPlayed(0), EMPTY_CARD);
  m_oDriver.RunUntil([] { return false; }, 120);
  EXPECT_EQ(State().GetPlayerCardPlayed(0), EMPTY_CARD) << "nothing goes on by itself";
}

}  // namespace
