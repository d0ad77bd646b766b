// The loaded form of a TEX image: loops of cels drawn into the frame buffer.
#pragma once

#include "kivlib/platform/resource.h"

class TSprite : public Resource {
 public:
  TSprite(ResourceType type, int32_t number, ResourceManager* manager = nullptr);
  TSprite(ResourceType type, const char* name, ResourceManager* manager = nullptr);
  TSprite(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager);
  ~TSprite() override;
};
