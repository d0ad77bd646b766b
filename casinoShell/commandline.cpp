/*
 * Turns program arguments into a CasinoSwitches record, then copies that record into the game
 * settings. Each value travels with a "has" flag, so a switch that was absent or malformed leaves
 * its setting as it was.
 */
#include "casinoShell/commandline.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "shell/gamesettings.h"

namespace {

// "<name>=<whole number>" and nothing else.
bool ReadSwitch(const std::string& argument, const char* name, int& value) {
  const size_t length = std::strlen(name);
  // The length test comes first: it guarantees that the '=' position exists and that at least one
  // character follows it.
  if (argument.size() <= length + 1 || argument.compare(0, length, name) != 0 || argument[length] != '=')
    return false;
  const char* text = argument.c_str() + length + 1;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

CasinoSwitches ReadCasinoSwitches(const std::vector<std::string>& arguments) {
  CasinoSwitches switches;
  for (size_t i = 1; i < arguments.size(); ++i) {
    int value = 0;
    if (ReadSwitch(arguments[i], "-useBGNoise", value)) {
      switches.hasNoise = true;
      // Any number other than 1, such as 2, still counts as given and switches the noise off.
      switches.noise = value == 1;
    } else if (ReadSwitch(arguments[i], "-useBGMusic", value)) {
      switches.hasMusic = true;
      switches.music = value == 1;
    } else if (ReadSwitch(arguments[i], "-BGMusicVolume", value)) {
      switches.hasVolume = true;
      switches.volume = value;
    }
  }
  return switches;
}

void ApplyCasinoSwitches(const CasinoSwitches& switches, GameSettings& settings) {
  if (switches.hasNoise) settings.m_bBackgroundNoise = switches.noise ? 1 : 0;
  if (switches.hasMusic) settings.m_bMusicOn = switches.music ? 1 : 0;
  if (switches.hasVolume) settings.m_nMusicVolume = switches.volume;
}
