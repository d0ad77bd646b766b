// Pellor Card Games: the program's entry.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "host/program.h"
#include "shell/startup.h"

namespace {

#define PICTURE PELLOR_ICON_PICTURE
#include "pellor-card-games-icons.inc"
#undef PICTURE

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
  host::SetProgramIcon(ICON_LARGE, ICON_SMALL);
  return RunProgramMain("pellor-card-games", argc, argv, []() -> Shell* {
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
}
