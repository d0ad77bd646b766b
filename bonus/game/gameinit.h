// Turns a game pattern into a game ready to deal: compiles the pattern's
// source (when the settings ask for it) or loads its compiled file, scales
// the cards, and hands the win test, the pack and every pile to the game.
// Made for one new game and deleted at once; alerts and the pattern debug
// log are its only report.
#pragma once

#include <cstdint>
#include <string>

class CGameSprites;
class CGameSettings;
class CPile;
template <typename T, int32_t InitialCapacity>
class CRecordArray;
class CPlayerGame;
class CSoundEngine;
struct PatternRecord;

class GGameInit {
 public:
  GGameInit(CPlayerGame* game, CGameSprites* sprites, int32_t pattern, CSoundEngine* sound);
  GGameInit(const GGameInit&) = delete;
  GGameInit& operator=(const GGameInit&) = delete;

  // Deals: the level's jokers and removers, then the piles' oninit scripts.
  void StartGame(CGameSettings& settings, int32_t jokers, int32_t removers);
  // True when the pattern was read and applied.
  bool IsLoaded() const { return m_bLoaded; }

  // "800x600/SCRIPTS/Script0007.bin" for pattern 7.
  static std::string CompiledFileName(int32_t pattern);
  // "Design/Game/Debug/Debug0007.txt", in the user data folder.
  static std::string DebugLogName(int32_t pattern);

 private:
  CPlayerGame* m_pGame;
  bool m_bLoaded = false;
};

// Hands a pattern that was read to the game: InitGame, the pack and every
// pile, then the game's own set-up (the shuffle).
void ApplyPattern(CPlayerGame& game, CGameSprites* sprites, const PatternRecord& record,
                  const CRecordArray<CPile, 16>& piles, CSoundEngine* sound);
// Applies the pattern record to the game and its settings: the win test,
// the scales, and the card size and cascade steps scaled by the cards scale.
void InitGame(CPlayerGame& game, CGameSprites& sprites, const PatternRecord& record);
