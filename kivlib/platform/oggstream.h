// One song streamed from its Ogg Vorbis file: decoded a block at a time into
// two OpenAL buffers that take turns on one OpenAL source. The sound manager
// owns the source and the buffers and refills them from its frame step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct OggVorbis_File;
struct vorbis_info;
struct vorbis_comment;

class ogg_stream {
 public:
  // The size of one refill: about 1.5 seconds of 44,100 Hz stereo sound.
  static constexpr int32_t REFILL_SIZE = 0x40000;

  ogg_stream(uint32_t source, uint32_t buffer0, uint32_t buffer1);
  ~ogg_stream();
  ogg_stream(const ogg_stream&) = delete;
  ogg_stream& operator=(const ogg_stream&) = delete;

  // Opens the file and prepares the source. Gives 0, or -1 when the file
  // cannot be opened and -2 when it is not Ogg Vorbis; always sets error.
  int open(const char* path, std::string& error);
  // Fills the buffers and starts the source; true when it plays.
  bool Play();
  // Refills the buffers the source has finished with; false once the song has
  // ended (the source then plays out what it holds).
  bool Update();
  // Decodes the next block of the song into the buffer; false when nothing
  // was decoded (the song has ended) or on a decoding or OpenAL error.
  bool Refill(uint32_t buffer);

  bool IsPlaying();
  bool IsStopped();
  bool Pause(bool pause);
  void SetVolume(float gain);
  float GetVolume();
  void SetLoop(bool loop) { m_bLoop = loop; }
  bool GetLoop() const { return m_bLoop; }
  // Stops the source, takes its buffers back and closes the file.
  void Release();
  // Logs a pending OpenAL error; false when there was one.
  bool CheckError();

  int32_t GetRate() const;
  int32_t GetChannels() const;

 private:
  FILE* m_pFile = nullptr;
  std::unique_ptr<OggVorbis_File> m_poVorbis;
  bool m_bDecoderOpen = false;
  vorbis_info* m_pInfo = nullptr;
  vorbis_comment* m_pComment = nullptr;
  uint32_t m_aBuffers[2];
  uint32_t m_nSource;
  bool m_bHasSource = true;
  int32_t m_nFormat = 0;
  bool m_bLoop = false;
};

// The text ogg_stream::open gives for a vorbisfile or OpenAL error code.
const char* OggErrorText(int code);
