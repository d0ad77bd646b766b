/*
 * Turns phone timings or plain sound into the byte pairs of lip-sync cues. ShapeOfPhone names the
 * shape for a caller that has timings, while ShapesOfSound builds a whole list of shapes from
 * samples. FramesOfShapes takes a list from either source, changes its end times in seconds into
 * durations in ticks and fits them into the size limit; CueBytes then writes the frames out.
 */
#include "tools/voicegen/voicecues.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace voicegen {

uint8_t ShapeOfPhone(const std::string& phone) {
  static const std::map<std::string, uint8_t> kShapes = {
      {"pau", MOUTH_CLOSED}, {"m", MOUTH_CLOSED},   {"b", MOUTH_CLOSED},    {"p", MOUTH_CLOSED},
      {"ax", MOUTH_SLIGHT},  {"ah", MOUTH_SLIGHT},  {"hh", MOUTH_SLIGHT},   {"aa", MOUTH_WIDE},
      {"ae", MOUTH_WIDE},    {"ay", MOUTH_WIDE},    {"aw", MOUTH_WIDE},     {"ao", MOUTH_ROUND},
      {"ow", MOUTH_ROUND},   {"oy", MOUTH_ROUND},   {"uw", MOUTH_PURSED},   {"uh", MOUTH_PURSED},
      {"w", MOUTH_PURSED},   {"iy", MOUTH_SMILE},   {"ih", MOUTH_SMILE},    {"ey", MOUTH_SMILE},
      {"y", MOUTH_SMILE},    {"eh", MOUTH_MID},     {"f", MOUTH_LIP_BITE},  {"v", MOUTH_LIP_BITE},
      {"th", MOUTH_TONGUE},  {"dh", MOUTH_TONGUE},  {"l", MOUTH_TIP},       {"n", MOUTH_TIP},
      {"t", MOUTH_TIP},      {"d", MOUTH_TIP},      {"s", MOUTH_TEETH},     {"z", MOUTH_TEETH},
      {"sh", MOUTH_PUSHED},  {"zh", MOUTH_PUSHED},  {"ch", MOUTH_PUSHED},   {"jh", MOUTH_PUSHED},
      {"k", MOUTH_BACK},     {"g", MOUTH_BACK},     {"ng", MOUTH_BACK},     {"r", MOUTH_R},
      {"er", MOUTH_R},       {"axr", MOUTH_R},
  };
  auto found = kShapes.find(phone);
  return found == kShapes.end() ? static_cast<uint8_t>(MOUTH_SLIGHT) : found->second;
}

namespace {

// Durations here are plain ints, so merging can go past the 255 ticks a frame holds; the split
// comes last.
struct Run {
  uint8_t shape;
  int ticks;
};

// Empty runs are dropped before the comparison, so the shapes on either side of one can join: 5
// ticks of shape 3, none of shape 7 and 4 of shape 3 become 9 ticks of shape 3.
void MergeEqualNeighbours(std::vector<Run>& runs) {
  std::vector<Run> merged;
  for (const Run& run : runs) {
    if (run.ticks <= 0) continue;
    if (!merged.empty() && merged.back().shape == run.shape)
      merged.back().ticks += run.ticks;
    else
      merged.push_back(run);
  }
  runs.swap(merged);
}

// Rounds up, so 255 ticks need one frame and 256 need two. It must agree with the splitting loop
// in FramesOfShapes.
size_t FrameCount(const std::vector<Run>& runs) {
  size_t count = 0;
  for (const Run& run : runs) count += static_cast<size_t>((run.ticks + 254) / 255);
  return count;
}

}  // namespace

