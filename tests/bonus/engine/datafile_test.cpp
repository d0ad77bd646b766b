/*
 * Checks file access against real files in a user folder and a program folder: the cache of
 * numbered data files, plain loading, profile files stored in scrambled form, and the filter in
 * front of the shell. Relative names are looked up in the user folder first and then in the
 * program folder, while profile writes go to the user folder. The tests inspect the stored files
 * directly as well as reading them back, so names, sizes and leftovers count too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bonus/engine/datafile.h"
#include "bonus/engine/filekeys.h"
#include "host/host.h"
#include "selvofolders.h"

namespace {

// Googletest builds a new fixture object for each test, so folders is constructed afresh every
// time.
class SelvoDataFiles : public ::testing::Test {
 protected:
  SelvoFolders folders;
};

// An entry is identified by number and folder together. Load returns null for a file already held
// as well as for one it cannot load, so null does not mean that the data is absent.
TEST_F(SelvoDataFiles, CacheLoadsEachFileOnce) {
  folders.user.Write("a/Data3.dat", "first");
  folders.user.Write("b/Data3.dat", "second!");
  folders.user.Write("Data7.dat", "plain");
  folders.user.Write("Data8.dat", "");

  CDataFileCache cache(3);
  int32_t size = 0;
  uint8_t* a = cache.Load(3, &size, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a), 5), "first");
  EXPECT_EQ(cache.Load(3, &size, "a"), nullptr);  // already held
  EXPECT_EQ(cache.GetCount(), 1);
  ASSERT_NE(cache.Load(3, &size, "b"), nullptr);  // the same number from another folder
  EXPECT_EQ(size, 7);
  // Failed loads take no slot: after these two, file 7 still fits as the third and last entry.
  EXPECT_EQ(cache.Load(8, &size, nullptr), nullptr);  // empty
  EXPECT_EQ(cache.Load(9, &size, nullptr), nullptr);  // missing
  ASSERT_NE(cache.Load(7, &size, nullptr), nullptr);
  EXPECT_EQ(cache.GetCount(), 3);
  EXPECT_EQ(cache.Load(4, &size, "a"), nullptr);  // full

  // For IsLoaded and Unload a null folder matches any folder; number 3 is held only under "a" and
  // "b".
  EXPECT_TRUE(cache.IsLoaded(3, nullptr));
  EXPECT_FALSE(cache.IsLoaded(7, "a"));
  // The entries are a/3, b/3 and 7. Removing the first moves the last into slot 0, leaving 7 and
  // b/3, so an index from EntryAt does not stay valid across Unload.
  cache.Unload(3, nullptr);  // the first of them in the cache's order
  EXPECT_FALSE(cache.IsLoaded(3, "a"));
  EXPECT_TRUE(cache.IsLoaded(3, "b"));
  EXPECT_TRUE(cache.IsLoaded(7, nullptr));  // the last entry moved into the gap
  EXPECT_EQ(cache.EntryAt(0).number, 7);
  cache.Unload(3, "a");  // nothing matches
  EXPECT_EQ(cache.GetCount(), 2);
  cache.Unload(3, "b");
  EXPECT_EQ(cache.GetCount(), 1);
  ASSERT_NE(cache.Load(3, &size, "a"), nullptr);  // loadable again
}

TEST_F(SelvoDataFiles, ReadsFallBackToTheProgramFolder) {
  folders.program.Write("800x600/Main.cfg", "from program");
  folders.program.Write("both.cfg", "program");
  folders.user.Write("both.cfg", "user");
  folders.program.Write("DICTIONARY/Data0.dat", "dict");

  int32_t size = -1;
  char* text = LoadFile("800x600\\MAIN.CFG", &size);  // backslashes, any case
  ASSERT_NE(text, nullptr);
  // The buffer ends with a zero that the size of 12 does not count, and the caller releases it
  // with delete[].
  EXPECT_STREQ(text, "from program");
  EXPECT_EQ(size, 12);
  delete[] text;
  text = LoadFile("both.cfg", nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "user");
  delete[] text;

  folders.user.Write("empty.cfg", "");
  // An empty file gives null like a missing one, but size is still overwritten, here from 12 to 0.
  EXPECT_EQ(LoadFile("empty.cfg", &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(LoadFile("missing.cfg", &size), nullptr);

  CDataFileCache cache(1);
  // The cache falls back in the same way: this file exists only in the program folder.
  EXPECT_NE(cache.Load(0, &size, "DICTIONARY"), nullptr);
}

TEST_F(SelvoDataFiles, ProfileFilesRoundTripScrambled) {
  std::vector<uint8_t> block(1000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 13 + 1);
  // The folder has to exist first, as a write into a missing one fails.
  ASSERT_TRUE(host::MakeFolder("PROFILES"));
  EXPECT_EQ(WriteProfileFile(50000, block.data(), 1000, "PROFILES"), 1);
  EXPECT_TRUE(folders.user.Exists("PROFILES/00050000.bin"));
  // The data is written under this temporary name first, and a finished write must not leave it
  // behind.
  EXPECT_FALSE(folders.user.Exists("PROFILES/00050000.bin.tmp"));
  std::string stored = folders.user.Read("PROFILES/00050000.bin");
  // Scrambling changes the bytes but not the length.
  ASSERT_EQ(stored.size(), 1000u);
  EXPECT_NE(stored[0], static_cast<char>(block[0]));

  std::vector<uint8_t> back(1000, 0);
  EXPECT_EQ(ReadProfileFile(50000, back.data(), 1000, "PROFILES"), 1);
  EXPECT_EQ(back, block);

  EXPECT_EQ(WriteProfileFile(12, block.data(), 10, nullptr), 1);
  EXPECT_TRUE(folders.user.Exists("00000012.bin"));
}

// With equal input, differences in the stored bytes come from position alone. A set of 256 values
// from 256 bytes means that each value occurs once, and the second half repeating the first shows
// a period of 256.
TEST_F(SelvoDataFiles, EqualBytesCycleThroughEveryValue) {
  std::vector<uint8_t> block(512, 0x77);
  ASSERT_EQ(WriteProfileFile(3, block.data(), 512, nullptr), 1);
  std::string stored = folders.user.Read("00000003.bin");
  std::set<char> values(stored.begin(), stored.begin() + 256);
  EXPECT_EQ(values.size(), 256u);
  EXPECT_EQ(stored.substr(0, 256), stored.substr(256));
}

TEST_F(SelvoDataFiles, EmptyShortAndFailedProfileWrites) {
  std::vector<uint8_t> block(64, 5), back(64, 9);
  ASSERT_EQ(WriteProfileFile(7, block.data(), 64, nullptr), 1);

  // A player deleted: size 0 leaves an empty file, which no longer reads.
  EXPECT_EQ(WriteProfileFile(7, block.data(), 0, nullptr), 1);
  EXPECT_TRUE(folders.user.Exists("00000007.bin"));
  EXPECT_EQ(folders.user.Read("00000007.bin").size(), 0u);
  EXPECT_EQ(ReadProfileFile(7, back.data(), 64, nullptr), 0);

  // A short file fills what it has and fails.
  std::string part = folders.user.Read("00000007.bin");
  ASSERT_EQ(WriteProfileFile(8, block.data(), 10, nullptr), 1);
  EXPECT_EQ(ReadProfileFile(8, back.data(), 64, nullptr), 0);
  // Ten bytes were stored, so indices 0 to 9 now hold 5, while index 10 keeps the 9 it was filled
  // with. A caller must not take the buffer as unchanged after a failed read.
  EXPECT_EQ(back[9], 5);
  EXPECT_EQ(back[10], 9);

  EXPECT_EQ(ReadProfileFile(99, back.data(), 64, nullptr), 0);  // missing

  // A write that cannot finish keeps the old file whole.
  ASSERT_EQ(WriteProfileFile(9, block.data(), 64, nullptr), 1);
  std::string before = folders.user.Read("00000009.bin");
  // A directory with the temporary file's name keeps that file from being created, so the write
  // fails before the old file is touched.
  std::filesystem::create_directory(folders.user / "00000009.bin.tmp");
  std::vector<uint8_t> other(64, 1);
  EXPECT_EQ(WriteProfileFile(9, other.data(), 64, nullptr), 0);
  EXPECT_EQ(folders.user.Read("00000009.bin"), before);
  EXPECT_EQ(WriteProfileFile(9, other.data(), 64, "no-such-folder"), 0);
}

TEST_F(SelvoDataFiles, OpenWithShellOnlyOpensAddressesAndDocuments) {
  host::HeadlessBackend& headless = host::Headless();
  // The backend is shared between tests, so earlier records would upset the count below.
  headless.ClearRecords();
  folders.program.Write("help/page.html", "<p>");
  folders.user.Write("mine.txt", "x");
  OpenWithShell("https://example.org/selvo");
  OpenWithShell("help\\page.html");
  OpenWithShell("mine.txt");
  OpenWithShell("missing.html");
  // These four are dropped without a record: another scheme, an address with a space, a folder and
  // null.
  OpenWithShell("ftp://example.org");
  OpenWithShell("http://bad address");
  OpenWithShell("help");  // a folder
  OpenWithShell(nullptr);
  const std::vector<std::string>& opened = headless.OpenedDocuments();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "https://example.org/selvo");
  // Documents reach the shell as full paths with forward slashes, from whichever folder holds
  // them; web addresses pass unchanged.
  EXPECT_EQ(opened[1], folders.program.Path() + "/help/page.html");
  EXPECT_EQ(opened[2], host::CurrentFolder() + "/mine.txt");
  headless.ClearRecords();
}

}  // namespace
