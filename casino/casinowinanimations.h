// Pellor Casino's sixteen win animations for its 640 by 480 table: the
// shared win animation plays them once the casino shell has given them.
#pragma once

#include "shell/winanimation.h"

constexpr int CASINO_WIN_ANIMATIONS = 16;

const WinAnimationSet& CasinoWinAnimations();
