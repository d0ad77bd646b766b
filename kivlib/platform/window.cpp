#include "kivlib/platform/window.h"

#include "host/host.h"

void DispatchHostMessage(const host::Message&) {}
