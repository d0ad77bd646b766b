/*
 * Answers ini lookups from the text of an INI resource that the object loads and owns. SetSection
 * picks the section, then GetString searches the text and remembers where that section starts, so
 * that later keys need no new search for its header.
 */
#include "kivlib/platform/resourceinifile.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"

ResourceIniFile::ResourceIniFile(int32_t number, ResourceManager* manager, bool mustExist)
    : m_poResource(new (std::nothrow) Resource(RT_INI, number, manager)) {
  if (!m_poResource && mustExist) Assert("m_poResource", __FILE__, __LINE__);
}

ResourceIniFile::~ResourceIniFile() { delete m_poResource; }

void ResourceIniFile::SetSection(const char* section) {
  // Compared without regard to case: choosing the same section again keeps the remembered
  // position, another name forces a new search.
  if (::strcasecmp(section ? section : "", m_szSection.c_str()) != 0) m_nSectionStart = std::string::npos;
  m_szFileName.clear();
  VIniFile::SetSection(section);
}

bool ResourceIniFile::IsLoaded() const { return m_poResource && m_poResource->GetData(); }

void ResourceIniFile::GetString(const char* key, const char* def, char* out, int outSize) {
  if (m_szSection.empty() || !key || !key[0] || !out || outSize <= 0) return;
  std::string value;
  const char* text = def ? def : "";
  if (IsLoaded() &&
      FindIniValue(reinterpret_cast<const char*>(m_poResource->GetData()), static_cast<size_t>(m_poResource->GetSize()),
                   m_szSection.c_str(), key, value, &m_nSectionStart)) {
    text = value.c_str();
  }
  // One byte is kept for the closing zero: with outSize 4, "abcdef" is cut to "abc".
  size_t n = std::min(std::strlen(text), static_cast<size_t>(outSize - 1));
  std::memcpy(out, text, n);
  out[n] = 0;
}

void ResourceIniFile::SetString(const char*, const char*) { Assert("false", __FILE__, __LINE__); }
