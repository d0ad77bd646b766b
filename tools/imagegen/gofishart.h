// Go Fish's own pictures under water: the sea room and its overlay of weed
// ("gofishsea", "gofishoverlay"), a fish with its swim and turn cels
// ("gofishfish"), the book bottle whose cels carry the Go Fish sign
// ("gofishbottle"), the chat balloon ("gofishballoon"), the mark on the
// asked player's cards ("gofishmark"), rising bubbles ("gofishbubbles"), the
// starfish ("gofishstarfish") and the crab walking and digging in
// ("gofishcrab").
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawGoFishSea(const Recipe& recipe);
Loops DrawGoFishOverlay(const Recipe& recipe);
Loops DrawGoFishFish(const Recipe& recipe);
Loops DrawGoFishBottle(const Recipe& recipe);
Loops DrawGoFishBalloon(const Recipe& recipe);
Loops DrawGoFishMark(const Recipe& recipe);
Loops DrawGoFishBubbles(const Recipe& recipe);
Loops DrawGoFishStarfish(const Recipe& recipe);
Loops DrawGoFishCrab(const Recipe& recipe);

}  // namespace imagegen
