/*
 * Keeps the global tables of archive folders, resource folders and archive names, and the manager
 * that opens archives from them and caches resources. OpenArchives tries each name in each folder,
 * so the tables must be filled before it runs. GetResource and GetResourceByName return the cached
 * resource or build one, and count a use; ReleaseResource takes one use off but leaves the
 * resource cached until Purge wants the memory. Missing data files are reported here too, once per
 * name.
 */
#include "kivlib/platform/resourcemanager.h"

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "kivlib/platform/application.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/services.h"

namespace {

// A search table: the entries in use come first; an empty one ends the list.
struct SearchTable {
  std::string entries[SEARCH_TABLE_SIZE];

  // Stops at the first empty entry, so the entries in use stay packed at the front. With unique
  // set, a text already present is met before that and left as it is; a full table asserts and
  // drops the text.
  void Add(const char* text, bool unique) {
    if (!text || !text[0]) return;
    for (auto& entry : entries) {
      if (entry.empty()) {
        entry = text;
        return;
      }
      if (unique && entry == text) return;
    }
    Assert("false", __FILE__, __LINE__);
  }
  void Clear() {
    for (auto& entry : entries) entry.clear();
  }
  // The pointer leads into the table's own string, so it holds only until the table is cleared.
  const char* At(int index) const {
    if (index < 0 || index >= SEARCH_TABLE_SIZE || entries[index].empty()) return nullptr;
    return entries[index].c_str();
  }
};

SearchTable g_archiveFolders;
SearchTable g_resourceFolders;
SearchTable g_archiveNames;

}  // namespace

void AddArchiveFolder(const char* folder) { g_archiveFolders.Add(folder, false); }
void AddResourceFolder(const char* folder) { g_resourceFolders.Add(folder, false); }
void AddArchiveName(const char* name) { g_archiveNames.Add(name, true); }
void ClearArchiveFolders() { g_archiveFolders.Clear(); }
void ClearResourceFolders() { g_resourceFolders.Clear(); }
void ClearArchiveNames() { g_archiveNames.Clear(); }
const char* GetArchiveFolder(int index) { return g_archiveFolders.At(index); }
const char* GetResourceFolder(int index) { return g_resourceFolders.At(index); }
const char* GetArchiveName(int index) { return g_archiveNames.At(index); }

namespace {
MissingDataHandler g_missingDataHandler = nullptr;
std::set<std::string> g_reportedMissingData;
}  // namespace

void SetMissingDataHandler(MissingDataHandler handler) { g_missingDataHandler = handler; }

void ReportMissingData(const char* fileName) {
  if (!fileName || !fileName[0]) return;
  // The name is recorded before the handler runs, so a handler that reports the same file again
  // goes no deeper.
  if (!g_reportedMissingData.insert(fileName).second) return;
  DebugPrintf(">>> missing or damaged data file %s: going on without it\n", fileName);
  if (g_missingDataHandler) g_missingDataHandler(fileName);
}

void ClearMissingDataReports() { g_reportedMissingData.clear(); }

// ---------------------------------------------------------------------------
ResourceNode::~ResourceNode() { delete m_poResource; }

ResourceManager::ResourceManager() {
  if (gApp && gApp->m_poResourceManagers) gApp->m_poResourceManagers->Add(this);
  // A virtual call in a constructor runs this class's version, even while a derived manager is
  // being built.
  OpenArchives();
}

// The two lists delete the cached resources and the archives.
ResourceManager::~ResourceManager() {
  if (gApp && gApp->m_poResourceManagers) gApp->m_poResourceManagers->Remove(this);
}

bool ResourceManager::OpenArchives() {
  for (int f = 0; const char* folderEntry = GetArchiveFolder(f); ++f) {
    std::string folder = folderEntry;
    AddTrailingBackslash(folder);
    for (int n = 0; const char* name = GetArchiveName(n); ++n) {
      std::string path = folder + name;
      // Every start step that adds names opens the archives again: one
      // already open is kept, and a new one is opened once.
      bool open = false;
      for (int32_t i = 0; i < m_oArchives.Count() && !open; ++i) open = GetArchive(i)->GetPath() == path;
      if (open) continue;
      PRF* archive = new PRF;
      archive->Open(path.c_str(), "rb");
      // HasFile decides, not the result of Open: an archive that has its file but is not open
      // stays listed, and FindArchive falls back on it.
      if (!archive->HasFile()) {
        delete archive;
        continue;
      }
      m_oArchives.AddFirst(archive);
      if (g_bListPrfsFound) DebugPrintf("Found %s\r\n", path.c_str());
    }
  }
  return true;
}

PRF* ResourceManager::GetArchive(int32_t index) const { return static_cast<PRF*>(m_oArchives.At(index)); }

