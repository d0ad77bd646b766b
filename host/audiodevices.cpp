// The system's sound output devices, from the kernel's list of sound-card
// streams (one line per stream, "cc-dd: id : name : playback 1 : capture 1").
#include <cstdio>
#include <cstring>

#include "host/host.h"

namespace host {

WaveOutputInfo Backend::WaveOutput() {
  WaveOutputInfo info;
  FILE* list = std::fopen("/proc/asound/pcm", "r");
  if (!list) return info;
  char line[512];
  while (std::fgets(line, sizeof line, list)) {
    if (std::strstr(line, "playback")) ++info.deviceCount;
  }
  std::fclose(list);
  // Every output the sound library drives plays 8- and 16-bit sound at any
  // common rate, and no driver here blocks while it plays.
  info.mono16At22kHz = info.mono8At22kHz = info.deviceCount > 0;
  return info;
}

}  // namespace host
