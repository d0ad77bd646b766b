/*
 * Tests archive reading on files from two sources: the pod tool, run through restest::Pack and
 * RunPod, and BuildNative, which lays out native archives byte by byte for the byte orders and
 * layouts under test. Most tests write a file to the user folder, open it as a PRF and compare
 * entries through Load, which turns a refusal into a marker string. The damage tests change known
 * header fields or cut the file, then expect Open to refuse it or just the damaged entry to be
 * missing.
 */
#include "kivlib/platform/archive.h"

#include <cstring>

#include "tests/support/resourcetesting.h"

namespace {

using restest::Bytes;

class ArchiveTest : public restest::ResourceWorld {};

// Appends the low bytes of value. For 0x0102 in two bytes, big-endian shifts by 8 and then 0 and
// gives 01 02; little-endian gives 02 01.
void Put(std::string& out, uint32_t value, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
    out += static_cast<char>(value >> shift & 0xFF);
  }
}

// Overwrites four bytes in place, little-endian, so the file keeps its length and every other
// offset stays valid.
void Poke32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

uint32_t Peek32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  // Starts from the highest byte: 78 56 34 12 gives 0x12345678. The cast to uint8_t keeps bytes
  // from 0x80 up from being sign-extended into the rest.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

struct NativeEntry {
  const char* type;
  uint32_t number;
  std::string data;
};

// A native archive in either byte order and layout, entries in the given
// (unsorted) order, the directory after the data.
std::string BuildNative(const std::vector<NativeEntry>& entries, bool bigEndian, int version, bool names) {
  std::string body, dir;
  // Both layouts fill 24 bytes: the leading 1 (padded to four bytes in version 1), the tag, the
  // version, the file size at 12, the directory size at 16 and its offset at 20.
  const size_t header = 24;
  Put(dir, static_cast<uint32_t>(entries.size()), version == 1 ? 2 : 4, bigEndian);
  Put(dir, names ? 1 : 0, version == 1 ? 2 : 4, bigEndian);
  for (const NativeEntry& e : entries) {
    // The stated length covers an embedded name and its zero byte: entry 5 with "text" is stored
    // as 10 bytes, of which the reader must hand back 4.
    std::string stored = names ? "name" + std::to_string(e.number) + std::string(1, '\0') + e.data : e.data;
    dir.append(e.type, 4);
    // Version 1 keeps a two-byte number and two bytes of padding, so a directory entry is 16 bytes
    // long in both versions.
    if (version == 1) {
      Put(dir, e.number, 2, bigEndian);
      dir += std::string(2, '\0');
    } else {
      Put(dir, e.number, 4, bigEndian);
    }
    // Offsets count from the start of the file. The body does not hold this entry yet, so its
    // present size is where the entry will begin.
    Put(dir, static_cast<uint32_t>(header + body.size()), 4, bigEndian);
    Put(dir, static_cast<uint32_t>(stored.size()), 4, bigEndian);
    body += stored;
  }
  std::string out;
  if (version == 1) {
    Put(out, 1, 2, bigEndian);
    out += std::string(2, '\0');
  } else {
    Put(out, 1, 4, bigEndian);
  }
  out += std::string("PRF", 4);
  Put(out, static_cast<uint32_t>(version), 4, bigEndian);
  Put(out, static_cast<uint32_t>(header + body.size() + dir.size()), 4, bigEndian);
  Put(out, static_cast<uint32_t>(dir.size()), 4, bigEndian);
  Put(out, static_cast<uint32_t>(header + body.size()), 4, bigEndian);
  return out + body + dir;
}

// Loads an entry; "<missing>" when the archive gives nothing.
std::string Load(PRF& prf, const char (&type)[5], int32_t number) {
  uint8_t* data = nullptr;
  int32_t size = -1;
  if (!prf.LoadEntry(MakeResourceType(type), number, &data, &size)) {
    // A refused load must leave no buffer behind, since nobody would free it.
    EXPECT_EQ(data, nullptr);
    return "<missing>";
  }
  std::string bytes = Bytes(data, size);
  // A loaded buffer belongs to the caller and is released with free.
  std::free(data);
  return bytes;
}

std::string Compressible() {
  std::string text;
  // The lines repeat after every seventh, which lets deflate shrink the text well below its size.
  for (int i = 0; i < 400; ++i) text += "SID_LINE_" + std::to_string(i % 7) + " the same words again\r\n";
  return text;
}

