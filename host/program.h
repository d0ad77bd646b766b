// What a program of the suite brings with it: the folder of its data and its
// own window icon.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

namespace host {

// The folder a program reads its data from, ending in '/': PREFIX/share/<shareName>/
// when the executable lies in PREFIX/bin and that folder exists (an installed
// copy, wherever the prefix was moved), else the executable's own folder (a
// build tree). Empty when the path names no folder.
std::string ProgramDataFolder(const std::string& executablePath, const std::string& shareName);

// The program's own window icon, given before its window is made: every
// window a backend creates shows it. The pixels must outlive the windows.
void SetProgramIcon(const IconPicture& large, const IconPicture& small);
const IconPicture& ProgramIcon(bool large);

}  // namespace host

// The pictures of the include file pellor-imagegen --include draws at build
// time: each of its lines PICTURE(NAME, WIDTH, HEIGHT, bytes...) becomes the
// constant host::IconPicture NAME.
#define PELLOR_ICON_PICTURE(name, w, h, ...)                                          \
  constexpr uint8_t name##_RGBA[] = {__VA_ARGS__};                                    \
  static_assert(sizeof name##_RGBA == 4 * (w) * (h), #name " holds a whole picture"); \
  constexpr host::IconPicture name{w, h, name##_RGBA};
