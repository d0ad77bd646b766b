#include "Card/cardroom.h"

CardRoom::CardRoom() = default;
CardRoom::~CardRoom() = default;

// No room has a tutorial panel yet.
void CardRoom::UpdateTutorialDialog() {}
