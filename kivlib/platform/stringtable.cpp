/*
 * Parses text tables into a list of heap-owned key and value strings and answers lookups by binary
 * search. A load points m_Start and m_ptr at the resource bytes, runs ParseText, which hands each
 * entry to ParseEntry, and then sorts the list so that FindValue can search it. StringManager
 * supplies the steps that fetch and release the bytes through the application's resource manager.
 * The reading methods share one cursor, so only one load can run at a time, and both pointers are
 * null between loads. Later loads add to the same list.
 */
#include "kivlib/platform/stringtable.h"

#include <algorithm>

#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/services.h"

namespace {

// The copy comes from malloc because the list's owner releases it with free. It is null when
// memory runs out, and AddPair accepts that.
char* CopyText(const char* text) {
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

bool KeyBefore(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

}  // namespace

StringManagerBase::StringManagerBase() : m_pWorkBuffer(static_cast<char*>(std::malloc(VALUE_BUFFER_SIZE))) {}

StringManagerBase::~StringManagerBase() {
  if (m_Start) Assert("!m_Start", __FILE__, __LINE__);
  if (m_ptr) Assert("!m_ptr", __FILE__, __LINE__);
  std::free(m_pWorkBuffer);
  for (StringPair& pair : m_oPairs) {
    std::free(pair.key);
    std::free(pair.value);
  }
}

int StringManagerBase::GetLineEndChar() { return '\n'; }

bool StringManagerBase::IsBlank(int c) { return c == ' ' || c == '\t' || IsLineEnd(c); }

bool StringManagerBase::IsLineEnd(int c) { return c == '\n' || c == '\r'; }

int StringManagerBase::ReadEscape(int c) {
  if (c != '\\') return c;
  int next = ReadChar();
  switch (next) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return next;
  }
}

// Bytes are read unsigned, 0 to 255, so -1 cannot clash with a character. At the end the cursor
// does not move.
int StringManagerBase::ReadChar() {
  if (!m_ptr || m_ptr >= m_Start + m_nTextSize || *m_ptr == 0) return -1;
  return *m_ptr++;
}

void StringManagerBase::UnreadChar() {
  if (m_ptr && m_ptr > m_Start) --m_ptr;
}

// Looks one character ahead: a match is consumed, anything else is put back. After -1 nothing was
// consumed, so stepping back there would return the character before it a second time.
int StringManagerBase::MatchNext(int c, int ifMatch, int ifNot) {
  int next = ReadChar();
  if (next == c) return ifMatch;
  if (next != -1) UnreadChar();
  return ifNot;
}

// The line end itself stays unread, and ParseText then drops it as a blank.
void StringManagerBase::SkipToLineEnd() {
  int lineEnd = GetLineEndChar();
  for (int c = ReadChar(); c != -1; c = ReadChar()) {
    if (c == lineEnd) {
      UnreadChar();
      return;
    }
  }
}

// Takes ownership of both strings, also on failure: if either copy is null or the list cannot
// grow, both are freed and the entry is dropped.
void StringManagerBase::AddPair(char* key, char* value) {
  if (!key || !value || !m_oPairs.Add(StringPair{key, value})) {
    std::free(key);
    std::free(value);
    return;
  }
  m_bSorted = false;
}

char* StringManagerBase::ReadToken(int delimiter, char* buffer, int size) {
  int n = 0;
  int c = ReadChar();
  // An opening quote replaces the delimiter, so blanks and commas inside the quotes belong to the
  // token. A line end still stops it.
  if (m_bQuotes && c == '"') {
    delimiter = '"';
    c = ReadChar();
  }
  m_nLastStop = -1;
  while (c != -1) {
    // A space as delimiter stands for any blank, so a tab also ends the key. Just one stop
    // character is consumed: with two spaces after the key, the value begins with the second.
    bool stop = (delimiter == ' ' ? IsBlank(c) : c == delimiter) || IsLineEnd(c);
    if (stop) {
      m_nLastStop = c;
      break;
    }
    // One byte is kept for the closing zero, so a key holds up to 511 characters and a value up to
    // 4095. The token is cut only when one more character arrives, and its last three then become
    // dots.
    if (n == size - 1) {
      DebugPrintf("StringManagerBase: buffer length exceeded!\n");
      Assert("false", __FILE__, __LINE__);
      for (int i = std::max(0, n - 3); i < n; ++i) buffer[i] = '.';
      buffer[n] = 0;
      // The rest of the line belongs to the cut token: skip it.
      SkipToLineEnd();
      m_nLastStop = GetLineEndChar();
      return buffer;
    }
    buffer[n++] = static_cast<char>(c);
    c = ReadChar();
  }
  buffer[n] = 0;
  return buffer;
}

char* StringManagerBase::ReadKey() {
  char key[KEY_BUFFER_SIZE];
  return CopyText(ReadToken(m_nKeyDelimiter, key, sizeof key));
}

char* StringManagerBase::ReadValue() {
  if (!m_pWorkBuffer) return nullptr;
  return CopyText(ReadToken(m_nValueDelimiter, m_pWorkBuffer, VALUE_BUFFER_SIZE));
}

// A key that ends its line (or the text) has an empty value; the next line
// is an entry of its own.
void StringManagerBase::ParseEntry() {
  char* key = ReadKey();
  char* value = m_nLastStop == -1 || IsLineEnd(m_nLastStop) ? CopyText("") : ReadValue();
  AddPair(key, value);
}

void StringManagerBase::ParseText() {
  for (;;) {
    int c = ReadChar();
    while (c != -1 && IsBlank(c)) c = ReadChar();
    if (c == -1) return;
    // For a single slash, MatchNext puts the following character back and UnreadChar below puts
    // back the slash, so the key starts with it.
    if (c == '#' || (c == '/' && MatchNext('/', 1, 0))) {
      SkipToLineEnd();
      continue;
    }
    UnreadChar();
    ParseEntry();
  }
}

// Equal keys keep their loading order, so a lookup finds the value loaded
// first.
void StringManagerBase::SortPairs() {
  // The order must be the one FindValue searches by, hence the shared KeyBefore.
  std::stable_sort(m_oPairs.begin(), m_oPairs.end(),
                   [](const StringPair& a, const StringPair& b) { return KeyBefore(a.key, b.key); });
  m_bSorted = true;
}

bool StringManagerBase::LoadStrings(int32_t number) { return LoadStringsFromResource(LoadTextResource(number)); }

bool StringManagerBase::LoadStringsByName(const char* name) {
  return LoadStringsFromResource(LoadTextResourceByName(name));
}

bool StringManagerBase::LoadStringsFromResource(Resource* resource) {
  if (!resource) return false;
  if (m_Start) {
    Assert("!m_Start", __FILE__, __LINE__);
    return false;
  }
  const uint8_t* data = GetTextData(resource);
  if (!data) {
    ReleaseTextResource(resource);
    return false;
  }
  // ReadChar measures the end from m_Start, so the size has to be set before parsing begins.
  m_Start = m_ptr = data;
  m_nTextSize = std::max(0, GetTextSize(resource));
  ParseText();
  // The bytes can go now because every stored pair is a copy. From here until the cursor is
  // cleared nothing may read through it.
  ReleaseTextResource(resource);
  SortPairs();
  m_Start = m_ptr = nullptr;
  m_nTextSize = 0;
  return true;
}

// A missing key is copied in place of its value. The text is cut to size - 1 characters and is
// always closed with a zero.
bool StringManagerBase::CopyValue(const char* key, char* buffer, int size) {
  if (!key || !buffer || size < 1) return false;
  const char* text = FindValue(key);
  if (!text) {
    size_t maxLen = static_cast<size_t>(size);
    if (maxLen > std::strlen(key)) Assert("maxLen <= strlen(keyName)", __FILE__, __LINE__);
    text = key;
  }
  size_t n = std::min(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, n);
  buffer[n] = 0;
  return true;
}

const char* StringManagerBase::FindValue(const char* key) {
  if (!key || !key[0]) return nullptr;
  // AddPair clears the flag, so pairs added outside a load are sorted here at the first lookup.
  if (!m_bSorted) {
    Assert("false", __FILE__, __LINE__);
    SortPairs();
  }
  const StringPair* first = m_oPairs.begin();
  const StringPair* last = m_oPairs.end();
  const StringPair* found = std::lower_bound(
      first, last, key, [](const StringPair& pair, const char* k) { return KeyBefore(pair.key, k); });
  // lower_bound gives the first key not before the wanted one, which may be a different key, so
  // equality is checked separately.
  if (found == last || std::strcmp(found->key, key) != 0) return nullptr;
  return found->value;
}

// ---------------------------------------------------------------------------
StringManager::StringManager() { m_nKeyDelimiter = ' '; }

StringManager& StringManager::Instance() {
  static StringManager manager;
  return manager;
}

namespace {
// Null while there is no application object; loads then return false.
ResourceManager* AppResources() { return gApp ? gApp->m_poResourceManager : nullptr; }
}  // namespace

Resource* StringManager::LoadTextResource(int32_t number) {
  ResourceManager* resources = AppResources();
  return resources ? resources->GetResource(RT_TXT, number) : nullptr;
}

Resource* StringManager::LoadTextResourceByName(const char* name) {
  ResourceManager* resources = AppResources();
  return resources && name ? resources->GetResourceByName(RT_TXT, name) : nullptr;
}

void StringManager::ReleaseTextResource(Resource* resource) {
  if (ResourceManager* resources = AppResources()) resources->ReleaseResource(resource);
}

const uint8_t* StringManager::GetTextData(Resource* resource) { return resource ? resource->GetData() : nullptr; }

int32_t StringManager::GetTextSize(Resource* resource) { return resource ? resource->GetSize() : 0; }

// The result is never null. A found value stays valid until the manager is destroyed, even when
// later loads grow the list, since growing moves the pairs and not their strings.
const char* StringManager::GetString(const char* key) {
  if (!key || !key[0]) {
    Assert("false", __FILE__, __LINE__);
    return "(uninitialized string)";
  }
  if (const char* value = FindValue(key)) return value;
  DebugPrintf("String Resource: \"%s\" Not Found!\r\n", key);
  Assert("false", __FILE__, __LINE__);
  return key;
}

// ---------------------------------------------------------------------------
bool CollapseBlanks(char* text) {
  if (!text) return false;
  // Works in place, as out never passes p. A blank is held back until a further character follows,
  // so "  a  b " becomes "a b": the leading blanks find out still at text, and the last one is
  // never written.
  char* out = text;
  bool changed = false;
  bool pendingBlank = false;
  for (const char* p = text; *p; ++p) {
    if (*p == ' ') {
      if (out == text || pendingBlank) changed = true;  // leading, or a second blank in a run
      pendingBlank = out != text;
      continue;
    }
    if (pendingBlank) *out++ = ' ';
    pendingBlank = false;
    *out++ = *p;
  }
  if (pendingBlank) changed = true;  // trailing blanks
  *out = 0;
  return changed;
}

void DeleteCharAt(char* text, int index) {
  if (!text || index < 0) return;
  size_t n = std::strlen(text);
  if (static_cast<size_t>(index) >= n) return;
  // The n - index bytes moved include the closing zero.
  std::memmove(text + index, text + index + 1, n - index);
}
