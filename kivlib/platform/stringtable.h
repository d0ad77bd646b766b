// String tables: every text the player reads, found by its SID_ key.
#pragma once

#include "kivlib/platform/object.h"

class StringManager : public Object {
 public:
  static StringManager& Instance();
};
