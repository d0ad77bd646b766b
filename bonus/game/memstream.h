// A whole-file binary stream: the compiled pattern files go through it. A
// read takes the whole file into memory and every read after it stays
// within those bytes; a write collects the file and replaces it safely
// when the stream is closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/game/scriptstream.h"

class CMemStream : public CScriptStream {
 public:
  CMemStream() = default;
  CMemStream(const CMemStream&) = delete;
  CMemStream& operator=(const CMemStream&) = delete;

  // Read mode: true only when the whole file was read and it is not empty.
  // Write mode: always true; the file is made by Close.
  bool Open(const char* path, bool write);
  // Read mode: the bytes as if they were a file's.
  void OpenBytes(const uint8_t* data, size_t size);
  // Write mode: true when the whole file was written. Read mode: true when
  // every byte was read and no read failed.
  bool Close();

  void WriteInt(int32_t value) override;
  void WriteString(const char* text) override;
  int32_t ReadInt() override;
  bool ReadString(char* buffer, int32_t capacity) override;
  int32_t ReadCount(int32_t itemBytes) override;
  bool Failed() const override { return m_bFailed; }

  const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

 private:
  size_t Left() const { return m_bytes.size() - m_nPos; }
  int32_t Fail() {
    m_bFailed = true;
    return 0;
  }

  bool m_bWrite = false;
  bool m_bFailed = false;
  std::string m_path;
  std::vector<uint8_t> m_bytes;
  size_t m_nPos = 0;
};
