// The program's own icons, built into it from data/selvo/pictures/icons.txt.
#pragma once

#include "host/host.h"

constexpr int ICON_LARGE = 101;
constexpr int ICON_SMALL = 102;

// The icon of that number; an empty picture for any other number.
host::IconPicture ApplicationIcon(int number);
