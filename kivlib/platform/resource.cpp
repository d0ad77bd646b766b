#include "kivlib/platform/resource.h"

#include <cstdlib>
#include <cstring>

#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/util.h"

Resource::Resource(ResourceType type, int32_t number, ResourceManager* manager)
    : m_nType(type), m_nNumber(number), m_poManager(manager) {
  Load();
}

Resource::Resource(ResourceType type, const char* name, ResourceManager* manager)
    : m_nType(type), m_nNumber(0), m_szName(name ? std::string(name).substr(0, 255) : std::string()),
      m_poManager(manager) {
  Load();
}

Resource::Resource(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager)
    : m_nType(type), m_nNumber(number), m_poManager(manager) {
  if (number == 0) return;
  if (bytes && size > 0) {
    m_pData = static_cast<uint8_t*>(std::malloc(size));
    if (m_pData) {
      std::memcpy(m_pData, bytes, size);
      m_nSize = size;
    }
  }
  if (g_bListResources) DebugPrintf("Resource %i created.  ", number);
  if (!m_poManager && gApp) m_poManager = gApp->m_poResourceManager;
}

Resource::~Resource() {
  std::free(m_pData);
  for (auto& slot : m_aAttached) {
    if (slot.owned) std::free(slot.pointer);
    slot = Attached{};
  }
}

void Resource::Load() {
  for (auto& slot : m_aAttached) slot = Attached{};
  std::free(m_pData);
  m_pData = nullptr;
  m_nSize = 0;
  if (!m_poManager && gApp) m_poManager = gApp->m_poResourceManager;
  if (m_nNumber == 0 && m_szName.empty()) return;
  // Loose folders and archives are searched by the resource manager.
}

bool Resource::SetAttachedData(int index, void* pointer, bool copy, int32_t length, bool owned) {
  if (index < 0 || index >= ATTACHED_SLOTS) return false;
  void* block = pointer;
  if (copy) {
    if (length < 1) return false;
    block = std::malloc(length);
    if (!block) return false;
    std::memcpy(block, pointer, length);
  }
  Attached& slot = m_aAttached[index];
  if (slot.pointer && slot.owned) std::free(slot.pointer);
  slot.pointer = block;
  slot.owned = owned;
  return true;
}

void* Resource::GetAttachedData(int index) const {
  if (index < 0 || index >= ATTACHED_SLOTS) return nullptr;
  return m_aAttached[index].pointer;
}

bool Resource::ClearAttachedData(int index) {
  if (index < 0 || index >= ATTACHED_SLOTS || !m_aAttached[index].pointer) return false;
  m_aAttached[index] = Attached{};
  return true;
}

bool Resource::FreeAttachedData(int index) {
  if (index < 0 || index >= ATTACHED_SLOTS || !m_aAttached[index].pointer) return false;
  std::free(m_aAttached[index].pointer);
  m_aAttached[index] = Attached{};
  return true;
}
