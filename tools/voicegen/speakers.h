// The two speech synthesizers as libraries in this process: flite (with its
// phoneme timings) and espeak-ng (whose mouth shapes are read from the sound).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/voicegen/voicecues.h"
#include "tools/voicegen/voicedata.h"

namespace voicegen {

struct Spoken {
  std::vector<int16_t> samples;  // mono
  int rate = 0;
  std::vector<TimedShape> shapes;
};

class Speakers {
 public:
  Speakers();
  ~Speakers();
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;

  // The text in the voice; false with a reason when the voice is unknown or
  // nothing was said.
  bool Speak(const VoiceSpec& voice, const std::string& text, Spoken& out, std::string& error);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Flite reads plain ASCII: curly quotes, dashes and accented letters become
// their plain forms, anything else a blank.
std::string PlainText(const std::string& utf8);

}  // namespace voicegen
