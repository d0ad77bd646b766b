// The real sound device: OpenAL Soft, with its device and context opened
// here at our data's rate (freealut initialised beside them).
// Static voices are one source and one buffer each; the stream voice is one
// source with eight buffers taking turns in its queue. While no source plays
// the device is paused, so OpenAL's mixing thread does not mix silence.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/alut.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "host/sounddevice.h"

namespace host {
namespace {

ALenum AlFormat(const PcmFormat& format) {
  if (format.bits == 8) return format.channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
  return format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

bool Supported(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) && (format.bits == 8 || format.bits == 16) &&
         format.rate > 0;
}

// A source that plays as heard from the listener's place: the pan moves it
// on a half circle in front of the listener.
void PlaceSource(ALuint source, float pan) {
  if (pan < -1.0f) pan = -1.0f;
  if (pan > 1.0f) pan = 1.0f;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

ALint SourceState(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// The device's rest: paused (where OpenAL Soft offers it) while every source
// it started has fallen quiet. A source is named to it after it starts, so a
// rest taken between the start and the naming is undone at once. The music
// worker starts its source on its own thread, hence the lock.
class DeviceRest {
 public:
  void Open(ALCdevice* device) {
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (!pause || !resume) return;
    m_device = device;
    m_pause = pause;
    m_resume = resume;
  }
  void Started(ALuint source) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pause) return;
    if (std::find(m_sounding.begin(), m_sounding.end(), source) == m_sounding.end()) m_sounding.push_back(source);
    if (m_resting) m_resume(m_device);
    m_resting = false;
  }
  void Forget(ALuint source) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sounding.erase(std::remove(m_sounding.begin(), m_sounding.end(), source), m_sounding.end());
  }
  void RestIfSilent() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pause || m_resting) return;
    m_sounding.erase(std::remove_if(m_sounding.begin(), m_sounding.end(),
                                    [](ALuint source) { return SourceState(source) != AL_PLAYING; }),
                     m_sounding.end());
    if (!m_sounding.empty()) return;
    m_pause(m_device);
    m_resting = true;
  }
  void Wake() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_resting) m_resume(m_device);
    m_resting = false;
  }
  bool IsResting() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resting;
  }

 private:
  std::mutex m_mutex;
  ALCdevice* m_device = nullptr;
  LPALCDEVICEPAUSESOFT m_pause = nullptr;
  LPALCDEVICERESUMESOFT m_resume = nullptr;
  std::vector<ALuint> m_sounding;  // started since the last rest, maybe still playing
  bool m_resting = false;
};

class AlStaticVoice : public StaticVoice {
 public:
  AlStaticVoice(const PcmFormat& format, uint32_t size, DeviceRest& rest)
      : m_format(format), m_data(size), m_rest(rest) {
    alGetError();
    alGenSources(1, &m_source);
    alGenBuffers(1, &m_buffer);
    m_bValid = alGetError() == AL_NO_ERROR;
    if (m_bValid) PlaceSource(m_source, 0.0f);
  }
  ~AlStaticVoice() override {
    if (!m_bValid) return;
    m_rest.Forget(m_source);
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(1, &m_buffer);
  }
  bool IsValid() const { return m_bValid; }

