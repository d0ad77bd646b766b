// The seated opponents: a figure from the chest up, in cels that move the
// mouth and the eyes, and the figure's gestures, for the table's seats.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/imagegen/art.h"

namespace imagegen {

// The cels of a figure: 0 at rest, 1 to 14 the mouth shapes of the lips
// (closed, slight, wide, round, pursed, smile, mid, lip-on-teeth, tongue,
// tip, teeth, pushed, back, r), 15 to 20 the eyes (half shut, shut, looking
// left, right, up, brows raised) and, last, a clear cel: the layer the head
// rests in while the body shows the frames.
constexpr int FIGURE_CELS = 22;

// figure keys: size=WxH (100x84), skin=, hair=, shirt= colours, style= hair
// style (0 short, 1 long, 2 bald, 3 bun), glasses=1, beard=1, facing=1 or
// -1 (looking right or left), idles=N (the figure's N idle animations are
// written as "CDS " data at its number + k).
Loops DrawFigure(const Recipe& recipe);

// A person's ready-made portrait, with the figure's look keys: cel 0 at
// rest, 1 and 2 the blink, 3 and 4 glances left and right, 5 a word, 6 a
// smile, 7 raised brows, 8 a look up, and the clear cel last.
Loops DrawPortrait(const Recipe& recipe);

// gesture keys: figure=NUMBER (the figure recipe whose look it takes; its
// facing too unless facing= is given), pose= wave, laugh, shrug, wink,
// think, nod, glove, shock or pie, variants=N (the "CDS " data of variant k
// is written at the gesture's number + k). Six cels, the last one clear.
Loops DrawGesture(const Recipe& recipe, const RecipeBook& book);

// The "CDS " data a recipe writes beside its picture, by offset from its
// number: the idles of a figure, the variants of a gesture (cel and ticks
// pairs). None for other kinds.
std::vector<std::vector<uint8_t>> FigureMotions(const Recipe& recipe);

}  // namespace imagegen
