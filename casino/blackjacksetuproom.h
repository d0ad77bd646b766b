// The casino's start room (3200000), where a player chooses a table. For now
// it shows its picture over the casino's background, plays the casino's
// music and the room's loop, and opens the sign-in while nobody plays.
#pragma once

#include "shell/room.h"

class BlackJackSetupRoom : public Room {
 public:
  static constexpr int32_t PICTURE = 5005;
  static constexpr int32_t LOOP = 3200003;

  void Init() override;
  int32_t GetBackgroundLoop() override { return LOOP; }
};
