// The dealer standing behind a casino table. Besides being a figure of the
// table it speaks: the round and the table ask it for a line by situation key
// (a call for bets, a total, a bust, a payout ...) and it plays one recorded
// variant of that line, when the room lets it talk and the person's
// chattiness allows. A script waiting on a line is cued when the line ends,
// at once when the dealer stays silent, and at once when a click stops it.
#pragma once

#include <cstdint>

#include "kivlib/kivprop.h"

class Resource;
class kivEvent;
class kivScript;

class CasinoDealer : public kivActor {
 public:
  // The one recorded variant that is never played: its key's other variants
  // stand in for it.
  static constexpr int32_t NEVER_SPOKEN = 53022;
  static constexpr int VOICE_PRIORITY = 10;

  CasinoDealer();
  ~CasinoDealer() override;

  // The variants recorded for a situation key (sounds key, key + 1, ...);
  // 0 for a key the dealer has no line for.
  static int GetLineCount(int32_t key);
  static bool HasLine(int32_t key) { return GetLineCount(key) > 0; }
  // The number of keys the dealer knows.
  static int GetLineKeyCount();

  // Says variant `variant` of the key's line: the line's length in ticks
  // when it plays (the script, when given, is cued as it ends); otherwise 0
  // with the script cued after `cue` ticks.
  int SayLine(int32_t key, int variant, kivScript* script, int cue);
  // A random variant of the key's line.
  int SayRandomLine(int32_t key, kivScript* script, int cue);
  // Whether the next line is heard: never while the room keeps the dealer
  // quiet; always once after speakNext is set; otherwise as often as the
  // person's chattiness (0 to 10) in ten.
  virtual bool ShouldSpeak();
  // A mouse press stops the line and cues whoever waits on it.
  void HandleEvent(kivEvent& event) override;

  // The next line is heard whatever the chattiness (used up by it).
  void SetSpeakNext(bool on) { m_bSpeakNext = on; }
  bool GetSpeakNext() const { return m_bSpeakNext; }
  // Whether a line is playing now.
  bool IsSpeaking();

 private:
  bool m_bSpeakNext = false;
  Resource* m_poVoice = nullptr;  // the playing line's sound, kept to stop it
  int32_t m_nVoiceNumber = 0;
};
