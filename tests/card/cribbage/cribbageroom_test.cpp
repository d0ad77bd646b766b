// The bare Cribbage room in the shell: it deals, lets the computer discard
// first, takes the person's discards through the table, and saves and
// restores its record (a damaged record is refused).
#include "Card/cribbage/cribbagedisplay.h"
#include "Card/cribbage/cribbagestate.h"
#include "Card/cribbage/room/cribbageroom.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

class CribbageGameEntry : public CommandGame {
 public:
  CribbageGameEntry() : CommandGame(nullptr, "cribbage") {}
  kivRoom* CreateRoom() override { return new CribbageRoom; }
  int32_t GetDefaultNumPlayers() override { return 2; }
  int32_t GetMaxPlayers() override { return 2; }
  // A person against one computer opponent.
  void GetPlayerCounts(PlayerCounts& counts, int) override {
    counts = PlayerCounts();
    counts.current = 2;
    counts.minPlayers = 2;
    counts.maxPlayers = 2;
    counts.minHumans = 1;
    counts.maxHumans = 2;
    counts.minComputers = 0;
    counts.maxComputers = 1;
  }
};

class CribbageRoomTest : public RoomTest {
 protected:
  CribbageRoom* EnterCribbage() {
    m_poShell->games.push_back(new CribbageGameEntry);
    StartShell();
    EnterGame(0);
    // The getting-started page greets the person first; he closes it.
    if (auto* room = dynamic_cast<CribbageRoom*>(g_poCurRoom)) room->CloseGettingStartedDialog();
    Frames(5);
    return dynamic_cast<CribbageRoom*>(g_poCurRoom);
  }
};

TEST_F(CribbageRoomTest, TheComputerDiscardsFirstAndThePersonUsesTheTray) {
  CribbageRoom* room = EnterCribbage();
  ASSERT_NE(room, nullptr);
  CribbageGameState& g = room->GetState()->gameState;
  ASSERT_TRUE(GetShell()->IsPlayerAI(1));
  EXPECT_EQ(g.phase, CRIBBAGE_PHASE_DISCARD);
  EXPECT_TRUE(g.players[1].pickedCribCards);
  EXPECT_TRUE(g.players[0].choosingCrib);
  EXPECT_TRUE(room->IsGameOver());  // no starter turned: nothing to lose yet
  CribbageDisplay* table = room->GetDisplay();
  EXPECT_TRUE(table->ClickCard(g.players[0].hand[0]));
  EXPECT_TRUE(table->ClickCard(g.players[0].hand[0]));
  EXPECT_TRUE(table->ClickTrayOk());
  Frames(5);
  EXPECT_EQ(CountCards(g.crib), 4);
  EXPECT_NE(g.starter, EMPTY_CARD);
  EXPECT_TRUE(room->GetState()->IsValid());
}

TEST_F(CribbageRoomTest, ASavedRecordComesBackAndADamagedOneIsRefused) {
  CribbageRoom* room = EnterCribbage();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->GetSaveStateSize(), CRIBBAGE_RECORD_SIZE);
  std::vector<uint8_t> saved(CRIBBAGE_RECORD_SIZE);
  room->SaveState(saved.data());
  CribbageGameState before = room->GetState()->gameState;

  std::vector<uint8_t> damaged = saved;
  damaged[200] = 40;  // a count of 40
  room->RestoreState(damaged.data());
  EXPECT_EQ(room->GetState()->gameState.count, before.count);

  room->GetState()->NewDeal();
  room->RestoreState(saved.data());
  std::vector<uint8_t> again(CRIBBAGE_RECORD_SIZE);
  room->SaveState(again.data());
  EXPECT_EQ(again, saved);
}

}  // namespace
