// The small game image pack of the tests is the automatic player's.
#pragma once

#include "tools/selvotool/cardpack.h"
