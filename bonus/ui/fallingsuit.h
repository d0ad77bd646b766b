// The card pictures that tumble down behind the level end screens: each
// starts above the top edge after its delay, falls under a light gravity,
// turns and fades a little, and starts again from the top when it leaves the
// 800 x 600 picture.
#pragma once

#include <cstdint>

#include "bonus/engine/sprite.h"
#include "bonus/engine/vector2.h"

class CImagePack;
class CSubtractiveRandom;
class CScreen;

class CFallingSuit : public CSprite {
 public:
  static constexpr int32_t kCount = 30;

  // A new start above the top edge: picture, place, speed and turn drawn
  // from the generator.
  void Reset();
  // One frame: nothing while the delay runs, else the fall.
  void Animate();
  // The drawn position follows the float one.
  void SyncPosition();

  CSubtractiveRandom* random = nullptr;
  int32_t firstFace = -1;  // the picture "CARD_SUITE_1"
  CVector2 position, velocity;
  float spin = 0;
  int32_t delay = 0;
};

// The suits of an end screen: made at its opening, in the screen's draw list
// after its controls, and taken out again with the screen.
class CFallingSuits {
 public:
  ~CFallingSuits() { Remove(); }
  void Make(CScreen* screen, CImagePack* pack, CSubtractiveRandom* random);
  void Animate();
  void Hide();
  void Remove();
  CFallingSuit& operator[](int32_t i) { return m_suits[i]; }

 private:
  CFallingSuit m_suits[CFallingSuit::kCount];
  CScreen* m_screen = nullptr;
};
