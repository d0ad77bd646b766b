/*
 * Loads one resource's bytes into a malloc block that the object owns and frees. A resource goes
 * by number or by name: loose files are tried first, then, for numbers only, the manager's
 * archives in order. Failure leaves the data pointer null and is logged, not thrown, so users have
 * to check for it. Other code can hang its own pointers on a resource through the attached slots,
 * each with a flag saying whether the destructor frees it.
 */
#include "kivlib/platform/resource.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivlib/platform/application.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/services.h"
#include "kivlib/platform/soundmanager.h"

Resource::Resource(ResourceType type, int32_t number, ResourceManager* manager)
    : m_nType(type), m_nNumber(number), m_poManager(manager) {
  Load();
}

Resource::Resource(ResourceType type, const char* name, ResourceManager* manager)
    : m_nType(type), m_nNumber(0), m_szName(name ? std::string(name).substr(0, 255) : std::string()),
      m_poManager(manager) {
  Load();
}

// Copies the caller's bytes, so the caller keeps its own block. Number 0 makes a blank resource
// and reports nothing.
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
  if (!m_pData && !g_bListResources) ReportFailure();
}

Resource::~Resource() {
  std::free(m_pData);
  for (auto& slot : m_aAttached) {
    // Slots that are not owned belong to whoever attached them and are only forgotten here.
    if (slot.owned) std::free(slot.pointer);
    slot = Attached{};
  }
}

namespace {

// The four characters of a type, low byte first, for the log lines.
struct TypeText {
  explicit TypeText(ResourceType type)
      : c0(static_cast<char>(type & 0xFF)), c1(static_cast<char>(type >> 8 & 0xFF)),
        c2(static_cast<char>(type >> 16 & 0xFF)), c3(static_cast<char>(type >> 24 & 0xFF)) {}
  char c0, c1, c2, c3;
};

// Keeps streamed music fed while a long load holds up the frame loop.
void StepSound() {
  if (gApp && gApp->m_poSoundManager) gApp->m_poSoundManager->Doit();
}

}  // namespace

void Resource::Load() {
  for (auto& slot : m_aAttached) slot = Attached{};
  std::free(m_pData);
  m_pData = nullptr;
  m_nSize = 0;
  // Without a manager of its own the resource uses the application's; with neither, only loose
  // files can be found.
  if (!m_poManager && gApp) m_poManager = gApp->m_poResourceManager;
  // No number and no name is a deliberate blank, not a failure.
  if (m_nNumber == 0 && m_szName.empty()) return;
  TypeText t(m_nType);

  StepSound();
  // Loose files come before the archives, so a file on disk replaces the packed entry of the same
  // number and type.
  if (!g_bLookInPrfsOnly) LoadLooseFile();
  if (!m_pData) {
    // Archive entries are looked up by type and number, so a named resource can come only from a
    // loose file.
    if (m_szName.empty()) {
      LoadFromArchives();
    } else if (g_bLookInPrfsOnly) {
      DebugPrintf("Cannot Find Resource %s.%c%c%c%c while looking in Prfs only!", m_szName.c_str(), t.c0, t.c1,
                  t.c2, t.c3);
    }
  }
  if (g_bListResources) DebugPrintf("\r\n");
  // With listing on, the search steps have already logged the miss.
  if (!m_pData && !g_bListResources) ReportFailure();
}

void Resource::ReportFailure() const {
  TypeText t(m_nType);
  if (m_szName.empty()) {
    DebugPrintf("Resource %d.%c%c%c%c failed to load!\r\n", m_nNumber, t.c0, t.c1, t.c2, t.c3);
  } else {
    DebugPrintf("Resource %s.%c%c%c%c failed to load!\r\n", m_szName.c_str(), t.c0, t.c1, t.c2, t.c3);
  }
}

// Stores the block without freeing an earlier one, so it must be called only while m_pData is
// null, as Load arranges. Gives false, with the members unchanged, when the file cannot be opened
// or held.
bool Resource::ReadFile(const std::string& path) {
  FILE* file = DataFileOpen(path.c_str());
  if (!file) return false;
  int64_t length = GetOpenFileLength(file);
  // The size is kept in 32 bits, so a longer file is refused before the cast could cut its length.
  if (length < 0 || length > INT32_MAX) {
    Assert("numOfBytes <= INT32_MAX", __FILE__, __LINE__);
    FileClose(file);
    return false;
  }
  int32_t numOfBytes = static_cast<int32_t>(length);
  // malloc(0) may give null, which would look like a failed load; one byte lets an empty file
  // count as found, with size 0.
  uint8_t* block = static_cast<uint8_t*>(std::malloc(numOfBytes > 0 ? numOfBytes : 1));
  if (!block) {
    FileClose(file);
    return false;
  }
  int32_t iNumRead = static_cast<int32_t>(std::fread(block, 1, numOfBytes, file));
  // A file that shrank while being read keeps the bytes that were read.
  if (iNumRead != numOfBytes) Assert("iNumRead == numOfBytes", __FILE__, __LINE__);
  FileClose(file);
  m_pData = block;
  m_nSize = iNumRead;
  if (g_bListResources) DebugPrintf("Resource %s loaded.  ", path.c_str());
  return true;
}

