// Room 1002, the credits: one tall picture of credits scrolls up over the
// credits background for as long as the player looks at it, coming back in
// from below the screen after it has left the top; a click or a key goes
// back to the start room.
#pragma once

#include "kivlib/kivscript.h"
#include "shell/room.h"

class CreditsRoom : public Room {
 public:
  // The window's title names the credits; the room's picture is the shell's
  // credits background.
  CreditsRoom();
  // The window's title loses the credits.
  ~CreditsRoom() override;

  void Init() override;
  // A mouse-up or key press that nothing took leaves for the start room.
  void HandleEvent(kivEvent& event) override;
  bool HasMenuBar() override;
  bool HasGameMenus() override;
};

// Moves the credits picture (view 0 of the main plane) up by the shell's
// step every time its delay has passed.
class CreditsRoomScript : public kivScript {
 public:
  void DoState() override;

  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }

 private:
  // Moves the picture to the current place and steps on; true when the
  // picture has left the top and starts again from below.
  bool Step();

  int m_nX = 0;
  int m_nY = 0;
};

// The id of the credits picture on the main plane.
constexpr int CREDITS_VIEW_ID = 0;
