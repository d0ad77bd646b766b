// The casino's help as built: the file its help name asks for stands in
// bin/help/ beside the shared stylesheet, the blackjack table's rules command
// lands on it (no other page answers the game's id), and it is a whole page
// that explains what the player meets at the table: the rules options, the
// payouts, insurance, doubling, splitting, surrender, the count box,
// tournaments, loans and the hall of fame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "casino/blackjack/room/blackjackroominterface.h"
#include "shell/roommenus.h"

namespace {

const std::filesystem::path kBin = PELLOR_BIN_DIR;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of a key in the casino's own string table, as written in data/.
std::string CasinoString(const std::string& key) {
  std::istringstream lines(
      ReadAll(std::filesystem::path(PELLOR_FIXTURES) / ".." / ".." / "data" / "casino" / "strings" / "3200000.txt"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

TEST(CasinoHelp, TheHelpNameLeadsToTheBuiltRulesPage) {
  const std::string name = CasinoString("SID_CASINO_HELPFILE");
  ASSERT_EQ(name, "help/casino.html");
  const std::filesystem::path page = kBin / name;
  ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
  EXPECT_TRUE(std::filesystem::is_regular_file(kBin / "help" / "pellor.css"));
  // The table's rules command asks for the game's own topic; none is built,
  // so it opens the casino's page.
  EXPECT_EQ(HelpPageForTopic(page.string(), BlackjackRoomInterface::GAME_ID), page.string());
}

TEST(CasinoHelp, ThePageExplainsTheTableItsOptionsAndTheCasino) {
  const std::string text = ReadAll(kBin / "help" / "casino.html");
  ASSERT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(text.find("href=\"pellor.css\""), std::string::npos);
  EXPECT_NE(text.find("</html>"), std::string::npos);
  // Every tag opened is closed again, so a browser shows the page as written.
  for (const char* tag : {"main", "p", "ol", "dl", "h2"}) {
    const std::string open = std::string("<") + tag, close = std::string("</") + tag + ">";
    size_t opens = 0, closes = 0;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
      if (text[at + open.size()] == '>' || text[at + open.size()] == ' ') ++opens;
    for (size_t at = text.find(close); at != std::string::npos; at = text.find(close, at + 1)) ++closes;
    EXPECT_EQ(opens, closes) << tag;
  }
  // The names the player sees on the rules page and at the table.
  for (const char* words :
       {"Blackjack", "Las Vegas Strip", "Downtown Las Vegas", "Atlantic City", "Reno", "Custom", "Number of decks",
        "Reshuffle the shoe", "Dealer speaks", "Show hand totals", "Show the card count", "Pause after each round",
        "soft 17", "Pays 3 to 2", "Insurance", "pays 2 to 1", "Double Down", "Split", "Surrender", "Running",
        "True count", "Tournaments", "Loans", "Hall of Fame", "Bet Again", "Show bet amounts", "Casino Floor",
        "Tutorial Mode", "Hint", "Don't ask again"})
    EXPECT_NE(text.find(words), std::string::npos) << words;
}

}  // namespace
