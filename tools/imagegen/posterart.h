// A poster for the wall behind a portrait (decoritem shape=poster): a
// printed sheet in a thin white margin, its picture (scene=) over the
// colours colour= (top) and colour2= (bottom), and its caption= along the
// foot.
#pragma once

#include "tools/imagegen/canvas.h"
#include "tools/imagegen/recipe.h"

namespace imagegen {

// Scenes: baseball, football, basketball, golf, hockey (the ball or puck
// in play), hotrod, tiles, spiral, mountains, pinup, film, guitar, runner,
// santacat, road, peace.
void DrawPoster(Canvas& c, double w, double h, const Recipe& r);

}  // namespace imagegen