std::string Noise(size_t n, uint32_t seed) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) {
    // A fixed generator, wrapping in 32 bits, so the same seed gives the same bytes in each run.
    // They hardly repeat, which makes the tool store them as they are.
    seed = seed * 1103515245u + 12345u;
    bytes += static_cast<char>(seed >> 16);
  }
  return bytes;
}

// The archive the damage tests start from: one deflated and one stored entry.
std::string MakeSamplePod(const TempFolder& root) {
  // Leaves a.pod in the user folder and returns its bytes; the tests damage a copy and write it
  // under another name.
  restest::Pack(root / "user/a.pod", {{"3504001.txt", Compressible()}, {"20.wav", Noise(300, 7)}});
  return root.Read("user/a.pod");
}

TEST_F(ArchiveTest, PodEntriesReadBackByteExact) {
  std::string text = Compressible(), noise = Noise(500, 1);
  restest::Pack(m_user + "/a.pod", {{"3504001.txt", text}, {"3100224.OGG", noise}, {"9.ini", ""}});
  std::string file = m_root.Read("user/a.pod");

  PRF prf;
  ASSERT_TRUE(prf.Open("a.pod", "rb"));
  EXPECT_EQ(prf.GetKind(), PRF::KIND_ZIP);
  ASSERT_EQ(prf.GetEntryCount(), 3);
  EXPECT_EQ(Load(prf, "TXT ", 3504001), text);
  EXPECT_EQ(Load(prf, "OGG ", 3100224), noise);
  EXPECT_EQ(Load(prf, "INI ", 9), "");
  EXPECT_EQ(Load(prf, "TXT ", 3504002), "<missing>");
  // The text was deflated, the noise stored (method field of the local header).
  for (int32_t i = 0; i < prf.GetEntryCount(); ++i) {
    const PRFEntry& e = prf.GetEntry(i);
    // The offset of an entry points at its local header, not its data. The low byte of the method
    // is enough: 8 is deflated, 0 stored.
    uint16_t method = static_cast<uint8_t>(file[e.offset + 8]);
    EXPECT_EQ(method, e.number == 3504001 ? 8 : 0) << e.number;
  }
  // The tool gives the same bytes for the same files, and extracts them.
  restest::Pack(m_user + "/b.pod", {{"3504001.txt", text}, {"3100224.OGG", noise}, {"9.ini", ""}});
  EXPECT_EQ(m_root.Read("user/b.pod"), file);
  ASSERT_EQ(restest::RunPod("extract " + m_user + "/a.pod 3504001 txt " + m_user + "/out.txt"), 0);
  EXPECT_EQ(m_root.Read("user/out.txt"), text);
  EXPECT_NE(restest::RunPod("extract " + m_user + "/a.pod 3504002 txt " + m_user + "/none.txt"), 0);
}

TEST_F(ArchiveTest, ToolWritesTheNativeLayoutForPrfNames) {
  std::string text = Compressible(), noise = Noise(300, 3);
  restest::Pack(m_user + "/a.prf", {{"1020001.tex", noise}, {"1020000.TEX", text}, {"9.ini", ""}});
  PRF prf;
  ASSERT_TRUE(prf.Open("a.prf", "rb"));
  EXPECT_EQ(prf.GetKind(), PRF::KIND_NATIVE);
  ASSERT_EQ(prf.GetEntryCount(), 3);
  EXPECT_EQ(Load(prf, "TEX ", 1020000), text);
  EXPECT_EQ(Load(prf, "TEX ", 1020001), noise);
  EXPECT_EQ(Load(prf, "INI ", 9), "");
  // Stored as they are, after the 24-byte header; the same files give the
  // same bytes.
  const std::string file = m_root.Read("user/a.prf");
  // The length is given because the expected bytes hold zeros, at which a plain literal would end.
  EXPECT_EQ(file.substr(0, 8), std::string("\x01\0\0\0PRF\0", 8));
  // Found whole in the file, so even text that would shrink is not deflated in this format.
  EXPECT_NE(file.find(text), std::string::npos);
  restest::Pack(m_user + "/b.prf", {{"1020001.tex", noise}, {"1020000.TEX", text}, {"9.ini", ""}});
  EXPECT_EQ(m_root.Read("user/b.prf"), file);
}

