// The program's window: the frame buffer shown through a queue of dirty
// rectangles, and the translation of input into engine events.
#pragma once

#include "kivlib/platform/object.h"

class VWindow : public Object {
 public:
  ~VWindow() override = default;
};

namespace host {
struct Message;
}

// Hands one message of the host's queue to the window it belongs to.
void DispatchHostMessage(const host::Message& message);
