/*
 * Finds and loads resources, keyed by type and number, from one archive file in either a native or
 * a ZIP-structured layout. Open picks the layout from the path's suffix, reads the directory into
 * m_oEntries and sorts it. FindEntry searches that sorted list, and LoadEntry uses it to return
 * the bytes in a newly allocated block. Native data is copied as it lies, while ZIP data is
 * reached through its local header and inflated unless stored plain. Lookups and reads move the
 * position of the one open file, so calls on the same object must not overlap.
 */
#include "kivlib/platform/archive.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/folderlistings.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr size_t HEADER_SIZE = 24;
// An entry is four 4-byte fields: type, number, offset and length. The older layout has the same
// size but uses just two bytes of the number field.
constexpr size_t ENTRY_SIZE = 16;
constexpr size_t EOCD_SIZE = 22;
constexpr size_t CENTRAL_SIZE = 46;
constexpr size_t LOCAL_SIZE = 30;
constexpr uint32_t EOCD_SIGNATURE = 0x06054b50;
constexpr uint32_t CENTRAL_SIGNATURE = 0x02014b50;
constexpr uint32_t LOCAL_SIGNATURE = 0x04034b50;
constexpr size_t MAX_ENTRY_NAME = 260;
// Deflate cannot expand data by more than about 1032 to 1; a stated size
// beyond that belongs to a damaged entry and is not allocated.
constexpr uint64_t MAX_DEFLATE_RATIO = 1032;
constexpr ResourceType UNREACHABLE_TYPE = MakeResourceType("??? ");

