// Sound output in the shape the bonus program was designed against: a device
// that holds whole sounds in static voices (played once, stopped, rewound)
// and one looping ring of eight segments that a worker refills as playback
// passes each segment.
//
// The real device is OpenAL Soft (opened at our data's rate); the ring is
// played as eight queued OpenAL buffers, and a buffer that has played out is
// a segment the play cursor has passed. The test device plays nothing: the
// test moves its play cursor and ends its sounds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

// Interleaved PCM: 8-bit unsigned or 16-bit signed little-endian samples.
struct PcmFormat {
  int32_t channels = 2;
  int32_t rate = 44100;
  int32_t bits = 16;
};

// One whole sound, played once.
class StaticVoice {
 public:
  virtual ~StaticVoice() = default;
  // The voice's own copy of its PCM (size bytes), to be written between Lock
  // and Unlock; Unlock hands it to the output. Null when there is none.
  virtual uint8_t* Lock() = 0;
  virtual void Unlock() = 0;
  virtual uint32_t GetSize() const = 0;
  // Starts from the current position; a voice that plays simply goes on.
  virtual void Play() = 0;
  // Halts where it is.
  virtual void Stop() = 0;
  // Back to the start; a playing voice plays on from there.
  virtual void Rewind() = 0;
  virtual bool IsPlaying() = 0;
  // Amplitude 0 (silent) to 1 (as recorded).
  virtual void SetGain(float gain) = 0;
  // -1 all left, 0 centre, 1 all right.
  virtual void SetPan(float pan) = 0;
};

// The looping ring of SEGMENT_COUNT segments of SEGMENT_SIZE bytes. The
// worker writes a segment after playback has passed it (Lock, Unlock);
// Update hands the written segments to the output in ring order and tells
// how many segments playback has passed since the last call.
class StreamVoice {
 public:
  static constexpr uint32_t SEGMENT_SIZE = 32768;
  static constexpr int32_t SEGMENT_COUNT = 8;
  static constexpr uint32_t RING_SIZE = SEGMENT_SIZE * SEGMENT_COUNT;

  explicit StreamVoice(const PcmFormat& format);
  virtual ~StreamVoice() = default;
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;

  const PcmFormat& GetFormat() const { return m_format; }
  // The bytes offset .. offset + size - 1 of the ring (null outside it).
  uint8_t* Lock(uint32_t offset, uint32_t size);
  // The segments the range touches wait to be played on their next pass.
  void Unlock(uint32_t offset, uint32_t size);
  // Plays the whole ring in a loop from the current position.
  void Play();
  // Halts; the position stays.
  void Stop();
  bool IsPlaying();
  // The play cursor: the byte of the ring that plays now.
  uint32_t GetPosition();
  void SetPosition(uint32_t position);
  void SetGain(float gain);
  // Queues the segments written since they played and takes back the ones
  // played out: gives how many segments playback passed.
  int32_t Update();

  // For tests and tools: the ring as written, and whether a segment waits
  // in the output.
  const uint8_t* Ring() const { return m_ring.data(); }
  bool IsQueued(int32_t segment) const { return m_queued[segment]; }

 protected:
  // The output under the ring.
  virtual void OutputQueue(int32_t segment, const uint8_t* data, uint32_t size) = 0;
  // Takes back the played-out segments at the head of the queue: how many.
  virtual int32_t OutputReclaim() = 0;
  // Starts the queue (at offset bytes into its first segment); stops it and
  // drops everything queued; whether it plays; how far into the queue (in
  // bytes from the start of its first segment) playback is.
  virtual void OutputStart(uint32_t offset) = 0;
  virtual void OutputStopAndClear() = 0;
  virtual bool OutputPlaying() = 0;
  virtual uint32_t OutputOffset() = 0;
  virtual void OutputGain(float gain) = 0;

 private:
  void QueueWritten();

  PcmFormat m_format;
  std::vector<uint8_t> m_ring;
  bool m_queued[SEGMENT_COUNT] = {};
  bool m_written[SEGMENT_COUNT] = {};
  int32_t m_head = 0;     // the segment at the head of the queue
  int32_t m_nQueued = 0;  // segments queued, from the head on
  uint32_t m_position = 0;
  bool m_bPlaying = false;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Null when the output cannot take the format or has no room.
  virtual std::unique_ptr<StaticVoice> CreateStaticVoice(const PcmFormat& format, uint32_t size) = 0;
  virtual std::unique_ptr<StreamVoice> CreateStreamVoice(const PcmFormat& format) = 0;
  // The output went away (a device unplugged); Restore tries once to get it
  // back.
  virtual bool IsLost() = 0;
  virtual bool Restore() = 0;
  // Called once a frame: while no voice plays, the output stops mixing
  // silence (where it can); a voice that starts wakes it.
  virtual void RestIfSilent() {}
  virtual bool IsResting() { return false; }
  // Output that plays its own OpenAL sources on the device (the card games'
  // channels and songs) names a source each time it starts one, which wakes
  // the device, and forgets a source before deleting it.
  virtual void SourceStarted(uint32_t source) { (void)source; }
  virtual void ForgetSource(uint32_t source) { (void)source; }
};

