// The numbering of the characters' spoken lines and the line book's start.
#include "shell/characterlines.h"

#include <gtest/gtest.h>

#include "tests/shell/shelltesting.h"

namespace {

class CharacterLinesTest : public shelltest::ShellWorld {};

TEST_F(CharacterLinesTest, ALineNumberSplitsBackIntoItsParts) {
  // A number is character * 1,000,000 + situation * 100 + line, so 12, 345 and 6 give 12,000,000 +
  // 34,500 + 6 = 12034506; the largest parts, 999, 9999 and 99, still fit in an int32_t.
  struct Case {
    int32_t character, situation, line, resource;
  } cases[] = {{12, 345, 6, 12034506}, {0, 0, 0, 0}, {999, 9999, 99, 999999999}, {1, 1, 1, 1000101}};
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterLines::GetLineResource(c.character, c.situation, c.line), c.resource);
    // Starting at -1 makes a part left unwritten fail even in the all-zero case.
    int32_t character = -1, situation = -1, line = -1;
    EXPECT_TRUE(CharacterLines::SplitLineResource(c.resource, &character, &situation, &line));
    EXPECT_EQ(character, c.character);
    EXPECT_EQ(situation, c.situation);
    EXPECT_EQ(line, c.line);
  }
  int32_t situation = -1;
  // A caller may pass null for the parts it does not want.
  EXPECT_TRUE(CharacterLines::SplitLineResource(12034506, nullptr, &situation, nullptr));
  EXPECT_EQ(situation, 345);
}

TEST_F(CharacterLinesTest, PartsTooLargeAreReportedAndComputedAnyway) {
  EXPECT_EQ(CharacterLines::GetSituationBase(1000, 5), 1000000500);
  EXPECT_NE(shelltest::DebugText().find("iCID < 1000"), std::string::npos);
  // Situation 10000 carries into the character's digits: 1,000,000 + 10000 * 100 is also the base
  // of character 2, situation 0.
  EXPECT_EQ(CharacterLines::GetSituationBase(1, 10000), 2000000);
  EXPECT_NE(shelltest::DebugText().find("iSituation < 10000"), std::string::npos);
}

TEST_F(CharacterLinesTest, InitNeedsComputerCharactersAndSortsTheTable) {
  CharacterLines lines;
  // With no computer characters Init fails and the character count stays 0.
  EXPECT_FALSE(lines.Init(0, 40));
  EXPECT_EQ(lines.GetCharacterCount(), 0);
  EXPECT_TRUE(lines.Init(12, 40));
  EXPECT_EQ(lines.GetCharacterCount(), 40);
  // Neighbours may have equal ids, so the order is checked as non-descending.
  for (int i = 1; i < CharacterLines::GetSituationCount(); ++i)
    EXPECT_LE(CharacterLines::GetSituationByIndex(i - 1).id, CharacterLines::GetSituationByIndex(i).id) << i;
}

}  // namespace
