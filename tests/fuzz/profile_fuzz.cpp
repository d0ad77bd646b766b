// Feeds arbitrary bytes to the profile reader as "user%d.log". A profile that
// fails to load must be left exactly as it was; one that loads must save and
// load again to the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Card/cardshell.h"
#include "shell/player.h"
#include "kivlib/platform/recordstream.h"

namespace {

std::string g_paths[2];

void RemoveFiles() {
  for (const std::string& path : g_paths) {
    std::remove(path.c_str());
    std::remove((path + ".tmp").c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The card-games shell: a one-byte product block and 21 game blocks.
  static CardShell* shell = CreateCardShell();
  (void)shell;
  if (g_paths[0].empty()) {
    std::string base = "/tmp/pellor-profile-fuzz-" + std::to_string(::getpid());
    g_paths[0] = base + "-a.log";
    g_paths[1] = base + "-b.log";
    std::atexit(RemoveFiles);
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!WriteFileReplacing(g_paths[0].c_str(), input)) std::abort();

  Player player;
  if (!player.Load(g_paths[0].c_str())) {
    std::string after;
    if (!ReadWholeFileBytes(g_paths[0].c_str(), after) || after != input) std::abort();
    return 0;
  }
  player.SetProfilePath(g_paths[1].c_str());
  if (!player.Save()) std::abort();
  std::string saved, again;
  if (!ReadWholeFileBytes(g_paths[1].c_str(), saved)) std::abort();
  Player second;
  if (!second.Load(g_paths[1].c_str()) || !second.Save()) std::abort();
  if (!ReadWholeFileBytes(g_paths[1].c_str(), again) || again != saved) std::abort();
  return 0;
}
