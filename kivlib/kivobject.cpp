/*
 * Holds the root object's defaulted destructor, which adds no work.
 */
#include "kivlib/kivobject.h"

kivObject::~kivObject() = default;
