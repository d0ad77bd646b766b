// The in-game screen's configuration files: the game file that fills the
// settings and the game list, and one tune file per level. Both are stored
// scrambled with the settings key.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/engine/cfg.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"

// "800x600/Game/Game.cfg".
extern const char* const GAME_CFG_PATH;

// Reads the file whole, unscrambles it and parses it into cfg: 1, or 0 when
// it is missing, cannot be read or does not parse.
int LoadScrambledCfg(const char* path, CCfg& cfg);
// Reads the game file into cfg, then the settings and the list from it: the
// list's load result; 0 and nothing changed when the file cannot be read.
int LoadGameCfg(CCfg& cfg, CGameSettings& settings, CGameList& list);
// "800x600/TUNES/Tune0007.cfg" for pattern 7.
std::string TuneFileName(int32_t pattern);
// Empties cfg and reads the pattern's tune file into it: 1 on success.
int LoadTune(int32_t pattern, CCfg& cfg);
