/*
 * Loads a folder of packed pictures and hands them out by slot. An index file gives the numbers of
 * data files and records; ReadDataFiles turns the records into counted stores, and MakePicture
 * builds pictures on them. The slot array has the loaded pictures first and the dynamic ones
 * behind. The pack holds a record's store once in m_recordStores and each picture using it adds a
 * hold, a count UnloadRange depends on. A load must come before slots can be filled; Load and
 * LoadRange end in an alert when their Try variants fail.
 */
#include "bonus/engine/imagepack.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "bonus/engine/alert.h"
#include "bonus/engine/array.h"
#include "bonus/engine/datafile.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/files.h"
#include "bonus/engine/jpegdecoder.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool ReadU16(FILE* f, uint16_t* v) {
  uint8_t b[2];
  if (!ReadBytes(f, b, 2)) return false;
  *v = static_cast<uint16_t>(b[0] | b[1] << 8);
  return true;
}

bool ReadU32(FILE* f, uint32_t* v) {
  uint8_t b[4];
  if (!ReadBytes(f, b, 4)) return false;
  *v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  return true;
}

// The record header, field by field.
bool ReadRecordHeader(FILE* f, ImageRecordHeader* h, uint16_t* width, uint16_t* height) {
  uint16_t kind;
  uint32_t link;
  // The fields take 2 + 2 + 2 + 4 + 20 bytes, the 30 that ReadDataFiles counts for a header.
  if (!ReadU16(f, &kind) || !ReadU16(f, width) || !ReadU16(f, height) || !ReadU32(f, &link) ||
      !ReadBytes(f, h->name, 20)) {
    return false;
  }
  // Only the low byte is kept as the kind: 0x0116 gives 22. The sides are also handed out
  // unsigned, so that the caller can refuse values above 32767, which turn negative in the header.
  h->kind = static_cast<int16_t>(kind & 0xFF);
  h->width = static_cast<int16_t>(*width);
  h->height = static_cast<int16_t>(*height);
  h->link = static_cast<int32_t>(link);
  h->name[19] = '\0';
  return true;
}

// TryLoad sizes the slot array with this test. The kinds MakePicture builds are a subset of these,
// so filling the slots cannot run past the end; a kind added there must be covered here too.
bool IsPictureKind(int kind) { return (kind >= 0 && kind <= 14) || (kind >= 16 && kind <= 21); }

}  // namespace

CImagePack* CreateImagePack(const char* folder, int32_t dynamicCount, int32_t reserve) {
  CImagePack* pack = new (std::nothrow) CImagePack();
  if (!pack) ExitWithAlert("Out of memory!", 255);
  pack->Load(folder, dynamicCount, reserve);
  return pack;
}

std::string CImagePack::IndexPath() const { return m_hasFolder ? m_folder + "\\bmst.bin" : "bmst.bin"; }

std::string CImagePack::DataPath(int32_t file) const {
  const std::string name = "bmdt" + std::to_string(file) + ".bin";
  return m_hasFolder ? m_folder + "\\" + name : name;
}

int CImagePack::ReadIndex(int32_t* dataFiles, int32_t* records) {
  File f(SelvoOpenFile(IndexPath(), "rb"));
  uint16_t d, r;
  if (!f || !ReadU16(f.get(), &d) || !ReadU16(f.get(), &r)) return 0;
  *dataFiles = d;
  *records = r;
  return 1;
}

void CImagePack::Load(const char* folder, int32_t dynamicCount, int32_t reserve) {
  PackFailure failure;
  if (!TryLoad(folder, dynamicCount, reserve, &failure)) {
    ExitWithAlert(failure.message.empty() ? nullptr : failure.message.c_str(), failure.exitCode);
  }
}

