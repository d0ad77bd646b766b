// Sound effects: every effect file is decoded whole at start-up into a
// static voice of the sound device and played by number.
#pragma once

#include <cstdint>
#include <memory>

#include "bonus/engine/oggfile.h"
#include "host/sounddevice.h"

// Volumes run from 0 to 10000 (full). The device is given hundredths of a
// decibel: -10000 (silence) for 0, else 2000 * log10(v / 10000) truncated
// toward zero (5000 gives -602).
int32_t VolumeToHundredthsOfDb(int32_t volume);
// The amplitude those decibels give: 0 for silence, 0.5 for -602, 1 at full.
float VolumeToGain(int32_t volume);

// One decoded effect in a static voice.
class CSound {
 public:
  explicit CSound(host::SoundDevice* device) : m_pDevice(device) {}
  ~CSound();
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  // Decodes the file and makes a voice of its size; true when both worked.
  bool Load(const char* file);
  // Copies the decoded sound into the voice from its start.
  bool Fill();
  // Copies up to n bytes from the read position, the rest of n as silence;
  // the bytes copied.
  int32_t ReadData(uint8_t* destination, int32_t n);
  // Plays once; with restart a playing sound starts again from its start,
  // without it a playing sound goes on.
  void Play(int32_t restart);
  void Stop();
  void SetVolume(int32_t volume);
  // Hundredths of a decibel taken off the other side: -10000 all left,
  // 10000 all right.
  void SetPan(int32_t pan);
  bool IsPlaying();

  const CWaveFormat& GetFormat() const { return m_format; }
  int32_t GetSize() const { return m_nSize; }

 private:
  bool Decode(const char* file);

  std::unique_ptr<uint8_t[]> m_pData;
  CWaveFormat m_format;
  int32_t m_nPosition = 0;
  int32_t m_nSize = 0;
  std::unique_ptr<host::StaticVoice> m_pBuffer;
  host::SoundDevice* m_pDevice;
};

struct SoundEntry {
  int32_t id = 0;       // the effect number
  int32_t pan = 0;      // 0 = centre
  int32_t volume = 100; // percent of the master volume
  CSound* sound = nullptr;
};

class CSoundEngine {
 public:
  static constexpr int32_t MAX_SOUNDS = 256;

  // The effect files are folder + "%d.ogg".
  CSoundEngine(host::SoundDevice* device, const char* folder);
  virtual ~CSoundEngine();
  CSoundEngine(const CSoundEngine&) = delete;
  CSoundEngine& operator=(const CSoundEngine&) = delete;

  // Frees every effect, then loads the effects 0 .. n - 1 (those that can be
  // decoded).
  void LoadSounds(int32_t n);
  // 1 when the effect was added (an effect with that id is replaced); 0 for a
  // negative id, a full table or a file that cannot be decoded.
  int32_t Add(int32_t id, const char* file);
  void Remove(int32_t id);
  int32_t IndexOf(int32_t id) const;
  // Virtual so that a test can record the effects asked for.
  virtual void PlaySound(int32_t id, int32_t restart);
  // Stops and rewinds that effect; a negative id every effect that plays.
  void Stop(int32_t id);
  // Off stops every effect, and nothing plays until it is on again.
  void Enable(int32_t on);
  // 0 to 10000; other values are ignored. Effects that play follow at once.
  void SetMasterVolume(int32_t volume);
  int32_t GetMasterVolume() const { return m_nMasterVolume; }
  // Whether that effect plays; for an id that names none, whether any does.
  bool IsPlaying(int32_t id);
  int32_t GetCount() const { return m_nCount; }

 private:
  void FreeAll();

  char m_szFolder[1024];
  host::SoundDevice* m_pDevice;
  int32_t m_nMasterVolume = 10000;
  int32_t m_bEnabled = 1;
  SoundEntry m_aEntries[MAX_SOUNDS];
  int32_t m_nCount = 0;
};
