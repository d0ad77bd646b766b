// The figures' animation data and the timing of their lips: "CDS " data is a
// byte string of frames, each a cel and a duration in ticks (1/60 s), at
// most 1,024 bytes. The lip-sync step keeps the mouth in time with the
// line's sound.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivcycle.h"

class Character;
class kivProp;
class kivScript;

// One frame of "CDS " data.
struct CdsFrame {
  uint8_t cel = 0;
  uint8_t ticks = 0;
};

constexpr int32_t CDS_MAX_BYTES = 1024;

// The frames of a "CDS " resource. False (and no frames) when it is missing
// or empty, and, with an assertion, when it is over 1,024 bytes.
bool LoadCdsFrames(int32_t resource, std::vector<CdsFrame>& frames);
// The same for bytes in hand.
bool ParseCdsFrames(const uint8_t* bytes, int32_t size, std::vector<CdsFrame>& frames);

// How long the current mouth frame stays, given how far the sound has come.
struct LipSyncTiming {
  int delay = 0;      // ticks until the next frame
  bool late = false;  // the lips were 5 or more ticks behind: show the next frame now
};

// elapsedMs: the sound's position; expectedTicks: the durations of the
// frames before the current one; duration: the current frame's. Lips ahead
// of the sound wait, at most 15 ticks more; lips behind shorten the frame,
// down to nothing.
LipSyncTiming LipSyncStep(uint32_t elapsedMs, int expectedTicks, int duration);

// Whether a figure waiting in the queue to speak (state 6 of its script)
// must wait another step. Every seated figure is given by its seat, whether
// it is a person, and its script's state (7 to 13 while it talks). A figure
// waits while another one talks and while a queued figure goes before it:
// queued people go by seat and before any computer, queued computers by seat
// after them. (Two queued people used to count each other as talking and
// wait for ever.)
struct QueuedFigure {
  int seat = 0;
  bool human = false;
  int state = 0;
};
bool MustWaitToSpeak(const QueuedFigure& me, const std::vector<QueuedFigure>& figures);

// The idle frames a person's portrait plays, by the portrait's view; draw
// gives a random number below its argument. Empty for the portraits that
// never move.
std::vector<CdsFrame> PortraitIdleFrames(int32_t portraitView, int (*draw)(int limit));

// Plays a special speaking animation on a prop: the cels and durations of a
// "CDS " resource (its number plus an offset), each frame for its ticks.
// After the last frame it ends as every cycler does, cueing its script. Data
// that cannot be read (missing, or over 1,024 bytes) ends it at its first
// step.
class CharacterAnimationCycle : public kivCycle {
 public:
  CharacterAnimationCycle(Character* character, int32_t resource, int offset, kivScript* cueScript);
  ~CharacterAnimationCycle() override;

  // The prop shows the first frame's cel.
  void Init(kivProp* prop, bool flag) override;
  void Doit() override;
  // True once the game ticks reach the current frame's end.
  bool IsTimeToStep() override;

  Character* GetCharacter() const { return m_poCharacter; }
  int GetFrameIndex() const { return m_nFrame; }
  int GetFrameCount() const { return static_cast<int>(m_oFrames.size()); }

 private:
  Character* m_poCharacter;
  int32_t m_nResource;
  std::vector<CdsFrame> m_oFrames;
  int m_nFrame = 0;
  int m_nDueTick = 0;  // 0: not waiting
};
