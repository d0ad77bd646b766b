/*
 * Turns TGA files into the loops and cels of a TEX resource. CollectTgaPictures walks loop and cel
 * numbers upward, asks TgaSourceNames for the paths to try and passes each existing file to
 * ReadTgaFile, which loads the bytes for ReadTga to decode. Once at least one picture is found, it
 * looks for an ini description and fills in the cels' modes and offsets. Pictures come first
 * because the resource number, which the ini lookup needs, may have to be taken from the first
 * file found.
 */
#include "kivlib/platform/textga.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/tex.h"

namespace {

constexpr size_t TGA_HEADER = 18;
constexpr int32_t MAX_TGA_LOOPS = 100;
constexpr int32_t MAX_TGA_CELS = 100;
constexpr int64_t MAX_TGA_BYTES = 256LL << 20;

// Where the last path component of a name begins.
size_t LastComponent(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the extension's dot in the last component, or npos.
size_t ExtensionDot(const std::string& path) {
  // A dot in a directory name does not count: "art.v2\pic" has no extension.
  size_t dot = path.find_last_of('.');
  return dot == std::string::npos || dot < LastComponent(path) ? std::string::npos : dot;
}

// Drops every "-l..." part of the last component, each up to the extension,
// when the first "-l" of the whole path lies in that component.
std::string WithoutLoopParts(std::string name) {
  // In "art\7-l1c2.tga" the component starts at 4 and the match is at 5; erasing the five
  // characters before the dot leaves "art\7.tga". A "-l" in a directory name leaves the whole path
  // untouched.
  const size_t component = LastComponent(name);
  size_t first = name.find("-l");
  if (first == std::string::npos || first < component) return name;
  for (size_t at = name.find("-l", component); at != std::string::npos; at = name.find("-l", at)) {
    size_t dot = ExtensionDot(name);
    size_t end = dot == std::string::npos || dot < at ? name.size() : dot;
    name.erase(at, end - at);
  }
  return name;
}

bool IsDescription(const std::string& path) {
  if (!FileExists(path.c_str())) return false;
  IniFile ini(path.c_str(), "exists");
  // A missing or zero "exists" value rejects the file, so the caller moves on to its next
  // candidate.
  return ini.GetInt("exists", 0) != 0;
}

}  // namespace

bool ReadTga(const uint8_t* data, size_t size, TgaImage& out) {
  // Emptied before any check, so a failed read never leaves an earlier picture behind.
  out = TgaImage{};
  if (!data || size < TGA_HEADER) return false;
  const size_t idLength = data[0];
  const int imageType = data[2];
  const int32_t width = tex::ReadI16(data + 12);
  const int32_t height = tex::ReadI16(data + 14);
  const int bits = data[16];
  const bool topFirst = (data[17] & 0x20) != 0;
  if (imageType != 2 || (bits != 24 && bits != 32) || width <= 0 || height <= 0) return false;
  const size_t bytesPerPixel = static_cast<size_t>(bits / 8);
  const size_t start = TGA_HEADER + idLength;
  const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel;
  // The order matters: size - start is unsigned and would wrap if the data ended before start.
  // Bytes beyond the needed ones are ignored.
  if (size < start || size - start < needed) return false;

  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* src = data + start + static_cast<size_t>(row) * static_cast<size_t>(width) * bytesPerPixel;
    // Rows end up top first either way: in a bottom-first file of height 3, stored row 0 goes to y
    // = 2.
    const int32_t y = topFirst ? row : height - 1 - row;
    uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x, src += bytesPerPixel) {
      // Stored blue, green, red (and alpha); kept as red, green, blue, alpha.
      uint32_t alpha = bytesPerPixel == 4 ? src[3] : 255u;
      // Stored bytes 10 20 30 (hex) in a 24-bit file become the word 0xFF102030.
      dst[x] = static_cast<uint32_t>(src[2]) | static_cast<uint32_t>(src[1]) << 8 |
               static_cast<uint32_t>(src[0]) << 16 | alpha << 24;
    }
  }
  return true;
}

bool ReadTgaFile(const char* path, TgaImage& out) {
  out = TgaImage{};
  FILE* file = FileOpen(path, "rb");
  if (!file) return false;
  const int64_t length = GetOpenFileLength(file);
  std::vector<uint8_t> bytes;
  // The length is bounded before the buffer is sized from it; an empty file fails here as well.
  bool ok = length > 0 && length <= MAX_TGA_BYTES;
  if (ok) {
    bytes.resize(static_cast<size_t>(length));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!ok) Assert("fread(buf, 1, len, inFile) == len", __FILE__, __LINE__);
  }
  FileClose(file);
  return ok && ReadTga(bytes.data(), bytes.size(), out);
}

