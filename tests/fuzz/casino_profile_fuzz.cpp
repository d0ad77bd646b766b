// Feeds arbitrary bytes to the casino's profile reader (the 900-byte
// settings record, the 30412-byte bank and blackjack's block). A profile
// that fails to load must be left exactly as it was; one that loads must
// save and load again to the same bytes, and its bank must read whole.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "casino/casinogames.h"
#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "kivlib/platform/recordstream.h"

namespace {

std::string g_paths[2];

void RemoveFiles() {
  for (const std::string& path : g_paths) {
    std::remove(path.c_str());
    std::remove((path + ".tmp").c_str());
  }
}

CasinoShell* MakeShell() {
  CasinoShell* shell = CreateCasinoShell();
  RegisterCasinoGames(*shell);
  return shell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CasinoShell* shell = MakeShell();
  (void)shell;
  if (g_paths[0].empty()) {
    std::string base = "/tmp/pellor-casino-profile-fuzz-" + std::to_string(::getpid());
    g_paths[0] = base + "-a.log";
    g_paths[1] = base + "-b.log";
    std::atexit(RemoveFiles);
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!WriteFileReplacing(g_paths[0].c_str(), input)) std::abort();

  CasinoPlayer player;
  if (!player.Load(g_paths[0].c_str())) {
    std::string after;
    if (!ReadWholeFileBytes(g_paths[0].c_str(), after) || after != input) std::abort();
    return 0;
  }
  const CasinoPlayerBank bank = player.GetBank();
  if (bank.level < 0 || bank.level > CasinoPlayerBank::LEVELS || bank.cardNumber[sizeof bank.cardNumber - 1] != 0)
    std::abort();
  player.SetProfilePath(g_paths[1].c_str());
  if (!player.Save()) std::abort();
  std::string saved, again;
  if (!ReadWholeFileBytes(g_paths[1].c_str(), saved)) std::abort();
  CasinoPlayer second;
  if (!second.Load(g_paths[1].c_str()) || !second.Save()) std::abort();
  if (!ReadWholeFileBytes(g_paths[1].c_str(), again) || again != saved) std::abort();
  return 0;
}
