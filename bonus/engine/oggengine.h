// The bonus program's sound: owns the sound device and makes the two sound
// services on it, the effects and the music player. Without a device there
// are neither, and the program runs silently.
#pragma once

#include <cstdint>
#include <memory>

#include "host/sounddevice.h"

class COggPlayer;
class CSoundEngine;

class COggEngine {
 public:
  // What the player reads when no sound device opens.
  static const char* const kNoSoundDevice;
  // Seeds the run-time library's random numbers, which the music player's
  // random order draws.
  COggEngine();
  ~COggEngine() { Release(); }
  COggEngine(const COggEngine&) = delete;
  COggEngine& operator=(const COggEngine&) = delete;

  // Opens the device: 1 when opened; 0 when it was already open, or when it
  // cannot be opened (the player is told so in a message box).
  int32_t Init();
  // Opens the default device for output of that format: 0 or a failure.
  int32_t Create(int32_t channels, int32_t rate, int32_t bits);
  // Null without a device; the one made before when there is one.
  CSoundEngine* CreateSoundEngine(int32_t count, const char* folder);
  COggPlayer* CreateMusicPlayer(const char* folder);
  // Deletes the effects, then the music player, and closes the device.
  void Release();

  host::SoundDevice* GetDevice() const { return m_pDevice.get(); }
  COggPlayer* GetMusicPlayer() const { return m_pPlayer; }
  CSoundEngine* GetSoundEngine() const { return m_pSounds; }

 private:
  std::unique_ptr<host::SoundDevice> m_pDevice;
  COggPlayer* m_pPlayer = nullptr;
  CSoundEngine* m_pSounds = nullptr;
};
