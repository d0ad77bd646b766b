/*
 * Animates one card drawn as three sprites: face, back and shadow. FlyTo sends a resting card
 * through lifting, gliding and settling back to rest, while FollowTo starts a resting card
 * straight at the glide. Update advances the current phase by the time factor, runs a turn between
 * the sides alongside it, and ends in Draw, which copies position, depth, angle, scale and width
 * into the three sprites. Smaller depths lie nearer the front, so a card flies at a small depth
 * and takes its target depth when it lands.
 */
#include "bonus/game/cardsprite.h"

#include <algorithm>
#include <cmath>

#include "bonus/engine/spritegroup.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"

namespace {

constexpr float kFullAngle = 360.0f;

// Moves the vector towards goal by step along goal's direction; true once
// it has reached it (it is then goal).
bool GrowTowards(CVector2& v, const CVector2& goal, float step) {
  const float length = goal.Length();
  // The lengths can be added because the vector grows from zero along the goal's direction. With
  // goal (6, 8) and step 5 it goes from (0, 0) to (3, 4) and then to the goal. A goal of zero
  // length counts as reached, which avoids dividing by zero.
  if (length <= 0 || v.Length() + step >= length) {
    v = goal;
    return true;
  }
  v += goal * (step / length);
  return false;
}

// Shrinks the vector towards zero by step along its direction; true once
// it has passed zero (it is then zero).
bool ShrinkTowardsZero(CVector2& v, float step) {
  const float length = v.Length();
  // This also catches a vector that is already zero, before the division by its length.
  if (length <= step) {
    v.Set(0, 0);
    return true;
  }
  v -= v * (step / length);
  return false;
}

}  // namespace

CCardSprite::CCardSprite(const CGameSettings& settings, CGameSprites& sprites, CSpriteGroup* group, int32_t scale,
                         int32_t picture)
    : m_settings(settings), m_sprites(sprites), m_picture(picture), m_scale(static_cast<float>(scale)) {
  m_face = sprites.GetCard(picture < 0 ? 0 : picture);
  if (picture < 0) m_face.frame = FullPicture();
  m_back = sprites.GetCardBack();
  m_shadow = sprites.GetShadow();
  for (CSprite* sprite : {&m_face, &m_back, &m_shadow}) {
    sprite->SetScale(scale);
    sprite->pack = sprites.GetPack();
    // The group is given pointers to members of this object, so it has to let go of them before
    // the card sprite is destroyed.
    if (group) group->Add(sprite);
    sprite->Update();
  }
}

int32_t CCardSprite::FullPicture() const {
  if (m_picture == kJokerPicture) return m_sprites.GetJokerImage();
  if (m_picture == kRemoverPicture) return m_sprites.GetRemoverImage();
  return m_sprites.GetCard(m_picture).frame.ToInt();
}

int32_t CCardSprite::SmallPicture() const {
  if (m_picture == kJokerPicture) return m_sprites.FindSmallJoker();
  if (m_picture == kRemoverPicture) return m_sprites.FindSmallRemover();
  return FullPicture();
}

// Matches the change of scale to the time the lift takes. With scales 256 and 128, a shift of
// length 10 and velocity 2, the rate is 25.6, so both end after 5 units of time. Without a shift
// the whole difference is made in one unit.
float CCardSprite::FadeRate() const {
  const float shift = CVector2(m_settings.cardShiftX, m_settings.cardShiftY).Length();
  if (shift <= 0) return static_cast<float>(m_settings.cardsScale - m_settings.bonusScale);
  return static_cast<float>(m_settings.cardsScale - m_settings.bonusScale) * m_settings.shiftVelocity / shift;
}

void CCardSprite::FlyTo(float x, float y, int32_t depth, int32_t angle, int32_t jump) {
  // A landing card ignores a new flight until it rests. One that is lifting or gliding keeps its
  // phase and heads for the new target from where it is.
  if (m_motion == SETTLING) return;
  if (m_motion == REST) m_motion = LIFTING;
  m_fast = 0;
  m_targetDepth = depth;
  m_start.Set(m_x, m_y);
  m_target.Set(x, y);
  m_startAngle = static_cast<int32_t>(m_angle);
  m_endAngle = angle;
  if (depth < m_depth || jump) {
    m_liftOffset.Set(0, 0);
    m_shadowOffset.Set(0, 0);
  }
  // A jump, or a flight to the place where the card already is, has no path to cover and ends at
  // once.
  if (!jump && m_start != m_target) return;
  m_motion = REST;
  m_x = x;
  m_y = y;
  m_angle = static_cast<float>(m_endAngle);
  m_depth = m_targetDepth;
  Draw();
}

