/*
 * Moves record fields between memory and bytes, in the direction fixed by the constructor. Reads
 * check the remaining input through Take before touching it, and the first failure sticks, so a
 * record can sync all its fields and test Failed once at the end. Writes append to the buffer
 * without a limit. The two file helpers at the end load and store such bytes whole.
 */
#include "kivlib/platform/recordstream.h"

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "kivlib/platform/osutil.h"

RecordStream::RecordStream(const uint8_t* data, size_t size) : m_bReading(true), m_pData(data), m_nSize(size) {
  // A null block counts as empty input, so the first read of a byte fails instead of following the
  // pointer.
  if (!data) m_nSize = 0;
}

RecordStream::RecordStream(const std::string& bytes)
    : RecordStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

RecordStream::RecordStream() : m_bReading(false) {}

bool RecordStream::Take(size_t count) {
  if (m_bFailed) return false;
  // The position never passes the size, so this subtraction cannot wrap, whereas position plus a
  // huge count could.
  if (count > m_nSize - m_nPos) {
    m_bFailed = true;
    return false;
  }
  return true;
}

// Lowest byte first whatever the machine's own order: 0x1234 in two bytes is written as 34 12. A
// failed read returns before value is changed.
void RecordStream::SyncUnsigned(uint64_t& value, int bytes) {
  const size_t count = static_cast<size_t>(bytes);
  if (m_bReading) {
    if (!Take(count)) return;
    const uint8_t* p = m_pData + m_nPos;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    value = v;
    m_nPos += count;
    return;
  }
  for (int i = 0; i < bytes; ++i) m_oOut += static_cast<char>((value >> (8 * i)) & 0xFF);
  m_nPos += count;
}

// Each width goes through its unsigned form; a failed read leaves the value
// as it was.
void RecordStream::Sync(int64_t& value) {
  uint64_t v = static_cast<uint64_t>(value);
  SyncUnsigned(v, 8);
  value = static_cast<int64_t>(v);
}

void RecordStream::Sync(uint32_t& value) {
  uint64_t v = value;
  SyncUnsigned(v, 4);
  value = static_cast<uint32_t>(v);
}

void RecordStream::Sync(int32_t& value) {
  uint64_t v = static_cast<uint32_t>(value);
  SyncUnsigned(v, 4);
  value = static_cast<int32_t>(static_cast<uint32_t>(v));
}

void RecordStream::Sync(uint16_t& value) {
  uint64_t v = value;
  SyncUnsigned(v, 2);
  value = static_cast<uint16_t>(v);
}

void RecordStream::Sync(int16_t& value) {
  uint64_t v = static_cast<uint16_t>(value);
  SyncUnsigned(v, 2);
  value = static_cast<int16_t>(static_cast<uint16_t>(v));
}

int32_t RecordStream::SyncVersion(int32_t oldest, int32_t newest) {
  // Starting from newest is what makes writing store the current version.
  int32_t version = newest;
  Sync(version);
  if (m_bReading && (version < oldest || version > newest)) m_bFailed = true;
  // A failed stream answers oldest, so the caller skips the fields added later. With a range of 1
  // to 3, a stored 4 fails and gives 1.
  return m_bFailed ? oldest : version;
}

void RecordStream::Sync(uint8_t& value) { SyncBytes(&value, 1); }

void RecordStream::Sync(int8_t& value) {
  uint8_t byte = static_cast<uint8_t>(value);
  Sync(byte);
  value = static_cast<int8_t>(byte);
}

void RecordStream::SyncBool(bool& value) {
  uint8_t byte = value ? 1 : 0;
  Sync(byte);
  // Any byte but zero reads as true and is written back as 1.
  value = byte != 0;
}

void RecordStream::SyncBytes(void* bytes, size_t count) {
  if (m_bReading) {
    if (!Take(count)) return;
    if (count) std::memcpy(bytes, m_pData + m_nPos, count);
    m_nPos += count;
    return;
  }
  m_oOut.append(static_cast<const char*>(bytes), count);
  m_nPos += count;
}

void RecordStream::SyncText(char* text, size_t count) {
  // A field of no bytes has no last byte to terminate; count - 1 would wrap.
  if (count == 0) return;
  if (m_bReading) {
    SyncBytes(text, count);
    if (!m_bFailed) text[count - 1] = '\0';
    return;
  }
  // Only the text and zeros after it, whatever lies behind the terminator.
  size_t length = strnlen(text, count - 1);
  m_oOut.append(text, length);
  m_oOut.append(count - length, '\0');
  m_nPos += count;
}

void RecordStream::Skip(size_t count) {
  if (m_bReading) {
    if (Take(count)) m_nPos += count;
    return;
  }
  m_oOut.append(count, '\0');
  m_nPos += count;
}

// ---------------------------------------------------------------------------
bool ReadWholeFileBytes(const char* path, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  FILE* file = FileOpen(path, "rb");
  if (!file) return false;
  int64_t length = GetOpenFileLength(file);
  // The size is checked before the buffer grows, so an oversized file costs no memory.
  bool ok = length >= 0 && static_cast<uint64_t>(length) <= maxBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(length));
    // An empty file is a success with no bytes; a short read is a failure, and the partial bytes
    // are dropped below.
    ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  FileClose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool WriteFileReplacing(const char* path, const std::string& bytes, host::WriteFailure* failure) {
  // Set first so that the early return for a missing path also reports a reason.
  if (failure) *failure = host::WriteFailure::OTHER;
  if (!path || !path[0]) return false;
  std::string target = path;
  NormalizePath(target);
  return host::WriteFileSafely(target, bytes.data(), bytes.size(), failure);
}
