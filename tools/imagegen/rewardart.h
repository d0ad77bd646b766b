// The reward notice's pictures (kind "rewardnotice"): the open notice, its
// button and swinging tag, the body, the list's background, the hover light
// and the opening and closing pictures, each placed by its cels' offsets in
// the table's lower right corner.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawRewardNotice(const Recipe& recipe);
Loops DrawDecorItem(const Recipe& recipe);

}  // namespace imagegen
