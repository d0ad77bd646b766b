// The least deadwood of up to eleven Gin cards, found on its own by dynamic
// programming over subsets and not by the rules' grouping search: the tests
// check the search against it, and the benchmark times the two side by side.
#pragma once

#include <vector>

#include "Card/card.h"

int SolveGinDeadwood(const std::vector<CardCode>& cards);
