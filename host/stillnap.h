// How long a frame loop may sleep on a still screen (Selvo's; the card
// games' kivShell counts its doits by the same rule). The loop runs a frame
// per tick; a frame that drew nothing and took no input is still.
// After a few still frames in a row the loop sleeps over several ticks at a
// time (input still wakes it at once) and, on waking, runs the frames of
// every tick slept over, so scripts, timers and cyclers keep their speed:
// only the picture of a change that starts on its own during a nap shows up
// to a nap late. A screen that changes on a beat (a caret's blink) is woken
// for the tick of its next change as long as the beat holds.
#pragma once

#include <cstdint>

namespace host {

class StillNap {
 public:
  static constexpr int32_t kStillFramesBeforeNap = 6;
  static constexpr int32_t kMaxNapFrames = 6;

  // After each frame: whether it drew anything, and whether a new screen
  // began with it (whose rhythm is not the last one's). A loop that knows
  // how much a frame drew passes it as drawnArea: a change that comes on the
  // beat and draws as much as the change before it (a caret's or a
  // plaque's blink) is that beat again, and the loop naps on until the next
  // one instead of waking every tick for a while as after other changes
  // (which may be the first frame of an animation).
  // A frame whose drawing came from timed work acting on the tick it had
  // named (timedStep) counts as still: that work tells its next tick itself
  // (FramesToSleep's dueIn).
  void Frame(bool drew, bool newScreen = false, uint32_t drawnArea = 0, bool timedStep = false);
  // The player did something: every tick runs again until the screen has
  // stood still anew.
  void Input();
  // Ticks to sleep before the next frame: 1, or a nap on a still screen,
  // ended early for timed work due in dueIn frames (1: the next frame).
  static constexpr int32_t kNothingDue = 0x7fffffff;
  int32_t FramesToSleep(int32_t dueIn = kNothingDue) const;

 private:
  // Still frames are counted up to this many (a beat up to ten seconds long
  // at 60 frames a second).
  static constexpr int32_t kMaxStillCount = 600;
  int32_t m_still = 0;
  // How many still frames came before the last change: its beat.
  int32_t m_lastStillRun = 0;
  // What the last change drew (0 unknown), and whether it was the beat's.
  uint32_t m_lastDrawnArea = 0;
  bool m_onBeat = false;
};

}  // namespace host
