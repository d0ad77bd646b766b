/*
 * Turns configuration text into a tree of named value lists and nested trees, and answers lookups
 * by dotted path. A block reads names with their values; a non-empty object gets a fresh tree,
 * filled by parsing a block that ends at its closing brace. Repeated names append to a list rather
 * than replace, and single-value lookups take the first entry, so the earliest definition wins.
 * Results go into one static error code that later calls overwrite, so it must be read straight
 * after the call it concerns.
 */
#include "bonus/engine/cfg.h"

#include <cstring>

int32_t CCfg::s_nLastError = CFG_OK;

namespace {

// Commas, semicolons and line ends separate tokens just as spaces do, so a value may stand on the
// line after its name.
bool IsBlank(unsigned char c) { return (c >= 9 && c <= 13) || c == ' ' || c == ',' || c == ';'; }
bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// The zero test is needed because strchr also finds the terminator of its string, which would let
// a NUL byte start a token.
bool StartsBare(unsigned char c) {
  return IsAsciiAlnum(c) || c >= 129 || (c != 0 && std::strchr("._-+*/!?^", c) != nullptr);
}
// An apostrophe opens a quoted token only at the start, so a bare don't stays one token.
bool ContinuesBare(unsigned char c) { return StartsBare(c) || c == '\''; }

// The integer of a value text as the getters read it: after "0x"
// hexadecimal (as "%x" reads it: a lone "0x" is the 0), otherwise decimal with
// an optional sign. bad tells that the first byte cannot begin a number.
int32_t ConvertValue(const char* text, bool& bad) {
  unsigned char first = static_cast<unsigned char>(text[0]);
  bad = !((first >= '0' && first <= '9') || (first != 0 && std::strchr("+-oO", first) != nullptr));
  if (text[0] == '0' && text[1] == 'x') {
    // Unsigned arithmetic wraps on long input: "0x1F" gives 1 * 16 + 15 = 31, and "0xFFFFFFFF"
    // comes out as -1.
    uint32_t value = 0;
    for (const char* c = text + 2;; ++c) {
      if (*c >= '0' && *c <= '9') value = value * 16 + static_cast<uint32_t>(*c - '0');
      else if (*c >= 'a' && *c <= 'f') value = value * 16 + static_cast<uint32_t>(*c - 'a' + 10);
      else if (*c >= 'A' && *c <= 'F') value = value * 16 + static_cast<uint32_t>(*c - 'A' + 10);
      else break;
    }
    return static_cast<int32_t>(value);
  }
  return TextToInt(text);
}

}  // namespace

// The parser over one text; positions are byte indices, the text's end
// stands for its NUL.
class CCfg::Parser {
 public:
  Parser(const char* text, int32_t length) : m_text(text), m_length(length) {}

  // The separator after a name is optional, so "a 5" equals "a = 5". Entries stored before an
  // error stay in the tree.
  int ParseBlock(CCfg& cfg, int32_t pos, int32_t end, int depth) {
    std::string name, value;
    for (;;) {
      bool quoted = false;
      int code = ReadToken(pos, end, name, quoted);
      // ReadToken also returns an error when the text runs out, so the position decides: at end it
      // is a normal finish, before it a real error.
      if (code) return pos >= end ? CFG_OK : code;
      SkipBlanks(pos, end);
      if (pos < end && (m_text[pos] == '=' || m_text[pos] == ':')) {
        ++pos;
        SkipBlanks(pos, end);
      }
      unsigned char next = pos < end ? Byte(pos) : 0;
      if (next == '{') {
        code = ParseObject(cfg, name, pos, end, depth);
        if (code) return code;
      } else if (next == '[') {
        ++pos;
        std::vector<CCfgValue>& list = cfg.m_parameters[name];
        while (ReadToken(pos, end, value, quoted) == 0) list.emplace_back(value.c_str());
        // A missing "]" is accepted only where the whole text ends or a NUL stands. Inside an
        // object, end lies before the text's length, so reaching it gives CFG_NO_CLOSE_BRACKET.
        if (pos < end && m_text[pos] == ']') {
          ++pos;
        } else if (!(pos >= m_length || (pos < end && m_text[pos] == 0))) {
          return CFG_NO_CLOSE_BRACKET;
        }
      } else {
        code = ReadToken(pos, end, value, quoted);
        if (code) return pos >= end ? CFG_OK : code;
        // An empty value is not stored, so a parameter given only as "" counts as missing in
        // lookups.
        if (!value.empty() && value.compare(0, 2, "\"\"") != 0) {
          cfg.m_parameters[name].emplace_back(value.c_str());
        }
        SkipBlanks(pos, end);
        // Catches a forgotten value: in "a = b = 3", b is taken as the value of a, and the second
        // "=" reveals it.
        if (pos < end && std::strchr("=:{[", m_text[pos]) && m_text[pos]) return CFG_WRONG_FORMAT;
      }
    }
  }

