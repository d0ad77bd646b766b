// Pictures and texts that never take input: the static label (a picture
// the screen draws), the text label of one or more lines with an optional
// drop shadow, and the dialog's background picture.
#pragma once

#include <cstdint>

#include "bonus/ui/control.h"

class CFont;

class CLabel : public CControl {
 public:
  bool IsNormal() const override { return false; }
  bool IsHighlighted() const override { return false; }
  bool IsPressed() const override { return false; }
  bool IsDisabled() const override { return true; }
};

// Alignments (the anchor byte): 0 left, 1 centred on the position, 2 right,
// 6 centred across hitRect.
class CTextLabel : public CControl {
 public:
  void Init(int16_t px, int16_t py, const CFont* font, const char* caption, int32_t textColor, uint8_t alignment,
            int16_t shadowOffset);

  bool IsNormal() const override { return false; }
  bool IsHighlighted() const override { return false; }
  bool IsPressed() const override { return false; }
  bool IsDisabled() const override { return true; }
  void Update() override;
  void Draw(CImage* target, const CRect& clip) override;
  // The text with a line break added at its end.
  void SetCaption(const char* text) override;
  void MoveTo(int16_t px, int16_t py) override;
  // A text label's MoveTo takes the text's position; the rectangle it is
  // centred across goes along.
  void ShiftBy(int16_t dx, int16_t dy) override;
  void SetTextColor(int32_t color);

  // Where the lines stand: the block measured by the last layout.
  const CRect& GetBlock() const { return m_block; }
  const CFont* GetFont() const { return m_font; }
  int32_t GetTextColor() const { return m_textColor; }
  int32_t GetLineCount() const;

 private:
  const CFont* m_font = nullptr;
  int32_t m_textColor = 0;
  int32_t m_textLength = 0;
  int32_t m_shadowColor = 0;
  int16_t m_shadowDx = 0, m_shadowDy = 0;
  CRect m_block;
};

// Kinds of background picture.
enum PictureKind : int16_t { PICTURE_NONE = 0, PICTURE_TRANSPARENT = 1, PICTURE_JPEG = 2 };

class CBackground : public CControl {
 public:
  ~CBackground() override;

  // Picture n of the folder: a TGA picture, else a JPM picture, else a
  // plain JPEG one; without any, the background stays invisible.
  void Init(CImagePack* pack, int16_t px, int16_t py, int32_t number, const char* folder, uint8_t anchorByte);

  void SetNormal() override;
  void SetHighlighted() override { SetNormal(); }
  void SetPressed() override { SetNormal(); }
  int16_t GetPictureKind() const { return m_pictureKind; }

 private:
  CImagePack* m_pack = nullptr;
  int32_t m_pictureImage = -1;  // the dynamic slot of the loaded picture
  int16_t m_pictureKind = PICTURE_NONE;
};
