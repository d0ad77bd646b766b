// The Old Maid room in the shell's small test tables, driven on the test
// clock: it deals and steps the turn flow through its room script and the
// table's animations, waits for the person's clicks on the table, counts the person's games in the profile, and saves and
// restores the state's snapshot (a damaged record is refused with the
// shell's message and changes nothing).
#include <vector>

#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidstate.h"
#include "Card/oldmaid/room/oldmaiddisplay.h"
#include "Card/oldmaid/room/oldmaidroom.h"
#include "shell/gamesettings.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

class OldMaidGameEntry : public CommandGame {
 public:
  OldMaidGameEntry() : CommandGame(nullptr, "oldmaid") {}
  kivRoom* CreateRoom() override { return new OldMaidRoom; }
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
  int32_t GetSizeOfGameSettings() override { return OLDMAID_SETTINGS_SIZE; }
  // A person and three computer opponents.
  void GetPlayerCounts(PlayerCounts& counts, int) override {
    counts = PlayerCounts();
    counts.current = 4;
    counts.minPlayers = 4;
    counts.maxPlayers = 4;
    counts.minHumans = 1;
    counts.maxHumans = 1;
    counts.minComputers = 3;
    counts.maxComputers = 3;
  }
};

class OldMaidRoomTest : public RoomTest {
 protected:
  OldMaidRoom* Enter() {
    // Old Maid is the eleventh game, whose settings block its rules use.
    for (int game = 0; game < OLDMAID_GAME_INDEX; ++game) AddGame();
    m_poShell->games.push_back(new OldMaidGameEntry);
    StartShell();
    EnterGame(OLDMAID_GAME_INDEX);
    auto* room = dynamic_cast<OldMaidRoom*>(g_poCurRoom);
    if (room) room->CloseGettingStartedDialog();
    return room;
  }
  // Frames until the person has a card to click, or the standings to close.
  bool UntilPersonActs(OldMaidRoom* room) {
    return m_oDriver.RunUntil(
        [room] {
          OldMaidState& state = *room->GetState();
          if (room->GetDisplay()->GetStandings()->IsShown()) return true;
          if (room->GetGame()->IsBusy() || !state.IsCurrentPlayerHuman() || state.IsDealing() || state.IsGameOver())
            return false;
          int first = -1, second = -1;
          if ((state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) && state.FindPair(first, second)) return true;
          return !state.IsPairMatchingPhase() && !state.HasDrawnThisTurn() && state.GetHandSize(state.GetNeighbour()) > 0;
        },
        3000);
  }
};

TEST_F(OldMaidRoomTest, TheRoomPlaysWholeGamesWithThePersonClicking) {
  OldMaidRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  OldMaidState& state = *room->GetState();
  OldMaidTable& table = *room->GetDisplay();
  EXPECT_TRUE(room->IsGameOver()) << "untouched";
  const size_t mark = DebugText().size();
  while (state.GetGameCount() < 3) {
    ASSERT_TRUE(UntilPersonActs(room)) << "turn " << state.GetTurnCount() << " seat " << state.GetCurrentPlayer()
                                       << " dealing " << state.IsDealing() << " game " << state.GetGameCount();
    ASSERT_TRUE(state.IsValid());
    if (OldMaidStandingsDialog* standings = room->GetDisplay()->GetStandings(); standings->IsShown()) {
      standings->ButtonClicked(OLDMAID_STANDINGS_OK);
      continue;
    }
    int first = -1, second = -1;
    if ((state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) && state.FindPair(first, second)) {
      ASSERT_TRUE(table.ClickCard(0, first));
      ASSERT_TRUE(table.ClickCard(0, second));
    } else {
      ASSERT_TRUE(table.ClickCard(state.GetNeighbour(), 0));
    }
    EXPECT_FALSE(room->IsGameOver());
  }
  // The test shell's small tables miss the seats' and rewards' texts; the
  // game itself asserts nothing.
  EXPECT_EQ(DebugText().find("Card/oldmaid", mark), std::string::npos) << DebugText().substr(mark);
  // The person's rewards reach the shell's award (this seed's games earn
  // some).
  EXPECT_NE(DebugText().find("REWARD GIVEN", mark), std::string::npos);
  // The person's two games are in the profile.
  OldMaidSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(OLDMAID_GAME_INDEX),
                                     OLDMAID_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.gamesPlayed, 2);
}

TEST_F(OldMaidRoomTest, ASavedGameComesBackAndADamagedOneChangesNothing) {
  OldMaidRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonActs(room));
  ASSERT_EQ(room->GetSaveStateSize(), OLDMAID_STATE_SIZE);
  std::vector<uint8_t> saved(OLDMAID_STATE_SIZE);
  room->SaveState(saved.data());
  OldMaidState& state = *room->GetState();
  ASSERT_TRUE(state.snapshot.IsValid());

  std::vector<uint8_t> damaged = saved;
  damaged[13] = 7;  // a dealer of 7
  const uint64_t before = GameDriver::StateHash();
  RecordStream live;
  state.Sync(live);
  const size_t boxes = host::Headless().ShownBoxes().size();
  room->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  RecordStream after;
  state.Sync(after);
  EXPECT_EQ(after.Bytes(), live.Bytes());
  EXPECT_EQ(GameDriver::StateHash(), before);

  SavedGame game;
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(room->IsSavedGameSound(game));
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(room->IsSavedGameSound(game));

  room->RestoreState(saved.data());
  std::vector<uint8_t> again(OLDMAID_STATE_SIZE);
  room->SaveState(again.data());
  EXPECT_EQ(again, saved);
  EXPECT_TRUE(UntilPersonActs(room));
}

}  // namespace
