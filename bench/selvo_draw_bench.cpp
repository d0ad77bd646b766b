// The bonus program's screen drawing into its padded 800 x 600 back buffer:
// a full repaint of a background, 52 cards (72 x 100, drawn through their
// transparency) and 20 sub-pixel objects; a frame in which one card moves by
// 3 pixels; and the dirty list taking 2,000 moving particles. A memcpy of
// the whole buffer runs beside them for scale.
// Goals: full repaint under 4 ms and within 5 x the memcpy; the one-card
// frame under 0.3 ms; the particles' rectangles under 2 ms a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "tools/selvopack/packwrite.h"

namespace {

// A 72 x 100 card: a light face with a dark figure and rounded, soft corners.
PackRecord Card(int n) {
  PackRecord r{2, 72, 100, 0, "card" + std::to_string(n), {}};
  r.data.resize(72 * 100 * 3);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 72; ++x) {
      uint8_t* p = &r.data[(y * 72 + x) * 3];
      const bool figure = x > 20 && x < 52 && y > 30 && y < 70;
      p[0] = static_cast<uint8_t>(figure ? 40 + n : 240);
      p[1] = static_cast<uint8_t>(figure ? 20 : 240);
      p[2] = static_cast<uint8_t>(figure ? 200 - n : 235);
    }
  }
  return r;
}

PackRecord Plane(int w, int h, int corner, const std::string& name) {
  PackRecord r{14, w, h, 0, name, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
      if (dx < corner && dy < corner && (corner - dx) * (corner - dx) + (corner - dy) * (corner - dy) > corner * corner) {
        r.data[static_cast<size_t>(y) * w + x] = 255;
      } else if (dx == 0 || dy == 0) {
        r.data[static_cast<size_t>(y) * w + x] = 128;
      }
    }
  }
  return r;
}

// The pack, the application and a screen holding the scene.
struct Table {
  Table() : objects(10000), dirty(10000) {
    char folderName[] = "/tmp/selvo_draw_benchXXXXXX";
    folder = mkdtemp(folderName);
    std::vector<PackRecord> records;
    PackRecord felt{0, 800, 600, 0, "felt", std::vector<uint8_t>(800 * 600 * 3)};
    for (size_t i = 0; i < felt.data.size(); ++i) felt.data[i] = static_cast<uint8_t>(i % 3 == 1 ? 110 + i % 7 : 40);
    records.push_back(felt);
    for (int n = 0; n < 4; ++n) {
      records.push_back(Card(n));
      records.push_back(Plane(72, 100, 6, "cardplane" + std::to_string(n)));
      records.back().kind = 14;
      records[records.size() - 2].link = static_cast<uint32_t>(records.size() - 1);
    }
    // A sparkle with a clear border, for the sub-pixel objects.
    PackRecord spark{2, 24, 24, 0, "spark", std::vector<uint8_t>(24 * 24 * 3, 250)};
    records.push_back(spark);
    records.push_back(Plane(24, 24, 12, "sparkplane"));
    for (int i = 0; i < 24; ++i) {
      records.back().data[i] = records.back().data[23 * 24 + i] = 255;
      records.back().data[i * 24] = records.back().data[i * 24 + 23] = 255;
    }
    records[records.size() - 2].link = static_cast<uint32_t>(records.size() - 1);
    std::string error;
    WriteImagePack(folder + "/pack", records, 0, &error);
    PackFailure failure;
    pack.TryLoad((folder + "/pack").c_str(), 0, 0, &failure);
    screen.Attach(&app, &pack, &objects, &dirty);

    background.visible = 1;
    background.kind = 0;
    background.frame = pack.FindImage("felt", 0, 0x8000);
    screen.AddObject(&background);
    cards.resize(52);
    for (int i = 0; i < 52; ++i) {
      CScreenObject& c = cards[i];
      c.visible = 1;
      c.kind = 2;
      c.frame = pack.FindImage(("card" + std::to_string(i % 4)).c_str(), 0, 0x8000);
      c.x = 20 + (i % 13) * 58;
      c.y = 30 + (i / 13) * 130;
      screen.AddObject(&c);
    }
    sparks.resize(20);
    for (int i = 0; i < 20; ++i) {
      CScreenObject& s = sparks[i];
      s.visible = 1;
      s.kind = 3;
      s.alpha = 200;
      s.subpixel = 1;
      s.frame = pack.FindImage("spark", 0, 0x8000);
      s.x = CFixed::FromRaw((40 + i * 37) * 256 + 77);
      s.y = CFixed::FromRaw((500 + (i % 3) * 20) * 256 + 150);
      screen.AddObject(&s);
    }
  }
  ~Table() { std::system(("rm -rf '" + folder + "'").c_str()); }

  std::string folder;
  CImagePack pack;
  CDrawingApplication app;
  CObjectList objects;
  CRectList dirty;
  CScreen screen;
  CScreenObject background;
  std::vector<CScreenObject> cards, sparks;
};

void BM_BufferMemcpy(benchmark::State& state) {
  CDrawingApplication app;
  const size_t bytes = static_cast<size_t>(app.GetBackBuffer()->GetPitch()) * 601;
  std::vector<uint8_t> from(bytes, 7);
  app.GetBackBuffer()->Lock();
  for (auto _ : state) {
    std::memcpy(app.GetBackBuffer()->GetPixels(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BufferMemcpy)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
  Table table;
  for (auto _ : state) {
    table.screen.Draw(0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_OneCardFrame(benchmark::State& state) {
  Table table;
  CRect out;
  table.screen.DrawFrame(0, out);
  int step = 3;
  for (auto _ : state) {
    table.cards[20].x += step;
    step = -step;
    table.screen.DrawFrame(0, out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OneCardFrame)->Unit(benchmark::kMicrosecond);

// 2,000 particles of 4 x 4 pixels, each moving a pixel or two a frame: the
// frame adds where each is and where it was.
void BM_ParticleRects(benchmark::State& state) {
  CRectList dirty(10000);
  std::vector<CRect> where(2000);
  uint32_t noise = 1;
  for (CRect& r : where) {
    noise = noise * 1103515245u + 12345u;
    const int x = static_cast<int>(noise >> 8) % 796, y = static_cast<int>(noise >> 20) % 596;
    r.Set(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 3));
  }
  int frame = 0;
  for (auto _ : state) {
    dirty.Clear();
    ++frame;
    for (size_t i = 0; i < where.size(); ++i) {
      CRect before = where[i];
      where[i].Offset(static_cast<int16_t>((i + frame) % 3 - 1), static_cast<int16_t>((i * 7 + frame) % 3 - 1));
      dirty.AddMerged(where[i]);
      dirty.AddMerged(before);
    }
    benchmark::DoNotOptimize(dirty.GetCount());
  }
}
BENCHMARK(BM_ParticleRects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