TEST_F(ArchiveTest, ToolRefusesFilesThatAreNotResources) {
  // Each name breaks the number-and-extension form in its own way: no number, a short extension,
  // number zero, no extension, and a dash in the extension.
  for (const char* name : {"abc.tex", "12.tx", "0.tex", "12", "12.te-x"}) {
    // A folder for each name, so that a refusal can come only from the one file in it.
    std::string folder = "user/in" + std::to_string(std::strlen(name)) + name;
    m_root.Write(folder + "/" + name, "x");
    folder = m_root / folder;
    EXPECT_NE(restest::RunPod("pack " + folder + " " + m_user + "/x.pod"), 0) << name;
  }
  // The two names differ only in case and so mean the same resource twice.
  m_root.Write("user/dup/5.txt", "a");
  m_root.Write("user/dup/5.TXT", "b");
  EXPECT_NE(restest::RunPod("pack " + m_user + "/dup " + m_user + "/x.pod"), 0);
  // None of the refused runs may leave an output file.
  EXPECT_FALSE(host::PathExists(m_user + "/x.pod"));
}

TEST_F(ArchiveTest, DirectoryIsSortedByNumberThenTypeValue) {
  restest::Pack(m_user + "/s.pod", {{"12.tex", "T12"}, {"12.wav", "W12"}, {"7.tex", "T7"}});
  PRF prf;
  ASSERT_TRUE(prf.Open("s.pod", "rb"));
  ASSERT_EQ(prf.GetEntryCount(), 3);
  // Types compare by value with the last character weighing most. Both end in a space, so WAV
  // comes before TEX although T precedes W.
  const std::pair<int32_t, ResourceType> order[] = {
      {7, RT_TEX}, {12, RT_WAV}, {12, RT_TEX}};  // the third letter decides: 'V' < 'X'
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(prf.GetEntry(i).number, order[i].first);
    EXPECT_EQ(prf.GetEntry(i).type, order[i].second);
  }
  EXPECT_EQ(Load(prf, "WAV ", 12), "W12");
  EXPECT_EQ(Load(prf, "TEX ", 12), "T12");
  EXPECT_EQ(Load(prf, "TEX ", 7), "T7");
}

TEST_F(ArchiveTest, ExtensionChoosesTheFormat) {
  restest::Pack(m_user + "/a.pod", {{"5.txt", "five"}});
  std::string pod = m_root.Read("user/a.pod");
  m_root.Write("user/UPPER.POD", pod);
  m_root.Write("user/zipped.zip", pod);
  // The same ZIP bytes under a native name: the extension decides the reader, not the content.
  m_root.Write("user/wrong.prf", pod);
  for (const char* name : {"UPPER.POD", "zipped.zip"}) {
    PRF prf;
    ASSERT_TRUE(prf.Open(name, "rb")) << name;
    EXPECT_EQ(prf.GetKind(), PRF::KIND_ZIP);
    EXPECT_EQ(Load(prf, "TXT ", 5), "five");
  }
  PRF native;
  EXPECT_FALSE(native.Open("wrong.prf", "rb"));  // a ZIP read as native: refused
  // The kind is settled from the name, so it holds even after a failed open.
  EXPECT_EQ(native.GetKind(), PRF::KIND_NATIVE);
  EXPECT_EQ(Load(native, "TXT ", 5), "<missing>");
  PRF missing;
  EXPECT_FALSE(missing.Open("nowhere.pod", "rb"));
  EXPECT_EQ(Load(missing, "TXT ", 5), "<missing>");
}

TEST_F(ArchiveTest, EntryNamedOtherThanByNumberIsUnreachable) {
  std::string pod = MakeSamplePod(m_root);
  // Rename "20.wav" to "ab.wav" in the local and the central header.
  for (size_t at = pod.find("20.wav"); at != std::string::npos; at = pod.find("20.wav")) pod.replace(at, 2, "ab");
  // The new name is as long as the old one, so all offsets and sizes in the archive still hold and
  // only the name is wrong.
  m_root.Write("user/named.pod", pod);
  host::Headless().ClearRecords();
  PRF prf;
  ASSERT_TRUE(prf.Open("named.pod", "rb"));
  EXPECT_NE(restest::DebugText().find("Assert: false"), std::string::npos);
  EXPECT_EQ(Load(prf, "WAV ", 20), "<missing>");
  EXPECT_EQ(Load(prf, "TXT ", 3504001), Compressible());
}

