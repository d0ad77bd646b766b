// A rectangle feature that holds a string and its layout: font, size,
// justification, margins and background. Glyph drawing comes with the
// fonts; until then a text draws its rectangle part (background and frame)
// only and measures as empty.
#pragma once

#include <string>

#include "kivlib/kivrect.h"

// Justification flags.
constexpr int JUSTIFY_LEFT = 0x01;
constexpr int JUSTIFY_RIGHT = 0x02;
constexpr int JUSTIFY_TOP = 0x04;
constexpr int JUSTIFY_BOTTOM = 0x08;
constexpr int JUSTIFY_VCENTER = 0x10;
constexpr int JUSTIFY_CENTER = 0x20;

class kivText : public kivRect {
 public:
  kivText();
  ~kivText() override;

  virtual void SetNumber(int value);
  virtual void SetText(const char* text);
  virtual const char* GetText();
  virtual bool CanDraw();
  virtual bool HasFocus();
  void Init() override;

  void Init(const char* text, int fontNumber, int width, int height, int x, int y, int priority,
            int justification, int id);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetJustification(int flags);
  int GetJustification() const { return m_nJustification; }
  void SetLeftTopMargin(int left, int top);
  void SetBackgroundColor(int red, int green, int blue);
  void SetBackgroundColor(uint32_t rgb);
  void SetFont(int fontNumber, int lineHeight, uint32_t colour);
  int GetFont() const { return m_nFont; }
  void SetLineHeight(int lineHeight) { m_nLineHeight = lineHeight; }
  int GetLineHeight() const { return m_nLineHeight < 0 ? 0 : m_nLineHeight; }
  int GetTextWidth() const { return 0; }
  void SizeToText() {}

 protected:
  bool m_bHasText = false;
  std::string m_szText;
  int m_nFont = -1;
  int m_nJustification = 5;
  int m_nLeftMargin = 0;
  int m_nTopMargin = 0;
  int m_nLineHeight = -1;
};
