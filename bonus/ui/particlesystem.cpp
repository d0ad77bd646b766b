/*
 * Runs a fixed pool of particles for one emitter, reusing idle ones instead of allocating for each
 * burst. SetEffect creates the pool and binds the description, Fire starts idle particles through
 * Emit, and Update ages them until they hide themselves and are idle again. SetPosition and
 * SetEffect must come before Fire, which otherwise starts nothing. Particles point into the
 * effect's strategies and colour tables without owning them, so the effect has to outlive its use
 * here.
 */
#include "bonus/ui/particlesystem.h"

#include <algorithm>

#include "bonus/engine/blitters.h"
#include "bonus/engine/screen.h"
#include "bonus/engine/spritegroup.h"

CParticle::CParticle(CImagePack* pack, int32_t spinStep, int32_t angle) : spin(spinStep) {
  sprite.pack = pack;
  sprite.alpha = 0;
  sprite.additive = 1;
  sprite.visible = 0;
  sprite.anchor = ANCHOR_CENTRE;
  sprite.angle = angle;
  sprite.Update();
}

// The drawing kind follows from the effect: a colour table takes precedence over scaling, and
// plain alpha drawing is what remains. TableAt(0, 1) asks for the table at birth, with a lifetime
// of 1 to avoid the null that 0 would give.
void CParticle::Bind(CParticleFx* fx) {
  effect = fx;
  if (!fx) return;
  if (fx->animation) sprite.frame = fx->animation->FrameAt(0, 1);
  const uint32_t* table = fx->colour ? fx->colour->TableAt(0, 1) : nullptr;
  sprite.palette = reinterpret_cast<const uint8_t*>(table);
  if (table) {
    sprite.kind = KIND_TABLE_ALPHA_OPACITY;
  } else if (fx->animation && fx->animation->scaling) {
    sprite.kind = KIND_CUSTOM;
  } else {
    sprite.kind = KIND_ALPHA_OPACITY;
  }
}

void CParticle::SetState(int32_t s) {
  state = s;
  if (s == 1) {
    // Without an animation the picture stays as it is.
    if (effect && effect->animation) {
      effect->animation->PickRandom();
      // The picture is chosen here, at the start of the life; CParticle::Update doesn't ask for
      // another one.
      sprite.frame = effect->animation->FrameAt(0, 1);
    }
    sprite.visible = 1;
    age = 0;
    // Puts the sprite at its starting point before it is first drawn. Move reads the positions and
    // the lifetime, so both must be set before state 1.
    Move();
  } else {
    sprite.visible = 0;
    sprite.prevFrame = CFixed::FromRaw(-256);  // redrawn once, as hidden
  }
}

void CParticle::SetPositions(int32_t emitterX, int32_t emitterY, int32_t jetX, int32_t jetY) {
  movement = {jetX, emitterX, jetY, emitterY};
}

void CParticle::Move() {
  if (state == 0) return;
  // Starting from the current place means that a missing movement, or a lifetime of 0, leaves the
  // particle where it is.
  int32_t nx = x, ny = y;
  if (effect && effect->movement) effect->movement->GetPosition(movement, &nx, &ny, age, lifetime);
  x = static_cast<int16_t>(nx);
  y = static_cast<int16_t>(ny);
  sprite.x = CFixed(x);
  sprite.y = CFixed(y);
}

void CParticle::Update() {
  if (state == 1) {
    if (age < lifetime) {
      // Age rises before it is used, so a lifetime of 3 is drawn at ages 1, 2 and 3, and the
      // fourth update hides the particle.
      ++age;
      if (effect && effect->alpha) sprite.alpha = effect->alpha->Evaluate(static_cast<uint32_t>(age), static_cast<uint32_t>(lifetime));
      const uint32_t* table = effect && effect->colour ? effect->colour->TableAt(age, lifetime) : nullptr;
      sprite.palette = reinterpret_cast<const uint8_t*>(table);
      // The scale shrinks by 3 a frame, 120 at age 10, and stays at 40 from age 37 on.
      if (effect && effect->animation && effect->animation->scaling) sprite.scale = std::max(40, 150 - 3 * age);
    } else {
      SetState(0);
    }
  }
  sprite.angle += spin;
  sprite.Update();
  Move();
}

