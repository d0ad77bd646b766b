// Image packs: folders of an index "bmst.bin" and data files "bmdt%d.bin"
// whose records become one table of pictures addressed by slot number,
// followed by dynamic slots for pictures made at run time.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/engine/image.h"

// A record header as the pack keeps it while loading.
struct ImageRecordHeader {
  int16_t kind;  // the low byte of the file's field
  int16_t width, height;
  int32_t link;  // the alpha plane's record (kinds 2, 12, 20) or the key
  char name[20];
};

// Why a pack could not be read: the alert's text (empty for none) and the
// exit code the program ends with.
struct PackFailure {
  std::string message;
  int exitCode = 255;
};

class CImagePack {
 public:
  CImagePack() = default;
  ~CImagePack() { Destroy(); }
  CImagePack(const CImagePack&) = delete;
  CImagePack& operator=(const CImagePack&) = delete;

  // Reads the folder (null: the current folder); ends the program on a
  // missing or damaged pack.
  void Load(const char* folder, int32_t dynamicCount, int32_t reserve);
  // The same, reporting a missing or damaged pack instead of ending.
  bool TryLoad(const char* folder, int32_t dynamicCount, int32_t reserve, PackFailure* failure);
  // The index of the current folder: 1 when both numbers were read.
  int ReadIndex(int32_t* dataFiles, int32_t* records);
  // Another folder's pictures into the slots first to last (last below
  // first: as many as the folder has). 1 when loaded, 0 when first lies
  // beyond the pack pictures; ends the program on a missing or damaged pack.
  int LoadRange(const char* folder, int32_t first, int32_t last);
  // LoadRange reporting a missing or damaged pack: -1 with the failure.
  int TryLoadRange(const char* folder, int32_t first, int32_t last, PackFailure* failure);
  void UnloadRange(int32_t first, int32_t last);
  // The picture in the slot; null for an empty slot or one outside the table.
  CImage* GetImage(int32_t slot) const;
  // The first slot from first up to end (not included; an end with bit 15
  // set: to the last dynamic slot) whose picture has the name, or -1.
  int32_t FindImage(const char* name, int32_t first, int32_t end) const;
  // A new picture in the dynamic slot (bit 15 set: the first empty one);
  // the slot used, or -1.
  int32_t CreateDynamicImage(int16_t width, int16_t height, int32_t key, uint8_t format, CImageBuffer* pixels,
                             CImageBuffer* alpha, int32_t slot);
  CImage* GetDynamicImage(int32_t slot) const;
  void FreeDynamicImage(int32_t slot);
  void FreeAllDynamicImages();
  void Destroy();

  int32_t GetRecordCapacity() const { return m_recordCapacity; }
  int32_t GetImageSlotCount() const { return m_imageSlotCount; }
  int32_t GetDynamicCount() const { return m_dynamicCount; }
  // The image number of dynamic slot 0.
  int32_t GetLoadedBase() const { return m_imageSlotCount; }
  int32_t GetRecordStoreCount() const { return m_recordCapacity + 2 * m_dynamicCount; }
  CImageBuffer* GetRecordStore(int32_t i) const { return m_recordStores[i]; }

 private:
  std::string IndexPath() const;
  std::string DataPath(int32_t file) const;
  bool ReadDataFiles(int32_t dataFiles, ImageRecordHeader* descriptors, CImageBuffer** stores, int32_t capacity,
                     int32_t* count, bool nameFolder, PackFailure* failure);
  // The picture a record makes, or null for a kind that makes none (or a
  // link to no fitting plane, reported in *damaged).
  static CImage* MakePicture(const ImageRecordHeader& record, CImageBuffer* store, CImageBuffer** stores,
                             int32_t count, bool* damaged);

  bool m_hasFolder = false;
  std::string m_folder;
  int32_t m_recordCapacity = 0;
  int32_t m_imageSlotCount = 0;
  int32_t m_dynamicCount = 0;
  CImageBuffer** m_recordStores = nullptr;  // recordCapacity + 2 x dynamicCount
  CImage** m_imageSlots = nullptr;          // imageSlotCount + dynamicCount
};

// A new pack with the folder read; ends the program on a missing or
// damaged pack.
CImagePack* CreateImagePack(const char* folder, int32_t dynamicCount, int32_t reserve);

// The largest JPEG record a pack may hold.
constexpr int32_t PACK_JPEG_LIMIT = 1048576;
