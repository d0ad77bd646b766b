// Pellor Casino: the program's entry.
#include <string>
#include <vector>

#include "casino/casinogames.h"
#include "casino/casinoshell.h"
#include "host/program.h"
#include "shell/startup.h"

namespace {

#define PICTURE PELLOR_ICON_PICTURE
#include "pellor-casino-icons.inc"
#undef PICTURE

// The switches Pellor Card Games passes, read once from the arguments.
CasinoSwitches g_oSwitches;

}  // namespace

int main(int argc, char** argv) {
  g_oSwitches = ReadCasinoSwitches(std::vector<std::string>(argv, argv + argc));
  host::SetProgramIcon(ICON_LARGE, ICON_SMALL);
  return RunProgramMain("pellor-casino", argc, argv, []() -> Shell* {
    CasinoShell* shell = CreateCasinoShell();
    shell->SetStartSwitches(g_oSwitches);
    RegisterCasinoGames(*shell);
    return shell;
  });
}
