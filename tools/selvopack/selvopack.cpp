// selvo-pack: makes and reads the bonus program's image packs.
//
//   selvo-pack build MANIFEST OUT_FOLDER   pack the PNG pictures a manifest names
//   selvo-pack list FOLDER                 record, kind, size, name and slot of each record
//   selvo-pack extract FOLDER SLOT OUT.png the picture in a slot, as PNG
//   selvo-pack file tga|jpm|jpeg IN.png OUT  a single picture as a data file
//
// A manifest line is "KIND FILE.png [LINK]" ('#' starts a comment; files are
// found beside the manifest; the picture's name is the file's name without
// ".png"). Kinds: 0 and 1 (24-bit colour; LINK is the key colour), 2 (colour
// with a transparency plane), 12 (grey with a plane), 14 (a plane only),
// 16 to 20 (paletted, at most 256 colours; 20 with a plane), 22 and 23
// (JPEG colour; 23 with a plane). Without LINK, a picture that needs a
// plane gets one from its PNG's alpha, written as the record after it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "tools/common/filewrite.h"
#include "tools/common/pngwrite.h"
#include "tools/selvopack/jpegcodec.h"
#include "tools/selvopack/packwrite.h"
#include "tools/selvopack/pngread.h"

namespace {

// Returns the exit code for a wrong command line, 2, so that callers can return it directly; work
// that fails gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: selvo-pack build MANIFEST OUT_FOLDER\n"
               "       selvo-pack list FOLDER\n"
               "       selvo-pack extract FOLDER SLOT OUT.png\n"
               "       selvo-pack file tga|jpm|jpeg IN.png OUT\n");
  return 2;
}

// Kinds whose link leads to a transparency plane; Build adds that plane itself when the manifest
// gives no link.
bool NeedsPlane(int kind) { return kind == 2 || kind == 12 || kind == 20 || kind == 23; }

// A plane is the reverse of PNG alpha: opaque 255 becomes 0 and fully clear 0 becomes 255.
std::vector<uint8_t> Transparency(const RgbaPicture& p) {
  std::vector<uint8_t> plane(static_cast<size_t>(p.width) * p.height);
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<uint8_t>(255 - p.pixels[4 * i + 3]);
  return plane;
}

// The payload of one manifest picture; false with the reason.
bool Payload(int kind, const RgbaPicture& p, std::vector<uint8_t>* data, std::string* error) {
  const size_t n = static_cast<size_t>(p.width) * p.height;
  const uint8_t* px = p.pixels.data();
  if (kind == 22 || kind == 23) {
    std::vector<uint8_t> rgb(n * 3);
    // Copies red, green and blue and leaves the fourth byte, alpha, behind.
    for (size_t i = 0; i < n; ++i) std::memcpy(&rgb[3 * i], px + 4 * i, 3);
    *data = EncodeJpeg(rgb.data(), p.width, p.height, 3);
    if (data->empty() || data->size() > static_cast<size_t>(PACK_JPEG_LIMIT)) {
      *error = "the picture does not make a JPEG stream of at most 1 MiB";
      return false;
    }
  } else if (kind == 0 || kind == 1 || kind == 2) {
    // The pack keeps blue first, so red and blue change places on the way from the PNG.
    data->resize(n * 3);
    for (size_t i = 0; i < n; ++i) {
      (*data)[3 * i] = px[4 * i + 2];
      (*data)[3 * i + 1] = px[4 * i + 1];
      (*data)[3 * i + 2] = px[4 * i];
    }
  } else if (kind == 12) {
    data->resize(n);
    // The weights 77, 150 and 29 add up to 256, so the shift by 8 keeps the result within a byte:
    // white gives 255 * 256 >> 8 = 255.
    for (size_t i = 0; i < n; ++i) {
      (*data)[i] = static_cast<uint8_t>((px[4 * i] * 77 + px[4 * i + 1] * 150 + px[4 * i + 2] * 29) >> 8);
    }
  } else if (kind == 14) {
    *data = Transparency(p);
  } else if (kind >= 16 && kind <= 20) {
    std::map<uint32_t, uint8_t> colours;
    // The store opens with the 16-bit offset of the pixels, 770: the word itself and 256 entries
    // of three bytes. The table keeps this length however few colours are used, and unused entries
    // stay black.
    data->assign(2 + 768, 0);
    (*data)[0] = 770 & 0xFF;
    (*data)[1] = 770 >> 8;
    for (size_t i = 0; i < n; ++i) {
      // Alpha is left out of the key, so pixels that differ only in alpha share one entry.
      const uint32_t c = px[4 * i] << 16 | px[4 * i + 1] << 8 | px[4 * i + 2];
      auto it = colours.find(c);
      if (it == colours.end()) {
        // Colours get indices in order of first appearance, 0 to 255. The 257th distinct colour
        // fails here, before its index could overflow a byte.
        if (colours.size() == 256) {
          *error = "more than 256 colours for a paletted picture";
          return false;
        }
        const uint8_t index = static_cast<uint8_t>(colours.size());
        it = colours.emplace(c, index).first;
        (*data)[2 + 3 * index] = static_cast<uint8_t>(c);
        (*data)[3 + 3 * index] = static_cast<uint8_t>(c >> 8);
        (*data)[4 + 3 * index] = static_cast<uint8_t>(c >> 16);
      }
      data->push_back(it->second);
    }
  } else {
    *error = "kind " + std::to_string(kind) + " is not made from pictures";
    return false;
  }
  return true;
}

