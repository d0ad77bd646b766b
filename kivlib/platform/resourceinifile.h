// Read-only ini text from an "INI " resource.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/platform/inifile.h"

class Resource;
class ResourceManager;

class ResourceIniFile : public VIniFile {
 public:
  // Loads the "INI " resource of that number itself (not through the cache).
  ResourceIniFile(int32_t number, ResourceManager* manager, bool mustExist);
  ~ResourceIniFile() override;
  ResourceIniFile(const ResourceIniFile&) = delete;
  ResourceIniFile& operator=(const ResourceIniFile&) = delete;

  void SetSection(const char* section) override;
  bool IsLoaded() const;
  void GetString(const char* key, const char* def, char* out, int outSize) override;
  // The text cannot be written: asserts and writes nothing.
  void SetString(const char* key, const char* value) override;

 private:
  Resource* m_poResource = nullptr;
  size_t m_nSectionStart = std::string::npos;  // after the current section's header
};
