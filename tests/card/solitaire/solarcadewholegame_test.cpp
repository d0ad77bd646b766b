// Whole games of the arcade games played with the mouse on the test clock:
// one row per game plays seeded choices among the moves the rules allow
// (the hand card onto a column or the discard pile, a pair, cards making
// eleven, a tower card onto the base, a stock click) round after round;
// a round with nothing left to play runs out of time. After each step every
// card lies in one place; once a round, a save restored saves the same
// table; the finished game is counted once and the next deal is round 1.
// Pick 2, Sum 11 and Three Towers also clear a deal of our own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/card/solitaire/solarcadeplay.h"

namespace {
namespace solarcadewholegame_test {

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

// ---------------------------------------------------------------------------
// Deals of our own whose layout a plan clears, round 1: the layout's cards
// go in the reverse of their deal order (a card is covered only by cards
// dealt after it), each with the next layout card when both are free, else
// with the draw spot's card; Three Towers plays its towers onto the base in
// one chain.
struct Click {
  int spot;  // a layout place; -1: the draw spot's card
};

struct ClearPlan {
  std::vector<uint8_t> layout;  // by place, in deal order
  std::vector<uint8_t> draws;   // the draw spot's (or base's) card, then the stock in turning order
  std::vector<std::vector<Click>> moves;
};

// Whether the place is free once the places in `gone` are taken off.
bool Free(const std::vector<LayoutSpot>& spots, const std::vector<bool>& gone, int place) {
  const LayoutSpot& spot = spots[static_cast<size_t>(place)];
  return (spot.left < 0 || gone[static_cast<size_t>(spot.left)]) && (spot.right < 0 || gone[static_cast<size_t>(spot.right)]);
}

// The stock gets the cards of the deck the plan does not use.
ClearPlan Finish(ClearPlan plan) {
  std::vector<uint8_t> rest;
  for (int i = 0; i < solGame->deck->Size(); ++i) rest.push_back(solGame->deck->GetCard(i)->GetPackedCode());
  auto use = [&rest](uint8_t code) {
    const auto at = std::find(rest.begin(), rest.end(), code);
    if (at != rest.end()) rest.erase(at);
  };
  for (uint8_t code : plan.layout) use(code);
  for (uint8_t code : plan.draws) use(code);
  plan.draws.insert(plan.draws.end(), rest.begin(), rest.end());
  return plan;
}

// Pairs in turn: a layout card with the next layout card when both are
// free, else with the draw spot's card.
using Pair = std::pair<uint8_t, uint8_t>;
ClearPlan PairPlan(const std::vector<LayoutSpot>& spots, Pair (*pairCards)(int)) {
  const int places = static_cast<int>(spots.size());
  ClearPlan plan;
  plan.layout.assign(static_cast<size_t>(places), 0);
  std::vector<bool> gone(static_cast<size_t>(places), false);
  int pairs = 0;
  for (int place = places - 1; place >= 0; --place) {
    if (gone[static_cast<size_t>(place)]) continue;
    const Pair cards = pairCards(pairs++);
    plan.layout[static_cast<size_t>(place)] = cards.first;
    gone[static_cast<size_t>(place)] = true;
    if (place > 0 && Free(spots, gone, place - 1)) {
      plan.layout[static_cast<size_t>(place - 1)] = cards.second;
      gone[static_cast<size_t>(place - 1)] = true;
      plan.moves.push_back({{place}, {place - 1}});
    } else {
      plan.draws.push_back(cards.second);
      plan.moves.push_back({{place}, {-1}});
    }
  }
  return Finish(plan);
}
// Pick 2: two cards of a rank, two such pairs a rank.
Pair EqualRanks(int pair) {
  const int rank = pair / 2 % 13 + 1;
  return {PackCard(rank, pair % 2 * 2), PackCard(rank, pair % 2 * 2 + 1)};
}
ClearPlan PickTwoPlan() { return PairPlan(TakeTwoLayout(), &EqualRanks); }
// Sum 11 (its court cards count as aces): a card and the one that makes
// eleven with it, of one suit.
Pair MakingEleven(int pair) {
  const int rank = pair % 5 + 1;
  return {PackCard(rank, pair / 5), PackCard(11 - rank, pair / 5)};
}
ClearPlan ElevenUpPlan() { return PairPlan(ElevenUpLayout(), &MakingEleven); }

// Three Towers: the base an ace, the towers two, three and on round the
// ranks.
ClearPlan TowersPlan() {
  const int places = static_cast<int>(TowersLayout().size());
  ClearPlan plan;
  plan.layout.assign(static_cast<size_t>(places), 0);
  std::array<int, 14> dealt{};
  auto next = [&dealt](int step) {
    const int rank = step % 13 + 1;
    return PackCard(rank, dealt[static_cast<size_t>(rank)]++);
  };
  plan.draws.push_back(next(0));
  for (int place = places - 1, step = 1; place >= 0; --place, ++step) {
    plan.layout[static_cast<size_t>(place)] = next(step);
    plan.moves.push_back({{place}});
  }
  return Finish(plan);
}

class ArcadeClear : public ArcadePlayTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ArcadeClear, OurDealIsClearedByItsPlan) {
  const Row& row = GetParam();
  ArcadeGame* game = EnterArcade(row.id);
  ASSERT_NE(game, nullptr);
  const ClearPlan plan = row.id == SOL_TAKETWO ? PickTwoPlan() : row.id == SOL_ELEVENUP ? ElevenUpPlan() : TowersPlan();
  // The layout and the draw spot (Three Towers' towers and base) are piles
  // 0 and 1.
  const std::vector<uint8_t> stock(plan.draws.begin() + 1, plan.draws.end());
  Deal(OrderFor({{0, plan.layout}, {1, {plan.draws.front()}}}, stock));
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Playing(); }, 400));
  ASSERT_FALSE(HasFailure());
  std::vector<SolCard*> places;
  for (int k = 0; k < game->Pile(0)->Size(); ++k) {
    places.push_back(game->Pile(0)->GetCard(k));
    ASSERT_EQ(places.back()->GetPackedCode(), plan.layout[static_cast<size_t>(k)]) << "place " << k;
  }
  for (size_t m = 0; m < plan.moves.size(); ++m)
    for (const Click& click : plan.moves[m]) {
      ASSERT_FALSE(game->RoundEnded()) << "move " << m;
      SolCard* card = click.spot < 0 ? game->Pile(1)->GetTopCard() : places[static_cast<size_t>(click.spot)];
      ASSERT_TRUE(ClickCard(card)) << "move " << m;
      Settle();
    }
  EXPECT_EQ(game->Pile(0)->Size(), 0) << "the layout is cleared";
  ASSERT_TRUE(WaitForStandings()) << "clearing the layout ends the round";
  if (auto* layout = dynamic_cast<LayoutGame*>(game)) {
    EXPECT_GE(layout->GetArcadeScore(), 10000) << "the clearing bonus";
  }
  if (auto* towers = dynamic_cast<Tritowers*>(game)) {
    EXPECT_EQ(towers->CountClearedPeaks(), 3);
  }
  EXPECT_FALSE(TableAsserted()) << Log();
}

