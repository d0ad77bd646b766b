/*
 * Decodes whole Ogg files into memory and plays them through static voices, which a table finds by
 * id. Load decodes the file and creates a voice of the decoded size, then Fill copies the samples
 * into it; both must succeed before a sound enters the table. The decoded copy is kept, so that
 * Play can fill the voice again after the device was lost. The engine owns its sounds through raw
 * pointers, which Remove and FreeAll delete.
 */
#include "bonus/engine/sound.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "bonus/engine/text.h"

int32_t VolumeToHundredthsOfDb(int32_t volume) {
  if (volume <= 0) return -10000;
  // 10000 gives 0, 5000 gives -602 and 1 gives -8000, so the floor of -10000 is left to volumes of
  // 0 or less.
  return static_cast<int32_t>(2000.0 * std::log10(static_cast<double>(volume) / 10000.0));
}

float VolumeToGain(int32_t volume) {
  if (volume <= 0) return 0.0f;
  // This undoes the logarithm: 5000 becomes -602 and then a gain of about 0.5.
  return static_cast<float>(std::pow(10.0, VolumeToHundredthsOfDb(volume) / 2000.0));
}

// ---------------------------------------------------------------------------
// CSound

CSound::~CSound() = default;

bool CSound::Decode(const char* file) {
  // The previous sound goes first, so a failed decode leaves the object empty.
  m_pData.reset();
  m_nSize = 0;
  COggFile reader;
  if (reader.Open(file) != SOUND_OK) return false;
  int64_t total = reader.GetTotal();
  // A damaged or oversized file is left out rather than decoded in part.
  if (total <= 0 || total > MAX_EFFECT_BYTES) return false;
  int32_t size = static_cast<int32_t>(total);
  std::unique_ptr<uint8_t[]> data(new uint8_t[static_cast<size_t>(size)]);
  int32_t read = 0;
  reader.ReadAll(data.get(), size, &read);
  // The samples stay in a local buffer until their count is right, so a short read never reaches
  // the members.
  if (read != size) return false;
  m_pData = std::move(data);
  m_nSize = size;
  m_format = reader.GetFormat();
  m_nPosition = 0;
  return true;
}

bool CSound::Load(const char* file) {
  if (!Decode(file) || !m_pDevice) return false;
  m_pBuffer = m_pDevice->CreateStaticVoice(m_format.ToPcm(), static_cast<uint32_t>(m_nSize));
  return m_pBuffer != nullptr;
}

bool CSound::Fill() {
  m_nPosition = 0;
  if (!m_pBuffer) return true;
  uint8_t* area = m_pBuffer->Lock();
  if (!area) return true;
  // If the voice is larger than the decoded sound, ReadData fills the rest with silence.
  ReadData(area, static_cast<int32_t>(m_pBuffer->GetSize()));
  m_pBuffer->Unlock();
  return true;
}

int32_t CSound::ReadData(uint8_t* destination, int32_t n) {
  if (!m_pData || !destination || n <= 0) return 0;
  int32_t left = m_nSize - m_nPosition;
  int32_t copied = left < n ? left : n;
  if (copied > 0) std::memcpy(destination, m_pData.get() + m_nPosition, static_cast<size_t>(copied));
  if (copied < 0) copied = 0;
  if (copied < n) {
    // 8-bit PCM is unsigned, with silence at its midpoint 128; wider integer samples are signed
    // and rest at 0.
    std::memset(destination + copied, m_format.bitsPerSample == 8 ? 128 : 0, static_cast<size_t>(n - copied));
  }
  m_nPosition += copied;
  return copied;
}

void CSound::Play(int32_t restart) {
  if (!m_pBuffer) return;
  // The device came back after another program took it: the voice is filled
  // again from the decoded sound.
  if (m_pDevice && m_pDevice->IsLost() && m_pDevice->Restore()) Fill();
  if (restart) {
    if (m_pBuffer->IsPlaying()) m_pBuffer->Stop();
    m_pBuffer->Rewind();
  }
  m_pBuffer->Play();
}

void CSound::Stop() {
  if (!m_pBuffer) return;
  m_pBuffer->Stop();
  m_pBuffer->Rewind();
}

void CSound::SetVolume(int32_t volume) {
  if (m_pBuffer) m_pBuffer->SetGain(VolumeToGain(volume));
}

void CSound::SetPan(int32_t pan) {
  // A pan of 5000 becomes 0.5.
  if (m_pBuffer) m_pBuffer->SetPan(static_cast<float>(pan) / 10000.0f);
}

