// The solitaire table in the card-games shell of the room tests: game 16 is
// a solitaire whose room is the test room, the player's settings block of
// game 16 is the solitaire block with its defaults (Klondike current).
#pragma once

#include <functional>
#include <string>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/soltestroom.h"
#include "Card/solitaire/solsettings.h"
#include "tests/shell/roomtesting.h"

namespace soltest {

using namespace sol;

class SolTableGame : public roomtest::CommandGame {
 public:
  SolTableGame() : CommandGame(nullptr, "solitaire") {}
  kivRoom* CreateRoom() override {
    ++roomsMade;
    return new SolTestRoom;
  }
  int32_t GetSizeOfGameSettings() override { return SolitaireSettingsBlock::SIZE; }
  void SetDefaultOptions(GameSettingsBlock* block) override {
    SolitaireSettingsBlock settings;
    settings.SetDefaultOptions();
    WriteGameSettingsRecord(settings, block, SolitaireSettingsBlock::SIZE);
  }
};

class SolTable : public roomtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    for (int game = 0; game < SOL_GAME_NUMBER; ++game) AddGame();
    m_poShell->games.push_back(new SolTableGame);
    StartShell();
    AddOutlines();
  }

  // Enters the table for the variant at the game-speed setting; the room's
  // quick deal runs to the play state.
  void EnterTable(int variant = SOL_DEFAULT_VARIANT, int speed = 0) {
    // The first entry seats the user afresh (and resets the block); the
    // variant is chosen after it and the table entered again.
    EnterGame(SOL_GAME_NUMBER);
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = static_cast<uint8_t>(speed);
    SetSolitaireGameId(variant);
    m_oDriver.EnterGame(SOL_GAME_NUMBER, SEED);
    ASSERT_NE(solGame, nullptr);
  }
  // The outline pictures with every cel a pile may ask for.
  void AddOutlines() {
    auto add = [](int number, int cels) {
      std::vector<texbytes::Cel> loop;
      for (int i = 0; i < cels; ++i)
        loop.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(85 * 123, static_cast<uint8_t>(50 + i)), 85, 123, DM_BLEND));
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {loop});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    };
    for (int view : {3100064, 3100065, 3100066, 3100067, 3100070}) add(view, 7);
  }
  SolTestGame* Game() { return static_cast<SolTestGame*>(solGame); }
  kivScript* RoomScript() { return GetSolRoomScript(); }
  bool Playing() { return RoomScript() && RoomScript()->GetState() == SOL_ROOM_PLAY && !RoomScript()->GetChild(); }
  // Steps past the cue that starts a deal, then to the play state.
  bool RunDeal(int maxFrames = 2000) {
    Frame();
    return m_oDriver.RunUntil([this] { return Playing(); }, maxFrames);
  }

  size_t Mark() const { return host::Headless().DebugText().size(); }
  bool AssertedSince(size_t mark) const {
    return host::Headless().DebugText().find("Assert:", mark) != std::string::npos;
  }
};

}  // namespace soltest
