// The room every card game's room derives from, and the main navigation too.
#pragma once

#include "shell/room.h"

class CardRoom : public Room {
 public:
  CardRoom();
  ~CardRoom() override;

  // A card table is never idle: a new game or a tutorial asks first.
  bool IsIdle() override;

  // Brings the tutorial panel in line with the shell's panel-open flag; the
  // room calls it when a tutorial starts or ends.
  void UpdateTutorialDialog() override;
};

// The current room when a game's descriptor made it and it is a card room;
// null in every other room (the card-games shell's room factory sets it).
extern CardRoom* cardRoom;