bool CImagePack::TryLoad(const char* folder, int32_t dynamicCount, int32_t reserve, PackFailure* failure) {
  // Frees what an earlier load left, so picture pointers obtained from the pack before this call
  // become invalid.
  Destroy();
  m_dynamicCount = dynamicCount > 0 ? dynamicCount : 0;
  m_hasFolder = folder != nullptr;
  m_folder = folder ? folder : "";
  int32_t dataFiles = 0, records = 0;
  if (!ReadIndex(&dataFiles, &records)) {
    *failure = {IndexPath() + " not found!", 255};
    return false;
  }
  if (records == 0 && m_dynamicCount == 0 && reserve == 0) {
    *failure = {"", 255};
    return false;
  }
  // A reserve leaves room for later ranges: 50 gives 100 record places, whereas 0 gives exactly
  // the number in the index.
  m_recordCapacity = reserve > 0 ? 2 * reserve : records;
  std::vector<ImageRecordHeader> descriptors(static_cast<size_t>(m_recordCapacity), ImageRecordHeader{});
  m_recordStores = new (std::nothrow) CImageBuffer*[GetRecordStoreCount()]();
  if (!m_recordStores) {
    *failure = {"Out of memory!", 255};
    return false;
  }
  int32_t count = 0;
  // Reads straight into the member array, so stores finished before a failure stay owned by the
  // pack and are released by the next Destroy.
  if (!ReadDataFiles(dataFiles, descriptors.data(), m_recordStores, m_recordCapacity, &count, false, failure)) {
    return false;
  }
  int32_t pictures = 0;
  for (const ImageRecordHeader& d : descriptors) pictures += IsPictureKind(d.kind);
  // With 40 pictures, a reserve of 50 and 10 dynamic places there are 60 slots, and dynamic slot 0
  // is entry 50.
  m_imageSlotCount = pictures < reserve ? reserve : pictures;
  m_imageSlots = new (std::nothrow) CImage*[m_imageSlotCount + m_dynamicCount]();
  if (!m_imageSlots) {
    *failure = {"Out of memory!", 255};
    return false;
  }
  int32_t slot = 0;
  for (int32_t i = 0; i < m_recordCapacity; ++i) {
    bool damaged = false;
    CImage* picture = MakePicture(descriptors[i], m_recordStores[i], m_recordStores, count, &damaged);
    if (damaged) {
      *failure = {DataPath(0) + " is damaged!", 255};
      return false;
    }
    if (picture) m_imageSlots[slot++] = picture;
  }
  return true;
}

// The kind decides what link means: the picture's key in the first group, the number of the record
// with the alpha plane in the second. Null with *damaged still false means that the record makes
// no picture, which is no error. The picture takes its own holds on the stores.
CImage* CImagePack::MakePicture(const ImageRecordHeader& r, CImageBuffer* store, CImageBuffer** stores,
                                int32_t count, bool* damaged) {
  CImage* picture = nullptr;
  switch (r.kind) {
    case 0:
    case 1:
    case 16:
    case 18:
      picture = CreateImage(r.width, r.height, r.link, static_cast<uint8_t>(r.kind), store, nullptr);
      break;
    case 2:
    case 12:
    case 20: {
      // The alpha plane is another record's store: it must exist and hold
      // a plane of this picture's size.
      CImageBuffer* plane = r.link >= 0 && r.link < count ? stores[r.link] : nullptr;
      // A 10 by 4 picture needs a plane of 10 * 5 + 1 = 51 bytes, spare row included.
      if (!plane || plane->size < PlaneStoreSize(r.width, r.height)) {
        *damaged = true;
        return nullptr;
      }
      picture = CreateImage(r.width, r.height, 0, static_cast<uint8_t>(r.kind), store, plane);
      break;
    }
    case 14:
      // The record's bytes become the alpha plane, and the picture has no pixel store.
      picture = CreateImage(r.width, r.height, 0, 14, nullptr, store);
      break;
    default:
      return nullptr;
  }
  if (!picture) {
    *damaged = true;
    return nullptr;
  }
  picture->SetName(r.name);
  return picture;
}

