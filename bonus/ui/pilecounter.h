// The number display of a pile: up to seven digit sprites centred on a
// backing, which lights up with a burst of colour stars and a sound while
// the number shown is 21.
#pragma once

#include <cstdint>

#include "bonus/engine/sprite.h"
#include "bonus/ui/particlefx.h"
#include "bonus/ui/particlesystem.h"

class CGameSettings;
class CGameSprites;
class CSoundEngine;
class CSpriteGroup;

class CPileCounter {
 public:
  static constexpr int32_t MAX_DIGITS = 7;
  // How long the 21 burst goes on, in milliseconds.
  static constexpr uint32_t FLASH_MS = 3000;
  static constexpr int32_t FLASH_SOUND = 21;

  CPileCounter() = default;
  CPileCounter(const CPileCounter&) = delete;
  CPileCounter& operator=(const CPileCounter&) = delete;

  // A digit count above seven leaves the digits unset. The sound engine may
  // be null (no sound).
  void Init(CGameSprites* gameSprites, const CGameSettings& settings, int16_t set, int32_t count,
            CSoundEngine* soundEngine, int32_t withBacking);
  // Makes the backing and digits from the templates and adds them to the
  // group; with the effect, the burst's particles too.
  void AddToGroup(CSpriteGroup* group, int32_t withEffect);
  // Off hides the display and it ignores numbers until on again (showing 0).
  void SetEnabled(int32_t flag);
  void SetNumber(int32_t value);
  void SetX(int32_t x);
  void SetY(int32_t y);
  void SetZ(int32_t z);
  void SetAlpha(int32_t alpha);
  void Hide();
  void Update();

  bool IsEnabled() const { return enabled != 0; }
  bool IsFlashing() const { return flashing != 0; }
  int32_t GetDigitCount() const { return digitCount; }
  const CSprite& GetDigit(int32_t i) const { return digits[i]; }
  const CSprite& GetBacking() const { return backing; }
  const CParticleSystem& GetParticles() const { return particles; }
  const CParticleFx* GetEffect() const { return effect; }
  const uint32_t* GetColourTable() const { return colourTable; }

 private:
  int32_t Pitch() const { return digitWidth + digitGap; }
  // Centres the last `shown` digits on the display's x.
  void CentreDigits(int32_t shown);

  CGameSprites* sprites = nullptr;
  int16_t digitSet = 1;
  int32_t digitCount = 0;
  CSprite digits[MAX_DIGITS];
  CSprite backing;
  int32_t colour = 0;
  uint32_t colourTable[256] = {};
  int32_t enabled = 1;
  int32_t showBacking = 0;
  int32_t flashing = 0;
  uint32_t flashStart = 0;
  int32_t digitWidth = 0;
  int32_t digitGap = 0;
  int32_t centreX = 0;
  int32_t posY = 0;
  CParticleSystem particles;
  CParticleFxLibrary library;
  CParticleFx* effect = nullptr;
  CSoundEngine* sound = nullptr;
};
