// Feeds arbitrary bytes to the profile reader as "user%d.log". A profile that
// fails to load must be left exactly as it was; one that loads must save and
// load again to the same bytes.
#include <cstdint>

#include "Card/cardshell.h"
#include "shell/player.h"
#include "tests/fuzz/profileroundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The card-games shell: a one-byte product block and 21 game blocks.
  static CardShell* shell = CreateCardShell();
  (void)shell;
  return profileroundtrip::Run<Player>("profile", data, size, [](Player&) {});
}
