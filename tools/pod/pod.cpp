// pellor-pod: the resource archive tool of the data build.
//
//   pellor-pod pack <folder> <archive.pod>
//   pellor-pod list <archive>
//   pellor-pod extract <archive> <number> <type> <output file | ->
//
// "pack" writes a ZIP-structured archive of every file of the folder, each
// named by its resource number, a dot and its type ("3504001.txt",
// "3100224.TEX"). Entries are sorted in the order the programs search them,
// deflated when that makes them smaller and stored otherwise, with fixed
// timestamps, so the same folder always gives the same bytes. An archive
// named "*.prf" is written in the native layout instead, entries stored.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "kivlib/platform/archive.h"
#include "tools/common/filewrite.h"

namespace {

constexpr uint16_t DOS_TIME = 0;       // 00:00:00
constexpr uint16_t DOS_DATE = 0x0021;  // 1980-01-01
constexpr uint16_t VERSION = 20;       // ZIP 2.0: deflate

void Usage() {
  std::fputs(
      "Usage:\n"
      "  pellor-pod pack <folder> <archive.pod>\n"
      "      Packs every file of the folder into the archive. Each file is one\n"
      "      resource named by its number, a dot and its type of three or four\n"
      "      letters or digits, in any case (\"3504001.txt\", \"3100224.TEX\").\n"
      "      Entries are deflated when that makes them smaller; the output is\n"
      "      the same byte for byte for the same files. An archive named\n"
      "      \"*.prf\" gets the native layout, its entries stored as they are.\n"
      "  pellor-pod list <archive>\n"
      "      Prints the number, type and size of every entry, in directory order.\n"
      "  pellor-pod extract <archive> <number> <type> <output file | ->\n"
      "      Writes one entry's bytes to the file (\"-\": standard output).\n",
      stderr);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "pellor-pod: %s\n", message.c_str());
  return 1;
}

// The assertion lines the archive reader wrote, for a failure message.
void ShowReaderLog() {
  const std::string& log = host::Headless().DebugText();
  if (!log.empty()) std::fputs(log.c_str(), stderr);
}

std::string TypeText(ResourceType type) {
  std::string text;
  for (int i = 0; i < 4; ++i) text += static_cast<char>(type >> (8 * i) & 0xFF);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// "txt" or "TXT " as a resource type; false when it is not three or four
// letters or digits.
bool ParseType(const std::string& text, ResourceType* type) {
  std::string t = text;
  while (t.size() == 4 && t.back() == ' ') t.pop_back();
  if (t.size() < 3 || t.size() > 4) return false;
  char four[5] = {' ', ' ', ' ', ' ', 0};
  for (size_t i = 0; i < t.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(t[i]))) return false;
    four[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
  }
  *type = MakeResourceType(four);
  return true;
}

// A resource file name: decimal digits (a number from 1 to 2147483647), a
// dot and a type.
bool ParseResourceFileName(const std::string& name, int32_t* number, ResourceType* type) {
  size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 10) return false;
  uint64_t value = 0;
  for (size_t i = 0; i < dot; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    value = value * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  if (value == 0 || value > INT32_MAX) return false;
  if (!ParseType(name.substr(dot + 1), type)) return false;
  *number = static_cast<int32_t>(value);
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}


void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Raw deflate at zlib's default level (the best level takes over three times
// as long on the pictures for half a percent); empty when it fails.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return {};
  return out;
}

struct PackEntry {
  std::string name;
  int32_t number;
  ResourceType type;
};

