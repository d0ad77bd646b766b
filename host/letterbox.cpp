/*
 * Scales a picture into an area with integer arithmetic and maps points both ways. FitPicture's
 * result feeds AreaToPicture and PictureToArea, which share its placed rectangle and hand points
 * back unchanged when that is empty. CentreInWorkArea is independent of these and positions a
 * framed window.
 */
#include "host/letterbox.h"

namespace host {

namespace {

// Floor division, so positions left of or above the picture stay negative.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division truncates toward zero: -1 / 3 gives 0, corrected here to -1.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

Letterbox FitPicture(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth,
                     int32_t pictureHeight) {
  Letterbox box;
  box.pictureWidth = pictureWidth;
  box.pictureHeight = pictureHeight;
  if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return box;
  // Compare areaWidth/pictureWidth with areaHeight/pictureHeight in integers.
  int64_t w, h;
  // Cross-multiplied in 64 bits to avoid overflow. For a 1920x1080 area and a 640x480 picture,
  // 921600 > 691200, so height limits: w = 1440, x = 240.
  if (static_cast<int64_t>(areaWidth) * pictureHeight <= static_cast<int64_t>(areaHeight) * pictureWidth) {
    w = areaWidth;  // width limits
    h = (static_cast<int64_t>(pictureHeight) * areaWidth + pictureWidth / 2) / pictureWidth;
  } else {
    h = areaHeight;
    w = (static_cast<int64_t>(pictureWidth) * areaHeight + pictureHeight / 2) / pictureHeight;
  }
  // An extreme shape can round to 0, which would make the rectangle empty.
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  int32_t x = static_cast<int32_t>((areaWidth - w) / 2);
  int32_t y = static_cast<int32_t>((areaHeight - h) / 2);
  box.placed = Rect{x, y, x + static_cast<int32_t>(w), y + static_cast<int32_t>(h)};
  return box;
}

Point AreaToPicture(const Letterbox& box, Point area) {
  if (box.placed.IsEmpty()) return area;
  // In that example area x 239 gives -1, outside the picture; truncation would give column 0.
  int64_t x = FloorDiv(static_cast<int64_t>(area.x - box.placed.left) * box.pictureWidth, box.placed.Width());
  int64_t y = FloorDiv(static_cast<int64_t>(area.y - box.placed.top) * box.pictureHeight, box.placed.Height());
  return Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

Point PictureToArea(const Letterbox& box, Point picture) {
  if (box.placed.IsEmpty() || box.pictureWidth <= 0 || box.pictureHeight <= 0) return picture;
  // The smallest area position whose pixel is the picture's pixel.
  int64_t x = -FloorDiv(-static_cast<int64_t>(picture.x) * box.placed.Width(), box.pictureWidth);
  // Negating around the floor rounds up: at scale 2.25, row 1 maps to 3, since 2 would still map
  // back to row 0.
  int64_t y = -FloorDiv(-static_cast<int64_t>(picture.y) * box.placed.Height(), box.pictureHeight);
  return Point{static_cast<int32_t>(x + box.placed.left), static_cast<int32_t>(y + box.placed.top)};
}

Point CentreInWorkArea(const Rect& workArea, int32_t clientWidth, int32_t clientHeight, int32_t frameLeft,
                       int32_t frameTop, int32_t frameRight, int32_t frameBottom) {
  int32_t outerWidth = clientWidth + frameLeft + frameRight;
  int32_t outerHeight = clientHeight + frameTop + frameBottom;
  int32_t left = workArea.left + (workArea.Width() - outerWidth) / 2;
  int32_t top = workArea.top + (workArea.Height() - outerHeight) / 2;
  // An oversized window overflows only right and bottom.
  if (left < workArea.left) left = workArea.left;
  if (top < workArea.top) top = workArea.top;
  return Point{left + frameLeft, top + frameTop};
}

}  // namespace host
