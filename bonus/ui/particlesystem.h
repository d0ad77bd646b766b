// Particle systems: one emitter playing one effect description with a
// fixed set of particles, each a sprite drawn additively by the screen.
#pragma once

#include <cstdint>

#include "bonus/engine/random.h"
#include "bonus/engine/sprite.h"
#include "bonus/ui/particlefx.h"

class CScreen;
class CSpriteGroup;

class CParticle {
 public:
  CParticle(CImagePack* pack, int32_t spinStep, int32_t angle);

  void Bind(CParticleFx* fx);
  // 1: shown from the start of its life (a new random picture); 0: hidden.
  void SetState(int32_t s);
  bool IsInState(int32_t s) const { return state == s; }
  void SetLifetime(int32_t frames) {
    lifetime = frames;
    age = 0;
  }
  void SetPositions(int32_t emitterX, int32_t emitterY, int32_t jetX, int32_t jetY);
  void Move();
  // One frame of its life: age, alpha, colour table, scale, spin.
  void Update();

  CParticleFx* effect = nullptr;
  CSpriteBase sprite;
  int16_t x = 0, y = 0;
  int32_t state = 0;
  int32_t lifetime = 100;
  int32_t age = 0;
  int32_t spin = 0;
  MovementRecord movement{0, 0, 0, 0};
};

class CParticleSystem {
 public:
  CParticleSystem() = default;
  virtual ~CParticleSystem();
  CParticleSystem(const CParticleSystem&) = delete;
  CParticleSystem& operator=(const CParticleSystem&) = delete;

  // The spin flag counts when the particles are made (the first SetEffect).
  void SetPosition(int32_t x, int32_t y, int32_t spinFlag);
  // Binds a description; one with more particles than the bound one is refused.
  void SetEffect(CParticleFx* fx);
  void AttachToScreen(CScreen* screen);
  void DetachFromScreen(CScreen* screen);
  void AddToGroup(CSpriteGroup* group);
  void Fire();
  void Emit(int32_t n);
  void Update();
  void StopAll();
  CParticleFx* GetEffect() const { return effect; }
  CParticle* GetParticle(int32_t i) const { return i >= 0 && i < particleCount ? particles[i] : nullptr; }
  int16_t GetParticleCount() const { return particleCount; }
  int32_t GetX() const { return emitterX; }
  int32_t GetY() const { return emitterY; }

  CImagePack* imagePack = nullptr;
  int32_t framesSinceFire = 0;

 private:
  CParticle** particles = nullptr;
  int16_t created = 0;
  int16_t particleCount = 0;
  int16_t emitterX = 0, emitterY = 0;
  CRandom random;
  CParticleFx* effect = nullptr;
  int32_t spin = 0;
};
