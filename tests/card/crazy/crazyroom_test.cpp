// The bare Crazy Eights room in the shell: it deals and steps the turn flow
// through its room script, and saves and restores its state block (a damaged
// block is refused).
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazyroom.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

class CrazyGameEntry : public CommandGame {
 public:
  CrazyGameEntry() : CommandGame(nullptr, "crazy") {}
  kivRoom* CreateRoom() override { return new CrazyRoom; }
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
  // A person and three computer opponents.
  void GetPlayerCounts(PlayerCounts& counts, int) override {
    counts = PlayerCounts();
    counts.current = 4;
    counts.minPlayers = 2;
    counts.maxPlayers = 4;
    counts.minHumans = 1;
    counts.maxHumans = 4;
    counts.minComputers = 0;
    counts.maxComputers = 3;
  }
};

class CrazyRoomTest : public RoomTest {
 protected:
  CrazyRoom* EnterCrazy() {
    m_poShell->games.push_back(new CrazyGameEntry);
    StartShell();
    EnterGame(0);
    Frames(5);
    return dynamic_cast<CrazyRoom*>(g_poCurRoom);
  }
};

TEST_F(CrazyRoomTest, TheRoomDealsAndSavesAndRestoresItsBlock) {
  CrazyRoom* room = EnterCrazy();
  ASSERT_NE(room, nullptr);
  CrazyState* state = room->GetState();
  EXPECT_FALSE(state->IsDealPending());
  EXPECT_TRUE(state->IsValid());
  EXPECT_EQ(state->CountOccupiedSeats(), 4);
  Frames(200);
  EXPECT_TRUE(state->IsValid());

  ASSERT_EQ(room->GetSaveStateSize(), CRAZY_STATE_SIZE);
  std::vector<uint8_t> saved(CRAZY_STATE_SIZE);
  room->SaveState(saved.data());
  CrazyStateBlock before = state->block;

  std::vector<uint8_t> damaged = saved;
  damaged[24] = 7;  // a direction of 7
  room->RestoreState(damaged.data());
  EXPECT_EQ(state->block.direction, before.direction);

  room->RestoreState(saved.data());
  std::vector<uint8_t> again(CRAZY_STATE_SIZE);
  room->SaveState(again.data());
  EXPECT_EQ(again, saved);
  EXPECT_EQ(state->block.currentSeat, state->snapshot.currentSeat);
}

}  // namespace
