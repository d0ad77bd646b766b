/*
 * Streams a Vorbis song through an OpenAL source with two buffers, so that one can be refilled
 * while the other sounds. After open has set up the decoder and the source, Play fills and queues
 * the buffers. Update must then be called often enough to refill each finished buffer before the
 * other runs dry. Both get their sound from Refill, which also handles looping. Release undoes the
 * playback and closes the decoder, but leaves the source and buffer names undeleted.
 */
#include "kivlib/platform/oggstream.h"

#include <AL/al.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// One refill area serves every stream in turn: refills happen one at a time in
// the frame step, and each ends by handing the bytes to OpenAL.
char g_aRefillArea[ogg_stream::REFILL_SIZE];

// vorbisfile reads the song through the standard file operations.
size_t ReadFile(void* out, size_t size, size_t count, void* file) {
  return std::fread(out, size, count, static_cast<FILE*>(file));
}
int SeekFile(void* file, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), whence);
}
int CloseFile(void* file) {
  FileClose(static_cast<FILE*>(file));
  return 0;
}
long TellFile(void* file) { return std::ftell(static_cast<FILE*>(file)); }

}  // namespace

// Vorbis error codes are negative and OpenAL's are positive, so one switch can serve both.
const char* OggErrorText(int code) {
  switch (code) {
    case OV_EREAD: return "Read from media.";
    case OV_EFAULT: return "Internal logic fault (bug or heap/stack corruption.";
    case OV_ENOTVORBIS: return "Not Vorbis data.";
    case OV_EBADHEADER: return "Invalid Vorbis header.";
    case OV_EVERSION: return "Vorbis version mismatch.";
    case AL_INVALID_NAME: return "Invalid Name parameter passed to AL.";
    default: return "Unknown Ogg error.";
  }
}

ogg_stream::ogg_stream(uint32_t source, uint32_t buffer0, uint32_t buffer1)
    : m_poVorbis(std::make_unique<OggVorbis_File>()), m_aBuffers{buffer0, buffer1}, m_nSource(source) {}

ogg_stream::~ogg_stream() { Release(); }

