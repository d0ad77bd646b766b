/*
 * Turns frame bytes into cels with durations, and makes the timing and turn-taking decisions for
 * figures that speak or idle. LoadCdsFrames fetches a resource and leaves the decoding to
 * ParseCdsFrames; the animation cycle loads its frames that way when it is built, then steps
 * through them against the game ticks. The lip timing, queue and portrait functions keep no state
 * between calls, so their callers hold the frame index and the figures' states.
 */
#include "shell/characterscript.h"

#include <algorithm>

#include "kivlib/kivprop.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"

namespace {

constexpr int MAX_WAIT_TICKS = 15;
constexpr int LATE_TICKS = 5;

}  // namespace

bool ParseCdsFrames(const uint8_t* bytes, int32_t size, std::vector<CdsFrame>& frames) {
  frames.clear();
  if (!bytes || size <= 0) return false;
  if (size > CDS_MAX_BYTES) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // Bytes go in pairs and an odd last one is dropped: 5 bytes give two frames, 1 byte gives none
  // and so false.
  for (int32_t i = 0; i + 1 < size; i += 2) frames.push_back(CdsFrame{bytes[i], bytes[i + 1]});
  return !frames.empty();
}

bool LoadCdsFrames(int32_t resource, std::vector<CdsFrame>& frames) {
  frames.clear();
  ResourceManager* manager = gApp ? gApp->m_poResourceManager : nullptr;
  if (!manager) return false;
  Resource* data = manager->GetResource(RT_CDS, resource);
  const bool loaded = data && ParseCdsFrames(data->GetData(), data->GetSize(), frames);
  // The frames are copies of the bytes, so the resource can go back before they are used.
  if (data) manager->ReleaseResource(data);
  return loaded;
}

int32_t CdsResourceSize(int32_t resource) {
  ResourceManager* manager = gApp ? gApp->m_poResourceManager : nullptr;
  Resource* data = manager ? manager->GetResource(RT_CDS, resource) : nullptr;
  const int32_t size = data ? data->GetSize() : 0;
  if (data) manager->ReleaseResource(data);
  return size;
}

// For a frame of 6 ticks with 60 expected: at 900 ms (54 ticks) it stays 6 + 6 = 12; at 1100 ms
// (66) it stays 0 and is not late; at 1200 ms (72) the delay comes to -6, which gives 0 and late.
LipSyncTiming LipSyncStep(uint32_t elapsedMs, int expectedTicks, int duration) {
  // The product needs 64 bits: in 32 it would overflow after about 20 hours.
  const int elapsedTicks = static_cast<int>(static_cast<uint64_t>(elapsedMs) * 60 / 1000);
  LipSyncTiming timing{duration, false};
  if (expectedTicks > elapsedTicks) {
    timing.delay += std::min(expectedTicks - elapsedTicks, MAX_WAIT_TICKS);
  } else if (elapsedTicks > expectedTicks) {
    timing.delay -= elapsedTicks - expectedTicks;
    if (timing.delay < 0) {
      timing.late = timing.delay <= -LATE_TICKS;
      timing.delay = 0;
    }
  }
  return timing;
}

namespace {

constexpr int STATE_QUEUED = 6;
constexpr int STATE_FIRST_TALKING = 7;
constexpr int STATE_LAST_TALKING = 13;

}  // namespace

// With people queued at seats 1 and 3 and a computer at seat 0, seat 1 goes first, then seat 3,
// then seat 0.
bool MustWaitToSpeak(const QueuedFigure& me, const std::vector<QueuedFigure>& figures) {
  for (const QueuedFigure& other : figures) {
    if (other.seat == me.seat) continue;
    if (other.state >= STATE_FIRST_TALKING && other.state <= STATE_LAST_TALKING) return true;
    if (other.state != STATE_QUEUED) continue;
    // People go by seat and before every computer; computers by seat after
    // them. A queued computer never holds a person, so no two wait for each
    // other.
    if (other.human && (!me.human || other.seat < me.seat)) return true;
    if (!other.human && !me.human && other.seat < me.seat) return true;
  }
  return false;
}

