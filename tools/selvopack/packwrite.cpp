/*
 * Serialises pictures into byte vectors with little-endian fields and puts finished files on disk.
 * For a pack, the records are first encoded and spread over the data files in memory; then the
 * data files are written, and the index, which holds just the two counts, goes last, so a failed
 * data file stops the run before a new index appears. The single-picture makers return their bytes
 * and leave the writing to the caller.
 */
#include "tools/selvopack/packwrite.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "tools/common/filewrite.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The error code is dropped: a folder that could not be made shows up as a failed write right
// after.
void MakeFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
}

}  // namespace

// The header takes 30 bytes: three 16-bit fields, the 32-bit link and 20 bytes of name.
std::vector<uint8_t> EncodePackRecord(const PackRecord& r) {
  std::vector<uint8_t> out;
  Put16(out, static_cast<uint32_t>(r.kind));
  Put16(out, static_cast<uint32_t>(r.width));
  Put16(out, static_cast<uint32_t>(r.height));
  Put32(out, r.link);
  char name[20] = {};
  // Copies at most 19 characters into the zeroed array, so the stored name ends in a zero byte.
  std::strncpy(name, r.name.c_str(), 19);
  out.insert(out.end(), name, name + 20);
  size_t padFor;
  if (r.kind == 22 || r.kind == 23) {
    Put32(out, static_cast<uint32_t>(r.data.size()));
    for (uint8_t b : r.data) out.push_back(b ^ filekeys::PACK_RECORD_JPEG);
    padFor = r.data.size();
  } else {
    out.insert(out.end(), r.data.begin(), r.data.end());
    // Padding goes by the pixel count here: 3 x 3 colour pixels are 27 bytes, and the count 9 is
    // odd, so one zero byte follows.
    padFor = static_cast<size_t>(r.width) * r.height;
  }
  if (padFor & 1) out.push_back(0);
  return out;
}

bool WriteImagePack(const std::string& folder, const std::vector<PackRecord>& records, int recordsPerFile,
                    std::string* error) {
  if (records.size() > 0xFFFF) {
    *error = "a pack holds at most 65535 records";
    return false;
  }
  std::vector<std::vector<uint8_t>> files(1);
  int inFile = 0;
  for (const PackRecord& r : records) {
    // A new file is opened only when another record is waiting, so none is left empty at the end:
    // five records at two per file give 2, 2 and 1.
    if (recordsPerFile > 0 && inFile == recordsPerFile) {
      files.emplace_back();
      inFile = 0;
    }
    const std::vector<uint8_t> bytes = EncodePackRecord(r);
    files.back().insert(files.back().end(), bytes.begin(), bytes.end());
    ++inFile;
  }
  MakeFolder(folder);
  std::vector<uint8_t> index;
  Put16(index, static_cast<uint32_t>(files.size()));
  Put16(index, static_cast<uint32_t>(records.size()));
  for (size_t d = 0; d < files.size(); ++d) {
    if (!WriteFileAtomically(folder + "/bmdt" + std::to_string(d) + ".bin", files[d])) {
      *error = "cannot write the data files in " + folder;
      return false;
    }
  }
  if (!WriteFileAtomically(folder + "/bmst.bin", index)) {
    *error = "cannot write " + folder + "/bmst.bin";
    return false;
  }
  return true;
}

std::vector<uint8_t> MakeTga(int width, int height, int bits, const uint8_t* rows) {
  std::vector<uint8_t> out(18, 0);
  out[2] = bits == 8 ? 3 : 2;
  out[12] = static_cast<uint8_t>(width);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height);
  out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = static_cast<uint8_t>(bits);
  const size_t stride = static_cast<size_t>(width) * (bits / 8);
  for (int row = 0; row < height; ++row) {
    // With height 3, 32-bit rows go out as 2, 1, 0 and the others as 0, 1, 2.
    const int from = bits == 32 ? height - 1 - row : row;
    out.insert(out.end(), rows + from * stride, rows + (from + 1) * stride);
  }
  return out;
}

std::vector<uint8_t> MakeJpm(int width, int height, const std::vector<uint8_t>& jpeg,
                             const std::vector<uint8_t>& transparency, uint8_t start) {
  std::vector<uint8_t> out = {'J', 'P', 'M', 0};
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  // Offsets of the two parts: the stream follows the 20-byte header, and a stream of 100 bytes
  // puts the plane at 120.
  Put32(out, 20);
  Put32(out, static_cast<uint32_t>(20 + jpeg.size()));
  const size_t at = out.size();
  out.insert(out.end(), jpeg.begin(), jpeg.end());
  UnscrambleBuffer(out.data() + at, static_cast<int32_t>(jpeg.size()), start);
  out.insert(out.end(), transparency.begin(), transparency.end());
  return out;
}

std::vector<uint8_t> MakeSelfKeyedJpeg(const std::vector<uint8_t>& jpeg) {
  std::vector<uint8_t> out(jpeg.size());
  if (jpeg.empty()) return out;
  // The reader's key starts as the complement of the stored first byte, so
  // that byte reads as 0xFF whatever it is; vary it with the stream.
  uint8_t key = static_cast<uint8_t>(0x35 + jpeg.size());
  // For 100 bytes the key is 0x99 and 0x66 is stored; the reader complements 0x66 to 0x99, and the
  // two combine to 0xFF, the first byte of a JPEG stream.
  out[0] = static_cast<uint8_t>(~key);
  key = filekeys::NextDataStreamKey(key);
  for (size_t i = 1; i < jpeg.size(); ++i) {
    out[i] = jpeg[i] ^ key;
    key = filekeys::NextDataStreamKey(key);
  }
  return out;
}

bool WriteDataFile(const std::string& folder, int number, const std::vector<uint8_t>& bytes) {
  MakeFolder(folder);
  return WriteFileAtomically(folder + "/Data" + std::to_string(number) + ".dat", bytes);
}
