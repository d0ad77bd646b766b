/*
 * Reads and writes whole files for the bonus program. The cache keeps numbered files in an array
 * packed from index 0 and owns both the bytes and the folder copies, so a loaded pointer lasts
 * until its entry is unloaded or the cache destroyed. Profile blocks are XORed with a rolling key
 * on the way out and again on the way in, both directions taking path and start key from the same
 * number.
 */
#include "bonus/engine/datafile.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bonus/engine/filekeys.h"
#include "bonus/engine/files.h"
#include "host/host.h"

namespace {

char* CopyText(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[n];
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

// Leaves the position at the start, so the caller can read at once; -1 when the end cannot be
// reached.
int64_t OpenFileLength(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  return end;
}

std::string ProfilePath(int32_t number, const char* folder) {
  char name[32];
  std::snprintf(name, sizeof name, "%08d.bin", number);
  return folder ? std::string(folder) + "/" + name : std::string(name);
}

}  // namespace

// Without memory the capacity becomes 0, so Load refuses every file and the null array is never
// indexed. The capacity reads m_pEntries, which must therefore stay declared before it.
CDataFileCache::CDataFileCache(int32_t capacity)
    : m_pEntries(new (std::nothrow) DataFileEntry[capacity > 0 ? capacity : 0]),
      m_nCapacity(m_pEntries && capacity > 0 ? capacity : 0) {}

CDataFileCache::~CDataFileCache() {
  for (int32_t i = 0; i < m_nCount; ++i) {
    delete[] m_pEntries[i].buffer;
    delete[] m_pEntries[i].folder;
  }
  delete[] m_pEntries;
}

// The first match wins. An entry loaded without a folder is found only by a null folder, never by
// a named one.
int32_t CDataFileCache::Find(int32_t number, const char* folder) const {
  for (int32_t i = 0; i < m_nCount; ++i) {
    const DataFileEntry& e = m_pEntries[i];
    if (e.number != number) continue;
    if (!folder || (e.folder && std::strcmp(e.folder, folder) == 0)) return i;
  }
  return -1;
}

int CDataFileCache::IsLoaded(int32_t number, const char* folder) const { return Find(number, folder) >= 0; }

uint8_t* CDataFileCache::Load(int32_t number, int32_t* size, const char* folder) {
  // With a null folder, the same number held from any folder already counts as loaded.
  if (m_nCount >= m_nCapacity || IsLoaded(number, folder)) return nullptr;
  std::string path = (folder ? std::string(folder) + "/" : std::string()) + "Data" + std::to_string(number) + ".dat";
  FILE* file = SelvoOpenFile(path, "rb");
  if (!file) return nullptr;
  int64_t length = OpenFileLength(file);
  uint8_t* buffer = nullptr;
  if (length > 0 && length < INT32_MAX) buffer = new (std::nothrow) uint8_t[static_cast<size_t>(length) + 1];
  if (size) *size = length > 0 && length < INT32_MAX ? static_cast<int32_t>(length) : 0;
  bool ok = buffer && std::fread(buffer, static_cast<size_t>(length), 1, file) == 1;
  std::fclose(file);
  // A failed copy must drop the file: a null folder in the entry would mean the current folder,
  // and a later Unload by name would not find it.
  char* folderCopy = ok ? CopyText(folder) : nullptr;
  if (!ok || (folder && !folderCopy)) {
    delete[] buffer;
    return nullptr;
  }
  m_pEntries[m_nCount++] = DataFileEntry{number, buffer, folderCopy};
  return buffer;
}

void CDataFileCache::Unload(int32_t number, const char* folder) {
  int32_t i = Find(number, folder);
  if (i < 0) return;
  delete[] m_pEntries[i].buffer;
  delete[] m_pEntries[i].folder;
  // The last entry fills the gap, so indices given to EntryAt may change with each unload.
  m_pEntries[i] = m_pEntries[--m_nCount];
}

char* LoadFile(const char* name, int32_t* size) {
  if (!name) return nullptr;
  FILE* file = SelvoOpenFile(name, "rb");
  if (!file) return nullptr;
  int64_t length = OpenFileLength(file);
  if (size) *size = length > 0 && length < INT32_MAX ? static_cast<int32_t>(length) : 0;
  char* buffer = nullptr;
  // The extra byte holds the NUL that lets callers treat the contents as text.
  if (length > 0 && length < INT32_MAX) buffer = new (std::nothrow) char[static_cast<size_t>(length) + 1];
  if (buffer && std::fread(buffer, static_cast<size_t>(length), 1, file) == 1) {
    buffer[length] = 0;
  } else {
    delete[] buffer;
    buffer = nullptr;
  }
  std::fclose(file);
  return buffer;
}

// The block is read as one item, so a short read counts as failure; n = 0 also gives 0, because
// fread then returns 0.
int ReadBytes(FILE* file, void* buffer, int32_t n) {
  return file && buffer && n >= 0 && std::fread(buffer, static_cast<size_t>(n), 1, file) == 1 ? 1 : 0;
}

int WriteProfileFile(int32_t number, const void* block, int32_t size, const char* folder,
                     host::WriteFailure* failure) {
  // Set before the checks, so that refused arguments also leave a reason.
  if (failure) *failure = host::WriteFailure::OTHER;
  if (size < 0 || (size > 0 && !block)) return 0;
  const auto* bytes = static_cast<const uint8_t*>(block);
  std::vector<uint8_t> scrambled(static_cast<size_t>(size));
  uint8_t key = filekeys::ProfileStart(number);
  // The scramble goes into a copy, leaving the caller's block as it was. The key wraps after 255;
  // for number 1 it starts at 37 + 27 = 64, so the first bytes are XORed with 64, 65, 66.
  for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = bytes[i] ^ key++;
  return host::WriteFileSafely(ProfilePath(number, folder), scrambled.data(), scrambled.size(), failure) ? 1 : 0;
}

int ReadProfileFile(int32_t number, void* block, int32_t size, const char* folder) {
  if (size < 0 || (size > 0 && !block)) return 0;
  FILE* file = SelvoOpenFile(ProfilePath(number, folder), "rb");
  if (!file) return 0;
  auto* bytes = static_cast<uint8_t*>(block);
  size_t got = std::fread(bytes, 1, static_cast<size_t>(size), file);
  std::fclose(file);
  uint8_t key = filekeys::ProfileStart(number);
  // A file that is too short still leaves its unscrambled bytes in the block, though the result is
  // 0; bytes beyond size in a longer file are ignored.
  for (size_t i = 0; i < got; ++i) bytes[i] ^= key++;
  return got == static_cast<size_t>(size) ? 1 : 0;
}

void OpenWithShell(const char* nameOrAddress) {
  if (!nameOrAddress || !nameOrAddress[0]) return;
  std::string target = nameOrAddress;
  if (!host::IsWebAddress(target)) {
    std::string resolved;
    // Opened just to learn which path the name resolves to, in the current or the program folder.
    FILE* file = host::OpenFileResolved(target, "rb", GetSelvoProgramFolder(), &resolved);
    if (file) std::fclose(file);
    target = resolved;
  }
  target = host::DocumentTarget(target);
  if (!target.empty()) host::Current().OpenWithDesktop(target);
}
