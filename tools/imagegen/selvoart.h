// The named pictures of Selvo Solitaire's image packs: cards of its own,
// pile places, pile numbers and the particle effects' stars, marks and
// palettes, in a warm seaside look. The card games' kinds (cardback,
// cardshadow, glow ...) may be named too; their first cel is the picture.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

// An unknown kind or a bad value ends the run with a message.
CelPicture DrawNamedPicture(const Recipe& recipe);

}  // namespace imagegen
