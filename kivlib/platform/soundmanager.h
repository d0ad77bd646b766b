// Sound effects on prioritised channels, and the music streams.
#pragma once

#include "kivlib/platform/object.h"

class VSoundManager : public Object {
 public:
  ~VSoundManager() override = default;
};