  uint8_t* Lock() override { return m_data.empty() ? nullptr : m_data.data(); }
  void Unlock() override {
    // A buffer that a source holds cannot take new data.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alBufferData(m_buffer, AlFormat(m_format), m_data.data(), static_cast<ALsizei>(m_data.size()),
                 m_format.rate);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
  }
  uint32_t GetSize() const override { return static_cast<uint32_t>(m_data.size()); }
  void Play() override {
    if (SourceState(m_source) != AL_PLAYING) alSourcePlay(m_source);
    m_rest.Started(m_source);
  }
  // Paused keeps the place, as a halted buffer does.
  void Stop() override {
    if (SourceState(m_source) == AL_PLAYING) alSourcePause(m_source);
  }
  void Rewind() override {
    bool playing = SourceState(m_source) == AL_PLAYING;
    alSourceRewind(m_source);
    if (!playing) return;
    alSourcePlay(m_source);
    m_rest.Started(m_source);
  }
  bool IsPlaying() override { return SourceState(m_source) == AL_PLAYING; }
  void SetGain(float gain) override { alSourcef(m_source, AL_GAIN, gain); }
  void SetPan(float pan) override { PlaceSource(m_source, pan); }

 private:
  PcmFormat m_format;
  std::vector<uint8_t> m_data;
  DeviceRest& m_rest;
  ALuint m_source = 0, m_buffer = 0;
  bool m_bValid = false;
};

class AlStreamVoice : public StreamVoice {
 public:
  AlStreamVoice(const PcmFormat& format, DeviceRest& rest) : StreamVoice(format), m_rest(rest) {
    alGetError();
    alGenSources(1, &m_source);
    alGenBuffers(SEGMENT_COUNT, m_buffers);
    m_bValid = alGetError() == AL_NO_ERROR;
    if (m_bValid) PlaceSource(m_source, 0.0f);
  }
  ~AlStreamVoice() override {
    if (!m_bValid) return;
    m_rest.Forget(m_source);
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(SEGMENT_COUNT, m_buffers);
  }
  bool IsValid() const { return m_bValid; }

 protected:
  void OutputQueue(int32_t segment, const uint8_t* data, uint32_t size) override {
    alBufferData(m_buffers[segment], AlFormat(GetFormat()), data, static_cast<ALsizei>(size), GetFormat().rate);
    alSourceQueueBuffers(m_source, 1, &m_buffers[segment]);
  }
  int32_t OutputReclaim() override {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(m_source, 1, &buffer);
    }
    return processed;
  }
  void OutputStart(uint32_t offset) override {
    alSourcePlay(m_source);
    if (offset) alSourcei(m_source, AL_BYTE_OFFSET, static_cast<ALint>(offset));
    m_rest.Started(m_source);
  }
  void OutputStopAndClear() override {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
  }
  bool OutputPlaying() override { return SourceState(m_source) == AL_PLAYING; }
  uint32_t OutputOffset() override {
    ALint offset = 0;
    alGetSourcei(m_source, AL_BYTE_OFFSET, &offset);
    return offset > 0 ? static_cast<uint32_t>(offset) : 0;
  }
  void OutputGain(float gain) override { alSourcef(m_source, AL_GAIN, gain); }

 private:
  DeviceRest& m_rest;
  ALuint m_source = 0;
  ALuint m_buffers[SEGMENT_COUNT] = {};
  bool m_bValid = false;
};

class AlSoundDevice : public SoundDevice {
 public:
  // Nothing plays yet: the device rests until the first sound.
  AlSoundDevice() {
    m_rest.Open(Device());
    m_rest.RestIfSilent();
  }
  ~AlSoundDevice() override {
    m_rest.Wake();
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    alutExit();
  }

