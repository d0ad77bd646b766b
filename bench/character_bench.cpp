// Cost of the seated figures in a frame: an 800 x 600 room with four figures
// idling (their frames stepped from their idle data, body and head layer and
// plaque drawn), one of them talking (the lip-sync step picks its mouth cel);
// the figures' processor time is reported beside the room's, frame by frame.
// The goal is under 0.3 ms extra a frame. The figures and plaque are the built pictures
// (bin/Pellor Card Games.pod beside this program's folder) when they are
// there, else pictures of the same size made here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/platform/archive.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/sprite.h"
#include "shell/characterscript.h"
#include "tools/common/texbytes.h"

namespace {

constexpr int W = 800, H = 600;
constexpr int FIG_W = 100, FIG_H = 84, FIG_CELS = 22;
constexpr int32_t FIGURE_VIEW = 2204000, PLAQUE_VIEW = 2300620;

std::unique_ptr<TSprite> MakeSprite(const std::vector<uint8_t>& bytes, int32_t number) {
  return std::make_unique<TSprite>(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
}

std::string ArchivePath() {
  char exe[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string path = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
  path = path.substr(0, path.find_last_of('/'));
  return path + "/../bin/Pellor Card Games.pod";
}

std::unique_ptr<TSprite> LoadOr(PRF* archive, int32_t number, int w, int h, int cels) {
  uint8_t* data = nullptr;
  int32_t size = 0;
  if (archive && archive->LoadEntry(RT_TEX, number, &data, &size)) {
    auto sprite = std::make_unique<TSprite>(RT_TEX, number, data, size, nullptr);
    std::free(data);
    if (sprite->HasImage()) return sprite;
  }
  // A stand-in: an oval with a soft edge on a clear field, in every cel.
  std::vector<texbytes::Cel> loop;
  for (int c = 0; c < cels; ++c) {
    std::vector<uint8_t> idx(static_cast<size_t>(w * h), static_cast<uint8_t>(40 + c)), alpha(idx.size(), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / (w * 0.4), dy = (y - h / 2.0) / (h * 0.45);
        const double d = dx * dx + dy * dy;
        alpha[static_cast<size_t>(y * w + x)] = d < 0.9 ? 255 : d < 1.0 ? static_cast<uint8_t>((1.0 - d) * 2550) : 0;
      }
    loop.push_back(texbytes::EncodeCel(idx.data(), alpha.data(), w, h, 4));
  }
  return MakeSprite(texbytes::Assemble(texbytes::RampPalette(), {loop}), number);
}

std::unique_ptr<TSprite> Background() {
  std::vector<uint8_t> idx(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) idx[static_cast<size_t>(y * W + x)] = static_cast<uint8_t>((x + y) / 6 + (x * 7 + y) % 5);
  return MakeSprite(texbytes::Assemble(texbytes::RampPalette(), {{texbytes::EncodeOpaqueCel(idx, W, H, DM_BLEND)}}), 1);
}

void Draw(TSprite& s, FrameBuffer& fb, int cel, int x, int y) {
  const int w = s.GetWidth(0, cel), h = s.GetHeight(0, cel);
  s.Draw({0, cel, &fb, {x, y, x + w, y + h}, {0, 0, w, h}, 255, 1, 0});
}

// One seat's figure: its idle frames stepped one tick a frame.
struct Seat {
  int x, y;
  std::vector<CdsFrame> frames;
  size_t frame = 0;
  int left = 0;
  int Step() {
    if (frames.empty()) return 0;
    if (--left <= 0) {
      frame = (frame + 1) % frames.size();
      left = frames[frame].ticks;
    }
    return frames[frame].cel;
  }
};

struct Room {
  std::unique_ptr<PRF> archive = std::make_unique<PRF>();
  std::unique_ptr<TSprite> background = Background();
  std::unique_ptr<TSprite> figure, plaque;
  FrameBuffer fb{W, H, 4, true};
  std::vector<Seat> seats;
  // The talker's line: mouth cels 1 to 14 for 4 to 9 ticks each.
  std::vector<CdsFrame> line;
  size_t lineFrame = 0;
  int expectedTicks = 0;
  uint32_t elapsedMs = 0;

  Room() {
    const bool opened = archive->Open(ArchivePath().c_str(), "rb");
    figure = LoadOr(opened ? archive.get() : nullptr, FIGURE_VIEW, FIG_W, FIG_H, FIG_CELS);
    plaque = LoadOr(opened ? archive.get() : nullptr, PLAQUE_VIEW, 116, 46, 1);
    const std::vector<CdsFrame> blink = {{15, 3}, {16, 6}, {15, 3}, {0, 50}};
    const std::vector<CdsFrame> look = {{17, 40}, {0, 12}, {18, 40}, {0, 20}};
    const int places[4][2] = {{40, 250}, {350, 40}, {660, 250}, {350, 420}};
    for (int i = 0; i < 4; ++i) seats.push_back({places[i][0], places[i][1], i % 2 ? look : blink});
    for (int i = 0; i < 64; ++i) line.push_back({static_cast<uint8_t>(1 + i % 14), static_cast<uint8_t>(4 + i % 6)});
  }

  void EmptyFrame() { Draw(*background, fb, 0, 0, 0); }

  int MouthCel() {
    // A frame is a sixtieth of a second of sound.
    elapsedMs += 17;
    const CdsFrame& current = line[lineFrame];
    const LipSyncTiming timing = LipSyncStep(elapsedMs, expectedTicks, current.ticks);
    if (timing.late || timing.delay <= 1) {
      expectedTicks += current.ticks;
      lineFrame = (lineFrame + 1) % line.size();
      if (lineFrame == 0) elapsedMs = 0, expectedTicks = 0;
    }
    return line[lineFrame].cel;
  }

  void DrawFigures() {
    const int clear = figure->GetCelCount(0) - 1;
    for (size_t i = 0; i < seats.size(); ++i) {
      Seat& seat = seats[i];
      const int cel = i == 1 ? MouthCel() : seat.Step();
      Draw(*figure, fb, std::min(cel, clear), seat.x, seat.y);
      Draw(*figure, fb, clear, seat.x, seat.y);
      Draw(*plaque, fb, 0, seat.x - 8, seat.y + 75);
    }
  }
};

// The processor time of this thread, so that other work on a busy machine
// does not count.
double ThreadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}


void BM_EmptyRoomFrame(benchmark::State& state) {
  Room room;
  for (auto _ : state) {
    room.EmptyFrame();
    benchmark::DoNotOptimize(room.fb.GetPixels());
  }
}
BENCHMARK(BM_EmptyRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_FourFiguresOneTalking(benchmark::State& state) {
  Room room;
  // Each frame's room and figures are timed apart, frame by frame, so that
  // the room's share cannot drift against the figures' on a busy machine.
  double empty = 0, figures = 0;
  for (auto _ : state) {
    const double t0 = ThreadMicroseconds();
    room.EmptyFrame();
    const double t1 = ThreadMicroseconds();
    room.DrawFigures();
    figures += ThreadMicroseconds() - t1;
    empty += t1 - t0;
    benchmark::DoNotOptimize(room.fb.GetPixels());
  }
  const double frames = static_cast<double>(state.iterations() ? state.iterations() : 1);
  state.counters["empty_room_us"] = empty / frames;
  state.counters["extra_us"] = figures / frames;
  state.counters["share_of_300us"] = figures / frames / 300.0;
}
BENCHMARK(BM_FourFiguresOneTalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