// Records are numbered on across the data files, and links use these numbers. On failure the
// stores finished so far stay in the caller's array, for the caller to release, and *count is not
// set.
bool CImagePack::ReadDataFiles(int32_t dataFiles, ImageRecordHeader* descriptors, CImageBuffer** stores,
                               int32_t capacity, int32_t* count, bool nameFolder, PackFailure* failure) {
  std::vector<uint8_t> scratch(PACK_JPEG_LIMIT);
  std::unique_ptr<CJpegReader> reader(CJpegReader::Create());
  if (!reader) {
    *failure = {"Out of memory!", 255};
    return false;
  }
  int32_t i = 0;
  for (int32_t d = 0; d < dataFiles; ++d) {
    const std::string path = DataPath(d);
    File f(SelvoOpenFile(path, "rb"));
    if (!f) {
      *failure = {"Cannot open file " + (nameFolder ? m_folder : path), 255};
      return false;
    }
    std::fseek(f.get(), 0, SEEK_END);
    const int64_t length = std::ftell(f.get());
    std::fseek(f.get(), 0, SEEK_SET);
    const PackFailure damaged{path + " is damaged!", 255};
    int64_t consumed = 0;
    while (consumed < length) {
      ImageRecordHeader h{};
      uint16_t width, height;
      // The capacity test keeps data files with more records than expected from running past the
      // two arrays.
      if (i >= capacity || !ReadRecordHeader(f.get(), &h, &width, &height) || width > 32767 || height > 32767) {
        *failure = damaged;
        return false;
      }
      const int64_t n = int64_t{width} * height;
      int64_t payload;
      // An odd number of pixels is followed by one pad byte: 5 by 3 pixels in 24 bits take 30 + 45
      // + 1 = 76 bytes. For JPEG records the stream size decides instead.
      int64_t pad = n & 1;
      CImageBuffer* store = nullptr;
      if (h.kind == 22 || h.kind == 23) {
        uint32_t size;
        if (!ReadU32(f.get(), &size)) {
          *failure = damaged;
          return false;
        }
        // scratch has PACK_JPEG_LIMIT bytes, so a larger size must be refused before the read.
        if (size > static_cast<uint32_t>(PACK_JPEG_LIMIT)) {
          *failure = {"Jpeg data too big!", 100};
          return false;
        }
        payload = 4 + int64_t{size};
        pad = size & 1;
        if (consumed + 30 + payload > length || !ReadBytes(f.get(), scratch.data(), static_cast<int32_t>(size))) {
          *failure = damaged;
          return false;
        }
        for (uint32_t k = 0; k < size; ++k) scratch[k] ^= filekeys::PACK_RECORD_JPEG;
        store = CreateImageBuffer(ColourStoreSize(width, height), nullptr);
        // Lines that damaged data leaves out stay black.
        if (store) std::memset(store->data, 0, static_cast<size_t>(store->size));
        if (!store ||
            !DecodeJpegToBgr(reader.get(), scratch.data(), static_cast<int32_t>(size), width, height, store->data)) {
          // The store has no holder yet, so it is deleted directly instead of being released.
          delete store;
          *failure = damaged;
          return false;
        }
        // Once decoded, the record counts as a plain 24-bit one: 22 becomes 0, and 23 becomes 2,
        // which links to an alpha plane.
        h.kind = h.kind == 22 ? 0 : 2;
      } else {
        uint16_t offset = 0;
        int64_t storeSize, readSize;
        if (h.kind >= 16 && h.kind <= 20) {
          // The paletted store: the offset of the index bytes, the palette
          // behind it, then the indices.
          if (!ReadU16(f.get(), &offset) || offset < 2) {
            *failure = damaged;
            return false;
          }
          // The offset includes its own two bytes, which are already read. For 5 by 3 pixels and
          // offset 770 the payload is 785, the rest to read 783 and the store 15 + 5 + 1 + 770 =
          // 791, the same as PalettedStoreSize gives.
          payload = n + offset;
          readSize = n + offset - 2;
          storeSize = n + width + 1 + offset;
        } else if (h.kind <= 11 || h.kind == 13) {
          payload = readSize = n * 3;
          storeSize = ColourStoreSize(width, height);
        } else {
          payload = readSize = n;
          storeSize = PlaneStoreSize(width, height);
        }
        // Tested before the allocation, so a damaged header cannot claim more data than the file
        // has left.
        if (consumed + 30 + payload > length || storeSize < 0 || storeSize > INT32_MAX) {
          *failure = damaged;
          return false;
        }
        store = CreateImageBuffer(static_cast<int32_t>(storeSize), nullptr);
        // The offset was taken from the file above and is put back in front, so the other bytes go
        // in behind it.
        const size_t skip = offset ? 2 : 0;
        if (store && offset) {
          store->data[0] = static_cast<uint8_t>(offset);
          store->data[1] = static_cast<uint8_t>(offset >> 8);
        }
        if (!store || !ReadBytes(f.get(), store->data + skip, static_cast<int32_t>(readSize))) {
          delete store;
          *failure = damaged;
          return false;
        }
      }
      // The result is ignored because the pad after the last record may be absent; consumed then
      // passes length and the loop ends.
      if (pad) std::fgetc(f.get());
      // This is the hold of the store array, separate from those the pictures take later.
      store->AddRef();
      descriptors[i] = h;
      stores[i] = store;
      ++i;
      consumed += 30 + payload + pad;
    }
  }
  *count = i;
  return true;
}

