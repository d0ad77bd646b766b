// Resources found by number and type in loose folders and archives.
#pragma once

#include "kivlib/platform/object.h"

class ResourceManager : public Object {
 public:
  ResourceManager();
  ~ResourceManager() override;
  bool OpenArchives();
  void Purge(int64_t limit);
};