int Build(const std::string& manifestPath, const std::string& outFolder) {
  std::ifstream manifest(manifestPath);
  if (!manifest) {
    std::fprintf(stderr, "selvo-pack: cannot read %s\n", manifestPath.c_str());
    return 1;
  }
  // Keeps the slash, so that a file name can be appended directly: "art/list.txt" gives "art/".
  // Without a slash the base is empty and files are found in the current folder.
  const size_t slash = manifestPath.find_last_of('/');
  const std::string base = slash == std::string::npos ? "" : manifestPath.substr(0, slash + 1);
  std::vector<PackRecord> records;
  std::string line;
  for (int lineNumber = 1; std::getline(manifest, line); ++lineNumber) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    int kind;
    std::string file, linkText;
    // A line that does not start with a number, such as a blank or comment line, is skipped
    // without a message.
    if (!(in >> kind)) continue;
    std::string error;
    in >> file >> linkText;
    // When there is no slash, npos + 1 wraps round to 0 and the whole text is the name.
    std::string name = file.substr(file.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    RgbaPicture picture;
    // From here on error carries the first problem found; each later step runs only while it is
    // empty, and one report below serves them all.
    if (file.empty()) {
      error = "no picture named";
    } else if (name.size() > 19) {
      // EncodePackRecord would cut a longer name short, so it is refused here.
      error = "the name " + name + " is longer than 19 characters";
    } else if (ReadPngRgba(base + file, &picture, &error) && (picture.width > 32767 || picture.height > 32767)) {
      // This is for a picture that was read but is too large; when reading fails, ReadPngRgba has
      // filled error itself.
      error = "the picture is larger than 32767 pixels";
    }
    PackRecord record{kind, picture.width, picture.height, 0, name, {}};
    // The result can be ignored because Payload sets error whenever it returns false.
    if (error.empty()) Payload(kind, picture, &record.data, &error);
    if (error.empty() && !linkText.empty()) {
      char* end = nullptr;
      // Base 0 takes decimal, 0x and octal forms. end stops at the first character that does not
      // fit, so "12x" is rejected by the next line.
      record.link = static_cast<uint32_t>(std::strtoul(linkText.c_str(), &end, 0));
      if (*end) error = "the link " + linkText + " is not a number";
    }
    if (!error.empty()) {
      std::fprintf(stderr, "selvo-pack: %s:%d: %s\n", manifestPath.c_str(), lineNumber, error.c_str());
      return 1;
    }
    const bool ownPlane = NeedsPlane(kind) && linkText.empty();
    // The picture is about to take index records.size(), so its plane lands one further: with
    // three records present, the picture becomes 3 and its link 4. The two pushes below must stay
    // together and in this order.
    if (ownPlane) record.link = static_cast<uint32_t>(records.size() + 1);
    records.push_back(record);
    if (ownPlane) records.push_back(PackRecord{15, picture.width, picture.height, 0, name, Transparency(picture)});
  }
  std::string error;
  // Nothing has been written up to here, so a bad manifest line leaves an existing pack as it was.
  // The 0 puts all records in one data file.
  if (!WriteImagePack(outFolder, records, 0, &error)) {
    std::fprintf(stderr, "selvo-pack: %s\n", error.c_str());
    return 1;
  }
  std::printf("%zu records in %s\n", records.size(), outFolder.c_str());
  return 0;
}

