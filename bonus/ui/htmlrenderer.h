// The help and level pages: a small tag language (fonts, colours, bold and
// italic, paragraphs, breaks, lists with picture markers, rules, inline and
// floating pictures, links) laid out once for a width into line records, then
// drawn a vertical slice at a time through a draw context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/engine/rect.h"

class CDrawContext;
class CFontStyle;

struct HtmlLine {
  const char* text = nullptr;  // the token that begins the line
  uint8_t height = 0;
  uint8_t style = 0;        // bit 0 bold, bit 1 italic
  uint32_t colourSize = 0;  // colour in the low 24 bits, size in the high 8
  int16_t x = 0;            // where the first word is drawn
  uint8_t align = 0;
  int16_t words = 0;
  int16_t slack = 0;        // pixels spread between the words when justified
  int16_t leftEdge = 0;     // the list indent in force, for markers and rules
  int16_t face = -1;        // the face named for the line, among the page's faces
};

struct HtmlLink {
  int32_t firstLine = 0, lastLine = 0;
  int32_t xStart = -1, xEnd = 0;
  char* targetStart = nullptr;
  char* targetEnd = nullptr;
};

struct HtmlFloatImage {
  std::string name;
  int16_t x = 0, y = 0, width = 0, height = 0;
};

class CHtmlRenderer {
 public:
  enum Align : uint8_t { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2, ALIGN_JUSTIFY = 3 };
  static constexpr int32_t kDefaultColour = 0;
  static constexpr int32_t kDefaultSize = 14;
  static constexpr size_t kMaxName = 99;  // face and picture names are cut there

  CHtmlRenderer(CDrawContext* context, CFontStyle* style);

  // A new, empty buffer of n bytes for the caller to fill and end with a NUL.
  char* SetTextCapacity(int32_t n);
  void FreeText();
  char* GetText() { return m_text.empty() ? nullptr : m_text.data(); }
  int32_t GetTextCapacity() const { return static_cast<int32_t>(m_text.size()); }

  void Layout();
  // False when scrollY lies beyond the last line.
  bool Draw(int32_t scrollY, int32_t shiftX, bool shadow, bool centred);
  // The link under a point of the drawing area, or -1.
  int32_t HitTestLink(int32_t px, int32_t py) const;
  std::string LinkTarget(int32_t index) const;

  const std::vector<HtmlLine>& GetLines() const { return m_lines; }
  const std::vector<HtmlLink>& GetLinks() const { return m_links; }
  const std::vector<HtmlFloatImage>& GetFloatImages() const { return m_floats; }
  int32_t GetPageHeight() const { return m_pageHeight; }
  int16_t marginLeft = 5, marginTop = 7, marginRight = 30, marginBottom = 5;
  int16_t indent = 50;

 private:
  struct Attribute {
    char name = 0;
    char* value = nullptr;
    int32_t length = 0;
  };
  struct Token {
    const char* start = nullptr;
    const char* end = nullptr;
    bool tag = false;
  };

  bool NextToken(const char*& p, Token& token) const;
  void HandleTag(const Token& token);
  void PlaceWord(const Token& token);
  void DrawWord(const Token& token);
  void PlaceImage(const std::string& name, int32_t border, bool floating);
  void BeginLine(const char* at);
  void EndLine(bool closing, int32_t explicitHeight = -1);
  bool Pending() const { return m_penX > m_leftEdge; }
  void EndPending(bool closing) {
    if (Pending()) EndLine(closing);
  }
  void ResetFont();
  void ApplyFont();
  void SetColour(int32_t colour);
  // Measures the word (copied into m_word); a word wider than the whole
  // line reports 0 in wide.
  int32_t WordWidth(const Token& token, int32_t* height, int32_t* advance) const;
  void DrawUnderlines(int32_t firstDrawn, int32_t lastDrawn, int32_t topY, int32_t shiftX, bool shadow);
  int32_t LineTop(int32_t index) const { return m_lineTops[static_cast<size_t>(index)]; }

  CDrawContext* m_context;
  CFontStyle* m_style;
  std::vector<char> m_text;
  std::vector<HtmlLine> m_lines;
  std::vector<int32_t> m_lineTops;  // page y of each line, margins left out
  std::vector<HtmlLink> m_links;
  std::vector<HtmlFloatImage> m_floats;
  int16_t m_listItemHeight = 0;
  int32_t m_pageHeight = 0;

  // Layout state, while measuring or drawing.
  bool m_measuring = false;
  const Token* m_token = nullptr;
  int32_t m_colour = 0, m_size = kDefaultSize;
  uint8_t m_styleFlags = 0;
  uint8_t m_align = ALIGN_LEFT;
  std::string m_face;
  int32_t m_lastBold = 0, m_lastItalic = 0;
  int32_t m_ruleColour = 0;
  std::string m_imageName;
  int32_t m_floatWidth = 0, m_floatRemaining = 0, m_floatIndex = -1;
  bool m_marker = false;
  int32_t m_words = 0;
  int32_t m_leftEdge = 0, m_top = 0, m_rightEdge = 0, m_bottom = 0;
  int32_t m_penX = 0, m_penY = 0;
  int32_t m_gap = 5;
  int32_t m_lineHeight = 0, m_savedHeight = 0;
  bool m_inBody = false, m_inLink = false;
  int32_t m_firstDrawn = 0, m_drawTop = 0;
  CRect m_clip;
  std::vector<std::string> m_faces;
  mutable std::string m_word;
  HtmlLine m_line;
  HtmlLink m_link;
  char* m_lastTarget = nullptr;
  char* m_lastTargetEnd = nullptr;
  // Drawing a justified line: words drawn so far and the slack given out.
  int32_t m_drawnWords = 0, m_slackGiven = 0;
  const HtmlLine* m_drawLine = nullptr;
  bool m_shadow = false;
  int32_t m_shiftX = 0;
};
