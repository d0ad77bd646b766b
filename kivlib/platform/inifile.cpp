#include "kivlib/platform/inifile.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"

namespace {

constexpr size_t MAX_LINE = 260;

// One line of ini text: its characters, then the run of CR and LF after them.
struct IniLine {
  size_t start = 0;
  size_t length = 0;  // characters, without the line ends
  size_t next = 0;    // position after the run of line ends
};

// Reads the line at pos; a line longer than MAX_LINE continues as the next.
IniLine ReadLine(const char* data, size_t size, size_t pos) {
  IniLine line;
  line.start = pos;
  size_t p = pos;
  while (p < size && data[p] != '\r' && data[p] != '\n' && p - pos < MAX_LINE) ++p;
  line.length = p - pos;
  while (p < size && (data[p] == '\r' || data[p] == '\n')) ++p;
  line.next = p;
  return line;
}

// The characters of a line after its leading blanks.
std::string_view Trimmed(const char* data, const IniLine& line) {
  std::string_view s(data + line.start, line.length);
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

bool EqualNoCase(std::string_view a, const char* b) {
  size_t n = std::strlen(b);
  return a.size() == n && ::strncasecmp(a.data(), b, n) == 0;
}

// The section name of a header line, or false when it is not one.
bool HeaderName(std::string_view s, std::string_view& name) {
  if (s.empty() || s[0] != '[') return false;
  size_t close = s.find(']', 1);
  if (close == std::string_view::npos) return false;
  name = s.substr(1, close - 1);
  return true;
}

// The key and value of a key line, or false when it has no '='.
bool KeyValue(std::string_view s, std::string_view& key, std::string_view& value) {
  if (s.empty() || s[0] == ';') return false;
  size_t eq = s.find('=');
  if (eq == std::string_view::npos) return false;
  key = s.substr(0, eq);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
  value = s.substr(eq + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  return true;
}

bool IsAsciiText(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  return true;
}

// What only damage leaves in a settings file: control characters (random
// bytes, a torn write), a section or key name with characters no name of
// ours has (a flipped byte), or a last line cut off in the middle. Lines
// without "=" are skipped by every read, as they always were: a file edited
// by hand may hold them.
bool LooksDamaged(const std::string& text) {
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) return true;
  }
  const char* d = text.data();
  const size_t size = text.size();
  for (size_t pos = 0; pos < size;) {
    IniLine line = ReadLine(d, size, pos);
    pos = line.next;
    // The text ends inside this line, with no line end after it.
    const bool cut = line.start + line.length == size;
    std::string_view s = Trimmed(d, line), name, key, value;
    if (s.empty() || s[0] == ';') continue;
    if (HeaderName(s, name)) {
      if (!IsAsciiText(name)) return true;
    } else if (KeyValue(s, key, value)) {
      if (!IsAsciiText(key)) return true;
    } else if (cut) {
      return true;  // "[Sett" or "Volu": the last line cut short
    }
  }
  return false;
}

void CopyOut(const char* text, char* out, int outSize) {
  size_t n = std::strlen(text);
  if (n > static_cast<size_t>(outSize - 1)) n = outSize - 1;
  std::memcpy(out, text, n);
  out[n] = 0;
}

}  // namespace

