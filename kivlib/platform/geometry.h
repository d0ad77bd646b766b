// Plain rectangles and points shared by every layer of the engine.
#pragma once

#include <cstdint>

// Left, top, right, bottom; right and bottom exclusive unless a routine says
// otherwise.
struct IntRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool operator==(const IntRect&) const = default;
};

struct kivPoint {
  int32_t x = 0, y = 0;
};
