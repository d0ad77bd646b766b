// Decoding an 800 x 600 4:2:0 picture with the bonus program's own decoder
// and with libjpeg-turbo (integer transform, plain chroma replication).
// Goal: ours under 20 ms and within 4 times libjpeg-turbo.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bonus/engine/jpegdecoder.h"
#include "tools/selvopack/jpegcodec.h"

namespace {

// Times two decoders on the same JPEG, which is made once from a gradient, a checkerboard and a
// little noise. Each benchmark fetches the picture before its timed loop, so encoding it is not
// measured. One loop pulls scanlines until the decoder returns nonzero; the other fills a whole
// pixel buffer in one call.
const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> jpeg = [] {
    std::vector<uint8_t> rgb(800 * 600 * 3);
    uint32_t noise = 1;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        noise = noise * 1103515245u + 12345u;
        uint8_t* p = &rgb[(static_cast<size_t>(y) * 800 + x) * 3];
        p[0] = static_cast<uint8_t>(x * 255 / 800);
        p[1] = static_cast<uint8_t>(y * 255 / 600);
        // The top four bits of the noise add 0 to 15 to a tile of 0 or 160, so the sum peaks at
        // 175 and fits a byte.
        p[2] = static_cast<uint8_t>(((x / 40 + y / 30) % 2) * 160 + (noise >> 28));
      }
    }
    return EncodeJpeg(rgb.data(), 800, 600, 3);
  }();
  return jpeg;
}

void BM_SelvoDecoder(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Picture();
  std::unique_ptr<CJpegDecoder> decoder(CJpegDecoder::Create());
  for (auto _ : state) {
    // A fresh stream each pass starts again at the first byte, while the decoder object is reused.
    CMemoryStream stream;
    stream.Set(static_cast<int32_t>(jpeg.size()), jpeg.data());
    decoder->Begin(&stream);
    const uint8_t* line;
    int32_t length;
    while (decoder->ReadScanline(&line, &length) == 0) benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_SelvoDecoder)->Unit(benchmark::kMillisecond);

void BM_LibjpegTurbo(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Picture();
  DecodedJpeg out;
  for (auto _ : state) {
    DecodeJpegReference(jpeg, &out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_LibjpegTurbo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