TEST_F(ArchiveTest, NativeArchivesOfBothLayoutsAndByteOrders) {
  const std::vector<NativeEntry> entries = {
      {"WAV ", 300, "wave data"}, {"TXT ", 5, "text"}, {"TEX ", 300, std::string("pic\0ture", 8)}};
  struct Case {
    bool bigEndian;
    int version;
    bool names;
  } cases[] = {{false, 2, false}, {true, 2, false}, {false, 1, false}, {true, 1, false},
               {false, 2, true},  {true, 2, true},  {true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "big-endian " << c.bigEndian << " version " << c.version << " names "
                                    << c.names);
    m_root.Write("user/n.prf", BuildNative(entries, c.bigEndian, c.version, c.names));
    PRF prf;
    ASSERT_TRUE(prf.Open("n.prf", "rb"));
    EXPECT_EQ(prf.GetKind(), PRF::KIND_NATIVE);
    ASSERT_EQ(prf.GetEntryCount(), 3);
    // The archive lists number 300 first, so the reader must have sorted the directory itself.
    EXPECT_EQ(prf.GetEntry(0).number, 5);
    EXPECT_EQ(Load(prf, "WAV ", 300), "wave data");
    EXPECT_EQ(Load(prf, "TXT ", 5), "text");
    EXPECT_EQ(Load(prf, "TEX ", 300), std::string("pic\0ture", 8));
    // Number 300 exists as WAV and TEX; a matching number with another type is not enough.
    EXPECT_EQ(Load(prf, "TXT ", 300), "<missing>");
    int32_t offset = 0, length = 0;
    ASSERT_NE(prf.FindEntry(RT_TXT, 5, &offset, &length), nullptr);
    EXPECT_EQ(length, 4);  // past the embedded name when there is one
  }
}

TEST_F(ArchiveTest, TruncatedArchivesAreRefused) {
  std::string pod = MakeSamplePod(m_root);
  std::string native = BuildNative({{"TXT ", 5, "text"}, {"WAV ", 6, "wave"}}, false, 2, false);
  for (const std::string* whole : {&pod, &native}) {
    // The name carries the extension, which sends each sample to its own reader.
    std::string name = whole == &pod ? "cut.pod" : "cut.prf";
    // Tries every length from an empty file to one byte short of the whole.
    for (size_t n = 0; n < whole->size(); ++n) {
      m_root.Write("user/" + name, whole->substr(0, n));
      PRF prf;
      EXPECT_FALSE(prf.Open(name.c_str(), "rb")) << name << " cut to " << n;
      EXPECT_EQ(prf.GetEntryCount(), 0);
      EXPECT_EQ(Load(prf, "TXT ", 5), "<missing>");
    }
  }
}

// Every single-bit change to the archive loads cleanly: an entry is either
// refused or handed back whole; a deflated entry only at its stated size.
TEST_F(ArchiveTest, BitFlipsNeverCrashOrOverrun) {
  std::string pod = MakeSamplePod(m_root);
  size_t textSize = Compressible().size();
  for (size_t at = 0; at < pod.size(); ++at) {
    std::string damaged = pod;
    // One bit in each byte, picked by position: bit 0 of byte 0, bit 1 of byte 9.
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
    m_root.Write("user/flip.pod", damaged);
    PRF prf;
    // The result is not checked, since either is allowed; what counts is how the entries still
    // listed behave.
    prf.Open("flip.pod", "rb");
    for (int32_t i = 0; i < prf.GetEntryCount(); ++i) {
      const PRFEntry& e = prf.GetEntry(i);
      uint8_t* data = nullptr;
      int32_t size = 0;
      if (prf.LoadEntry(e.type, e.number, &data, &size)) {
        EXPECT_GE(size, 0);
        // A flip may have changed the type or number in the directory, so the size is compared
        // only for an entry still known by both.
        if (e.type == RT_TXT && e.number == 3504001) {
          EXPECT_EQ(static_cast<size_t>(size), textSize) << at;
        }
        std::free(data);
      } else {
        EXPECT_EQ(data, nullptr);
      }
    }
  }
}