uint16_t Get16(const uint8_t* p, bool bigEndian) {
  return bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

uint32_t Get32(const uint8_t* p, bool bigEndian) {
  if (bigEndian) return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Read as little-endian whatever the archive's byte order, because a type is four characters
// rather than a number: the first character lands in the lowest byte.
ResourceType GetType(const uint8_t* p) { return Get32(p, false); }

// Writes the assertion line for a damaged part of an archive and gives the
// condition back, so a reader can refuse the part in one line.
bool Verify(bool ok, const char* expression, int line) {
  if (!ok) Assert(expression, __FILE__, line);
  return ok;
}
// A macro, so that the report carries the text of the condition and the caller's line.
#define VERIFY(expr) Verify((expr), #expr, __LINE__)

// Just the text is lowered, so suffix must be given in lower case. A text no longer than the
// suffix gives false, so a bare ".zip" does not match.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (text.size() <= n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

FILE* DataFileOpen(const char* path) {
  if (!path) return nullptr;
  std::string name = path;
  NormalizePath(name);
  return host::OpenDataFileResolved(name, GetProgramFolder());
}

// Open sorts by this order and FindEntry searches by it, so both must keep using it. Numbers
// compare first and as unsigned, which puts -1 at the end as 4294967295; the type, compared as
// signed, decides between equal numbers.
bool PRFEntryBefore(ResourceType typeA, int32_t numberA, ResourceType typeB, int32_t numberB) {
  uint32_t a = static_cast<uint32_t>(numberA), b = static_cast<uint32_t>(numberB);
  if (a != b) return a < b;
  return static_cast<int32_t>(typeA) < static_cast<int32_t>(typeB);
}

// Reads "art/12.tex" as number 12 and type "TEX ": the folder is dropped, and the extension is
// upper-cased, cut to four characters and padded with spaces. Digits end at the first other
// character, so "12b.tex" gives 12 too. On false the outputs hold 0 and UNREACHABLE_TYPE.
bool ParseEntryName(const std::string& fileName, int32_t* number, ResourceType* type) {
  *number = 0;
  *type = UNREACHABLE_TYPE;
  if (fileName.size() >= MAX_ENTRY_NAME) return false;
  size_t cut = fileName.find_last_of("/\\");
  std::string name = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  uint64_t value = 0;
  for (size_t i = 0; i < dot && name[i] >= '0' && name[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(name[i] - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the number is.
    if (value > UINT32_MAX) return false;
  }
  if (value == 0 || extension.size() < 3) return false;
  char four[5] = {' ', ' ', ' ', ' ', 0};
  for (size_t i = 0; i < 4 && i < extension.size(); ++i) {
    four[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[i])));
  }
  *number = static_cast<int32_t>(static_cast<uint32_t>(value));
  *type = GetType(reinterpret_cast<const uint8_t*>(four));
  return true;
}

// ---------------------------------------------------------------------------
PRF::PRF() = default;

PRF::~PRF() { Close(); }

// Returns the object to its unopened state, except that m_szPath and m_nKind keep their last
// values. Open calls this first, so one object can serve several archives in turn.
void PRF::Close() {
  if (m_pFile) FileClose(m_pFile);
  m_pFile = nullptr;
  m_nFileSize = 0;
  m_oHeader = PRFHeader{};
  m_bNames = false;
  m_bOpen = false;
  m_oEntries.clear();
}

// Comparing the size with what remains after offset avoids adding the two. Reading 0 bytes at the
// very end succeeds; a short read is a failure.
bool PRF::ReadAt(int64_t offset, void* buffer, size_t size) {
  if (!m_pFile || offset < 0 || offset > m_nFileSize || static_cast<int64_t>(size) > m_nFileSize - offset) {
    return false;
  }
  if (std::fseek(m_pFile, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(buffer, 1, size, m_pFile) == size;
}

bool PRF::Open(const char* path, const char* mode) {
  Close();
  m_szPath = path ? std::string(path).substr(0, 258) : std::string();
  m_nKind = EndsWithNoCase(m_szPath, ".zip") || EndsWithNoCase(m_szPath, ".pod") ? KIND_ZIP : KIND_NATIVE;
  // A null mode counts as reading. Other modes bypass DataFileOpen and are passed on to FileOpen.
  const bool reading = !mode || std::strcmp(mode, "rb") == 0 || std::strcmp(mode, "r") == 0;
  m_pFile = reading ? DataFileOpen(m_szPath.c_str()) : FileOpen(m_szPath.c_str(), mode);
  if (!m_pFile) return false;
  m_nFileSize = GetOpenFileLength(m_pFile);
  if (m_nFileSize < 0) m_nFileSize = 0;
  bool ok = m_nKind == KIND_ZIP ? ReadZipDirectory() : ReadNativeDirectory();
  // A reader can fail with the list partly filled, so it is emptied and FindEntry then finds
  // nothing. The file itself stays open until Close, the next Open or the destructor.
  if (!ok) {
    m_oEntries.clear();
    return false;
  }
  // The binary search needs this order. Entries with equal keys stay in directory order, but the
  // search may land on one other than the first.
  std::stable_sort(m_oEntries.begin(), m_oEntries.end(), [](const PRFEntry& a, const PRFEntry& b) {
    return PRFEntryBefore(a.type, a.number, b.type, b.number);
  });
  m_bOpen = true;
  return true;
}

// Native archives: a 24-byte header, then a directory anywhere in the file.
// The byte-order mark tells whether the writer's byte order was the other
// one; every field is then read in that order (for the older layout the
// 16-bit fields too, so such archives are readable in either order).
bool PRF::ReadNativeDirectory() {
  uint8_t raw[HEADER_SIZE];
  if (!VERIFY(ReadAt(0, raw, sizeof raw))) return false;
  // The mark is 1 in the writer's byte order. Bytes 01 00 00 00 read as 1 and mean little-endian;
  // 00 00 00 01 pass neither test and mean big-endian.
  bool bigEndian = Get32(raw, false) != 1 && Get16(raw, false) != 1;
  m_oHeader.nMark = static_cast<int32_t>(Get32(raw, bigEndian));
  std::memcpy(m_oHeader.szMagic, raw + 4, 4);
  m_oHeader.nVersion = static_cast<int32_t>(Get32(raw + 8, bigEndian));
  m_oHeader.nEnd = static_cast<int32_t>(Get32(raw + 12, bigEndian));
  m_oHeader.nDirSize = static_cast<int32_t>(Get32(raw + 16, bigEndian));
  m_oHeader.nDirOffset = static_cast<int32_t>(Get32(raw + 20, bigEndian));

  bool oldLayout = m_oHeader.nVersion == 1;
  // The header holds these as signed; here they are taken as unsigned and widened to 64 bits, so
  // that their sum cannot overflow.
  int64_t dirOffset = static_cast<uint32_t>(m_oHeader.nDirOffset);
  int64_t dirSize = static_cast<uint32_t>(m_oHeader.nDirSize);
  size_t countSize = oldLayout ? 4 : 8;
  if (!VERIFY(dirSize >= static_cast<int64_t>(countSize) && dirOffset + dirSize <= m_nFileSize)) return false;
  std::vector<uint8_t> dir(static_cast<size_t>(dirSize));
  if (!VERIFY(ReadAt(dirOffset, dir.data(), dir.size()))) return false;

  uint32_t count = oldLayout ? Get16(dir.data(), bigEndian) : Get32(dir.data(), bigEndian);
  uint32_t names = oldLayout ? Get16(dir.data() + 2, bigEndian) : Get32(dir.data() + 4, bigEndian);
  // Dividing avoids an overflowing product and bounds the resize below: a newer-layout directory
  // of 40 bytes has room for (40 - 8) / 16 = 2 entries.
  if (!VERIFY(count <= (dir.size() - countSize) / ENTRY_SIZE)) return false;
  m_bNames = names != 0;
  m_oEntries.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* p = dir.data() + countSize + i * ENTRY_SIZE;
    PRFEntry& e = m_oEntries[i];
    e.type = GetType(p);
    e.number = oldLayout ? Get16(p + 4, bigEndian) : static_cast<int32_t>(Get32(p + 4, bigEndian));
    e.offset = static_cast<int32_t>(Get32(p + 8, bigEndian));
    e.length = static_cast<int32_t>(Get32(p + 12, bigEndian));
  }
  return true;
}

// ZIP-structured archives: the end record in the last 22 bytes (no archive
// comment), then the central directory it points to.
bool PRF::ReadZipDirectory() {
  uint8_t end[EOCD_SIZE];
  if (!VERIFY(m_nFileSize >= static_cast<int64_t>(EOCD_SIZE))) return false;
  if (!VERIFY(ReadAt(m_nFileSize - EOCD_SIZE, end, sizeof end))) return false;
  if (!VERIFY(Get32(end, false) == EOCD_SIGNATURE)) return false;
  uint32_t count = Get16(end + 10, false);
  int64_t dirSize = Get32(end + 12, false);
  int64_t dirOffset = Get32(end + 16, false);
  if (!VERIFY(dirOffset + dirSize <= m_nFileSize - static_cast<int64_t>(EOCD_SIZE))) return false;
  // Each record takes at least CENTRAL_SIZE bytes, which bounds the count before the list is sized
  // by it.
  if (!VERIFY(count <= dirSize / static_cast<int64_t>(CENTRAL_SIZE))) return false;
  std::vector<uint8_t> dir(static_cast<size_t>(dirSize));
  if (!VERIFY(ReadAt(dirOffset, dir.data(), dir.size()))) return false;

  m_oEntries.resize(count);
  size_t pos = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // The fixed part must fit before the lengths are read from it, and the whole record before the
    // name is. So pos never passes dir.size() and the unsigned subtraction cannot wrap.
    if (!VERIFY(dir.size() - pos >= CENTRAL_SIZE)) return false;
    const uint8_t* p = dir.data() + pos;
    if (!VERIFY(Get32(p, false) == CENTRAL_SIGNATURE)) return false;
    uint32_t compressed = Get32(p + 20, false);
    size_t nameLength = Get16(p + 28, false);
    size_t extraLength = Get16(p + 30, false);
    size_t commentLength = Get16(p + 32, false);
    uint32_t localOffset = Get32(p + 42, false);
    size_t recordSize = CENTRAL_SIZE + nameLength + extraLength + commentLength;
    if (!VERIFY(dir.size() - pos >= recordSize)) return false;
    std::string name(reinterpret_cast<const char*>(p + CENTRAL_SIZE), nameLength);
    PRFEntry& e = m_oEntries[i];
    // Names that are not a number and a type stay in the directory under a
    // key no lookup asks for.
    if (!ParseEntryName(name, &e.number, &e.type)) Assert("false", __FILE__, __LINE__);
    // The place of the local header, not of the data; LoadZipEntry works out where the data
    // begins.
    e.offset = static_cast<int32_t>(localOffset);
    e.length = static_cast<int32_t>(compressed);
    pos += recordSize;
  }
  return true;
}

// For a native archive offset and length describe the data after any embedded name; for a ZIP one,
// the local header's place and the compressed size. Either pointer may be null, and neither is
// written when the result is null. The result points into m_oEntries, so it is valid until Close
// or the next Open.
const PRFEntry* PRF::FindEntry(ResourceType type, int32_t number, int32_t* offset, int32_t* length) {
  if (!m_pFile || m_oEntries.empty()) return nullptr;
  int32_t low = 0, high = static_cast<int32_t>(m_oEntries.size()) - 1;
  const PRFEntry* found = nullptr;
  while (low <= high) {
    int32_t middle = low + (high - low) / 2;
    const PRFEntry& e = m_oEntries[middle];
    if (e.number == number && e.type == type) {
      found = &e;
      break;
    }
    if (PRFEntryBefore(type, number, e.type, e.number)) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  if (!found) return nullptr;

  // The entry's place must lie inside the file.
  int64_t start = static_cast<uint32_t>(found->offset);
  int64_t size = static_cast<uint32_t>(found->length);
  if (!VERIFY(start + size <= m_nFileSize)) return nullptr;
  if (std::fseek(m_pFile, static_cast<long>(start), SEEK_SET) != 0) return nullptr;
  if (m_nKind == KIND_NATIVE && m_bNames) {
    // Step over the embedded name and its zero, which must end inside the entry.
    int64_t nameBytes = 0;
    int c;
    do {
      if (!VERIFY(nameBytes < size)) return nullptr;
      c = std::fgetc(m_pFile);
      if (c == EOF) return nullptr;
      ++nameBytes;
    } while (c != 0);
    // An entry of 100 bytes that begins with "door" and its zero gives a start 5 bytes further on
    // and a size of 95.
    start += nameBytes;
    size -= nameBytes;
  }
  if (offset) *offset = static_cast<int32_t>(start);
  if (length) *length = static_cast<int32_t>(size);
  return found;
}

// On success the caller owns the block and must release it with free; on failure data is null and
// size is 0.
bool PRF::LoadEntry(ResourceType type, int32_t number, uint8_t** data, int32_t* size) {
  *data = nullptr;
  *size = 0;
  int32_t offset = 0, length = 0;
  const PRFEntry* entry = FindEntry(type, number, &offset, &length);
  if (!entry) return false;
  if (m_nKind == KIND_ZIP) return LoadZipEntry(*entry, data, size);

  // Asks for at least one byte, because malloc(0) may return null and an empty entry would then
  // look like a failed allocation.
  uint8_t* block = static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1));
  if (!block) return false;
  if (!VERIFY(ReadAt(offset, block, static_cast<size_t>(length)))) {
    std::free(block);
    return false;
  }
  *data = block;
  *size = length;
  return true;
}

bool PRF::LoadZipEntry(const PRFEntry& entry, uint8_t** data, int32_t* size) {
  uint8_t local[LOCAL_SIZE];
  int64_t offset = static_cast<uint32_t>(entry.offset);
  if (!VERIFY(ReadAt(offset, local, sizeof local))) return false;
  if (!VERIFY(Get32(local, false) == LOCAL_SIGNATURE)) return false;
  uint16_t method = Get16(local + 8, false);
  uint32_t localCompressed = Get32(local + 18, false);
  uint32_t uncompressed = Get32(local + 22, false);
  // The local header has its own name and extra lengths, which may differ from the central
  // directory's. A header at 1000 with a 6-byte name and no extra field puts the data at 1000 + 30
  // + 6 = 1036.
  int64_t dataOffset = offset + LOCAL_SIZE + Get16(local + 26, false) + Get16(local + 28, false);
  // The central directory's size is the one used.
  VERIFY(localCompressed == static_cast<uint32_t>(entry.length));
  uint32_t length = static_cast<uint32_t>(entry.length);
  if (!VERIFY(dataOffset + length <= m_nFileSize)) return false;

  // Method 0 means stored data, copied as it is. Every other method goes on to the inflate step
  // and fails there unless the data is a raw deflate stream.
  if (method == 0) {
    uint8_t* block = static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1));
    if (!block) return false;
    if (!VERIFY(ReadAt(dataOffset, block, length))) {
      std::free(block);
      return false;
    }
    *data = block;
    *size = static_cast<int32_t>(length);
    return true;
  }

  // Deflated: one raw inflate into a block of the stated size, which must
  // end the stream exactly there.
  if (!VERIFY(uncompressed <= INT32_MAX && uncompressed <= length * MAX_DEFLATE_RATIO)) return false;
  uint8_t* input = static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1));
  uint8_t* output = static_cast<uint8_t*>(std::malloc(uncompressed > 0 ? uncompressed : 1));
  bool ok = input && output && VERIFY(ReadAt(dataOffset, input, length));
  if (ok) {
    z_stream stream{};
    // Negative window bits tell zlib to expect a raw stream without its own header and checksum,
    // which is how ZIP archives hold deflated data.
    ok = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
    if (ok) {
      stream.next_in = input;
      stream.avail_in = length;
      stream.next_out = output;
      stream.avail_out = uncompressed;
      // Z_FINISH asks for the whole result in one call, which works because output already has the
      // full stated size.
      int result = inflate(&stream, Z_FINISH);
      ok = VERIFY(result == Z_STREAM_END && stream.total_out == uncompressed);
      inflateEnd(&stream);
    }
  }
  // The input is finished with on both paths, while output passes to the caller on success. Since
  // free accepts null, this also covers a failed allocation.
  std::free(input);
  if (!ok) {
    std::free(output);
    return false;
  }
  *data = output;
  *size = static_cast<int32_t>(uncompressed);
  return true;
}
