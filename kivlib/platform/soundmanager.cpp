/*
 * Plays sound effects on a fixed set of OpenAL channels and music on a fixed set of streams. An
 * effect passes from PlaySound to PlaySoundResource, which picks a channel and has LoadEffect fill
 * its buffer from kept samples or by decoding. A song starts at once through StartMusic and
 * StartSong, while a medley is only set up there and is started by MusicStep. Doit must therefore
 * run every frame: it refills the streams, moves medleys on and lets a silent device rest. A
 * channel holds one use of its resource until StopChannel gives it back.
 */
#include "kivlib/platform/soundmanager.h"

#include <AL/al.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <string>

#include "host/host.h"
#include "host/sounddevice.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/oggstream.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/services.h"

// Shared by all managers: once the device, its sources or its buffers could not be had, a later
// manager gives up at the start of its constructor.
bool VSoundManager::s_bSoundUnavailable = false;

namespace {

#define ASSERT_FALSE() Assert("false", __FILE__, __LINE__)

// A sound effect's bytes, read by vorbisfile through memory callbacks.
struct MemoryFile {
  // Borrowed from the resource, which must stay alive until ov_clear has run.
  const uint8_t* data;
  size_t size;
  // Stays between 0 and size; ReadMemory subtracts it from size, which would wrap if it were
  // larger.
  size_t position;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  MemoryFile* file = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t wanted = size * count;
  size_t left = file->size - file->position;
  // Near the end only the rest is copied: with 3000 bytes left, a request for 8500 items of size 1
  // returns 3000, and the next one returns 0, which vorbisfile takes as the end of the file.
  if (wanted > left) wanted = left;
  std::memcpy(out, file->data + file->position, wanted);
  file->position += wanted;
  return wanted / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  MemoryFile* file = static_cast<MemoryFile*>(source);
  ogg_int64_t target = 0;
  switch (whence) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = static_cast<ogg_int64_t>(file->position) + offset; break;
    case SEEK_END: file->position = file->size; return 0;
    default: return -1;
  }
  // A target outside the data is moved to the nearest end and still counts as success: at position
  // 900 of 1000, a step of 200 lands on 1000.
  if (target < 0) target = 0;
  if (target > static_cast<ogg_int64_t>(file->size)) target = static_cast<ogg_int64_t>(file->size);
  file->position = static_cast<size_t>(target);
  return 0;
}

// Called by ov_clear; the bytes belong to the resource, so there is nothing to close.
int CloseMemory(void*) { return 0; }

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

// The resource's attached-data slot that marks its kept samples (no other
// use attaches data to a sound).
constexpr int DECODED_MARK_SLOT = Resource::ATTACHED_SLOTS - 1;

// Null before the application or its manager exists, so callers test the result.
ResourceManager* AppResourceManager() { return gApp ? gApp->m_poResourceManager : nullptr; }

}  // namespace

uint32_t VSoundManager::Now() {
  if (gApp && gApp->m_poTimer) return gApp->m_poTimer->GetMilliseconds();
  return host::Milliseconds();
}

// ---------------------------------------------------------------------------
// Construction and state

VSoundManager::VSoundManager() {
  if (s_bSoundUnavailable) return;
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  // Sound is on unless the setting is 0; without settings it is on as well.
  m_bSoundOn = settings ? settings->GetInt("Sound", 1) != 0 : true;
  m_bEnabled = true;
  for (Channel& channel : m_aChannels) channel = Channel{};
  for (int i = 0; i < NUM_STREAMS; ++i) ResetStream(i);
  // With WaveOut chosen no device is opened, and the two play methods answer 0 instead of the -1
  // that stands for a sound that did not play.
  m_bUseWaveOut = IsDeviceDeclined(settings);
  if (m_bUseWaveOut) {
    DebugPrintf("Using WaveOut\n");
    return;
  }
  // The program may have begun opening the device on a worker while its
  // window came up; this takes that device (waiting for it if need be).
  m_poDevice = host::OpenSoundDevice();
  if (!m_poDevice) {
    s_bSoundUnavailable = true;
    return;
  }
  // Clears an error left by earlier calls, so that the check below speaks of alGenSources alone.
  alGetError();
  alGenSources(NUM_SOURCES, m_aSources);
  if (alGetError() == AL_NO_ERROR) {
    alGenBuffers(NUM_BUFFERS, m_aBuffers);
    if (alGetError() == AL_NO_ERROR) {
      // Each channel takes one source and one buffer from the front of the arrays. What follows
      // belongs to the music: StartSong gives each stream one source and two buffers after these.
      for (int i = 0; i < NUM_CHANNELS; ++i) {
        m_aChannels[i].buffer = m_aBuffers[i];
        m_aChannels[i].source = m_aSources[i];
      }
      m_bDeviceOpen = true;
      return;
    }
    // The sources were given but the buffers were not, so the sources go back before the device is
    // closed.
    alDeleteSources(NUM_SOURCES, m_aSources);
  }
  // A device that cannot give the sources and buffers is no use: play nothing
  // rather than call OpenAL with names that do not exist.
  Assert("0 && error", __FILE__, __LINE__);
  m_poDevice.reset();
  s_bSoundUnavailable = true;
}

