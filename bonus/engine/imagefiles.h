// Single pictures kept whole in numbered data files: uncompressed TGA, the
// program's JPM container (a scrambled JPEG colour stream and a raw
// transparency plane) and self-keyed JPEG streams. Each reader puts the
// picture into a dynamic slot of the image pack.
#pragma once

#include <cstdint>

#include "bonus/engine/jpegdecoder.h"

class CDataFileCache;
class CImagePack;

// A data file read as a JPEG stream: each byte is stored XOR a key that
// starts as the complement of the file's first byte and steps after every
// byte, so the first byte delivered is always 0xFF.
class CDataFileStream : public CJpegStream {
 public:
  explicit CDataFileStream(int32_t capacity);
  ~CDataFileStream() override;
  CDataFileStream(const CDataFileStream&) = delete;
  CDataFileStream& operator=(const CDataFileStream&) = delete;

  // 1 when the file was loaded.
  int Open(int32_t number, const char* folder);
  int32_t Read(uint8_t* buffer, int32_t maximum, int32_t* end) override;
  void Close();

 private:
  CDataFileCache* m_cache;
  const uint8_t* m_data = nullptr;
  int32_t m_size = 0;
  int32_t m_position = 0;
  int32_t m_capacity;
  int32_t m_loadedNumber = -1;
  char* m_folder = nullptr;
  uint8_t m_key = 0;
};

CDataFileStream* CreateDataFileStream(int32_t capacity);

// Each reader: 1 with the picture in the pack, the dynamic slot used in
// *slot (given: replaced; bit 15 set: the first empty one); 0 when the
// file is missing, not of its kind, short or inconsistent (*slot -1 when
// no slot was given out).
int LoadTgaImage(int32_t number, int16_t* slot, CImagePack* pack, const char* folder);
int LoadJpmImage(int32_t number, int16_t* slot, CImagePack* pack, const char* folder, uint8_t start);
int LoadJpegImage(int32_t number, int16_t* slot, CImagePack* pack, const char* folder);
