// The bonus program's music: how long the worker takes to refill one 32 KiB
// segment (decoding it into the ring), and how long Play takes to fill the
// whole ring before the music starts. Budgets: 3 ms a segment, 40 ms the
// first fill. The baseline is the stream decoder alone reading as many bytes
// from the start of the tune, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bonus/engine/oggfile.h"
#include "bonus/engine/oggplayer.h"
#include "tests/support/oggtone.h"
#include "tests/support/tempfolder.h"

namespace {

// A 30 s tune with three tones and noise, at a bit rate near real music's.
const TempFolder& Tunes() {
  static TempFolder folder;
  static bool made = false;
  if (!made) {
    OggToneSpec spec;
    spec.seconds = 30.0;
    spec.quality = 0.4f;
    spec.busy = true;
    folder.Write("OGG/1.ogg", MakeOggTone(spec));
    made = true;
  }
  return folder;
}

// Milliseconds to decode n bytes with the stream decoder alone.
double DecodeOnlyMs(int32_t n) {
  COggStream stream;
  std::vector<uint8_t> area(static_cast<size_t>(n));
  const int passes = 20;
  double total = 0;
  for (int pass = 0; pass < passes; ++pass) {
    if (stream.Open((Tunes() / "OGG/1.ogg").c_str()) != SOUND_OK) return 0;
    int32_t read = 0;
    auto start = std::chrono::steady_clock::now();
    stream.Read(area.data(), n, &read);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  return total / passes;
}

void Report(benchmark::State& state, double ms, double baselineMs, double budgetMs) {
  state.counters["ms"] = ms;
  state.counters["decode_only_ms"] = baselineMs;
  state.counters["ratio_to_decode"] = baselineMs > 0 ? ms / baselineMs : 0.0;
  state.counters["share_of_budget"] = ms / budgetMs;
}

void BM_SegmentRefill(benchmark::State& state) {
  host::TestSoundDevice device;
  COggPlayer player(&device, (Tunes().Path() + "/OGG/").c_str());
  player.Start();
  player.SetMode(COggPlayer::MODE_REPEAT);
  if (!player.Play(1)) {
    state.SkipWithError("the tune does not play");
    return;
  }
  double totalMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    device.LastStream()->Pass(1);
    player.Poll();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  Report(state, totalMs / static_cast<double>(state.iterations()), DecodeOnlyMs(COggPlayer::SEGMENT_SIZE), 3.0);
}
BENCHMARK(BM_SegmentRefill)->Unit(benchmark::kMillisecond);

void BM_FirstFill(benchmark::State& state) {
  host::TestSoundDevice device;
  COggPlayer player(&device, (Tunes().Path() + "/OGG/").c_str());
  player.Start();
  double totalMs = 0;
  for (auto _ : state) {
    player.ClearPlaylist();
    auto start = std::chrono::steady_clock::now();
    if (!player.Play(1)) state.SkipWithError("the tune does not play");
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  Report(state, totalMs / static_cast<double>(state.iterations()), DecodeOnlyMs(COggPlayer::BUFFER_SIZE), 40.0);
}
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
