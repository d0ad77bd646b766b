/*
 * Drops card pictures as simple bodies with a speed, a gravity and a spin. Make prepares the suits
 * and puts them in a screen's draw list, Animate moves them one frame at a time, and Remove takes
 * them out. Remove calls the screen it was given, so it has to run while that screen still exists.
 */
#include "bonus/ui/fallingsuit.h"

#include "bonus/engine/blitters.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "bonus/game/subtractiverandom.h"

namespace {

constexpr int32_t kFaces = 52;
constexpr float kGravity = 5.0f, kStep = 0.2f;

}  // namespace

void CFallingSuit::Reset() {
  if (!random) return;
  frame = CFixed(firstFace + random->Below(kFaces));
  scale = 128;
  alpha = 255;
  // Draws of 0 to 3 give the columns 100, 300, 500 and 700.
  position.Set(static_cast<float>(random->Below(4) * 200 + 100), static_cast<float>(-20 - random->Below(10)));
  velocity.Set(static_cast<float>(random->Below(22)) - 10.5f, static_cast<float>(-random->Below(4)));
  angle = random->Below(360);
  spin = static_cast<float>(random->Below(20) - 10);
}

void CFallingSuit::Animate() {
  // Suit 3 starts with a delay of 30 and so skips 30 frames. Reset leaves the delay alone, so
  // later falls begin at once.
  if (delay-- >= 1) return;
  visible = 1;
  // Each frame adds 5 * 0.2 = 1 to the downward speed, then moves the suit by a fifth of it: from
  // rest 0.2 pixels, then 0.4.
  velocity += CVector2(0, kGravity) * kStep;
  position += velocity * kStep;
  angle += static_cast<int32_t>(spin);
  if (alpha > 0) --alpha;
  if (position.y > 600 || position.x < -100 || position.x > 900) Reset();
  SyncPosition();
}

void CFallingSuit::SyncPosition() {
  // Only the drawn place loses its fraction; the float position keeps it, so slow movement still
  // adds up.
  posX = static_cast<int32_t>(position.x);
  posY = static_cast<int32_t>(position.y);
  CSprite::SyncPosition();
}

void CFallingSuits::Make(CScreen* screen, CImagePack* pack, CSubtractiveRandom* random) {
  Remove();
  m_screen = screen;
  const int32_t face = pack ? pack->FindImage("CARD_SUITE_1", 0, 0x8000) : -1;
  for (int32_t i = 0; i < CFallingSuit::kCount; ++i) {
    CFallingSuit& suit = m_suits[i];
    suit.pack = pack;
    suit.random = random;
    suit.firstFace = face;
    suit.kind = KIND_CUSTOM;
    suit.anchor = ANCHOR_CENTRE;
    suit.alpha = 255;
    suit.visible = 0;
    suit.scale = 200;
    suit.delay = 10 * i;
    suit.Reset();
    if (screen) screen->AddObject(&suit);
  }
}

void CFallingSuits::Animate() {
  for (CFallingSuit& suit : m_suits) suit.Animate();
}

void CFallingSuits::Hide() {
  for (CFallingSuit& suit : m_suits) suit.visible = 0;
}

void CFallingSuits::Remove() {
  if (!m_screen) return;
  for (CFallingSuit& suit : m_suits) m_screen->RemoveObject(&suit);
  m_screen = nullptr;
}
