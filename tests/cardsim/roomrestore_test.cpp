// Every game of the table, at its own room in the card-games shell: a saved
// game whose state is junk of the size the room saves is refused by the
// room's check, the one a restore asks before it changes any seat, option or
// card (the shell's own test proves that order with a test room).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Card/cardgames.h"
#include "shell/gamesaver.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;

struct TableGame {
  const char* family;
  int number;
};

const std::vector<TableGame> kGames = {
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) {#family, number},
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
};

class RoomRestoreTest : public ShellWorld {};

TEST_F(RoomRestoreTest, EveryGameRefusesAJunkStateBeforeTheRestoreChangesAnything) {
  UseProgramArchives();
  CardShell* shell = MakeShell<CardShell>();
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) family##Register(*shell);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
  Start(shell);
  Player* user = shell->GetUser();
  user->Init(0, PLAYER_PORTRAIT);
  user->SetProfilePath("user0.log");

  // Bytes no game writes: every card, count and stage out of range.
  const struct {
    const char* what;
    uint8_t fill;
  } junk[] = {{"all 0xff", 0xFF}, {"all 0xa5", 0xA5}};

  for (const TableGame& game : kGames) {
    SCOPED_TRACE(game.family);
    m_oDriver.EnterGame(game.number, 1);
    Room* room = GetCurrentRoom();
    ASSERT_NE(room, nullptr);
    const SavedGameLimits limits = room->GetSavedGameLimits(game.number);
    ASSERT_GT(limits.stateSize, 0);
    for (const auto& bytes : junk) {
      SCOPED_TRACE(bytes.what);
      SavedGame saved;
      saved.state.assign(static_cast<size_t>(limits.stateSize), bytes.fill);
      EXPECT_FALSE(room->IsSavedGameSound(saved));
    }
  }
}

}  // namespace
