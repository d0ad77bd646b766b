// Ogg files for the sound tests, made once per run, and their PCM as the
// engine decodes it.
#pragma once

#include <string>
#include <vector>

#include "bonus/engine/oggfile.h"
#include "support/oggtone.h"
#include "support/tempfolder.h"

// A plain tone, or a busier sound of the same format that decodes to other
// bytes.
inline std::string SelvoTone(double seconds, bool busy = false) {
  OggToneSpec spec;
  spec.seconds = seconds;
  spec.busy = busy;
  return MakeOggTone(spec);
}

inline std::vector<uint8_t> DecodeWhole(const std::string& path) {
  COggFile file;
  std::vector<uint8_t> pcm;
  if (file.Open(path.c_str()) != SOUND_OK) return pcm;
  pcm.resize(static_cast<size_t>(file.GetTotal()));
  int32_t read = 0;
  file.ReadAll(pcm.data(), static_cast<int32_t>(pcm.size()), &read);
  pcm.resize(static_cast<size_t>(read));
  return pcm;
}
