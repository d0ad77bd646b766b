// Whole shoes at the headless table of four computer players: no card lost
// or made, the money adding up, no assertion, and the same seed playing the
// same shoes.
#include <gtest/gtest.h>

#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "tools/blackjack/blackjacktable.h"

namespace {

std::string Played(uint32_t seed, int shoes, BlackjackTally* tally = nullptr) {
  BlackjackTable table(seed);
  for (int shoe = 0; shoe < shoes; ++shoe) EXPECT_TRUE(table.PlayShoe());
  if (tally) *tally = table.Tally();
  RecordStream out;
  SyncBlackjackTable(out, table);
  return out.Bytes();
}

TEST(BlackjackTable, ShoesOfComputerPlayersStaySound) {
  const size_t logStart = host::Headless().DebugText().size();
  for (uint32_t seed : {1u, 2u, 3u}) {
    BlackjackTally tally;
    Played(seed, 8, &tally);
    EXPECT_EQ(tally.faults, 0) << tally.firstFault;
    EXPECT_GT(tally.rounds, 8 * 8);
    EXPECT_GT(tally.blackjacks, 0);
  }
  EXPECT_EQ(host::Headless().DebugText().find("Assert:", logStart), std::string::npos);
}

TEST(BlackjackTable, ASeedPlaysTheSameShoes) {
  EXPECT_EQ(Played(5, 3), Played(5, 3));
  EXPECT_NE(Played(5, 3), Played(6, 3));
}

// Every rule set of the settings page plays: decks, reshuffle point,
// surrender, soft 17, splitting, doubling.
TEST(BlackjackTable, EveryOptionPlays) {
  for (int decks = 0; decks < 4; ++decks)
    for (int splitting = 0; splitting < 3; ++splitting) {
      BlackjackTable table(static_cast<uint32_t>(decks * 3 + splitting + 1));
      BlackjackRules& rules = table.Hooks().rules;
      rules.decks = static_cast<uint8_t>(decks);
      rules.splitting = static_cast<uint8_t>(splitting);
      rules.reshuffle = static_cast<uint8_t>(10 + 20 * decks);
      rules.hitSoft17 = splitting == 1;
      rules.noSurrender = splitting == 2;
      rules.resplitAces = decks % 2;
      rules.doubleRule = static_cast<uint8_t>((decks + splitting) % 5);
      for (int shoe = 0; shoe < 3; ++shoe) table.PlayShoe();
      EXPECT_EQ(table.Tally().faults, 0) << table.Tally().firstFault;
      EXPECT_EQ(table.State().GetShoe().GetCount(), 52 * (decks == 0 ? 1 : decks == 1 ? 2 : decks == 2 ? 4 : 6));
    }
}

}  // namespace
