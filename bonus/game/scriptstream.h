// The calls through which pile records and the script variables go into and
// come out of a compiled pattern file: 32-bit little-endian integers and
// strings stored as a length and their bytes.
#pragma once

#include <cstdint>

class CScriptStream {
 public:
  virtual ~CScriptStream() = default;

  virtual void WriteInt(int32_t value) = 0;
  // The text's length, then its bytes without the NUL.
  virtual void WriteString(const char* text) = 0;

  // 0 once the stream has failed.
  virtual int32_t ReadInt() = 0;
  // A string into buffer (capacity bytes with its NUL). A length that does
  // not fit the buffer or the bytes left fails the stream and leaves the
  // buffer empty.
  virtual bool ReadString(char* buffer, int32_t capacity) = 0;
  // A count of items of at least itemBytes bytes each: a negative count or
  // one whose items could not fit the bytes left fails the stream and reads
  // as 0.
  virtual int32_t ReadCount(int32_t itemBytes) = 0;
  // True once a read has run past the data or been refused.
  virtual bool Failed() const = 0;
};