bool VSoundManager::IsDeviceDeclined(VIniFile* settings) {
  return settings && settings->GetInt("UseWaveOut", 0) != 0;
}

VSoundManager::~VSoundManager() {
  // The flag is shared, so it may be set while this manager still has a device of its own; only
  // one without a device may leave here.
  if (s_bSoundUnavailable && !m_bDeviceOpen) return;
  if (!m_bDeviceOpen) {  // WaveOut
    m_bEnabled = false;
    return;
  }
  Disable();
  // The streaming objects use sources and buffers of this manager, so they must be gone before
  // those are deleted.
  StopAllMusic();
  alGetError();
  // OpenAL refuses to delete a buffer that is still attached to a source, so every channel is
  // stopped and detached first.
  for (Channel& channel : m_aChannels) {
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
  }
  for (uint32_t source : m_aSources) m_poDevice->ForgetSource(source);
  alDeleteBuffers(NUM_BUFFERS, m_aBuffers);
  alDeleteSources(NUM_SOURCES, m_aSources);
  if (alGetError() != AL_NO_ERROR) DebugPrintf("Failure during ~VSoundManager\n");
  // The device is closed in any case, so that a later manager can open it.
  m_poDevice.reset();
  m_bDeviceOpen = false;
}

void VSoundManager::Enable() { m_bEnabled = true; }

// With the flag off, PlaySound and StartMusic answer -1 and MusicStep does nothing. The sounds
// already running are stopped through the shell, not just on this object's channels.
void VSoundManager::Disable() {
  m_bEnabled = false;
  StopAllShellSounds();
}

// Guards the channel array: a number out of range asserts, and the caller then returns its empty
// answer without touching the array.
bool VSoundManager::CheckChannel(int channel) const {
  if (channel >= 0 && channel < NUM_CHANNELS) return true;
  ASSERT_FALSE();
  return false;
}

bool VSoundManager::CheckStream(int stream) const {
  if (stream >= 0 && stream < NUM_STREAMS) return true;
  ASSERT_FALSE();
  return false;
}

// ---------------------------------------------------------------------------
// Sound effects

int VSoundManager::PlayOggSound(int32_t number, int priority, bool playOnce, float volume, float pan,
                                Resource** outResource) {
  return PlaySound(number, RT_OGG, priority, playOnce, volume, pan, outResource);
}

int VSoundManager::PlayMp3Sound(int32_t number, int priority, bool playOnce, float volume, float pan,
                                Resource** outResource) {
  return PlaySound(number, RT_MP3, priority, playOnce, volume, pan, outResource);
}

// Returns the channel, or -1 when nothing plays. The use that GetResource counts passes to the
// channel, which gives it back in StopChannel, so a caller that gets the resource through
// outResource does not own a use of its own.
int VSoundManager::PlaySound(int32_t number, uint32_t type, int priority, bool playOnce, float volume,
                             float pan, Resource** outResource) {
  // Without a device nothing plays: -1, so that callers cue their scripts.
  if (s_bSoundUnavailable) return -1;
  if (m_bUseWaveOut) return 0;
  if (!m_bSoundOn || !m_bEnabled || number == 0) return -1;
  ResourceManager* manager = AppResourceManager();
  if (!manager) return -1;
  Resource* resource = manager->GetResource(type, number);
  if (!resource) return -1;
  // The manager also returns resources whose bytes were not found. No channel will hold this one,
  // so its use is given back here.
  if (!resource->GetData()) {
    manager->ReleaseResource(resource);
    return -1;
  }
  if (outResource) *outResource = resource;
  return PlaySoundResource(resource, priority, playOnce, volume, pan);
}

