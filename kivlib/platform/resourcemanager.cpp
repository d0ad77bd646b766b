#include "kivlib/platform/resourcemanager.h"

#include "kivlib/platform/application.h"

ResourceManager::ResourceManager() {
  if (gApp && gApp->m_poResourceManagers) gApp->m_poResourceManagers->Add(this);
}

ResourceManager::~ResourceManager() {
  if (gApp && gApp->m_poResourceManagers) gApp->m_poResourceManagers->Remove(this);
}

bool ResourceManager::OpenArchives() { return true; }

void ResourceManager::Purge(int64_t) {}
