// Product names and files (see productnames.h), and what %g expands to.
#pragma once

#include "kivlib/platform/productnames.h"

// What %g expands to: the current room's status text, else the current game's
// name, else nothing.
const char* CurrentGameText();
