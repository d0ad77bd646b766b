#include "tools/imagegen/pinochleart.h"

#include <string>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

Loops DrawPinochleMeldTiles(const Recipe& r) {
  const auto [w, h] = r.Size("size", {46, 26});
  static const char* const kSuits[4] = {"club", "diamond", "heart", "spade"};
  static const char* const kRanks[4] = {"A", "K", "Q", "J"};
  static const char* const kKinds[5] = {"Run", "Marr.", "Around", "Pinoc.", "Dix"};
  const Colour ink = Rgb(0x1B2A49);
  std::vector<CelPicture> cels;
  for (int cel = 0; cel < 16; ++cel)
    cels.push_back(Render(w, h, 4, [&](Canvas& c, double cw, double ch) {
      const double mark = ch * 0.62;
      if (cel < 4) {
        DrawIcon(c, kSuits[cel], ch * 0.42, ch / 2, mark, Solid(cel == 1 || cel == 2 ? Rgb(0xC0262D) : ink));
      } else if (cel < 8) {
        c.Text(kRanks[cel - 4], ch * 0.42, ch / 2 + mark * 0.36, mark, Solid(ink));
      } else if (cel < 13) {
        c.Draw(RoundRect(0.5, 0.5, cw - 0.5, ch - 0.5, 4), Solid(Rgb(0xF4E7C4)));
        c.Draw(RoundFrame(0.5, 0.5, cw - 0.5, ch - 0.5, 4, 1.0), Argb(160, 0x5A, 0x44, 0x1E));
        // The pinochle's plate has no mark on its left: its word is centred.
        const double x = cel == 11 ? cw / 2 : ch * 0.84 + (cw - ch * 0.84) / 2;
        c.Text(kKinds[cel - 8], x, ch / 2 + ch * 0.14, ch * 0.38, Solid(ink));
      } else {
        const std::string text = "x" + std::to_string(cel - 11);
        c.Text(text, cw - ch * 0.42, ch * 0.36, ch * 0.34, Solid(Rgb(0xC0262D)));
      }
    }));
  return {cels};
}

}  // namespace imagegen
