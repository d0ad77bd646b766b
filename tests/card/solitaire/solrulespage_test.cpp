// The Solitaire rules page has a section for every variant the table plays,
// each with its own anchor, naming the variant and each of its options; the
// rules command at a variant's table opens the page at that section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Card/solitaire/solvariants.h"
#include "shell/startup.h"
#include "shell/util.h"
#include "tests/card/solitaire/soltable.h"

namespace {

using namespace sol;
using soltest::SolShellTest;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::filesystem::path& SolitairePage() {
  static const std::filesystem::path page = std::filesystem::path(PELLOR_BIN_DIR) / "help" / "3101000.html";
  return page;
}

TEST_F(SolShellTest, EveryVariantHasItsSectionNamingItsOptions) {
  const std::string text = ReadAll(SolitairePage());
  ASSERT_FALSE(text.empty()) << SolitairePage();
  std::set<std::string> anchors;
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    if (!RoomSol::IsBuiltVariant(id)) continue;
    const std::string name = GetString(VariantNameKey(id));
    SCOPED_TRACE(name);
    const std::string anchor = VariantHelpAnchor(id);
    EXPECT_TRUE(anchors.insert(anchor).second) << "anchor used twice: " << anchor;
    const size_t start = text.find("<section id=\"" + anchor + "\">");
    ASSERT_NE(start, std::string::npos) << anchor;
    const size_t end = text.find("</section>", start);
    ASSERT_NE(end, std::string::npos);
    const std::string section = text.substr(start, end - start);
    EXPECT_NE(section.find("<h2>" + name), std::string::npos);
    for (int bit = 0; bit < GetOptionCount(id); ++bit) {
      const std::string option = GetString(OptionLabelKey(id, bit));
      EXPECT_NE(section.find(option), std::string::npos) << option;
    }
    // The page's list of games leads to the section.
    EXPECT_NE(text.find("href=\"#" + anchor + "\""), std::string::npos) << anchor;
  }
  EXPECT_EQ(anchors.size(), static_cast<size_t>(SOL_NUM_VARIANTS));
}

// The words of a text, lower case, without its mark-up and punctuation.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inTag = false;
  for (char c : text + " ") {
    if (c == '<') inTag = true;
    if (!inTag && std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!inTag || c == '<') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    }
    if (c == '>') inTag = false;
  }
  return words;
}

// No option's description says its name over again ("Deal only games that
// can be won deals only games that can be won"): the words after a bold
// name do not repeat it.
TEST_F(SolShellTest, NoOptionIsDescribedByItsOwnName) {
  const std::string text = ReadAll(SolitairePage());
  ASSERT_FALSE(text.empty());
  for (size_t at = text.find("<b>"); at != std::string::npos; at = text.find("<b>", at + 3)) {
    const size_t close = text.find("</b>", at);
    if (close == std::string::npos) break;
    const std::vector<std::string> name = Words(text.substr(at + 3, close - at - 3));
    if (name.size() < 4) continue;
    const std::vector<std::string> after = Words(text.substr(close + 4, 400));
    if (after.size() < name.size()) continue;
    EXPECT_FALSE(std::equal(name.begin() + 1, name.end(), after.begin() + 1))
        << "described by its own name: " << text.substr(at, close - at + 4 + 80);
  }
}

// At a variant's table, Help > Game rules and help asks the desktop for the// At a variant's table, Help > Game rules and help asks the desktop for the
// Solitaire page at the variant's section, as a file address.
TEST_F(SolShellTest, TheRulesCommandOpensThePageAtTheVariantsSection) {
  const std::filesystem::path prog(m_prog);
  std::filesystem::create_directories(prog / "help");
  std::ofstream(prog / "help" / "index.html") << "<html></html>";
  std::filesystem::copy_file(SolitairePage(), prog / "help" / "3101000.html");
  FindHelpFile();
  ASSERT_EQ(std::filesystem::path(GetHelpFilePath()), prog / "help" / "index.html");
  for (int id : {0, 21, 26, 42, 49}) {
    SCOPED_TRACE(id);
    m_poShell->GoToGame(SOL_GAME_NUMBER, id, false);
    Frame();
    ASSERT_NE(solRoom, nullptr);
    ASSERT_EQ(GetSolitaireGameId(), id);
    EXPECT_EQ(m_poShell->GetGameId(-1), GetSolitaireVariantNumber(id));
    host::Headless().ClearRecords();
    solRoom->MenuCommand(COMMAND_GAME_RULES, -1);
    ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
    const std::string target = host::Headless().OpenedDocuments()[0];
    const std::string tail = "/help/3101000.html#" + std::string(VariantHelpAnchor(id));
    EXPECT_EQ(target.rfind("file:///", 0), 0u) << target;
    ASSERT_GE(target.size(), tail.size());
    EXPECT_EQ(target.substr(target.size() - tail.size()), tail) << target;
    EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  }
}

// A page that is not there opens the index, and without an anchor.
TEST_F(SolShellTest, WithoutTheSolitairePageTheIndexOpensPlainly) {
  const std::filesystem::path prog(m_prog);
  std::filesystem::create_directories(prog / "help");
  std::ofstream(prog / "help" / "index.html") << "<html></html>";
  FindHelpFile();
  SetSolitaireGameId(26);
  host::Headless().ClearRecords();
  OpenHelpFile(m_poShell->GetGameId(SOL_GAME_NUMBER));
  ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
  EXPECT_EQ(std::filesystem::path(host::Headless().OpenedDocuments()[0]), prog / "help" / "index.html");
}

}  // namespace
