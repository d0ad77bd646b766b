// The small file layer of the bonus program: a cache of whole numbered data
// files "Data%d.dat", whole files with a NUL after them, the scrambled
// profile files, and handing a document or address to the desktop.
#pragma once

#include <cstdint>
#include <cstdio>
#include <new>

#include "host/writefailure.h"

struct DataFileEntry {
  int32_t number;
  uint8_t* buffer;  // the whole file and one spare byte; owned
  char* folder;     // owned copy, or null for the current folder
};

class CDataFileCache {
 public:
  explicit CDataFileCache(int32_t capacity);
  // A new cache with room for capacity files, none held; null without memory.
  static CDataFileCache* Create(int32_t capacity) { return new (std::nothrow) CDataFileCache(capacity); }
  ~CDataFileCache();
  CDataFileCache(const CDataFileCache&) = delete;
  CDataFileCache& operator=(const CDataFileCache&) = delete;

  // The bytes of "%s/Data%d.dat" (or "Data%d.dat" without a folder), held
  // until unloaded; null when the cache is full, the file is already held,
  // missing, empty or unreadable.
  uint8_t* Load(int32_t number, int32_t* size, const char* folder);
  void Unload(int32_t number, const char* folder);
  // A null folder matches an entry of the number from any folder.
  int IsLoaded(int32_t number, const char* folder) const;
  int32_t GetCount() const { return m_nCount; }
  const DataFileEntry& EntryAt(int32_t i) const { return m_pEntries[i]; }

 private:
  int32_t Find(int32_t number, const char* folder) const;

  DataFileEntry* m_pEntries;
  int32_t m_nCapacity;
  int32_t m_nCount = 0;
};

// The whole file and a NUL after it (free with delete[]); null when it does
// not open or holds nothing. size (may be null) gets the file's length
// whenever it opened.
char* LoadFile(const char* name, int32_t* size);
// 1 when all n bytes were read.
int ReadBytes(FILE* file, void* buffer, int32_t n);

// Profile files "%s/%08d.bin" of the folder (or "%08d.bin"): the caller's
// block byte for byte, rolled with an 8-bit key whose start depends on the
// number. Writing goes through a temporary file: on failure the old file
// stays as it was, and failure (when given) says why. 1 when all size bytes
// were written or read.
int WriteProfileFile(int32_t number, const void* block, int32_t size, const char* folder,
                     host::WriteFailure* failure = nullptr);
int ReadProfileFile(int32_t number, void* block, int32_t size, const char* folder);

// Opens an http or https address, or a document that exists, with the
// desktop's program for it; anything else is refused.
void OpenWithShell(const char* nameOrAddress);
