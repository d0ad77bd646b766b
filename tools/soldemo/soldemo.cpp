// Shows a solitaire deal as the player sees it: starts the card-games
// program headless on the data beside this tool with the solitaire entry
// hosting the test room, deals its seven Klondike-like columns (each with
// its face-down cards under one face-up card, foundations and waste empty
// on their outlines) and writes the table to a PNG.
//
//   pellor-soldemo OUTPUT.png [SPEED [FRAMES]]
//
// SPEED is the game-speed setting (default 0: every card lands at once; 1
// and up: each card flies to its place). With FRAMES the picture is taken
// that many frames into the deal instead of at its end. The tool must
// stand beside "Pellor Card Games.pod" and "l8n-en.pod" (the build's bin
// folder).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/soltestroom.h"
#include "Card/solitaire/solsettings.h"
#include "Card/standinroominterface.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shelldialogs.h"
#include "tools/common/pngwrite.h"
#include "tools/common/programdemo.h"

namespace {

using programdemo::Frames;

// The solitaire row of the registry while the solitaire room is not built:
// the player's solitaire block, and the test room as its table.
class SolDemoInterface : public StandinRoomInterface {
 public:
  SolDemoInterface() : StandinRoomInterface(0, "SID_SOLITAIRE_KLONDIKE") {}
  kivRoom* CreateRoom() override { return new sol::SolTestRoom; }
  int32_t GetGameId() override { return sol::SOL_STRING_TABLE; }
  int32_t GetSizeOfGameSettings() override { return sol::SolitaireSettingsBlock::SIZE; }
  void SetDefaultOptions(GameSettingsBlock* block) override {
    sol::SolitaireSettingsBlock settings;
    settings.SetDefaultOptions();
    WriteGameSettingsRecord(settings, block, sol::SolitaireSettingsBlock::SIZE);
  }
};

class SolDemoShell : public CardShell {
 public:
  SolDemoShell() : CardShell(800, 600) {
    cardShell = this;
    RegisterGame(sol::SOL_GAME_NUMBER, new SolDemoInterface);
  }
};

bool Playing() {
  kivScript* script = sol::GetSolRoomScript();
  return sol::solGame && script && script->GetState() == sol::SOL_ROOM_PLAY && !script->GetChild();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pellor-soldemo OUTPUT.png [SPEED [FRAMES]]\n");
    return 2;
  }
  const std::string output = std::filesystem::absolute(argv[1]).string();
  const int speed = argc > 2 ? std::atoi(argv[2]) : 0;
  const int frames = argc > 3 ? std::atoi(argv[3]) : -1;

  Shell* shell = programdemo::Start("pellor-soldemo", []() -> Shell* { return new SolDemoShell; });
  if (!shell) return 1;

  bool written = false;
  // Signs the first player in (a new one on a fresh start).
  SignInThroughDialog();
  Frames(2);
  Player* user = shell->GetUser();
  if (!user) {
    std::fprintf(stderr, "pellor-soldemo: nobody is signed in\n");
  } else {
    user->GetSettings().m_nGameSpeed = static_cast<uint8_t>(speed < 0 ? 0 : speed);
    sol::SetSolitaireGameId(sol::SOL_DEFAULT_VARIANT);
    shell->GoToGame(sol::SOL_GAME_NUMBER, -1, false);
    Frames(2);
    // The room's first table, then a real deal as the player gets it.
    for (int i = 0; i < 3000 && !Playing(); ++i) Frames(1);
    if (sol::solGame) sol::solGame->RestartDeal();
    Frames(1);
    if (frames >= 0)
      Frames(frames);
    else
      for (int i = 0; i < 3000 && !Playing(); ++i) Frames(1);
    Frames(2);
    if (!sol::solGame) {
      std::fprintf(stderr, "pellor-soldemo: the solitaire table did not open\n");
    } else {
      written = WriteFrameBufferPng(*shell->pMainPlane->GetSurface()->GetFrameBuffer(), output);
      if (!written) std::fprintf(stderr, "pellor-soldemo: cannot write %s\n", output.c_str());
    }
  }
  ShutDownProgram();
  return written ? 0 : 1;
}
