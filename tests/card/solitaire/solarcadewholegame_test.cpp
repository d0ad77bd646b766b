// Whole games of the arcade games played with the mouse on the test clock:
// one row per game plays seeded choices among the moves the rules allow
// (the hand card onto a column or the discard pile, a pair, cards making
// eleven, a tower card onto the base, a stock click) round after round;
// a round with nothing left to play runs out of time. After each step every
// card lies in one place; once a round, a save restored saves the same
// table; the finished game is counted once and the next deal is round 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/card/solitaire/solarcadeplay.h"

namespace {

using namespace soltest;

constexpr int kMaxSteps = 30;

struct Row {
  const char* name;
  int id;
  const char* seed;  // the record's name among the fuzz target's seeds
};

const Row kRows[] = {{"ThreeTowers", SOL_TRITOWERS, "three-towers-in-play"},
                     {"Best21", SOL_FUN, "best-21-in-play"},
                     {"Fast21", SOL_ZIP, "fast-21-in-play"},
                     {"Pick2", SOL_TAKETWO, "pick-2-in-play"},
                     {"Sum11", SOL_ELEVENUP, "sum-11-in-play"}};

class ArcadeWholeGame : public ArcadePlayTest, public ::testing::WithParamInterface<Row> {
 protected:
  // The table as the record keeps it, without the clock, the playing time
  // and the places of cards out of sight.
  static std::string Visible(const std::string& bytes) {
    SolGameRecord record(Solitaire_Game::GameId());
    RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.Sync(in);
    record.secondsLeft = 0;
    record.timerStarted = 0;
    record.common.elapsed = 0;
    record.common.deckTop = 0;
    for (size_t i = 0; i < record.common.x.size(); ++i)
      if (!record.common.shown[i]) record.common.x[i] = record.common.y[i] = record.common.faceUp[i] = 0;
    RecordStream out;
    record.Sync(out);
    return out.Bytes();
  }

  bool CanClickStock() {
    SolStock* stock = solGame->stock;
    return stock && !stock->IsHidden() && stock->GetCardCount() > 0 && stock->CanDraw();
  }

  // One step of the game's own play; false when nothing is left to do.
  bool Step(std::mt19937& random) {
    const int id = Solitaire_Game::GameId();
    if (auto* game = dynamic_cast<TwentyOneGame*>(solGame)) {
      SolCard* hand = game->Pile(game->HandPile())->GetTopCard();
      if (!hand) return false;
      std::vector<int> targets;
      for (int pile = 0; pile < game->PileCount(); ++pile)
        if (pile != game->HandPile() && game->Pile(pile)->CanAccept(hand)) targets.push_back(pile);
      if (targets.empty()) return false;
      PlaceHandCard(targets[random() % targets.size()]);
      return true;
    }
    if (auto* towers = dynamic_cast<Tritowers*>(solGame)) {
      std::vector<SolCard*> playable;
      for (int i = 0; i < towers->Pile(0)->Size(); ++i)
        if (towers->CanPlayToBase(towers->Pile(0)->GetCard(i))) playable.push_back(towers->Pile(0)->GetCard(i));
      if (!playable.empty()) return ClickCard(playable[random() % playable.size()]);
      if (!CanClickStock()) return false;
      ClickStock();
      return true;
    }
    auto* layout = dynamic_cast<LayoutGame*>(solGame);
    std::vector<SolCard*> free = layout->FreeLayoutCards();
    if (SolCard* top = layout->DrawTop()) free.push_back(top);
    std::vector<SolCard*> clicks;
    if (id == SOL_TAKETWO) {
      for (size_t a = 0; a < free.size() && clicks.empty(); ++a)
        for (size_t b = a + 1; b < free.size() && clicks.empty(); ++b)
          if (TakeTwo::Matches(free[a], free[b])) clicks = {free[a], free[b]};
    } else {
      const size_t n = std::min<size_t>(free.size(), 12);
      for (uint32_t mask = 1; mask < (1u << n) && clicks.empty(); ++mask) {
        int sum = 0;
        for (size_t i = 0; i < n; ++i)
          if (mask & (1u << i)) sum += free[i]->GetRank();
        if (sum != 11) continue;
        for (size_t i = 0; i < n; ++i)
          if (mask & (1u << i)) clicks.push_back(free[i]);
      }
    }
    if (!clicks.empty()) {
      for (SolCard* card : clicks)
        if (!ClickCard(card)) return false;
      return true;
    }
    if (!CanClickStock()) return false;
    ClickStock();
    return true;
  }
};

TEST_P(ArcadeWholeGame, PlaysEveryRoundToTheEnd) {
  const Row& row = GetParam();
  ArcadeGame* game = EnterArcade(row.id);
  ASSERT_NE(game, nullptr);
  const int played = GetSolitairePlayed(row.id);
  std::mt19937 random(static_cast<uint32_t>(row.id));
  bool restoredOnce = false;
  for (int round = 1; round <= game->Rules().rounds; ++round) {
    game = Arcade();
    ASSERT_EQ(round, game->arcadeLevel) << row.name;
    for (int step = 0; step < kMaxSteps && !game->RoundEnded(); ++step) {
      if (!Step(random)) break;
      Settle();
      game = Arcade();
      ASSERT_EQ("", ArcadePlaceFault()) << row.name << " round " << round << " step " << step;
      if (!restoredOnce && step == 4 && !game->RoundEnded()) {
        restoredOnce = true;
        const std::string saved = Save();
        // PELLOR_ARCADE_SEEDS names a folder to keep the records in (the
        // fuzz target's seeds were made so).
        if (const char* folder = std::getenv("PELLOR_ARCADE_SEEDS"))
          std::ofstream(std::string(folder) + "/" + row.seed, std::ios::binary) << saved;
        ASSERT_TRUE(solRoom->IsSoundRecord(row.id, reinterpret_cast<const uint8_t*>(saved.data()),
                                           static_cast<int>(saved.size())));
        solRoom->RestoreState(reinterpret_cast<const uint8_t*>(saved.data()));
        Settle();
        game = Arcade();
        EXPECT_EQ("", Difference(Visible(saved), Visible(Save()))) << row.name;
      }
    }
    // Nothing left to play: the clock runs out.
    if (!game->RoundEnded()) AdvanceSeconds(game->Rules().roundSeconds + 2);
    ASSERT_TRUE(WaitForStandings()) << row.name << " round " << round;
    const bool over = game->gameOver && game->arcadeLevel == game->Rules().rounds;
    ASSERT_TRUE(ClickOk()) << row.name;
    game = Arcade();
    if (over) break;
  }
  EXPECT_EQ(played + 1, GetSolitairePlayed(row.id)) << row.name;
  EXPECT_EQ(1, game->arcadeLevel);
  EXPECT_EQ(0, game->arcadeTotal);
  EXPECT_FALSE(TableAsserted()) << Log();
}

INSTANTIATE_TEST_SUITE_P(Arcade, ArcadeWholeGame, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
