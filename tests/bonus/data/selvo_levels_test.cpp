// Selvo Solitaire's levels as built beside the program: every story level
// and bonus game deals from its compiled pattern and tune without an alert,
// lies on the table, has a first move, and is won by the automatic player on
// at least one of a fixed set of seeds, at no smaller share of them than
// tests/fixtures/selvo-level-wins.txt keeps. The ruleset names a rules page
// for every game, and every pattern source compiles cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/files.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/text.h"
#include "bonus/game/codereader.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/pattern.h"
#include "host/host.h"
#include "support/tempfolder.h"
#include "tests/data/fixturelist.h"
#include "tools/selvotool/autoplay.h"

namespace {
namespace selvo_levels_test {

const std::string kBin = PELLOR_BIN_DIR;
constexpr int32_t kSeeds[] = {1, 2, 3};
constexpr int32_t kSeedCount = sizeof kSeeds / sizeof kSeeds[0];
constexpr int32_t kMaxMoves = 600;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Unscrambled(const std::string& path, uint8_t start) {
  std::string bytes = ReadWhole(path);
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), start);
  return bytes;
}

// The program's folders: the built tree, read through an empty user folder.
class BuiltTree {
 public:
  BuiltTree() : m_oldCwd(host::CurrentFolder()), m_oldProgram(GetSelvoProgramFolder()) {
    host::SetBackend(nullptr);
    host::SetCurrentFolder(m_user.Path());
    SetSelvoProgramFolder(kBin + "/");
  }
  ~BuiltTree() {
    host::SetCurrentFolder(m_oldCwd);
    SetSelvoProgramFolder(m_oldProgram);
  }

 private:
  TempFolder m_user;
  std::string m_oldCwd, m_oldProgram;
};

// How many of kSeeds each level is known to win, by pattern number.
std::map<int32_t, int32_t> KeptWins() {
  std::map<int32_t, int32_t> kept;
  for (const std::string& line : ReadFixtureList("selvo-level-wins.txt")) {
    int number = 0, wins = 0;
    if (std::sscanf(line.c_str(), "%d %d", &number, &wins) == 2) kept[number] = wins;
  }
  return kept;
}

// The size of a card on the table: the game pack's first face.
void CardSize(int32_t& width, int32_t& height) {
  static int32_t w = 0, h = 0;
  if (!w) {
    CImagePack pack;
    PackFailure failure;
    ASSERT_TRUE(pack.TryLoad((kBin + "/800x600/GAME").c_str(), 0, 0, &failure)) << failure.message;
    const CImage* face = pack.GetImage(pack.FindImage("CARD_SUITE_1", 0, 0x8000));
    ASSERT_NE(face, nullptr);
    w = face->width;
    h = face->height;
  }
  width = w;
  height = h;
}

std::vector<int32_t> Chapter(int32_t chapter) {
  std::vector<int32_t> levels;
  if (chapter < 10) {
    for (int32_t n = 1; n <= 10; ++n) levels.push_back(chapter * 10 + n);
  } else {
    for (int32_t n = 1; n <= 10; ++n) levels.push_back(1000 + n);
  }
  return levels;
}

class SelvoLevels : public ::testing::TestWithParam<int32_t> {};

