#include <gtest/gtest.h>

#include "host/host.h"
#include "kivlib/platform/inifile.h"
#include "support/folderguard.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  TempFolder program, user;
  FolderGuard guard{program.Path(), user.Path()};

  std::string Get(IniFile& ini, const char* key, const char* def = "dflt", int size = 64) {
    char out[300] = "unchanged";
    ini.GetString(key, def, out, size);
    return out;
  }
};

TEST_F(IniFileTest, ReadsKeysAndSectionsWithoutRegardToCase) {
  user.Write("a.ini",
             "; comment\r\n[Other]\r\nvolume=1\r\n[settings]\r\n Volume = 5\r\nName=  two words  \r\n"
             "junk line\r\nNum=12abc\r\nLetters=abc\r\n[Settings]\r\nLater=1\r\n");
  IniFile ini("a.ini", "Settings");
  EXPECT_EQ(Get(ini, "volume"), "5");
  EXPECT_EQ(Get(ini, "NAME"), "two words  ");  // leading blanks go, trailing stay
  EXPECT_EQ(ini.GetInt("Num", 3), 12);
  EXPECT_EQ(ini.GetInt("Letters", 3), 0);
  EXPECT_EQ(ini.GetInt("Missing", 3), 3);
  EXPECT_EQ(Get(ini, "Later"), "dflt");  // only the first section of a name counts
  EXPECT_EQ(Get(ini, "Name", "d", 4), "two");  // cut to the out size minus 1
  ini.SetSection("Other");
  EXPECT_TRUE(ini.GetBool("Volume", false));
}

TEST_F(IniFileTest, DefaultsWhenMissingOrFirstLineEmpty) {
  IniFile missing("none.ini", "Settings");
  EXPECT_EQ(Get(missing, "Volume"), "dflt");
  user.Write("empty-first.ini", "\r\n[Settings]\r\nVolume=5\r\n");
  IniFile emptyFirst("empty-first.ini", "Settings");
  EXPECT_EQ(Get(emptyFirst, "Volume"), "dflt");
  // Nothing happens without a key, a section or an out buffer.
  EXPECT_EQ(Get(emptyFirst, ""), "unchanged");
  IniFile noSection("empty-first.ini", "");
  EXPECT_EQ(Get(noSection, "Volume"), "unchanged");
}

TEST_F(IniFileTest, ReadsFromTheProgramFolderWhenTheUserHasNone) {
  program.Write("shipped.ini", "[Settings]\r\nSound=0\r\n");
  IniFile ini("shipped.ini", "Settings");
  EXPECT_EQ(Get(ini, "Sound"), "0");
}

TEST_F(IniFileTest, RewriteChangesOneLineOnly) {
  const std::string before =
      "; top comment\r\n[Audio]\r\nVolume=3\r\n\r\n[Settings]\r\nA=1\r\nVolume=7\r\n\r\n\r\nB=2\nC=3\r\n";
  user.Write("s.ini", before);
  IniFile ini("s.ini", "Settings");
  ini.SetString("volume", "9");
  // The key keeps its place; the blank lines right after its line go with it.
  EXPECT_EQ(user.Read("s.ini"),
            "; top comment\r\n[Audio]\r\nVolume=3\r\n\r\n[Settings]\r\nA=1\r\nvolume=9\r\nB=2\nC=3\r\n");
  EXPECT_EQ(Get(ini, "Volume"), "9");
  EXPECT_FALSE(user.Exists("s.ini.tmp"));
}

TEST_F(IniFileTest, NewKeysEndTheirSectionAndNewSectionsEndTheFile) {
  user.Write("s.ini", "[Settings]\r\nA=1\r\n[Next]\r\nX=1");
  IniFile ini("s.ini", "Settings");
  ini.SetString("B", "2");
  EXPECT_EQ(user.Read("s.ini"), "[Settings]\r\nA=1\r\nB=2\r\n[Next]\r\nX=1");
  ini.SetSection("Fresh");
  ini.SetString("K", "");
  // A last line without a line end is ended before the new section.
  EXPECT_EQ(user.Read("s.ini"), "[Settings]\r\nA=1\r\nB=2\r\n[Next]\r\nX=1\r\n[Fresh]\r\nK=\r\n");
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileInTheUserFolder) {
  program.Write("p.ini", "[Settings]\r\nA=1\r\n");
  IniFile ini("p.ini", "Settings");
  ini.SetInt("B", 5);
  EXPECT_EQ(program.Read("p.ini"), "[Settings]\r\nA=1\r\n");  // the program's copy is left alone
  EXPECT_EQ(user.Read("p.ini"), "[Settings]\r\nA=1\r\nB=5\r\n");
  IniFile fresh("new.ini", "Settings");
  fresh.SetBool("On", true);
  EXPECT_EQ(user.Read("new.ini"), "[Settings]\r\nOn=1\r\n");
}

