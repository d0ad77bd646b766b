// The solitaire chooser's picture of a variant: a miniature of the variant's
// table as it is dealt, from the places its recipe lists (every card with
// its side and face, the empty piles' outlines and the stock), drawn with
// plain card shapes on the table's felt.
#pragma once

#include "tools/imagegen/art.h"
#include "tools/imagegen/recipe.h"

namespace imagegen {

// The "soltable" kind. Keys: size (the picture), table (the window the
// places are measured in, default 800x600), card (a card's size there,
// default 75x113), felt (the cloth) or backdrop (the number of a background
// recipe whose colour the table wears), stock "x:y:count", places
// "x:y,..." and cards "x:y:code,..." bottom first, code "b" for a card face
// down, else rank and suit ("TH", "AS").
Loops DrawSolitaireTable(const Recipe& recipe, const RecipeBook& book);

}  // namespace imagegen
