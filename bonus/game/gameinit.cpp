/*
 * Builds a game from a pattern number in the GGameInit constructor, then deals it through
 * StartGame. The pattern comes either from its source, which is compiled and written out, or from
 * the compiled file. Both ways fill the same record and pile list, which ApplyPattern passes on to
 * the game. Scaled sizes travel through the game's settings, so InitGame has to run before the
 * pack and piles are added.
 */
#include "bonus/game/gameinit.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "bonus/engine/alert.h"
#include "bonus/engine/htmllog.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/pattern.h"
#include "bonus/game/playergame.h"

namespace {

std::string Numbered(const char* format, int32_t pattern) {
  char name[96];
  std::snprintf(name, sizeof name, format, pattern);
  return name;
}

// Makes the folder of a relative file name in the current (user data) folder.
void MakeFolderOf(const std::string& name) {
  // The error code keeps a failed creation from throwing; the result is ignored.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(name).parent_path(), error);
}

// value x scale / 256 in 24.8 fixed point, rounded down.
int32_t Scaled(int32_t value, int32_t scale) {
  // The product is taken in 64 bits so it cannot overflow. A width of 71 at scale 192 gives 13632
  // in 24.8, and the shift drops the fraction of 53.25 to leave 53.
  const int64_t raw = (static_cast<int64_t>(value) << 8) * scale / 256;
  return static_cast<int32_t>(raw >> 8);
}

}  // namespace

std::string GGameInit::CompiledFileName(int32_t pattern) { return Numbered("800x600/SCRIPTS/Script%04d.bin", pattern); }

std::string GGameInit::DebugLogName(int32_t pattern) { return Numbered("Design/Game/Debug/Debug%04d.txt", pattern); }

void InitGame(CPlayerGame& game, CGameSprites& sprites, const PatternRecord& record) {
  // Set ahead of the settings check, so the win test reaches the game even when it has no
  // settings.
  game.SetWinScript(record.winTest.GetText());
  CGameSettings* settings = game.GetSettings();
  if (!settings) return;
  settings->cardsScale = record.cardsScale;
  settings->bonusScale = record.bonusScale;
  settings->timeFactor = settings->normalTimeFactor;
  // The first card face gives the size for all cards.
  const CSprite face = sprites.GetCard(0);
  settings->cardWidth = Scaled(face.width, record.cardsScale);
  settings->cardHeight = Scaled(face.height, record.cardsScale);
  settings->scaledStepX = Scaled(settings->cardsStepX, record.cardsScale);
  settings->scaledStepY = Scaled(settings->cardsStepY, record.cardsScale);
  // A small step can vanish in the rounding: 1 at scale 128 becomes 0.
  if (settings->scaledStepX == 0 || settings->scaledStepY == 0) ShowAlert("GGameInit::InitGame CARDS_STEP_* == 0");
}

GGameInit::GGameInit(CPlayerGame* game, CGameSprites* sprites, int32_t pattern, CSoundEngine* sound) : m_pGame(game) {
  if (!game) return;
  game->SetView(sprites);
  GAnalyser& analyser = game->GetAnalyser();
  CGameSettings* settings = game->GetSettings();
  CPileList piles;
  PatternRecord record;
  const std::string compiled = CompiledFileName(pattern);
  if (settings && settings->translate == 1) {
    const std::string logName = DebugLogName(pattern);
    MakeFolderOf(logName);
    auto log = std::make_unique<CHtmlLog>(logName.c_str());
    if (ReadPatternSource(pattern, nullptr, analyser, piles, record, log.get())) {
      MakeFolderOf(compiled);
      // The pattern counts as loaded only when the compiled file was written as well; a failed
      // write leaves it unapplied even though the source was read.
      m_bLoaded = WriteCompiledScripts(compiled.c_str(), analyser, record, piles);
    }
  } else {
    m_bLoaded = ReadCompiledScripts(compiled.c_str(), analyser, record, piles, nullptr);
  }
  if (m_bLoaded) {
    ApplyPattern(*game, sprites, record, piles, sound);
  } else {
    // The game's own set-up is finished on failure too, only without a pack or piles from the
    // pattern.
    game->FinishSetup();
  }
}

// Without sprites InitGame is skipped, so neither the win test nor the scales are applied, but the
// pack and piles still are. FinishSetup comes after the last pile.
void ApplyPattern(CPlayerGame& game, CGameSprites* sprites, const PatternRecord& record, const CPileList& piles,
                  CSoundEngine* sound) {
  if (sprites) InitGame(game, *sprites, record);
  game.LoadPack(sprites, record.packInit.GetText(), record.packX, record.packY);
  for (int32_t i = 0; i < piles.GetCount(); ++i) game.AddPile(sprites, piles[i], sound);
  game.FinishSetup();
}

void GGameInit::StartGame(CGameSettings& settings, int32_t jokers, int32_t removers) {
  if (m_pGame) m_pGame->StartGame(settings, jokers, removers);
}
