// Any bytes as a sound effect and as a tune of the bonus program: the decode
// ends (no hang, no fault). With the first byte odd the rest of the input
// patches a small generated Ogg Vorbis file instead (offset high, offset low,
// XOR value), which reaches deep into the decoder without committed seeds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "tests/support/oggtone.h"
#include "tests/support/tempfolder.h"

namespace {

const std::string& Tone() {
  static const std::string tone = [] {
    OggToneSpec spec;
    spec.seconds = 0.4;
    return MakeOggTone(spec);
  }();
  return tone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static TempFolder folder;
  static host::TestSoundDevice device;
  static COggPlayer player(&device, (folder.Path() + "/").c_str());
  static bool started = player.Start() == 1;
  if (!started) std::abort();

  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && (data[0] & 1)) {
    bytes = Tone();
    for (size_t i = 1; i + 2 < size; i += 3) {
      size_t at = ((static_cast<size_t>(data[i]) << 8) | data[i + 1]) % bytes.size();
      bytes[at] = static_cast<char>(bytes[at] ^ data[i + 2]);
    }
  }
  folder.Write("0.ogg", bytes);

  CSoundEngine effects(&device, (folder.Path() + "/").c_str());
  effects.LoadSounds(1);
  effects.PlaySound(0, 1);

  // Played again and again, a tune that ends at once or cannot be reopened
  // must still end its refills.
  player.ClearPlaylist();
  player.SetMode(COggPlayer::MODE_REPEAT);
  if (player.Play(0)) {
    for (int i = 0; i < 3; ++i) {
      device.LastStream()->Pass(1);
      player.Poll();
    }
  }
  player.Stop();
  return 0;
}
