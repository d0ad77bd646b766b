// Resource archives: the native PRF format and ZIP-structured ".zip"/".pod"
// files whose entries are named by a number and a type extension.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kivlib/platform/object.h"
#include "kivlib/platform/resource.h"

// The native archive's 24-byte header, as read (in this machine's byte order).
struct PRFHeader {
  int32_t nMark = 0;       // 1 in the writer's byte order
  char szMagic[4] = {};    // "PRF"
  int32_t nVersion = 0;    // 2, or 1 for the older layout
  int32_t nEnd = 0;        // directory offset plus size
  int32_t nDirSize = 0;
  int32_t nDirOffset = 0;
};

// One directory entry: for a ZIP-structured archive the offset is that of the
// local header and the length the compressed size.
struct PRFEntry {
  ResourceType type = 0;
  int32_t number = 0;
  int32_t offset = 0;
  int32_t length = 0;
};

class PRF : public Object {
 public:
  static constexpr int KIND_NATIVE = 0;
  static constexpr int KIND_ZIP = 1;

  PRF();
  ~PRF() override;
  PRF(const PRF&) = delete;
  PRF& operator=(const PRF&) = delete;

  // Opens the archive and reads its directory; true when the directory was
  // read. A damaged directory leaves the archive empty.
  bool Open(const char* path, const char* mode);
  // The entry's bytes (decompressed), a malloc'd block the caller frees; false
  // and no data when the entry is missing or damaged.
  bool LoadEntry(ResourceType type, int32_t number, uint8_t** data, int32_t* size);
  // Positions the file at the entry's data; null when there is no such entry
  // or its place lies outside the file.
  const PRFEntry* FindEntry(ResourceType type, int32_t number, int32_t* offset, int32_t* length);

  const std::string& GetPath() const { return m_szPath; }
  // True when the last Open read the directory: the archive is sound as far
  // as can be told without reading every entry.
  bool IsOpen() const { return m_bOpen; }
  // True when the last Open found the file, sound or not.
  bool HasFile() const { return m_pFile != nullptr; }
  int GetKind() const { return m_nKind; }
  // The directory in search order.
  int32_t GetEntryCount() const { return static_cast<int32_t>(m_oEntries.size()); }
  const PRFEntry& GetEntry(int32_t index) const { return m_oEntries[index]; }

 private:
  void Close();
  bool ReadAt(int64_t offset, void* buffer, size_t size);
  bool ReadNativeDirectory();
  bool ReadZipDirectory();
  bool LoadZipEntry(const PRFEntry& entry, uint8_t** data, int32_t* size);

  int m_nKind = KIND_NATIVE;
  FILE* m_pFile = nullptr;
  int64_t m_nFileSize = 0;
  PRFHeader m_oHeader;
  bool m_bNames = false;  // native entries begin with a zero-terminated name
  bool m_bOpen = false;
  std::vector<PRFEntry> m_oEntries;
  std::string m_szPath;  // up to 258 characters
};

// Reads one of the program's data files (a pack, a loose picture or sound)
// by FileOpen's rule, each folder asked through its kept listing first
// (host::OpenDataFileResolved). Close it with FileClose.
FILE* DataFileOpen(const char* path);

// The directory order: numbers as unsigned 32-bit values, then types as
// signed 32-bit values.
bool PRFEntryBefore(ResourceType typeA, int32_t numberA, ResourceType typeB, int32_t numberB);

// The resource name of a ZIP entry's file name ("1234.tex" gives 1234 and
// "TEX "); false for a name that is not a number, a dot and a type of three
// or four characters.
bool ParseEntryName(const std::string& fileName, int32_t* number, ResourceType* type);
