// The figures' animation data and the timing of their lips: "CDS " data is a
// byte string of frames, each a cel and a duration in ticks (1/60 s), at
// most 1,024 bytes. The lip-sync step keeps the mouth in time with the
// line's sound.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivcycle.h"
#include "kivlib/kivscript.h"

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
// The size of a "CDS " resource, 0 when it is missing.
int32_t CdsResourceSize(int32_t resource);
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

// The seated figure's life, carried by its head: it waits a few seconds,
// plays an idle animation, now and then a gesture, and speaks lines with
// lips that follow the sound. Only one figure talks at a time; the others
// wait in the queue. Every start of an idle, a gesture or a line first
// shows the figure again, which ends what ran before and lets the script
// that waited on it go on.
class CharacterScript : public kivScript {
 public:
  enum State {
    WAIT = 0,
    IDLE = 1,
    IDLE_FRAMES = 2,
    GESTURE = 3,
    REACTION_START = 4,
    GESTURE_FRAMES = 5,
    QUEUE = 6,
    BEFORE_SPEECH = 7,
    LEAD_IN = 8,
    SOUND = 9,
    LIPS = 10,
    AFTER_SPEECH = 11,
    LEAD_OUT = 12,
    END = 13,
    PORTRAIT_IDLE = 14,
    PORTRAIT_FRAMES = 15,
  };

  explicit CharacterScript(Character* owner);
  ~CharacterScript() override;

  void DoState() override;

  // Loads a "CDS " resource as the frames to play from the first; false
  // (and no frames) when it is over 1,024 bytes.
  bool LoadFrames(int32_t resource);
  void SetFrames(std::vector<CdsFrame> frames);
  const std::vector<CdsFrame>& GetFrames() const { return m_oFrames; }
  int GetFrameIndex() const { return m_nFrame; }

  // The script that waits for the current idle, gesture or line.
  void SetCueScript(kivScript* script) { m_poCueScript = script; }
  kivScript* GetCueScript() const { return m_poCueScript; }
  // Forgets the waiting script; with cue it goes on first.
  void ReleaseCueScript(bool cue);

  void SetLine(int32_t resource, bool compressed) {
    m_nLine = resource;
    m_bCompressed = compressed;
  }
  int32_t GetLine() const { return m_nLine; }
  void SetGesture(int32_t view, int followUpSituation, int32_t effectSound) {
    m_nGestureView = view;
    m_nFollowUp = followUpSituation;
    m_nEffectSound = effectSound;
  }
  int32_t GetGestureView() const { return m_nGestureView; }

 private:
  void Wait();
  void Idle();
  void IdleFrames();
  void Gesture();
  void ReactionStart();
  void GestureFrames();
  void Queue();
  void BeforeSpeech();
  void LeadIn();
  void StartSound();
  void Lips();
  void AfterSpeech();
  void LeadOut();
  void EndSpeech();
  void PortraitIdle();
  void PortraitFrames();
  bool MayRun() const;
  // Figure 2's lead-in view (for a first cel of 32 or more), else 0.
  int32_t LeadInView() const;
  bool SoundGoesOn() const;
  uint32_t SoundElapsedMs() const;

  Character* m_poOwner;
  kivScript* m_poCueScript = nullptr;
  int32_t m_nLine = -1;
  std::vector<CdsFrame> m_oFrames;
  int m_nFrame = 0;
  int32_t m_nGestureView = 0;
  int m_nFollowUp = -1;
  int32_t m_nEffectSound = 0;
  bool m_bCompressed = true;
  // No sound device: the lips keep time by the millisecond clock.
  bool m_bClockTimed = false;
};
