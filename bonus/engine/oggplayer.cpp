#include "bonus/engine/oggplayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "bonus/engine/sound.h"
#include "bonus/engine/text.h"
#include "host/host.h"

namespace {

// The one player that runs, and the lock over its state.
COggPlayer* g_pRegisteredPlayer = nullptr;

std::recursive_mutex& PlayerLock() {
  static std::recursive_mutex lock;
  return lock;
}

using Guard = std::lock_guard<std::recursive_mutex>;

// The worker looks for a played-out segment just after the play cursor is
// due to leave the one it is in (a segment lasts 190 ms at 44,100 Hz stereo,
// 370 ms at our 22,050 Hz, and seven more are queued behind it), as a
// position notice would wake it: the margin covers the output's mixing a
// step at a time. The longest sleep keeps a look a few times a second
// whatever the position says; the shortest keeps a cursor that stands at a
// boundary from spinning the thread.
constexpr auto LOOK_MARGIN = std::chrono::milliseconds(30);
constexpr auto LONGEST_SLEEP = std::chrono::milliseconds(250);
constexpr auto SHORTEST_SLEEP = std::chrono::milliseconds(10);

// A lost device is asked this many times, this far apart, to come back.
constexpr int32_t RESTORE_TRIES = 50;
constexpr uint32_t RESTORE_PAUSE_MS = 10;

}  // namespace

COggPlayer::COggPlayer(host::SoundDevice* device, const char* folder) : m_pDevice(device) {
  StrNCpy(m_szFolder, folder && *folder ? folder : "OGG\\", static_cast<int32_t>(sizeof m_szFolder) - 1);
}

COggPlayer::~COggPlayer() {
  Shutdown();
  m_playlist.Free();
}

bool COggPlayer::IsRegistered() const { return g_pRegisteredPlayer == this; }

int32_t COggPlayer::Start() {
  {
    Guard guard(PlayerLock());
    if (g_pRegisteredPlayer) return 0;
    g_pRegisteredPlayer = this;
  }
  m_bQuit = false;
  try {
    m_thread = std::thread(&COggPlayer::Worker, this);
  } catch (const std::system_error&) {
    Guard guard(PlayerLock());
    g_pRegisteredPlayer = nullptr;
    return 0;
  }
  return 1;
}

