// The ring of a stream voice and the test device. The ring keeps the rule of
// a looping buffer: what plays is what was written into a segment before
// playback reached it. An output that plays queued blocks (OpenAL) can take a
// segment only once it has played out, so a segment goes back into the queue
// when it has been written again, always in ring order.
#include "host/sounddevice.h"

#include <algorithm>

namespace host {

StreamVoice::StreamVoice(const PcmFormat& format) : m_format(format), m_ring(RING_SIZE) {}

// Gives direct access to one unbroken piece of the ring, or null for an empty range or one that
// runs past the end; a write that wraps needs two locks. Comparing size with RING_SIZE - offset
// avoids the overflow that offset + size could have.
uint8_t* StreamVoice::Lock(uint32_t offset, uint32_t size) {
  if (size == 0 || offset >= RING_SIZE || size > RING_SIZE - offset) return nullptr;
  return m_ring.data() + offset;
}

// Marks segments without queuing them; QueueWritten hands them to the output at a later Update.
void StreamVoice::Unlock(uint32_t offset, uint32_t size) {
  if (size == 0 || offset >= RING_SIZE || size > RING_SIZE - offset) return;
  // A segment counts as written once the range touches it: two bytes from SEGMENT_SIZE - 1 mark
  // segments 0 and 1.
  for (uint32_t s = offset / SEGMENT_SIZE; s <= (offset + size - 1) / SEGMENT_SIZE; ++s) {
    // A segment already waiting in the output keeps what it was given.
    if (!m_queued[s]) m_written[s] = true;
  }
}

// Queues the whole ring, written or not, from the segment that holds m_position. With four
// segments and a position in segment 2, the order would be 2, 3, 0, 1.
void StreamVoice::Play() {
  if (m_bPlaying) return;
  int32_t first = static_cast<int32_t>(m_position / SEGMENT_SIZE);
  OutputStopAndClear();
  for (int32_t i = 0; i < SEGMENT_COUNT; ++i) {
    int32_t k = (first + i) % SEGMENT_COUNT;
    OutputQueue(k, m_ring.data() + k * SEGMENT_SIZE, SEGMENT_SIZE);
    m_queued[k] = true;
    m_written[k] = false;
  }
  m_head = first;
  m_nQueued = SEGMENT_COUNT;
  m_bPlaying = true;
  // The queue begins at a segment boundary, so the rest of the position goes in as an offset into
  // its first segment.
  OutputStart(m_position % SEGMENT_SIZE);
}

void StreamVoice::Stop() {
  if (!m_bPlaying) return;
  // Must come before the output is cleared and m_bPlaying drops, as GetPosition depends on both.
  m_position = GetPosition();
  OutputStopAndClear();
  std::fill(std::begin(m_queued), std::end(m_queued), false);
  m_nQueued = 0;
  m_bPlaying = false;
}

bool StreamVoice::IsPlaying() { return m_bPlaying; }

uint32_t StreamVoice::GetPosition() {
  if (!m_bPlaying) return m_position;
  uint32_t offset = 0;
  // The offset is counted from the start of segment m_head. The limit keeps the position on the
  // last queued byte when the output has run dry, rather than on the segment after it.
  if (m_nQueued > 0) offset = std::min(OutputOffset(), static_cast<uint32_t>(m_nQueued) * SEGMENT_SIZE - 1);
  return (static_cast<uint32_t>(m_head) * SEGMENT_SIZE + offset) % RING_SIZE;
}

void StreamVoice::SetPosition(uint32_t position) {
  bool playing = m_bPlaying;
  Stop();
  // Set after Stop, which stores the old play position in m_position.
  m_position = position % RING_SIZE;
  if (playing) Play();
}

void StreamVoice::SetGain(float gain) { OutputGain(gain); }

// Takes back played segments before queuing new ones, because QueueWritten finds its next slot
// from m_head and m_nQueued. Returns the number played out, 0 when stopped.
int32_t StreamVoice::Update() {
  if (!m_bPlaying) return 0;
  int32_t passed = std::min(OutputReclaim(), m_nQueued);
  for (int32_t i = 0; i < passed; ++i) {
    m_queued[m_head] = false;
    m_head = (m_head + 1) % SEGMENT_COUNT;
  }
  m_nQueued -= passed;
  QueueWritten();
  // The output ran dry (the refill came late): it goes on with what is there.
  if (m_nQueued > 0 && !OutputPlaying()) OutputStart(0);
  return passed;
}

void StreamVoice::QueueWritten() {
  while (m_nQueued < SEGMENT_COUNT) {
    int32_t k = (m_head + m_nQueued) % SEGMENT_COUNT;
    // Stops at the first segment not yet written, even if later ones are ready, since skipping one
    // would break the ring order.
    if (!m_written[k]) break;
    OutputQueue(k, m_ring.data() + k * SEGMENT_SIZE, SEGMENT_SIZE);
    m_written[k] = false;
    m_queued[k] = true;
    ++m_nQueued;
  }
}

// ---------------------------------------------------------------------------
// The test device

void TestSoundDevice::Voice::Play() {
  if (m_bPlaying) return;
  if (m_position >= m_data.size()) m_position = 0;
  m_bPlaying = true;
  ++m_nPlays;
}

void TestSoundDevice::Voice::Finish() {
  m_bPlaying = false;
  m_position = 0;
}

// Pretends that n more segments have played. With four queued, Pass(6) counts four and stops the
// output, which is how a test makes it run dry.
void TestSoundDevice::Stream::Pass(int32_t n) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_bPlaying) return;
  m_nPassed += std::min(n, m_nQueued - m_nPassed);
  if (m_nPassed == m_nQueued) m_bPlaying = false;
}

