// The main screen's picture of each game: a miniature of the game's table,
// drawn with the real card faces on the game's own felt, and the game's name
// in one type size below it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/imagegen/art.h"

namespace imagegen {

// The upright card faces of one face set (a TEX picture of 54 cels: clubs,
// diamonds, hearts, spades, each two to ace, then the two jokers).
class CardFaces {
 public:
  static constexpr int32_t kWidth = 75;
  static constexpr int32_t kHeight = 113;
  static constexpr int32_t kCels = 54;

  // False, with the reason, when the file is missing or is no face set.
  bool Load(const std::string& path, std::string& error);
  bool Loaded() const { return !m_aCels.empty(); }
  // The colour (0xAARRGGBB, not premultiplied) at a point of a cel in card
  // pixels, blended between the four nearest pixels; clear outside.
  Colour Sample(int32_t cel, double u, double v) const;
  // The cel of a card written as rank and suit ("QS", "TH", "2C"), "JR" and
  // "JB" for the red and black jokers; -1 for anything else.
  static int32_t CelOf(const std::string& code);

 private:
  std::vector<std::vector<uint32_t>> m_aCels;  // premultiplied 0xAARRGGBB
};

// The "navbutton" kind: the button in its four states (loop 0), then the
// tiles for the middle and the rest of the strip (loops 1 and 2). A recipe
// with scene= draws that game's table, which needs the faces.
Loops DrawGameTile(const Recipe& recipe, const CardFaces* faces);

// The one type size of every name, and the widest a name may be so that
// both neighbours' names stand clear of each other and of the arrows.
inline constexpr double kTileNameSize = 16;
inline constexpr double kTileNameRoom = 140;

}  // namespace imagegen