void TgaSourceNames(const std::string& name, int32_t number, int32_t loop, int32_t cel, std::string& first,
                    std::string& second) {
  const std::string tag = "-l" + std::to_string(loop) + "c" + std::to_string(cel);
  second.clear();
  if (!name.empty()) {
    const std::string base = WithoutLoopParts(name);
    const size_t dot = ExtensionDot(base);
    // The tag goes before the extension: "art\7.tga" with loop 1, cel 2 gives "art\7-l1c2.tga".
    // Only loop 0, cel 0 may also use the untagged name, so a single picture needs no tag.
    first = dot == std::string::npos ? base + tag : base.substr(0, dot) + tag + base.substr(dot);
    if (loop == 0 && cel == 0) second = base;
  } else {
    first = "debug\\" + std::to_string(number) + tag + ".tga";
    if (loop == 0 && cel == 0) second = "debug\\" + std::to_string(number) + ".tga";
  }
  NormalizePath(first);
  NormalizePath(second);
}

bool CollectTgaPictures(const std::string& name, int32_t& number, TgaLoops& loops) {
  loops.clear();
  if (name.empty() && number == 0) return false;
  std::string found;  // the first picture found, for the resource's number
  auto read = [&](int32_t l, int32_t c, TgaImage& image) {
    std::string first, second;
    TgaSourceNames(name, number, l, c, first, second);
    for (const std::string* path : {&first, &second}) {
      if (path->empty() || !FileExists(path->c_str())) continue;
      // A file that exists but cannot be decoded counts as missing, and the second name still gets
      // its turn.
      if (!ReadTgaFile(path->c_str(), image)) continue;
      if (found.empty()) found = *path;
      return true;
    }
    return false;
  };

  for (int32_t l = 0; l < MAX_TGA_LOOPS; ++l) {
    std::vector<TgaCel> cels;
    for (int32_t c = 0; c < MAX_TGA_CELS; ++c) {
      TgaCel cel;
      // A gap ends the list: with cels 0, 1 and 3 present, only 0 and 1 are taken. A loop without
      // cel 0 ends the loops likewise.
      if (!read(l, c, cel.image)) break;
      cels.push_back(std::move(cel));
    }
    if (cels.empty()) break;
    loops.push_back(std::move(cels));
  }
  if (loops.empty()) return false;
  // atoi stops at the first non-digit, so "120-l0c0.tga" gives 120. A name without leading digits
  // leaves 0, which skips the "debug" candidates below.
  if (!name.empty() && number == 0) number = std::atoi(found.c_str() + LastComponent(found));

  // The description: the first candidate that exists and says so.
  std::vector<std::string> candidates;
  if (!name.empty()) {
    std::string base = WithoutLoopParts(name);
    size_t dot = ExtensionDot(base);
    // For "art\120.tga" the order is "art\120.ini", "art\TEX.ini", "debug\120.ini",
    // "debug\TEX.ini"; the picture's own file wins over the shared one.
    candidates.push_back((dot == std::string::npos ? base : base.substr(0, dot)) + ".ini");
    candidates.push_back(base.substr(0, LastComponent(base)) + "TEX.ini");
  }
  if (number != 0) {
    candidates.push_back("debug\\" + std::to_string(number) + ".ini");
    candidates.push_back("debug\\TEX.ini");
  }
  for (const std::string& path : candidates) {
    if (!IsDescription(path)) continue;
    IniFile ini(path.c_str(), std::to_string(number).c_str());
    char key[64];
    for (size_t l = 0; l < loops.size(); ++l) {
      for (size_t c = 0; c < loops[l].size(); ++c) {
        TgaCel& cel = loops[l][c];
        std::snprintf(key, sizeof key, "l%zuc%zu-mode", l, c);
        cel.mode = ini.GetInt(key, 4);
        std::snprintf(key, sizeof key, "l%zuc%zu-x", l, c);
        cel.x = ini.GetInt(key, 0);
        std::snprintf(key, sizeof key, "l%zuc%zu-y", l, c);
        cel.y = ini.GetInt(key, 0);
      }
    }
    break;
  }
  // A description is optional: without one the cels keep mode 4 and offsets 0.
  return true;
}
