// Settings in Windows ini form: sections in brackets, key=value lines.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/platform/object.h"

class VIniFile : public Object {
 public:
  VIniFile() = default;
  ~VIniFile() override = default;

  virtual bool Open(const char* fileName, const char* section);
  virtual void SetDeferredWrites(bool flag);
  virtual void Flush();
  virtual void GetString(const char* key, const char* def, char* out, int outSize) = 0;
  virtual void SetString(const char* key, const char* value) = 0;

  int GetInt(const char* key, int def);
  bool GetBool(const char* key, bool def);
  void SetInt(const char* key, int value);
  void SetBool(const char* key, bool value);
  virtual void SetSection(const char* section);

  const std::string& GetFileName() const { return m_szFileName; }
  const std::string& GetSection() const { return m_szSection; }
  // Whether the file was found damaged when it was opened (and the defaults
  // stand), and where it was moved then; the name is empty when it was read,
  // or could not be moved.
  bool WasDamaged() const { return m_bDamaged; }
  const std::string& GetSetAsideName() const { return m_oSetAside; }

 protected:
  std::string m_szFileName;  // up to 254 characters
  std::string m_szSection;   // up to 254 characters
  std::string m_oSetAside;
  bool m_bDamaged = false;
};

// The file is read whole when it is opened and kept; reads search that text
// and every rewrite writes the new text to the disk and keeps it. A file
// larger than MAX_BYTES is no settings file, and one with control
// characters, a section or key name of other than plain characters or a
// last line cut in the middle is damaged: either is set aside as its name
// followed by ".bad" and the defaults are used (the first write makes a
// clean file).
class IniFile : public VIniFile {
 public:
  static constexpr int64_t MAX_BYTES = 1 << 20;

  IniFile() = default;
  IniFile(const char* fileName, const char* section);
  ~IniFile() override = default;

  bool Open(const char* fileName, const char* section) override;
  void SetDeferredWrites(bool flag) override;
  void Flush() override;
  void GetString(const char* key, const char* def, char* out, int outSize) override;
  void SetString(const char* key, const char* value) override;

  // How many times the file has been read from the disk.
  int GetReadCount() const { return m_nReads; }

 private:
  bool Load();
  void Index();
  void Rewrite(const std::string& section, const std::map<std::string, std::string>& keys);

  // What a read can find in the text: each section's first appearance with
  // its key lines in order (the first of a key wins).
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };

  std::string m_oText;  // the file's text as last read or written
  std::vector<Section> m_oSections;
  int m_nReads = 0;
  bool m_bDeferred = false;
  std::map<std::string, std::map<std::string, std::string>> m_oDeferred;
};

// The ini text search both readers share. Looks in data for the key in the
// section (both compared without regard to case). When sectionStart points at
// a position other than npos the search starts there, inside the section;
// otherwise the section's header is searched first and, when found, the
// position after it is stored there. Returns true with the value when found.
bool FindIniValue(const char* data, size_t size, const char* section, const char* key,
                  std::string& value, size_t* sectionStart = nullptr);
