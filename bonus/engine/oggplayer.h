// The music player: tunes streamed from Ogg Vorbis files through the sound
// device's looping ring of eight segments, which a worker thread refills
// behind the play cursor. At the end of a file the play mode chooses the next
// one, or the music ends with silence.
//
// One player runs in the process at a time (Start registers it), and one
// process-wide re-entrant lock guards its state: the main thread's calls and
// the worker's refills take it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "bonus/engine/array.h"
#include "bonus/engine/oggfile.h"
#include "host/sounddevice.h"

class COggPlayer {
 public:
  static constexpr int32_t SEGMENT_SIZE = static_cast<int32_t>(host::StreamVoice::SEGMENT_SIZE);
  static constexpr int32_t BUFFER_SIZE = static_cast<int32_t>(host::StreamVoice::RING_SIZE);

  // What follows the end of a file.
  static constexpr int16_t MODE_ONCE = 0;      // silence, then the music stops
  static constexpr int16_t MODE_PLAYLIST = 1;  // the next playlist entry
  static constexpr int16_t MODE_REPEAT = 2;    // the same entry again

  // The tunes are folder + "%d.ogg"; "OGG\\" when no folder is given.
  COggPlayer(host::SoundDevice* device, const char* folder);
  ~COggPlayer();
  COggPlayer(const COggPlayer&) = delete;
  COggPlayer& operator=(const COggPlayer&) = delete;

  // Registers the player and starts its worker; 0 when a player is already
  // registered or the worker cannot start.
  int32_t Start();
  // Appends the tune to the playlist and plays it from its start; false (and
  // the entry taken off again) when it cannot be opened.
  bool Play(int32_t tune);
  void Stop();
  void AddToPlaylist(int32_t tune);
  void ClearPlaylist();
  void SetMode(int32_t mode);
  void SetRandom(int32_t flag);
  // 0 to 10000; other values change nothing.
  void SetVolume(int32_t volume);
  int32_t GetVolume();
  bool IsPlaying();
  // The tune number playing, or -1.
  int32_t GetCurrentTune();
  // Stops the music, ends the worker and unregisters the player.
  void Shutdown();

  // One wake of the worker: takes the segments playback has passed and, when
  // it passed any, handles that as a notification. False when the handling
  // failed.
  bool Poll();
  // Refills the segments the play cursor has left, or drains and stops at
  // the end of the music.
  int32_t HandleNotification();

  // The segment bookkeeping, for tests.
  int32_t GetLastFilled() const { return m_nLastFilled; }
  int32_t GetPlayingSegment() const { return m_nPlaying; }
  int32_t GetEndSegment() const { return m_nEndSegment; }
  host::StreamVoice* GetBuffer() const { return m_pBuffer.get(); }
  const CArray<int16_t>& GetPlaylist() const { return m_playlist; }

 private:
  bool IsRegistered() const;
  int32_t Open(const char* name);
  int32_t OpenFile(const char* path);
  int32_t FillBuffer(int32_t offset, int32_t size);
  void FillSilence(int32_t offset, int32_t size);
  // Reads from the open tune into the ring: the bytes read.
  int32_t ReadInto(int32_t offset, int32_t size);
  const char* NextFileName();
  int32_t RestoreBuffer();
  // How long the worker may sleep before the play cursor has left its
  // segment.
  std::chrono::milliseconds TimeToNextSegment();
  void Worker();

  CArray<int16_t> m_playlist;
  int16_t m_nCurrent = -1;
  int16_t m_nMode = MODE_ONCE;
  int16_t m_bRandom = 0;
  int16_t m_nVolume = 10000;
  host::SoundDevice* m_pDevice;
  std::unique_ptr<host::StreamVoice> m_pBuffer;
  int32_t m_nLastFilled = 0;
  int32_t m_nPlaying = 0;
  int32_t m_nEndSegment = -1;
  int32_t m_nSegmentCount = host::StreamVoice::SEGMENT_COUNT;
  CWaveFormat m_format;
  std::unique_ptr<COggStream> m_pDecoder;
  std::thread m_thread;
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
  bool m_bQuit = false;
  bool m_bStarted = false;  // a tune started since the worker last looked
  char m_szName[1100] = {};
  char m_szFolder[1024] = {};
};
