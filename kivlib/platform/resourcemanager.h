// Resources found by number and type in loose folders and archives.
#pragma once

#include "kivlib/platform/object.h"
#include "kivlib/platform/resource.h"

class ResourceManager : public Object {
 public:
  ResourceManager();
  ~ResourceManager() override;
  bool OpenArchives();
  Resource* GetResource(ResourceType type, int32_t number);
  void ReleaseResource(Resource* resource);
  void Purge(int64_t limit);
};
