// Feeds arbitrary bytes to the casino's profile reader (the 900-byte
// settings record, the 30412-byte bank and blackjack's block). A profile
// that fails to load must be left exactly as it was; one that loads must
// save and load again to the same bytes, and its bank must read whole.
#include <cstdint>
#include <cstdlib>

#include "casino/casinogames.h"
#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "tests/fuzz/profileroundtrip.h"

namespace {

CasinoShell* MakeShell() {
  CasinoShell* shell = CreateCasinoShell();
  RegisterCasinoGames(*shell);
  return shell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CasinoShell* shell = MakeShell();
  (void)shell;
  return profileroundtrip::Run<CasinoPlayer>("casino-profile", data, size, [](CasinoPlayer& player) {
    const CasinoPlayerBank bank = player.GetBank();
    if (bank.level < 0 || bank.level > CasinoPlayerBank::LEVELS || bank.cardNumber[sizeof bank.cardNumber - 1] != 0)
      std::abort();
  });
}