TEST_F(IniFileTest, DeferredWritesLandInTheirExistingSection) {
  user.Write("d.ini", "[Settings]\r\nVolume=1\r\nOther=x\r\n");
  IniFile ini("d.ini", "Settings");
  ini.SetDeferredWrites(true);
  ini.SetString("Volume", "2");
  ini.SetString("Volume", "3");
  ini.SetString("New", "4");
  EXPECT_EQ(user.Read("d.ini"), "[Settings]\r\nVolume=1\r\nOther=x\r\n");  // nothing written yet
  ini.Flush();
  EXPECT_EQ(user.Read("d.ini"), "[Settings]\r\nVolume=3\r\nOther=x\r\nNew=4\r\n");
  EXPECT_EQ(Get(ini, "Volume"), "3");
}

TEST_F(IniFileTest, RewriteFindsTheSectionWhateverItsCase) {
  user.Write("c.ini", "[settings]\r\nVolume=1\r\n[Other]\r\nX=1\r\n");
  IniFile ini("c.ini", "Settings");
  ini.SetString("Volume", "4");
  ini.SetString("Sound", "0");
  EXPECT_EQ(user.Read("c.ini"), "[settings]\r\nVolume=4\r\nSound=0\r\n[Other]\r\nX=1\r\n");
}

// A line is read 260 characters at a time: what follows is a line of its own.
TEST_F(IniFileTest, LongLinesContinueAfterTwoHundredAndSixtyCharacters) {
  user.Write("l.ini", "[Settings]\r\n" + std::string(260, 'x') + "Key=5\r\n;" + std::string(259, 'c') +
                          "Hidden=6\r\n" + std::string(259, 'y') + "Short=7\r\n");
  IniFile ini("l.ini", "Settings");
  EXPECT_EQ(Get(ini, "Key"), "5");
  EXPECT_EQ(Get(ini, "Hidden"), "6");  // past the comment's first 260 characters
  EXPECT_EQ(Get(ini, "Short"), "dflt");  // begins at character 260: part of "y...yShort"
}

// The file is read when it is opened; later reads and writes use the text
// kept from it.
TEST_F(IniFileTest, ReadsTheFileOnceAndKeepsItsText) {
  user.Write("once.ini", "[Settings]\r\nA=1\r\n");
  IniFile ini("once.ini", "Settings");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Get(ini, "A"), "1");
  user.Write("once.ini", "[Settings]\r\nA=changed behind its back\r\n");
  EXPECT_EQ(Get(ini, "A"), "1");
  ini.SetString("B", "2");
  EXPECT_EQ(user.Read("once.ini"), "[Settings]\r\nA=1\r\nB=2\r\n");
  EXPECT_EQ(Get(ini, "B"), "2");
  EXPECT_EQ(ini.GetReadCount(), 1);
  ini.Open("once.ini", "Settings");  // opening again reads again
  EXPECT_EQ(ini.GetReadCount(), 2);
}

TEST_F(IniFileTest, AFileOverTheCapIsSetAsideAndDefaultsAreUsed) {
  const std::string tail = "\r\nKey=5\r\n";
  // Just within the cap: one long line, and the key after it is found.
  user.Write("big.ini", "[Settings]\r\n" + std::string(IniFile::MAX_BYTES - 12 - tail.size(), 'x') + tail);
  IniFile within("big.ini", "Settings");
  EXPECT_EQ(Get(within, "Key"), "5");
  EXPECT_FALSE(user.Exists("big.ini.bad"));

  user.Write("huge.ini", "[Settings]\r\n" + std::string(10 << 20, 'x') + tail);
  host::Headless().ClearRecords();
  IniFile over;
  EXPECT_FALSE(over.Open("huge.ini", "Settings"));
  EXPECT_EQ(Get(over, "Key"), "dflt");
  EXPECT_FALSE(user.Exists("huge.ini"));
  EXPECT_TRUE(user.Exists("huge.ini.bad"));
  EXPECT_NE(host::Headless().DebugText().find("huge.ini.bad"), std::string::npos);
  // The first write makes a fresh file.
  over.SetInt("Key", 7);
  EXPECT_EQ(user.Read("huge.ini"), "[Settings]\r\nKey=7\r\n");
}

