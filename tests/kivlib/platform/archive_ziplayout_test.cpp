// ZIP-structured archives laid out unlike the ones our tool writes: the
// central directory first, the entries after it, and the last entry's bytes
// running to the very end of the file (its tail doubles as the end record).
#include <cstdlib>

#include "kivlib/platform/archive.h"
#include "tests/support/resourcetesting.h"

namespace {

void Le(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

struct StoredEntry {
  std::string name, data;
};

// The end record for count entries and a directory of dirSize bytes at 0.
std::string EndRecord(size_t count, size_t dirSize) {
  std::string end("PK\5\6", 4);
  end += std::string(4, '\0');  // disk numbers
  Le(end, static_cast<uint32_t>(count), 2);
  Le(end, static_cast<uint32_t>(count), 2);
  Le(end, static_cast<uint32_t>(dirSize), 4);
  Le(end, 0, 4);  // the directory's offset: the start of the file
  Le(end, 0, 2);  // no comment
  return end;
}

// Directory first, then each entry stored (method 0) with its local header.
// The last entry's data is followed by nothing: the end record is its tail.
std::string DirectoryFirstZip(std::vector<StoredEntry> entries) {
  size_t dirSize = 0;
  for (const StoredEntry& e : entries) dirSize += 46 + e.name.size();
  entries.back().data += EndRecord(entries.size(), dirSize);
  std::string dir, body;
  for (const StoredEntry& e : entries) {
    uint32_t local = static_cast<uint32_t>(dirSize + body.size());
    uint32_t size = static_cast<uint32_t>(e.data.size());
    dir += std::string("PK\1\2", 4);
    Le(dir, 20, 2);  // made by
    Le(dir, 20, 2);  // needed
    dir += std::string(12, '\0');  // flags, method 0 (stored), time, date, checksum (never verified)
    Le(dir, size, 4);
    Le(dir, size, 4);
    Le(dir, static_cast<uint32_t>(e.name.size()), 2);
    dir += std::string(2 + 2 + 2 + 2 + 4, '\0');  // extra, comment, disk, attributes
    Le(dir, local, 4);
    dir += e.name;
    body += std::string("PK\3\4", 4);
    Le(body, 20, 2);
    body += std::string(12, '\0');  // flags, method, time, date, checksum
    Le(body, size, 4);
    Le(body, size, 4);
    Le(body, static_cast<uint32_t>(e.name.size()), 2);
    Le(body, 0, 2);
    body += e.name + e.data;
  }
  return dir + body;
}

class ArchiveZipLayoutTest : public restest::ResourceWorld {};

TEST_F(ArchiveZipLayoutTest, DirectoryBeforeTheDataAndALastEntryEndingTheFile) {
  std::string zip = DirectoryFirstZip({{"10.txt", "first entry"}, {"11.txt", "last entry, to the end"}});
  m_root.Write("user/front.pod", zip);
  PRF prf;
  ASSERT_TRUE(prf.Open("front.pod", "rb"));
  ASSERT_EQ(prf.GetEntryCount(), 2);

  struct Case {
    int32_t number;
    std::string bytes;
  } cases[] = {
      {10, "first entry"},
      {11, "last entry, to the end" + zip.substr(zip.size() - 22)},
  };
  for (const Case& c : cases) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    ASSERT_TRUE(prf.LoadEntry(RT_TXT, c.number, &data, &size)) << c.number;
    EXPECT_EQ(restest::Bytes(data, size), c.bytes) << c.number;
    std::free(data);
  }
  EXPECT_EQ(restest::DebugText().find("Assert:"), std::string::npos);
}

}  // namespace
