// The pictures of one card: face, back and shadow, which follow the card and
// animate its moves: lifted, gliding with a tilt, settling, turning over by
// narrowing and widening, and jokers and removers growing and shrinking.
#pragma once

#include <cstdint>
#include <limits>

#include "bonus/engine/sprite.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/engine/vector2.h"
#include "bonus/game/recordarray.h"

class CGameSettings;
class CGameSprites;

// The table's drawing order: the larger depth first, so that smaller depths
// are drawn later, in front. The cards, their shadows and the piles' pictures
// and digits are CSprites with a depth; the stars that burst from a pile's
// number are plain sprites without one, and go in front of everything.
struct CGameDepthOrder : CSpriteCompare {
  static int32_t DepthOf(CScreenObject* object) {
    const auto* sprite = dynamic_cast<const CSprite*>(object);
    return sprite ? sprite->depth : std::numeric_limits<int32_t>::min();
  }
  int32_t Compare(CScreenObject* a, CScreenObject* b) override {
    const int32_t da = DepthOf(a), db = DepthOf(b);
    return da > db ? -1 : da < db ? 1 : 0;
  }
};

class CCardSprite {
 public:
  enum Motion : int32_t { REST = 0, LIFTING = 1, GLIDING = 2, SETTLING = 3 };
  enum Fade : int32_t { FADE_NONE = 0, FADE_GROW_SHRINK = 1, FADE_GROW = 2 };
  static constexpr int32_t kJokerPicture = -1;
  static constexpr int32_t kRemoverPicture = -2;
  static constexpr int32_t kFullWidth = 256;
  static constexpr int32_t kMarkGrowth = 40;

  // The face shows picture 0..51, or the joker (-1) or remover (-2).
  CCardSprite(const CGameSettings& settings, CGameSprites& sprites, CSpriteGroup* group, int32_t scale, int32_t picture);
  CCardSprite(const CCardSprite&) = delete;
  CCardSprite& operator=(const CCardSprite&) = delete;
  ~CCardSprite() = default;

  void FlyTo(float x, float y, int32_t depth, int32_t angle, int32_t jump);
  void FollowTo(float x, float y, int32_t depth, int32_t angle);
  void JumpTo(float x, float y);
  void SetDepth(int32_t z);
  void SetFaceUp(int32_t faceUp);
  void SetFaceUpAndShadow(int32_t faceUp, int32_t shadowVisible);
  void Mark(int32_t on);
  void Hide();
  void SetBack(int32_t image);
  void GetPlace(float& x, float& y, int32_t& depth) const;
  void SetDelay(int32_t frames) { m_delay = frames; }
  void Update(float timeFactor);

  // Moving: lifting, settling, or gliding short of its target.
  bool IsMoving() const;
  bool IsTurning() const { return m_turnState != 0; }
  bool ShowsFace() const { return m_showFace != 0; }
  void SetFast(int32_t flag) { m_fast = flag; }
  int32_t IsFast() const { return m_fast; }
  void SetFadeMode(int32_t mode) { m_fadeMode = mode; }
  int32_t GetFadeMode() const { return m_fadeMode; }
  int32_t GetMotion() const { return m_motion; }
  int32_t GetDelay() const { return m_delay; }
  int32_t GetDepth() const { return m_depth; }
  int32_t GetTargetDepth() const { return m_targetDepth; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  float GetAngle() const { return m_angle; }
  float GetScale() const { return m_scale; }
  int32_t GetTurnWidth() const { return static_cast<int32_t>(m_turnWidth); }
  const CSprite& GetFace() const { return m_face; }
  const CSprite& GetBack() const { return m_back; }
  const CSprite& GetShadow() const { return m_shadow; }

 private:
  // The face picture at full size, and the small one a resting joker shows.
  int32_t FullPicture() const;
  int32_t SmallPicture() const;
  // Scale change per unit of time factor while a joker grows or shrinks.
  float FadeRate() const;
  void Lift(float t);
  void Glide(float t);
  void Settle(float t);
  void Turn(float t);
  // Places the three sprites from the position, offsets and turn.
  void Draw();

  const CGameSettings& m_settings;
  CGameSprites& m_sprites;
  float m_x = 0, m_y = 0;
  int32_t m_depth = 0;
  float m_angle = 0;
  int32_t m_fast = 0;
  int32_t m_fadeMode = FADE_NONE;
  CSprite m_face, m_back, m_shadow;
  int32_t m_marked = 0;
  CVector2 m_target, m_start, m_step;
  CVector2 m_shadowOffset, m_liftOffset;
  int32_t m_startAngle = 0, m_endAngle = 0;
  int32_t m_targetDepth = 0;
  int32_t m_turnState = 0;
  int32_t m_motion = REST;
  int32_t m_turnSpeed = 0;
  int32_t m_delay = 0;
  int32_t m_picture = 0;
  int32_t m_swapPending = 0;
  float m_scale = 256;
  float m_turnWidth = kFullWidth;
  int32_t m_showFace = 0;
  int32_t m_shadowVisible = 0;
};

// One running move: the leading card and the cards above it that follow it
// from a pile (or the pack, -1) to a pile or off the screen (-1 above, -2
// below).
class CCardFlight {
 public:
  virtual ~CCardFlight() = default;

  int32_t source = -1;
  int32_t target = -1;
  int32_t targetX = 0, targetY = 0;
  int32_t card = -1;
  int32_t depth = 0;
  int32_t followers = 0;
};

using CCardFlightList = CRecordArray<CCardFlight, 256>;