int CImagePack::LoadRange(const char* folder, int32_t first, int32_t last) {
  PackFailure failure;
  const int result = TryLoadRange(folder, first, last, &failure);
  if (result < 0) ExitWithAlert(failure.message.empty() ? nullptr : failure.message.c_str(), failure.exitCode);
  return result;
}

// Replaces the slots from first to last inclusive. The old pictures are unloaded before the data
// files are read, so a failure there leaves the range empty.
int CImagePack::TryLoadRange(const char* folder, int32_t first, int32_t last, PackFailure* failure) {
  if (first < 0 || first > m_imageSlotCount) return 0;
  m_hasFolder = folder != nullptr;
  m_folder = folder ? folder : "";
  int32_t dataFiles = 0, records = 0;
  if (!ReadIndex(&dataFiles, &records) || records == 0) {
    *failure = {IndexPath(), 255};
    return -1;
  }
  // A last below first stands for as many slots as the index has records: first 10 with 30 records
  // gives 40, which is then cut to the last slot before the dynamic ones.
  if (last < first) last = first + records;
  if (last >= m_imageSlotCount) last = m_imageSlotCount - 1;
  UnloadRange(first, last);

  CArray<int32_t> empty;
  // Collected after UnloadRange, so that the places it cleared can be used again.
  for (int32_t i = 0; i < GetRecordStoreCount(); ++i) {
    if (!m_recordStores[i]) empty.Add(i);
  }
  std::vector<ImageRecordHeader> descriptors(static_cast<size_t>(records), ImageRecordHeader{});
  std::vector<CImageBuffer*> stores(static_cast<size_t>(records), nullptr);
  int32_t count = 0;
  auto releaseAll = [&stores]() {
    for (CImageBuffer*& s : stores) ReleaseImageBuffer(s);
  };
  if (!ReadDataFiles(dataFiles, descriptors.data(), stores.data(), records, &count, true, failure)) {
    releaseAll();
    return -1;
  }
  std::vector<bool> used(static_cast<size_t>(records), false);
  std::vector<CImage*> made;
  int32_t marked = 0;
  // A store counts once even when several pictures link to it, so marked is the number of record
  // places needed.
  auto mark = [&used, &marked](int32_t r) {
    if (!used[r]) ++marked;
    used[r] = true;
  };
  for (int32_t r = 0; r < count && first + static_cast<int32_t>(made.size()) <= last; ++r) {
    bool damaged = false;
    CImage* picture = MakePicture(descriptors[r], stores[r], stores.data(), count, &damaged);
    if (picture) {
      made.push_back(picture);
      mark(r);
      const int kind = descriptors[r].kind;
      if (kind == 2 || kind == 12 || kind == 20) mark(descriptors[r].link);
    }
    if (damaged || marked > empty.GetCount()) {
      // A damaged folder, or one that needs more store places than are free.
      for (CImage* p : made) delete p;
      releaseAll();
      *failure = {DataPath(0) + " is damaged!", 255};
      return -1;
    }
  }
  int32_t slot = first;
  for (CImage* p : made) m_imageSlots[slot++] = p;
  int32_t k = 0;
  for (int32_t r = 0; r < count; ++r) {
    if (used[r]) {
      // The hold moves to the pack together with the pointer, without another AddRef. The test of
      // marked above keeps k within the empty places.
      m_recordStores[empty[k++]] = stores[r];
    } else {
      ReleaseImageBuffer(stores[r]);
    }
  }
  return 1;
}