int VSoundManager::PlaySoundResource(Resource* resource, int priority, bool playOnce, float volume, float) {
  if (m_bUseWaveOut) return 0;
  if (!IsActive() || !resource) return -1;

  int chosen = -1;
  // The search for a free channel begins at 1; channel 0 is considered only when all the others
  // are taken.
  for (int i = 1; i < NUM_CHANNELS && chosen < 0; ++i) {
    if (IsChannelIdle(i)) chosen = i;
  }
  if (chosen < 0) {
    // The lowest priority loses, and the lower channel number on a tie. With priorities 5, 3 and 3
    // on three channels the victim is channel 1: a new sound of priority 3 replaces it, one of
    // priority 2 is refused.
    int victim = 0;
    for (int i = 1; i < NUM_CHANNELS; ++i) {
      if (m_aChannels[i].priority < m_aChannels[victim].priority) victim = i;
    }
    if (priority < m_aChannels[victim].priority) {
      DebugPrintf(">>> Unable to play sound with priority %d because all indicies are being used by sounds "
                  "with higher priorities.\n",
                  priority);
      return -1;
    }
    DebugPrintf(">>> Replacing sound %d, priority %d with sound of priority %d.\n", victim,
                m_aChannels[victim].priority, priority);
    StopChannel(victim, true);
    chosen = victim;
  }
  Channel& channel = m_aChannels[chosen];
  // A sound that ended by itself still holds its resource; this gives that use back before the
  // channel takes the new one.
  StopChannel(chosen, true);
  alSourceStop(channel.source);
  // Rewinding puts the source in its initial state, so if loading fails below, IsChannelIdle still
  // finds the channel free. The buffer must be detached, since OpenAL does not let an attached
  // buffer be refilled.
  alSourceRewind(channel.source);
  alSourcei(channel.source, AL_BUFFER, 0);

  channel.resource = resource;
  channel.priority = priority;
  channel.startTime = 0;
  // Only Ogg resources are decoded; any other type fails here. The channel keeps the resource
  // after a failure, and the next StopChannel on it gives the use back.
  bool decoded = resource->GetType() == RT_OGG && LoadEffect(resource, channel.buffer);
  if (!decoded) {
    DebugPrintf("PlaySoundResource() Failed!\n");
    return -1;
  }

  ALint frequency = 0, size = 0, bits = 0, channels = 0;
  alGetBufferi(channel.buffer, AL_FREQUENCY, &frequency);
  alGetBufferi(channel.buffer, AL_SIZE, &size);
  alGetBufferi(channel.buffer, AL_BITS, &bits);
  alGetBufferi(channel.buffer, AL_CHANNELS, &channels);
  channel.duration = 0;
  // The length in milliseconds, in steps of 10. One second of 16-bit stereo at 22050 Hz is 88200
  // bytes: divided by 220 that is 400, by 2 bytes 200, by 2 channels 100, times 10 gives 1000. The
  // test keeps both divisors from being zero.
  if (frequency >= 100 && bits >= 8 && channels > 0) {
    channel.duration = size / (frequency / 100) / (bits / 8) / channels * 10;
  }

  alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(channel.buffer));
  alSourcei(channel.source, AL_LOOPING, playOnce ? AL_FALSE : AL_TRUE);
  alSourcef(channel.source, AL_GAIN, volume);
  channel.volume = volume;
  if (alGetError() != AL_NO_ERROR) ASSERT_FALSE();

  // Taken after decoding, so the time spent on that does not count as elapsed playing time.
  channel.startTime = Now();
  alSourcePlay(channel.source);
  m_poDevice->SourceStarted(channel.source);
  if (alGetError() != AL_NO_ERROR) return -1;
  return chosen;
}

// Fills the buffer from kept samples if there are some, otherwise by decoding. Samples are looked
// up by the resource's address, which a new resource may get after the old one was deleted; the
// mark attached to the resource tells the two apart. A stale entry is dropped here, before
// DecodeOgg can mark the new resource.
bool VSoundManager::LoadEffect(Resource* resource, uint32_t buffer) {
  const void* mark = resource->GetAttachedData(DECODED_MARK_SLOT);
  for (auto kept = m_oDecoded.begin(); kept != m_oDecoded.end(); ++kept) {
    if (kept->resource != resource) continue;
    if (!mark || kept->mark != mark) {
      // Another resource's samples, made at this address before.
      m_nDecodedBytes -= static_cast<int64_t>(kept->samples.size());
      m_oDecoded.erase(kept);
      break;
    }
    // Moves the entry to the front without copying its samples. The list thus runs from the latest
    // used to the longest unused, and KeepDecoded drops from the back.
    m_oDecoded.splice(m_oDecoded.begin(), m_oDecoded, kept);
    alBufferData(buffer, kept->format, kept->samples.data(), static_cast<ALsizei>(kept->samples.size()),
                 kept->rate);
    if (alGetError() == AL_NO_ERROR) return true;
    ASSERT_FALSE();
    return false;
  }
  return DecodeOgg(resource, buffer);
}

