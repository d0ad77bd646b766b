/*
 * Turns a source text into keys with values and answers lookups on them. A load follows a leading
 * directive into a second reader, checks the balance, strips comments, lowers the case, fills the
 * dictionary and last instantiates the templates, which need all the keys in place. Values keep
 * their quotes or braces in the dictionary, since GetString and GetInt judge the kind of a value
 * by its first character. A key without a value here is asked of the parent reader that an #insert
 * leaves behind. Lookups may add entries and do overwrite the status, so even reading changes the
 * reader.
 */
#include "bonus/game/codereader.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bonus/engine/datafile.h"
#include "bonus/engine/files.h"
#include "bonus/engine/text.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The cast keeps bytes above 127 out: as a signed char they would be negative and pass as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) < '!'; }
bool IsNameEnd(char c) { return c == '=' || c == '{' || IsBlank(c); }

// Where the '}' matching the '{' at open is; the end when none is.
size_t MatchingBrace(const std::string& s, size_t open, size_t end) {
  int depth = 0;
  for (size_t i = open; i < end; ++i) {
    if (s[i] == '{') ++depth;
    // For "{a{b}c}" the depth runs 1, 2, 1, 0, and the last brace is the match.
    if (s[i] == '}' && --depth == 0) return i;
  }
  return end;
}

// Only totals are compared, not order or nesting. Brackets in quotes and comments count too,
// because LoadText calls this before it strips the comments.
bool Balanced(const std::string& s) {
  long quotes = 0, braces = 0, parens = 0;
  for (char c : s) {
    quotes += c == '"';
    braces += (c == '{') - (c == '}');
    parens += (c == '(') - (c == ')');
  }
  return quotes % 2 == 0 && braces == 0 && parens == 0;
}

// "//" to the end of its line (the line break stays), then "/*" through
// the next "*/"; an unterminated "/*" stays. Quotes do not protect either.
std::string WithoutComments(const std::string& s) {
  std::string lines;
  lines.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
    } else {
      lines += s[i++];
    }
  }
  std::string out;
  out.reserve(lines.size());
  for (size_t i = 0; i < lines.size();) {
    if (lines.compare(i, 2, "/*") == 0) {
      const size_t close = lines.find("*/", i + 2);
      if (close != std::string::npos) {
        i = close + 2;
        continue;
      }
    }
    out += lines[i++];
  }
  return out;
}

void LowerOutsideQuotes(std::string& s) {
  bool quoted = false;
  for (char& c : s) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// Only the first dot splits: "a.b.c" gives "a" here and "b.c" from After.
std::string Before(const std::string& key) {
  const size_t dot = key.find('.');
  return dot == std::string::npos ? key : key.substr(0, dot);
}

// The part after the first '.'; all of the key when it has none (the
// template's member), or nothing (the template's own members).
std::string After(const std::string& key, bool wholeWhenNone) {
  const size_t dot = key.find('.');
  if (dot == std::string::npos) return wholeWhenNone ? key : std::string();
  return key.substr(dot + 1);
}

// Every %<number> replaced by its argument, once, left to right: inserted
// text is never searched again, so an argument may hold any placeholder.
std::string Substitute(std::string text, const CArray<CTextBuffer>& args) {
  for (int32_t k = 0; k < args.GetCount(); ++k) {
    std::string placeholder(1, '%');
    placeholder.append(std::to_string(k + 1));
    const std::string arg = args[k].GetText();
    // The next search starts past the inserted argument, so a first argument that holds "%1"
    // itself does not keep the loop going forever.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + arg.size())) {
      text.replace(at, placeholder.size(), arg);
    }
  }
  return text;
}

}  // namespace

CodeDictionary::CodeDictionary() {
  m_keys.SetCapacity(256);
  m_values.SetCapacity(256);
}

// Searches from the front, which is what lets an earlier entry hide a later one with the same key.
int32_t CodeDictionary::Find(const char* key) const {
  for (int32_t i = 0; i < m_keys.GetCount(); ++i) {
    if (m_keys[i].Compare(key) == 0) return i;
  }
  return -1;
}

