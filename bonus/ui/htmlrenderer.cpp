/*
 * Lays out a page of small HTML-like markup and draws it. The caller fills the buffer from
 * SetTextCapacity, and Layout then walks its tokens once to record lines, links and floating
 * pictures. Draw restores the state saved with each visible line and sends the same tokens through
 * HandleTag again, with m_measuring telling the two passes apart. Lines and links point into the
 * text buffer, so changing the text calls for a new Layout before Draw. HitTestLink works from the
 * line positions left by the last Draw without shadow.
 */
#include "bonus/ui/htmlrenderer.h"

#include <algorithm>
#include <cstring>

#include "bonus/engine/rect.h"
#include "bonus/ui/drawcontext.h"

namespace {

enum TagCode { TAG_NONE, TAG_F, TAG_A, TAG_HR, TAG_LI, TAG_UL, TAG_IMG, TAG_P, TAG_B, TAG_BR, TAG_I, TAG_BODY };
// In the order the names are tried.
const struct {
  // Written in upper case, because HandleTag raises the letters of the page's tag but not these
  // before comparing.
  const char* name;
  TagCode code;
} kTags[] = {{"F", TAG_F},     {"A", TAG_A}, {"HR", TAG_HR}, {"LI", TAG_LI}, {"UL", TAG_UL},    {"IMG", TAG_IMG},
             {"P", TAG_P},     {"B", TAG_B}, {"BR", TAG_BR}, {"I", TAG_I},   {"BODY", TAG_BODY}};

constexpr int32_t kLinkColour = 0x0000FF;
// Underlines a link that is broken over lines. The colour above underlines a link on one line and
// also colours link text.
constexpr int32_t kSplitLinkColour = 0xAAAAFF;

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An optional sign, then the digits of the base up to the first other
// character.
int32_t ReadNumber(const char* p, int32_t length, int32_t base) {
  const char* end = p + length;
  if (base == 16 && p < end && *p == '#') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  uint32_t value = 0;
  for (; p < end; ++p) {
    const int32_t digit = base == 16 ? HexDigit(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
    if (digit < 0) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// Rounds down where C++ division rounds towards zero: -3 by 2 gives -2, not -1. The divisor must
// be positive.
int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

CHtmlRenderer::CHtmlRenderer(CDrawContext* context, CFontStyle* style) : m_context(context), m_style(style) {}

// What an earlier Layout recorded is dropped together with the old text, because the lines and
// links point into it. The new buffer is filled with zeros, so the page ends wherever the caller
// stops writing. A negative size counts as 0.
char* CHtmlRenderer::SetTextCapacity(int32_t n) {
  m_lines.clear();
  m_lineTops.clear();
  m_links.clear();
  m_floats.clear();
  m_faces.clear();
  m_pageHeight = 0;
  m_face.clear();
  m_text.assign(static_cast<size_t>(std::max(n, 0)), '\0');
  return GetText();
}

void CHtmlRenderer::FreeText() { SetTextCapacity(0); }

// Moves p past the token it returns. White space is skipped and has no token of its own; PlaceWord
// and DrawWord put a gap after each word instead.
bool CHtmlRenderer::NextToken(const char*& p, Token& token) const {
  while (*p && IsSpace(*p)) ++p;
  if (!*p) return false;
  if (*p == '<') {
    // Of several "<" in a row the last one opens the tag, and those before it are dropped: "<<B>"
    // reads as the tag B.
    const char* open = p;
    while (open[1] == '<') ++open;
    if (IsLetter(open[1]) || open[1] == '/') {
      // The first ">" ends the tag, even if it stands inside a quoted value.
      const char* close = std::strchr(open, '>');
      if (!close) {
        // An unterminated tag ends the page.
        p += std::strlen(p);
        return false;
      }
      token = {open, close + 1, true};
      p = close + 1;
      return true;
    }
  }
  // A word; a "<" that opens no tag is one of its characters.
  const char* end = *p == '<' ? p + 1 : p;
  while (*end && !IsSpace(*end) && *end != '<' && *end != '^') ++end;
  // A "^" belongs to the word together with up to three characters after it, and the word ends
  // there: "ab^123cd" becomes "ab^123" and "cd".
  if (*end == '^') {
    ++end;
    for (int i = 0; i < 3 && *end; ++i) ++end;
  }
  token = {p, end, false};
  p = end;
  return true;
}

// In the shadow pass the font draws in 0 while m_colour keeps the real colour, so tests on
// m_colour behave the same in both passes.
void CHtmlRenderer::SetColour(int32_t colour) {
  m_colour = colour;
  m_style->SetColour(m_shadow ? 0 : colour);
}

void CHtmlRenderer::ResetFont() {
  // The view's own font, with no face named: sizes and styles then name no
  // font of the set, and the font stays.
  m_style->SetName(CFontStyle::kDefaultFont);
  m_style->SetName("");
}

// Brings the font to the state saved with a line, as Draw does before replaying it. The gap is
// read last because it depends on the face, size and style set before. Flag 1 is bold and flag 2
// italic.
void CHtmlRenderer::ApplyFont() {
  if (m_face.empty()) ResetFont();
  m_style->SetName(m_face.c_str());
  m_style->SetColour(m_shadow ? 0 : m_colour);
  m_style->SetSize(static_cast<int16_t>(m_size));
  m_style->SetBold(m_styleFlags & 1);
  m_style->SetItalic(m_styleFlags & 2);
  m_gap = m_style->GetSpaceWidth();
}

// Leaves the word in m_word, which DrawWord then draws. The return value is the true width, used
// to decide on a line break, while advance is how far the pen moves.
int32_t CHtmlRenderer::WordWidth(const Token& token, int32_t* height, int32_t* advance) const {
  m_word.assign(token.start, token.end);
  int32_t w = 0, h = 0;
  m_style->Measure(m_word.c_str(), w, h);
  *height = h;
  // A word wider than the whole line takes no room of its own.
  *advance = w > m_rightEdge - m_leftEdge ? 0 : w;
  return w;
}

// Saves what Draw needs to start at this line without reading the page from its beginning: the
// token to resume at, the style, colour, size, face and left edge. It does nothing while drawing,
// so HandleTag can call it in either pass.
void CHtmlRenderer::BeginLine(const char* at) {
  if (!m_measuring) return;
  m_line = HtmlLine();
  m_line.text = at;
  m_line.style = m_styleFlags;
  // Colour in the low 24 bits and size in the top 8: colour 0x0000FF at size 12 is stored as
  // 0x0C0000FF. A size must therefore fit in 0 to 255.
  m_line.colourSize = (static_cast<uint32_t>(m_colour) & 0xFFFFFFu) | (static_cast<uint32_t>(m_size & 0xFF) << 24);
  m_line.x = static_cast<int16_t>(m_leftEdge);
  m_line.leftEdge = static_cast<int16_t>(m_leftEdge);
  // A face name is stored once and lines refer to it by index. The iterator is taken from insert
  // because the old one may be invalid after the vector grows.
  auto face = std::find(m_faces.begin(), m_faces.end(), m_face);
  if (face == m_faces.end()) face = m_faces.insert(face, m_face);
  m_line.face = static_cast<int16_t>(face - m_faces.begin());
  m_lineHeight = 0;
  m_words = 0;
}

void CHtmlRenderer::EndLine(bool closing, int32_t explicitHeight) {
  if (!m_measuring) return;
  // The gap after the last word is taken back, so it does not count in the alignment.
  m_penX -= m_gap;
  m_line.slack = 0;
  const int32_t left = m_line.leftEdge;
  switch (m_align) {
    // With left edge 0, right edge 299 and the pen at 199, a centred line starts at 50, a
    // right-aligned one at 101, and a justified one keeps 100 as slack for DrawWord to share out.
    // The line that closes a paragraph gets no slack.
    case ALIGN_CENTRE: m_line.x = static_cast<int16_t>(left + (m_rightEdge - m_penX) / 2); break;
    case ALIGN_RIGHT: m_line.x = static_cast<int16_t>(m_rightEdge - (m_penX - left) + 1); break;
    case ALIGN_JUSTIFY: m_line.slack = static_cast<int16_t>(closing ? 0 : std::max(m_rightEdge - m_penX, 0)); break;
    default: break;
  }
  // A negative explicitHeight means the tallest thing on the line decides. The limit of 255 is
  // there because the height is stored in eight bits.
  const int32_t height = std::clamp(explicitHeight >= 0 ? explicitHeight : m_lineHeight, 0, 255);
  // A floating picture keeps the lines beside it until they pass it.
  if (m_floatIndex >= 0) {
    // A picture 50 high beside lines of 20 leaves 30, then 10, then -10: the third line is the
    // last one beside it. After that the left edge moves back, or the next waiting picture takes
    // over and moves it in again.
    m_floatRemaining -= height;
    if (m_floatRemaining <= 0) {
      m_leftEdge -= m_floatWidth;
      m_floatRemaining = 0;
      const size_t next = static_cast<size_t>(m_floatIndex) + 1;
      if (next < m_floats.size()) {
        m_floatIndex = static_cast<int32_t>(next);
        m_floatWidth = m_floats[next].width;
        m_leftEdge += m_floatWidth;
        m_floatRemaining = m_floats[next].height;
      } else {
        m_floatIndex = -1;
        m_floatWidth = 0;
      }
    }
  }
  // Pushed before the height is added, so it is the line's top. m_lineTops and m_lines must grow
  // together, because both are read with the same index.
  m_lineTops.push_back(m_pageHeight);
  m_penY += height;
  m_penX = m_leftEdge;
  m_line.height = static_cast<uint8_t>(height);
  m_line.align = m_align;
  m_line.words = static_cast<int16_t>(m_words);
  m_pageHeight += height;
  m_lines.push_back(m_line);
  // Kept so that an empty line made by BR, or the line of an HR, is as high as the line before it.
  m_savedHeight = height;
  m_lineHeight = 0;
  m_words = 0;
}

// Must run after the text is filled in and again when the size of the context or the margins
// change, because the edges and line breaks come from them. With an empty buffer it returns
// without touching anything.
void CHtmlRenderer::Layout() {
  if (m_text.empty()) return;
  m_lines.clear();
  m_lineTops.clear();
  m_links.clear();
  m_floats.clear();
  m_faces.clear();
  m_measuring = true;
  m_shadow = false;
  m_shiftX = 0;
  m_colour = kDefaultColour;
  m_size = kDefaultSize;
  m_styleFlags = 0;
  m_align = ALIGN_LEFT;
  m_lastBold = m_lastItalic = 0;
  m_ruleColour = 0;
  m_face.clear();
  m_imageName.clear();
  m_floatIndex = -1;
  m_floatWidth = m_floatRemaining = 0;
  m_marker = false;
  m_words = 0;
  m_leftEdge = marginLeft;
  m_top = marginTop;
  // The right and bottom edges are the last pixels inside the margins: a width of 300 with a right
  // margin of 10 gives 289.
  m_rightEdge = m_context->GetWidth() - marginRight - 1;
  m_bottom = m_context->GetHeight() - marginBottom - 1;
  m_clip = CRect(static_cast<int16_t>(m_leftEdge), static_cast<int16_t>(m_top), static_cast<int16_t>(m_rightEdge),
                 static_cast<int16_t>(m_bottom));
  m_penX = m_leftEdge;
  m_penY = m_top;
  // Every page starts in the view's own font, whatever the last page ended in.
  ResetFont();
  m_style->SetColour(m_colour);
  m_style->SetSize(static_cast<int16_t>(m_size));
  int32_t spaceWidth = 0, spaceHeight = 0;
  m_style->Measure(" ", spaceWidth, spaceHeight);
  m_gap = spaceWidth;
  m_listItemHeight = static_cast<int16_t>(2 * spaceHeight);
  m_lineHeight = m_savedHeight = 0;
  m_inBody = m_inLink = false;
  m_pageHeight = 0;
  m_lastTarget = m_lastTargetEnd = nullptr;
  // Until the first Draw, HitTestLink measures from the top of the page.
  m_firstDrawn = 0;
  m_drawTop = m_top;

  const char* p = m_text.data();
  Token token;
  while (NextToken(p, token)) {
    m_token = &token;
    if (token.tag) {
      HandleTag(token);
    } else if (m_inBody) {
      PlaceWord(token);
    }
  }
  m_token = nullptr;
  // Stores a last line that no tag has ended.
  if (m_penX > m_leftEdge) EndLine(false);
  m_measuring = false;

  const int32_t last = static_cast<int32_t>(m_lines.size()) - 1;
  for (HtmlLink& link : m_links) {
    // Targets are turned to lower case inside the page text itself, so LinkTarget returns them
    // that way.
    for (char* c = link.targetStart; c && c < link.targetEnd; ++c) *c = Lower(*c);
    // A link opened after the last stored line holds an index one past the end: with 5 lines, 5
    // becomes 4.
    link.firstLine = std::clamp(link.firstLine, 0, std::max(last, 0));
    link.lastLine = std::clamp(link.lastLine, link.firstLine, std::max(last, 0));
    if (last < 0) continue;
    // Until now the ends were counted from the left edge, as a line's alignment is known only once
    // it ends. A link 30 into a line that was centred to 50 starts at 80.
    link.xStart += m_lines[static_cast<size_t>(link.firstLine)].x;
    link.xEnd += m_lines[static_cast<size_t>(link.lastLine)].x;
  }
}

void CHtmlRenderer::PlaceWord(const Token& token) {
  // A pen at the left edge means nothing stands on the line yet, so the line begins at this word.
  if (m_penX <= m_leftEdge) BeginLine(token.start);
  int32_t h = 0, advance = 0;
  const int32_t w = WordWidth(token, &h, &advance);
  int32_t wordX = m_penX;
  // With the right edge at 299 and the pen at 250, a word 60 wide would reach 310, so it moves to
  // a new line and the pen ends up 60 and one gap from the left edge.
  if (m_rightEdge < m_penX + w) {
    // A line that holds nothing yet is not ended for a word too wide for it.
    if (m_penX > m_leftEdge || m_words > 0) {
      EndLine(false);
      BeginLine(token.start);
      if (m_inLink && m_link.xStart < 0) m_link.firstLine = static_cast<int32_t>(m_lines.size());
    }
    m_lineHeight = h;
    wordX = m_leftEdge;
    m_penX = m_leftEdge + advance + m_gap;
  } else {
    m_lineHeight = std::max(m_lineHeight, h);
    m_penX += advance + m_gap;
  }
  ++m_words;
  // The first word after the opening tag fixes where the link starts, because a line break may
  // fall between the two.
  if (m_inLink && m_link.xStart < 0) {
    m_link.xStart = wordX - m_leftEdge;
    m_link.firstLine = static_cast<int32_t>(m_lines.size());
  }
}

void CHtmlRenderer::DrawWord(const Token& token) {
  if (!m_inBody) return;
  int32_t h = 0, advance = 0;
  WordWidth(token, &h, &advance);
  const HtmlLine& line = *m_drawLine;
  const bool justify = line.align == ALIGN_JUSTIFY && line.slack > 0 && line.words > 0;
  // Makes the last word end at the right edge. With a slack of 100 and 8 words, each share is 12.
  // Seven shares give 84 before the last word, which then gets the missing 16. A single word stays
  // where it is.
  if (justify && m_drawnWords == line.words - 1 && m_drawnWords > 0) m_penX += line.slack - m_slackGiven;
  // Words stand on the bottom of the line, so smaller text lines up below with taller text or
  // pictures.
  m_context->DrawText(m_word.c_str(), static_cast<int16_t>(m_penX - m_shiftX),
                      static_cast<int16_t>(m_penY + line.height - h), &m_clip);
  ++m_drawnWords;
  m_penX += advance + m_gap;
  if (justify) {
    const int32_t share = line.slack / line.words;
    m_penX += share;
    m_slackGiven += share;
  }
}

void CHtmlRenderer::PlaceImage(const std::string& name, int32_t border, bool floating) {
  const int32_t imageWidth = name.empty() ? 0 : m_context->ImageWidth(name.c_str());
  const int32_t imageHeight = name.empty() ? 0 : m_context->ImageHeight(name.c_str());
  // A picture with no name or no size takes no room and begins no line.
  if (imageWidth <= 0 || imageHeight <= 0) return;
  const int32_t w = imageWidth + 2 * border, h = imageHeight + 2 * border;
  // A floating picture is placed during layout and drawn by Draw from m_floats, so replaying its
  // tag does nothing.
  if (floating) {
    if (!m_measuring) return;
    if (m_penX <= m_leftEdge) BeginLine(m_token->start);
    // The current line is finished first, so that m_penY is the top of the space beside the
    // picture.
    EndLine(true);
    HtmlFloatImage image;
    image.name = name;
    image.x = static_cast<int16_t>(marginLeft + border);
    // If another picture is still floating, this one goes below it, by the height that picture has
    // left.
    image.y = static_cast<int16_t>(m_penY + (m_floatIndex >= 0 ? m_floatRemaining : 0) + border);
    image.width = static_cast<int16_t>(w);
    image.height = static_cast<int16_t>(h);
    m_floats.push_back(image);
    // The lines make room for one floating picture at a time. A later one waits in m_floats until
    // EndLine reaches it.
    if (m_floatIndex < 0) {
      m_floatIndex = static_cast<int32_t>(m_floats.size()) - 1;
      m_floatWidth = w;
      m_floatRemaining = h;
      m_leftEdge += w;
      m_penX += w;
    }
    return;
  }
  if (m_measuring) {
    if (m_penX <= m_leftEdge) {
      BeginLine(m_token->start);
      m_lineHeight = std::max(m_lineHeight, h);
    } else if (m_rightEdge < m_penX + w) {
      EndLine(false);
      BeginLine(m_token->start);
      m_lineHeight = h;
      m_penX = m_leftEdge;
    } else {
      m_lineHeight = std::max(m_lineHeight, h);
    }
  } else {
    m_context->DrawImage(name.c_str(), static_cast<int16_t>(m_penX + border - m_shiftX),
                         static_cast<int16_t>(m_penY + m_drawLine->height - h + border), &m_clip);
  }
  // The pen moves in both passes, so the words after the picture are drawn where they were
  // measured. No gap is added.
  m_penX += w;
}

// Runs in both passes: while measuring it makes lines and links, while drawing it changes the font
// and paints rules, markers and pictures. A step that creates lines must stay behind m_measuring.
void CHtmlRenderer::HandleTag(const Token& token) {
  // The constness is cast away because link targets keep pointers into the page, and Layout later
  // changes that text.
  char* p = const_cast<char*>(token.start) + 1;
  char* const close = const_cast<char*>(token.end) - 1;  // the ">"
  const bool closing = *p == '/';
  if (closing) ++p;
  char* nameEnd = p;
  while (nameEnd < close && !IsSpace(*nameEnd)) ++nameEnd;
  // The name runs to the first white space, so "<BR/>" has the name "BR/", matches nothing and is
  // ignored.
  TagCode code = TAG_NONE;
  const size_t nameLength = static_cast<size_t>(nameEnd - p);
  for (const auto& tag : kTags) {
    // Comparing lengths first keeps "B" from matching "BR" or "BODY".
    if (std::strlen(tag.name) != nameLength) continue;
    bool same = true;
    for (size_t i = 0; i < nameLength && same; ++i) same = Upper(p[i]) == tag.name[i];
    if (same) {
      code = tag.code;
      break;
    }
  }
  if (code == TAG_NONE) return;

  // Attributes: name=value pairs, a value quoted or up to white space.
  Attribute attributes[16];
  int32_t count = 0;
  for (char* s = nameEnd; s < close && count < 16;) {
    // Works outwards from the "=": back over white space to the name and forward to the value, so
    // A = "C" reads the same as A=C.
    char* equals = static_cast<char*>(std::memchr(s, '=', static_cast<size_t>(close - s)));
    if (!equals) break;
    char* wordEnd = equals;
    while (wordEnd > s && IsSpace(wordEnd[-1])) --wordEnd;
    char* wordStart = wordEnd;
    while (wordStart > s && !IsSpace(wordStart[-1]) && wordStart[-1] != '=') --wordStart;
    char* value = equals + 1;
    while (value < close && IsSpace(*value)) ++value;
    char* valueEnd;
    if (value < close && (*value == '"' || *value == '\'')) {
      char* quote = static_cast<char*>(std::memchr(value + 1, *value, static_cast<size_t>(close - value - 1)));
      if (!quote) break;  // an unmatched quote ends the attributes
      ++value;
      valueEnd = quote;
      s = quote + 1;
    } else {
      valueEnd = value;
      while (valueEnd < close && !IsSpace(*valueEnd)) ++valueEnd;
      s = valueEnd;
    }
    // Names of one letter are kept. A longer name is passed over together with its value, and the
    // search goes on behind it.
    if (wordEnd - wordStart == 1) attributes[count++] = {Upper(*wordStart), value, static_cast<int32_t>(valueEnd - value)};
  }
  // If a name occurs twice, the first one counts.
  auto find = [&](char name) -> const Attribute* {
    for (int32_t i = 0; i < count; ++i)
      if (attributes[i].name == name) return &attributes[i];
    return nullptr;
  };
  // The fallback applies when the attribute is absent. One that is present but holds no digits
  // gives 0.
  auto number = [&](char name, int32_t base, int32_t fallback) {
    const Attribute* a = find(name);
    return a ? ReadNumber(a->value, a->length, base) : fallback;
  };
  auto text = [&](const Attribute* a) { return std::string(a->value, std::min<size_t>(static_cast<size_t>(a->length), kMaxName)); };
  auto alignment = [&]() {
    const Attribute* a = find('A');
    if (!a || a->length == 0) return;
    switch (Upper(*a->value)) {
      case 'C': m_align = ALIGN_CENTRE; break;
      case 'R': m_align = ALIGN_RIGHT; break;
      case 'L': m_align = ALIGN_LEFT; break;
      // The value A stands for justified text. A letter not listed here leaves the alignment as it
      // was.
      case 'A': m_align = ALIGN_JUSTIFY; break;
      default: break;
    }
  };
  const char* at = token.start;

  switch (code) {
    case TAG_BODY: m_inBody = !closing; break;
    case TAG_F:
      m_colour = kDefaultColour;
      m_size = kDefaultSize;
      if (closing) {
        m_styleFlags = 0;
      } else {
        m_colour = number('C', 16, m_colour);
        m_size = number('S', 10, m_size);
        m_lastBold = number('B', 10, m_lastBold);
        m_lastItalic = number('I', 10, m_lastItalic);
        if (const Attribute* face = find('N')) m_face = text(face);
        if (m_lastBold) m_styleFlags |= 1;
        if (m_lastItalic) m_styleFlags |= 2;
      }
      m_style->SetName(m_face.c_str());
      m_style->SetColour(m_shadow ? 0 : m_colour);
      m_style->SetSize(static_cast<int16_t>(m_size));
      m_style->SetBold(closing ? 0 : m_lastBold);
      m_style->SetItalic(closing ? 0 : m_lastItalic);
      m_gap = m_style->GetSpaceWidth();
      break;
    case TAG_B:
    case TAG_I: {
      const uint8_t flag = code == TAG_B ? 1 : 2;
      m_styleFlags = static_cast<uint8_t>(closing ? m_styleFlags & ~flag : m_styleFlags | flag);
      if (code == TAG_B) {
        m_style->SetBold(!closing);
      } else {
        m_style->SetItalic(!closing);
      }
      break;
    }
    case TAG_P:
      if (closing) {
        EndPending(true);
        // Reset after EndPending, so that a line ended there still has the paragraph's own
        // alignment.
        m_align = ALIGN_LEFT;
        SetColour(kDefaultColour);
        break;
      }
      m_align = ALIGN_LEFT;
      EndPending(false);
      alignment();
      if (find('C')) SetColour(number('C', 16, 0));
      if (find('S')) {
        m_size = number('S', 10, m_size);
        m_style->SetSize(static_cast<int16_t>(m_size));
      }
      BeginLine(at);
      break;
    case TAG_BR:
      if (m_measuring) {
        if (m_penX <= m_leftEdge) {
          BeginLine(at);
          m_lineHeight = m_savedHeight;
        }
        EndLine(true);
      }
      break;
    case TAG_HR:
      if (find('C')) m_ruleColour = number('C', 16, 0);
      if (m_measuring) {
        EndPending(false);
        BeginLine(at);
        EndLine(true, m_savedHeight);
      } else {
        // Layout reserved a whole line for the rule, and here it is painted across the middle of
        // that line.
        const int32_t y = m_penY + m_drawLine->height / 2;
        m_context->DrawLine(static_cast<int16_t>(m_leftEdge - m_shiftX), static_cast<int16_t>(y),
                            static_cast<int16_t>(m_rightEdge - m_shiftX), static_cast<int16_t>(y), &m_clip,
                            m_shadow ? 0 : m_ruleColour);
      }
      break;
    case TAG_UL: {
      const bool atEdge = m_penX <= m_leftEdge;
      if (closing) {
        // The indent stops at the left margin, so a surplus closing tag cannot push text outside
        // it.
        m_leftEdge = std::max<int32_t>(m_leftEdge - indent, marginLeft);
      } else {
        EndPending(false);
        m_leftEdge = std::min(m_leftEdge + indent, m_rightEdge);
      }
      // The pen follows the new edge when the line is empty. If words already stand on the line at
      // the closing tag, the pen must stay behind them.
      if (m_measuring && (atEdge || !closing)) m_penX = m_leftEdge;
      break;
    }
    case TAG_LI:
      if (closing) {
        m_align = ALIGN_LEFT;
        EndPending(true);
        break;
      }
      // The marker is on unless M=0 is given. A picture chosen with N stays in use for later items
      // that name none.
      m_marker = number('M', 10, 1) != 0;
      if (find('N')) m_imageName = "HTML_MARKER_" + std::to_string(number('N', 10, 0));
      alignment();
      if (m_measuring) {
        EndPending(false);
        BeginLine(at);
        m_lineHeight = m_listItemHeight;
      } else if (m_marker && !m_imageName.empty()) {
        const int32_t w = m_context->ImageWidth(m_imageName.c_str()), h = m_context->ImageHeight(m_imageName.c_str());
        // The marker hangs left of the text edge with 2 pixels between, centred half a font height
        // above the bottom of the line.
        m_context->DrawImage(m_imageName.c_str(), static_cast<int16_t>(m_leftEdge - w - 2 - m_shiftX),
                             static_cast<int16_t>(m_penY + m_drawLine->height - m_style->GetHeight() / 2 - h / 2),
                             &m_clip);
      }
      // Moves the pen off the left edge, so PlaceWord does not take the line for empty and begin
      // it again at the word. The line would then no longer include this tag, and Draw would not
      // paint the marker.
      m_penX += 1;
      break;
    case TAG_IMG: {
      if (closing) break;
      m_imageName.clear();
      if (const Attribute* name = find('N')) m_imageName = text(name);
      PlaceImage(m_imageName, number('B', 10, 0), number('F', 10, 0) != 0);
      break;
    }
    case TAG_A:
      if (closing) {
        if (m_measuring && m_inLink) {
          // Leaves out the gap after the last word. With the left edge at 10, a gap of 5 and the
          // pen at 95, the link ends at 80. A link without words starts where it ends and has no
          // width.
          m_link.xEnd = m_penX - m_gap - m_leftEdge;
          if (m_link.xStart < 0) m_link.xStart = m_link.xEnd;
          m_link.lastLine = static_cast<int32_t>(m_lines.size());
          m_link.targetStart = m_lastTarget;
          m_link.targetEnd = m_lastTargetEnd;
          m_links.push_back(m_link);
        }
        m_inLink = false;
        SetColour(0);
        break;
      }
      if (const Attribute* target = find('H')) {
        // Kept as a place in the page text, not as a copy. A link without H takes the target of
        // the link before it.
        m_lastTarget = target->value;
        m_lastTargetEnd = target->value + target->length;
      }
      if (m_measuring) {
        m_link = HtmlLink();
        m_link.firstLine = static_cast<int32_t>(m_lines.size());
      }
      m_inLink = true;
      // The link colour replaces colour 0 only, so text given another colour keeps it inside a
      // link.
      if (m_colour == 0) SetColour(kLinkColour);
      break;
    case TAG_NONE: break;
  }
}

bool CHtmlRenderer::Draw(int32_t scrollY, int32_t shiftX, bool shadow, bool centred) {
  if (m_text.empty() || m_lines.empty()) return false;
  const int32_t n = static_cast<int32_t>(m_lines.size());
  int32_t first = 0;
  while (first < n && LineTop(first) + m_lines[static_cast<size_t>(first)].height < scrollY) ++first;
  if (first >= n) return false;
  int32_t d = 0;
  if (centred) {
    const int32_t h0 = m_lines[0].height;
    // Takes every line to be as high as the first. For a height of 200 and three lines of 20 the
    // shift is (200 - 60) / 2 - 20 = 50. Text taller than the view gives a negative shift, hence
    // FloorDiv.
    d = FloorDiv(m_context->GetHeight() - h0 * n, 2) - h0;
  }
  m_measuring = false;
  m_shadow = shadow;
  m_shiftX = shiftX;
  m_penY = marginTop - (scrollY - LineTop(first)) + d;
  const int32_t drawTop = m_penY;
  // A shadow pass leaves these alone, so that clicks are matched against the real text.
  if (!shadow) {
    m_firstDrawn = first;
    m_drawTop = drawTop;
  }
  const char* const textEnd = m_text.data() + std::strlen(m_text.data());
  int32_t i = first;
  for (; i < n && m_penY < m_bottom; ++i) {
    const HtmlLine& line = m_lines[static_cast<size_t>(i)];
    m_drawLine = &line;
    m_align = line.align;
    m_size = static_cast<int32_t>(line.colourSize >> 24);
    m_styleFlags = line.style;
    m_colour = static_cast<int32_t>(line.colourSize & 0xFFFFFFu);
    m_face = line.face >= 0 && static_cast<size_t>(line.face) < m_faces.size() ? m_faces[static_cast<size_t>(line.face)]
                                                                                : std::string();
    m_leftEdge = line.leftEdge;
    ApplyFont();
    // The BODY tag stands before the lines, so replaying from a later line would not meet it.
    m_inBody = true;
    m_penX = line.x;
    m_lineHeight = line.height;
    m_drawnWords = m_slackGiven = 0;
    // A line's tokens run up to where the next line's text begins.
    const char* end = i + 1 < n ? m_lines[static_cast<size_t>(i) + 1].text : textEnd;
    const char* p = line.text;
    Token token;
    // The start is tested again because NextToken skips white space and may return the first token
    // of the next line.
    while (p && p < end && NextToken(p, token) && token.start < end) {
      m_token = &token;
      if (token.tag) {
        HandleTag(token);
      } else {
        DrawWord(token);
      }
    }
    m_token = nullptr;
    m_penY += line.height;
  }
  DrawUnderlines(first, i - 1, drawTop, shiftX, shadow);
  for (const HtmlFloatImage& image : m_floats) {
    m_context->DrawImage(image.name.c_str(), static_cast<int16_t>(image.x - shiftX),
                         static_cast<int16_t>(image.y - scrollY), &m_clip);
  }
  // Cleared because it points into m_lines, which the next Layout empties.
  m_drawLine = nullptr;
  m_shadow = false;
  m_shiftX = 0;
  return true;
}

void CHtmlRenderer::DrawUnderlines(int32_t firstDrawn, int32_t lastDrawn, int32_t topY, int32_t shiftX, bool shadow) {
  auto lineY = [&](int32_t index) { return topY + LineTop(index) - LineTop(firstDrawn); };
  auto height = [&](int32_t index) { return static_cast<int32_t>(m_lines[static_cast<size_t>(index)].height); };
  auto line = [&](int32_t x1, int32_t y, int32_t x2, int32_t colour) {
    if (x2 < x1) return;
    m_context->DrawLine(static_cast<int16_t>(x1 - shiftX), static_cast<int16_t>(y), static_cast<int16_t>(x2 - shiftX),
                        static_cast<int16_t>(y), &m_clip, shadow ? 0 : colour);
  };
  for (const HtmlLink& link : m_links) {
    if (link.lastLine < firstDrawn) continue;
    // Links are stored in page order, so once one begins below the last drawn line, the later ones
    // do too.
    if (link.firstLine > lastDrawn) break;
    if (link.firstLine == link.lastLine) {
      // xEnd is the first pixel after the link, so the line stops one before it. An empty link
      // would end before it starts, and the helper draws nothing.
      line(link.xStart, lineY(link.firstLine) + height(link.firstLine) - 1, link.xEnd - 1, kLinkColour);
      continue;
    }
    line(link.xStart, lineY(link.firstLine) + height(link.firstLine), m_rightEdge, kSplitLinkColour);
    line(m_lines[static_cast<size_t>(link.lastLine)].leftEdge, lineY(link.lastLine) + height(link.lastLine) - 1,
         link.xEnd, kSplitLinkColour);
  }
}

// Takes the same coordinates as the drawing and finds the line first, then the link on it. A line
// holds the rows from its top up to, but not including, its bottom. Returns -1 where there is no
// link.
int32_t CHtmlRenderer::HitTestLink(int32_t px, int32_t py) const {
  if (m_links.empty() || m_lines.empty()) return -1;
  int32_t under = -1;
  int32_t top = m_drawTop;
  for (int32_t i = m_firstDrawn; i < static_cast<int32_t>(m_lines.size()); ++i) {
    const int32_t bottom = top + m_lines[static_cast<size_t>(i)].height;
    if (bottom > py) {
      under = i;
      break;
    }
    top = bottom;
  }
  if (under < 0) return -1;
  for (size_t k = 0; k < m_links.size(); ++k) {
    const HtmlLink& link = m_links[k];
    if (link.firstLine <= under && under <= link.lastLine) {
      // A link broken over lines runs from its start to the line's end on
      // its first line, over whole lines between, and up to its end on its last.
      const int32_t from = under == link.firstLine ? link.xStart : m_lines[static_cast<size_t>(under)].leftEdge;
      // The end is not included, while m_rightEdge is a pixel of the line, hence the 1.
      const int32_t to = under == link.lastLine ? link.xEnd : m_rightEdge + 1;
      if (from <= px && px < to) return static_cast<int32_t>(k);
    }
    // This link goes on past the line under the point, so later links cannot start before it ends.
    if (link.lastLine > under) return -1;
  }
  return -1;
}

// An index out of range gives an empty string, so the -1 of HitTestLink can be passed in directly.
// A link for which no H was seen is empty too.
std::string CHtmlRenderer::LinkTarget(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_links.size()) return std::string();
  const HtmlLink& link = m_links[static_cast<size_t>(index)];
  if (!link.targetStart || link.targetEnd < link.targetStart) return std::string();
  return std::string(link.targetStart, link.targetEnd);
}