 private:
  unsigned char Byte(int32_t pos) const { return static_cast<unsigned char>(m_text[pos]); }

  void SkipBlanks(int32_t& pos, int32_t end) const {
    while (pos < end) {
      unsigned char c = Byte(pos);
      if (IsBlank(c)) {
        ++pos;
      } else if (c == '#' || (c == '/' && pos + 1 < end && m_text[pos + 1] == '/')) {
        while (pos < end && m_text[pos] != '\r' && m_text[pos] != '\n') ++pos;
      } else if (c == '/' && pos + 1 < end && m_text[pos + 1] == '*') {
        int depth = 1;
        pos += 2;
        while (pos < end && depth > 0) {
          if (m_text[pos] == '/' && pos + 1 < end && m_text[pos + 1] == '*') {
            ++depth;
            pos += 2;
          } else if (m_text[pos] == '*' && pos + 1 < end && m_text[pos + 1] == '/') {
            --depth;
            pos += 2;
          } else {
            ++pos;
          }
        }
      } else {
        return;
      }
    }
  }

  // Skips blanks and reads one token; 0, or the error code with pos where
  // reading stopped.
  int ReadToken(int32_t& pos, int32_t end, std::string& out, bool& quoted) const {
    SkipBlanks(pos, end);
    out.clear();
    quoted = false;
    if (pos >= end) return CFG_NO_NAME;
    unsigned char c = Byte(pos);
    if (c == '"' || c == '\'') {
      int32_t close = pos + 1;
      while (close < end && Byte(close) != c) ++close;
      // pos stays on the opening quote, short of end, so ParseBlock does not mistake this for a
      // normal finish.
      if (close >= end) return c == '"' ? CFG_OPEN_DOUBLE_QUOTE : CFG_OPEN_APOSTROPHE;
      out.assign(m_text + pos + 1, static_cast<size_t>(close - pos - 1));
      quoted = true;
      pos = close + 1;
      return CFG_OK;
    }
    if (!StartsBare(c)) return CFG_NO_NAME;
    int32_t start = pos;
    while (pos < end && ContinuesBare(Byte(pos))) ++pos;
    out.assign(m_text + start, static_cast<size_t>(pos - start));
    return CFG_OK;
  }

  int ParseObject(CCfg& cfg, const std::string& name, int32_t& pos, int32_t end, int depth) {
    ++pos;
    SkipBlanks(pos, end);
    if (pos < end && m_text[pos] == '}') {
      ++pos;  // an empty object is not kept
      return CFG_OK;
    }
    // The count starts at 1 for the brace already passed: in "{ b { } }" it rises to 2, then falls
    // to 1 and 0, and the last brace bounds the inner block.
    int32_t close = pos;
    for (int count = 1; close < end; ++close) {
      if (m_text[close] == '{') ++count;
      if (m_text[close] == '}' && --count == 0) break;
    }
    if (close >= end) return CFG_NO_CLOSE_BRACE;
    // The top block has depth 0, so 64 nested levels parse and the 65th fails, before a tree is
    // added for it.
    if (depth >= MAX_DEPTH) return CFG_WRONG_FORMAT;
    std::vector<CCfg>& list = cfg.m_objects[name];
    list.emplace_back();
    int code = ParseBlock(list.back(), pos, close, depth + 1);
    pos = close + 1;
    return code;
  }

  const char* m_text;
  int32_t m_length;
};

void CCfg::Clear() {
  m_parameters.clear();
  m_objects.clear();
}

