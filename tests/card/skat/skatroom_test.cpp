// The Skat room in the real card-games shell with the program's own data:
// whole games between computer seats through the room script and the
// animations, the saved game, the options page's restart rules and the
// rewards' amounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/room/skatroominterface.h"
#include "Card/skat/room/skatshellhooks.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "shell/allcomputermode.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/gamedriver.h"
#include "tests/card/skat/skatroomworld.h"

namespace {

using namespace shelltest;

class SkatRoomTest : public SkatRoomWorld {};

// A six-hand game between three computers, deal to game over, and the next
// game's first deal; the scores are the hands' results added up.
TEST_F(SkatRoomTest, ComputersPlayAGameToTheEndAndTheNext) {
  SetAllComputerMode(true);
  SkatSettings settings;
  settings.ramschVersion = SKATR_RAMSCH;
  ASSERT_NE(Enter(settings), nullptr);
  const int game = State().GetGameCount();
  int sums[SKAT_NUM_PLAYERS] = {}, hands = 0, counted = -1;
  const bool ended = m_oDriver.RunUntil(
      [&] {
        // The skat's flight after the last trick keeps a hand at its scoring
        // for several frames: each hand is counted once.
        if (State().GetGameStage() == SKAT_GS_SCORING && m_poRoom->GetGame()->IsHandEnded() &&
            !m_poRoom->IsBusy() && counted != State().GetHandNumber()) {
          counted = State().GetHandNumber();
          int values[SKAT_NUM_PLAYERS];
          State().ScoreHand(false, values);
          for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) sums[p] += values[p];
          ++hands;
        }
        return State().GetGameStage() == SKAT_GS_GAME_OVER;
      },
      40000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(hands, 6);
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) EXPECT_EQ(State().GetScore(p), sums[p]) << p;
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return State().GetGameCount() == game + 1 &&
                                              State().GetGameStage() == SKAT_GS_AUCTION_FM; },
                                 2000));
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// At a game speed where the deal, the cards and the taken tricks fly, two
// whole hands between computers: the first card of every trick after the
// first is its predecessor's winner's, played with the busy flag off, and
// each hand ends with its ten tricks taken, holding with the skat all 120
// card points.
TEST_F(SkatRoomTest, AtASpeedWithFlightsEveryTrickIsTakenAndItsWinnerLeadsTheNext) {
  SetAllComputerMode(true);
  SkatSettings settings;
  settings.finishEarly = 0;  // every trick is played out
  ASSERT_NE(Enter(settings, 11, 5), nullptr);
  int hands = 0, counted = -1, leads = 0, dealFrames = 0;  // leads: of the hand under way
  int ledTrick = 0;  // the last trick whose first card was looked at
  std::vector<std::string> faults;
  const bool ended = m_oDriver.RunUntil(
      [&] {
        SkatState& s = State();
        if (s.GetGameStage() == SKAT_GS_DEAL_CARDS) {
          ++dealFrames;
          leads = 0;
          ledTrick = 0;
        }
        const int trick = s.GetTrickNumber();
        if (s.GetGameStage() == SKAT_GS_PLAYING && trick >= 2 && trick <= SKAT_HAND_SIZE && trick != ledTrick) {
          int first = -1, played = 0;
          for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
            if (s.GetCardPlayed(p, 0) != EMPTY_CARD) first = p, ++played;
          if (played == 1) {
            ledTrick = trick;
            ++leads;
            if (first != s.GetTrickWinner(trick - 1))
              faults.push_back("trick " + std::to_string(trick) + " led by seat " + std::to_string(first));
            if (m_poRoom->GetGame()->IsBusy()) faults.push_back("busy at trick " + std::to_string(trick));
          }
        }
        if (s.GetGameStage() == SKAT_GS_SCORING && trick == SKAT_HAND_SIZE + 1 && counted != s.GetHandNumber()) {
          counted = s.GetHandNumber();
          if (leads != SKAT_HAND_SIZE - 1) faults.push_back(std::to_string(leads) + " tricks led after the first");
          int points = s.GetSkatPoints();
          for (int t = 1; t <= SKAT_HAND_SIZE; ++t) {
            points += s.GetTrickPoints(t);
            if (s.GetTrickWinner(t) < 0 || s.GetTrickWinner(t) >= SKAT_NUM_PLAYERS)
              faults.push_back("trick " + std::to_string(t) + " has no winner");
          }
          if (points != 120) faults.push_back("the hand's tricks and skat hold " + std::to_string(points));
          ++hands;
        }
        return hands == 2;
      },
      40000);
  ASSERT_TRUE(ended) << "stalled at stage " << State().GetGameStage() << ", trick " << State().GetTrickNumber()
                     << (m_poRoom->GetGame()->IsBusy() ? ", busy" : "");
  EXPECT_EQ(faults, std::vector<std::string>{});
  // The deal flew: each of its cards took frames of its own.
  EXPECT_GT(dealFrames, 2 * SKAT_NUM_CARDS);
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

TEST_F(SkatRoomTest, AMidHandSaveRestoresTheStepAndADamagedOneChangesNothing) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] { return State().GetGameStage() == SKAT_GS_PLAYING && State().GetTrickNumber() == 4; }, 20000));
  ASSERT_EQ(m_poRoom->GetSaveStateSize(), 6624);
  std::vector<uint8_t> saved(6624);
  m_poRoom->SaveState(saved.data());
  const uint64_t atSave = GameDriver::StateHash();

  std::vector<uint8_t> damaged = saved;
  damaged[SKAT_RECORD_SIZE * 5 + 20] = 0x7f;  // a snapshot's stage out of range
  SavedGame file;
  file.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(file));
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(GameDriver::StateHash(), atSave);

  ASSERT_TRUE(m_oDriver.RunUntil([&] { return GameDriver::StateHash() != atSave; }, 200)) << "play went on";
  file.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(file));
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), atSave);
  // The restored hand plays on to its scoring.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return State().GetGameStage() == SKAT_GS_SCORING; }, 20000));
}

