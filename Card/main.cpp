// Pellor Card Games: the program's entry.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/host.h"
#include "kivlib/platform/crashreport.h"
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/cardshell.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrroominterface.h"
#include "Card/crazy/room/crazyroominterface.h"
#include "Card/cribbage/room/cribbageroominterface.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "Card/poker/room/pkrroominterface.h"
#include "Card/canasta/room/canastaroominterface.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/solitaire/room/room0sol.h"
#include "Card/gin/room/ginroominterface.h"
#include "Card/gin/room/ginshellhooks.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/solsettings.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // The crash report ("errorlog.txt") unless the command line holds
  // "-noexceptiondump".
  InstallCrashReport(argc, argv);
  // The system's clock, message boxes, processes and display. The program
  // cannot run without its window: say why and stop.
  std::string error;
  std::unique_ptr<host::Backend> backend = host::CreateRealBackend(error);
  if (!error.empty()) {
    std::fprintf(stderr, "pellor-card-games: %s\n", error.c_str());
    return 1;
  }
  host::SetBackend(backend.get());
  // For runs without a screen (the end-to-end tests): the window's close
  // request arrives every this many frames.
  if (const char* frames = std::getenv("PELLOR_CLOSE_REQUEST_FRAMES")) SetCloseRequestInterval(std::atoi(frames));
  int result = RealMain([]() -> Shell* {
    CardShell* shell = CreateCardShell();
    // The games that are built, each in its registry row.
    shell->RegisterGame(HEARTS_GAME_NUMBER, new HeartsRoomInterface);
    shell->RegisterGame(BRIDGE_GAME_NUMBER, new BridgeRoomInterface);
    shell->RegisterGame(EUCHRE_GAME_NUMBER, new EuchreRoomInterface);
    shell->RegisterGame(CANASTA_GAME_NUMBER, new CanastaRoomInterface);
    shell->RegisterGame(sol::SOL_GAME_NUMBER, new sol::SolitaireRoomInterface);
    shell->RegisterRoom(sol::SOL_CHOOSER_ROOM, [] { return static_cast<kivRoom*>(new sol::Room0Sol); });
    shell->RegisterGame(CRAZY_GAME_NUMBER, new CrazyEightsRoomInterface);
    shell->RegisterGame(CRIBBAGE_GAME_NUMBER, new CribbageRoomInterface);
    shell->RegisterGame(GIN_GAME_NUMBER, new GinRoomInterface);
    shell->RegisterGame(POKER_GAME_NUMBER, new PokerRoomInterface);
    return shell;
  });
  host::SetBackend(nullptr);
  return result;
}
