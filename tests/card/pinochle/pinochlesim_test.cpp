// The meld finder as pellor-pinochle runs it on a hand.
#include <gtest/gtest.h>

#include "tools/pinochle/pinochlesim.h"

// Checks the meld finder on hands written as text: the groups it finds, their points and printed
// form, and the hands it refuses with an error.
TEST(PinochleSimTest, TheToolsHandMeldsARunAndAPinochle) {
  const PinochleMeldReport report = FindPinochleMelds("AH 10H KH QH JH QS JD", HEARTS, PGT_TEAMAUCTION);
  ASSERT_EQ(report.error, "");
  ASSERT_EQ(report.groups.size(), 2u);
  EXPECT_EQ(report.groups[0].kind, "run");
  EXPECT_EQ(report.groups[0].points, 150);
  // Cards are listed in Pinochle's order, with the ten between king and ace, whatever order the
  // hand was typed in.
  EXPECT_EQ(report.groups[0].cards, "JH QH KH 10H AH");
  EXPECT_EQ(report.groups[1].kind, "pinochle");
  EXPECT_EQ(report.groups[1].cards, "JD QS");
  // The run gives 150 and the pinochle 40. The king and queen inside the run add no marriage of
  // their own.
  EXPECT_EQ(report.total, 190);
  const std::string text = FormatPinochleMelds(report);
  EXPECT_NE(text.find("Meld 1: run in hearts, 150: JH QH KH 10H AH\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Total: 190\n"), std::string::npos) << text;
}

TEST(PinochleSimTest, ARunOnAMarriageListsItsFiveCards) {
  const PinochleMeldReport report = FindPinochleMelds("KH QH AH 10H JH", HEARTS, PGT_TWOHANDPINOCHLE);
  ASSERT_EQ(report.groups.size(), 1u) << "a whole run comes first";
  EXPECT_EQ(report.total, 150);
}

// The double pack has no nines but four of each card; the other pack has two, so a third ace of
// spades is refused there and a fourth is accepted here. An empty hand and a game type of 6 are
// errors too.
TEST(PinochleSimTest, HandsThePackCannotGiveAreRefused) {
  EXPECT_NE(FindPinochleMelds("9H", HEARTS, PGT_DOUBLEPACK).error, "");
  EXPECT_NE(FindPinochleMelds("AS AS AS", HEARTS, PGT_TEAMAUCTION).error, "");
  EXPECT_NE(FindPinochleMelds("", HEARTS, PGT_TEAMAUCTION).error, "");
  EXPECT_NE(FindPinochleMelds("AS", HEARTS, 6).error, "");
  EXPECT_EQ(FindPinochleMelds("AS AS AS AS", HEARTS, PGT_DOUBLEPACK).error, "");
}
