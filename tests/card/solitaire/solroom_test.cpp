// The player's solitaire settings through the shell: a new profile's
// defaults, and what the accessors write surviving a save and reload.
#include <gtest/gtest.h>

#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/solsettings.h"
#include "kivlib/platform/recordstream.h"
#include "tests/shell/playertesting.h"

namespace {

using namespace sol;

// Stands in for the real Solitaire game so that a new profile gets genuine default settings.
// blockSize has to equal SolitaireSettingsBlock::SIZE, because SetDefaultOptions passes it on when
// it writes the record.
class SolGame : public playertest::Game {
 public:
  SolGame() { blockSize = SolitaireSettingsBlock::SIZE; }
  void SetDefaultOptions(GameSettingsBlock* block) override {
    SolitaireSettingsBlock settings;
    settings.SetDefaultOptions();
    WriteGameSettingsRecord(settings, block, blockSize);
  }
};

class SolSettingsProfile : public playertest::PlayerWorld {
 protected:
  Shell* MakeSolitaireShell() {
    playertest::PlayerShell* shell = MakeShell<playertest::PlayerShell>();
    // Plain games fill the indices below SOL_GAME_NUMBER, so SolGame, pushed next, lands exactly
    // at the index under which its settings are read back.
    for (int game = 0; game < SOL_GAME_NUMBER; ++game) shell->games.push_back(new playertest::Game);
    shell->games.push_back(new SolGame);
    Start(shell);
    SeatPerson(shell, 0, "Anna");  // a person with the default settings
    shell->GetUser()->SetProfilePath("user3.log");
    return shell;
  }
};

TEST_F(SolSettingsProfile, DefaultsAndChangesSurviveASaveAndReload) {
  Shell* shell = MakeSolitaireShell();
  EXPECT_EQ(GetSolitaireGameId(), 21);
  EXPECT_TRUE(GetSolitaireOption(21, 0));
  EXPECT_FALSE(GetSolitaireOption(21, 1));
  EXPECT_TRUE(IsSolitaireFavorite(21));
  EXPECT_FALSE(IsSolitaireFavorite(20));

  SetSolitaireOption(8, 2, true);
  SetSolitairePlayed(8, 40000);
  SetSolitaireWon(8, 12);
  SetSolitaireArcadeBest(47, 910);
  SetSolitaireFavorite(3, true);
  // It stands after the other setters so that the save it makes carries their values too.
  SetSolitaireGameId(8);  // saves the profile

  Player back;
  // A separate Player is loaded from the file, so the checks below see what was written and not
  // the live user's memory.
  ASSERT_TRUE(back.Load("user3.log"));
  ASSERT_EQ(back.GetGameSettingsSize(SOL_GAME_NUMBER), 328);
  SolitaireSettingsBlock block;
  ASSERT_TRUE(ReadGameSettingsRecord(back.GetGameSettings(SOL_GAME_NUMBER), 328, block));
  EXPECT_EQ(block.currentGame, 8);
  // Setting option 2 gives 1 << 2 = 0x04. Variant 21 was not touched and keeps its default, option
  // 0 alone, 0x01.
  EXPECT_EQ(block.options[8], 0x04);
  EXPECT_EQ(block.options[21], 0x01);
  // Games played and won share one number per variant. 40000 is above 32767, so this also shows
  // that the high half is read back unsigned.
  EXPECT_EQ(StatHighHalf(block.stats[8]), 40000);
  EXPECT_EQ(StatLowHalf(block.stats[8]), 12);
  // The best score of variant 47 sits in slot 2, not at index 47.
  EXPECT_EQ(block.arcadeBest[2], 910);
  EXPECT_EQ(block.favorites[3], 1);
  EXPECT_EQ(block.favorites[21], 1);
  EXPECT_EQ(GetSolitairePlayed(8), 40000);
  EXPECT_EQ(GetSolitaireArcadeBest(47), 910);
  (void)shell;
}

}  // namespace
