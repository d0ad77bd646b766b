// One loaded resource: a block of bytes named by a type and a number (or a
// file name), cached by the resource manager.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/platform/object.h"

class ResourceManager;

// Four ASCII characters, the first in the lowest byte, padded with blanks.
using ResourceType = uint32_t;
constexpr ResourceType MakeResourceType(const char (&four)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(four[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(four[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(four[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(four[3])) << 24;
}
constexpr ResourceType RT_TEX = MakeResourceType("TEX ");
constexpr ResourceType RT_WAV = MakeResourceType("WAV ");
constexpr ResourceType RT_WAZ = MakeResourceType("WAZ ");
constexpr ResourceType RT_TXT = MakeResourceType("TXT ");
constexpr ResourceType RT_INI = MakeResourceType("INI ");
constexpr ResourceType RT_OGG = MakeResourceType("OGG ");
constexpr ResourceType RT_MP3 = MakeResourceType("MP3 ");
constexpr ResourceType RT_CDS = MakeResourceType("CDS ");
constexpr ResourceType RT_CLC = MakeResourceType("CLC ");
constexpr ResourceType RT_PAL = MakeResourceType("PAL ");
constexpr ResourceType RT_TTF = MakeResourceType("TTF ");
constexpr ResourceType RT_FNTS = MakeResourceType("FNTS");
constexpr ResourceType RT_FONT = MakeResourceType("FONT");

class Resource : public Object {
 public:
  static constexpr int ATTACHED_SLOTS = 5;

  Resource(ResourceType type, int32_t number, ResourceManager* manager = nullptr);
  Resource(ResourceType type, const char* name, ResourceManager* manager = nullptr);
  // From bytes already in memory (the resource keeps a copy).
  Resource(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager);
  ~Resource() override;
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  virtual const uint8_t* GetData() const { return m_pData; }
  int32_t GetSize() const { return m_nSize; }
  ResourceType GetType() const { return m_nType; }
  int32_t GetNumber() const { return m_nNumber; }
  const std::string& GetName() const { return m_szName; }
  ResourceManager* GetManager() const { return m_poManager; }

  bool SetAttachedData(int index, void* pointer, bool copy, int32_t length, bool owned);
  void* GetAttachedData(int index) const;
  bool ClearAttachedData(int index);
  bool FreeAttachedData(int index);

 protected:
  // Finds the bytes in the loose folders or the archives.
  void Load();
  bool LoadLooseFile();
  bool LoadDevelopmentPicture();
  bool LoadFromArchives();
  // Reads a whole file into the data; false when it does not open.
  bool ReadFile(const std::string& path);
  void ReportFailure() const;

  struct Attached {
    void* pointer = nullptr;
    bool owned = false;
  } m_aAttached[ATTACHED_SLOTS];
  ResourceType m_nType;
  int32_t m_nNumber;
  std::string m_szName;
  int32_t m_nSize = 0;
  ResourceManager* m_poManager = nullptr;
  uint8_t* m_pData = nullptr;
};