void VSoundManager::KeepDecoded(Resource* resource, int32_t format, int32_t rate, int32_t size) {
  // Samples larger than the whole allowance are not kept. This also makes sure that the loop below
  // has made enough room by the time the list is empty.
  if (size <= 0 || size > DECODED_KEEP_SIZE) return;
  // Marked first: samples that cannot be kept must not cost those kept.
  char markByte = 0;
  if (!resource->SetAttachedData(DECODED_MARK_SLOT, &markByte, true, 1, true)) return;
  // With an allowance of 100 and entries of 50 and 40, new samples of 30 would make 120: the 40 at
  // the back goes, and 80 are kept in the end.
  while (!m_oDecoded.empty() && m_nDecodedBytes + size > DECODED_KEEP_SIZE) {
    m_nDecodedBytes -= static_cast<int64_t>(m_oDecoded.back().samples.size());
    m_oDecoded.pop_back();
  }
  DecodedEffect kept;
  kept.resource = resource;
  // Read back instead of using the address of markByte, because LoadEffect compares with what
  // GetAttachedData returns.
  kept.mark = resource->GetAttachedData(DECODED_MARK_SLOT);
  kept.format = format;
  kept.rate = rate;
  // Copied, since the next decoding writes over the shared area.
  kept.samples.assign(m_pDecodeArea.get(), m_pDecodeArea.get() + size);
  m_oDecoded.push_front(std::move(kept));
  // The total must equal the sizes of all entries in the list, so each place that removes one
  // subtracts its size.
  m_nDecodedBytes += size;
}

bool VSoundManager::DecodeOgg(Resource* resource, uint32_t buffer) {
  if (!resource->GetData() || resource->GetSize() <= 0) return false;
  MemoryFile file{resource->GetData(), static_cast<size_t>(resource->GetSize()), 0};
  ov_callbacks callbacks = {ReadMemory, SeekMemory, CloseMemory, TellMemory};
  OggVorbis_File vorbis;
  if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) < 0) return false;
  vorbis_info* info = ov_info(&vorbis, -1);
  // Copied out of info now, as ov_clear below frees the structure it points to.
  ALenum format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  ALsizei rate = static_cast<ALsizei>(info->rate);

  // Allocated at the first decoding and used again by later ones, so decoding must not run twice
  // at the same time.
  if (!m_pDecodeArea) m_pDecodeArea.reset(new char[DECODE_AREA_SIZE]);
  int32_t size = 0;
  bool ok = true;
  while (size < DECODE_AREA_SIZE) {
    int section = 0;
    // One call returns only a piece of the sound, so pieces are appended until 0 marks the end.
    // The numbers ask for little-endian, 16-bit, signed samples. A sound that outgrows the area is
    // cut there and still plays; a negative result fails the whole effect.
    long result = ov_read(&vorbis, m_pDecodeArea.get() + size, DECODE_AREA_SIZE - size, 0, 2, 1, &section);
    if (result < 0) {
      ok = false;
      break;
    }
    if (result == 0) break;
    size += static_cast<int32_t>(result);
  }
  ov_clear(&vorbis);
  ++m_nDecodes;
  if (!ok) return false;
  // OpenAL takes its own copy of the samples, which leaves the area free again.
  alBufferData(buffer, format, m_pDecodeArea.get(), size, rate);
  if (alGetError() != AL_NO_ERROR) {
    ASSERT_FALSE();
    return false;
  }
  KeepDecoded(resource, format, rate, size);
  return true;
}

