#include "bonus/engine/applicationicons.h"

#include <cstdint>

namespace {

// Each line of the generated file: name, width, height, then the pixels'
// bytes (red, green, blue, alpha).
#define PICTURE(name, w, h, ...)                               \
  constexpr int32_t name##_WIDTH = w, name##_HEIGHT = h;       \
  constexpr uint8_t name##_RGBA[] = {__VA_ARGS__};             \
  static_assert(sizeof name##_RGBA == 4 * (w) * (h), #name " holds a whole picture");
#include "selvoicons.inc"
#undef PICTURE

}  // namespace

host::IconPicture ApplicationIcon(int number) {
  host::IconPicture icon;
  if (number == ICON_LARGE) {
    icon.width = ICON_101_WIDTH;
    icon.height = ICON_101_HEIGHT;
    icon.rgba = ICON_101_RGBA;
  } else if (number == ICON_SMALL) {
    icon.width = ICON_102_WIDTH;
    icon.height = ICON_102_HEIGHT;
    icon.rgba = ICON_102_RGBA;
  }
  return icon;
}
