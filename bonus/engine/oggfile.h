// Ogg Vorbis files decoded with vorbisfile into 16-bit PCM: COggFile reads a
// sound effect whole, COggStream streams a tune piece by piece.
#pragma once

#include <cstdint>
#include <cstdio>

#include "host/sounddevice.h"

struct OggVorbis_File;

// Results of the sound classes: 0 or a negative failure.
constexpr int32_t SOUND_OK = 0;
constexpr int32_t SOUND_FAIL = -1;
constexpr int32_t SOUND_INVALID_ARG = -2;
constexpr int32_t SOUND_NOT_INITIALISED = -3;
constexpr int32_t SOUND_LOST = -4;  // the device went away and did not come back

// The wave format record of the sound buffers (18 bytes in files and
// buffers): PCM with its channels, rate and sample size.
struct CWaveFormat {
  uint16_t formatTag = 0;  // 1 = PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;

  bool operator==(const CWaveFormat&) const = default;
  host::PcmFormat ToPcm() const {
    return host::PcmFormat{channels, static_cast<int32_t>(samplesPerSec), bitsPerSample};
  }
};

// The largest effect decoded whole: 16 MiB of PCM, about a minute and a half
// of 44,100 Hz stereo. A file that claims more is not an effect.
constexpr int64_t MAX_EFFECT_BYTES = 16 << 20;

// A sound effect read whole.
class COggFile {
 public:
  COggFile() = default;
  ~COggFile() { Close(); }
  COggFile(const COggFile&) = delete;
  COggFile& operator=(const COggFile&) = delete;

  // SOUND_OK, or SOUND_INVALID_ARG when the file is missing or not Ogg Vorbis.
  int32_t Open(const char* path);
  // Decodes until n bytes are read or the stream ends (or turns out damaged);
  // read gets the bytes read.
  int32_t ReadAll(uint8_t* destination, int32_t n, int32_t* read);
  void Close();

  const CWaveFormat& GetFormat() const { return m_format; }
  // Bytes of PCM in the whole stream.
  int64_t GetTotal() const { return m_nTotal; }

 protected:
  // Closes any open file first; the format's extra size is given; total
  // gets the stream's PCM frames.
  int32_t OpenStream(const char* path, uint16_t extraSize);

  CWaveFormat m_format;
  OggVorbis_File* m_pStream = nullptr;
  int64_t m_nTotal = 0;
};

// The tune being streamed: the same reader, whose total counts PCM frames.
class COggStream : private COggFile {
 public:
  // SOUND_OK or SOUND_INVALID_ARG.
  int32_t Open(const char* path);
  // As COggFile::ReadAll; a stream that is not open reads nothing.
  int32_t Read(uint8_t* destination, int32_t n, int32_t* read) { return ReadAll(destination, n, read); }
  using COggFile::Close;
  using COggFile::GetFormat;
  // PCM frames in the whole stream.
  using COggFile::GetTotal;
};
