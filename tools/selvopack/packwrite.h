// Writers of the bonus program's picture files: image pack folders
// ("bmst.bin" and "bmdt%d.bin") and the single pictures of data files (TGA,
// JPM and self-keyed JPEG streams).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One pack record. data is the payload as the program keeps it: 24-bit
// blue, green, red pixels (kinds 0 to 11 and 13), one byte per pixel
// (12, 14, 15, 21, 24 and above), the paletted store from its offset word
// on (16 to 20), or a plain JPEG stream (22, 23), which the writer scrambles.
struct PackRecord {
  int kind = 0;
  int width = 0, height = 0;
  uint32_t link = 0;
  std::string name;
  std::vector<uint8_t> data;
};

// The record's bytes in a data file: header, payload and pad byte.
std::vector<uint8_t> EncodePackRecord(const PackRecord& record);
// Writes the folder's index and data files, starting a new data file once
// one holds recordsPerFile records (0: all in one). False with the reason.
bool WriteImagePack(const std::string& folder, const std::vector<PackRecord>& records, int recordsPerFile,
                    std::string* error);

// A TGA file from rows top first: 32 bits (blue, green, red, alpha; stored
// bottom row first), 24 bits (blue, green, red) or 8 bits (grey).
std::vector<uint8_t> MakeTga(int width, int height, int bits, const uint8_t* rows);
// A JPM file: the JPEG colour stream scrambled from the start value, and
// the transparency plane (width x height bytes, top row first).
std::vector<uint8_t> MakeJpm(int width, int height, const std::vector<uint8_t>& jpeg,
                             const std::vector<uint8_t>& transparency, uint8_t start);
// A JPEG stream stored with the self-keyed scramble of the data streams.
std::vector<uint8_t> MakeSelfKeyedJpeg(const std::vector<uint8_t>& jpeg);
// "Data%d.dat" of the folder, written whole through a temporary file.
bool WriteDataFile(const std::string& folder, int number, const std::vector<uint8_t>& bytes);
