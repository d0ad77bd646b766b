/*
 * Checks the way from a game's source text to its piles, and on through a compiled file and back.
 * CodeReader turns text with its directives and templates into keyed values, ReadPattern fills an
 * analyser, a pile list and a record from them, WriteCompiledScripts stores these three and
 * ReadCompiledScripts restores them. They belong together, because the scripts held by the record
 * and the piles use the analyser's variables. Sources and results live in a fixture folder, and
 * several tests feed in broken sources or damaged files.
 */
#include "bonus/game/pattern.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/engine/htmllog.h"
#include "bonus/engine/selvofolders.h"
#include "bonus/game/codereader.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/memstream.h"
#include "scripttesting.h"

namespace {

using scripttest::TakeAlerts;

// Sources in a fixture folder, written as data files or by name.
class SelvoPatternSource : public ::testing::Test {
 protected:
  SelvoPatternSource() { host::SetBackend(nullptr); }
  void Data(int number, const std::string& text) { folders.user.Write("src/Data" + std::to_string(number) + ".dat", text); }
  void File(const std::string& name, const std::string& text) { folders.user.Write("src/" + name, text); }
  int32_t Load(CodeReader& reader, const std::string& text) {
    return reader.LoadText(text.data(), static_cast<int32_t>(text.size()), "src");
  }
  SelvoFolders folders;
};

TEST_F(SelvoPatternSource, IncludeCopiesAnotherSourceThatOwnKeysOverride) {
  Data(12, "pat { piles = 3 gametype = \"Golf type\" }\npile1 { x = 7 }\n");
  Data(40, "#include 12\npat { piles = 5 }\n");
  CodeReader reader;
  ASSERT_EQ(reader.LoadNumber(40, "src"), 0);
  EXPECT_EQ(reader.GetInt("pat.piles", 0), 5);
  EXPECT_STREQ(reader.GetString("pat.gametype"), "Golf type");
  EXPECT_EQ(reader.GetInt("pile1.x", 0), 7);
  // An include copies its keys in and leaves no parent, unlike #insert, whose file is kept as a
  // parent to be asked later.
  EXPECT_EQ(reader.GetParent(), nullptr);
  EXPECT_EQ(reader.LoadNumber(41, "src"), 1);  // no such file

  // A blank before the directive: no directive, and its line is text.
  CodeReader late;
  ASSERT_EQ(Load(late, " #include 12\npat { piles = 1 }\n"), 0);
  EXPECT_EQ(late.GetInt("pile1.x", -1), -1);
  EXPECT_EQ(late.GetStatus(), CodeReader::INT_ABSENT);
}

TEST_F(SelvoPatternSource, InsertAnswersAbsentKeysFromItsFile) {
  File("base.txt", "pat { gametype = \"Klondike type\" piles = 1a }\n");
  CodeReader reader;
  ASSERT_EQ(Load(reader, "#insert \"base.txt\"\npat { piles = 2 }\n"), 0);
  EXPECT_EQ(reader.GetInt("pat.piles", 0), 2);
  // The text itself lacks this key, so the parent answers, and its answer counts as a success with
  // status 0.
  EXPECT_STREQ(reader.GetString("pat.gametype"), "Klondike type");
  EXPECT_EQ(reader.GetStatus(), 0);
  EXPECT_STREQ(reader.GetString("pat.none"), "");
  EXPECT_EQ(reader.GetStatus(), CodeReader::TEXT_ABSENT);
  EXPECT_EQ(reader.GetInt("pile9.x", -3), -3);
  EXPECT_EQ(reader.GetStatus(), CodeReader::INT_ABSENT);
  CodeReader second;
  ASSERT_EQ(Load(second, "#insert \"base.txt\"\n"), 0);
  EXPECT_EQ(second.GetInt("pat.piles", 9), 9);  // the parent's malformed value, with its status
  EXPECT_EQ(second.GetStatus(), CodeReader::TEXT_ABSENT);
  EXPECT_EQ(Load(second, "#insert \"missing.txt\"\n"), 1);
}

TEST_F(SelvoPatternSource, ValuesAndTheirTypes) {
  CodeReader reader;
  ASSERT_EQ(Load(reader, "v { a = 12; b = 1a c = -5 d = - 6 e = \"7\" f {8} }\n"
                         "pile1 { piletype = \"STOCK\" kind = STOCK }\n"
                         "q {\n  u = \"ab//cd\"\n}\n"),
            0);
  // Status 0 is a good number, 2 a value that is present but no plain number (1a, a quoted 7, a
  // braced 8), and 4 a missing key. With 2 and 4 the caller's default, 99, comes back. A blank
  // after the minus sign is accepted.
  struct Case {
    const char* key;
    int32_t value, status;
  } cases[] = {{"v.a", 12, 0}, {"v.b", 99, 2}, {"v.c", -5, 0}, {"v.d", -6, 0},
               {"v.e", 99, 2}, {"v.f", 99, 2}, {"v.g", 99, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(reader.GetInt(c.key, 99), c.value) << c.key;
    EXPECT_EQ(reader.GetStatus(), c.status) << c.key;
  }
  EXPECT_STREQ(reader.GetString("pile1.piletype"), "STOCK");
  // Unquoted text is folded to lower case, while quotes keep it as written.
  EXPECT_STREQ(reader.GetString("pile1.kind"), "stock");
  EXPECT_STREQ(reader.GetString("q.u"), "ab");  // the slashes started a comment
}

TEST_F(SelvoPatternSource, TemplatesTakeTheirArguments) {
  CodeReader reader;
  ASSERT_EQ(Load(reader, "tab { onadd { result = %1 + %2; } s = a%12b }\n"
                         "pile1 { tab {3, 4} }\n"
                         "pile2 { tab (%1, x) onadd { result = 0; } }\n"),
            0);
  EXPECT_STREQ(reader.GetString("pile1.onadd"), "{ result = 3 + 4; }");
  // A placeholder has a single digit, so with 3 as first argument a%12b is read as a, %1, 2b.
  EXPECT_STREQ(reader.GetString("pile1.s"), "a32b");  // %1 inside %12
  // An explicit key keeps priority; an argument holding its own
  // placeholder is put in once.
  EXPECT_STREQ(reader.GetString("pile2.onadd"), "{ result = 0; }");
  // The argument is itself %1. Text put in is not scanned again, or the replacement would never
  // end.
  EXPECT_STREQ(reader.GetString("pile2.s"), "a%12b");
}

TEST_F(SelvoPatternSource, UnbalancedAndRunawaySourcesFail) {
  // In turn an open quote, an open brace, a parenthesis closed by a brace, and one closing brace
  // too many.
  for (const char* text : {"a { b = \"x }", "a { b = 1 ", "a { b = (1 }", "a { b = 1 }}"}) {
    CodeReader reader;
    EXPECT_EQ(Load(reader, text), 3) << text;
  }
  // Source 5 includes itself, and 6 and 7 lead to each other through both directives; loading must
  // stop with 1 instead of recursing without end.
  Data(5, "#include 5\na { b = 1 }\n");
  Data(6, "#insert 7\n");
  Data(7, "#include 6\n");
  for (int number : {5, 6}) {
    CodeReader reader;
    EXPECT_EQ(reader.LoadNumber(number, "src"), 1) << number;
  }
  CodeReader longName;
  EXPECT_EQ(Load(longName, "#insert \"" + std::string(72, 'n') + "\"\n"), 1);
  CodeReader unclosed;
  EXPECT_EQ(Load(unclosed, "#insert \"base.txt\n"), 1);
}

TEST(SelvoCodeReader, SplitsListsWithoutBlanks) {
  CArray<CTextBuffer> items;
  // Blanks inside an item go as well, so the last item becomes 10.
  CodeReader::SplitList(" 2, 4 ,1 0", ',', items);
  ASSERT_EQ(items.GetCount(), 3);
  EXPECT_STREQ(items[2].GetText(), "10");
  CodeReader::SplitList("", ',', items);
  EXPECT_EQ(items.GetCount(), 0);
}

// A pattern read from source text, with its log.
struct Read {
  GAnalyser analyser;
  CPileList piles;
  PatternRecord record;
  bool ok = false;
  std::string logText;

  // Leaves its results in the members, which outlive the reader and the log. ok stays false when
  // the text itself does not load, since ReadPattern is then not called.
  Read(SelvoFolders& folders, const std::string& source) {
    CodeReader reader;
    const std::string path = folders.user / "debug.html";
    {
      // The inner block destroys the log before its file is read back, so that nothing is still
      // waiting to be written.
      CHtmlLog log(path.c_str());
      if (reader.LoadText(source.data(), static_cast<int32_t>(source.size()), "src") == 0) {
        ok = ReadPattern(reader, analyser, piles, record, &log);
      }
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    logText = text.str();
  }
};

class SelvoPattern : public ::testing::Test {
 protected:
  SelvoPattern() { host::SetBackend(nullptr); }
  SelvoFolders folders;
};

TEST_F(SelvoPattern, ClonesTakeEarlierPilesOnly) {
  // Clone numbers count from 1, and a pile can copy only one already read. pile1 naming itself and
  // pile2 naming pile3 therefore copy nothing, while pile3 starts from pile1 and then applies its
  // own x.
  Read read(folders,
            "pat { piles = 3 gametype = \"Golf type\" iswin { result = 1; } }\n"
            "pile1 { x = 10 y = 20 piletype = \"STOCK\" pilenumberpos = \"LEFT\" onclick { gclicks = gclicks + 1; } clone = 1 }\n"
            "pile2 { clone = 3 }\n"
            "pile3 { clone = 1 x = 99 piletype = stock }\n");
  ASSERT_TRUE(read.ok) << read.logText;
  ASSERT_EQ(read.piles.GetCount(), 3);
  EXPECT_EQ(read.piles[0].GetNumberPos(), NUMBER_BOTTOM);  // a stock's label stands below
  EXPECT_EQ(read.piles[1].GetX(), 0);
  EXPECT_EQ(read.piles[1].GetKind(), PILE_TABLEAU);
  EXPECT_EQ(read.piles[1].GetNumberPos(), NUMBER_NONE);
  const CPile& third = read.piles[2];
  EXPECT_EQ(third.GetIndex(), 2);
  EXPECT_EQ(third.GetX(), 99);
  EXPECT_EQ(third.GetY(), 20);
  EXPECT_EQ(third.GetKind(), PILE_STOCK);  // the unquoted "stock" matches no kind
  EXPECT_TRUE(third.GetScript(SCRIPT_ONCLICK) == read.piles[0].GetScript(SCRIPT_ONCLICK));
  EXPECT_GT(third.GetScript(SCRIPT_ONCLICK).GetLength(), 0);
  EXPECT_STREQ(read.record.gameType.GetText(), "Golf type");
  EXPECT_GT(read.record.winTest.GetLength(), 0);
}

TEST_F(SelvoPattern, ClosingListsRunBothWays) {
  Read read(folders, "pat { piles = 4 }\npile1 { closedbylist = \"2, 4\" }\n");
  ASSERT_TRUE(read.ok);
  // The source counts piles from 1 and the list from 0, so 2 and 4 become 1 and 3. Both of them
  // get the reverse entry, 0 for pile1, without a key of their own.
  ASSERT_EQ(read.piles[0].GetClosedBy().GetCount(), 2);
  EXPECT_EQ(read.piles[0].GetClosedBy()[0], 1);
  EXPECT_EQ(read.piles[0].GetClosedBy()[1], 3);
  EXPECT_EQ(read.piles[0].GetCloses().GetCount(), 0);
  for (int i : {1, 3}) {
    ASSERT_EQ(read.piles[i].GetCloses().GetCount(), 1);
    EXPECT_EQ(read.piles[i].GetCloses()[0], 0);
  }
  EXPECT_EQ(read.piles[2].GetCloses().GetCount(), 0);
}

TEST_F(SelvoPattern, KeysAppliedWhenGivenAndInRange) {
  Read read(folders,
            "pat { piles = 2 cardsscale = 192 }\npack { x = 5 y = -6 }\n"
            "pile1 { angle = 400 cascademoving = 2 dragging = 1 disposition = \"CVD\" shufflemode = 3 "
            "visible = \"NO\" showdrag = \"NO\" priority = 4 clickcount = 2 initcardscount = 7 "
            "pilenumbermode = \"CUSTOM\" pilenumberpos = \"TOP\" z = -6400 }\n"
            "pile2 { angle = 90 shufflemode = 2 disposition = \"cvd\" }\n");
  ASSERT_TRUE(read.ok);
  const CPile& a = read.piles[0];
  // 400 is out of range, so the default stays, while 90 on pile2 is taken. cascademoving = 2 and
  // shufflemode = 3 are skipped in the same way, and the pattern still reads as good.
  EXPECT_EQ(a.GetAngle(), 0);
  EXPECT_EQ(a.IsCascadeMoving(), 0);
  EXPECT_EQ(a.IsDragging(), 1);
  EXPECT_EQ(a.GetDisposition(), DISPOSITION_CVD);
  EXPECT_EQ(a.GetShuffleMode(), 0);
  EXPECT_EQ(a.IsVisible(), 0);
  EXPECT_EQ(a.IsShowDrag(), 0);
  EXPECT_EQ(a.GetPriority(), 4);
  EXPECT_EQ(a.GetClickCount(), 2);
  EXPECT_EQ(a.GetCardsAtDeal(), 7);
  EXPECT_EQ(a.GetNumberMode(), NUMBER_CUSTOM);
  EXPECT_EQ(a.GetNumberPos(), NUMBER_TOP);
  const CPile& b = read.piles[1];
  EXPECT_EQ(b.GetAngle(), 90);
  EXPECT_EQ(b.GetShuffleMode(), 2);
  // Names are compared with their case, so the lower-case cvd matches nothing and the default
  // stays.
  EXPECT_EQ(b.GetDisposition(), DISPOSITION_PILE);
  EXPECT_EQ(read.record.cardsScale, 192);
  EXPECT_EQ(read.record.bonusScale, 128);
  EXPECT_EQ(read.record.packY, -6);
}

TEST_F(SelvoPattern, NoPilesAndScriptErrors) {
  // Zero piles make a valid pattern; the 100000 further down are refused.
  Read none(folders, "pat { piles = 0 }\n");
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.piles.GetCount(), 0);

  // The script cannot be compiled because of the $, which fails the whole pattern. The log must
  // give its text and the name of its procedure.
  Read broken(folders, "pat { piles = 1 }\npile1 { onadd { result = 1 $ 2; } }\n");
  EXPECT_FALSE(broken.ok);
  EXPECT_NE(broken.logText.find("------------------------------------------------------------------------"),
            std::string::npos);
  EXPECT_NE(broken.logText.find("{ result = 1 $ 2; }"), std::string::npos) << broken.logText;
  EXPECT_NE(broken.logText.find("------- Obtained In Proc pile1.onadd (ErrorPos= "), std::string::npos);
  EXPECT_NE(broken.logText.find("Precompiling errors"), std::string::npos);

  Read huge(folders, "pat { piles = 100000 }\n");
  EXPECT_FALSE(huge.ok);
}

std::string Compiled(SelvoFolders& folders, const std::string& source, Read** out = nullptr) {
  static_cast<void>(out);
  Read read(folders, source);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not compile
  // in a function that returns a string.
  EXPECT_TRUE(read.ok) << read.logText;
  const std::string path = folders.user / "Script0001.bin";
  EXPECT_TRUE(WriteCompiledScripts(path.c_str(), read.analyser, read.record, read.piles));
  return path;
}

// The click script writes gwon and the win test reads it, so both must still mean the same
// variable after loading. closedbylist gives pile1 a closing entry and pile2 the reverse one.
const char* FULL =
    "pat { piles = 2 gametype = \"Pairing type\" cardsscale = 200 iswin { result = gwon; } }\n"
    "pack { x = 400 y = 500 init { set_cards_in_game(52, -1); shuffle(); } }\n"
    "pile1 { piletype = \"STOCK\" x = 50 y = 60 z = 3 angle = 15 closedbylist = \"2\" "
    "onclick { local = card; gwon = local; result = 1; } }\n"
    "pile2 { piletype = \"FOUNDATION\" disposition = \"CHR\" oninit { result = pile; } }\n";

TEST_F(SelvoPattern, CompiledFileGivesBackWhatWasCompiled) {
  Read read(folders, FULL);
  ASSERT_TRUE(read.ok) << read.logText;
  const std::string path = folders.user / "Script0001.bin";
  ASSERT_TRUE(WriteCompiledScripts(path.c_str(), read.analyser, read.record, read.piles));

  GAnalyser analyser;
  PatternRecord record;
  CPileList piles;
  ASSERT_TRUE(ReadCompiledScripts(path.c_str(), analyser, record, piles, nullptr));
  EXPECT_STREQ(record.gameType.GetText(), "Pairing type");
  EXPECT_EQ(record.piles, 2);
  EXPECT_EQ(record.cardsScale, 200);
  EXPECT_EQ(record.packX, 400);
  EXPECT_TRUE(record.winTest == read.record.winTest);
  EXPECT_TRUE(record.packInit == read.record.packInit);
  const ScriptVariableTable& a = read.analyser.GetTable();
  const ScriptVariableTable& b = analyser.GetTable();
  ASSERT_EQ(a.count, b.count);
  EXPECT_EQ(a.localCount, b.localCount);
  for (int32_t i = 0; i < a.count; ++i) {
    EXPECT_STREQ(a.entries[i].name, b.entries[i].name);
    EXPECT_EQ(a.entries[i].kind, b.entries[i].kind);
    EXPECT_EQ(a.entries[i].value, b.entries[i].value);
  }
  ASSERT_EQ(piles.GetCount(), 2);
  // Both sets of piles are written out again and compared as bytes, which covers whatever Write
  // stores without naming each field.
  for (int32_t i = 0; i < 2; ++i) {
    CMemStream one, two;
    std::string p1 = folders.user / "a.bin", p2 = folders.user / "b.bin";
    one.Open(p1.c_str(), true);
    read.piles[i].Write(one);
    two.Open(p2.c_str(), true);
    piles[i].Write(two);
    EXPECT_EQ(one.GetBytes(), two.GetBytes()) << i;
  }
  EXPECT_EQ(piles[1].GetCloses()[0], 0);
  // The game runs the scripts it read.
  EXPECT_EQ(piles[1].GetAngle(), 0);
  // The scripts need the analyser that was loaded with them, so it is set before the click.
  piles[0].SetAnalyser(&analyser);
  piles[0].AddCard(CCard(SUIT_HEART, 3, 9, 1), 1);
  // The answer is the id of the clicked card, 9, not the script's result of 1. The same 9 goes
  // into gwon and comes back from the win test.
  EXPECT_EQ(piles[0].ClickCardAt(0, 0), 9);
  EXPECT_EQ(analyser.GetValue("gwon"), 9);
  EXPECT_EQ(analyser.Run(record.winTest.GetText()), 9);
}

TEST_F(SelvoPattern, PilesWithoutClosingListsWriteZeroCounts) {
  const std::string path = Compiled(folders, "pat { piles = 2 }\n");
  CMemStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), false));
  const std::vector<uint8_t>& bytes = stream.GetBytes();
  // Each pile record ends with the two counts (0, 0) and angle, x, y, z.
  const size_t pile = (13 + 6 + 2 + 4) * 4;
  // A record with empty lists takes 25 * 4 = 100 bytes and the piles end the file, so the first
  // pile ends 100 bytes before the end. The check also keeps the unsigned subtractions below from
  // wrapping.
  ASSERT_GT(bytes.size(), 2 * pile);
  for (size_t end : {bytes.size() - pile, bytes.size()}) {
    // Four fields fill the last 16 bytes, so the two counts are the 8 bytes before them.
    for (size_t k = end - 24; k < end - 16; ++k) EXPECT_EQ(bytes[k], 0) << k;
  }
}