INSTANTIATE_TEST_SUITE_P(Arcade, ArcadeClear,
                         ::testing::Values(Row{"ThreeTowers", SOL_TRITOWERS, ""}, Row{"Pick2", SOL_TAKETWO, ""},
                                           Row{"Sum11", SOL_ELEVENUP, ""}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Fast 21: a deal of our own whose cards go onto the first column, each
// run of them making 21 and clearing it but the last three sixes (18), the
// last five beside them: all 52 cards placed, the stock and the hand are
// cleared and earn the bonus.
class FastTwentyOneClear : public ArcadePlayTest {};

TEST_F(FastTwentyOneClear, OurDealIsPlacedWholeOnTheFirstColumn) {
  auto* zip = dynamic_cast<Zip*>(EnterArcade(SOL_ZIP));
  ASSERT_NE(zip, nullptr);
  std::vector<uint8_t> order;
  for (int suit = 0; suit < 4; ++suit)
    for (const std::array<int, 3>& run : {std::array<int, 3>{13, 1, 0}, {10, 9, 2}, {11, 8, 3}, {12, 7, 4}})
      for (int rank : run)
        if (rank) order.push_back(PackCard(rank, suit));
  for (const std::pair<int, int>& card : {std::pair<int, int>{5, 0}, {6, 0}, {5, 1}, {5, 2}, {6, 1}, {6, 2}, {6, 3}, {5, 3}})
    order.push_back(PackCard(card.first, card.second));
  Deal(OrderFor({{zip->HandPile(), {order.front()}}}, std::vector<uint8_t>(order.begin() + 1, order.end())));
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Playing(); }, 400));
  ASSERT_FALSE(HasFailure());
  for (size_t k = 0; k < order.size(); ++k) {
    SolCard* hand = zip->Pile(zip->HandPile())->GetTopCard();
    ASSERT_NE(hand, nullptr) << "card " << k;
    ASSERT_EQ(hand->GetPackedCode(), order[k]) << "card " << k;
    PlaceHandCard(k + 1 == order.size() ? 1 : 0);
    Settle();
  }
  EXPECT_EQ(zip->twentyOnes, 17);
  EXPECT_EQ(zip->bustCount, 0);
  EXPECT_EQ(zip->Pile(0)->Size(), 3) << "the last three sixes";
  EXPECT_EQ(zip->Pile(1)->Size(), 1);
  ASSERT_TRUE(WaitForStandings()) << "the last card ends the round";
  EXPECT_GE(zip->GetArcadeScore(), 100 * 52 + 10000) << "every card placed";
  EXPECT_FALSE(TableAsserted()) << Log();
}

}  // namespace solarcadewholegame_test
}  // namespace