// ok tells whether the file could be opened, which sets a missing file apart from an empty one;
// both give an empty vector.
std::vector<uint8_t> ReadWhole(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes from the last byte down, so the first ends up lowest: the bytes 2 and 3 give 3 * 256 + 2 =
// 770. bytes may be at most 4.
uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Walks the records as the program's reader does, without decoding.
int List(const std::string& folder) {
  bool ok;
  const std::vector<uint8_t> index = ReadWhole(folder + "/bmst.bin", &ok);
  if (!ok || index.size() < 4) {
    std::fprintf(stderr, "selvo-pack: %s/bmst.bin not found\n", folder.c_str());
    return 1;
  }
  const uint32_t files = Le(index.data(), 2), total = Le(index.data() + 2, 2);
  std::printf("%u data files, %u records\nrecord kind  size        name                 slot\n", files, total);
  // Both counters run on across the data files. record counts every record, slot only those that
  // count as pictures.
  int record = 0, slot = 0;
  for (uint32_t d = 0; d < files; ++d) {
    const std::string path = folder + "/bmdt" + std::to_string(d) + ".bin";
    const std::vector<uint8_t> data = ReadWhole(path, &ok);
    size_t at = 0;
    while (ok && at < data.size()) {
      if (data.size() - at < 34) {
        std::fprintf(stderr, "selvo-pack: %s is damaged at byte %zu\n", path.c_str(), at);
        return 1;
      }
      const uint8_t* h = data.data() + at;
      const int kind = h[0];
      const uint32_t width = Le(h + 2, 2), height = Le(h + 4, 2);
      const uint64_t n = uint64_t{width} * height;
      char name[20] = {};
      // Takes 19 of the 20 bytes, so the text ends in a zero even when the file's name field does
      // not.
      std::memcpy(name, h + 10, 19);
      // The plain case: three bytes a pixel for colour kinds and one for the rest, with a pad byte
      // after an odd pixel count. JPEG and paletted records correct this below.
      uint64_t payload = kind <= 11 || kind == 13 ? n * 3 : n;
      uint64_t pad = n & 1;
      if (kind == 22 || kind == 23) {
        // A JPEG record is measured by its length word, not its pixels. A stream of 101 bytes has
        // a payload of 105 with the word and one pad byte, so the record takes 30 + 105 + 1 = 136
        // bytes.
        payload = 4 + Le(h + 30, 4);
        pad = Le(h + 30, 4) & 1;
      } else if (kind >= 16 && kind <= 20) {
        // The offset word counts itself and the palette: 4 x 4 pixels behind a full palette make
        // 770 + 16 = 786 bytes.
        payload = n + Le(h + 30, 2);
      }
      const bool picture = kind <= 2 || kind == 12 || kind == 14 || kind == 16 || kind == 18 || kind == 20 ||
                           kind == 22 || kind == 23;
      std::printf("%6d %4d  %5ux%-5u %-20s %s\n", record++, kind, width, height, name,
                  picture ? std::to_string(slot++).c_str() : "-");
      // A record that is cut short moves at beyond the end of the data, which ends the loop and
      // fails the check below.
      at += 30 + payload + pad;
    }
    // The last record must end exactly at the end of the file. Rows printed before the damage was
    // met stay on the screen.
    if (!ok || at != data.size()) {
      std::fprintf(stderr, "selvo-pack: %s is %s\n", path.c_str(), ok ? "damaged" : "missing");
      return 1;
    }
  }
  return 0;
}

// Loads the folder with the program's own CImagePack and turns the picture's format into RGB, or
// RGBA when it has a plane.
int Extract(const std::string& folder, int slot, const std::string& outPath) {
  CImagePack pack;
  PackFailure failure;
  if (!pack.TryLoad(folder.c_str(), 0, 0, &failure)) {
    std::fprintf(stderr, "selvo-pack: %s\n", failure.message.empty() ? "no pictures" : failure.message.c_str());
    return 1;
  }
  const CImage* image = pack.GetImage(slot);
  if (!image) {
    std::fprintf(stderr, "selvo-pack: slot %d holds no picture\n", slot);
    return 1;
  }
  const int w = image->width, h = image->height;
  const uint8_t* pixels = image->GetPixels();
  const uint8_t* alpha = image->GetAlpha();
  const int channels = alpha ? 4 : 3;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
  // For a paletted picture this is the offset word: entries lie from byte 2 up to it and the
  // indices start at it. It stays 0 for other formats.
  const int palette = image->IsPaletted() ? static_cast<int>(Le(pixels, 2)) : 0;
  for (int i = 0; i < w * h; ++i) {
    uint8_t* o = &out[static_cast<size_t>(i) * channels];
    if (image->format == 14) {
      // Format 14 is a plane without colour, so it comes out black and the shape shows in the
      // alpha.
      o[0] = o[1] = o[2] = 0;
    } else if (image->format == 12) {
      o[0] = o[1] = o[2] = pixels[i];
    } else if (image->IsPaletted()) {
      // Entries beyond a short palette show black.
      const int entry = 2 + 3 * pixels[palette + i];
      const uint8_t* c = pixels + entry;
      // out starts as zeros, so a skipped pixel stays black. With an offset of 8 there are two
      // entries: index 1 starts at 5 and ends at 8, which fits, while index 2 would end at 11.
      if (entry + 3 <= palette) o[0] = c[2], o[1] = c[1], o[2] = c[0];
    } else {
      // Blue, green, red in the pack becomes red, green, blue for the PNG.
      o[0] = pixels[3 * i + 2], o[1] = pixels[3 * i + 1], o[2] = pixels[3 * i];
    }
    // Undoes the inversion that Transparency makes.
    if (alpha) o[3] = static_cast<uint8_t>(255 - alpha[i]);
  }
  if (!WritePng(outPath, w, h, channels, out.data())) return 1;
  std::printf("%s: %dx%d, format %d\n", image->name, w, h, image->format);
  return 0;
}

// TGA (32 bits when the picture has transparency, else 24), JPM (JPEG
// colour and a transparency plane) or a self-keyed JPEG stream.
int File(const std::string& kind, const std::string& inPath, const std::string& outPath) {
  RgbaPicture p;
  std::string error;
  if (!ReadPngRgba(inPath, &p, &error)) {
    std::fprintf(stderr, "selvo-pack: %s\n", error.c_str());
    return 1;
  }
  const size_t n = static_cast<size_t>(p.width) * p.height;
  std::vector<uint8_t> rgb(n * 3);
  bool transparent = false;
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(&rgb[3 * i], &p.pixels[4 * i], 3);
    // One pixel that is not fully opaque is enough to give a TGA its fourth channel.
    transparent |= p.pixels[4 * i + 3] != 255;
  }
  std::vector<uint8_t> bytes;
  if (kind == "tga") {
    const int channels = transparent ? 4 : 3;
    std::vector<uint8_t> rows(n * channels);
    for (size_t i = 0; i < n; ++i) {
      rows[channels * i] = p.pixels[4 * i + 2];
      rows[channels * i + 1] = p.pixels[4 * i + 1];
      rows[channels * i + 2] = p.pixels[4 * i];
      // Unlike the planes of packs and JPM files, the TGA takes PNG alpha as it is.
      if (transparent) rows[channels * i + 3] = p.pixels[4 * i + 3];
    }
    bytes = MakeTga(p.width, p.height, channels * 8, rows.data());
  } else if (kind == "jpm") {
    // The plane is written even for an opaque picture, where it is all zeros.
    bytes = MakeJpm(p.width, p.height, EncodeJpeg(rgb.data(), p.width, p.height, 3), Transparency(p),
                    filekeys::PACK_JPEG);
  } else if (kind == "jpeg") {
    bytes = MakeSelfKeyedJpeg(EncodeJpeg(rgb.data(), p.width, p.height, 3));
  } else {
    // Reached only after the picture was read, so an unreadable input is reported before an
    // unknown kind.
    return Usage();
  }
  if (!WriteFileAtomically(outPath, bytes)) return 1;
  std::printf("%s: %zu bytes\n", outPath.c_str(), bytes.size());
  return 0;
}

}  // namespace

// A command runs only with its exact number of arguments; anything else ends in the usage text.
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "build") == 0) return Build(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "list") == 0) return List(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "extract") == 0) return Extract(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "file") == 0) return File(argv[2], argv[3], argv[4]);
  return Usage();
}