std::vector<CueFrame> FramesOfShapes(const std::vector<TimedShape>& shapes) {
  std::vector<Run> runs;
  int done = 0;
  for (const TimedShape& timed : shapes) {
    // Rounding the end, not the duration, keeps errors from adding up: ends of 0.11 and 0.22 s
    // fall on ticks 7 and 13, giving 7 and 6 ticks, where rounding each length would give 7 and 7.
    const int end = static_cast<int>(std::lround(std::max(0.0, timed.end) * kTicksPerSecond));
    if (end <= done) continue;
    runs.push_back(Run{timed.shape, end - done});
    done = end;
  }
  MergeEqualNeighbours(runs);
  // Too many frames: the shortest gives its time to its shorter neighbour,
  // which keeps the length and the strong shapes of the line.
  const size_t maxFrames = kMaxCueBytes / 2;
  // A lone run has no neighbour to take its time. Each pass removes at least one run, so the loop
  // ends.
  while (FrameCount(runs) > maxFrames && runs.size() > 1) {
    size_t shortest = 0;
    for (size_t i = 1; i < runs.size(); ++i)
      if (runs[i].ticks < runs[shortest].ticks) shortest = i;
    size_t into;
    if (shortest == 0)
      into = 1;
    else if (shortest + 1 == runs.size())
      into = shortest - 1;
    else
      into = runs[shortest - 1].ticks <= runs[shortest + 1].ticks ? shortest - 1 : shortest + 1;
    // The time is handed over before the erase, which shifts the indexes. Of runs of 5, 2 and 9
    // ticks the 2 goes to the 5; on a tie the earlier neighbour gets it.
    runs[into].ticks += runs[shortest].ticks;
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(shortest));
    // The erase may have brought two runs of the same shape together.
    MergeEqualNeighbours(runs);
  }
  std::vector<CueFrame> frames;
  for (const Run& run : runs) {
    // 600 ticks become frames of 255, 255 and 90.
    for (int left = run.ticks; left > 0; left -= 255)
      frames.push_back(CueFrame{run.shape, static_cast<uint8_t>(std::min(left, 255))});
  }
  // One shape longer than 512 × 255 ticks (over half an hour) is the only
  // thing that still does not fit; it is cut.
  if (frames.size() > maxFrames) frames.resize(maxFrames);
  return frames;
}

std::vector<TimedShape> ShapesOfSound(const int16_t* samples, size_t count, int rate) {
  std::vector<TimedShape> shapes;
  if (!samples || rate <= 0) return shapes;
  // Rounded up so that a partial last tick counts: 1,000 samples at 22,050 Hz make 3 ticks.
  const size_t ticks = (count * kTicksPerSecond + static_cast<size_t>(rate) - 1) / static_cast<size_t>(rate);
  std::vector<double> loudness(ticks, 0.0), crossings(ticks, 0.0);
  double loudest = 0;
  for (size_t t = 0; t < ticks; ++t) {
    // Both bounds are worked out from t, so a tick of 367.5 samples alternates between 367 and 368
    // without drifting.
    const size_t first = t * static_cast<size_t>(rate) / kTicksPerSecond;
    const size_t last = std::min(count, (t + 1) * static_cast<size_t>(rate) / kTicksPerSecond);
    if (last <= first) continue;
    double sum = 0;
    size_t crossed = 0;
    for (size_t i = first; i < last; ++i) {
      sum += static_cast<double>(samples[i]) * samples[i];
      if (i > first && (samples[i] < 0) != (samples[i - 1] < 0)) ++crossed;
    }
    loudness[t] = std::sqrt(sum / static_cast<double>(last - first)) / 32768.0;
    crossings[t] = static_cast<double>(crossed) / static_cast<double>(last - first);
    loudest = std::max(loudest, loudness[t]);
  }
  for (size_t t = 0; t < ticks; ++t) {
    const double level = loudest > 0 ? loudness[t] / loudest : 0;
    // Hiss crosses zero several times faster than any voiced sound.
    const double hiss = crossings[t] * rate;
    // The order matters: quiet ticks close the mouth even if they hiss, and hiss is tested before
    // loudness so that a loud s still shows teeth. At level 0.5, 400 crossings a second give the
    // round mouth and 900 the middle one.
    uint8_t shape;
    if (level < 0.08 || loudness[t] < 0.003)
      shape = MOUTH_CLOSED;
    else if (hiss > 3500)
      shape = MOUTH_TEETH;
    else if (level < 0.3)
      shape = MOUTH_SLIGHT;
    else if (level < 0.6)
      shape = hiss < 500 ? MOUTH_ROUND : MOUTH_MID;
    else
      shape = MOUTH_WIDE;
    shapes.push_back(TimedShape{shape, static_cast<double>(t + 1) / kTicksPerSecond});
  }
  // A shape of a single tick between two others only makes the mouth flicker.
  for (size_t t = 1; t + 1 < shapes.size(); ++t) {
    // The left neighbour has already been smoothed, so shapes 3, 7, 2, 6 end as 3, 3, 3, 6. The
    // first and last ticks keep their shape.
    if (shapes[t].shape != shapes[t - 1].shape && shapes[t].shape != shapes[t + 1].shape)
      shapes[t].shape = shapes[t - 1].shape;
  }
  // The last tick may be partial, so its end is moved back to the true length of the sound.
  if (!shapes.empty()) shapes.back().end = static_cast<double>(count) / rate;
  return shapes;
}

std::string CueBytes(const std::vector<CueFrame>& frames) {
  std::string bytes;
  for (const CueFrame& frame : frames) {
    bytes += static_cast<char>(frame.shape);
    bytes += static_cast<char>(frame.ticks);
  }
  return bytes;
}

}  // namespace voicegen
