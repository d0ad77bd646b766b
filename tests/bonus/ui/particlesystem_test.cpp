#include "bonus/ui/particlesystem.h"

#include <gtest/gtest.h>

#include "bonus/engine/blitters.h"

namespace {

// A description made in the test: maxParticles particles, jets of perJet,
// each living `life` frames (the age curve held flat at life).
struct Effect {
  explicit Effect(int maxParticles, int perJet = 0, int life = 10) {
    fx.maxParticles = maxParticles;
    fx.particlesPerJet = perJet;
    fx.age = new CLinealStrategy();
    fx.age->Init(64, 192, life, life, life, life);
    fx.movement = new CLineMovement();
  }
  CParticleFx fx;
};

int Active(const CParticleSystem& system) {
  int n = 0;
  for (int i = 0; i < system.GetParticleCount(); ++i) n += system.GetParticle(i)->IsInState(1);
  return n;
}

TEST(SelvoParticleSystem, BindingAndCounts) {
  Effect small(4), large(8), smaller(2);
  CParticleSystem system;
  system.SetPosition(100, 100, 0);
  system.SetEffect(&small.fx);
  EXPECT_EQ(system.GetParticleCount(), 4);
  system.SetEffect(&large.fx);  // more than the bound one: refused
  EXPECT_EQ(system.GetParticleCount(), 4);
  system.SetEffect(&smaller.fx);
  EXPECT_EQ(system.GetParticleCount(), 2);
  EXPECT_EQ(system.GetParticle(2), nullptr);
  EXPECT_EQ(system.GetParticle(-1), nullptr);
  CParticleSystem none;
  none.SetPosition(100, 100, 0);
  none.Fire();
  EXPECT_EQ(none.GetParticleCount(), 0);
}

TEST(SelvoParticleSystem, EmittingAndGoingOut) {
  Effect effect(6, 0, 10);
  CParticleSystem system;
  system.SetPosition(100, 80, 0);
  system.SetEffect(&effect.fx);
  system.Emit(7);  // more than there are: nothing
  EXPECT_EQ(Active(system), 0);
  system.Emit(4);  // every inactive particle starts; two beyond the jet
  EXPECT_EQ(Active(system), 6);
  system.Update();
  EXPECT_EQ(Active(system), 4);  // those beyond the jet lived 0 frames
  // Without a jet shape every particle starts and stays on the emitter.
  EXPECT_EQ(system.GetParticle(5)->x, 100);
  EXPECT_EQ(system.GetParticle(5)->y, 80);
  system.Fire();  // the two that went out start again ...
  EXPECT_EQ(Active(system), 6);
  const int age = system.GetParticle(5)->age;
  system.Fire();  // ... and with every particle active nothing starts
  EXPECT_EQ(system.GetParticle(5)->age, age);
  for (int i = 0; i < 12; ++i) system.Update();
  EXPECT_EQ(Active(system), 0);
  system.Fire();  // 0 a jet counts as 1; the rest start too
  EXPECT_EQ(Active(system), 6);
  system.StopAll();
  EXPECT_EQ(Active(system), 0);
  CParticleSystem atZero;
  atZero.SetEffect(&effect.fx);
  atZero.Emit(1);  // an emitter at 0 emits nothing
  EXPECT_EQ(Active(atZero), 0);
}

TEST(SelvoParticleSystem, ScaleShrinksAndSpinKeepsTurning) {
  Effect effect(1, 1, 100);
  effect.fx.animation = new CClassicAnimation();
  effect.fx.animation->Init(5, 1, 0, 0, 0, 0);
  effect.fx.animation->scaling = 1;
  CParticleSystem system;
  system.SetPosition(50, 50, 1);
  system.SetEffect(&effect.fx);
  CParticle& p = *system.GetParticle(0);
  EXPECT_EQ(p.sprite.kind, KIND_CUSTOM);
  EXPECT_EQ(p.sprite.frame.ToInt(), 5);
  EXPECT_GE(p.spin, -8);
  EXPECT_LE(p.spin, 8);
  const int spin = p.spin;
  const int angle = p.sprite.angle;
  system.Update();  // inactive, it still turns
  EXPECT_EQ(p.sprite.angle, angle + spin);
  system.Fire();
  system.Update();
  EXPECT_EQ(p.sprite.scale, 147);
  for (int k = 2; k <= 37; ++k) system.Update();
  EXPECT_EQ(p.sprite.scale, 40);
  system.StopAll();
  system.Fire();
  EXPECT_EQ(p.spin, spin);  // kept across emissions
}

TEST(SelvoParticleSystem, ParticlesMoveAndFade) {
  Effect effect(1, 1, 4);
  effect.fx.alpha = new CLinealStrategy();  // 0 up to 255 over the first quarter, back down
  effect.fx.jetShape = new CCircleJetShape();
  effect.fx.jetShape->Init(40, 0, 1, 0, 0, 0);
  CParticleSystem system;
  system.SetPosition(100, 100, 0);
  system.SetEffect(&effect.fx);
  system.Fire();
  CParticle& p = *system.GetParticle(0);
  EXPECT_EQ(p.x, 100);  // out from the emitter ...
  system.Update();
  EXPECT_EQ(p.x, 110);  // ... a quarter of the way a frame to the jet point at 140
  EXPECT_EQ(p.sprite.alpha, 251);
  for (int i = 0; i < 3; ++i) system.Update();
  EXPECT_EQ(p.x, 140);
  EXPECT_EQ(p.sprite.alpha, 0);
  EXPECT_EQ(p.sprite.kind, KIND_ALPHA_OPACITY);
}

}  // namespace
