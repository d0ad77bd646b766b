// The single-line text field of the dialogs: an optional field picture, the
// part of the text that fits the field, a blinking caret while it has the
// focus, typing with a filter and a maximum, the editing keys, the caret
// placed by the mouse, and copy, cut and paste. It issues no commands:
// screens read its text with GetCaption.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/ui/control.h"

class CFont;

class CEdit : public CControl {
 public:
  static constexpr int16_t kBlinkStart = 10;

  CEdit();

  // The field is hitRect; allowed null keeps every character from 32 up.
  void Init(CImagePack* pack, int16_t px, int16_t py, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t picture,
            int32_t textColor, const char* text, const CFont* font, int32_t maxLength, const char* allowed);

  void Reset() override;
  // The text typed afresh, character by character (the filter and the
  // maximum apply); the caret at its end.
  void SetCaption(const char* text) override;
  CString GetCaption() const override { return CString(m_text.c_str()); }
  void Update() override;
  void Draw(CImage* target, const CRect& clip) override;
  int32_t OnChar(int32_t character) override;
  int32_t OnKeyDown(int32_t key) override;
  int32_t OnLButtonDown(int16_t px, int16_t py) override;
  int32_t Paste(const char* text, int32_t length) override;
  int32_t Copy(char* buffer, int32_t size) override;
  int32_t Cut(char* buffer, int32_t size) override;

  void SetTextColor(int32_t color);
  int32_t SetAllowedChars(const char* text);
  bool IsAllowed(int32_t character) const;
  void SetMaxLength(int32_t n) { m_maxLength = n; }

  int16_t GetCursor() const { return m_cursor; }
  int16_t GetFirstVisible() const { return m_firstVisible; }
  int16_t GetVisibleCount() const { return m_visibleCount; }
  int16_t GetBlink() const { return m_blink; }
  // Whether the caret is drawn in this frame.
  bool CaretShown() const { return IsHighlighted() && m_blink < 0; }
  // Where the text and the caret stand.
  int32_t TextLeft() const;
  int32_t CaretX() const;

 private:
  int32_t Length() const { return static_cast<int32_t>(m_text.size()); }
  int32_t Width(int32_t first, int32_t count) const;
  // The visible part is narrower than the field less 6 pixels.
  bool Fits(int32_t first, int32_t count) const;
  void ShrinkFromLeft();
  void ShrinkFromRight();
  // The visible part kept within the text.
  void CutToText();
  void Changed() { MarkChanged(); }

  int32_t m_maxLength = 500;
  int16_t m_cursor = 0;
  int16_t m_firstVisible = 0;
  int16_t m_visibleCount = 0;
  int16_t m_blink = kBlinkStart;
  bool m_allowed[256] = {};
  const CFont* m_font = nullptr;
  CImagePack* m_pack = nullptr;
  int32_t m_textColor = 0;
  std::string m_text;
};
