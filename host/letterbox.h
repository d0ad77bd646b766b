// Where a picture of a fixed size lands in an area of another size: scaled as
// large as fits, proportions kept, centred, black bands where it does not
// fill. The real window shows the frame buffer this way, and mouse positions
// travel back through the inverse.
#pragma once

#include <cstdint>

#include "host/messages.h"

namespace host {

struct Letterbox {
  int32_t pictureWidth = 0, pictureHeight = 0;
  Rect placed;  // the picture's rectangle in area coordinates
};

// An empty picture or area places nothing (an empty rectangle).
Letterbox FitPicture(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth,
                     int32_t pictureHeight);

// Area position to picture position; positions in the bands fall outside the
// picture (negative or past its size), as a window's mouse positions do
// outside its drawing. The pixel under the point is the one returned.
Point AreaToPicture(const Letterbox& box, Point area);
// Picture position to area position (the top-left corner of the pixel).
Point PictureToArea(const Letterbox& box, Point picture);

// Where a windowed window's client area goes: the window (client plus frame)
// centred in the work area, but never so far up or left that its caption is
// out of reach. Returns the client area's top-left corner on the screen.
Point CentreInWorkArea(const Rect& workArea, int32_t clientWidth, int32_t clientHeight, int32_t frameLeft,
                       int32_t frameTop, int32_t frameRight, int32_t frameBottom);

}  // namespace host