// Use the reference before another key is added, because growing the array moves the texts.
CTextBuffer& CodeDictionary::FindOrAdd(const char* key) {
  const int32_t i = Find(key);
  if (i >= 0) return m_values[i];
  Add(key, key);
  return m_values[m_values.GetCount() - 1];
}

void CodeDictionary::Add(const char* key, const char* value) {
  // Both grow together; doubling copies every text, so only keys that are
  // looked up go in.
  m_keys.Add(CTextBuffer(key));
  m_values.Add(CTextBuffer(value));
}

int32_t CodeReader::LoadNumber(int32_t number, const char* folder) {
  const char* from = folder ? folder : kDefaultFolder;
  CDataFileCache cache(1);
  int32_t size = 0;
  const uint8_t* bytes = cache.Load(number, &size, from);
  if (!bytes) return NOT_READ;
  return LoadText(reinterpret_cast<const char*>(bytes), size, from);
}

int32_t CodeReader::LoadFile(const char* name, const char* folder) {
  const char* from = folder ? folder : kDefaultFolder;
  FILE* file = SelvoOpenFile(std::string(from) + "/" + name, "rb");
  if (!file) return NOT_READ;
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  // fread gives 0 both at the end and on an error. ferror tells them apart and has to be asked
  // before the file is closed; a partly read source is refused.
  const bool whole = !std::ferror(file);
  std::fclose(file);
  if (!whole) return NOT_READ;
  return LoadText(text.data(), static_cast<int32_t>(text.size()), from);
}

int32_t CodeReader::LoadText(const char* text, int32_t length, const char* folder) {
  m_folder = folder ? folder : kDefaultFolder;
  // A negative length counts as an empty source; cast directly, it would become a huge size.
  std::string source(text, static_cast<size_t>(length > 0 ? length : 0));
  // 1. The one directive, at the very start.
  const bool include = source.compare(0, 9, "#include ") == 0;
  const bool insert = source.compare(0, 8, "#insert ") == 0;
  if (include || insert) {
    // The first reader has place 1 and each directive adds one, so the reader at place 16 can load
    // a plain source but gives NOT_READ on a directive. The result check below passes that up the
    // chain.
    if (m_nChain >= kMaxChain) return NOT_READ;  // a source that reaches itself
    m_parent = std::make_unique<CodeReader>();
    m_parent->m_nChain = m_nChain + 1;
    // Makes the directive a "//" line, which WithoutComments drops later; otherwise Parse would
    // read a key out of it.
    source[0] = source[1] = '/';
    size_t at = include ? 9 : 8;
    int32_t result = LOADED;
    if (at < source.size() && source[at] >= '0' && source[at] <= '9') {
      result = m_parent->LoadNumber(TextToInt(source.c_str() + at), m_folder.GetText());
    } else if (at < source.size() && source[at] == '"') {
      const size_t close = source.find('"', at + 1);
      if (close == std::string::npos || close - at - 1 > static_cast<size_t>(kMaxFileName)) return NOT_READ;
      result = m_parent->LoadFile(source.substr(at + 1, close - at - 1).c_str(), m_folder.GetText());
    }
    if (result != LOADED) return result;
    // An #include copies the entries in, and the definitions that follow overwrite them. An
    // #insert keeps the parent apart, to be asked when this reader has no value of its own.
    if (include) {
      m_dictionary = m_parent->m_dictionary;
      m_parent.reset();
    }
  }
  // 2. to 4.
  if (!Balanced(source)) return UNBALANCED;
  source = WithoutComments(source);
  LowerOutsideQuotes(source);
  // 5. to 7.
  Parse(source);
  ApplyTemplates();
  return LOADED;
}

