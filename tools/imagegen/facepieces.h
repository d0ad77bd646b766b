// The face creator's pieces: each picture one layer of one kind of piece,
// drawn inside the face's box of 100 by 84 pixels and placed there by its
// cel offsets, so a face is put together by drawing the pieces at one
// corner.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

// facepiece keys: part= torso, clothing, head, eye, hair, nose, mouth, brow,
// beard or glasses; style=N (the shape within the part); layer=0..2 for the
// parts drawn in several layers (eyes: lashes, iris, white; nose: tip,
// nostrils, bridge; mouth: lips, teeth, inside; brows: hair, highlight,
// shadow); side=l or r for eyes and brows; colour= for clothing, irises,
// hair, lips, brows, beards and frames; torso=0..3 (the torso a clothing
// fits; a torso's own shape); jaw=0..3 for a head (how far the chin drops);
// cels=N for glasses (more than one makes them glint).
// Cels: torsos and heads 0 to 3 in the four skin tones (a torso's and the
// still head's cel 4 the shadow drawn behind); eyes 0 to 4 (open, half
// shut, shut, glancing, looking up); mouths and beards 0 to 14 (the mouth
// shapes of the figures); brows 0 to 2 (at rest, raised, frowning); hair 0
// the front and 1 the back; everything else one cel.
Loops DrawFacePiece(const Recipe& recipe);

}  // namespace imagegen