// The default output device (OpenAL Soft); null when there is
// none (the program then runs without sound). One at a time per process.
// When BeginOpeningSoundDevice started opening it, this waits for that and
// gives its result.
std::unique_ptr<SoundDevice> OpenSoundDevice();

// Starts opening the default output device on a worker thread, so that the
// program's window can show meanwhile; the next OpenSoundDevice takes it.
// Opening takes tens of milliseconds (more when the sound server is slow).
void BeginOpeningSoundDevice();
// The same with another opener (tests).
void BeginOpeningSoundDevice(std::function<std::unique_ptr<SoundDevice>()> open);
// Whether a device opened by a worker is ready to be taken without waiting
// (also true when none is being opened).
bool IsSoundDeviceOpeningDone();

// A device for tests: every voice is a record the test reads and drives.
class TestSoundDevice : public SoundDevice {
 public:
  class Voice : public StaticVoice {
   public:
    explicit Voice(uint32_t size) : m_data(size) {}
    uint8_t* Lock() override { return m_data.data(); }
    void Unlock() override { ++m_nUploads; }
    uint32_t GetSize() const override { return static_cast<uint32_t>(m_data.size()); }
    void Play() override;
    void Stop() override { m_bPlaying = false; }
    void Rewind() override { m_position = 0; }
    bool IsPlaying() override { return m_bPlaying; }
    void SetGain(float gain) override { m_gain = gain; }
    void SetPan(float pan) override { m_pan = pan; }

    // The sound plays to its end.
    void Finish();
    // How far it has played; tests move it.
    uint32_t GetPosition() const { return m_position; }
    void SetPosition(uint32_t position) { m_position = position; }
    float GetGain() const { return m_gain; }
    float GetPan() const { return m_pan; }
    int32_t GetPlays() const { return m_nPlays; }
    int32_t GetUploads() const { return m_nUploads; }
    const std::vector<uint8_t>& Data() const { return m_data; }

   private:
    std::vector<uint8_t> m_data;
    bool m_bPlaying = false;
    uint32_t m_position = 0;
    float m_gain = 1.0f, m_pan = 0.0f;
    int32_t m_nPlays = 0, m_nUploads = 0;
  };

  class Stream : public StreamVoice {
   public:
    explicit Stream(const PcmFormat& format) : StreamVoice(format) {}
    // Playback passes n whole segments (never more than are queued), and
    // stops when the queue runs dry.
    void Pass(int32_t n);
    float GetGain();
    int32_t GetStarts();

   protected:
    void OutputQueue(int32_t segment, const uint8_t* data, uint32_t size) override;
    int32_t OutputReclaim() override;
    void OutputStart(uint32_t offset) override;
    void OutputStopAndClear() override;
    bool OutputPlaying() override;
    uint32_t OutputOffset() override;
    void OutputGain(float gain) override;

   private:
    std::mutex m_mutex;  // the test moves playback while the worker reads it
    int32_t m_nQueued = 0, m_nPassed = 0, m_nStarts = 0;
    uint32_t m_offset = 0;
    bool m_bPlaying = false;
    float m_gain = 1.0f;
  };

  std::unique_ptr<StaticVoice> CreateStaticVoice(const PcmFormat& format, uint32_t size) override;
  std::unique_ptr<StreamVoice> CreateStreamVoice(const PcmFormat& format) override;
  bool IsLost() override;
  bool Restore() override;

  // Test controls: the voices made so far (in order; they stay valid while
  // their owners keep them), a lost device and how many restores fail.
  const std::vector<Voice*>& Voices() const { return m_voices; }
  Stream* LastStream() const { return m_pLastStream; }
  void SetLost(bool lost);
  void SetRestoreFailures(int32_t failures);
  int32_t GetRestoreCalls();
  // The next voices cannot be made.
  void SetRefuseVoices(bool refuse) { m_bRefuse = refuse; }

 private:
  std::mutex m_mutex;
  std::vector<Voice*> m_voices;
  Stream* m_pLastStream = nullptr;
  bool m_bLost = false, m_bRefuse = false;
  int32_t m_nRestoreFailures = 0, m_nRestoreCalls = 0;
};

}  // namespace host
