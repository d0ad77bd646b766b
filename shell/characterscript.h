// The figures' animation data and the timing of their lips: "CDS " data is a
// byte string of frames, each a cel and a duration in ticks (1/60 s), at
// most 1,024 bytes. The lip-sync step keeps the mouth in time with the
// line's sound.
#pragma once

#include <cstdint>
#include <vector>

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
