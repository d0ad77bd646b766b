// Sound effects on twelve prioritised channels, and music streamed from Ogg
// Vorbis files on three streams, all played through OpenAL.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "kivlib/platform/object.h"

class Resource;
class VIniFile;
class kivScript;
class ogg_stream;
namespace host {
class SoundDevice;
}

// The product shell's folders for streamed music ("%d.ogg" by song number),
// the list ending at the first empty text.
const char* const* GetResourceFolders();

class VSoundManager : public Object {
 public:
  static constexpr int NUM_CHANNELS = 12;
  static constexpr int NUM_STREAMS = 3;
  static constexpr int MAX_MEDLEY_SONGS = 19;
  static constexpr int IDLE_PRIORITY = 5;
  // Decoded sound effects are cut at this many bytes (about 85 seconds of
  // 16-bit stereo sound at 44,100 Hz).
  static constexpr int32_t DECODE_AREA_SIZE = 15000000;
  // An effect's decoded samples are kept while its resource lives, for its
  // next play, up to this many bytes of samples in all (the least recently
  // played give way first; about 95 seconds of our 22,050 Hz mono effects).
  // An effect larger than that is decoded at each play.
  static constexpr int32_t DECODED_KEEP_SIZE = 4 << 20;

  VSoundManager();
  ~VSoundManager() override;
  VSoundManager(const VSoundManager&) = delete;
  VSoundManager& operator=(const VSoundManager&) = delete;

  // Set once for the whole run when no sound device could be opened.
  static bool IsSoundUnavailable() { return s_bSoundUnavailable; }
  // Whether these settings say the player has no sound device
  // ("UseWaveOut"): the manager then opens none, and nothing should open one
  // ahead of it.
  static bool IsDeviceDeclined(VIniFile* settings);

  void Enable();
  // Also stops every sound through the engine shell, cueing waiting scripts.
  void Disable();
  bool IsEnabled() const { return m_bEnabled; }
  bool IsSoundOn() const { return m_bSoundOn; }
  bool IsUsingWaveOut() const { return m_bUseWaveOut; }

  // Sound effects. Each gives the channel index, or -1 when nothing plays.
  int PlayOggSound(int32_t number, int priority, bool playOnce, float volume, float pan,
                   Resource** outResource = nullptr);
  int PlayMp3Sound(int32_t number, int priority, bool playOnce, float volume, float pan,
                   Resource** outResource = nullptr);
  int PlaySoundResource(Resource* resource, int priority, bool playOnce, float volume, float pan);
  void StopChannel(int channel, bool release);
  void StopAllChannels();
  bool IsChannelIdle(int channel);
  bool IsChannelPlaying(int channel);
  void PauseChannel(int channel);
  void ResumeChannel(int channel);
  bool IsChannelPaused(int channel);
  void SetChannelVolume(int channel, float volume);
  float GetChannelVolume(int channel);
  int32_t GetChannelDuration(int channel);
  int32_t GetChannelElapsedTime(int channel);
  void SetChannelScript(int channel, kivScript* script);
  kivScript* GetChannelScript(int channel);
  // Forgets a script that is being deleted, wherever a channel waits for it.
  void ClearAllSoundsDWordForSafety(kivScript* script);
  int FindChannelOfResource(Resource* resource);
  int FindChannelOfNumber(int32_t number);
  Resource* GetPlayingResource();

  // Music. A medley list holds song numbers ended by -1; without one the song
  // plays alone. Gives the stream index, or -1 when nothing plays.
  int StartMusic(int32_t song, const int32_t* medley, bool playOnce, float volume, int32_t unused = 0);
  void StopStream(int stream);
  void StopSong(int32_t song);
  void StopAllMusic();
  void PauseStream(int stream);
  void ResumeStream(int stream);
  void PauseSong(int32_t song);
  void ResumeSong(int32_t song);
  void PauseAllMusic();
  void ResumeAllMusic();
  bool IsStreamPlaying(int stream);
  bool IsStreamPaused(int stream);
  bool IsStreamFinished(int stream);
  bool IsSongPlaying(int32_t song);
  int FindMusicStream(int32_t song);
  int32_t GetCurrentSong();
  void SetStreamVolume(int stream, float volume);
  float GetStreamVolume(int stream);
  // Streams have no position to move: these do nothing, and reading gives 0.
  void SetStreamPosition(int stream, int32_t position);
  int32_t GetStreamPosition(int stream);
  void ScaleStreamPosition(int stream, float scale);