TEST_P(SelvoLevels, EachDealsCleanlyAndIsWonOnSomeSeed) {
  BuiltTree tree;
  CPlainCardSprites cards;
  ASSERT_TRUE(cards.IsLoaded());
  int32_t cardWidth = 0, cardHeight = 0;
  CardSize(cardWidth, cardHeight);
  const std::map<int32_t, int32_t> kept = KeptWins();
  for (int32_t level : Chapter(GetParam())) {
    SCOPED_TRACE("level " + std::to_string(level));
    int32_t wins = 0;
    std::string scores;
    for (int32_t seed : kSeeds) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      host::Headless().ClearRecords();
      CAutoplayDeal deal(cards.Sprites(), seed);
      deal.ReadSettings(level);
      ASSERT_GT(deal.Game().GetTypeName().GetLength() + (level > 1000 ? 1 : 0), 0) << "Game.cfg names its type";
      ASSERT_TRUE(deal.Load(level, ""));
      deal.Deal();
      EXPECT_TRUE(host::Headless().ShownBoxes().empty()) << host::Headless().ShownBoxes()[0].text;
      for (int32_t i = 0; i < deal.Game().GetPileCount(); ++i) {
        const CTablePile& pile = *deal.Game().GetPile(i);
        // A pile's place is the middle of its first card.
        EXPECT_TRUE(pile.GetX() - cardWidth / 2 >= 0 && pile.GetY() - cardHeight / 2 >= 0 &&
                    pile.GetX() + cardWidth / 2 <= 800 && pile.GetY() + cardHeight / 2 <= 600)
            << "pile " << i + 1 << " at " << pile.GetX() << ", " << pile.GetY();
      }
      EXPECT_EQ(deal.Game().GetAdvisor().FindMove(1), 1) << "a first move";
      const AutoplayReport report = deal.Play(kMaxMoves, nullptr);
      // Where the hints could not go on, the game's own check finds no move
      // either, so the level ends on the table as it does here.
      if (report.result == RESULT_LOST) {
        EXPECT_EQ(deal.Game().GetAdvisor().FindMove(1), 0) << "a dead deal the game goes on with";
      }
      const int32_t target = deal.Settings().tune.GetI("TargetPoints", 0);
      const bool won = target > 0 ? report.score >= target : report.result == RESULT_WON;
      if (won) ++wins;
      scores += " " + std::to_string(report.score);
    }
    EXPECT_GT(wins, 0) << "no seed won; scores" << scores;
    const auto keptWins = kept.find(level);
    ASSERT_NE(keptWins, kept.end()) << "selvo-level-wins.txt keeps no share";
    EXPECT_GE(wins, keptWins->second) << "fewer seeds won than selvo-level-wins.txt keeps";
    if (wins > keptWins->second) {
      std::printf("level %d now wins %d of %d seeds (selvo-level-wins.txt keeps %d); scores%s\n", level, wins,
                  kSeedCount, keptWins->second, scores.c_str());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, SelvoLevels, ::testing::Range(0, 11));

TEST(SelvoLevelFiles, TheRulesetNamesARulesPageForEveryGame) {
  CCfg ruleset;
  const std::string text = Unscrambled(kBin + "/DICTIONARY/ruleset.cfg", filekeys::RULESET);
  ASSERT_TRUE(ruleset.Parse(text.c_str(), static_cast<int32_t>(text.size())));
  EXPECT_EQ(ruleset.GetI("num_rules", 0), 110);
  EXPECT_EQ(ruleset.GetI("num_standard_rules", 0), 100);
  for (int32_t n = 0; n < 110; ++n) {
    const std::string key = "rule" + std::to_string(n);
    CString name, file;
    EXPECT_GT(ruleset.GetS(name, (key + ".name").c_str(), "").GetLength(), 0) << key;
    ruleset.GetS(file, (key + ".file").c_str(), "");
    const std::string page = Unscrambled(kBin + "/800x600/HELP/" + file.GetText(), filekeys::PAGE);
    EXPECT_EQ(page.rfind("<BODY>", 0), 0u) << key << ": " << file.GetText();
    EXPECT_NE(page.find("</BODY>"), std::string::npos) << file.GetText();
    // A list item without a marker of its own would take the page's last
    // picture as its marker (a card, as tall as four lines, over the text
    // around it): every item names one, or asks for none.
    static const std::regex item("<LI\\b[^>]*>", std::regex::icase), named("\\b(N\\s*=|M\\s*=\\s*0)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), item); it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(std::regex_search(it->str(), named)) << file.GetText() << ": " << it->str();
  }
}

TEST(SelvoLevelFiles, EveryPatternSourceCompilesWithoutALogError) {
  BuiltTree tree;
  TempFolder logs;
  int32_t sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kBin + "/800x600/SCRIPTS")) {
    const std::string name = entry.path().filename().string();
    int number = 0;
    if (std::sscanf(name.c_str(), "Data%d.dat", &number) != 1) continue;
    ++sources;
    CHtmlLog log((logs / (name + ".html")).c_str());
    GAnalyser analyser;
    CPileList piles;
    PatternRecord record;
    EXPECT_TRUE(ReadPatternSource(number, (kBin + "/800x600/SCRIPTS").c_str(), analyser, piles, record, &log))
        << name;
    EXPECT_EQ(log.GetErrorCount(), 0) << name;
    if (number < 2000) {
      char compiled[64];
      std::snprintf(compiled, sizeof compiled, "/800x600/SCRIPTS/Script%04d.bin", number);
      EXPECT_TRUE(std::filesystem::exists(kBin + compiled)) << name;
    }
  }
  EXPECT_EQ(sources, 114);
}

}  // namespace selvo_levels_test
}  // namespace
