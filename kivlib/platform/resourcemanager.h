// Resources found by number and type in loose folders and archives, loaded
// whole and cached with a use count.
#pragma once

#include <cstdint>

#include "kivlib/platform/object.h"
#include "kivlib/platform/resource.h"

class PRF;

// One cached resource (owned) and its use count.
class ResourceNode : public Object {
 public:
  explicit ResourceNode(Resource* resource) : m_poResource(resource) {}
  ~ResourceNode() override;
  ResourceNode(const ResourceNode&) = delete;
  ResourceNode& operator=(const ResourceNode&) = delete;

  Resource* m_poResource;
  int32_t m_nUseCount = 0;
};

class ResourceManager : public Object {
 public:
  ResourceManager();
  ~ResourceManager() override;

  // Opens every registered archive that exists and is not open yet; the
  // archive opened last is searched first.
  virtual bool OpenArchives();

  Resource* GetResource(ResourceType type, int32_t number);
  Resource* GetResourceByName(ResourceType type, const char* name);
  void AddResource(Resource* resource);
  void ReleaseResource(Resource* resource);
  void FreeResource(Resource* resource);
  void PreloadResource(ResourceType type, int32_t number);
  // Deletes unused resources while the engine's bytes in use exceed level.
  void Purge(int64_t level);

  ResourceNode* FindByNumber(ResourceType type, int32_t number);
  ResourceNode* FindByName(ResourceType type, const char* name);
  ResourceNode* FindNode(Resource* resource);

  // The open archives in search order.
  int32_t GetArchiveCount() const { return m_oArchives.Count(); }
  PRF* GetArchive(int32_t index) const;
  // The archive found under this file name (without regard to case) in any
  // archive folder, a sound one before a damaged one; none when no archive
  // of that name was found.
  PRF* FindArchive(const char* fileName) const;
  int32_t GetCachedCount() const { return m_oCache.Count(); }

 private:
  ResourceNode* Cache(Resource* resource);
  template <class Key>
  Resource* Build(ResourceType type, Key key);

  List m_oArchives;
  List m_oCache;
};

// The global search lists: fixed tables of 200 texts filled from the front.
constexpr int SEARCH_TABLE_SIZE = 200;
void AddArchiveFolder(const char* folder);
void AddResourceFolder(const char* folder);
void AddArchiveName(const char* name);
void ClearArchiveFolders();
void ClearResourceFolders();
void ClearArchiveNames();
// Entry index of a table; null past the last one.
const char* GetArchiveFolder(int index);
const char* GetResourceFolder(int index);
const char* GetArchiveName(int index);

// A data file met at its first use (a character's pack, a song) that is
// missing or cannot be read. The first report of each file name writes a log
// line and calls the handler, which the program above sets to tell the
// player; later reports of that name are quiet. Play goes on without it.
using MissingDataHandler = void (*)(const char* fileName);
void SetMissingDataHandler(MissingDataHandler handler);
void ReportMissingData(const char* fileName);
// Forgets which files were reported (a new run of the program, or a test).
void ClearMissingDataReports();