void CImagePack::UnloadRange(int32_t first, int32_t last) {
  const int32_t slots = m_imageSlotCount + m_dynamicCount;
  if (first < 0) first = 0;
  if (last >= slots) last = slots - 1;
  for (int32_t slot = first; slot <= last; ++slot) {
    CImage* picture = m_imageSlots[slot];
    if (!picture) continue;
    for (CImageBuffer* store : {picture->pixels, picture->alpha}) {
      // Two holds are the pack's and this picture's. A plane shared by two pictures has 3: the
      // first unload leaves it in place, and the second finds 2 and clears it.
      if (!store || store->refcount > 2) continue;
      for (int32_t i = 0; i < GetRecordStoreCount(); ++i) {
        if (m_recordStores[i] == store) {
          m_recordStores[i] = nullptr;
          // The picture still has its own hold, so the store lives until the delete below.
          ReleaseImageBuffer(store);
        }
      }
    }
    delete picture;
    m_imageSlots[slot] = nullptr;
  }
}

// Dynamic pictures can be reached here too, at m_imageSlotCount plus their number.
CImage* CImagePack::GetImage(int32_t slot) const {
  if (!m_imageSlots || slot < 0 || slot >= m_imageSlotCount + m_dynamicCount) return nullptr;
  return m_imageSlots[slot];
}

// The slot at end is not searched, and an end with bit 15 set, such as -1, stands for all slots.
// SetName keeps 19 characters, so a longer name is not found.
int32_t CImagePack::FindImage(const char* name, int32_t first, int32_t end) const {
  const int32_t slots = m_imageSlotCount + m_dynamicCount;
  if (end & 0x8000 || end > slots) end = slots;
  for (int32_t slot = first < 0 ? 0 : first; slot < end; ++slot) {
    const CImage* picture = m_imageSlots[slot];
    if (picture && std::strcmp(picture->name, name) == 0) return slot;
  }
  return -1;
}

// Bit 15 in slot asks for the first empty place; otherwise the picture in that place is replaced.
// Returns the place used, or -1.
int32_t CImagePack::CreateDynamicImage(int16_t width, int16_t height, int32_t key, uint8_t format,
                                       CImageBuffer* pixels, CImageBuffer* alpha, int32_t slot) {
  if (static_cast<int16_t>(slot) >= m_dynamicCount) return -1;
  if (slot & 0x8000) {
    slot = -1;
    for (int32_t d = 0; d < m_dynamicCount && slot < 0; ++d) {
      if (!m_imageSlots[m_imageSlotCount + d]) slot = d;
    }
    if (slot < 0) return -1;
  }
  if (slot < 0) return -1;
  // The old picture goes even if creating the new one then fails. Stores passed in need a holder
  // besides that picture, or they would be freed here.
  FreeDynamicImage(slot);
  CImage* picture = CreateImage(width, height, key, format, pixels, alpha);
  if (!picture) return -1;
  m_imageSlots[m_imageSlotCount + slot] = picture;
  return slot;
}

CImage* CImagePack::GetDynamicImage(int32_t slot) const {
  if (slot < 0 || slot >= m_dynamicCount) return nullptr;
  return m_imageSlots[m_imageSlotCount + slot];
}

// Gives back only this picture's holds, so a store shared with others remains.
void CImagePack::FreeDynamicImage(int32_t slot) {
  if (slot < 0 || slot >= m_dynamicCount) return;
  delete m_imageSlots[m_imageSlotCount + slot];
  m_imageSlots[m_imageSlotCount + slot] = nullptr;
}

void CImagePack::FreeAllDynamicImages() {
  for (int32_t d = 0; d < m_dynamicCount; ++d) FreeDynamicImage(d);
}

// Drops the pictures' holds and then the pack's own, which frees the stores that have no other
// holder. The counts are cleared last because the loops need them, and the null arrays let a
// second call pass.
void CImagePack::Destroy() {
  if (m_imageSlots) {
    for (int32_t i = 0; i < m_imageSlotCount + m_dynamicCount; ++i) delete m_imageSlots[i];
  }
  if (m_recordStores) {
    for (int32_t i = 0; i < GetRecordStoreCount(); ++i) ReleaseImageBuffer(m_recordStores[i]);
  }
  delete[] m_imageSlots;
  delete[] m_recordStores;
  m_imageSlots = nullptr;
  m_recordStores = nullptr;
  m_recordCapacity = m_imageSlotCount = m_dynamicCount = 0;
}
