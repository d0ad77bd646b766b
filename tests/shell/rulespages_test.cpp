// Every registered game's rules command opens a page of its own beside the
// program: the page the shell picks for the game's id stands in bin/help/,
// is a whole page with a title and the game's name, speaks of each of the
// game's options, and is listed on the index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "shell/roommenus.h"

namespace {

// What a page must hold for each family of the game table: the game's name
// and the options of its settings page, as the page names them. A family
// missing here fails the walk, so a new game brings its page with it.
struct PageWants {
  std::string name;
  std::vector<std::string> options;
};

const std::map<std::string, PageWants>& Wants() {
  static const std::map<std::string, PageWants> wants = {
      {"bridge", {"Bridge", {"Rubber bridge", "Four-deal bridge", "Card Sorting", "Who Plays the Dummy",
                             "Claim the last tricks", "skill"}}},
      {"canasta", {"Canasta", {"skill"}}},
      {"crazy", {"Crazy Eights", {"Very Crazy Eights", "Scoring", "Drawing Cards", "Reshuffle the discards",
                                  "skill"}}},
      {"crook", {"Crook", {"Quick Play", "Tournament"}}},
      {"cribbage", {"Cribbage", {"Card Sorting", "First Dealer", "Muggins", "Seven-game match",
                                 "Quick count", "Cribbage Board", "skill"}}},
      {"euchre", {"Euchre", {"Card sorting", "Points to win", "Game type", "Stick the dealer", "Left always leads", "skill"}}},
      {"gin", {"Gin Rummy", {"Oklahoma", "Match", "skill"}}},
      {"hearts", {"Hearts", {}}},
      {"gofish", {"Go Fish", {"Skill Level"}}},
      {"oldmaid", {"Old Maid", {"Tutorial Mode"}}},
      {"memory", {"Memory Match", {"Peek", "Pairs to Win", "Grid Size", "Deck Difficulty", "Deck Colour"}}},
      {"pinochle", {"Pinochle", {"Partnership auction", "Double pack", "Partnership", "Four-handed",
                                 "Card Sorting", "Skill Level", "Finish hands early"}}},
      {"pitch", {"Pitch", {"Card Sorting", "Skill Level", "Winning Score"}}},
      {"poker", {"Poker", {"How to Win"}}},
      {"skat", {"Skat", {"Allow Schenken", "Allow Kontra and Re", "Schieberamsch", "Allow Durchmarsch"}}},
      {"solitaire", {"Solitaire", {}}},
      {"spite", {"Spite and Malice", {"Scoring", "Single games", "Match play", "Centre stacks", "Skill level"}}},
      {"war", {"War", {"Wars to Win", "Show the helicopter"}}},
      {"spades", {"Spades", {"Card Sorting", "Finish hands early", "Winning Score", "Losing Score", "skill"}}},
      {"rummy", {"Rummy", {"Top discard must be melded", "Card values", "Scoring", "Skill level"}}},
  };
  return wants;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A whole page in the shared look, titled and headed with the name, every
// tag opened closed again, so a browser shows the page as written.
void ExpectWholePage(const std::string& text, const std::string& name) {
  EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(text.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(text.find("</html>"), std::string::npos);
  EXPECT_NE(text.find("href=\"pellor.css\""), std::string::npos);
  const size_t title = text.find("<title>");
  ASSERT_NE(title, std::string::npos);
  EXPECT_NE(text.find(name, title), std::string::npos);
  EXPECT_NE(text.find("<h1>" + name + "</h1>"), std::string::npos);
  for (const char* tag : {"main", "p", "ul", "ol", "dl", "table", "h2", "h3", "section"}) {
    const std::string open = std::string("<") + tag, close = std::string("</") + tag + ">";
    size_t opens = 0, closes = 0;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const char after = text[at + open.size()];
      if (after == '>' || after == ' ') ++opens;
    }
    for (size_t at = text.find(close); at != std::string::npos; at = text.find(close, at + 1)) ++closes;
    EXPECT_EQ(opens, closes) << tag;
  }
}

class IdShell : public CardShell {
 public:
  IdShell() : CardShell(800, 600) {}
};

TEST(RulesPages, EveryRegisteredGameHasItsOwnPage) {
  const std::filesystem::path help = std::filesystem::path(PELLOR_BIN_DIR) / "help";
  const std::string index = (help / "index.html").string();
  const std::string indexText = ReadAll(index);
  IdShell shell;
  std::vector<std::pair<std::string, int>> games;
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) games.emplace_back(#family, number);
#define PELLOR_CARD_RULES(family, number, simGames, simSeconds)
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_RULES
#undef PELLOR_CARD_GAME
  ASSERT_FALSE(games.empty());
  for (const auto& [family, number] : games) {
    SCOPED_TRACE(family);
    auto want = Wants().find(family);
    ASSERT_NE(want, Wants().end()) << "no rules page is known for this game";
    const int32_t id = shell.GetGameId(number);
    const std::string page = HelpPageForTopic(index, id);
    ASSERT_NE(page, index) << "the rules command would open the index";
    const std::string file = std::filesystem::path(page).filename().string();
    EXPECT_EQ(file, std::to_string(id) + ".html");
    const std::string text = ReadAll(page);
    ExpectWholePage(text, want->second.name);
    for (const std::string& option : want->second.options)
      EXPECT_NE(text.find(option), std::string::npos) << option;
    // The index leads to it.
    EXPECT_NE(indexText.find("href=\"" + file + "\""), std::string::npos);
  }
}

// Bridge's Bidding Conventions command opens the help topic 3111001 (its
// tutorial id): a page of its own, which the Bridge page and the index link.
TEST(RulesPages, BridgesBiddingConventionsHaveTheirPage) {
  const std::filesystem::path help = std::filesystem::path(PELLOR_BIN_DIR) / "help";
  const std::string index = (help / "index.html").string();
  const std::string page = HelpPageForTopic(index, 3111001);
  ASSERT_EQ(std::filesystem::path(page), help / "3111001.html");
  ExpectWholePage(ReadAll(page), "Bridge: Bidding Conventions");
  for (const char* from : {"index.html", "3111000.html"})
    EXPECT_NE(ReadAll(help / from).find("href=\"3111001.html\""), std::string::npos) << from;
}

}  // namespace