  std::unique_ptr<StaticVoice> CreateStaticVoice(const PcmFormat& format, uint32_t size) override {
    if (!Supported(format)) return nullptr;
    auto voice = std::make_unique<AlStaticVoice>(format, size, m_rest);
    if (!voice->IsValid()) return nullptr;
    return voice;
  }
  std::unique_ptr<StreamVoice> CreateStreamVoice(const PcmFormat& format) override {
    if (!Supported(format)) return nullptr;
    auto voice = std::make_unique<AlStreamVoice>(format, m_rest);
    if (!voice->IsValid()) return nullptr;
    return voice;
  }
  bool IsLost() override {
    ALCdevice* device = Device();
    if (!device || !alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return false;
    ALCint connected = 1;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == 0;
  }
  // Newer OpenAL Soft can move a lost device to whatever output is there now.
  bool Restore() override {
    ALCdevice* device = Device();
    if (!device) return false;
    using Reopen = ALCboolean (*)(ALCdevice*, const ALCchar*, const ALCint*);
    auto reopen = reinterpret_cast<Reopen>(alcGetProcAddress(device, "alcReopenDeviceSOFT"));
    return reopen && reopen(device, nullptr, nullptr) == ALC_TRUE;
  }
  void RestIfSilent() override { m_rest.RestIfSilent(); }
  bool IsResting() override { return m_rest.IsResting(); }
  void SourceStarted(uint32_t source) override { m_rest.Started(source); }
  void ForgetSource(uint32_t source) override { m_rest.Forget(source); }

 private:
  static ALCdevice* Device() {
    ALCcontext* context = alcGetCurrentContext();
    return context ? alcGetContextsDevice(context) : nullptr;
  }

  DeviceRest m_rest;
};

// Every effect, song and most voices of ours are made at this rate: mixing
// at it spares resampling each playing voice and mixes half the samples of
// 44,100 Hz, which matters to an idle screen that plays music. A rate set in
// the player's own OpenAL configuration still wins over it.
constexpr ALCint kMixingRate = 22050;

// OpenAL Soft's output limiter acts only on a mix that goes past full scale,
// which it compresses, but its gain follower runs over every sample the
// device makes, playing or not: without it the mixing thread costs about
// half as much (0.55 against 0.23 % of a core with a tune playing, null
// driver, 22,050 Hz). A peak past full scale is clipped instead.
constexpr ALCint kOutputLimiter = ALC_FALSE;

std::unique_ptr<SoundDevice> OpenOpenAlDevice() {
  if (!alutInitWithoutContext(nullptr, nullptr)) return nullptr;
  ALCdevice* device = alcOpenDevice(nullptr);
  const ALCint attributes[] = {ALC_FREQUENCY, kMixingRate, ALC_OUTPUT_LIMITER_SOFT, kOutputLimiter, 0};
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    alutExit();
    return nullptr;
  }
  alGetError();
  return std::make_unique<AlSoundDevice>();
}

// The device being opened on a worker: one at a time, taken once. A program
// that ends without taking it waits for the worker and closes the device.
class SoundDeviceOpener {
 public:
  static SoundDeviceOpener& Instance() {
    static SoundDeviceOpener opener;
    return opener;
  }
  ~SoundDeviceOpener() { Take(); }

  void Begin(std::function<std::unique_ptr<SoundDevice>()> open) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_worker.joinable()) return;  // one is on its way already
    m_done = false;
    m_device.reset();
    m_worker = std::thread([this, open = std::move(open)] {
      std::unique_ptr<SoundDevice> device = open ? open() : nullptr;
      std::lock_guard<std::mutex> done(m_mutex);
      m_device = std::move(device);
      m_done = true;
    });
  }
  bool IsPending() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_worker.joinable();
  }
  bool IsDone() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_worker.joinable() || m_done;
  }
  std::unique_ptr<SoundDevice> Take() {
    std::thread worker;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      worker = std::move(m_worker);
    }
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::move(m_device);
  }

 private:
  SoundDeviceOpener() = default;

  std::mutex m_mutex;
  std::thread m_worker;
  std::unique_ptr<SoundDevice> m_device;
  bool m_done = false;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenSoundDevice() {
  SoundDeviceOpener& opener = SoundDeviceOpener::Instance();
  if (opener.IsPending()) return opener.Take();
  return OpenOpenAlDevice();
}

void BeginOpeningSoundDevice() { BeginOpeningSoundDevice(OpenOpenAlDevice); }

void BeginOpeningSoundDevice(std::function<std::unique_ptr<SoundDevice>()> open) {
  SoundDeviceOpener::Instance().Begin(std::move(open));
}

bool IsSoundDeviceOpeningDone() { return SoundDeviceOpener::Instance().IsDone(); }

}  // namespace host
