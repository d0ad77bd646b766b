// The bare Go Fish room in the shell, driven frame by frame by the game test
// driver: the room script steps the turn flow to the person's first ask, a
// person's ask plays on, and a saved game restores while a damaged one is
// refused with the game unchanged.
#include <gtest/gtest.h>

#include <vector>

#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/room/gofishdisplay.h"
#include "Card/gofish/room/gofishroom.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

// Runs the whole room inside a headless shell, where time moves only when the driver is given
// frames. The fixture registers the game, starts the shell, enters the room and closes its opening
// dialog; the tests then run frames until SouthAsks holds. An ask is two clicks in order, the card
// and then the player. Results are judged by the state hash or by the saved bytes.
class GoFishTestGame : public CommandGame {
 public:
  GoFishTestGame() : CommandGame(nullptr, "gofish") {}
  kivRoom* CreateRoom() override { return new GoFishRoom; }
  int32_t GetDefaultNumPlayers() override { return 4; }
};

class GoFishRoomTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The game has to be in the shell's list before StartShell, so that EnterGame(0) can open it
    // by its index.
    m_poShell->games.push_back(new GoFishTestGame);
    StartShell();
    EnterGame(0);
    room = dynamic_cast<GoFishRoom*>(g_poCurRoom);
    ASSERT_NE(room, nullptr);
    room->CloseGettingStartedDialog();
  }
  GoFishState& State() { return *room->GetState(); }
  // The stage and the player alone are not enough: the game may still be busy at that point, so a
  // click waits for IsBusy to clear as well.
  bool SouthAsks() {
    return State().GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS && State().GetCurrentPlayer() == 0 &&
           !room->GetGame()->IsBusy();
  }
  std::vector<uint8_t> Saved() {
    std::vector<uint8_t> bytes(static_cast<size_t>(room->GetSaveStateSize()));
    room->SaveState(bytes.data());
    return bytes;
  }

  GoFishRoom* room = nullptr;
};

TEST_F(GoFishRoomTest, TheRoomScriptPlaysToThePersonsAskAndOn) {
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return SouthAsks(); }, 3000));
  EXPECT_TRUE(room->IsGameOver()) << "no card pressed yet: nothing to lose";
  EXPECT_TRUE(State().IsValid());
  const uint64_t before = GameDriver::StateHash();
  ASSERT_TRUE(room->GetDisplay()->ClickCard(0));
  ASSERT_TRUE(room->GetDisplay()->ClickPlayer(1));
  EXPECT_FALSE(room->IsGameOver());
  // The ask can end either way: cards taken or a lucky draw bring the turn back to south,
  // otherwise it passes on.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return SouthAsks() || State().GetCurrentPlayer() != 0; }, 3000));
  m_oDriver.Frames(30);
  EXPECT_NE(GameDriver::StateHash(), before);
  EXPECT_TRUE(State().IsValid());
}

TEST_F(GoFishRoomTest, ASavedGameRestoresAndADamagedOneIsRefused) {
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return SouthAsks(); }, 3000));
  const std::vector<uint8_t> saved = Saved();
  EXPECT_EQ(room->GetGameNumber(), GOFISH_GAME_INDEX);
  SavedGame game;
  game.state = saved;
  EXPECT_TRUE(room->IsSavedGameSound(game));

  std::vector<uint8_t> damaged = saved;
  damaged[84] = 11;  // the stage
  game.state = damaged;
  EXPECT_FALSE(room->IsSavedGameSound(game));
  game.state.assign(saved.begin(), saved.begin() + 100);
  EXPECT_FALSE(room->IsSavedGameSound(game)) << "cut short";

  ASSERT_TRUE(room->GetDisplay()->ClickCard(0));
  ASSERT_TRUE(room->GetDisplay()->ClickPlayer(1));
  // These frames carry the game past the saved moment, so that a refused restore can be told from
  // one that went back.
  m_oDriver.Frames(60);
  const std::vector<uint8_t> now = Saved();
  const size_t boxes = host::Headless().ShownBoxes().size();
  room->RestoreState(damaged.data());
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_SHELL_RESTOREDAMAGED"));
  EXPECT_EQ(Saved(), now) << "the game goes on unchanged";

  room->RestoreState(saved.data());
  EXPECT_EQ(Saved(), saved);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return SouthAsks(); }, 600));
}

}  // namespace
