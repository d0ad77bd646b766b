// What the X desktop offers that SDL does not say.
#pragma once

namespace host {

// Whether a window manager looks after the windows of the X display the
// environment names (its EWMH check window on the root, the test SDL makes
// too). True when that cannot be told: on another kind of display, or when
// the display does not answer.
bool XWindowManagerRunning();

}  // namespace host
