// Feeds arbitrary bytes to the bonus program's JPEG decoder: it must end
// every picture with a result, give lines of the picture's width, and
// never give more lines than the picture has.
#include <cstdint>
#include <cstdlib>

#include "bonus/engine/jpegdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static CJpegDecoder* decoder = CJpegDecoder::Create();
  CMemoryStream stream;
  stream.Set(static_cast<int32_t>(size), data);
  if (decoder->Begin(&stream) != 0) {
    const uint8_t* line;
    int32_t length;
    if (decoder->ReadScanline(&line, &length) != -1) std::abort();
    return 0;
  }
  const int bytes = decoder->GetComponents() == 1 ? 1 : 4;
  const uint8_t* line;
  int32_t length;
  int lines = 0;
  int result;
  while ((result = decoder->ReadScanline(&line, &length)) == 0) {
    if (length != decoder->GetWidth() * bytes || ++lines > decoder->GetHeight()) std::abort();
    volatile uint8_t last = line[length - 1];
    (void)last;
  }
  if (result == 1 && lines != decoder->GetHeight()) std::abort();
  return 0;
}
