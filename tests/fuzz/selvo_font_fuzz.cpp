// A glyph sheet made from arbitrary bytes (its width, height and
// transparency plane: the metrics table and the masks), then a fixed text
// measured and drawn at several places, with and without a clip. Nothing may
// be read outside the sheet nor written outside the target.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>

#include "bonus/engine/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > (1u << 16)) return 0;
  const int width = 1 + (data[0] | (data[1] & 1) << 8), height = 1 + (data[2] & 63);
  std::unique_ptr<CImage> sheet(CreateImage(static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 14, nullptr,
                                            nullptr));
  if (!sheet || !sheet->alpha) return 0;
  std::memset(sheet->alpha->data, 255, static_cast<size_t>(sheet->alpha->size));
  std::memcpy(sheet->alpha->data, data + 3, std::min<size_t>(size - 3, static_cast<size_t>(sheet->alpha->size)));
  std::unique_ptr<CImage> target(CreateImage(64, 32, 0, 0, nullptr, nullptr));
  std::memset(target->pixels->data, 0, static_cast<size_t>(target->pixels->size));
  const char* text = "Selvo! 0123 \x01\xFF~ the quick brown fox";
  const int firsts[] = {32, 0, 33};
  for (int first : firsts) {
    CFont font;
    font.Init(sheet.get(), 4, 255, static_cast<uint8_t>(first));
    volatile int16_t measured = font.GetTextWidth(text);
    (void)measured;
    const CRect clip(5, 3, 50, 20);
    const int places[][2] = {{0, 0}, {-7, 4}, {60, 30}, {10, -3}, {3, 28}};
    for (const auto& at : places) {
      font.DrawText(target.get(), at[0], at[1], text, 0x336699, 200, nullptr);
      font.DrawTextSolid(target.get(), at[0], at[1], text, 0xFFFFFF, &clip);
    }
  }
  return 0;
}
