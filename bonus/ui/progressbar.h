// Display-only controls that show a value within a range: a row of segment
// pictures under an optional frame, or one picture of a run chosen by the
// value. Both are disabled from creation and never take input.
#pragma once

#include <cstdint>

#include "bonus/ui/control.h"

class CProgressBase : public CControl {
 public:
  virtual void SetRange(int32_t minimum, int32_t maximum) = 0;
  virtual void SetProgress(int32_t value) = 0;
  virtual int32_t GetProgress() const = 0;
  virtual int32_t GetMinimum() const = 0;
  virtual int32_t GetMaximum() const = 0;
};

class CProgressBar : public CProgressBase {
 public:
  // The fill region has the size of the entry's region and the position as
  // its top-left corner; frame and segment -1 for none.
  void Init(CImagePack* pack, int16_t px, int16_t py, const CRect& region, int16_t frameImage, int16_t segmentImage,
            int32_t minimum, int32_t maximum);

  void SetRange(int32_t minimum, int32_t maximum) override;
  void SetProgress(int32_t value) override;
  int32_t GetProgress() const override { return m_value; }
  int32_t GetMinimum() const override { return m_minimum; }
  int32_t GetMaximum() const override { return m_maximum; }
  void Draw(CImage* target, const CRect& clip) override;
  // The fill region keeps the position as its top-left corner: a rectangle
  // given later (the factory's region) sets only its size.
  void SetRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  // How many segments the value fills.
  int32_t SegmentCount() const;

 private:
  CImagePack* m_pack = nullptr;
  int32_t m_minimum = 0, m_maximum = 0, m_value = 0;
  int16_t m_frameImage = -1, m_segmentImage = -1;
};

// Drawn by the screen as its frame picture, placed by its anchor byte.
class CAnimatedProgressBar : public CProgressBase {
 public:
  void Init(int16_t px, int16_t py, uint8_t anchorByte, int16_t firstImage, int16_t lastImage, int32_t minimum,
            int32_t maximum);

  void SetRange(int32_t minimum, int32_t maximum) override;
  // The frame: firstImage + (lastImage - firstImage) x value x 1000 /
  // (maximum - minimum) / 1000, the value counted from 0.
  void SetProgress(int32_t value) override;
  int32_t GetProgress() const override { return m_value; }
  int32_t GetMinimum() const override { return m_minimum; }
  int32_t GetMaximum() const override { return m_maximum; }

 private:
  int32_t m_minimum = 0, m_maximum = 0, m_value = 0;
  int16_t m_firstImage = -1, m_lastImage = -1;
};
