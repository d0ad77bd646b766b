// The room every card game's room derives from, and the main navigation too.
#pragma once

#include "kivlib/kivroom.h"

class CardRoom : public kivRoom {
 public:
  CardRoom();
  ~CardRoom() override;

  // Brings the tutorial panel in line with the shell's panel-open flag; the
  // room calls it when a tutorial starts or ends.
  virtual void UpdateTutorialDialog();
};