// A TEX resource whose development pictures (TGA files) are present is built
// from them: their bytes are taken instead of the packed picture, and the
// sprite builds itself from the files.
bool Resource::LoadDevelopmentPicture() {
  std::string candidates[2];
  if (m_szName.empty()) {
    candidates[0] = "debug\\" + std::to_string(m_nNumber) + "-l0c0.tga";
    candidates[1] = "debug\\" + std::to_string(m_nNumber) + ".tga";
  } else {
    size_t slash = m_szName.find_last_of("\\/");
    size_t dot = m_szName.find_last_of('.');
    // A dot counts only after the last slash: "pics\card.tga" tries "pics\card-l0c0.tga" first,
    // while in "set.1\card" the dot belongs to the folder and the suffix goes at the end.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    candidates[0] = hasExtension ? m_szName.substr(0, dot) + "-l0c0" + m_szName.substr(dot) : m_szName + "-l0c0";
    candidates[1] = m_szName;
  }
  for (std::string& path : candidates) {
    NormalizePath(path);
    if (ReadFile(path)) return true;
  }
  return false;
}

bool Resource::LoadLooseFile() {
  if (m_nType == RT_TEX && LoadDevelopmentPicture()) return true;
  TypeText t(m_nType);
  const char* name = m_szName.c_str();
  char path[1024];
  // The folder list ends at the first null. In each folder the plain file is tried before the one
  // under "optional", and the first that reads wins: number 120 of type ABCD in "data" tries
  // "data\120.ABCD", then "data\optional\120.ABCD".
  for (int i = 0; const char* folder = GetResourceFolder(i); ++i) {
    for (int optional = 0; optional < 2; ++optional) {
      const char* sub = optional ? "optional\\" : "";
      if (m_szName.empty()) {
        std::snprintf(path, sizeof path, "%s%c%s%d.%c%c%c%c", folder, '\\', sub, m_nNumber, t.c0, t.c1, t.c2, t.c3);
      } else {
        std::snprintf(path, sizeof path, "%s%c%s%s.%c%c%c%c", folder, '\\', sub, name, t.c0, t.c1, t.c2, t.c3);
      }
      std::string normalized = path;
      // A folder that already ends in a backslash gives a doubled one above, which this reduces to
      // one.
      NormalizePath(normalized);
      if (ReadFile(normalized)) return true;
    }
  }
  if (g_bListResources) DebugPrintf("Resource %d.%c%c%c%c not found!  ", m_nNumber, t.c0, t.c1, t.c2, t.c3);
  return false;
}

// Asks the archives in the manager's order, so an entry in an earlier archive hides the same one
// in a later archive.
bool Resource::LoadFromArchives() {
  TypeText t(m_nType);
  if (m_poManager) {
    for (int32_t i = 0; i < m_poManager->GetArchiveCount(); ++i) {
      PRF* archive = m_poManager->GetArchive(i);
      uint8_t* data = nullptr;
      int32_t size = 0;
      if (archive->LoadEntry(m_nType, m_nNumber, &data, &size)) {
        // The resource takes over the block and later releases it with std::free, so LoadEntry has
        // to allocate it with malloc.
        m_pData = data;
        m_nSize = size;
        if (g_bListResources) {
          DebugPrintf("Resource %d.%c%c%c%c loaded from %s", m_nNumber, t.c0, t.c1, t.c2, t.c3,
                      archive->GetPath().c_str());
        }
        return true;
      }
      // Music is fed after each miss, because a search through several archives can take long.
      StepSound();
    }
  }
  if (g_bListResources) DebugPrintf("Resource %d.%c%c%c%c not found in .prf!", m_nNumber, t.c0, t.c1, t.c2, t.c3);
  return false;
}

// Puts a pointer, or a malloc copy of length bytes, into a slot. An owned pointer must come from
// malloc, because it is released with std::free.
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
  // The old block is freed only after the copy is made, so a failed copy leaves the slot as it was
  // and the new data may be copied out of the old block.
  if (slot.pointer && slot.owned) std::free(slot.pointer);
  slot.pointer = block;
  slot.owned = owned;
  return true;
}

// The slot keeps the pointer; an owned one is valid only until the slot is replaced or freed or
// the resource is destroyed.
void* Resource::GetAttachedData(int index) const {
  if (index < 0 || index >= ATTACHED_SLOTS) return nullptr;
  return m_aAttached[index].pointer;
}

// Empties the slot without freeing, even when it was owned, so the caller has to hold the pointer
// already if it is to be released.
bool Resource::ClearAttachedData(int index) {
  if (index < 0 || index >= ATTACHED_SLOTS || !m_aAttached[index].pointer) return false;
  m_aAttached[index] = Attached{};
  return true;
}

// Frees whether or not the slot is marked as owned, so it must be used only on malloc blocks that
// nobody else will free.
bool Resource::FreeAttachedData(int index) {
  if (index < 0 || index >= ATTACHED_SLOTS || !m_aAttached[index].pointer) return false;
  std::free(m_aAttached[index].pointer);
  m_aAttached[index] = Attached{};
  return true;
}
