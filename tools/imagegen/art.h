// The kinds of pictures the generator draws, one drawing per kind, all in one
// look: green felt, parchment dialogs in wooden frames, gold accents, light
// buttons whose four cels show the normal, pressed, disabled and highlighted
// states.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/imagegen/recipe.h"

namespace imagegen {

// One cel: its pixels (bytes red, green, blue, alpha) and offsets.
struct CelPicture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::vector<uint32_t> pixels;
};
using Loops = std::vector<std::vector<CelPicture>>;

// A picture laid over a card face (75 x 113, or 113 x 75 turned for a side
// seat) made clear over the face's corner index, so that it never hides the
// card's rank and suit (Card/cardfaceindex.h).
void LeaveCardIndexClear(CelPicture& cel);

// Every recipe by number, for kinds that draw another recipe's picture.
using RecipeBook = std::map<int32_t, const Recipe*>;

class CardFaces;

// Draws the picture of a recipe; an unknown kind or a bad value ends the run
// with a message. The card faces are those the game tiles' tables show (null
// when none were given).
Loops DrawPicture(const Recipe& recipe, const RecipeBook& book, const CardFaces* faces);

}  // namespace imagegen
