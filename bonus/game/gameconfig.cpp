/*
 * Loads configuration files by reading them whole, unscrambling the buffer in place and parsing
 * the result. The game file and the tune files share this path and differ only in name and in what
 * is filled afterwards.
 */
#include "bonus/game/gameconfig.h"

#include <cstdio>
#include <memory>

#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"

const char* const GAME_CFG_PATH = "800x600/Game/Game.cfg";

int LoadScrambledCfg(const char* path, CCfg& cfg) {
  int32_t size = 0;
  std::unique_ptr<char[]> text(LoadFile(path, &size));
  if (!text || size <= 0) return 0;
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.get()), size, filekeys::SETTINGS);
  return cfg.Parse(text.get(), size) ? 1 : 0;
}

int LoadGameCfg(CCfg& cfg, CGameSettings& settings, CGameList& list) {
  if (!LoadScrambledCfg(GAME_CFG_PATH, cfg)) return 0;
  settings.Read(cfg);
  return list.Load(cfg);
}

std::string TuneFileName(int32_t pattern) {
  char name[64];
  std::snprintf(name, sizeof name, "800x600/TUNES/Tune%04ld.cfg", static_cast<long>(pattern));
  return name;
}

// Clearing first keeps the previous level's values from surviving when the new file is missing.
int LoadTune(int32_t pattern, CCfg& cfg) {
  cfg.Clear();
  return LoadScrambledCfg(TuneFileName(pattern).c_str(), cfg);
}
