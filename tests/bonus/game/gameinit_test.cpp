/*
 * Checks how GGameInit turns a game number into a playable game. Its constructor loads the
 * compiled script, or compiles a source when settings.translate is set, and adds the piles to the
 * CPlayerGame; StartGame then sets up the deal. NewGame supplies the sprites, settings and game
 * that these steps share, and scripttest::TakeAlerts tells whether a step complained.
 */
#include "bonus/game/gameinit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bonus/engine/spritegroup.h"
#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/pattern.h"
#include "bonus/game/playergame.h"
#include "cardsprites.h"
#include "scripttesting.h"

namespace {

const char* const kSource =
    "pat { piles = 2 cardsscale = 128 }\n"
    "pack { init { set_cards_in_game(52); } }\n"
    "pile1 { x = 10 y = 10 initcardscount = 3 oninit { get_card_from_pack(pile); } }\n"
    "pile2 { clone = 1 x = 100 }\n";

// The game is declared last and so destroyed first, while the settings, list and group it points
// to still exist. Alerts raised during set-up are taken here, so a test sees only its own.
struct NewGame : LoadedCardSprites {
  NewGame() {
    settings.cardsStepX = 20;
    settings.cardsStepY = 30;
    game = std::make_unique<CPlayerGame>(&group, &random, &settings, &list);
    game->Reset(1);
    scripttest::TakeAlerts();
  }
  CGameSettings settings;
  CGameList list;
  CSpriteGroup group;
  std::unique_ptr<CPlayerGame> game;
};

TEST(SelvoGameInit, FileNamesCarryTheNumberInFourDigitsAtLeast) {
  EXPECT_EQ(GGameInit::CompiledFileName(7), "800x600/SCRIPTS/Script0007.bin");
  EXPECT_EQ(GGameInit::CompiledFileName(0), "800x600/SCRIPTS/Script0000.bin");
  EXPECT_EQ(GGameInit::CompiledFileName(12345), "800x600/SCRIPTS/Script12345.bin");
  EXPECT_EQ(GGameInit::DebugLogName(7), "Design/Game/Debug/Debug0007.txt");
}

TEST(SelvoGameInit, WithoutACompiledFileTheGameHasNoPilesAndNoAlert) {
  NewGame g;
  GGameInit init(g.game.get(), &g.sprites, 3, nullptr);
  EXPECT_FALSE(init.IsLoaded());
  EXPECT_EQ(g.game->GetPileCount(), 0);
  EXPECT_TRUE(scripttest::TakeAlerts().empty());
}

TEST(SelvoGameInit, ASourceIsCompiledIntoTheUserFolderAndLoadedFromThere) {
  NewGame g;
  std::filesystem::create_directories(g.folders.program / "800x600/SCRIPTS");
  std::ofstream(g.folders.program / "800x600/SCRIPTS/Data3.dat") << kSource;
  g.settings.translate = 1;
  {
    // The block ends init's life before the checks, so the piles must live on in the game.
    GGameInit init(g.game.get(), &g.sprites, 3, nullptr);
    EXPECT_TRUE(init.IsLoaded());
    init.StartGame(g.settings, 0, 0);
  }
  EXPECT_EQ(g.game->GetPileCount(), 2);
  EXPECT_EQ(g.game->GetPile(1)->GetX(), 100);
  // pile2 clones pile1 together with its oninit, so it has drawn one card too.
  EXPECT_EQ(g.game->GetPile(1)->GetCount(), 1);
  EXPECT_TRUE(std::filesystem::exists(g.folders.user / "800x600/SCRIPTS/Script0003.bin"));
  EXPECT_TRUE(std::filesystem::exists(g.folders.user / "Design/Game/Debug/Debug0003.txt"));
  // The cards scale halves the cards and the steps.
  EXPECT_EQ(g.settings.cardWidth, g.sprites.GetCard(0).width / 2);
  EXPECT_EQ(g.settings.cardHeight, g.sprites.GetCard(0).height / 2);
  // A scale of 128 means 128/256: 20 becomes 10 and 30 becomes 15.
  EXPECT_EQ(g.settings.scaledStepX, 10);
  EXPECT_EQ(g.settings.scaledStepY, 15);
  EXPECT_TRUE(scripttest::TakeAlerts().empty());

  NewGame again;
  std::filesystem::create_directories(again.folders.user / "800x600/SCRIPTS");
  std::filesystem::copy_file(g.folders.user / "800x600/SCRIPTS/Script0003.bin",
                             again.folders.user / "800x600/SCRIPTS/Script0003.bin");
  // This fixture holds no source, so the compiled file alone must bring both piles, and without
  // StartGame.
  GGameInit init(again.game.get(), &again.sprites, 3, nullptr);
  EXPECT_TRUE(init.IsLoaded());
  EXPECT_EQ(again.game->GetPileCount(), 2);
}

TEST(SelvoGameInit, AStepScaledToNothingIsAnAlert) {
  NewGame g;
  g.settings.cardsStepX = 1;
  PatternRecord record;
  record.cardsScale = 128;
  // 1 x 128 / 256 drops to 0 in whole numbers; one such step is enough for the alert, though the
  // other is 15.
  InitGame(*g.game, g.sprites, record);
  EXPECT_EQ(g.settings.scaledStepX, 0);
  EXPECT_EQ(g.settings.scaledStepY, 15);
  EXPECT_EQ(scripttest::TakeAlerts(), std::vector<std::string>{"GGameInit::InitGame CARDS_STEP_* == 0"});
}

}  // namespace