  // The frame step: keeps the music streams fed and moves medleys on.
  void Doit();
  // How many frame steps were asked for, device or not (long loads call the
  // step themselves so music does not run dry).
  int32_t GetFrameStepCount() const { return m_nFrameSteps; }
  // The device rests (stops mixing silence) while no channel or stream is in
  // use, where the device can; playing anything wakes it.
  bool IsDeviceResting() const;
  // For tests and tools: how many times an effect's Ogg was decoded, and the
  // bytes of decoded samples kept.
  int32_t GetDecodeCount() const { return m_nDecodes; }
  int64_t GetDecodedKeptBytes() const { return m_nDecodedBytes; }

 private:
  struct Channel {
    uint32_t buffer = 0;
    uint32_t source = 0;
    Resource* resource = nullptr;
    bool paused = false;
    int priority = IDLE_PRIORITY;
    kivScript* script = nullptr;
    float volume = 1.0f;
    uint32_t startTime = 0;
    int32_t duration = 0;
  };
  struct Stream {
    ogg_stream* stream = nullptr;
    bool paused = false;
    int32_t song = 0;
    bool medley = false;
    int32_t position = -1;
    int32_t list[MAX_MEDLEY_SONGS + 1] = {-1};
    float medleyVolume = 1.0f;
  };
  // An effect's samples as decoded. The mark is a block attached to the
  // resource when the samples were kept: it goes with the resource, so a
  // resource that was deleted (and another made at its address) never finds
  // samples that are not its own.
  struct DecodedEffect {
    const Resource* resource = nullptr;
    const void* mark = nullptr;
    int32_t format = 0;
    int32_t rate = 0;
    std::vector<char> samples;
  };
  static constexpr int NUM_SOURCES = NUM_CHANNELS + NUM_STREAMS;
  static constexpr int NUM_BUFFERS = NUM_CHANNELS + 2 * NUM_STREAMS;

  bool IsActive() const { return m_bDeviceOpen; }
  bool CheckChannel(int channel) const;
  bool CheckStream(int stream) const;
  bool IsStreamInUse(int stream) const;
  void ForSong(int32_t song, void (VSoundManager::*operation)(int));
  void ForStreamsInUse(void (VSoundManager::*operation)(int));
  void ResetStream(int stream);
  void ReleaseStreamObject(int stream);
  int StartSong(int stream, float volume, bool playOnce);
  void ShuffleMedley(int stream, bool repeatCheck);
  void MusicStep();
  // Puts the effect's samples into the buffer: kept ones, or decoded (and
  // kept when they fit).
  bool LoadEffect(Resource* resource, uint32_t buffer);
  bool DecodeOgg(Resource* resource, uint32_t buffer);
  void KeepDecoded(Resource* resource, int32_t format, int32_t rate, int32_t size);
  int PlaySound(int32_t number, uint32_t type, int priority, bool playOnce, float volume, float pan,
                Resource** outResource);
  static uint32_t Now();

  static bool s_bSoundUnavailable;

  bool m_bSoundOn = false;
  bool m_bEnabled = false;
  bool m_bUseWaveOut = false;
  bool m_bDeviceOpen = false;
  int32_t m_nFrameSteps = 0;
  std::unique_ptr<host::SoundDevice> m_poDevice;
  Channel m_aChannels[NUM_CHANNELS];
  Stream m_aStreams[NUM_STREAMS];
  uint32_t m_aSources[NUM_SOURCES] = {};
  uint32_t m_aBuffers[NUM_BUFFERS] = {};
  std::unique_ptr<char[]> m_pDecodeArea;
  std::list<DecodedEffect> m_oDecoded;  // the most recently played first
  int64_t m_nDecodedBytes = 0;
  int32_t m_nDecodes = 0;
};
