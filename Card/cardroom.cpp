#include "Card/cardroom.h"

CardRoom::CardRoom() = default;
CardRoom::~CardRoom() = default;

bool CardRoom::IsIdle() { return false; }

// No room has a tutorial panel yet.
void CardRoom::UpdateTutorialDialog() {}
