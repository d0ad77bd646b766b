/*
 * Steps fixed-point channel values by a constant amount per entry, then rounds, caps and packs
 * each state into a table. The full ramp climbs from black and leaves its remaining entries to the
 * run towards white, which the other table uses alone.
 */
#include "bonus/engine/colourramp.h"

#include "bonus/engine/rect.h"

namespace {

constexpr int RAMP_ENTRIES = 255;

struct Channels {
  CFixed r, g, b;
};

Channels Split(uint32_t colour) {
  return {CFixed(static_cast<int>((colour >> 16) & 255)), CFixed(static_cast<int>((colour >> 8) & 255)),
          CFixed(static_cast<int>(colour & 255))};
}

int Capped(CFixed f) {
  int v = f.Round();
  return v >= 256 ? 255 : v;
}

uint32_t Pack(const Channels& c) {
  return static_cast<uint32_t>(Capped(c.r)) << 16 | static_cast<uint32_t>(Capped(c.g)) << 8 |
         static_cast<uint32_t>(Capped(c.b));
}

// Fills table[from..254] from start in steps of (255 - channel) / span.
void RunToWhite(const Channels& start, int from, int span, uint32_t* table) {
  CFixed full(255), width(span);
  Channels step{(full - start.r) / width, (full - start.g) / width, (full - start.b) / width};
  Channels acc = start;
  for (int j = from; j < RAMP_ENTRIES; ++j) {
    table[j] = Pack(acc);
    acc.r += step.r;
    acc.g += step.g;
    acc.b += step.b;
  }
}

}  // namespace

void MakeColourRamp(uint32_t colour, uint32_t* table) {
  Channels c = Split(colour);
  CFixed ten(10);
  // The average of the channels is the index that holds the colour itself: 0xFF0000 gives 2550 /
  // 30 = 85, so entries 0 to 84 climb from black.
  int n = ((c.r * ten + c.g * ten + c.b * ten) / CFixed(30)).Round();
  // Black averages 0, and the steps below divide by n.
  if (n == 0) n = 1;
  CFixed count(n);
  Channels step{c.r / count, c.g / count, c.b / count};
  Channels acc{CFixed(0), CFixed(0), CFixed(0)};
  for (int i = 0; i < n; ++i) {
    table[i] = Pack(acc);
    acc.r += step.r;
    acc.g += step.g;
    acc.b += step.b;
  }
  // White averages 255 and has filled the table by now; its span would be a divisor of 0.
  if (n < RAMP_ENTRIES) RunToWhite(c, n, 255 - n, table);
}

void MakeWhiteRamp(uint32_t colour, uint32_t* table) { RunToWhite(Split(colour), 0, 255, table); }
