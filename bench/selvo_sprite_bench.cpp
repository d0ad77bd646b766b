// Cards tilt every frame while they fly, so their cache is rendered again
// every frame: 24 cards (72 x 100) turning by 1 degree a frame, rendered
// bilinear or bicubic and drawn, or drawn by the direct rotated path; beside
// them the plain BlitAlphaOpacity of the same 24 cards. Each iteration is
// one frame of 24 cards (items: cards).
// Goal: 24 bilinear renders and draws under 6 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/blitters.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/sprite.h"
#include "tools/selvopack/packwrite.h"

namespace {

struct Cards {
  Cards() {
    char folderName[] = "/tmp/selvo_sprite_benchXXXXXX";
    folder = mkdtemp(folderName);
    PackRecord card{2, 72, 100, 1, "card", std::vector<uint8_t>(72 * 100 * 3)};
    for (size_t i = 0; i < card.data.size(); ++i) card.data[i] = static_cast<uint8_t>(i * 7 % 251);
    PackRecord plane{14, 72, 100, 0, "cardplane", std::vector<uint8_t>(72 * 100, 0)};
    for (int x = 0; x < 72; ++x) plane.data[x] = plane.data[99 * 72 + x] = 128;
    std::string error;
    WriteImagePack(folder + "/pack", {card, plane}, 0, &error);
    PackFailure failure;
    pack.TryLoad((folder + "/pack").c_str(), 0, 0, &failure);
    sprites.resize(24);
    for (int i = 0; i < 24; ++i) {
      CSprite& s = sprites[i];
      s.pack = &pack;
      s.frame = 0;
      s.visible = 1;
      s.SetPosition(80 + (i % 8) * 90, 100 + (i / 8) * 160, 0, i * 15);
    }
    app.GetBackBuffer()->Lock();
  }
  ~Cards() { std::system(("rm -rf '" + folder + "'").c_str()); }

  // One frame: every card turns a degree, updates and is drawn; the screen
  // then records it as drawn.
  void Frame() {
    const CRect screen(0, 0, 799, 599);
    for (CSprite& s : sprites) {
      s.angle += 1;
      s.Update();
      s.Draw(app.GetBackBuffer(), screen);
      s.prevFrame = s.frame;
      s.prevX = s.x;
      s.prevY = s.y;
      s.prevVisible = s.visible;
    }
  }

  std::string folder;
  CImagePack pack;
  CDrawingApplication app;
  std::vector<CSprite> sprites;
};

void Run(benchmark::State& state, int useCache, int filter) {
  Cards cards;
  for (CSprite& s : cards.sprites) {
    s.useCache = useCache;
    s.slow = static_cast<uint8_t>(filter);
  }
  for (auto _ : state) {
    cards.Frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 24);
}

void BM_BilinearRenderAndDraw(benchmark::State& state) { Run(state, 1, 0); }
BENCHMARK(BM_BilinearRenderAndDraw)->Unit(benchmark::kMicrosecond);

void BM_BicubicRenderAndDraw(benchmark::State& state) { Run(state, 1, 1); }
BENCHMARK(BM_BicubicRenderAndDraw)->Unit(benchmark::kMicrosecond);

void BM_DirectRotatedDraw(benchmark::State& state) { Run(state, 0, 0); }
BENCHMARK(BM_DirectRotatedDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainBlitAlphaOpacity(benchmark::State& state) {
  Cards cards;
  const CImage* card = cards.pack.GetImage(0);
  for (auto _ : state) {
    for (const CSprite& s : cards.sprites) BlitAlphaOpacity(cards.app.GetBackBuffer(), card, s.posX - 36, s.posY - 50, 255, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_PlainBlitAlphaOpacity)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
