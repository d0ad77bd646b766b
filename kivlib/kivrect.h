// Two features drawn with the plane's pixel primitives instead of images: a
// rectangle with an optional fill and one-pixel frame, and a straight line.
#pragma once

#include <cstdint>

#include "kivlib/kivfeature.h"

class kivRect : public kivFeature {
 public:
  kivRect();
  ~kivRect() override;

  void MoveTo(int x, int y) override;
  void SetSize(int width, int height) override;
  void Hide() override;
  void Show() override;
  void Draw(const IntRect& rect) override;

  void SetAlpha(int alpha);
  int GetAlpha() const { return m_nAlpha; }
  void SetFrameColor(int red, int green, int blue);
  void SetFrameColor(uint32_t rgb);
  void NoFrame() { m_bFrameOn = false; }
  // Black turns the fill off.
  void SetFillColor(int red, int green, int blue);
  void SetFillColor(uint32_t rgb);
  void SetDrawMode(int mode) { m_nDrawMode = mode; }
  int GetDrawMode() const { return m_nDrawMode; }
  bool IsFillOn() const { return m_bFillOn; }
  bool IsFrameOn() const { return m_bFrameOn; }

 protected:
  uint32_t Packed(const uint8_t colour[3]) const;

  bool m_bFillOn = false;
  bool m_bFrameOn = false;
  uint8_t m_aFillColor[3] = {0, 0, 0};
  uint8_t m_aFrameColor[3] = {0, 0, 0};
  uint8_t m_nAlpha = 255;
  int m_nDrawMode = 4;
};

class kivLine : public kivFeature {
 public:
  kivLine();
  ~kivLine() override;

  virtual void SetLine(int x1, int y1, int x2, int y2, int priority, int id);
  void Hide() override;
  void Show() override;
  void Draw(const IntRect& rect) override;
  void Invalidate() override;

  void SetEndpoints(int x1, int y1, int x2, int y2);
  void SetStart(int x, int y);
  void SetEnd(int x, int y);
  void UpdateBounds();
  void SetColor(int red, int green, int blue);
  void SetAlpha(int alpha);
  int GetAlpha() const { return m_nAlpha; }
  void SetDrawMode(int mode);
  int GetDrawMode() const { return m_nDrawMode; }
  // The part of the segment inside the update rectangle; false when nothing
  // of it is left.
  bool ClipToRect(const IntRect& update, kivPoint* first, kivPoint* second);

 protected:
  uint8_t m_aColor[3] = {0, 0, 0};
  uint8_t m_nAlpha = 255;
  int m_nDrawMode = 4;
  kivPoint m_oStart;
  kivPoint m_oEnd;
};

// The intersection of a and b with right and bottom counted as inside; false,
// with out all zeros, when it is empty.
bool IntersectRectsInclusive(IntRect& out, const IntRect& a, const IntRect& b);