CParticleSystem::~CParticleSystem() {
  // Counts by created, not particleCount: a smaller effect bound later uses fewer particles, but
  // all the created ones must be freed.
  for (int16_t i = 0; i < created; ++i) delete particles[i];
  delete[] particles;
}

void CParticleSystem::SetPosition(int32_t x, int32_t y, int32_t spinFlag) {
  emitterX = static_cast<int16_t>(x);
  emitterY = static_cast<int16_t>(y);
  spin = spinFlag;
}

void CParticleSystem::SetEffect(CParticleFx* fx) {
  if (!fx) return;
  // The pool never grows after it is made, so a larger effect is turned away and the bound one
  // stays.
  if (effect && fx->maxParticles > effect->maxParticles) return;
  effect = fx;
  if (!particles) {
    const int count = std::min(fx->maxParticles, 32767);
    if (count <= 0) return;
    particles = new CParticle*[count];
    created = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      int32_t angle = 90, step = 0;
      if (spin) {
        angle = RandomRange(random, 0, 360);
        // Gives each particle its own turn of -8 to 8 a frame; without the spin flag all stand
        // still at 90.
        step = RandomRange(random, 0, 16) - 8;
      }
      particles[i] = new CParticle(imagePack, step, angle);
    }
  }
  particleCount = static_cast<int16_t>(std::clamp<int32_t>(fx->maxParticles, 0, created));
  for (int16_t i = 0; i < particleCount; ++i) {
    particles[i]->Bind(fx);
    particles[i]->SetState(0);
  }
}

void CParticleSystem::AttachToScreen(CScreen* screen) {
  // Passes the addresses of sprites that live inside the particles, so they stay owned by this
  // system and go when it does.
  for (int16_t i = 0; screen && i < particleCount; ++i) screen->AddObject(&particles[i]->sprite);
}

void CParticleSystem::DetachFromScreen(CScreen* screen) {
  for (int16_t i = 0; screen && i < particleCount; ++i) screen->RemoveObject(&particles[i]->sprite);
}

void CParticleSystem::AddToGroup(CSpriteGroup* group) {
  for (int16_t i = 0; group && i < particleCount; ++i) group->Add(&particles[i]->sprite);
}

void CParticleSystem::Fire() {
  framesSinceFire = 0;
  if (!effect) return;
  Emit(effect->particlesPerJet > 0 ? effect->particlesPerJet : 1);
}

void CParticleSystem::Emit(int32_t n) {
  // A coordinate of 0 counts as no position, and a jet larger than the pool is refused outright,
  // not cut down.
  if (emitterX == 0 || emitterY == 0 || !effect || n > particleCount) return;
  int32_t jet = n - 1;
  for (int32_t i = particleCount - 1; i >= 0; --i) {
    CParticle& p = *particles[i];
    if (!p.IsInState(0)) continue;
    // Without a jet shape every particle starts on the emitter.
    int32_t jetX = emitterX, jetY = emitterY;
    if (effect->jetShape) effect->jetShape->GetPoint(&jetX, &jetY, {emitterX, emitterY, jet, n});
    p.SetPositions(emitterX, emitterY, jetX, jetY);
    // The lifetime in frames is the age curve read at the particle's place in the jet. With the
    // default knots, place 9 of 10 gives t = 229 and a life of 106 frames.
    if (effect->age) p.SetLifetime(effect->age->Evaluate(static_cast<uint32_t>(jet), static_cast<uint32_t>(n)));
    p.SetState(1);
    --jet;
  }
}

void CParticleSystem::Update() {
  for (int16_t i = 0; i < particleCount; ++i) particles[i]->Update();
  ++framesSinceFire;
}

void CParticleSystem::StopAll() {
  for (int16_t i = 0; i < particleCount; ++i) particles[i]->SetState(0);
}
