/*
 * Plays Klondike deals from the fixture script without a player, and checks the layout, the end of
 * the game and the way back. Each test builds a deal from a seed, which loads the script and lays
 * out the cards, and then reads positions as piles of card and face pairs. Playing follows the
 * game's hints under a move limit.
 */
#include "tools/selvotool/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cardsprites.h"

namespace {

const std::string kKlondike = std::string(PELLOR_FIXTURES) + "/selvo/klondike.pat";

struct KlondikeDeal : LoadedCardSprites {
  // The base class is built first, so its sprites are ready when the deal takes them. A failed
  // load skips the dealing, and tests must check loaded before they use the deal.
  explicit KlondikeDeal(int32_t seed) : deal(sprites, seed) {
    deal.SetTypeName("Klondike");
    loaded = deal.Load(0, kKlondike);
    if (loaded) deal.Deal();
  }
  CAutoplayDeal deal;
  bool loaded = false;
};

int32_t Cards(const AutoplayPosition& position, int32_t pile) {
  return static_cast<int32_t>(position.piles[static_cast<size_t>(pile)].size());
}

TEST(SelvoAutoplay, TheKlondikeDealIsLaidOutByItsScripts) {
  KlondikeDeal k(1);
  ASSERT_TRUE(k.loaded);
  const AutoplayPosition& dealt = k.deal.DealtPosition();
  // The seven columns take 1 + 2 + ... + 7 = 28 of 52 cards, which leaves 24 here.
  EXPECT_EQ(Cards(dealt, 0), 24);
  for (int32_t i = 0; i < 7; ++i) {
    ASSERT_EQ(Cards(dealt, 6 + i), i + 1);
    EXPECT_EQ(dealt.piles[static_cast<size_t>(6 + i)].back().second, 1) << "the top card lies face up";
    // In the first column the bottom card is also the face-up top card, so it is left out.
    if (i > 0) {
      EXPECT_EQ(dealt.piles[static_cast<size_t>(6 + i)].front().second, 0);
    }
  }
  EXPECT_EQ(dealt.pack, 0);
}

TEST(SelvoAutoplay, HintsPlayTheDealToItsEndAndEveryStepTakesBack) {
  KlondikeDeal k(1);
  ASSERT_TRUE(k.loaded);
  std::ostringstream trace;
  const AutoplayReport report = k.deal.Play(2000, &trace);
  EXPECT_GT(report.moves, 10) << trace.str();
  EXPECT_TRUE(report.result == RESULT_WON || report.result == RESULT_LOST) << trace.str();
  EXPECT_GT(report.score, 0);
  EXPECT_NE(trace.str().find("move 1: "), std::string::npos);
  EXPECT_TRUE(k.deal.UndoAll());
  EXPECT_EQ(k.deal.Game().GetHistory().GetCount(), 0);
  // Taking everything back returns to the score after dealing, which need not be zero.
  EXPECT_EQ(k.deal.Game().GetLevelState().GetTotalScore(), k.deal.DealtScore());
}

TEST(SelvoAutoplay, SomeSeedIsWonToTheLastCard) {
  int32_t won = 0;
  // Stops at the first seed that wins; the limit of 12 bounds the running time.
  for (int32_t seed = 1; seed <= 12 && !won; ++seed) {
    KlondikeDeal k(seed);
    ASSERT_TRUE(k.loaded);
    if (k.deal.Play(2000, nullptr).result != RESULT_WON) continue;
    won = seed;
    const AutoplayPosition end = k.deal.Where();
    for (int32_t f = 2; f < 6; ++f) EXPECT_EQ(Cards(end, f), 13);
  }
  EXPECT_GT(won, 0);
}

}  // namespace
