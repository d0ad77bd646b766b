#include "kivlib/platform/sprite.h"

TSprite::TSprite(ResourceType type, int32_t number, ResourceManager* manager) : Resource(type, number, manager) {}

TSprite::TSprite(ResourceType type, const char* name, ResourceManager* manager) : Resource(type, name, manager) {}

TSprite::TSprite(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager)
    : Resource(type, number, bytes, size, manager) {}

TSprite::~TSprite() = default;
