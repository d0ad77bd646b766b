/*
 * Loads single pictures from numbered data files into dynamic slots of an image pack. The TGA and
 * JPM readers hold the whole file through HeldFile, whereas the JPEG reader lets its decoder pull
 * bytes through CDataFileStream, which undoes the XOR key as it goes. All three get their slot
 * from NewPicture. Asking for a slot frees the picture already in it, so the readers check the
 * file's header and sizes first.
 */
#include "bonus/engine/imagefiles.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"

namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
int32_t Le32(const uint8_t* p) {
  // The top byte is made unsigned before the shift, since it can reach the sign bit of an int.
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// One file held by a cache of its own for the life of a reader.
class HeldFile {
 public:
  // Only the folder pointer is kept, so the string must outlive this object. The data belongs to
  // the cache and must not be used after the object is gone.
  HeldFile(int32_t number, const char* folder) : m_cache(1), m_number(number), m_folder(folder) {
    data = m_cache.Load(number, &size, folder);
  }
  ~HeldFile() { m_cache.Unload(m_number, m_folder); }
  const uint8_t* data = nullptr;
  int32_t size = 0;

 private:
  CDataFileCache m_cache;
  int32_t m_number;
  const char* m_folder;
};

// A new picture in the requested slot whose stores the format calls for
// all exist; null (and *slot -1 when none was given out) otherwise.
CImage* NewPicture(CImagePack* pack, int16_t* slot, int width, int height, uint8_t format) {
  // CImage keeps its sides as int16_t, so larger values must be refused before the casts below.
  if (width < 0 || width > 32767 || height < 0 || height > 32767) {
    *slot = -1;
    return nullptr;
  }
  // The cast of the slot avoids sign extension: -1 becomes 65535, whose bit 15 asks for the first
  // empty slot, while 5 stays 5.
  const int32_t used = pack->CreateDynamicImage(static_cast<int16_t>(width), static_cast<int16_t>(height), 0, format,
                                                nullptr, nullptr, static_cast<uint16_t>(*slot));
  *slot = static_cast<int16_t>(used);
  if (used < 0) return nullptr;
  CImage* picture = pack->GetDynamicImage(used);
  // CreateImage returns a picture even when a store could not be allocated, so the stores are
  // checked here and the slot is given back.
  if ((format != 14 && !picture->pixels) || (CImage::FormatHasAlpha(format) && !picture->alpha)) {
    pack->FreeDynamicImage(used);
    *slot = -1;
    return nullptr;
  }
  return picture;
}

}  // namespace

CDataFileStream::CDataFileStream(int32_t capacity)
    : m_cache(CDataFileCache::Create(capacity)), m_capacity(capacity) {}

CDataFileStream::~CDataFileStream() {
  delete m_cache;
  delete[] m_folder;
}

CDataFileStream* CreateDataFileStream(int32_t capacity) { return new (std::nothrow) CDataFileStream(capacity); }

// Closes the previous file first, then restarts key and position. The folder is copied because
// Close needs it again to unload the file, when the caller's string may be gone.
int CDataFileStream::Open(int32_t number, const char* folder) {
  Close();
  if (!m_cache) return 0;
  m_data = m_cache->Load(number, &m_size, folder);
  if (!m_data) return 0;
  // With a first byte of 0x3C the key is 0xC3, and 0x3C ^ 0xC3 gives 0xFF.
  m_key = static_cast<uint8_t>(~m_data[0]);
  m_position = 0;
  if (folder) {
    const size_t n = std::strlen(folder) + 1;
    m_folder = new (std::nothrow) char[n];
    if (m_folder) std::memcpy(m_folder, folder, n);
  }
  // The number is noted only when the cache reports the file as loaded; -1 tells Close that there
  // is nothing to unload.
  if (m_cache->IsLoaded(number, folder)) m_loadedNumber = number;
  return 1;
}

// The key steps with the position, so bytes can only be read in order. With 5 bytes left and a
// maximum of 4096 it returns 5 and sets *end to 1; without an open file it returns 0, also with
// *end 1.
int32_t CDataFileStream::Read(uint8_t* buffer, int32_t maximum, int32_t* end) {
  const int32_t n = m_data ? std::max(0, std::min(maximum, m_size - m_position)) : 0;
  for (int32_t i = 0; i < n; ++i) {
    buffer[i] = m_data[m_position + i] ^ m_key;
    m_key = filekeys::NextDataStreamKey(m_key);
  }
  m_position += n;
  if (end) *end = m_position >= m_size;
  return n;
}

void CDataFileStream::Close() {
  if (m_loadedNumber != -1 && m_cache) m_cache->Unload(m_loadedNumber, m_folder);
  delete[] m_folder;
  m_folder = nullptr;
  m_loadedNumber = -1;
  m_data = nullptr;
  m_size = m_position = 0;
}

