/*
 * Defines the input event's destructor, which has nothing to release.
 */
#include "kivlib/kivevent.h"

kivEvent::~kivEvent() = default;
