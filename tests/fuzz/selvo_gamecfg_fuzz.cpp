// The game file and tune files as the in-game screen reads them: arbitrary
// bytes, plain and unscrambled with the settings key, parsed, then the
// settings, the game list and its selections read from them.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  bytes.push_back(0);
  for (int pass = 0; pass < 2; ++pass) {
    CCfg cfg;
    cfg.Parse(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(size));
    CGameSettings settings;
    settings.Read(cfg);
    CGameList list;
    list.Load(cfg);
    for (int32_t n : {-1, 0, 1, 2, 5, 1000, 1002}) {
      list.Select(n, false);
      list.Select(n, true);
      if (list.current < 0 || list.current > list.total + list.bonusCount) std::abort();
      list.GetGameName();
      list.GetTypeName();
      list.GetTypeAt(n);
      list.GetPatternNumber();
    }
    cfg.GetI("TimeLimit", 0);
    UnscrambleBuffer(bytes.data(), static_cast<int32_t>(size), filekeys::SETTINGS);
  }
  return 0;
}
