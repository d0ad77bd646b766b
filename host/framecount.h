// The frames a program has drawn, counted for the window checks. With the
// environment variable PELLOR_FRAME_COUNT naming a folder, a program keeps
// in <folder>/<program>.frames the frames (game ticks) it has drawn and
// shown, and the passes of its frame loop that drew them, each taking the
// player's input after it (two eight-byte numbers, little-endian, rewritten
// in place after each pass). A check then waits for the program to have
// drawn so many frames rather than for so many seconds: on a loaded
// machine the frames come slower, and the wait grows with them. A check
// that has moved the pointer waits for passes: a few passes on, the program
// has taken the motion and shown what it drew for it.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class FrameCount {
 public:
  // Counts into <folder>/<name>.frames, made afresh (a new run starts at 0);
  // counts nothing when the folder is empty or the file cannot be made.
  FrameCount(const std::string& folder, const std::string& name);
  ~FrameCount();
  FrameCount(const FrameCount&) = delete;
  FrameCount& operator=(const FrameCount&) = delete;

  bool IsOn() const { return m_fd >= 0; }
  // Adds one pass of the frame loop, with the frames it drew, and writes
  // the totals.
  void Add(uint32_t frames);
  uint64_t Frames() const { return m_frames; }
  uint64_t Passes() const { return m_passes; }

 private:
  void Write();

  int m_fd = -1;
  uint64_t m_frames = 0, m_passes = 0;
};

// The folder PELLOR_FRAME_COUNT names, empty when it is not set.
std::string FrameCountFolder();

}  // namespace host
