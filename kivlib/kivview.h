// A feature that shows one cel of a TEX image: the image by resource number,
// a loop (row of cels) and a cel, placed by the cel's own offset, drawn with
// an opacity and optionally hit-tested against its pixels.
#pragma once

#include <cstdint>

#include "kivlib/kivfeature.h"

class ResourceManager;
class TSprite;

class kivView : public kivFeature {
 public:
  kivView();
  ~kivView() override;

  virtual void SetCel(int cel);

  void Init() override;
  void MoveTo(int x, int y) override;
  void SetX(int x) override;
  void SetY(int y) override;
  int GetX() override;
  int GetY() override;
  void Hide() override;
  void Show() override;
  void SetScale(int scale) override;
  bool Contains(int x, int y) override;
  bool ContainsEvent(kivEvent& event) override;
  void Draw(const IntRect& rect) override;
  void Invalidate() override;

  void SetView(int number);
  int GetView() const { return m_nView; }
  void SetViewAndInit(int number, int x, int y, int priority, int id);
  void SetLoop(int loop);
  int GetLoop() const { return m_nLoop; }
  int GetLastLoop() const { return m_nLastLoop; }
  int GetCel() const { return m_nCel; }
  int GetLastCel() const { return m_nLastCel; }
  int GetCelOffsetX() const;
  int GetCelOffsetY() const;
  void SetAlpha(int alpha);
  int GetAlpha() const { return m_nAlpha; }
  void SetPixelHitTest(bool on) { m_bPixelHitTest = on; }
  void SetHitAlphaThreshold(int threshold) { m_nHitAlphaThreshold = static_cast<uint8_t>(threshold); }
  TSprite* GetImage() const { return m_poImage; }

  // A rectangle of the current cel (relative to the view, right and bottom
  // exclusive) in which every pixel is fully opaque; zeros when none is found.
  IntRect GetOpaqueRect();
  // Rows and columns at the cel's edges without a fully opaque pixel, as
  // left, top, right and bottom counts.
  IntRect GetTransparentMargins();
  // The cel without its transparent margins, relative to the view.
  IntRect GetContentRect();

 protected:
  void LoadImage();
  // True when the image has the current loop and cel.
  bool HasCel() const;
  int CelWidth() const;
  int CelHeight() const;
  int PixelAlpha(int x, int y) const;
  bool RowOpaque(int y, int left, int right) const;
  bool ColumnOpaque(int x, int top, int bottom) const;
  bool RowHasOpaque(int y, int width) const;
  bool ColumnHasOpaque(int x, int height) const;

  ResourceManager* m_poResources = nullptr;
  int m_nView = 0;
  int m_nOriginX = 0;
  int m_nOriginY = 0;
  int m_nCel = 0;
  int m_nLastCel = 0;
  int m_nLoop = 0;
  int m_nLastLoop = 0;
  uint8_t m_nAlpha = 255;
  bool m_bPixelHitTest = false;
  uint8_t m_nHitAlphaThreshold = 255;
  TSprite* m_poImage = nullptr;
};

// Shrinks a rectangle by an integer factor (rounding the size up); with
// aroundOrigin its corner moves toward origin by the same factor.
void ScaleRect(IntRect& rect, const kivPoint& origin, int factor, bool aroundOrigin);