int LoadTgaImage(int32_t number, int16_t* slot, CImagePack* pack, const char* folder) {
  static const uint8_t kColour[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  static const uint8_t kGrey[12] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  HeldFile file(number, folder);
  if (!file.data || file.size < 18) return 0;
  const bool colour = std::memcmp(file.data, kColour, 12) == 0;
  if (!colour && std::memcmp(file.data, kGrey, 12) != 0) return 0;
  const int width = static_cast<int>(Le16(file.data + 12)), height = static_cast<int>(Le16(file.data + 14));
  const int bits = file.data[16];
  int bytes;
  uint8_t format;
  if (colour && bits == 32) {
    bytes = 4, format = 2;
  } else if (colour && bits == 24) {
    bytes = 3, format = 0;
  } else if (!colour && bits == 8) {
    bytes = 1, format = 14;
  } else {
    return 0;
  }
  // The pixels the header promises must all be there.
  const int64_t n = int64_t{width} * height;
  // A picture of 100 by 50 at 32 bits needs 20000 bytes behind the 18 of the header.
  if (file.size - 18 < n * bytes) return 0;
  CImage* picture = NewPicture(pack, slot, width, height, format);
  if (!picture) return 0;
  const uint8_t* in = file.data + 18;
  if (format == 2) {
    // Stored bottom row first.
    for (int row = 0; row < height; ++row) {
      uint8_t* colourRow = picture->GetPixels() + static_cast<size_t>(height - 1 - row) * picture->GetPitch();
      uint8_t* alphaRow = picture->GetAlpha() + static_cast<size_t>(height - 1 - row) * width;
      for (int x = 0; x < width; ++x, in += 4) {
        std::memcpy(colourRow + 3 * x, in, 3);
        // The plane runs opposite to the file's alpha: 255 in the file becomes 0, and 0 becomes
        // 255.
        alphaRow[x] = static_cast<uint8_t>(255 - in[3]);
      }
    }
  } else if (format == 0) {
    // The pitch is width * 3 without padding, so the rows are copied as one block, in file order.
    std::memcpy(picture->GetPixels(), in, static_cast<size_t>(n) * 3);
  } else {
    std::memcpy(picture->GetAlpha(), in, static_cast<size_t>(n));
  }
  return 1;
}

int LoadJpmImage(int32_t number, int16_t* slot, CImagePack* pack, const char* folder, uint8_t start) {
  HeldFile file(number, folder);
  if (!file.data || file.size < 20 || std::memcmp(file.data, "JPM", 3) != 0) return 0;
  const int32_t width = Le32(file.data + 4), height = Le32(file.data + 8);
  const int32_t colourAt = Le32(file.data + 12), alphaAt = Le32(file.data + 16);
  // The scrambled JPEG lies between colourAt and alphaAt, and width * height plane bytes must
  // follow alphaAt. The limit of 8192 a side also keeps n * 3 within 32 bits.
  if (width < 1 || width > 8192 || height < 1 || height > 8192 || colourAt < 20 || alphaAt < colourAt ||
      alphaAt > file.size || file.size - alphaAt < int64_t{width} * height) {
    return 0;
  }
  // A copy is needed because unscrambling works in place and the held file is const.
  std::vector<uint8_t> jpeg(file.data + colourAt, file.data + alphaAt);
  UnscrambleBuffer(jpeg.data(), static_cast<int32_t>(jpeg.size()), start);
  std::unique_ptr<CJpegReader> reader(CJpegReader::Create());
  if (!reader) return 0;
  const size_t n = static_cast<size_t>(width) * height;
  // Decoding goes to a separate buffer, so a stream that fails leaves the slot's old picture
  // alone.
  std::vector<uint8_t> colour(n * 3, 0);
  if (!DecodeJpegToBgr(reader.get(), jpeg.data(), static_cast<int32_t>(jpeg.size()), width, height, colour.data())) {
    return 0;
  }
  CImage* picture = NewPicture(pack, slot, width, height, 2);
  if (!picture) return 0;
  std::memcpy(picture->GetPixels(), colour.data(), n * 3);
  std::memcpy(picture->GetAlpha(), file.data + alphaAt, n);
  return 1;
}

int LoadJpegImage(int32_t number, int16_t* slot, CImagePack* pack, const char* folder) {
  std::unique_ptr<CJpegDecoder> decoder(CJpegDecoder::Create());
  std::unique_ptr<CDataFileStream> stream(CreateDataFileStream(1));
  if (!decoder || !stream) return 0;
  int result = 0;
  // Begin and ReadScanline report success as 0. Only pictures with three components are taken.
  if (stream->Open(number, folder) && decoder->Begin(stream.get()) == 0 && decoder->GetComponents() == 3) {
    const int width = decoder->GetWidth(), height = decoder->GetHeight();
    CImage* picture = NewPicture(pack, slot, width, height, 0);
    if (picture) {
      const uint8_t* line;
      int32_t length;
      for (int row = 0; row < height && decoder->ReadScanline(&line, &length) == 0; ++row) {
        ScanlineToBgr(line, width, picture->GetPixels() + static_cast<size_t>(row) * picture->GetPitch());
      }
      result = 1;
    }
  }
  stream->Close();
  return result;
}
