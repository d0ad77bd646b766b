#include "tools/imagegen/pinochleart.h"

#include <string>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

Loops DrawPinochleMeldTiles(const Recipe& r) {
  const auto [w, h] = r.Size("size", {46, 26});
  static const char* const kSuits[4] = {"club", "diamond", "heart", "spade"};
  static const char* const kRanks[4] = {"A", "K", "Q", "J"};
  static const char* const kKinds[5] = {"Run", "Marriage", "Around", "Pinochle", "Dix"};
  const Colour ink = Rgb(0x1B2A49);
  std::vector<CelPicture> cels;
  // The kind's word runs whole along the plate's foot; the suit or rank
  // laid over it stands above on the left, a doubling's mark on the right.
  for (int cel = 0; cel < 16; ++cel)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double mark = ch * 0.44;
      const double markY = ch * 0.32;
      if (cel < 4) {
        DrawIcon(c, kSuits[cel], cw * 0.3, markY, mark, Solid(cel == 1 || cel == 2 ? Rgb(0xC0262D) : ink));
      } else if (cel < 8) {
        c.Text(kRanks[cel - 4], cw * 0.3, markY + mark * 0.36, mark, Solid(ink));
      } else if (cel < 13) {
        c.Draw(RoundRect(0.5, 0.5, cw - 0.5, ch - 0.5, 4), Solid(Rgb(0xF4E7C4)));
        c.Draw(RoundFrame(0.5, 0.5, cw - 0.5, ch - 0.5, 4, 1.0), Argb(160, 0x5A, 0x44, 0x1E));
        const std::string word = kKinds[cel - 8];
        double size = ch * 0.34;
        const double room = cw - 5;
        if (c.TextWidth(word, size) > room) size *= room / c.TextWidth(word, size);
        // The pinochle's plate has no mark over it: its word stands in the
        // middle.
        const double baseline = cel == 11 ? ch / 2 + size * 0.36 : ch - 3.5;
        c.Text(word, cw / 2, baseline, size, Solid(ink));
      } else {
        const std::string text = "x" + std::to_string(cel - 11);
        c.Text(text, cw - ch * 0.42, markY + ch * 0.12, ch * 0.34, Solid(Rgb(0xC0262D)));
      }
    }));
  return {cels};
}

}  // namespace imagegen