TEST_F(SelvoPattern, WrongVersionAndDamagedFilesGiveNoPiles) {
  const std::string path = Compiled(folders, FULL);
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
  }
  auto tryRead = [](const std::string& content, bool* ok) {
    CMemStream stream;
    stream.OpenBytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    // New objects for each try, so that no earlier load can supply the piles counted.
    GAnalyser analyser;
    PatternRecord record;
    CPileList piles;
    *ok = ReadCompiledScripts(stream, "damaged.bin", analyser, record, piles, nullptr);
    return piles.GetCount();
  };
  bool ok = true;
  std::string v4 = bytes;
  // The format version stands at the start of the file, so this byte is enough to change it.
  v4[0] = 4;
  TakeAlerts();
  EXPECT_EQ(tryRead(v4, &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Invalid Scripts format version"});
  // Every cut short of the whole file is refused.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_EQ(tryRead(bytes.substr(0, n), &ok), 0) << n;
    EXPECT_FALSE(ok) << n;
  }
  // Flipped bits may read as other values, but never past the buffers.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string flipped = bytes;
    flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
    const int32_t piles = tryRead(flipped, &ok);
    // ok is not tested, since a flip may still give a readable file. A count of 1 would mean that
    // a load failing midway had left a pile behind.
    EXPECT_TRUE(piles == 0 || piles == 2) << i;
  }
  // Drops the alerts raised by the flipped files, so that the last check shows that a missing file
  // fails without an alert.
  TakeAlerts();
  const std::string missing = folders.user / "none.bin";
  GAnalyser analyser;
  PatternRecord record;
  CPileList piles;
  EXPECT_FALSE(ReadCompiledScripts(missing.c_str(), analyser, record, piles, nullptr));
  EXPECT_TRUE(TakeAlerts().empty());
}

}  // namespace
