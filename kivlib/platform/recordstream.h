// A small byte stream for the programs' binary records (profiles, saved games,
// high-score tables, game states): one Sync function per record serves both directions, so the layout
// written and the layout read cannot drift apart. Values are little-endian.
// The stream knows its position and size; a read past the end, or a skip that
// would go there, sets the failure flag, leaves the value alone and makes every
// later read fail too, so a short or damaged file never reads past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/writefailure.h"

class RecordStream {
 public:
  // Reads the given bytes (not copied: they must outlive the stream).
  RecordStream(const uint8_t* data, size_t size);
  explicit RecordStream(const std::string& bytes);
  // A temporary string would be gone before the first read.
  explicit RecordStream(std::string&&) = delete;
  // Writes into a growing buffer (Bytes).
  RecordStream();

  bool IsReading() const { return m_bReading; }
  bool IsWriting() const { return !m_bReading; }
  bool Failed() const { return m_bFailed; }
  // Bytes read or written so far.
  size_t GetPosition() const { return m_nPos; }
  // Bytes of the input; bytes written so far when writing.
  size_t GetSize() const { return m_bReading ? m_nSize : m_oOut.size(); }
  size_t GetRemaining() const { return m_bReading ? m_nSize - m_nPos : 0; }
  const std::string& Bytes() const { return m_oOut; }
  void SetFailed() { m_bFailed = true; }

  void Sync(int64_t& value);
  void Sync(uint32_t& value);
  void Sync(int32_t& value);
  void Sync(uint16_t& value);
  void Sync(int16_t& value);
  void Sync(uint8_t& value);
  void Sync(int8_t& value);
  void SyncBool(bool& value);
  void SyncBytes(void* bytes, size_t count);
  // A zero-terminated text in a field of count bytes. On reading, the last
  // byte is always made a terminator, whatever the file holds.
  void SyncText(char* text, size_t count);
  // Reading skips count bytes; writing writes count zero bytes.
  void Skip(size_t count);

  // The version gate of a record that has grown: syncs a 4-byte version
  // number (writing writes newest). A version read outside oldest..newest is
  // one this program cannot read: the stream fails. Returns the version in
  // force, so the fields added later are synced only "if (version >= 2)".
  int32_t SyncVersion(int32_t oldest, int32_t newest);

 private:
  bool Take(size_t count);
  // Little-endian unsigned fields of 1 to 8 bytes.
  void SyncUnsigned(uint64_t& value, int bytes);

  bool m_bReading;
  bool m_bFailed = false;
  const uint8_t* m_pData = nullptr;
  size_t m_nSize = 0;
  size_t m_nPos = 0;
  std::string m_oOut;
};

// Reads a whole file through the program's file access (FileOpen). False when
// it does not open, cannot be read or is larger than maxBytes.
bool ReadWholeFileBytes(const char* path, std::string& bytes, size_t maxBytes = 16u << 20);
// Replaces the file with the bytes through host::WriteFileSafely ("path.tmp",
// synced, renamed over path, the folder synced), so a crash, a power cut or a
// full disk in the middle of writing never leaves a half-written file behind.
// False (and the old file untouched) on any failure, with why in failure
// when one is given.
bool WriteFileReplacing(const char* path, const std::string& bytes, host::WriteFailure* failure = nullptr);
