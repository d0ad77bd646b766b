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
