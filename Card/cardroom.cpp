#include "Card/cardroom.h"

CardRoom* cardRoom = nullptr;

CardRoom::CardRoom() = default;

CardRoom::~CardRoom() {
  if (cardRoom == this) cardRoom = nullptr;
}

bool CardRoom::IsIdle() { return false; }

// No room has a tutorial panel yet.
void CardRoom::UpdateTutorialDialog() {}