// A plain value begins after the '=' at pos; gives where it ends.
static size_t PlainValue(const std::string& s, size_t pos, size_t end, std::string& value) {
  size_t i = pos + 1;
  while (i < end && IsBlank(s[i])) ++i;
  value.clear();
  if (i < end && s[i] == '"') {
    const size_t close = s.find('"', i + 1);
    const size_t stop = close == std::string::npos || close >= end ? end : close + 1;
    // The quotes stay to mark the value as text: GetString takes them off and GetInt refuses it.
    value = s.substr(i, stop - i);
    return stop;
  }
  // Blanks after a minus are dropped, so "= - 5" gives "-5"; otherwise the value would end at the
  // blank as a bare "-".
  if (i < end && s[i] == '-') {
    value.assign(1, '-');
    ++i;
    while (i < end && IsBlank(s[i])) ++i;
  }
  const size_t start = i;
  while (i < end && !IsBlank(s[i])) ++i;
  value += s.substr(start, i - start);
  return i;
}

// The next name before end: from the next letter up to a '=', '{' or
// blank; false when no letter is left. i is left after the name.
static bool NextName(const std::string& s, size_t& i, size_t end, std::string& name) {
  while (i < end && !IsLetter(s[i])) ++i;
  if (i >= end) return false;
  const size_t start = i;
  while (i < end && !IsNameEnd(s[i])) ++i;
  name = s.substr(start, i - start);
  return true;
}

void CodeReader::Parse(const std::string& s) {
  const size_t end = s.size();
  size_t i = 0;
  std::string name, value;
  while (NextName(s, i, end, name)) {
    // Whichever of '=' and '{' comes first decides between a plain value and a group. Words before
    // it are skipped: "a b = 3" stores 3 under a.
    const size_t equals = s.find('=', i), brace = s.find('{', i);
    if (equals != std::string::npos && (brace == std::string::npos || equals < brace)) {
      i = PlainValue(s, equals, end, value);
      // A repeated key gets its new value in its old place, so the last definition in the source
      // counts.
      m_dictionary.FindOrAdd(name.c_str()) = value.c_str();
      continue;
    }
    if (brace == std::string::npos) return;
    const size_t close = MatchingBrace(s, brace, end);
    ParseGroup(s, name, brace + 1, close);
    // Without a matching brace close equals end, so i passes end and NextName stops the loop.
    i = close + 1;
  }
}

// "pile { x = 4 }" yields the key "pile.x" with the value "4". The end is the closing brace
// itself, which keeps it out of the last value in "{x=4}".
void CodeReader::ParseGroup(const std::string& s, const std::string& group, size_t start, size_t end) {
  size_t i = start;
  std::string member, value;
  while (NextName(s, i, end, member)) {
    std::string key = group;
    key += '.';
    key.append(member);
    size_t next = i;
    while (next < end && IsBlank(s[next])) ++next;
    if (next < end && s[next] == '=') {
      i = PlainValue(s, next, end, value);
    } else if (next < end && s[next] == '{') {
      const size_t close = MatchingBrace(s, next, end);
      const size_t stop = close < end ? close + 1 : end;
      value.clear();
      // A nested group is kept as raw text with its braces and not parsed further. Tabs and CR LF
      // pairs are left out; a lone CR or LF stays.
      for (size_t k = next; k < stop; ++k) {
        if (s[k] == '\t' || (s[k] == '\r' && k + 1 < stop && s[k + 1] == '\n')) {
          if (s[k] == '\r') ++k;  // the pair goes
          continue;
        }
        value += s[k];
      }
      i = stop;
    } else {
      // The member is stored empty and the search goes on right after it, so unlike in Parse "a
      // b=3" gives an empty a and 3 under b. GetString finds the empty value, while GetInt takes
      // it as absent.
      m_nStatus = NO_VALUE;
      value.clear();
    }
    m_dictionary.FindOrAdd(key.c_str()) = value.c_str();
  }
}