PRF* ResourceManager::FindArchive(const char* fileName) const {
  if (!fileName || !fileName[0]) return nullptr;
  const size_t n = std::strlen(fileName);
  // The path's last part is the name.
  auto named = [&](const std::string& path) {
    if (path.size() < n) return false;
    // For "a.prf" the path "data\a.prf" gives start 5 with a separator before it and matches;
    // "xa.prf" gives start 1 after an x and does not.
    const size_t start = path.size() - n;
    if (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') return false;
    for (size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(path[start + i])) !=
          std::tolower(static_cast<unsigned char>(fileName[i])))
        return false;
    }
    return true;
  };
  PRF* found = nullptr;
  for (int32_t i = 0; i < m_oArchives.Count(); ++i) {
    PRF* archive = GetArchive(i);
    if (!named(archive->GetPath())) continue;
    if (archive->IsOpen()) return archive;
    if (!found) found = archive;
  }
  return found;
}

ResourceNode* ResourceManager::Cache(Resource* resource) {
  ResourceNode* node = new ResourceNode(resource);
  // The first use belongs to the caller that had the resource built or added.
  node->m_nUseCount = 1;
  m_oCache.Add(node);
  return node;
}

// Images are built as sprites, every other type as plain resources.
template <class Key>
Resource* ResourceManager::Build(ResourceType type, Key key) {
  // GetData is not tested here, so a resource without bytes is cached as well and handed out
  // again; callers must test it themselves.
  Resource* resource = type == RT_TEX ? new TSprite(type, key, this) : new Resource(type, key, this);
  return Cache(resource)->m_poResource;
}

Resource* ResourceManager::GetResource(ResourceType type, int32_t number) {
  ResourceNode* node = FindByNumber(type, number);
  if (!node) return Build(type, number);
  ++node->m_nUseCount;
  return node->m_poResource;
}

Resource* ResourceManager::GetResourceByName(ResourceType type, const char* name) {
  ResourceNode* node = FindByName(type, name);
  if (!node) return Build(type, name);
  ++node->m_nUseCount;
  return node->m_poResource;
}

// A resource already cached is not cached twice; it gains a use instead.
void ResourceManager::AddResource(Resource* resource) {
  if (!resource) return;
  if (ResourceNode* node = FindNode(resource)) {
    ++node->m_nUseCount;
    return;
  }
  Cache(resource);
}

void ResourceManager::ReleaseResource(Resource* resource) {
  ResourceNode* node = FindNode(resource);
  if (!node) {
    DebugPrintf("Freeing an invalid resource!\n");
    return;
  }
  // At zero the resource stays cached: the next GetResource takes it without loading, and Purge
  // may delete it.
  if (node->m_nUseCount > 0) --node->m_nUseCount;
}

void ResourceManager::FreeResource(Resource* resource) {
  ResourceNode* node = FindNode(resource);
  if (!node) return;
  // The node goes whatever its use count says, so no other holder may use the resource afterwards.
  // It leaves the list first, which would otherwise keep a pointer to a deleted node.
  m_oCache.Remove(node);
  delete node;
}

void ResourceManager::PreloadResource(ResourceType type, int32_t number) {
  // Taking and releasing one use leaves a newly loaded resource cached with count 0, and the count
  // of one already cached unchanged.
  ReleaseResource(GetResource(type, number));
}

void ResourceManager::Purge(int64_t level) {
  while (GetEngineBytesInUse() > level) {
    ResourceNode* unused = nullptr;
    // Each pass deletes the first unused resource and then measures the memory again, so no more
    // is dropped than level asks for. Resources in use are not touched, and the total can
    // therefore stay above level.
    for (int32_t i = 0; i < m_oCache.Count() && !unused; ++i) {
      auto* node = static_cast<ResourceNode*>(m_oCache.At(i));
      if (node->m_nUseCount == 0) unused = node;
    }
    if (!unused) return;
    if (level != 0) DebugPrintf("Purging a resource.\n");
    m_oCache.Remove(unused);
    delete unused;
  }
}

ResourceNode* ResourceManager::FindByNumber(ResourceType type, int32_t number) {
  for (int32_t i = 0; i < m_oCache.Count(); ++i) {
    auto* node = static_cast<ResourceNode*>(m_oCache.At(i));
    Resource* r = node->m_poResource;
    if (r->GetType() == type && r->GetNumber() == number) return node;
  }
  return nullptr;
}

ResourceNode* ResourceManager::FindByName(ResourceType type, const char* name) {
  if (!name) return nullptr;
  for (int32_t i = 0; i < m_oCache.Count(); ++i) {
    auto* node = static_cast<ResourceNode*>(m_oCache.At(i));
    Resource* r = node->m_poResource;
    // Names must match in case here, unlike in FindArchive.
    if (r->GetType() == type && r->GetName() == name) return node;
  }
  return nullptr;
}

ResourceNode* ResourceManager::FindNode(Resource* resource) {
  if (!resource) return nullptr;
  for (int32_t i = 0; i < m_oCache.Count(); ++i) {
    auto* node = static_cast<ResourceNode*>(m_oCache.At(i));
    if (node->m_poResource == resource) return node;
  }
  return nullptr;
}