void COggPlayer::Shutdown() {
  if (!IsRegistered()) return;
  Stop();
  {
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_bQuit = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  Guard guard(PlayerLock());
  m_pBuffer.reset();
  m_pDecoder.reset();
  g_pRegisteredPlayer = nullptr;
}

bool COggPlayer::Play(int32_t tune) {
  Guard guard(PlayerLock());
  m_nCurrent = static_cast<int16_t>(m_playlist.GetCount());
  m_playlist.Add(static_cast<int16_t>(tune));
  std::snprintf(m_szName, sizeof m_szName, "%s%d.ogg", m_szFolder, tune);
  Stop();
  if (Open(m_szName) < 0) {
    m_playlist.RemoveAt(m_playlist.GetCount() - 1);
    m_nCurrent = -1;
    return false;
  }
  m_pBuffer->SetGain(VolumeToGain(m_nVolume));
  m_pBuffer->Play();
  {
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_bStarted = true;
  }
  m_wake.notify_all();
  return m_pBuffer->IsPlaying();
}

void COggPlayer::Stop() {
  Guard guard(PlayerLock());
  if (IsRegistered() && m_pBuffer) m_pBuffer->Stop();
}

void COggPlayer::AddToPlaylist(int32_t tune) {
  Guard guard(PlayerLock());
  m_playlist.Add(static_cast<int16_t>(tune));
}

void COggPlayer::ClearPlaylist() {
  Guard guard(PlayerLock());
  m_playlist.RemoveAll();
}

void COggPlayer::SetMode(int32_t mode) {
  Guard guard(PlayerLock());
  m_nMode = static_cast<int16_t>(mode);
}

void COggPlayer::SetRandom(int32_t flag) {
  Guard guard(PlayerLock());
  m_bRandom = static_cast<int16_t>(flag);
}

void COggPlayer::SetVolume(int32_t volume) {
  Guard guard(PlayerLock());
  if (!IsRegistered() || volume < 0 || volume > 10000) return;
  if (m_pBuffer) m_pBuffer->SetGain(VolumeToGain(volume));
  m_nVolume = static_cast<int16_t>(volume);
}

int32_t COggPlayer::GetVolume() {
  Guard guard(PlayerLock());
  return m_nVolume;
}

bool COggPlayer::IsPlaying() {
  Guard guard(PlayerLock());
  return IsRegistered() && m_pBuffer && m_pBuffer->IsPlaying();
}

int32_t COggPlayer::GetCurrentTune() {
  Guard guard(PlayerLock());
  if (m_nCurrent < 0 || m_nCurrent >= m_playlist.GetCount()) return -1;
  return m_playlist[m_nCurrent];
}

// ---------------------------------------------------------------------------
// Opening and filling

int32_t COggPlayer::Open(const char* name) {
  if (!IsRegistered()) return SOUND_FAIL;
  m_nPlaying = 0;
  m_nEndSegment = -1;
  int32_t result = OpenFile(name);
  if (result < 0) return result;
  result = FillBuffer(0, BUFFER_SIZE);
  if (result < 0) return result;
  m_nLastFilled = m_nSegmentCount - 1;
  m_pBuffer->SetPosition(0);
  return SOUND_OK;
}

int32_t COggPlayer::OpenFile(const char* path) {
  if (!IsRegistered() || !path) return SOUND_INVALID_ARG;
  if (!m_pDecoder) m_pDecoder = std::make_unique<COggStream>();
  int32_t result = m_pDecoder->Open(path);
  if (result < 0) {
    m_pDecoder.reset();
    return result;
  }
  if (m_pDecoder->GetFormat() != m_format || !m_pBuffer) {
    m_format = m_pDecoder->GetFormat();
    m_pBuffer.reset();
    m_pBuffer = m_pDevice ? m_pDevice->CreateStreamVoice(m_format.ToPcm()) : nullptr;
    if (!m_pBuffer) {
      // The next file tries again.
      m_format = CWaveFormat{};
      m_pDecoder.reset();
      return SOUND_FAIL;
    }
  }
  return SOUND_OK;
}

int32_t COggPlayer::ReadInto(int32_t offset, int32_t size) {
  if (!m_pBuffer || !m_pDecoder || size <= 0) return 0;
  uint8_t* area = m_pBuffer->Lock(static_cast<uint32_t>(offset), static_cast<uint32_t>(size));
  if (!area) return 0;
  int32_t read = 0;
  m_pDecoder->Read(area, size, &read);
  m_pBuffer->Unlock(static_cast<uint32_t>(offset), static_cast<uint32_t>(read));
  return read;
}

void COggPlayer::FillSilence(int32_t offset, int32_t size) {
  if (!m_pBuffer || size <= 0) return;
  uint8_t* area = m_pBuffer->Lock(static_cast<uint32_t>(offset), static_cast<uint32_t>(size));
  if (!area) return;
  std::memset(area, m_format.bitsPerSample == 8 ? 128 : 0, static_cast<size_t>(size));
  m_pBuffer->Unlock(static_cast<uint32_t>(offset), static_cast<uint32_t>(size));
}

int32_t COggPlayer::FillBuffer(int32_t offset, int32_t size) {
  int32_t result = RestoreBuffer();
  if (result < 0) return result;
  int32_t written = ReadInto(offset, size);
  while (written < size && offset + written < BUFFER_SIZE) {
    const char* name = NextFileName();
    // A next file that cannot be opened, or that gives no sound, ends the
    // music as the end of the playlist does: asking again would never end
    // when it is the only one.
    int32_t got = 0;
    if (name && OpenFile(name) == SOUND_OK) got = ReadInto(offset + written, size - written);
    if (got > 0) {
      written += got;
      continue;
    }
    m_nEndSegment = ((offset + written) / SEGMENT_SIZE + 1) % m_nSegmentCount;
    FillSilence(offset + written, size - written);
    written = size;
    m_nCurrent = -1;
  }
  return SOUND_OK;
}

const char* COggPlayer::NextFileName() {
  int32_t count = m_playlist.GetCount();
  if (count == 0) return nullptr;
  if (m_nMode == MODE_PLAYLIST) {
    if (m_bRandom == 1) {
      m_nCurrent = static_cast<int16_t>(std::rand() % count);
    } else {
      m_nCurrent = static_cast<int16_t>((m_nCurrent + 1) % count);
    }
  } else if (m_nMode == MODE_REPEAT) {
    if (m_nCurrent < 0 || m_nCurrent >= count) m_nCurrent = 0;
  } else {
    return nullptr;
  }
  std::snprintf(m_szName, sizeof m_szName, "%s%d.ogg", m_szFolder, m_playlist[m_nCurrent]);
  return m_szName;
}

// A lost device is asked a bounded number of times to come back; when it
// does not, the music stops (a later Play tries again).
int32_t COggPlayer::RestoreBuffer() {
  if (!m_pDevice || !m_pDevice->IsLost()) return SOUND_OK;
  for (int32_t i = 0; i < RESTORE_TRIES; ++i) {
    if (m_pDevice->Restore()) return SOUND_OK;
    host::Sleep(RESTORE_PAUSE_MS);
  }
  if (m_pBuffer) m_pBuffer->Stop();
  m_nCurrent = -1;
  return SOUND_LOST;
}

// ---------------------------------------------------------------------------
// The worker

int32_t COggPlayer::HandleNotification() {
  Guard guard(PlayerLock());
  // Without a decoder the stream has ended (its last file failed to open):
  // the drain below still stops the music where it should.
  if (!m_pBuffer) return SOUND_NOT_INITIALISED;
  int32_t result = RestoreBuffer();
  if (result < 0) return result;
  int32_t seg = static_cast<int32_t>(m_pBuffer->GetPosition() >> 15);
  if (seg == m_nPlaying) return SOUND_OK;  // early
  if (seg == m_nEndSegment) {
    m_pBuffer->Stop();
    return SOUND_OK;
  }
  if (m_nEndSegment == -1) {
    for (int32_t k = (m_nLastFilled + 1) % m_nSegmentCount; k != m_nPlaying; k = (k + 1) % m_nSegmentCount) {
      result = FillBuffer(k * SEGMENT_SIZE, SEGMENT_SIZE);
      if (result < 0) return result;
    }
    result = FillBuffer(m_nPlaying * SEGMENT_SIZE, SEGMENT_SIZE);
    if (result < 0) return result;
  } else if ((seg + 1) % m_nSegmentCount == m_nEndSegment) {
    FillSilence(m_nEndSegment * SEGMENT_SIZE, SEGMENT_SIZE);
  }
  m_nLastFilled = m_nPlaying;
  m_nPlaying = seg;
  return SOUND_OK;
}

bool COggPlayer::Poll() {
  Guard guard(PlayerLock());
  if (!IsRegistered() || !m_pBuffer || !m_pBuffer->IsPlaying()) return true;
  if (m_pBuffer->Update() == 0) return true;
  int32_t result = HandleNotification();
  return result >= 0 || result == SOUND_LOST;
}

std::chrono::milliseconds COggPlayer::TimeToNextSegment() {
  Guard guard(PlayerLock());
  if (!m_pBuffer) return LONGEST_SLEEP;
  const host::PcmFormat& format = m_pBuffer->GetFormat();
  const int64_t bytesPerSecond = int64_t{format.rate} * format.channels * (format.bits / 8);
  if (bytesPerSecond <= 0) return LONGEST_SLEEP;
  const uint32_t left =
      host::StreamVoice::SEGMENT_SIZE - m_pBuffer->GetPosition() % host::StreamVoice::SEGMENT_SIZE;
  const auto due = std::chrono::milliseconds(left * int64_t{1000} / bytesPerSecond) + LOOK_MARGIN;
  return std::clamp(due, SHORTEST_SLEEP, LONGEST_SLEEP);
}

void COggPlayer::Worker() {
  for (;;) {
    const bool playing = IsPlaying();
    const std::chrono::milliseconds sleep = playing ? TimeToNextSegment() : LONGEST_SLEEP;
    {
      // With nothing playing the worker sleeps until a tune starts.
      std::unique_lock<std::mutex> lock(m_wakeMutex);
      if (playing) {
        if (m_wake.wait_for(lock, sleep, [this] { return m_bQuit; })) return;
      } else {
        m_wake.wait(lock, [this] { return m_bQuit || m_bStarted; });
        if (m_bQuit) return;
      }
      m_bStarted = false;
    }
    if (!Poll()) {
      host::Current().ShowMessageBox("Error handling DirectSound notifications", "Ogg Player",
                                     host::MBS_OK | host::MBS_ICONERROR);
      return;
    }
  }
}
