#include "bonus/engine/oggfile.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "bonus/engine/files.h"

namespace {

// vorbisfile reads the file through the standard file operations.
size_t ReadCallback(void* out, size_t size, size_t count, void* file) {
  return std::fread(out, size, count, static_cast<FILE*>(file));
}
int SeekCallback(void* file, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), whence);
}
int CloseCallback(void* file) { return std::fclose(static_cast<FILE*>(file)); }
long TellCallback(void* file) { return std::ftell(static_cast<FILE*>(file)); }

// Opens the file and a vorbisfile stream on it, and gives the stream's PCM
// format as 16-bit samples; null when either fails (the file is closed then).
OggVorbis_File* OpenVorbis(const char* path, CWaveFormat& format, uint16_t extraSize) {
  if (!path) return nullptr;
  FILE* file = SelvoOpenFile(path, "rb");
  if (!file) return nullptr;
  auto* stream = new OggVorbis_File;
  ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
  if (ov_open_callbacks(file, stream, nullptr, 0, callbacks) < 0) {
    // A failed open leaves the file to the caller.
    std::fclose(file);
    delete stream;
    return nullptr;
  }
  vorbis_info* info = ov_info(stream, -1);
  if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1 || info->rate > 1000000) {
    ov_clear(stream);
    delete stream;
    return nullptr;
  }
  format.formatTag = 1;
  format.channels = static_cast<uint16_t>(info->channels);
  format.samplesPerSec = static_cast<uint32_t>(info->rate);
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<uint16_t>(2 * format.channels);
  format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
  format.extraSize = extraSize;
  return stream;
}

void CloseVorbis(OggVorbis_File*& stream) {
  if (!stream) return;
  ov_clear(stream);
  delete stream;
  stream = nullptr;
}

// Little-endian signed 16-bit samples until n bytes or the end; a damaged
// stream (a negative answer) ends the read as the end of the stream does.
int32_t ReadVorbis(OggVorbis_File* stream, uint8_t* destination, int32_t n) {
  int32_t read = 0;
  while (stream && destination && read < n) {
    int section = 0;
    long got = ov_read(stream, reinterpret_cast<char*>(destination + read), n - read, 0, 2, 1, &section);
    if (got <= 0) break;
    read += static_cast<int32_t>(got);
  }
  return read;
}

}  // namespace

int32_t COggFile::OpenStream(const char* path, uint16_t extraSize) {
  Close();
  m_pStream = OpenVorbis(path, m_format, extraSize);
  if (!m_pStream) return SOUND_INVALID_ARG;
  ogg_int64_t frames = ov_pcm_total(m_pStream, -1);
  m_nTotal = frames < 0 ? 0 : static_cast<int64_t>(frames);
  return SOUND_OK;
}

int32_t COggFile::Open(const char* path) {
  int32_t result = OpenStream(path, 0);
  m_nTotal *= m_format.blockAlign;
  return result;
}

int32_t COggFile::ReadAll(uint8_t* destination, int32_t n, int32_t* read) {
  int32_t got = ReadVorbis(m_pStream, destination, n);
  if (read) *read = got;
  return SOUND_OK;
}

void COggFile::Close() {
  CloseVorbis(m_pStream);
  m_nTotal = 0;
}

// A stream's record carries 18 as its extra size; the player compares whole
// records, so only another channel count or rate makes a new buffer.
int32_t COggStream::Open(const char* path) { return OpenStream(path, 18); }