void CCardSprite::FollowTo(float x, float y, int32_t depth, int32_t angle) {
  m_target.Set(x, y);
  m_start.Set(m_x, m_y);
  m_targetDepth = depth;
  // The card never moves further back while it follows. If it ends up in front of the target
  // depth, Glide will settle it.
  m_depth = std::min(m_depth, depth);
  m_startAngle = static_cast<int32_t>(m_angle);
  m_endAngle = angle;
  if (m_motion == REST || m_motion == SETTLING) m_motion = GLIDING;
}

void CCardSprite::JumpTo(float x, float y) {
  m_x = x;
  m_y = y;
  m_start.Set(x, y);
  Draw();
}

void CCardSprite::SetDepth(int32_t z) {
  m_depth = z;
  Draw();
}

void CCardSprite::SetFaceUp(int32_t faceUp) {
  const int32_t face = faceUp ? 1 : 0;
  if (!m_face.visible && !m_back.visible) {
    m_showFace = face;
    return;
  }
  if (m_showFace == face) return;
  m_showFace = face;
  m_turnState = 2;
  // The negative speed narrows the card first; Turn reverses it at the narrowest moment. Without
  // the fast flag the turn runs at half speed.
  m_turnSpeed = m_fast ? -static_cast<int32_t>(m_settings.rotateVelocity)
                       : -static_cast<int32_t>(m_settings.rotateVelocity / 2);
}

void CCardSprite::SetFaceUpAndShadow(int32_t faceUp, int32_t shadowVisible) {
  m_showFace = faceUp ? 1 : 0;
  m_shadowVisible = shadowVisible ? 1 : 0;
  // A turn in progress keeps showing the side it started from until its
  // narrowest moment.
  if (m_turnState == 0) {
    m_face.visible = static_cast<uint8_t>(m_showFace);
    m_back.visible = static_cast<uint8_t>(!m_showFace);
  }
  m_shadow.visible = static_cast<uint8_t>(m_shadowVisible);
  Draw();
}

void CCardSprite::Mark(int32_t on) {
  const int32_t flag = on ? 1 : 0;
  if (flag == m_marked) return;
  m_marked = flag;
  Draw();
}

void CCardSprite::Hide() {
  for (CSprite* sprite : {&m_face, &m_back, &m_shadow}) {
    sprite->visible = 0;
    sprite->Update();
  }
}

void CCardSprite::SetBack(int32_t image) {
  m_back.frame = image;
  m_back.Update();
}

void CCardSprite::GetPlace(float& x, float& y, int32_t& depth) const {
  x = m_x;
  y = m_y;
  depth = m_depth;
}

bool CCardSprite::IsMoving() const {
  if (m_motion == REST) return false;
  // A glide at its target still settles when it flies in front of its
  // target depth; one that does not keeps following.
  if (m_motion == GLIDING) return m_x != m_target.x || m_y != m_target.y || m_depth < m_targetDepth;
  return true;
}

void CCardSprite::Update(float t) {
  // The delay counts calls, not scaled time, and holds back the turn as well as the motion.
  if (m_delay > 0) {
    --m_delay;
    return;
  }
  switch (m_motion) {
    case LIFTING:
      Lift(t);
      break;
    case GLIDING:
      Glide(t);
      break;
    case SETTLING:
      Settle(t);
      break;
    default:
      break;
  }
  if (m_turnState == 2) Turn(t);
  Draw();
}

void CCardSprite::Lift(float t) {
  if (m_swapPending) {
    m_face.frame = FullPicture();
    m_swapPending = 0;
  }
  const float cards = static_cast<float>(m_settings.cardsScale);
  const bool fades = m_fadeMode == FADE_GROW_SHRINK || m_fadeMode == FADE_GROW;
  if (fades) m_scale = std::min(cards, m_scale + FadeRate() * t);
  const float step = m_settings.shiftVelocity * t;
  const CVector2 cardShift(m_settings.cardShiftX, m_settings.cardShiftY);
  const CVector2 shadowShift(m_settings.shadowShiftX, m_settings.shadowShiftY);
  GrowTowards(m_shadowOffset, shadowShift, step);
  if (!GrowTowards(m_liftOffset, cardShift, step)) return;
  m_liftOffset = cardShift;
  m_shadowOffset = shadowShift;
  if (fades) m_scale = cards;
  m_motion = GLIDING;
}