// What only damage leaves (control characters of random bytes or a torn
// write, a key or section name with a byte no name has, a last line cut in
// the middle) sets the file aside as ".bad", keeps the defaults, and the
// first write makes a clean file. What a hand may leave (junk lines, a last
// key without a line end, a name of Windows-1252 letters) is read.
TEST_F(IniFileTest, ADamagedFileIsSetAsideAndTheFirstWriteIsClean) {
  const std::string good = "[Settings]\r\nKey=5\r\nVolume=3\r\n";
  std::string random(300, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 11);
  std::string flipped = good;
  flipped[13] = static_cast<char>(flipped[13] ^ 0x80);  // the "e" of "Key"
  const struct {
    const char* what;
    std::string text;
  } cases[] = {{"random bytes", random},
               {"random bytes before the settings", random + good},
               {"a NUL in a value", std::string("[Settings]\r\nKey=5\0\r\n", 20)},
               {"a byte of a key flipped", flipped},
               {"a section name flipped", "[Set\xF4ings]\r\nKey=5\r\n"},
               {"cut in a key", good.substr(0, 25)},
               {"cut in the header", "[Sett"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    user.Write("Cardgame.ini", c.text);
    IniFile ini;
    EXPECT_FALSE(ini.Open("Cardgame.ini", "Settings"));
    EXPECT_TRUE(ini.WasDamaged());
    EXPECT_EQ(user.Read("Cardgame.ini.bad"), c.text);
    EXPECT_FALSE(user.Exists("Cardgame.ini"));
    EXPECT_EQ(Get(ini, "Key"), "dflt");
    ini.SetInt("Key", 7);
    EXPECT_EQ(user.Read("Cardgame.ini"), "[Settings]\r\nKey=7\r\n");
  }
  for (const std::string& tolerated :
       {std::string("[Settings]\r\njunk line\r\nKey=5"), std::string("[Settings]\r\nLastLogin=Jos\xE9\r\nKey=5\r\n"),
        std::string("; a comment\r\n[Settings]\r\n\tKey = 5\r\n[Other]\r\n")}) {
    user.Write("Cardgame.ini", tolerated);
    IniFile ini("Cardgame.ini", "Settings");
    EXPECT_FALSE(ini.WasDamaged()) << tolerated;
    EXPECT_EQ(Get(ini, "Key"), "5") << tolerated;
  }
}

// A disk that refuses the write leaves the file as it was; the value set
// still holds for this run.
TEST_F(IniFileTest, AFailedWriteKeepsTheFile) {
  user.Write("w.ini", "[Settings]\r\nA=1\r\n");
  IniFile ini("w.ini", "Settings");
  host::Headless().SetFileWriteLimit(3);
  ini.SetString("A", "2");
  host::Headless().SetFileWriteLimit(-1);
  EXPECT_EQ(user.Read("w.ini"), "[Settings]\r\nA=1\r\n");
  EXPECT_FALSE(user.Exists("w.ini.tmp"));
  EXPECT_EQ(Get(ini, "A"), "2");
}

TEST(IniSearch, RemembersTheSectionStart) {
  const std::string text = "[A]\nk=1\n[B]\nk=2\nj=3\n";
  std::string value;
  size_t start = std::string::npos;
  ASSERT_TRUE(FindIniValue(text.data(), text.size(), "b", "K", value, &start));
  EXPECT_EQ(value, "2");
  EXPECT_EQ(start, text.find("k=2"));
  ASSERT_TRUE(FindIniValue(text.data(), text.size(), "b", "j", value, &start));
  EXPECT_EQ(value, "3");
  EXPECT_FALSE(FindIniValue(text.data(), text.size(), "C", "k", value));
}

}  // namespace