bool IsNativeName(const std::string& archive) {
  if (archive.size() < 4) return false;
  std::string tail = archive.substr(archive.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".prf";
}

// The native layout: a 24-byte header (byte-order mark 1, "PRF", version 2,
// end of the directory, its size and offset), the entries' bytes as they
// are, then the directory: a count, a names flag of 0 and 16 bytes an entry
// (type, number, offset, length), all little-endian.
int PackNative(const std::string& folder, const std::vector<PackEntry>& entries, const std::string& archive) {
  constexpr size_t HEADER = 24;
  std::vector<uint8_t> out(HEADER, 0), directory;
  Put32(directory, static_cast<uint32_t>(entries.size()));
  Put32(directory, 0);
  for (const PackEntry& e : entries) {
    std::vector<uint8_t> data;
    if (!ReadFileBytes(folder + "/" + e.name, data)) return Fail("cannot read " + folder + "/" + e.name);
    if (out.size() + data.size() > INT32_MAX) return Fail("archive too large");
    Put32(directory, e.type);
    Put32(directory, static_cast<uint32_t>(e.number));
    Put32(directory, static_cast<uint32_t>(out.size()));
    Put32(directory, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
  }
  if (out.size() + directory.size() > INT32_MAX) return Fail("archive too large");
  const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  std::vector<uint8_t> header;
  Put32(header, 1);
  header.insert(header.end(), {'P', 'R', 'F', 0});
  Put32(header, 2);
  Put32(header, directoryOffset + static_cast<uint32_t>(directory.size()));
  Put32(header, static_cast<uint32_t>(directory.size()));
  Put32(header, directoryOffset);
  std::copy(header.begin(), header.end(), out.begin());
  if (!WriteFileAtomically(archive, out)) return Fail("cannot write " + archive);
  return 0;
}

int Pack(const std::string& folder, const std::string& archive) {
  if (!host::IsFolder(folder)) return Fail("no such folder: " + folder);
  std::vector<PackEntry> entries;
  for (const std::string& name : host::ListFolder(folder)) {
    PackEntry e{name, 0, 0};
    if (host::IsFolder(folder + "/" + name) || !ParseResourceFileName(name, &e.number, &e.type)) {
      return Fail("not a resource file (number.type): " + folder + "/" + name);
    }
    entries.push_back(e);
  }
  if (entries.size() > 0xFFFF) return Fail("too many files for one archive");
  std::stable_sort(entries.begin(), entries.end(), [](const PackEntry& a, const PackEntry& b) {
    return PRFEntryBefore(a.type, a.number, b.type, b.number);
  });
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].number == entries[i - 1].number && entries[i].type == entries[i - 1].type) {
      return Fail("two files for one resource: " + entries[i - 1].name + " and " + entries[i].name);
    }
  }

  if (IsNativeName(archive)) return PackNative(folder, entries, archive);

  std::vector<uint8_t> out, central;
  for (const PackEntry& e : entries) {
    std::vector<uint8_t> data;
    if (!ReadFileBytes(folder + "/" + e.name, data)) return Fail("cannot read " + folder + "/" + e.name);
    if (data.size() > INT32_MAX) return Fail("file too large: " + e.name);
    uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    std::vector<uint8_t> packed = Deflate(data);
    bool deflated = !packed.empty() && packed.size() < data.size();
    const std::vector<uint8_t>& body = deflated ? packed : data;
    uint16_t method = deflated ? 8 : 0;
    uint64_t offset = out.size();
    if (offset + 30 + e.name.size() + body.size() > INT32_MAX) return Fail("archive too large");

    // The fields the local and the central header share, from "needed" on.
    auto shared = [&](std::vector<uint8_t>& header) {
      Put16(header, VERSION);  // needed to extract
      Put16(header, 0);        // flags
      Put16(header, method);
      Put16(header, DOS_TIME);
      Put16(header, DOS_DATE);
      Put32(header, crc);
      Put32(header, static_cast<uint32_t>(body.size()));
      Put32(header, static_cast<uint32_t>(data.size()));
      Put16(header, static_cast<uint32_t>(e.name.size()));
      Put16(header, 0);  // extra field
    };
    Put32(out, 0x04034b50);
    shared(out);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), body.begin(), body.end());

    Put32(central, 0x02014b50);
    Put16(central, VERSION);  // made by (MS-DOS attributes)
    shared(central);
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, static_cast<uint32_t>(offset));
    central.insert(central.end(), e.name.begin(), e.name.end());
  }
  uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);  // no comment
  if (!WriteFileAtomically(archive, out)) return Fail("cannot write " + archive);
  return 0;
}

bool OpenArchive(PRF& prf, const std::string& archive) {
  if (prf.Open(archive.c_str(), "rb")) return true;
  ShowReaderLog();
  return false;
}

int ListArchive(const std::string& archive) {
  PRF prf;
  if (!OpenArchive(prf, archive)) return Fail("cannot read the archive " + archive);
  int status = 0;
  for (int32_t i = 0; i < prf.GetEntryCount(); ++i) {
    const PRFEntry& e = prf.GetEntry(i);
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (prf.LoadEntry(e.type, e.number, &data, &size)) {
      std::printf("%u\t%s\t%d\n", static_cast<uint32_t>(e.number), TypeText(e.type).c_str(), size);
      std::free(data);
    } else {
      std::printf("%u\t%s\tdamaged\n", static_cast<uint32_t>(e.number), TypeText(e.type).c_str());
      status = 1;
    }
  }
  if (status) ShowReaderLog();
  return status;
}

int Extract(const std::string& archive, const std::string& numberText, const std::string& typeText,
            const std::string& output) {
  char* end = nullptr;
  unsigned long number = std::strtoul(numberText.c_str(), &end, 10);
  ResourceType type = 0;
  if (numberText.empty() || *end || number == 0 || number > UINT32_MAX) return Fail("bad number: " + numberText);
  if (!ParseType(typeText, &type)) return Fail("bad type: " + typeText);
  PRF prf;
  if (!OpenArchive(prf, archive)) return Fail("cannot read the archive " + archive);
  uint8_t* data = nullptr;
  int32_t size = 0;
  if (!prf.LoadEntry(type, static_cast<int32_t>(static_cast<uint32_t>(number)), &data, &size)) {
    ShowReaderLog();
    return Fail("no entry " + numberText + "." + TypeText(type) + " in " + archive);
  }
  std::vector<uint8_t> bytes(data, data + size);
  std::free(data);
  if (output == "-") {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      return Fail("cannot write to standard output");
    }
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write to standard output");
  }
  return WriteFileAtomically(output, bytes) ? 0 : Fail("cannot write " + output);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  if (args.size() == 2 && args[0] == "list") return ListArchive(args[1]);
  if (args.size() == 5 && args[0] == "extract") return Extract(args[1], args[2], args[3], args[4]);
  Usage();
  return !args.empty() && (args[0] == "--help" || args[0] == "-h") ? 0 : 2;
}
