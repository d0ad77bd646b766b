// Pellor Card Games: the program's entry.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "host/host.h"
#include "kivlib/platform/crashreport.h"
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "shell/startup.h"

namespace {

// "--list-games": the games the program registers, one "<number> <family>"
// line each in the registry's order (the Games menu's), for the scripts that
// drive the program.
void ListGames() {
  std::map<int, const char*> rows;
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) rows[number] = #family;
#define PELLOR_CARD_RULES(family, number, simGames, simSeconds)
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_RULES
#undef PELLOR_CARD_GAME
  for (const auto& [number, family] : rows) std::printf("%d %s\n", number, family);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list-games") == 0) {
    ListGames();
    return 0;
  }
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
    // The games that are built, each at its registry row (not those with
    // only their rules built).
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) family##Register(*shell);
#define PELLOR_CARD_RULES(family, number, simGames, simSeconds)
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_RULES
#undef PELLOR_CARD_GAME
    return shell;
  });
  host::SetBackend(nullptr);
  return result;
}