// Makes the channel free again. With release set, the resource's use is given back to the manager;
// without it the channel only forgets the pointer, and the use stays counted.
void VSoundManager::StopChannel(int channel, bool release) {
  if (!CheckChannel(channel) || !IsActive()) return;
  Channel& c = m_aChannels[channel];
  alSourceStop(c.source);
  alSourcei(c.source, AL_BUFFER, 0);
  if (release && c.resource) {
    ResourceManager* manager = AppResourceManager();
    if (manager) manager->ReleaseResource(c.resource);
  }
  c.resource = nullptr;
  c.paused = false;
  // The search for a victim in PlaySoundResource compares priorities even of empty channels, so an
  // old value must not stay behind.
  c.priority = IDLE_PRIORITY;
  c.script = nullptr;
}

void VSoundManager::StopAllChannels() {
  for (int i = 0; i < NUM_CHANNELS; ++i) StopChannel(i, true);
}

// A paused source counts as taken, so a new effect does not settle on its channel. Without a
// working device every channel is reported idle.
bool VSoundManager::IsChannelIdle(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return true;
  const Channel& c = m_aChannels[channel];
  if (!c.resource) return true;
  ALint state = 0;
  alGetSourcei(c.source, AL_SOURCE_STATE, &state);
  // A source that never started (its sound failed to decode) is free as well.
  return state == AL_STOPPED || state == AL_INITIAL;
}

