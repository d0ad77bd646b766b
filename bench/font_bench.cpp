// Rendering a TrueType font into its 256-cel sheet, at the sizes of the font
// table, timed against FreeType's own rendering of the same 256 glyphs in the
// same run (the least any sheet can cost); and a text set to a TrueType font
// whose sheet is not cached yet (face opened from the resource, sheet
// rendered and cached), the stall a frame sees the first time a font shows.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <vector>

#include "kivlib/kivfont.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"

namespace {

const char* const FACES[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

std::vector<uint8_t> ReadFace(int which) {
  std::ifstream in(FACES[which], std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SizedFace {
  SizedFace(int which, int points) : bytes(ReadFace(which)) {
    FT_Init_FreeType(&library);
    if (bytes.empty() ||
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
      face = nullptr;
    if (face) FT_Set_Char_Size(face, points * 64, 0, 0, 0);
  }
  ~SizedFace() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  std::vector<uint8_t> bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

// Args: face (0 sans, 1 bold), point size.
void BM_FreeTypeGlyphsOnly(benchmark::State& state) {
  SizedFace sized(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!sized.face) return state.SkipWithError("no DejaVu face");
  for (auto _ : state) {
    for (int code = 0; code < 256; ++code)
      benchmark::DoNotOptimize(FT_Load_Char(sized.face, Cp1252ToUnicode(static_cast<uint8_t>(code)), FT_LOAD_RENDER));
  }
}

void BM_TrueTypeSheet(benchmark::State& state) {
  SizedFace sized(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!sized.face) return state.SkipWithError("no DejaVu face");
  size_t bytes = 0;
  for (auto _ : state) {
    TrueTypeSheet sheet;
    RenderTrueTypeSheet(sized.face, 0x3A5AFF, true, sheet);
    bytes = sheet.texBytes.size();
    benchmark::DoNotOptimize(sheet.texBytes.data());
  }
  state.counters["sheet_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_FreeTypeGlyphsOnly)->Args({0, 11})->Args({1, 17})->Args({1, 19})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrueTypeSheet)->Args({0, 11})->Args({1, 17})->Args({1, 19})->Unit(benchmark::kMillisecond);

// SetFont of font 84 (bold, 19 points) with nothing cached: every round
// frees the sheet the round before made.
void BM_SetFontUncached(benchmark::State& state) {
  Application app;
  gApp = &app;
  app.Init();
  ResourceManager* resources = app.m_poResourceManager;
  const std::vector<uint8_t> face = ReadFace(1);
  if (face.empty()) {
    gApp = nullptr;
    return state.SkipWithError("no DejaVu face");
  }
  resources->AddResource(new Resource(RT_TTF, FONT_RESOURCE_BASE + 81, face.data(),
                                      static_cast<int32_t>(face.size()), resources));
  const int32_t key = static_cast<int32_t>(kivTextFontCacheKey(84, 19, 255, 242, 0));
  for (auto _ : state) {
    {
      kivText text;
      text.SetFont(84, -1, KIV_DEFAULT_TEXT_COLOR);
      benchmark::DoNotOptimize(text.GetLineHeight());
    }
    state.PauseTiming();
    if (ResourceNode* node = resources->FindByNumber(RT_FNTS, key)) resources->FreeResource(node->m_poResource);
    state.ResumeTiming();
  }
  app.Shutdown();
  gApp = nullptr;
}
BENCHMARK(BM_SetFontUncached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
