// How long one music refill takes: decoding 262,144 bytes (about 1.5 s of
// 44,100 Hz stereo) of a generated song and handing them to OpenAL, as the
// frame step does when a stream's buffer has played out. The baseline is the
// decoding alone, measured in the same run.
#include <AL/al.h>
#include <AL/alut.h>
#include <benchmark/benchmark.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kivlib/platform/oggstream.h"
#include "tests/support/oggtone.h"
#include "tests/support/tempfolder.h"

namespace {

// A 30 s song with three tones and noise: its bit rate rises with the quality
// much as real music's does.
std::string WriteSong(const TempFolder& folder, float quality) {
  OggToneSpec spec;
  spec.seconds = 30.0;
  spec.quality = quality;
  spec.busy = true;
  std::string name = "song" + std::to_string(static_cast<int>(quality * 10)) + ".ogg";
  folder.Write(name, MakeOggTone(spec));
  return folder / name;
}

// Milliseconds to decode one block with vorbisfile alone, averaged.
double DecodeOnlyMs(const std::string& path) {
  OggVorbis_File vorbis;
  if (ov_fopen(path.c_str(), &vorbis) != 0) return 0.0;
  std::vector<char> area(ogg_stream::REFILL_SIZE);
  const int passes = 20;
  auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass) {
    int size = 0;
    while (size < ogg_stream::REFILL_SIZE) {
      int section = 0;
      long got = ov_read(&vorbis, area.data() + size, ogg_stream::REFILL_SIZE - size, 0, 2, 1, &section);
      if (got == 0) ov_time_seek(&vorbis, 0.0);
      if (got <= 0) continue;
      size += static_cast<int>(got);
    }
  }
  auto end = std::chrono::steady_clock::now();
  ov_clear(&vorbis);
  return std::chrono::duration<double, std::milli>(end - start).count() / passes;
}

// range(0): the encoder's quality × 10.
void BM_MusicRefill(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  TempFolder folder;
  const float quality = static_cast<float>(state.range(0)) / 10.0f;
  std::string path = WriteSong(folder, quality);
  double baselineMs = DecodeOnlyMs(path);
  if (!alutInit(nullptr, nullptr)) {
    state.SkipWithError("no OpenAL device");
    return;
  }
  ALuint source = 0, buffers[2] = {};
  alGenSources(1, &source);
  alGenBuffers(2, buffers);
  {
    ogg_stream stream(source, buffers[0], buffers[1]);
    std::string error;
    if (stream.open(path.c_str(), error) != 0) {
      state.SkipWithError(error.c_str());
    } else {
      stream.SetLoop(true);  // the song never runs out during the run
      auto start = std::chrono::steady_clock::now();
      for (auto _ : state) {
        if (!stream.Refill(buffers[0])) state.SkipWithError("refill failed");
      }
      auto end = std::chrono::steady_clock::now();
      double refillMs = std::chrono::duration<double, std::milli>(end - start).count() /
                        static_cast<double>(state.iterations() ? state.iterations() : 1);
      state.counters["kbit_per_s"] = static_cast<double>(std::filesystem::file_size(path)) * 8.0 / 30.0 / 1000.0;
      state.counters["refill_ms"] = refillMs;
      state.counters["decode_only_ms"] = baselineMs;
      state.counters["ratio_to_decode"] = baselineMs > 0 ? refillMs / baselineMs : 0.0;
      state.counters["share_of_4ms"] = refillMs / 4.0;
    }
  }
  alDeleteSources(1, &source);
  alDeleteBuffers(2, buffers);
  alutExit();
}
BENCHMARK(BM_MusicRefill)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