float TestSoundDevice::Stream::GetGain() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_gain;
}

int32_t TestSoundDevice::Stream::GetStarts() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nStarts;
}

void TestSoundDevice::Stream::OutputQueue(int32_t, const uint8_t*, uint32_t) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_nQueued;
}

int32_t TestSoundDevice::Stream::OutputReclaim() {
  std::lock_guard<std::mutex> lock(m_mutex);
  int32_t passed = m_nPassed;
  m_nQueued -= passed;
  m_nPassed = 0;
  return passed;
}

void TestSoundDevice::Stream::OutputStart(uint32_t offset) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_offset = offset;
  // With nothing left to play the output stays stopped, though the start is still counted.
  m_bPlaying = m_nQueued > m_nPassed;
  ++m_nStarts;
}

void TestSoundDevice::Stream::OutputStopAndClear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bPlaying = false;
  m_nQueued = m_nPassed = 0;
  m_offset = 0;
}

bool TestSoundDevice::Stream::OutputPlaying() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bPlaying;
}

uint32_t TestSoundDevice::Stream::OutputOffset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<uint32_t>(m_nPassed) * SEGMENT_SIZE + (m_nPassed == 0 ? m_offset : 0);
}

void TestSoundDevice::Stream::OutputGain(float gain) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_gain = gain;
}

std::unique_ptr<StaticVoice> TestSoundDevice::CreateStaticVoice(const PcmFormat&, uint32_t size) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bRefuse) return nullptr;
  auto voice = std::make_unique<Voice>(size);
  // The caller owns the voice; this pointer is valid only while the caller keeps it.
  m_voices.push_back(voice.get());
  return voice;
}

std::unique_ptr<StreamVoice> TestSoundDevice::CreateStreamVoice(const PcmFormat& format) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bRefuse) return nullptr;
  auto stream = std::make_unique<Stream>(format);
  m_pLastStream = stream.get();
  return stream;
}

bool TestSoundDevice::IsLost() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bLost;
}

bool TestSoundDevice::Restore() {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_nRestoreCalls;
  // After SetRestoreFailures(2) two calls fail and the third clears the loss; all three are
  // counted.
  if (m_nRestoreFailures > 0) {
    --m_nRestoreFailures;
    return false;
  }
  m_bLost = false;
  return true;
}

void TestSoundDevice::SetLost(bool lost) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bLost = lost;
}

void TestSoundDevice::SetRestoreFailures(int32_t failures) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nRestoreFailures = failures;
}

int32_t TestSoundDevice::GetRestoreCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nRestoreCalls;
}

}  // namespace host
