// A rectangle feature that holds a string and lays it out: word wrap inside
// its width, line feeds, horizontal and vertical justification, four margins,
// the font's letter spacing, a background colour, an opacity, and a blinking
// caret for editing. Texts are zero-terminated Windows-1252 byte strings; the
// glyphs come from the text's font (kivfont.h) and are drawn as sprite cels.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivfont.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivscript.h"

class Resource;
class TSprite;
typedef struct FT_LibraryRec_* FT_Library;

// Justification flags (kivTextJustify): one horizontal and one vertical.
constexpr int JUSTIFY_LEFT = 0x01;
constexpr int JUSTIFY_RIGHT = 0x02;
constexpr int JUSTIFY_TOP = 0x04;
constexpr int JUSTIFY_BOTTOM = 0x08;
constexpr int JUSTIFY_VCENTER = 0x10;
constexpr int JUSTIFY_CENTER = 0x20;

// The byte that tags a list row: it ends the shown part of a line.
constexpr char TEXT_CODE_MARK = 27;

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
  void Draw(const IntRect& update) override;

  void Init(const char* text, int fontNumber, int width, int height, int x, int y, int priority,
            int justification, int id);
  // SetText, then shortens the text until it is narrower than the width:
  // right-justified texts lose characters at the front, others at the end.
  void SetTextFit(const char* text);
  void SetWidth(int width);
  void SetHeight(int height);
  int GetLayoutWidth() const { return m_nWidth; }
  int GetLayoutHeight() const { return m_nHeight; }
  void SetJustification(int flags);
  int GetJustification() const { return m_nJustification; }
  void SetLeftTopMargin(int left, int top);
  int GetLeftMargin() const { return m_nLeftMargin; }
  void SetRightBottomMargin(int right, int bottom);
  void SetBackgroundColor(int red, int green, int blue);
  // Red in the low byte, then green, then blue.
  void SetBackgroundColor(uint32_t rgb);

  // Fonts. pointSize and colour (red in the low byte) matter for TrueType
  // fonts only: a size below 1 and KIV_DEFAULT_TEXT_COLOR take the font's own.
  void SetFont(int fontNumber, int pointSize, uint32_t colour);
  int GetFont() const { return m_nFont; }
  kivFontKind GetFontKind() const { return m_nFontKind; }
  const FontTableEntry& GetFontRecord() const { return m_oFontRecord; }
  // -1: none. The override replaces the font's line height.
  void SetLineHeight(int lineHeight);
  int GetLineHeight() const { return m_oFontRecord.lineHeight; }
  int GetCharWidth(uint8_t ch, uint8_t nextCh = 0) const;
  int GetCharHeight(uint8_t ch) const;
  // The glyph slot of a byte in the current font.
  int MapChar(uint8_t ch) const;
  // The pen step of a character: its cell width without the extra cell width,
  // plus the spacing.
  int GetAdvance(uint8_t ch) const;
  const TSprite* GetFontSprite() const { return m_poFontSprite; }
  int GetTrueTypePointSize() const { return m_rFTFontInfo.iPointSize; }
  int8_t GetLeftBearing(uint8_t ch) const { return m_aLeftBearings[ch]; }

  // Layout.
  // One wrapped line from start: where it starts, where the next one starts
  // and its width. text null: the own string.
  void GetLineBreak(int start, int& lineStart, int& next, int& width, const char* text = nullptr) const;
  void MeasureWrapped(const char* text, int& maxWidth, int& height) const;
  int CountLines() const;
  int GetHeightByNewlines() const;
  int GetWidestLineWidth() const;
  // The whole string on one line, a line feed measured as a blank.
  int GetTextWidth() const;
  int GetTextWidth(const char* text) const;
  int GetWrappedWidth() const;
  int GetWrappedHeight() const;
  void SizeToText();

  // Caret.
  void EnableCaret() { m_bCaretEnabled = true; }
  void DisableCaret();
  bool IsCaretEnabled() const { return m_bCaretEnabled; }
  bool IsCaretVisible() const { return m_bCaretVisible; }
  void SetCaretVisible(bool visible);
  int GetCaretIndex() const { return m_nCaretIndex; }
  void SetCaretIndex(int index) { m_nCaretIndex = index; }
  // The character boundary nearest a point in the text's own coordinates.
  void SetCaretFromPoint(int x, int y);
  // Where the last Draw put the caret (text coordinates), for tests.
  kivPoint GetDrawnCaret() const { return m_oDrawnCaret; }

 protected:
  // A glyph cell's width or height, extra cell size included.
  int GetCellSize(uint8_t ch, bool height) const;
  void ReleaseFont();
  void FallBackToDefaultFont();
  void LoadBitmapFont(int fontNumber);
  void LoadTrueTypeFont(int fontNumber, int pointSize, uint32_t colour);
  // The cel and its source rectangle (cel pixels, right and bottom exclusive)
  // that draw a byte.
  int GetGlyphSource(uint8_t ch, IntRect& source) const;
  // Where a line of the given width starts, margins included.
  int LineStartX(int lineWidth) const;
  // The top of the first line: the vertical justification of a text total
  // pixels high, plus the top margin.
  int FirstLineTop(int total) const;
  void DrawGlyph(uint8_t ch, int penX, int y, const IntRect& clip);
  void DrawCaret(int x, int y, const IntRect& clip, int lineWidth);
  int Length() const { return static_cast<int>(m_szText.size()); }
  const char* Chars() const { return m_szText.c_str(); }

  bool m_bHasText = false;
  std::string m_szText;
  int m_nFont = -1;
  kivFontKind m_nFontKind = FONT_KIND_NONE;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nJustification = JUSTIFY_LEFT | JUSTIFY_TOP;
  int m_nLeftMargin = 0;
  int m_nTopMargin = 0;
  int m_nRightMargin = 0;
  int m_nBottomMargin = 0;
  int m_nLineHeightOverride = -1;
  uint8_t m_aBackground[3] = {0, 0, 0};
  FontTableEntry m_oFontRecord;
  // A bitmap font's glyph rectangles: count, then top, left, bottom, right.
  struct GlyphTable {
    int count = 0;
    uint16_t rects[256][4] = {};
  };
  GlyphTable* m_poGlyphTable = nullptr;
  bool m_bCaretEnabled = false;
  bool m_bCaretVisible = false;
  int m_nCaretIndex = 0;
  kivPoint m_oDrawnCaret;
  TSprite* m_poFontSprite = nullptr;
  FT_Library m_hFTLibrary = nullptr;
  Resource* m_poFTFontResource = nullptr;
  FT_Face m_hFTFace = nullptr;
  FTFontInfo m_rFTFontInfo;
  int8_t m_aLeftBearings[256] = {};
};

// Blinks a text's caret: 30 ticks shown, 30 hidden.
class CaretScript : public kivScript {
 public:
  explicit CaretScript(kivText* text) : m_poText(text) {}
  void DoState() override;

 private:
  kivText* m_poText;
};

// Copies source into destination and, when code is not -1, appends the byte
// 27 and the code in decimal.
void AppendTextCode(std::string& destination, const char* source, int code);
