// What the X desktop offers that SDL does not say.
#pragma once

struct SDL_Window;

namespace host {

// Whether a window manager looks after the windows of the X display the
// environment names (its EWMH check window on the root, the test SDL makes
// too). True when that cannot be told: on another kind of display, or when
// the display does not answer.
bool XWindowManagerRunning();

// Sleeps up to timeoutMs on the X display connection of a window of ours
// until anything comes in on it. SDL's own wait reads the connection twice
// before it sleeps, and a frame loop that naps wakes many times a second
// with nothing to read. Came: something came, is already read and waiting,
// or the wait was cut short (a signal); NotX11: the window is on another
// kind of display, and nothing was waited for.
enum class DisplayWait { Came, TimedOut, NotX11 };
DisplayWait WaitOnX11Display(SDL_Window* window, int timeoutMs);

}  // namespace host
