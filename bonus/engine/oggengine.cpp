/*
 * Owns the sound device and lends it as a raw pointer to at most one effects engine and one music
 * player. Neither can be made until the device is open, and both must be gone before it closes.
 */
#include "bonus/engine/oggengine.h"

#include <cstdlib>

#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "bonus/engine/timer.h"
#include "host/host.h"

const char* const COggEngine::kNoSoundDevice =
    "No sound device could be opened, so Selvo Solitaire plays without music and sound. Check that a sound card "
    "or headphones are connected and that the sound system (PulseAudio, PipeWire or ALSA) is running.";

COggEngine::COggEngine() { std::srand(GetTickCountMs()); }

int32_t COggEngine::Init() {
  // Keeps a second Init from replacing the device that the services already point to.
  if (m_pDevice) return 0;
  if (Create(2, 44100, 16) != SOUND_OK) {
    host::Current().ShowMessageBox(kNoSoundDevice, "Ogg Engine", host::MBS_OK | host::MBS_ICONERROR);
    return 0;
  }
  return 1;
}

// The output mixes whatever it is given to its own format, so the format
// asked for here only has to be one the output plays.
int32_t COggEngine::Create(int32_t channels, int32_t rate, int32_t bits) {
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate <= 0) return SOUND_INVALID_ARG;
  m_pDevice = host::OpenSoundDevice();
  return m_pDevice ? SOUND_OK : SOUND_FAIL;
}

CSoundEngine* COggEngine::CreateSoundEngine(int32_t count, const char* folder) {
  if (!m_pDevice) return nullptr;
  // A repeated call ignores its count and folder.
  if (m_pSounds) return m_pSounds;
  m_pSounds = new CSoundEngine(m_pDevice.get(), folder);
  m_pSounds->LoadSounds(count);
  return m_pSounds;
}

COggPlayer* COggEngine::CreateMusicPlayer(const char* folder) {
  if (!m_pDevice) return nullptr;
  if (m_pPlayer) return m_pPlayer;
  m_pPlayer = new COggPlayer(m_pDevice.get(), folder);
  // Start fails when another player is registered or no thread can be made; the null pointer lets
  // a later call try again.
  if (!m_pPlayer->Start()) {
    delete m_pPlayer;
    m_pPlayer = nullptr;
  }
  return m_pPlayer;
}

void COggEngine::Release() {
  delete m_pSounds;
  m_pSounds = nullptr;
  // Deleting the player joins its worker thread, which uses the device, so the reset comes last.
  delete m_pPlayer;
  m_pPlayer = nullptr;
  m_pDevice.reset();
}