TEST_F(ArchiveTest, AbsurdDirectoriesAreRefused) {
  std::string pod = MakeSamplePod(m_root);
  // The end record of a ZIP without a comment is its last 22 bytes; the count, directory size and
  // directory offset lie 10, 12 and 16 bytes into it.
  size_t end = pod.size() - 22;
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    int bytes;
  } zipCases[] = {
      {"entry count", end + 10, 0xFFFF, 2},
      {"directory size", end + 12, 0xFFFFFFF0u, 4},
      {"directory offset", end + 16, 0x7FFFFFFF, 4},
      {"signature", end, 0x12345678, 4},
  };
  for (const Case& c : zipCases) {
    std::string bad = pod;
    // Writes only as many bytes as the field has, so the two-byte count does not spill into the
    // directory size after it.
    for (int i = 0; i < c.bytes; ++i) bad[c.at + i] = static_cast<char>(c.value >> (8 * i) & 0xFF);
    m_root.Write("user/bad.pod", bad);
    PRF prf;
    EXPECT_FALSE(prf.Open("bad.pod", "rb")) << c.what;
    EXPECT_EQ(Load(prf, "TXT ", 3504001), "<missing>") << c.what;
  }

  std::string native = BuildNative({{"TXT ", 5, "text"}, {"WAV ", 6, "wave"}}, false, 2, false);
  // The directory begins at 32 here, after 24 bytes of header and 8 of data. Added in 32 bits to
  // the size 0xFFFFFFF0 it would wrap to 16 and seem to fit, so the bounds check must not rely on
  // such a sum.
  size_t dir = Peek32(native, 20);
  struct NativeCase {
    const char* what;
    size_t at;
    uint32_t value;
  } nativeCases[] = {
      {"count", dir, 0x7FFFFFFF},
      {"directory size", 16, 0xFFFFFFF0u},
      {"directory offset", 20, 0xFFFFFF00u},
  };
  for (const NativeCase& c : nativeCases) {
    std::string bad = native;
    Poke32(bad, c.at, c.value);
    m_root.Write("user/bad.prf", bad);
    PRF prf;
    EXPECT_FALSE(prf.Open("bad.prf", "rb")) << c.what;
    EXPECT_EQ(Load(prf, "TXT ", 5), "<missing>") << c.what;
  }
}

TEST_F(ArchiveTest, DamagedEntriesAreMissingAndTheRestStillLoads) {
  // Native: an entry whose place lies past the end of the file, and one
  // whose embedded name has no end.
  std::string native = BuildNative({{"TXT ", 5, "text"}, {"WAV ", 6, "wave"}}, false, 2, false);
  size_t dir = Peek32(native, 20);
  // Past the 8 bytes before the entries and the 16 of the first entry, the length is 12 bytes into
  // the second. The data starts at 28, and 28 plus this length no longer fits a signed 32-bit
  // number.
  Poke32(native, dir + 8 + 16 + 12, 0x7FFFFFF0);  // length of 6.WAV
  m_root.Write("user/bad.prf", native);
  PRF prf;
  ASSERT_TRUE(prf.Open("bad.prf", "rb"));
  // Cleared after the open, so the assertion found below comes from loading the entry.
  host::Headless().ClearRecords();
  EXPECT_EQ(Load(prf, "WAV ", 6), "<missing>");
  EXPECT_NE(restest::DebugText().find("Assert:"), std::string::npos);
  EXPECT_EQ(Load(prf, "TXT ", 5), "text");

  std::string named = BuildNative({{"TXT ", 5, "text"}}, false, 2, true);
  size_t nameAt = named.find("name5");
  // The entry now reads "name5xtext" with no zero in it, so a search for the end of the name must
  // stop at the entry's own end.
  named[nameAt + 5] = 'x';  // the name's zero byte
  m_root.Write("user/named.prf", named);
  PRF noName;
  ASSERT_TRUE(noName.Open("named.prf", "rb"));
  EXPECT_EQ(Load(noName, "TXT ", 5), "<missing>");

  // ZIP: stated sizes that do not match the deflated stream, and an absurd one.
  std::string pod = MakeSamplePod(m_root);
  size_t local = pod.find(std::string("PK\3\4", 4));
  // The file name starts 30 bytes into a local header. The sorted archive puts 20.wav first, so
  // the search goes on until the name is the text's.
  while (local != std::string::npos && pod.compare(local + 30, 11, "3504001.txt") != 0) {
    local = pod.find(std::string("PK\3\4", 4), local + 1);
  }
  ASSERT_NE(local, std::string::npos);
  // The uncompressed size in the local header. The central directory keeps the true one, so the
  // archive still opens and the mismatch shows only on loading.
  uint32_t stated = Peek32(pod, local + 22);
  // One byte too few, one too many, far too large, and zero.
  for (uint32_t size : {stated - 1, stated + 1, 0x7FFFFFFFu, 0u}) {
    std::string bad = pod;
    Poke32(bad, local + 22, size);
    m_root.Write("user/bad.pod", bad);
    PRF zip;
    ASSERT_TRUE(zip.Open("bad.pod", "rb"));
    EXPECT_EQ(Load(zip, "TXT ", 3504001), "<missing>") << size;
    // The other entry is loaded after the failure, so a refusal must leave the archive usable.
    EXPECT_EQ(Load(zip, "WAV ", 20), Noise(300, 7));
  }
}

}  // namespace