void CCardSprite::Glide(float t) {
  const CVector2 path = m_target - m_start;
  const float total = path.Length();
  const float covered = (CVector2(m_x, m_y) - m_start).Length();
  // The last pixel is covered by a snap to the target. Inside this branch the total is at least 1,
  // so the divisions by it are sound.
  if (covered <= total - 1) {
    const float maxVelocity = m_settings.maxVelocity;
    // The step shrinks with the distance left: with 100 to go and t 0.1 it is 10, then 9, so the
    // card slows down as it arrives. The other two limits cap the speed and prevent overshooting.
    const float step = std::min({(total - covered) * t, maxVelocity, total - covered});
    m_step = path * (step / total);
    m_x += m_step.x;
    m_y += m_step.y;
    // Adds a tilt that grows with speed to the even change from start to end angle. At half the
    // maximum velocity the tilt is half of maxAngle.
    float angle = (maxVelocity > 0 ? step / maxVelocity : 0) * static_cast<float>(m_settings.maxAngle) +
                  static_cast<float>(m_startAngle) +
                  static_cast<float>(m_endAngle - m_startAngle) * covered / total;
    angle = std::fmod(angle, kFullAngle);
    if (angle < 0) angle += kFullAngle;
    m_angle = angle;
    m_face.slow = step < m_settings.minVelocity ? 1 : 0;
    return;
  }
  m_x = m_target.x;
  m_y = m_target.y;
  m_angle = static_cast<float>(m_endAngle);
  m_face.slow = 0;
  // A card already at its target depth stays in the gliding phase, ready to follow the next
  // target.
  if (m_depth < m_targetDepth) m_motion = SETTLING;
}

void CCardSprite::Settle(float t) {
  const float bonus = static_cast<float>(m_settings.bonusScale);
  if (m_fadeMode == FADE_GROW_SHRINK) m_scale = std::max(bonus, m_scale - FadeRate() * t);
  const float step = m_settings.shiftVelocity * t;
  ShrinkTowardsZero(m_shadowOffset, step);
  if (!ShrinkTowardsZero(m_liftOffset, step)) return;
  m_x = m_target.x;
  m_y = m_target.y;
  m_angle = static_cast<float>(m_endAngle);
  // Only now does the card drop to its final depth, so it stays in front of its neighbours while
  // landing.
  m_depth = m_targetDepth;
  m_shadowOffset.Set(0, 0);
  m_motion = REST;
  m_fast = 0;
  if (m_fadeMode == FADE_GROW_SHRINK) {
    // A joker at rest on its pile shows its small picture at full size.
    m_scale = bonus;
    m_face.frame = SmallPicture();
    m_swapPending = 1;
  }
}

void CCardSprite::Turn(float t) {
  m_turnWidth += static_cast<float>(m_turnSpeed) * t;
  // At a width of 8 or less the two sides swap visibility, where the change shows least, and the
  // width grows again until it is full.
  if (m_turnSpeed < 0 && m_turnWidth <= 8) {
    m_turnSpeed = -m_turnSpeed;
    const uint8_t face = m_face.visible;
    m_face.visible = m_back.visible;
    m_back.visible = face;
  } else if (m_turnSpeed > 0 && m_turnWidth >= kFullWidth) {
    m_turnWidth = kFullWidth;
    m_turnState = 0;
  }
}

void CCardSprite::Draw() {
  CVector2 place = CVector2(m_x, m_y) + m_liftOffset;
  if (m_turnState == 2) {
    const int32_t width = static_cast<int32_t>(m_turnWidth);
    CVector2 shift(-2, -1);
    // The sideways shift grows as the card narrows: 0 at width 256, 10 at 128 and 20 at 0.
    shift.SetLength(static_cast<float>((5120 - width * 20) >> 8));
    place += shift;
  }
  const int32_t x = static_cast<int32_t>(std::lround(place.x));
  const int32_t y = static_cast<int32_t>(std::lround(place.y));
  const int32_t angle = static_cast<int32_t>(m_angle);
  // The width passes below zero for a frame at the narrowest moment.
  const int32_t turnWidth = std::clamp(static_cast<int32_t>(m_turnWidth), 0, kFullWidth);
  // A resting joker shows its small picture at full size.
  const int32_t scale = m_swapPending ? kFullWidth : static_cast<int32_t>(m_scale);
  m_face.SetScale(scale + (m_marked ? kMarkGrowth : 0));
  m_back.SetScale(static_cast<int32_t>(m_scale));
  m_face.turnWidth = m_back.turnWidth = turnWidth;
  // A marked face is drawn larger and moved forward by the same amount, while its back and shadow
  // stay as they are.
  m_face.SetPosition(x, y, m_depth - (m_marked ? kMarkGrowth : 0), angle);
  m_back.SetPosition(x, y, m_depth, angle);
  const CVector2 shadow =
      place + m_shadowOffset + CVector2(m_settings.commonShadowShiftX, m_settings.commonShadowShiftY);
  m_shadow.SetScale(static_cast<int32_t>(m_scale));
  m_shadow.turnWidth = turnWidth;
  m_shadow.SetPosition(static_cast<int32_t>(std::lround(shadow.x)), static_cast<int32_t>(std::lround(shadow.y)),
                       m_depth + 1, angle);
}
