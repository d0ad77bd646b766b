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