TEST_F(SkatRoomTest, OnlyTheRulesOptionsRestartAGameOnceTheAuctionBegan) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(), nullptr);
  // Help rows: 1-4 Schenken and Kontra, 8-13 Ramsch, 16 game length. A new
  // game restarts nothing until its first bid.
  m_poRoom->NewGame(true);
  ASSERT_TRUE(m_poRoom->IsGameOver());
  for (int row : {1, 9, 16}) EXPECT_FALSE(m_poRoom->OptionRestartsGame(row)) << "no bid yet, row " << row;
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !m_poRoom->IsGameOver(); }, 2000));
  for (int row = 0; row < 17; ++row) {
    const bool restarts = (row >= 1 && row <= 4) || (row >= 8 && row <= 13) || row == 16;
    EXPECT_EQ(m_poRoom->OptionRestartsGame(row), restarts) << row;
  }
}

TEST(SkatRewards, AmountsBySkillAnnouncementsAndLength) {
  struct Case {
    int skill, announce, type, hands, points, id, amount;
  } cases[] = {
      {3, 1, SKAT_GAMETYPE_HANDS, 36, 0, 171, 2185},   // 350 x 125% x 100% x 500%
      {1, 0, SKAT_GAMETYPE_HANDS, 6, 0, 172, 187},     // 250 x 75%
      {2, 1, SKAT_GAMETYPE_HANDS, 6, 0, 174, 525},     // 700 x 75% for the announcements
      {2, 0, SKAT_GAMETYPE_POINTS, 0, 1000, 171, 700},
      {9, 0, SKAT_GAMETYPE_HANDS, 12, 0, 171, 874},    // a damaged skill counts as expert
      {-4, 0, SKAT_GAMETYPE_HANDS, 6, 0, 193, 112},    // and as beginner below
      {2, 0, SKAT_GAMETYPE_HANDS, 6, 0, 170, 0},
  };
  for (const Case& c : cases) {
    SkatSettings s;
    s.skillLevel = c.skill;
    s.alwaysAnnouncements = static_cast<uint8_t>(c.announce);
    s.gameType = c.type;
    s.numHands = c.hands;
    s.pointsToWin = c.points;
    EXPECT_EQ(GetSkatRewardValue(s, c.id), c.amount) << c.id << " at skill " << c.skill;
  }
}

}  // namespace