bool CSound::IsPlaying() { return m_pBuffer && m_pBuffer->IsPlaying(); }

// ---------------------------------------------------------------------------
// CSoundEngine

CSoundEngine::CSoundEngine(host::SoundDevice* device, const char* folder) : m_pDevice(device) {
  StrNCpy(m_szFolder, folder ? folder : "", static_cast<int32_t>(sizeof m_szFolder) - 1);
}

CSoundEngine::~CSoundEngine() { FreeAll(); }

void CSoundEngine::FreeAll() {
  for (int32_t i = 0; i < m_nCount; ++i) {
    delete m_aEntries[i].sound;
    // The slot is blanked so that no pointer to the deleted sound remains.
    m_aEntries[i] = SoundEntry{};
  }
  m_nCount = 0;
}

void CSoundEngine::LoadSounds(int32_t n) {
  FreeAll();
  char name[1100];
  for (int32_t i = 0; i < n; ++i) {
    // The number follows the folder directly, so the folder must end in its separator. A file that
    // fails to load is passed over and the rest are still tried.
    std::snprintf(name, sizeof name, "%s%d.ogg", m_szFolder, i);
    Add(i, name);
  }
}

int32_t CSoundEngine::Add(int32_t id, const char* file) {
  if (id < 0) return 0;
  // The old sound is removed before the new one loads: this frees a slot in a full table, but if
  // loading fails the id is gone.
  if (IndexOf(id) >= 0) Remove(id);
  if (m_nCount >= MAX_SOUNDS) return 0;
  auto* sound = new CSound(m_pDevice);
  if (!sound->Load(file) || !sound->Fill()) {
    delete sound;
    return 0;
  }
  m_aEntries[m_nCount++] = SoundEntry{id, 0, 100, sound};
  return 1;
}

void CSoundEngine::Remove(int32_t id) {
  int32_t i = IndexOf(id);
  if (i < 0) return;
  delete m_aEntries[i].sound;
  // The last entry fills the gap, so the order changes and an index found earlier may name another
  // sound. Removing the last entry copies it onto itself before it is blanked.
  m_aEntries[i] = m_aEntries[--m_nCount];
  m_aEntries[m_nCount] = SoundEntry{};
}

int32_t CSoundEngine::IndexOf(int32_t id) const {
  for (int32_t i = 0; i < m_nCount; ++i) {
    if (m_aEntries[i].id == id) return i;
  }
  return -1;
}

void CSoundEngine::PlaySound(int32_t id, int32_t restart) {
  if (!m_bEnabled || !m_pDevice) return;
  int32_t i = IndexOf(id);
  if (i < 0) return;
  SoundEntry& entry = m_aEntries[i];
  // The entry's volume is a percentage of the master volume: 8000 with 50 gives 4000.
  entry.sound->SetVolume(m_nMasterVolume * entry.volume / 100);
  entry.sound->SetPan(entry.pan);
  entry.sound->Play(restart);
}

void CSoundEngine::Stop(int32_t id) {
  if (!m_pDevice) return;
  // A negative id stops every sound that is playing; an unknown one from 0 up does nothing.
  if (id >= 0) {
    int32_t i = IndexOf(id);
    if (i >= 0) m_aEntries[i].sound->Stop();
    return;
  }
  for (int32_t i = 0; i < m_nCount; ++i) {
    if (m_aEntries[i].sound->IsPlaying()) m_aEntries[i].sound->Stop();
  }
}

void CSoundEngine::Enable(int32_t on) {
  m_bEnabled = on;
  if (!on) Stop(-1);
}

void CSoundEngine::SetMasterVolume(int32_t volume) {
  if (volume < 0 || volume > 10000) return;
  m_nMasterVolume = volume;
  for (int32_t i = 0; i < m_nCount; ++i) {
    // Idle sounds can be passed over, because PlaySound sets the volume again before each start.
    if (m_aEntries[i].sound->IsPlaying()) m_aEntries[i].sound->SetVolume(volume * m_aEntries[i].volume / 100);
  }
}

bool CSoundEngine::IsPlaying(int32_t id) {
  int32_t i = IndexOf(id);
  if (i >= 0) return m_aEntries[i].sound->IsPlaying();
  // An id not in the table, such as -1, asks whether any sound at all is playing.
  for (int32_t k = 0; k < m_nCount; ++k) {
    if (m_aEntries[k].sound->IsPlaying()) return true;
  }
  return false;
}
