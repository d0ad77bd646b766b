// Drawing speed of the frame buffer and the TEX decoders: one full frame of
// an 800 x 600 background and 60 card-sized sprites, timed against a plain
// memcpy of the same number of bytes in the same run, and the speed of every
// run kind on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/sprite.h"
#include "tools/common/texbytes.h"

namespace {

constexpr int W = 800, H = 600;
// The cards form a grid of 12 columns and 5 rows that must stay inside the frame: the last one
// starts at x = 20 + 11 * 62 = 702 and y = 20 + 4 * 110 = 460, so it ends at 774 and 556.
constexpr int CARD_W = 72, CARD_H = 96, CARDS = 60;

// Shared by every picture builder and never reset, so the noise in a sprite depends on which
// sprites were built before it in the same process.
uint32_t g_seed = 12345;
uint8_t NextByte() {
  g_seed = g_seed * 1103515245u + 12345u;
  // Takes bits 16 to 23 because the low bits of a generator with a power-of-two modulus repeat
  // after very short periods.
  return static_cast<uint8_t>(g_seed >> 16);
}

std::unique_ptr<TSprite> MakeSprite(const std::vector<uint8_t>& bytes) {
  return std::make_unique<TSprite>(RT_TEX, 1, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
}

// A picture like a painted background: a gradient with noise, so nearly every
// row is literal runs with a fill here and there.
std::unique_ptr<TSprite> Background() {
  std::vector<uint8_t> idx(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Patches are 100 x 75 pixels and flat where column plus row is 0, 5 or 10: the pixel (250,
      // 225) gives 2 + 3 = 5 and is flat.
      bool plain = (x / 100 + y / 75) % 5 == 0;  // some flat patches
      // The largest index is (799 + 599) / 6 + 7 = 240, so the cast to a byte never wraps.
      idx[y * W + x] = plain ? 17 : static_cast<uint8_t>((x + y) / 6 + (NextByte() & 7));
    }
  return MakeSprite(texbytes::Assemble(texbytes::RampPalette(), {{texbytes::EncodeOpaqueCel(idx, W, H, DM_BLEND)}}));
}

// A card face: rounded, anti-aliased corners, a dark border, a white field
// and coloured pips.
std::unique_ptr<TSprite> Card() {
  std::vector<uint8_t> idx(CARD_W * CARD_H, 255), alpha(CARD_W * CARD_H, 255);
  for (int y = 0; y < CARD_H; ++y)
    for (int x = 0; x < CARD_W; ++x) {
      int i = y * CARD_W + x;
      // Distance into the corner zone: 4 at x = 0, 1 at x = 3, 0 in the middle, then 1 at x = 68
      // up to 4 at x = 71. cy does the same for rows.
      int cx = x < 4 ? 4 - x : (x >= CARD_W - 4 ? x - (CARD_W - 5) : 0);
      int cy = y < 4 ? 4 - y : (y >= CARD_H - 4 ? y - (CARD_H - 5) : 0);
      int d2 = cx * cx + cy * cy;
      if (d2 > 20) {
        alpha[i] = 0;
      } else if (d2 > 12) {
        // Here d2 runs from 13 to 20, so alpha falls from 225 to 15 and cannot go below zero. The
        // pixel (1, 1) has d2 = 9 + 9 = 18 and gets 255 - 180 = 75.
        alpha[i] = static_cast<uint8_t>(255 - (d2 - 12) * 30);
        idx[i] = 10;
      } else if (x == 0 || y == 0 || x == CARD_W - 1 || y == CARD_H - 1 || d2 > 6) {
        idx[i] = 10;
      } else if ((x / 12) % 2 == 1 && (y / 16) % 2 == 1) {
        idx[i] = static_cast<uint8_t>(200 + (NextByte() & 3));  // pips
      }
    }
  return MakeSprite(
      texbytes::Assemble(texbytes::RampPalette(), {{texbytes::EncodeCel(idx.data(), alpha.data(), CARD_W, CARD_H, 4)}}));
}

// The rectangle ends at x + w and y + h, one past the last pixel, while the FillRect calls below
// pass the last pixel itself (W - 1, H - 1).
void Draw(TSprite& s, FrameBuffer& fb, int x, int y, int w, int h, int alpha = 255, int scale = 1) {
  s.Draw({0, 0, &fb, {x, y, x + w, y + h}, {0, 0, w, h}, alpha, scale, 0});
}

// The background goes first and covers the whole frame, so no clearing is needed between rounds.
// Cards are 72 wide but 62 apart, so each overlaps its left neighbour by 10 pixels.
void Compose(TSprite& background, TSprite& card, FrameBuffer& fb) {
  Draw(background, fb, 0, 0, W, H);
  for (int i = 0; i < CARDS; ++i) Draw(card, fb, 20 + (i % 12) * 62, 20 + (i / 12) * 110, CARD_W, CARD_H);
}

// Comes to (480,000 + 414,720) * 4 = 3,578,880 bytes. Overlapped and transparent card pixels count
// in full, as if each had been written.
constexpr size_t COMPOSED_BYTES = (static_cast<size_t>(W) * H + static_cast<size_t>(CARDS) * CARD_W * CARD_H) * 4;

// The same bytes as one composition writes, copied with memcpy.
double MemcpySeconds(int rounds) {
  std::vector<uint8_t> src(COMPOSED_BYTES, 7), dst(COMPOSED_BYTES);
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    std::memcpy(dst.data(), src.data(), COMPOSED_BYTES);
    // Together with ClobberMemory this keeps the compiler from dropping copies whose result nobody
    // reads.
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / rounds;
}

void BM_FullComposition(benchmark::State& state) {
  auto background = Background();
  auto card = Card();
  FrameBuffer fb(W, H, 4, false);
  for (auto _ : state) {
    Compose(*background, *card, fb);
    benchmark::ClobberMemory();
  }
  // Timed again by hand so the ratio to memcpy is measured side by side.
  const int rounds = 200;
  // Runs after the library's own loop has stopped its timer, so these rounds don't enter the
  // reported time per iteration, though they lengthen each call of the benchmark.
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    Compose(*background, *card, fb);
    benchmark::ClobberMemory();
  }
  double compose = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / rounds;
  double copy = MemcpySeconds(rounds);
  state.counters["compose_ms"] = compose * 1e3;
  state.counters["memcpy_ms"] = copy * 1e3;
  state.counters["x_memcpy"] = compose / copy;
  state.SetItemsProcessed(state.iterations() * (static_cast<int64_t>(W) * H + CARDS * CARD_W * CARD_H));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(COMPOSED_BYTES));
}
BENCHMARK(BM_FullComposition)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  std::vector<uint8_t> src(COMPOSED_BYTES, 7), dst(COMPOSED_BYTES);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), COMPOSED_BYTES);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(COMPOSED_BYTES));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);