// Works on a copy of the keys, because GetString and Add append to the dictionary meanwhile;
// instantiated keys are therefore not templates or uses in turn. With "m.x" as "go(%1,%2)" and
// "g.m" as "(3,4)", the use has owner g and member m, and "g.x" is added as "go(3,4)".
void CodeReader::ApplyTemplates() {
  // Each key with the part before its first '.' (the whole key when none).
  std::vector<std::pair<std::string, std::string>> keys;
  auto list = [&keys](const CodeDictionary& dictionary) {
    for (int32_t i = 0; i < dictionary.GetCount(); ++i) {
      std::string key = dictionary.KeyAt(i).GetText();
      std::string head = Before(key);
      keys.emplace_back(std::move(key), std::move(head));
    }
  };
  list(m_dictionary);
  if (m_parent) list(m_parent->m_dictionary);
  CArray<CTextBuffer> args;
  for (const auto& [use, useHead] : keys) {
    // A use "g.m" instantiates every rule "m.x" as "g.x".
    const std::string member = After(use, true);
    const std::string owner = useHead.size() == use.size() ? std::string() : useHead;
    bool argsRead = false;
    for (const auto& [rule, ruleHead] : keys) {
      if (ruleHead != member) continue;
      // Copied, since fetching the arguments below overwrites the last result.
      const std::string body = GetString(rule.c_str());
      if (body.empty()) continue;
      if (!argsRead) {
        const std::string values = GetString(use.c_str());
        // Drops the outer pair of brackets, whatever they are. Without arguments the placeholders
        // stay in the body.
        SplitList(values.size() >= 2 ? values.substr(1, values.size() - 2).c_str() : "", ',', args);
        argsRead = true;
      }
      std::string key = owner;
      key += '.';
      key.append(After(rule, false));
      // Appended, so a "g.x" with a value already in this dictionary wins over the template's.
      m_dictionary.Add(key.c_str(), Substitute(body, args).c_str());
    }
  }
}

// The parent's status is taken over with its answer, so GetStatus speaks for the whole chain.
const char* CodeReader::GetString(const char* key) {
  m_nStatus = FOUND;
  const CTextBuffer& value = m_dictionary.FindOrAdd(key);
  if (value.Compare(key) == 0) {
    if (m_parent) {
      m_last = m_parent->GetString(key);
      m_nStatus = m_parent->m_nStatus;
    } else {
      m_nStatus = TEXT_ABSENT;
      m_last = "";
    }
    return m_last.GetText();
  }
  if (value.GetText()[0] == '"') {
    const int32_t n = value.GetLength();
    m_last = n >= 2 ? value.Mid(1, n - 2) : CTextBuffer("");
  } else {
    m_last = value;
  }
  return m_last.GetText();
}

int32_t CodeReader::GetInt(const char* key, int32_t defaultValue) {
  m_nStatus = FOUND;
  const CTextBuffer& found = m_dictionary.FindOrAdd(key);
  const char* value = found.Compare(key) == 0 ? "" : found.GetText();
  // A quoted or braced value ends the lookup with the default; the parent is not asked.
  if (value[0] == '{' || value[0] == '"') {
    m_nStatus = TEXT_ABSENT;
    return defaultValue;
  }
  if (value[0] == 0) {
    if (m_parent) {
      const int32_t v = m_parent->GetInt(key, defaultValue);
      m_nStatus = m_parent->m_nStatus;
      return v;
    }
    m_nStatus = INT_ABSENT;
    return defaultValue;
  }
  // A ';' is let through, as in "12;"; other characters besides digits and '-' make the value
  // text.
  for (const char* c = value; *c; ++c) {
    if (!((*c >= '0' && *c <= '9') || *c == '-' || *c == ';')) {
      m_nStatus = TEXT_ABSENT;
      return defaultValue;
    }
  }
  return TextToInt(value);
}

// The end of the text closes an item just as a separator does: "a, b,,c" gives a, b, an empty item
// and c, and "a," gives a and an empty item.
void CodeReader::SplitList(const char* text, char separator, CArray<CTextBuffer>& items) {
  items.RemoveAll();
  if (!text[0]) return;
  std::string item;
  for (const char* c = text;; ++c) {
    if (*c == separator || *c == 0) {
      items.Add(CTextBuffer(item.c_str()));
      item.clear();
      if (*c == 0) return;
    } else if (!IsBlank(*c)) {
      item += *c;
    }
  }
}
