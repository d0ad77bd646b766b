// The rewards dialog's own pictures: its home page (kind "rewardshome": the
// dialog's parchment with the PellorBucks banner, and kind "homebutton":
// the three large illustrated buttons), the catalogue book's furniture
// (decoritem shapes slot, page, owned, frame, header, tabicon, spark and
// cribboard) and the name plates sold as decor (kind "decorplaque").
#pragma once

#include <string>

#include "tools/imagegen/art.h"
#include "tools/imagegen/canvas.h"

namespace imagegen {

// The dialog's picture: size=, title text=, tagline=.
Loops DrawRewardsHome(const Recipe& recipe);
// A home-page button's four state cels: picture= catalogue, ledger or
// checklist; text= its name, line= a short line under it.
Loops DrawHomeButton(const Recipe& recipe);
// A name plate: style= plain, wood, electric, skyline, jazz, stage,
// snowflake, diamonds, tiles, road, marquee, ribbon or metal, in colour=;
// lit=1 the brighter look shown while its player's turn blinks; marquee
// plates run their bulbs through cels=.
Loops DrawDecorPlaque(const Recipe& recipe);
// The catalogue book's pieces; false when the shape is none of them.
bool DrawBookShape(Canvas& c, double w, double h, const std::string& shape, const Recipe& r, int cel);

}  // namespace imagegen