// Null or empty text returns 0 and leaves the last error unchanged.
int CCfg::Parse(const char* text, int32_t length) {
  if (!text || length <= 0) return 0;
  Parser parser(text, length);
  s_nLastError = parser.ParseBlock(*this, 0, length, 0);
  return s_nLastError == CFG_OK ? 1 : 0;
}

// For "Dialog.control1.pos_x" this descends through two objects and leaves "pos_x" in last, which
// Values looks up as a parameter and Exists as an object.
const CCfg* CCfg::Walk(const char* path, std::string& last) const {
  const CCfg* level = this;
  std::string rest = path ? path : "";
  for (;;) {
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
      last = rest;
      return level;
    }
    auto it = level->m_objects.find(rest.substr(0, dot));
    if (it == level->m_objects.end() || it->second.empty()) return nullptr;
    level = &it->second.front();
    rest.erase(0, dot + 1);
  }
}

const std::vector<CCfgValue>* CCfg::Values(const char* path) const {
  std::string last;
  const CCfg* level = Walk(path, last);
  if (!level) return nullptr;
  auto it = level->m_parameters.find(last);
  if (it == level->m_parameters.end() || it->second.empty()) return nullptr;
  return &it->second;
}

CString& CCfg::GetS(CString& out, const char* path, const char* defaultText) {
  const std::vector<CCfgValue>* values = Values(path);
  if (values) {
    out = values->front().GetText();
  } else {
    s_nLastError = CFG_WRONG_NAME;
    out = defaultText ? defaultText : "";
  }
  return out;
}

int32_t CCfg::GetI(const char* path, int32_t defaultValue) {
  // Reset first, because GetS sets the error only on failure and an older code would force the
  // default.
  s_nLastError = CFG_OK;
  CString text;
  GetS(text, path, "");
  bool bad = false;
  int32_t value = ConvertValue(text.GetText(), bad);
  if (bad) s_nLastError = CFG_CONVERSION;
  return s_nLastError != CFG_OK ? defaultValue : value;
}

int32_t CCfg::GetSArray(const char* path, CArray<CString>& out) {
  out.RemoveAll();
  const std::vector<CCfgValue>* values = Values(path);
  if (!values) return s_nLastError = CFG_WRONG_NAME;
  for (const CCfgValue& v : *values) out.Add(CString(v.GetText()));
  return s_nLastError = CFG_OK;
}

int32_t CCfg::GetIArray(const char* path, CArray<int32_t>& out) {
  out.RemoveAll();
  const std::vector<CCfgValue>* values = Values(path);
  if (!values) return s_nLastError = CFG_WRONG_NAME;
  s_nLastError = CFG_OK;
  for (const CCfgValue& v : *values) {
    bool bad = false;
    out.Add(ConvertValue(v.GetText(), bad));
    // The element was still added, keeping positions in step with the list, and later good values
    // do not clear the error.
    if (bad) s_nLastError = CFG_CONVERSION;
  }
  return s_nLastError;
}

bool CCfg::Exists(const char* path) const {
  std::string last;
  const CCfg* level = Walk(path, last);
  if (!level) return false;
  auto it = level->m_objects.find(last);
  return it != level->m_objects.end() && !it->second.empty();
}

// A value created here makes GetS return empty text instead of its default.
CCfgValue& CCfg::FirstValue(const char* name) {
  std::vector<CCfgValue>& values = m_parameters[name ? name : ""];
  if (values.empty()) values.emplace_back();
  return values.front();
}

const char* CCfg::ErrorText(int32_t code) {
  // Indexed by CfgError, so the order must follow the enum.
  static const char* const texts[] = {
      "No errors",
      "Can't open cfg file",
      "Empty cfg file",
      "Not enough memory for reading cfg file",
      "Can't read file",
      "No name of parameter or object",
      "Not close bracket } for object",
      "Not close bracket ] for array",
      "No value after name",
      "Wrong name of parameter or object in Get",
      "Conversion error in GetI or GetF",
      "Wrong format of the cfg file",
      "Not close \" for string \"..\"",
      "Not close ' for string '..'",
  };
  return code >= 0 && code < static_cast<int32_t>(sizeof texts / sizeof texts[0]) ? texts[code] : "";
}
