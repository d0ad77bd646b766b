/*
 * Reads and writes binary data through one byte vector and one cursor. Open or OpenBytes resets
 * the buffer, the cursor and the failure flag; reads then advance the cursor, while writes append
 * at the end. A failed read sets a flag that makes each later read fail too, so a caller may read
 * a run of fields and check once at the end.
 */
#include "bonus/game/memstream.h"

#include <cstdio>
#include <cstring>

#include "bonus/engine/files.h"
#include "host/host.h"

bool CMemStream::Open(const char* path, bool write) {
  m_bWrite = write;
  m_bFailed = false;
  m_path = path;
  m_bytes.clear();
  m_nPos = 0;
  if (write) return true;
  FILE* file = SelvoOpenFile(path, "rb");
  if (!file) return false;
  uint8_t chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) m_bytes.insert(m_bytes.end(), chunk, chunk + n);
  const bool whole = !std::ferror(file);
  std::fclose(file);
  // A read error partway drops the bytes already collected, so a partial file gives the same false
  // as an empty one.
  if (!whole) m_bytes.clear();
  return !m_bytes.empty();
}

void CMemStream::OpenBytes(const uint8_t* data, size_t size) {
  m_bWrite = false;
  m_bFailed = false;
  m_bytes.assign(data, data + size);
  m_nPos = 0;
}

bool CMemStream::Close() {
  if (m_bWrite) return host::WriteFileSafely(m_path, m_bytes.data(), m_bytes.size());
  return !m_bFailed && m_nPos == m_bytes.size();
}

void CMemStream::WriteInt(int32_t value) {
  // Lowest byte first whatever the machine's own order, as ReadInt expects: 258 is stored as 2, 1,
  // 0, 0.
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

void CMemStream::WriteString(const char* text) {
  const size_t n = std::strlen(text);
  WriteInt(static_cast<int32_t>(n));
  m_bytes.insert(m_bytes.end(), text, text + n);
}

int32_t CMemStream::ReadInt() {
  if (m_bFailed || Left() < 4) return Fail();
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{m_bytes[m_nPos++]} << (8 * i);
  return static_cast<int32_t>(value);
}

bool CMemStream::ReadString(char* buffer, int32_t capacity) {
  if (capacity > 0) buffer[0] = 0;
  const int32_t n = ReadInt();
  // A length equal to capacity is refused because the closing zero needs a byte; Fail gives 0, so
  // the result here is false.
  if (m_bFailed || n < 0 || n >= capacity || static_cast<size_t>(n) > Left()) return Fail() != 0;
  std::memcpy(buffer, m_bytes.data() + m_nPos, static_cast<size_t>(n));
  buffer[n] = 0;
  m_nPos += static_cast<size_t>(n);
  return true;
}

int32_t CMemStream::ReadCount(int32_t itemBytes) {
  const int32_t n = ReadInt();
  if (m_bFailed || n < 0) return Fail();
  // Dividing avoids the overflow a product could have: with 40 bytes left and 12-byte items, 3
  // passes and 4 fails.
  if (itemBytes > 0 && static_cast<size_t>(n) > Left() / static_cast<size_t>(itemBytes)) return Fail();
  return n;
}