// Calls draw at most once; a view without a case of its own just blinks.
std::vector<CdsFrame> PortraitIdleFrames(int32_t portraitView, int (*draw)(int limit)) {
  using Frames = std::vector<CdsFrame>;
  static const Frames kBlink = {{1, 5}, {2, 5}, {1, 5}};
  static const Frames kS1 = {{3, 60}};
  static const Frames kS2 = {{5, 5}, {6, 5}, {5, 5}};
  static const Frames kS3 = {{4, 5}, {5, 5}, {4, 5}};
  static const Frames kS4 = {{4, 5}, {5, 5}, {6, 5}, {5, 5}, {4, 5}, {7, 5}, {8, 5}, {7, 5}};
  static const Frames kS5 = {{1, 5}, {2, 5}, {3, 5}, {2, 5}, {1, 5}, {7, 5}, {8, 5}, {7, 5}};
  static const Frames kS6 = {{3, 15}, {4, 15}, {3, 15}, {4, 15}, {3, 15}, {4, 15}};
  static const Frames kS7 = {{5, 15}, {6, 15}, {7, 15}, {8, 15}};
  static const Frames kS8 = {{3, 5}, {4, 5}, {3, 5}};
  switch (portraitView) {
    case 1012012:
    case 1012016:
    case 1012025:
    case 1012027:
      return {};
    case 1012038:
      return draw(2) == 0 ? kS5 : kS4;
    case 1012041:
    case 1012042:
      return draw(3) == 0 ? kS1 : kBlink;
    case 1012049: {
      const int pick = draw(3);
      return pick == 0 ? kBlink : pick == 1 ? kS8 : kS7;
    }
    case 1012050:
      return draw(2) == 0 ? kBlink : kS6;
    case 1012053:
      return draw(2) == 0 ? kBlink : kS2;
    case 1012065:
      return draw(2) == 0 ? kBlink : kS3;
    default:
      return kBlink;
  }
}

// ---------------------------------------------------------------------------
namespace {

int NowTicks() { return KIVshell ? KIVshell->GetGameTicks() : 0; }

}  // namespace

CharacterAnimationCycle::CharacterAnimationCycle(Character* character, int32_t resource, int offset,
                                                 kivScript* cueScript)
    : kivCycle(cueScript), m_poCharacter(character), m_nResource(resource + offset) {
  LoadCdsFrames(m_nResource, m_oFrames);
  if (!m_oFrames.empty()) m_nDueTick = NowTicks() + m_oFrames[0].ticks;
}

CharacterAnimationCycle::~CharacterAnimationCycle() = default;

void CharacterAnimationCycle::Init(kivProp* prop, bool flag) {
  kivCycle::Init(prop, flag);
  if (prop && !m_oFrames.empty()) prop->SetCel(m_oFrames[0].cel);
}

// A true answer uses up the due tick, so asking again before Doit sets the next one gives false.
bool CharacterAnimationCycle::IsTimeToStep() {
  if (m_nDueTick == 0) return false;
  if (NowTicks() < m_nDueTick) {
    if (KIVshell) KIVshell->NoteDueTick(m_nDueTick);
    return false;
  }
  m_nDueTick = 0;
  if (KIVshell) KIVshell->NoteTimedStep();
  return true;
}

void CharacterAnimationCycle::Doit() {
  if (!m_bActive || !m_poProp) return;
  // This test must come before the timing test: without frames the due tick stays 0, IsTimeToStep
  // would keep answering false and the cycle would never end.
  if (m_oFrames.empty()) return CycleDone();
  if (!IsTimeToStep()) return;
  if (++m_nFrame >= static_cast<int>(m_oFrames.size())) return CycleDone();
  m_poProp->SetCel(m_oFrames[static_cast<size_t>(m_nFrame)].cel);
  // Counted from now, not from the old due tick, so a late step pushes back the frames after it
  // instead of shortening them.
  m_nDueTick = NowTicks() + m_oFrames[static_cast<size_t>(m_nFrame)].ticks;
  if (KIVshell) KIVshell->NoteDueTick(m_nDueTick);
}