bool FindIniValue(const char* data, size_t size, const char* section, const char* key,
                  std::string& value, size_t* sectionStart) {
  if (!data || !section || !key) return false;
  size_t pos = 0;
  if (sectionStart && *sectionStart != std::string::npos) {
    pos = *sectionStart;
  } else {
    bool found = false;
    while (pos < size) {
      IniLine line = ReadLine(data, size, pos);
      if (line.length == 0) return false;
      pos = line.next;
      std::string_view name;
      if (HeaderName(Trimmed(data, line), name) && EqualNoCase(name, section)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
    if (sectionStart) *sectionStart = pos;
  }
  while (pos < size) {
    IniLine line = ReadLine(data, size, pos);
    if (line.length == 0) return false;
    pos = line.next;
    std::string_view s = Trimmed(data, line), name, k, v;
    if (HeaderName(s, name)) return false;
    if (KeyValue(s, k, v) && EqualNoCase(k, key)) {
      value.assign(v.data(), v.size());
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
bool VIniFile::Open(const char* fileName, const char* section) {
  m_szFileName = fileName ? std::string(fileName).substr(0, 254) : std::string();
  m_szSection = section ? std::string(section).substr(0, 254) : std::string();
  return true;
}

void VIniFile::SetDeferredWrites(bool) {}
void VIniFile::Flush() {}

void VIniFile::SetSection(const char* section) { m_szSection = section ? std::string(section).substr(0, 254) : ""; }

int VIniFile::GetInt(const char* key, int def) {
  char defText[32];
  std::snprintf(defText, sizeof defText, "%d", def);
  char buf[31] = {};
  GetString(key, defText, buf, sizeof buf);
  // The text's leading decimal digits (an optional sign first); 0 for none.
  return static_cast<int>(std::strtol(buf, nullptr, 10));
}

bool VIniFile::GetBool(const char* key, bool def) { return GetInt(key, def ? 1 : 0) != 0; }

void VIniFile::SetInt(const char* key, int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  SetString(key, text);
}

void VIniFile::SetBool(const char* key, bool value) { SetString(key, value ? "1" : "0"); }

// ---------------------------------------------------------------------------
IniFile::IniFile(const char* fileName, const char* section) { Open(fileName, section); }

bool IniFile::Open(const char* fileName, const char* section) {
  VIniFile::Open(fileName, section);
  NormalizePath(m_szFileName);
  m_bDeferred = false;
  return Load();
}

// Reads the file whole (the user's copy, else the program folder's). An
// oversized file is renamed out of the way, so the next start does not meet
// it again and the first write makes a fresh one.
bool IniFile::Load() {
  m_oText.clear();
  m_oSections.clear();
  m_oSetAside.clear();
  m_bDamaged = false;
  std::string resolved;
  FILE* file = m_szFileName.empty() ? nullptr : FileOpenResolved(m_szFileName.c_str(), "rb", &resolved);
  if (!file) return false;
  ++m_nReads;
  int64_t length = GetOpenFileLength(file);
  if (length > MAX_BYTES) {
    FileClose(file);
    m_bDamaged = true;
    std::string aside = resolved + ".bad";
    bool moved = host::ReplaceFile(resolved, aside);
    if (moved) m_oSetAside = aside;
    DebugPrintf("%s is larger than %lld bytes: %s; the settings take their defaults\n", resolved.c_str(),
                static_cast<long long>(MAX_BYTES), moved ? ("set aside as " + aside).c_str() : "left alone");
    return false;
  }
  bool ok = length >= 0;
  if (ok) {
    m_oText.resize(static_cast<size_t>(length));
    ok = m_oText.empty() || std::fread(m_oText.data(), 1, m_oText.size(), file) == m_oText.size();
  }
  FileClose(file);
  if (!ok) m_oText.clear();
  if (ok && LooksDamaged(m_oText)) {
    m_oText.clear();
    m_bDamaged = true;
    std::string aside = resolved + ".bad";
    bool moved = host::ReplaceFile(resolved, aside);
    if (moved) m_oSetAside = aside;
    DebugPrintf("%s is damaged: %s; the settings take their defaults\n", resolved.c_str(),
                moved ? ("set aside as " + aside).c_str() : "it could not be set aside");
    return false;
  }
  Index();
  return true;
}

// The text read the way FindIniValue reads it, once: a later section of a
// name already met is never searched, and a text that begins with an empty
// line holds nothing.
void IniFile::Index() {
  m_oSections.clear();
  const char* d = m_oText.data();
  const size_t size = m_oText.size();
  Section* current = nullptr;
  for (size_t pos = 0; pos < size;) {
    IniLine line = ReadLine(d, size, pos);
    if (line.length == 0) break;
    pos = line.next;
    std::string_view s = Trimmed(d, line), name, k, v;
    if (HeaderName(s, name)) {
      current = nullptr;
      bool seen = false;
      for (const Section& section : m_oSections) seen = seen || EqualNoCase(name, section.name.c_str());
      if (!seen) current = &m_oSections.emplace_back(Section{std::string(name), {}});
    } else if (current && KeyValue(s, k, v)) {
      current->keys.emplace_back(std::string(k), std::string(v));
    }
  }
}

void IniFile::GetString(const char* key, const char* def, char* out, int outSize) {
  if (m_szSection.empty() || !key || !key[0] || !out || outSize <= 0) return;
  const std::string_view wanted(key);
  for (const Section& section : m_oSections) {
    if (!EqualNoCase(section.name, m_szSection.c_str())) continue;
    for (const auto& [k, v] : section.keys) {
      if (EqualNoCase(wanted, k.c_str())) {
        CopyOut(v.c_str(), out, outSize);
        return;
      }
    }
    break;
  }
  CopyOut(def ? def : "", out, outSize);
}

void IniFile::SetString(const char* key, const char* value) {
  if (m_szSection.empty() || !key || !key[0] || !value) return;
  if (m_bDeferred) {
    m_oDeferred[m_szSection][key] = value;
    return;
  }
  std::map<std::string, std::string> one{{key, value}};
  Rewrite(m_szSection, one);
}

void IniFile::SetDeferredWrites(bool flag) {
  Flush();
  m_bDeferred = flag;
}

// Deferred writes go into their sections the same way single writes do, so a
// key written while deferred is the one read back afterwards.
void IniFile::Flush() {
  if (m_oDeferred.empty()) return;
  auto pending = std::move(m_oDeferred);
  m_oDeferred.clear();
  for (const auto& [section, keys] : pending) Rewrite(section, keys);
}

// Rewrites the file with the keys set in the section: an existing key keeps
// its place (its line and the line ends after it are replaced), a new key goes
// at the end of its section, a new section at the end of the file. The new
// text goes to a temporary file that is renamed over the old one, so a crash
// midway loses nothing.
void IniFile::Rewrite(const std::string& section, const std::map<std::string, std::string>& keys) {
  const char* d = m_oText.data();
  size_t size = m_oText.size();

  std::string out;
  out.reserve(size + 64);
  auto endLine = [&out]() {
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
  };
  auto writeKey = [&](const std::string& k, const std::string& v) {
    endLine();
    out += k;
    out += '=';
    out += v;
    out += "\r\n";
  };

  // Copy up to and including the section's header.
  size_t pos = 0;
  bool inSection = false;
  while (pos < size) {
    IniLine line = ReadLine(d, size, pos);
    out.append(d + pos, line.next - pos);
    pos = line.next;
    std::string_view name;
    if (line.length && HeaderName(Trimmed(d, line), name) && EqualNoCase(name, section.c_str())) {
      inSection = true;
      break;
    }
    if (line.length == 0 && line.next == line.start) break;
  }
  if (!inSection) {
    endLine();
    out += "[" + section + "]\r\n";
    for (const auto& [k, v] : keys) writeKey(k, v);
    if (pos < size) out.append(d + pos, size - pos);
  } else {
    // The section's lines: drop the lines of the keys being set, remember
    // which keys were met and write each where its old line stood.
    std::map<std::string, bool> written;
    while (pos < size) {
      IniLine line = ReadLine(d, size, pos);
      std::string_view s = Trimmed(d, line), name, k, v;
      if (HeaderName(s, name)) break;
      bool replaced = false;
      if (KeyValue(s, k, v)) {
        for (const auto& [key, value] : keys) {
          if (!written[key] && EqualNoCase(k, key.c_str())) {
            writeKey(key, value);
            written[key] = true;
            replaced = true;
            break;
          }
        }
      }
      if (!replaced) out.append(d + pos, line.next - pos);
      pos = line.next;
    }
    for (const auto& [key, value] : keys) {
      if (!written[key]) writeKey(key, value);
    }
    out.append(d + pos, size - pos);
  }

  // The new text stands for this run even when the disk refuses it; the
  // next write tries again with all of it.
  if (!WriteFileReplacing(m_szFileName.c_str(), out))
    DebugPrintf("IniFile: cannot write %s\n", m_szFileName.c_str());
  m_oText = std::move(out);
  Index();
}
