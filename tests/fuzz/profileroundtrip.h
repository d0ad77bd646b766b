// The profile fuzz targets' check, for any product's player: the input is
// written as a profile file; one that fails to load must be left exactly as
// it was, one that loads must save and load again to the same bytes. The
// loaded player is handed to the product's own check first.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kivlib/platform/recordstream.h"

namespace profileroundtrip {

inline std::string g_paths[2];

inline void RemoveFiles() {
  for (const std::string& path : g_paths) {
    std::remove(path.c_str());
    std::remove((path + ".tmp").c_str());
  }
}

template <class PlayerType, class Check>
int Run(const char* tag, const uint8_t* data, size_t size, Check check) {
  if (g_paths[0].empty()) {
    std::string base = std::string("/tmp/pellor-") + tag + "-fuzz-" + std::to_string(::getpid());
    g_paths[0] = base + "-a.log";
    g_paths[1] = base + "-b.log";
    std::atexit(RemoveFiles);
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!WriteFileReplacing(g_paths[0].c_str(), input)) std::abort();

  PlayerType player;
  if (!player.Load(g_paths[0].c_str())) {
    std::string after;
    if (!ReadWholeFileBytes(g_paths[0].c_str(), after) || after != input) std::abort();
    return 0;
  }
  check(player);
  player.SetProfilePath(g_paths[1].c_str());
  if (!player.Save()) std::abort();
  std::string saved, again;
  if (!ReadWholeFileBytes(g_paths[1].c_str(), saved)) std::abort();
  PlayerType second;
  if (!second.Load(g_paths[1].c_str()) || !second.Save()) std::abort();
  if (!ReadWholeFileBytes(g_paths[1].c_str(), again) || again != saved) std::abort();
  return 0;
}

}  // namespace profileroundtrip
