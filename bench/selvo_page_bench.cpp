// Help pages on the built data tree's fonts: laying out a page five views
// long (a view of 500 x 400), and drawing a whole view of it, beside a plain
// fill of the view's rectangle for scale.
// Goals: the layout under 3 ms; the drawing under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "bonus/engine/blitters.h"
#include "bonus/engine/image.h"
#include "bonus/ui/dialoghost.h"
#include "bonus/ui/drawcontext.h"
#include "bonus/ui/htmlrenderer.h"

namespace {

// Measures laying out a long help page, drawing one view of it and filling a rectangle of the same
// size. The three benchmarks share one scene, built on first use, which holds the fonts, the
// drawing context, the renderer with its page text and an 800 x 600 screen. The drawing benchmark
// lays the page out itself, so it does not depend on the layout benchmark having run.
constexpr int kWidth = 500, kHeight = 400;

std::string LongPage() {
  std::string page = "<BODY><P A=C><F N=BROADWAY S=15 C=1C2C4A>The Harbour Almanac</F></P>";
  for (int i = 0; i < 28; ++i) {
    page += "<P A=A><F N=ARIAL S=14 C=3C3018>Tide " + std::to_string(i) +
            " rolls past the lighthouse with <B>driftwood</B>, <I>shells</I> and a lost card; the gulls count it "
            "twice and the harbour master writes it down in his book before supper.</F></P>";
    // Of the 28 paragraphs, those at 0, 5, 10, 15, 20 and 25 are followed by a rule and a list.
    if (i % 5 == 0) page += "<HR C=B5523B><UL><LI N=1>Anchor Bay</LI><LI N=2>Gull Rock</LI></UL>";
    if (i % 7 == 0) page += "<P><A H=sample.hlp>Back to the first page</A></P>";
  }
  return page + "</BODY>";
}

struct Scene {
  // The process id in the name keeps benches running at the same time out of each other's folder.
  Scene() : folder("/tmp/selvo_page_bench_" + std::to_string(getpid())) {
    CDialogHost::LinkDataTree(PELLOR_BIN_DIR, folder);
    host = std::make_unique<CDialogHost>(folder);
    style = std::make_unique<CFontStyle>(host->GetContext().GetFonts());
    context.reset(CDrawContext::Create(kWidth, kHeight, &host->GetPack(), style.get()));
    renderer = std::make_unique<CHtmlRenderer>(context.get(), style.get());
    const std::string page = LongPage();
    // The extra byte is for the terminating zero, which the copy includes.
    std::memcpy(renderer->SetTextCapacity(static_cast<int32_t>(page.size()) + 1), page.c_str(), page.size() + 1);
    screen.reset(CreateImage(800, 600, 0, 0, nullptr, nullptr));
    context->SetTarget(screen.get());
    context->SetOrigin(150, 100);
  }
  std::string folder;
  // Members are destroyed in reverse order, so the renderer goes before the context and style it
  // was given, and those go before the host.
  std::unique_ptr<CDialogHost> host;
  std::unique_ptr<CFontStyle> style;
  std::unique_ptr<CDrawContext> context;
  std::unique_ptr<CHtmlRenderer> renderer;
  std::unique_ptr<CImage> screen;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_LayoutFiveViews(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    scene.renderer->Layout();
    benchmark::DoNotOptimize(scene.renderer->GetPageHeight());
  }
  // A page 2000 high would report 5 views.
  state.counters["views"] = static_cast<double>(scene.renderer->GetPageHeight()) / kHeight;
}
BENCHMARK(BM_LayoutFiveViews)->Unit(benchmark::kMillisecond);

void BM_DrawAView(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.renderer->Layout();
  // The right and bottom edges are the last pixels inside the view, 649 and 499.
  const CRect clip(150, 100, 150 + kWidth - 1, 100 + kHeight - 1);
  scene.context->SetClip(&clip);
  int scroll = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.renderer->Draw(scroll, 0, false, false));
    // The remainder keeps a full view below the scroll position: on a page 2000 high it stays
    // under 1600. The page must be taller than the view, or the divisor would not be positive.
    scroll = (scroll + 37) % (scene.renderer->GetPageHeight() - kHeight);
  }
}
BENCHMARK(BM_DrawAView)->Unit(benchmark::kMillisecond);

void BM_FillTheView(benchmark::State& state) {
  Scene& scene = TheScene();
  const CRect view(150, 100, 150 + kWidth - 1, 100 + kHeight - 1);
  for (auto _ : state) FillRect24(scene.screen.get(), 0xF4E8D0, view);
}
BENCHMARK(BM_FillTheView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
