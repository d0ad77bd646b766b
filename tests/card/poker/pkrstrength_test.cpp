// How much better the computer players bet and draw than chance: seeded
// games of 50 hands at a table of four, the user's seat answering every
// dialog with a random legal choice (check or call, bet or raise a random
// amount the dialog allows, fold; throw away a random 0 to 3 cards) against
// three computer players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "Card/poker/pkrgame.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"

namespace {

constexpr int kSeats = 4;

class RandomUserHooks : public PokerTableHooks {
 public:
  explicit RandomUserHooks(Random& random) : m_rRandom(random) {
    winOption = POKER_50HANDS;
    playerCount = kSeats;
  }
  void AskMakePlay(int32_t, int32_t, bool raise, bool checkOrBet, int allowance) override {
    // 1 check or call and 3 fold always; 2 a bet or a raise when the dialog
    // offers one (allowance 0: the user cannot cover more than the call).
    const bool bet = (raise || checkOrBet) && allowance != 0;
    const int answers[3] = {1, 3, 2};
    m_nPlay = answers[m_rRandom.Range(bet ? 3 : 2)];
  }
  int GetMakePlayAnswer() override { return m_nPlay; }
  void AskBet(bool, int32_t most, int32_t least, int32_t limit) override {
    const int32_t top = std::max(least, std::min(most, limit));
    m_nBet = least + static_cast<int32_t>(m_rRandom.Range(static_cast<uint32_t>(top - least + 1)));
  }
  int GetBetAnswer() override { return 30001; }
  int32_t GetBetAmount() override { return m_nBet; }
  void GetDiscardSelection(uint8_t flags[5]) override {
    int order[5] = {0, 1, 2, 3, 4};
    for (int k = 4; k > 0; --k) std::swap(order[k], order[m_rRandom.Range(static_cast<uint32_t>(k + 1))]);
    const int count = static_cast<int>(m_rRandom.Range(4));
    for (int k = 0; k < 5; ++k) flags[k] = 0;
    for (int k = 0; k < count; ++k) flags[order[k]] = 1;
  }

 private:
  Random& m_rRandom;
  int m_nPlay = 1;
  int32_t m_nBet = 0;
};

template <class Step>
bool RunScript(Step step) {
  int state = 0;
  for (int guard = 0; guard < 5000; ++guard) {
    const PokerStep next = step(state);
    if (next.end) return true;
    state = next.next;
  }
  return false;
}

struct Tally {
  int games = 0, hands = 0, userRichest = 0;
  long long userNet = 0;
};

Tally PlayGames(int games) {
  Application app;
  VApplication* saved = gApp;
  gApp = &app;
  app.m_poRandom = new Random(2026);
  Tally tally;
  {
    PokerGame game;
    auto* hooks = new RandomUserHooks(*app.m_poRandom);
    game.SetHooks(hooks);
    game.SetUpTable();
    game.NewGame();
    const int32_t start = game.GetPlayer(HUMAN_POSITION)->GetBankroll();
    for (int hand = 0; tally.games < games && hand < 100 * games; ++hand) {
      game.SetHandCount(game.GetHandCount() + 1);
      game.AdjustLimits();
      const bool ended = RunScript([&](int s) { return game.DealStep(s); }) &&
                         RunScript([&](int s) { return game.HandStep(s); });
      EXPECT_TRUE(ended) << "hand " << hand;
      if (!ended) break;
      ++tally.hands;
      if (!game.CheckGameOver()) continue;
      ++tally.games;
      const int32_t user = game.GetPlayer(HUMAN_POSITION)->GetBankroll();
      tally.userNet += user - start;
      bool richest = true;
      for (int seat = 1; seat < kSeats; ++seat) richest = richest && user > game.GetPlayer(seat)->GetBankroll();
      tally.userRichest += richest;
      game.NewGame();
    }
  }
  app.Shutdown();
  gApp = saved;
  std::printf("the random user was richest in %d of %d games (%d hands), its net $%.0f a game\n", tally.userRichest,
              tally.games, tally.hands, static_cast<double>(tally.userNet) / std::max(tally.games, 1));
  return tally;
}

}  // namespace

// A game ends when the user has lost every chip. Measured on this seed: the
// random user lost its $5,000 in every one of 40 games and was never the
// richest; at a table of equals each seat would be the richest in about 10
// of them and break even on average.
TEST(PokerAIStrength, ComputersBeatARandomLegalPlayer) {
  const Tally tally = PlayGames(40);
  EXPECT_EQ(tally.games, 40);
  EXPECT_LE(tally.userRichest, 3);
  EXPECT_LE(tally.userNet, -2500LL * tally.games);
}
