/*
 * Maps a value inside a minimum and maximum to something visible: a number of repeated segment
 * pictures, or the frame number of one picture run. Both controls share the scaling in Proportion
 * and clamp each value before storing it, so drawing can rely on the stored value. Init has to
 * come first, since it supplies the pictures and the range that later calls scale against.
 */
#include "bonus/ui/progressbar.h"

#include <algorithm>

#include "bonus/engine/blitters.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"

namespace {

// value x 1000 / span / divisor / 1000 in that order, in 64 bits so that no
// step overflows; 0 for an empty span.
int64_t Proportion(int64_t scale, int64_t value, int64_t span, int64_t divisor) {
  if (span == 0 || divisor == 0) return 0;
  // The factor 1000 keeps three decimals through both divisions. Scale 200, value 30, span 100 and
  // divisor 10 give 6000000, 60000, 6000 and then 6.
  return scale * value * 1000 / span / divisor / 1000;
}

}  // namespace

void CProgressBar::Init(CImagePack* pack, int16_t px, int16_t py, const CRect& region, int16_t frameImage,
                        int16_t segmentImage, int32_t minimum, int32_t maximum) {
  m_pack = pack;
  m_frameImage = frameImage;
  m_segmentImage = segmentImage;
  m_minimum = minimum;
  m_maximum = maximum;
  m_value = minimum;
  x = CFixed(px);
  y = CFixed(py);
  hitRect.SetPosSize(px, py, region.Width(), region.Height());
  const CImage* framePicture = pack && frameImage >= 0 ? pack->GetImage(frameImage) : nullptr;
  CRect pictureRect;
  pictureRect.SetPosSize(px, py, framePicture ? framePicture->width : region.Width(),
                         framePicture ? framePicture->height : region.Height());
  // The frame may be larger than the fill region, so rect covers both.
  UnionRect(rect, hitRect, pictureRect);
  kind = KIND_CUSTOM;
  SetDisabled();
}

void CProgressBar::SetRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // The corners are inclusive: x1 = 10 and x2 = 19 make a width of 10.
  hitRect.SetPosSize(PosX(), PosY(), static_cast<int16_t>(x2 - x1 + 1), static_cast<int16_t>(y2 - y1 + 1));
}

void CProgressBar::SetRange(int32_t minimum, int32_t maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  // Clamps the old value again, as it may lie outside the new range.
  SetProgress(m_value);
  if (visible) MarkChanged();
}

void CProgressBar::SetProgress(int32_t value) {
  // With a minimum above the maximum, the minimum wins.
  m_value = std::max(m_minimum, std::min(value, m_maximum));
  MarkChanged();
}

int32_t CProgressBar::SegmentCount() const {
  const CImage* segment = m_pack && m_segmentImage >= 0 ? m_pack->GetImage(m_segmentImage) : nullptr;
  if (!segment) return 0;
  return static_cast<int32_t>(
      Proportion(hitRect.Width(), m_value, int64_t{m_maximum} - m_minimum, segment->width));
}

void CProgressBar::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible) return;
  const CImage* segment = m_pack && m_segmentImage >= 0 ? m_pack->GetImage(m_segmentImage) : nullptr;
  // Without a segment picture the frame is not drawn either.
  if (!segment) return;
  const int opacity = 255 - alpha;
  const int32_t count = SegmentCount();
  for (int32_t i = 0; i < count; ++i) {
    DrawControlPicture(target, segment, hitRect.left + i * segment->width, hitRect.top, opacity, &clip);
  }
  // m_pack needs no check here, because a segment was found in it. The frame goes on last, over
  // the segments.
  if (const CImage* framePicture = m_frameImage >= 0 ? m_pack->GetImage(m_frameImage) : nullptr) {
    DrawControlPicture(target, framePicture, PosX(), PosY(), opacity, &clip);
  }
}

void CAnimatedProgressBar::Init(int16_t px, int16_t py, uint8_t anchorByte, int16_t firstImage, int16_t lastImage,
                                int32_t minimum, int32_t maximum) {
  m_firstImage = firstImage;
  m_lastImage = lastImage;
  m_minimum = minimum;
  m_maximum = maximum;
  m_value = minimum;
  anchor = anchorByte;
  alpha = 255;  // the screen draws it: full opacity
  CControl::MoveTo(px, py);
  SetDisabled();
  SetProgress(minimum);
}

void CAnimatedProgressBar::SetRange(int32_t minimum, int32_t maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  SetProgress(m_value);
  if (visible) MarkChanged();
}

void CAnimatedProgressBar::SetProgress(int32_t value) {
  m_value = std::max(m_minimum, std::min(value, m_maximum));
  // With images 10 to 20, a range of 0 to 50 and value 25, step is 5 and the frame 15.
  const int64_t step = Proportion(int64_t{m_lastImage} - m_firstImage, m_value, int64_t{m_maximum} - m_minimum, 1);
  frame = CFixed(static_cast<int32_t>(m_firstImage + step));
}
