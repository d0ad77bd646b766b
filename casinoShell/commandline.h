// The switches with which Pellor Card Games starts Pellor Casino, so that
// its music and background-noise choices carry over:
//   -useBGNoise=<n>     background noise, on only for exactly 1
//   -useBGMusic=<n>     music, on only for exactly 1
//   -BGMusicVolume=<n>  the music volume, kept as given
// Each switch is one argument of its own, read strictly: a switch whose
// value is not a whole number (or that runs into another argument) changes
// nothing.
#pragma once

#include <string>
#include <vector>

struct GameSettings;

struct CasinoSwitches {
  bool hasNoise = false;
  bool noise = false;
  bool hasMusic = false;
  bool music = false;
  bool hasVolume = false;
  int volume = 0;
};

// The switches among the program's arguments (the program's name first is
// no switch); a later copy of a switch wins.
CasinoSwitches ReadCasinoSwitches(const std::vector<std::string>& arguments);
// Writes the switches given into the settings.
void ApplyCasinoSwitches(const CasinoSwitches& switches, GameSettings& settings);
