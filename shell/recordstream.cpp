/*
 * Carries records between variables and bytes: the same sequence of Sync calls writes a record or
 * reads it back, depending on which constructor made the stream. Writing appends to m_oOut, while
 * reading walks m_pData and lets Take check the remaining length before the position moves. After
 * one short read the stream stays failed and later reads leave their targets unchanged, so a
 * caller can sync a whole record before checking. The two file functions move whole byte strings
 * from and to disk.
 */
#include "shell/recordstream.h"

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "kivlib/platform/osutil.h"

RecordStream::RecordStream(const uint8_t* data, size_t size) : m_bReading(true), m_pData(data), m_nSize(size) {
  // A null buffer counts as empty, so reading even one byte fails in Take instead of following the
  // pointer.
  if (!data) m_nSize = 0;
}

// The stream points into the string, which must outlive it and stay unchanged.
RecordStream::RecordStream(const std::string& bytes)
    : RecordStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

RecordStream::RecordStream() : m_bReading(false) {}

bool RecordStream::Take(size_t count) {
  if (m_bFailed) return false;
  // Written as a subtraction because m_nPos + count could wrap for a huge count.
  if (count > m_nSize - m_nPos) {
    m_bFailed = true;
    return false;
  }
  return true;
}

// The least significant byte goes first on every machine: 0x01020304 is stored as 04 03 02 01.
void RecordStream::Sync(int32_t& value) {
  if (m_bReading) {
    if (!Take(4)) return;
    const uint8_t* p = m_pData + m_nPos;
    value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    m_nPos += 4;
    return;
  }
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) m_oOut += static_cast<char>((v >> (8 * i)) & 0xFF);
  m_nPos += 4;
}

void RecordStream::Sync(int16_t& value) {
  if (m_bReading) {
    if (!Take(2)) return;
    const uint8_t* p = m_pData + m_nPos;
    value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    m_nPos += 2;
    return;
  }
  uint16_t v = static_cast<uint16_t>(value);
  m_oOut += static_cast<char>(v & 0xFF);
  m_oOut += static_cast<char>(v >> 8);
  m_nPos += 2;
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

// The field takes count bytes and ends in a zero: with count 8, "abcdefgh" is stored as "abcdefg"
// and one zero.
void RecordStream::SyncText(char* text, size_t count) {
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
  // The limit is checked before the resize, so an oversized file allocates nothing.
  bool ok = length >= 0 && static_cast<uint64_t>(length) <= maxBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(length));
    ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  FileClose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool WriteFileReplacing(const char* path, const std::string& bytes) {
  if (!path || !path[0]) return false;
  std::string target = path;
  NormalizePath(target);
  std::string temporary = target + ".tmp";
  FILE* file = FileOpen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes can still fail to be written here, so the target is replaced only after a good
  // flush.
  ok = std::fflush(file) == 0 && ok;
  FileClose(file);
  if (ok) ok = host::ReplaceFile(temporary, target);
  if (!ok) host::RemoveFile(temporary);
  return ok;
}