bool VSoundManager::IsChannelPlaying(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return false;
  ALint state = 0;
  alGetSourcei(m_aChannels[channel].source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void VSoundManager::PauseChannel(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return;
  // Only a playing sound is marked as paused; ResumeChannel relies on the mark and so does not
  // restart a sound that had already ended.
  if (!IsChannelPlaying(channel)) return;
  DebugPrintf("pausing sound on channel %d\n", channel);
  alSourcePause(m_aChannels[channel].source);
  m_aChannels[channel].paused = true;
}

void VSoundManager::ResumeChannel(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return;
  if (!m_aChannels[channel].paused) return;
  DebugPrintf("resume sound on channel %d\n", channel);
  alSourcePlay(m_aChannels[channel].source);
  // Doit may have put the device to rest while the sound was paused, so it has to hear of the
  // start.
  m_poDevice->SourceStarted(m_aChannels[channel].source);
  m_aChannels[channel].paused = false;
}

bool VSoundManager::IsChannelPaused(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return false;
  return m_aChannels[channel].paused;
}

void VSoundManager::SetChannelVolume(int channel, float volume) {
  if (!CheckChannel(channel) || !IsActive()) return;
  m_aChannels[channel].volume = volume;
  alSourcef(m_aChannels[channel].source, AL_GAIN, volume);
}

float VSoundManager::GetChannelVolume(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return 0.0f;
  return m_aChannels[channel].volume;
}

int32_t VSoundManager::GetChannelDuration(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return 0;
  return m_aChannels[channel].duration;
}

int32_t VSoundManager::GetChannelElapsedTime(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return 0;
  // Pausing does not change the start time, so pauses count in, and the value goes on growing
  // after the sound has ended.
  return static_cast<int32_t>(Now() - m_aChannels[channel].startTime);
}

void VSoundManager::SetChannelScript(int channel, kivScript* script) {
  if (!CheckChannel(channel) || !IsActive()) return;
  m_aChannels[channel].script = script;
}

kivScript* VSoundManager::GetChannelScript(int channel) {
  if (!CheckChannel(channel) || !IsActive()) return nullptr;
  return m_aChannels[channel].script;
}

// Takes the script off each channel that holds it, while the sound plays on. Channels hold plain
// pointers, so a script that is going away has to be cleared here first.
void VSoundManager::ClearAllSoundsDWordForSafety(kivScript* script) {
  if (!IsActive() || !script) return;
  for (Channel& channel : m_aChannels) {
    if (channel.script == script) {
      DebugPrintf("Note: clearing script pointer in VSoundManager::ClearAllSoundsDWordForSafety()\n");
      channel.script = nullptr;
    }
  }
}

int VSoundManager::FindChannelOfResource(Resource* resource) {
  if (!IsActive() || !resource) return -1;
  for (int i = 0; i < NUM_CHANNELS; ++i) {
    // A channel keeps its resource after the sound has ended, so holding it is not enough: the
    // sound must be playing. A paused one is not found.
    if (m_aChannels[i].resource == resource && IsChannelPlaying(i)) return i;
  }
  return -1;
}

int VSoundManager::FindChannelOfNumber(int32_t number) {
  if (!IsActive()) return -1;
  for (int i = 0; i < NUM_CHANNELS; ++i) {
    const Resource* resource = m_aChannels[i].resource;
    if (resource && resource->GetNumber() == number && IsChannelPlaying(i)) return i;
  }
  return -1;
}

Resource* VSoundManager::GetPlayingResource() {
  if (!IsActive()) return nullptr;
  for (int i = 0; i < NUM_CHANNELS; ++i) {
    if (m_aChannels[i].resource && IsChannelPlaying(i)) return m_aChannels[i].resource;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Music

void VSoundManager::ResetStream(int stream) {
  // Only forgets the streaming object; StopStream therefore calls ReleaseStreamObject first, or
  // the object would be lost.
  Stream& s = m_aStreams[stream];
  s.stream = nullptr;
  s.paused = false;
  s.song = 0;
  s.medley = false;
  s.position = -1;
  for (int32_t& song : s.list) song = -1;
  s.medleyVolume = 1.0f;
}

// Leaves the song, the medley's list and its position in place, so that MusicStep can go on to the
// next song.
void VSoundManager::ReleaseStreamObject(int stream) {
  Stream& s = m_aStreams[stream];
  if (s.stream) {
    s.stream->Release();
    delete s.stream;
    s.stream = nullptr;
  }
}

// A stream is in use while it has a streaming object, and while a medley
// waits on it for its next song.
bool VSoundManager::IsStreamInUse(int stream) const {
  return m_aStreams[stream].stream != nullptr || m_aStreams[stream].medley;
}

// Does nothing when no stream has the song. For a medley the number is the medley's own, not that
// of the song now sounding.
void VSoundManager::ForSong(int32_t song, void (VSoundManager::*operation)(int)) {
  int stream = FindMusicStream(song);
  if (stream >= 0) (this->*operation)(stream);
}

void VSoundManager::ForStreamsInUse(void (VSoundManager::*operation)(int)) {
  if (!IsActive()) return;
  for (int i = 0; i < NUM_STREAMS; ++i) {
    if (IsStreamInUse(i)) (this->*operation)(i);
  }
}

int VSoundManager::StartMusic(int32_t song, const int32_t* medley, bool playOnce, float volume, int32_t) {
  if (!IsActive()) return -1;
  if (!m_bSoundOn || !m_bEnabled || song == 0) return -1;
  int stream = -1;
  for (int i = 0; i < NUM_STREAMS && stream < 0; ++i) {
    if (IsStreamFinished(i)) stream = i;
  }
  if (stream < 0) return -1;
  // A song that ended earlier on this stream still holds its file.
  ReleaseStreamObject(stream);
  Stream& s = m_aStreams[stream];
  s.paused = false;
  s.song = song;
  if (!medley) {
    s.medley = false;
    DebugPrintf(">>> playing song %d\n", song);
    return StartSong(stream, volume, playOnce);
  }
  s.medley = true;
  s.position = -1;
  int n = 0;
  // Copies up to the closing -1: a medley of 7, 9, -1 fills the first two places, and the loop
  // below sets all others to -1. The list has one place more than MAX_MEDLEY_SONGS, so even a full
  // one ends in -1.
  while (n < MAX_MEDLEY_SONGS && medley[n] != -1) {
    s.list[n] = medley[n];
    ++n;
  }
  for (int i = n; i <= MAX_MEDLEY_SONGS; ++i) s.list[i] = -1;
  s.medleyVolume = volume;
  ShuffleMedley(stream, false);
  // No song has started yet: the position stays -1 and the next MusicStep opens the first file. A
  // missing file therefore shows only then, not in this result.
  return stream;
}

int VSoundManager::StartSong(int stream, float volume, bool playOnce) {
  Stream& s = m_aStreams[stream];
  // A medley's position must already point into its list, which MusicStep sees to before it calls.
  int32_t song = s.medley ? s.list[s.position] : s.song;
  std::string name = std::to_string(song) + ".ogg";
  std::string path;
  bool found = false;
  // The first folder that has the file wins, and an empty entry ends the list. If none has it,
  // path still names the last place tried, for the log line.
  for (const char* const* folder = GetResourceFolders(); folder && *folder && **folder && !found; ++folder) {
    path = *folder;
    if (path.back() != '\\') path += '\\';
    path += name;
    found = FileExists(path.c_str());
  }
  if (!found) {
    DebugPrintf(">>> unable to find/open sound file %s\n", path.empty() ? name.c_str() : path.c_str());
    ReportMissingData(name.c_str());
    // Resets the medley as well; if it stayed set, MusicStep would try the missing song again on
    // every frame.
    StopStream(stream);
    return -1;
  }
  DebugPrintf(">>> opening streamed file: %s\n", path.c_str());
  // Stream 1, for example, takes the second source after the channels' own, and the third and
  // fourth buffers after theirs.
  s.stream = new ogg_stream(m_aSources[NUM_CHANNELS + stream], m_aBuffers[NUM_CHANNELS + 2 * stream],
                            m_aBuffers[NUM_CHANNELS + 2 * stream + 1]);
  std::string error;
  if (s.stream->open(path.c_str(), error) != 0) {
    DebugPrintf("ogg_stream::open() Failed!\n%s\n", error.c_str());
    ReportMissingData(name.c_str());
    // Give the stream back at once: nothing can play on it.
    StopStream(stream);
    return -1;
  }
  s.stream->SetVolume(volume);
  s.stream->SetLoop(!playOnce);
  s.paused = false;
  if (!s.stream->Play()) {
    // A file that decodes to nothing would hold the stream for ever.
    ReportMissingData(name.c_str());
    StopStream(stream);
    return -1;
  }
  m_poDevice->SourceStarted(m_aSources[NUM_CHANNELS + stream]);
  return stream;
}

void VSoundManager::ShuffleMedley(int stream, bool repeatCheck) {
  Stream& s = m_aStreams[stream];
  DebugPrintf(">>> reshuffling medley %d\n", s.song);
  int n = 0;
  while (n < MAX_MEDLEY_SONGS && s.list[n] != -1) ++n;
  // Noted before shuffling: at the end of a round this is the song that has just played.
  int32_t last = n > 0 ? s.list[n - 1] : -1;
  if (n > 0) {
    // Swapping two places keeps every song in the list exactly once per entry, whatever numbers
    // are drawn.
    for (int k = 0; k < 100; ++k) {
      int i = RandomNumber(n);
      int j = RandomNumber(n);
      int32_t t = s.list[i];
      s.list[i] = s.list[j];
      s.list[j] = t;
    }
  }
  // Keeps a round from opening with the song that closed the last one: if 3, 5, 8 is shuffled to
  // 8, 3, 5, the first two change places and 3 opens. A single song has nothing to change with.
  if (repeatCheck && n > 1 && s.list[0] == last) {
    int32_t t = s.list[0];
    s.list[0] = s.list[1];
    s.list[1] = t;
  }
  DebugPrintf(">>> reshuffed play order\n");
  for (int i = 0; i < n; ++i) DebugPrintf(">>>     %d\n", s.list[i]);
}

void VSoundManager::StopStream(int stream) {
  if (!CheckStream(stream) || !IsActive()) return;
  ReleaseStreamObject(stream);
  ResetStream(stream);
}

void VSoundManager::StopSong(int32_t song) { ForSong(song, &VSoundManager::StopStream); }

void VSoundManager::StopAllMusic() { ForStreamsInUse(&VSoundManager::StopStream); }

void VSoundManager::PauseStream(int stream) {
  if (!CheckStream(stream) || !IsActive()) return;
  Stream& s = m_aStreams[stream];
  if (s.stream && s.stream->IsPlaying()) {
    s.stream->Pause(true);
    // Tells MusicStep that the silence is a pause; without it a paused medley would be taken for
    // one whose song has ended.
    s.paused = true;
  }
}

void VSoundManager::ResumeStream(int stream) {
  if (!CheckStream(stream) || !IsActive()) return;
  Stream& s = m_aStreams[stream];
  if (s.paused) {
    if (s.stream) s.stream->Pause(false);
    m_poDevice->SourceStarted(m_aSources[NUM_CHANNELS + stream]);
    s.paused = false;
  }
}

void VSoundManager::PauseSong(int32_t song) { ForSong(song, &VSoundManager::PauseStream); }

void VSoundManager::ResumeSong(int32_t song) { ForSong(song, &VSoundManager::ResumeStream); }

void VSoundManager::PauseAllMusic() { ForStreamsInUse(&VSoundManager::PauseStream); }

void VSoundManager::ResumeAllMusic() { ForStreamsInUse(&VSoundManager::ResumeStream); }

bool VSoundManager::IsStreamPlaying(int stream) {
  if (!CheckStream(stream) || !IsActive()) return false;
  return m_aStreams[stream].stream && m_aStreams[stream].stream->IsPlaying();
}

bool VSoundManager::IsStreamPaused(int stream) {
  if (!CheckStream(stream) || !IsActive()) return false;
  return m_aStreams[stream].paused;
}

bool VSoundManager::IsStreamFinished(int stream) {
  if (!CheckStream(stream) || !IsActive()) return true;
  return !m_aStreams[stream].stream || m_aStreams[stream].stream->IsStopped();
}

bool VSoundManager::IsSongPlaying(int32_t song) {
  int stream = FindMusicStream(song);
  // A song that has ended may still hold its stream and be found there, so the stream itself is
  // asked too.
  return stream >= 0 && IsStreamPlaying(stream);
}

int VSoundManager::FindMusicStream(int32_t song) {
  if (!IsActive()) return -1;
  for (int i = 0; i < NUM_STREAMS; ++i) {
    if (IsStreamInUse(i) && m_aStreams[i].song == song) return i;
  }
  return -1;
}

int32_t VSoundManager::GetCurrentSong() {
  if (!IsActive()) return 0;
  for (int i = 0; i < NUM_STREAMS; ++i) {
    // For a medley this is the medley's number. The 0 for no music cannot be mistaken for a song,
    // as StartMusic refuses that number.
    if (IsStreamPlaying(i)) return m_aStreams[i].song;
  }
  return 0;
}

void VSoundManager::SetStreamVolume(int stream, float volume) {
  if (!CheckStream(stream) || !IsActive()) return;
  Stream& s = m_aStreams[stream];
  if (s.stream) s.stream->SetVolume(volume);
  // Kept for the songs to come, each of which StartSong begins at this volume. GetStreamVolume
  // answers with it while no song is open.
  if (s.medley) s.medleyVolume = volume;
}

float VSoundManager::GetStreamVolume(int stream) {
  if (!CheckStream(stream) || !IsActive()) return 0.0f;
  const Stream& s = m_aStreams[stream];
  return s.stream ? s.stream->GetVolume() : s.medleyVolume;
}

void VSoundManager::SetStreamPosition(int stream, int32_t) { CheckStream(stream); }

int32_t VSoundManager::GetStreamPosition(int stream) {
  CheckStream(stream);
  return 0;
}

void VSoundManager::ScaleStreamPosition(int stream, float) { CheckStream(stream); }

// ---------------------------------------------------------------------------
// Frame step

void VSoundManager::Doit() {
  ++m_nFrameSteps;
  if (!IsActive()) return;
  // Runs before the device is asked to rest, so that a song started in this frame is already under
  // way by then.
  MusicStep();
  // While no channel or song sounds, the device stops mixing silence; the
  // next sound that starts wakes it.
  m_poDevice->RestIfSilent();
}

bool VSoundManager::IsDeviceResting() const { return m_poDevice && m_poDevice->IsResting(); }

void VSoundManager::MusicStep() {
  if (!m_bSoundOn || !m_bEnabled) return;
  for (int i = 0; i < NUM_STREAMS; ++i) {
    Stream& s = m_aStreams[i];
    // A song that ran dry is started again by its refill.
    if (s.stream && s.stream->Update() && s.stream->IsPlaying())
      m_poDevice->SourceStarted(m_aSources[NUM_CHANNELS + i]);
    // Only medleys go on from here. A single song that has ended keeps its streaming object until
    // StartMusic takes the stream again or StopStream frees it.
    if (IsStreamPlaying(i) || s.paused || !s.medley) continue;

    // A medley whose song has ended, or one that has not started yet.
    ReleaseStreamObject(i);
    int n = 0;
    while (n < MAX_MEDLEY_SONGS && s.list[n] != -1) ++n;
    if (n == 0) {
      ASSERT_FALSE();
      continue;
    }
    // Both a medley not yet started and a finished round begin anew. With three songs, the step
    // after position 2 raises it to 3 and returns; the next frame shuffles, goes back to -1 and
    // starts the song at 0.
    if (s.position == -1 || s.position >= n) {
      ShuffleMedley(i, true);
      s.position = -1;
    }
    ++s.position;
    if (s.position >= n) return;  // the next frame starts the new round
    DebugPrintf(">>> playing medley %d segment (%d) %d (volume = %f)\n", s.song, s.position,
                s.list[s.position], static_cast<double>(s.medleyVolume));
    // Played once whatever StartMusic was asked, because a looping song would not end and the
    // medley would not move on.
    StartSong(i, s.medleyVolume, true);
  }
}
