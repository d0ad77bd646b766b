// Particle effect descriptions: one scrambled .lij file an effect, naming a
// strategy for each of six aspects of a particle's life, read once and kept
// by the library.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/engine/cfg.h"
#include "bonus/ui/particlestrategies.h"

class CImagePack;

class CParticleFx {
 public:
  CParticleFx() = default;
  ~CParticleFx();
  CParticleFx(const CParticleFx&) = delete;
  CParticleFx& operator=(const CParticleFx&) = delete;

  CLinealStrategy* alpha = nullptr;
  CLinealStrategy* age = nullptr;
  CMonochromeStrategy* colour = nullptr;
  CMovementStrategy* movement = nullptr;
  CJetShapeStrategy* jetShape = nullptr;
  CClassicAnimation* animation = nullptr;
  int32_t particlesPerJet = 0;
  int32_t maxParticles = 100;
  char name[120] = {};
};

class CParticleFxLibrary : public CCfg {
 public:
  CParticleFxLibrary() = default;
  ~CParticleFxLibrary() override { FreeAll(); }
  CParticleFxLibrary(const CParticleFxLibrary&) = delete;
  CParticleFxLibrary& operator=(const CParticleFxLibrary&) = delete;

  // The description of the file (loaded once per path); null when there is
  // no image pack, or the file is missing, empty, damaged or describes no
  // "ParticleFx".
  CParticleFx* LoadEffect(const char* path);
  // The loaded description of exactly that path, or null.
  CParticleFx* FindEffect(const char* path) const;
  void FreeAll();
  int32_t GetCount() const { return effects.GetCount(); }

  CImagePack* imagePack = nullptr;
  const CImage* paletteImage = nullptr;

 private:
  // Reads a strategy slot into a new strategy of type T when the slot names
  // it; null otherwise.
  template <class T>
  T* ReadSlot(const char* slot, const char* expected, bool circle);

  CArray<CParticleFx*> effects;
};