// A 256 x 256 cel made of runs of one kind; items are pixels, so the rate
// reads as pixels per second.
constexpr int KIND_SIDE = 256;

// Builds both an indexed and a true-colour picture from noise, then bends alpha, pixels or mode
// until the encoder has the wanted kind to work on. Kinds 2 and 130 need no change: noisy pixels
// at full alpha.
std::unique_ptr<TSprite> KindSprite(int kind) {
  const int n = KIND_SIDE * KIND_SIDE;
  std::vector<uint8_t> idx(n), alpha(n, 255), rgba(static_cast<size_t>(n) * 4);
  int mode = DM_BLEND;
  for (int i = 0; i < n; ++i) {
    idx[i] = NextByte();
    for (int c = 0; c < 4; ++c) rgba[4 * i + c] = NextByte();
  }
  switch (kind) {
    case 1:
      std::fill(alpha.begin(), alpha.end(), 0);
      break;
    case 4:
    case 132:
      // Keeps alpha within 1 to 254, so no pixel is fully transparent or fully opaque and breaks
      // up the run.
      for (auto& a : alpha) a = static_cast<uint8_t>(1 + NextByte() % 254);
      break;
    case 8:
    case 136:  // fills of 32 pixels
      // Since 32 divides the side of 256, each row holds exactly 8 fills and none crosses into the
      // next row. Neighbouring fills get different indexes, so they can't merge.
      for (int i = 0; i < n; ++i) idx[i] = static_cast<uint8_t>(i / 32);
      for (int i = 0; i < n; ++i) std::memcpy(&rgba[4 * i], &rgba[4 * (i / 32 * 32)], 4);
      break;
    case 14:
    case 15:
    case 16:
    case 32:
    case 64:
      mode = kind;
      break;
    default:
      break;
  }
  if (kind >= 128) mode = tex::MODE_TRUECOLOUR;
  // The buffer must match the mode: four bytes a pixel for true colour, one index byte otherwise.
  // The void pointer hides the difference from the compiler.
  const void* pixels = kind >= 128 ? static_cast<const void*>(rgba.data()) : idx.data();
  return MakeSprite(texbytes::Assemble(texbytes::RampPalette(),
                                       {{texbytes::EncodeCel(pixels, alpha.data(), KIND_SIDE, KIND_SIDE, mode)}}));
}

void BM_RunKind(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int alpha = static_cast<int>(state.range(1));
  auto s = KindSprite(kind);
  FrameBuffer fb(W, H, 4, false);
  // Gives the blending modes a non-zero background to work on. It is filled once, so each
  // iteration draws over the result of the one before.
  fb.FillRect(0, 0, W - 1, H - 1, 0xFF406080u, DM_COPY);
  for (auto _ : state) {
    Draw(*s, fb, 10, 10, KIND_SIDE, KIND_SIDE, alpha);
    benchmark::ClobberMemory();
  }
  // Counts all 65,536 pixels of the cel whatever the kind, including the fully transparent ones of
  // kind 1.
  state.SetItemsProcessed(state.iterations() * KIND_SIDE * KIND_SIDE);
  state.SetLabel(alpha == 255 ? "plain" : "faded");
}
BENCHMARK(BM_RunKind)
    ->ArgNames({"kind", "alpha"})
    ->ArgsProduct({{1, 2, 4, 8, 14, 15, 16, 32, 64, 130, 132, 136}, {255, 128}})
    ->Unit(benchmark::kMicrosecond);

void BM_MagnifiedCard(benchmark::State& state) {
  auto card = Card();
  FrameBuffer fb(W, H, 4, false);
  for (auto _ : state) {
    Draw(*card, fb, 100, 100, CARD_W, CARD_H, 255, 2);
    benchmark::ClobberMemory();
  }
  // Scale 2 doubles both directions, so each of the 6,912 card pixels counts four times.
  state.SetItemsProcessed(state.iterations() * CARD_W * CARD_H * 4);
}
BENCHMARK(BM_MagnifiedCard)->Unit(benchmark::kMicrosecond);

void BM_FillRect(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  FrameBuffer fb(W, H, 4, false);
  for (auto _ : state) {
    fb.FillRect(0, 0, W - 1, H - 1, 0x80102030u, mode);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_FillRect)->ArgName("mode")->Arg(DM_COPY)->Arg(DM_BLEND)->Arg(DM_ADD)->Arg(DM_MULTIPLY)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
