// The engine above the platform layer, as the platform layer sees it: the
// window hands it input and dirty rectangles and asks about the current room,
// the application asks whether a frame is due, the sound manager lets it stop
// the sounds its scripts wait on. The engine installs its link when its first
// shell or plane is made; without one these calls do nothing.
#pragma once

#include <cstdint>

#include "kivlib/platform/geometry.h"

class VWindow;

class EngineLink {
 public:
  virtual ~EngineLink() = default;

  // Input, in drawing coordinates (see the event builders in mainwindow.h).
  virtual void ResetInput() = 0;
  virtual void MouseMove(int x, int y) = 0;
  virtual void MouseButton(VWindow* window, int x, int y, int button, bool down) = 0;
  virtual void MouseWheel(VWindow* window, int x, int y, int delta) = 0;
  virtual void KeyDown(VWindow* window, int code, bool down, bool up) = 0;
  virtual void KeyChar(VWindow* window, int code, bool down, bool up) = 0;

  // A part of the window to draw again.
  virtual void AddDirtyRect(VWindow* window, const IntRect& rect) = 0;
  // True when the frame loop has run every tick up to the timer's and does
  // not run at full speed: nothing is due before the next tick.
  virtual bool IsWaitingForTick(uint32_t timerTicks) = 0;
  // How many ticks the loop may sleep from here (1: until the next tick);
  // messagesArrived tells that the player's messages were just handled.
  virtual int TicksToSleep(bool messagesArrived) = 0;
  // A game room is up: neither the intro movie nor the way out.
  virtual bool IsGameRoomActive() = 0;
  // The room's own full-screen menu command.
  virtual void PostToggleFullScreen() = 0;
  // The window's close request.
  virtual void RequestQuit() = 0;
  // Stops every sound through the engine shell, so a script waiting on one
  // goes on; false when there is no engine shell.
  virtual bool StopAllSounds() = 0;
};

void SetEngineLink(EngineLink* link);
EngineLink* GetEngineLink();