// Returns 0 when ready, -1 when the file cannot be opened and -2 when it is not a usable Vorbis
// stream; error receives a text in each case. Once the decoder is open it owns the file, which is
// then closed only through ov_clear.
int ogg_stream::open(const char* path, std::string& error) {
  std::string name = path ? path : "";
  NormalizePath(name);
  m_pFile = FileOpen(name.c_str(), "rb");
  if (!m_pFile) {
    error = "Could not open Ogg file.";
    return -1;
  }
  ov_callbacks callbacks = {ReadFile, SeekFile, CloseFile, TellFile};
  int result = ov_open_callbacks(m_pFile, m_poVorbis.get(), nullptr, 0, callbacks);
  if (result < 0) {
    // A failed open leaves the file to the caller.
    FileClose(m_pFile);
    m_pFile = nullptr;
    error = std::string("Could not open Ogg stream:\n") + OggErrorText(result);
    return -2;
  }
  m_bDecoderOpen = true;
  m_pInfo = ov_info(m_poVorbis.get(), -1);
  m_pComment = ov_comment(m_poVorbis.get(), -1);
  m_nFormat = m_pInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

  // Placed at the listener's own position with no rolloff, the music keeps its loudness wherever
  // the listener is.
  alSource3f(m_nSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(m_nSource, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSource3f(m_nSource, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
  alSourcef(m_nSource, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(m_nSource, AL_SOURCE_RELATIVE, AL_TRUE);
  error = "No error.";
  return 0;
}

bool ogg_stream::Play() {
  if (IsPlaying()) return true;
  // Nothing is queued unless the first block holds sound, so an empty song returns false here.
  if (!Refill(m_aBuffers[0])) return false;
  // A song shorter than one block fits in the first buffer: it plays alone.
  ALsizei count = Refill(m_aBuffers[1]) ? 2 : 1;
  alSourceQueueBuffers(m_nSource, count, m_aBuffers);
  alSourcePlay(m_nSource);
  return CheckError();
}

// Takes each finished buffer off the queue, refills it and puts it back at the end. Returns false
// on an error or when the song has no more data, which can be before the last queued buffer has
// finished sounding.
bool ogg_stream::Update() {
  if (!m_bHasSource) return false;
  ALint processed = 0;
  alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &processed);
  if (processed > 1) DebugPrintf("Need more space in the stream buffer.\n");
  bool active = true;
  bool refilled = false;
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(m_nSource, 1, &buffer);
    if (!CheckError()) return false;
    active = Refill(buffer);
    if (active) {
      alSourceQueueBuffers(m_nSource, 1, &buffer);
      if (!CheckError()) return false;
      refilled = true;
    }
  }
  if (!active) return false;
  // A source that used up its queue stops, and queueing more does not start it again. A paused
  // source is not in the stopped state, so it stays paused.
  if (refilled && IsStopped()) {
    DebugPrintf("restarting audio stream that ran out\n");
    alSourcePlay(m_nSource);
    CheckError();
  }
  return true;
}

// Decodes until the block is full, because ov_read may return far less than was asked for. At the
// end of a song that does not loop, the last block is simply shorter.
bool ogg_stream::Refill(uint32_t buffer) {
  if (!m_bDecoderOpen) return false;
  int32_t size = 0;
  // Bytes decoded since the decoder last wrapped to the start; a looping song
  // that gives nothing at all after a wrap is empty and must not spin here.
  int64_t sinceWrap = -1;
  while (size < REFILL_SIZE) {
    int section = 0;
    // The 0, 2 and 1 ask for little-endian, 16-bit, signed samples, matching the 16-bit formats
    // chosen in open.
    long result = ov_read(m_poVorbis.get(), g_aRefillArea + size, REFILL_SIZE - size, 0, 2, 1, &section);
    if (result < 0) return false;
    if (result == 0) {
      if (!m_bLoop || sinceWrap == 0) break;
      if (ov_time_seek(m_poVorbis.get(), 0.0) != 0) break;
      // Zero means wrapped with nothing read since. If the next read gives 4096 bytes this becomes
      // 4096 and a later end may wrap again; if it gives none, the loop ends.
      sinceWrap = 0;
      continue;
    }
    size += static_cast<int32_t>(result);
    if (sinceWrap >= 0) sinceWrap += result;
  }
  if (size == 0) return false;
  // OpenAL copies the bytes during this call, so the shared area is free for the next refill.
  alBufferData(buffer, m_nFormat, g_aRefillArea, size, static_cast<ALsizei>(m_pInfo->rate));
  return CheckError();
}

bool ogg_stream::IsPlaying() {
  if (!m_bHasSource) return false;
  ALint state = 0;
  alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool ogg_stream::IsStopped() {
  if (!m_bHasSource) return false;
  ALint state = 0;
  alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

bool ogg_stream::Pause(bool pause) {
  if (!m_bHasSource) return false;
  if (pause) {
    alSourcePause(m_nSource);
  } else {
    // Playing a paused source continues from where it was paused.
    alSourcePlay(m_nSource);
  }
  return CheckError();
}

void ogg_stream::SetVolume(float gain) {
  if (m_bHasSource) alSourcef(m_nSource, AL_GAIN, gain);
}

float ogg_stream::GetVolume() {
  float gain = 0.0f;
  if (m_bHasSource) alGetSourcef(m_nSource, AL_GAIN, &gain);
  return gain;
}

// The two flags let this run more than once, as when the destructor follows an explicit call.
// Stopping comes first because it marks the queued buffers as processed, and only processed
// buffers can be unqueued.
void ogg_stream::Release() {
  if (m_bHasSource) {
    alSourceStop(m_nSource);
    ALint queued = 0;
    alGetSourcei(m_nSource, AL_BUFFERS_QUEUED, &queued);
    while (queued-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(m_nSource, 1, &buffer);
      CheckError();
    }
    alSourcei(m_nSource, AL_BUFFER, 0);
    m_bHasSource = false;
  }
  if (m_bDecoderOpen) {
    ov_clear(m_poVorbis.get());  // closes the file through CloseFile
    m_bDecoderOpen = false;
    m_pFile = nullptr;
    // The info and comment pointers refer to data that ov_clear has freed.
    m_pInfo = nullptr;
    m_pComment = nullptr;
  }
}

// Reading the error also clears it. The error may come from an earlier call that was not checked,
// such as the one in SetVolume.
bool ogg_stream::CheckError() {
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    const ALchar* text = alGetString(error);
    DebugPrintf("OpenAL error was raised:\n%s\n", text ? text : "");
    return false;
  }
  return true;
}

int32_t ogg_stream::GetRate() const { return m_pInfo ? static_cast<int32_t>(m_pInfo->rate) : 0; }

int32_t ogg_stream::GetChannels() const { return m_pInfo ? m_pInfo->channels : 0; }
