// The Memory Match rules: the board's build and shuffle, turning cards,
// matches, misses, wild cards and a lone wild, streaks and triplets, the
// turn, winning, rounds, peeks and blackouts, the solo score, the rewards and
// the statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/card/memory/memorytesting.h"

namespace {

using namespace memorytest;

// A copy by position: index i is position i of the deck, and later shuffles or turns leave the
// copy unchanged.
std::vector<int> Ids(const MemoryState& state) {
  std::vector<int> ids;
  for (int i = 0; i < state.GetCardCount(); ++i) ids.push_back(state.GetId(i));
  return ids;
}

// --- Building the board ---------------------------------------------------------------

TEST_F(MemoryTest, BuildLaysPairsFromTheHighestIdWithTheWildCardsLast) {
  struct Case {
    bool wild;
    std::vector<int> ids;
  };
  // Sixteen cards are eight pairs. Without wild cards the ids run from 9 down to 2. The wild cards
  // have id 1 and replace the highest pair, so with them the ids run from 8 down to 1.
  const Case cases[] = {
      {false, {9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2}},
      {true, {8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    // The wild flag is drawn 1 to 10, wild at 4 or less: find a seed of each.
    for (uint32_t seed = 1;; ++seed) {
      // The flag comes from the generator, so seeds are tried until the wanted board turns up; the
      // break is the loop's only way out.
      random.Seed(seed);
      state.ChooseWildCard();
      if (state.IsWildCardBoard() == c.wild) break;
    }
    // Build does not shuffle, so the ids can be compared in order.
    state.Build(16);
    EXPECT_EQ(Ids(state), c.ids) << c.wild;
    EXPECT_EQ(state.CountOnBoard(), 16);
    if (c.wild) {
      EXPECT_TRUE(state.GetWildPicture() == 18 || state.GetWildPicture() == 19);
    }
  }
}

TEST_F(MemoryTest, FourBoardsInTenHaveWildCardsAndAShuffleKeepsEveryCard) {
  int wild = 0;
  for (int i = 0; i < 10000; ++i) {
    state.ChooseWildCard();
    wild += state.IsWildCardBoard() ? 1 : 0;
  }
  // The standard deviation is the square root of 10000 x 0.4 x 0.6, about 49, so the margin of 200
  // is about four of them.
  EXPECT_NEAR(wild, 4000, 200);

  for (int grid = 0; grid < MEMORY_NUM_GRIDS; ++grid) {
    hooks.settings.gridSize = grid;
    state.BuildDeck();
    const int n = GetMemoryGrid(grid).Cards();
    ASSERT_EQ(state.GetCardCount(), n);
    std::vector<int> ids = Ids(state);
    std::vector<int> built = ids;
    std::sort(built.begin(), built.end());
    // Sorting puts equal ids side by side whatever the shuffle did. The wild cards share id 1 and
    // pair up in the same way.
    for (int i = 0; i < n; i += 2) EXPECT_EQ(built[i], built[i + 1]);
    EXPECT_NE(ids, built) << "the deck was not shuffled";
  }
}

TEST_F(MemoryTest, TheGridDealsFromTheLastPositionRowByRow) {
  const int cards[] = {16, 24, 36};
  const int columns[] = {4, 6, 6};
  for (int grid = 0; grid < MEMORY_NUM_GRIDS; ++grid) {
    EXPECT_EQ(GetMemoryGrid(grid).Cards(), cards[grid]);
    EXPECT_EQ(GetMemoryGrid(grid).columns, columns[grid]);
  }
  EXPECT_EQ(GetMemoryGrid(2).x, 133) << "clear of the plaques at the sides";
  EXPECT_EQ(GetMemoryGrid(2).y, 2);
  EXPECT_EQ(GetMemoryGrid(7).Cards(), 16);
  Lay(PairedBoard(false));
  EXPECT_EQ(state.PositionOfCell(0), 15);
  EXPECT_EQ(state.PositionOfCell(15), 0);
}

// --- Turning cards -------------------------------------------------------------------

TEST_F(MemoryTest, PressesThatTurnNothingAreIgnored) {
  Lay(PairedBoard(false), {2, 3}, 1);
  struct Case {
    const char* what;
    int position;
  };
  const Case cases[] = {{"off the board", 2}, {"below the deck", -1}, {"beyond the deck", 16}};
  for (const Case& c : cases) EXPECT_EQ(state.TurnCard(c.position).kind, MemoryTurn::Ignored) << c.what;
  // Position 0 must open the turn before a second press on it can be ignored. Position 4 is of
  // another pair and makes the miss. Nothing finishes that turn, so the state is still busy at
  // position 6, and the count of 1 shows that ignored presses add no miss.
  EXPECT_EQ(state.TurnCard(0).kind, MemoryTurn::First);
  EXPECT_EQ(state.TurnCard(0).kind, MemoryTurn::Ignored) << "already turned";
  EXPECT_EQ(state.TurnCard(4).kind, MemoryTurn::Miss);
  EXPECT_EQ(state.TurnCard(6).kind, MemoryTurn::Ignored) << "busy with the two turned";
  EXPECT_EQ(state.GetMisses(), 1);
}

TEST_F(MemoryTest, AThirdCardWhileTwoAreUpAssertsAndIsReturned) {
  Lay(PairedBoard(false));
  state.TurnCard(0);
  state.TurnCard(2);
  // Two cards up make the state busy, and that alone would turn the next press away; clearing it
  // lets the press reach the assertion.
  state.SetBusy(false);  // as if something cleared it early
  const size_t mark = DebugMark();
  EXPECT_EQ(state.TurnCard(4).kind, MemoryTurn::Ignored);
  EXPECT_TRUE(AssertRaised(mark));
  EXPECT_FALSE(state.IsTurned(4));
}

TEST_F(MemoryTest, TheFirstCardStartsTheGameAndTheTurnPassesOnlyOnAMiss) {
  hooks.players = 2;
  Lay(PairedBoard(false));
  state.NextPlayer();
  EXPECT_EQ(state.GetCurrentPlayer(), 0) << "nothing passes before the first card";
  EXPECT_TRUE(state.TurnCard(0).startedGame);
  EXPECT_FALSE(state.IsFreshGame());
  state.TurnCard(1);
  // Finish completes a turn from its result. The press above did not keep its own, so one is made
  // here with only the kind set.
  Finish({MemoryTurn::Match});
  EXPECT_EQ(state.GetCurrentPlayer(), 0);
  EXPECT_FALSE(state.TurnCard(2).startedGame);
  // Positions 2 and 4 are of different pairs, so finishing the miss passes the turn. Position 2 is
  // then free again for seat 1, which matches pair 1.
  Finish(state.TurnCard(4));
  EXPECT_EQ(state.GetCurrentPlayer(), 1);
  MatchPair(1);
  EXPECT_EQ(state.GetMatches(1), 1);
  EXPECT_EQ(state.GetMatches(0), 1);

  hooks.players = 1;
  MissPairs(3, 4);
  EXPECT_EQ(state.GetCurrentPlayer(), 1) << "a solo game never passes";
}

// --- Wild cards ----------------------------------------------------------------------

TEST_F(MemoryTest, WildCardsTakeTheOtherCardsTwinOrEachOther) {
  struct Case {
    const char* what;
    int a, b;
    int twin;  // -1 none
    // A wild card with an ordinary one removes three cards, the twin included: 13 of 16 stay,
    // among them a wild card without its partner. Two wild cards remove only themselves and leave
    // 14.
    std::vector<int> left;
  };
  // Wild cards at 0 and 1; pairs (2, 3), (4, 5) ...
  const Case cases[] = {
      {"wild first", 0, 5, 4, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"wild second", 3, 1, 2, {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"two wilds", 1, 0, -1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    Lay(PairedBoard(true));
    const MemoryTurnResult result = Turn(c.a, c.b);
    EXPECT_EQ(result.kind, MemoryTurn::Match) << c.what;
    EXPECT_EQ(result.twin, c.twin) << c.what;
    std::vector<int> left;
    for (int i = 0; i < 16; ++i)
      if (state.IsOnBoard(i)) left.push_back(i);
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(state.GetMatches(0), 1) << c.what;
  }
}

TEST_F(MemoryTest, ALoneWildCardIsClearedByTurningItWithNothingCounted) {
  std::vector<int> off;
  // A wild card with an ordinary pair is 3 cards and six more pairs are 12: 15 cards gone in 7
  // matches, the count given to Lay.
  for (int i = 1; i < 16; ++i) off.push_back(i);
  Lay(PairedBoard(true), off, 7, 0, 2);
  ASSERT_FALSE(state.IsWon());
  // One press is the whole turn here. Without this a board with a single card left could not be
  // emptied.
  const MemoryTurnResult result = state.TurnCard(0);
  EXPECT_EQ(result.kind, MemoryTurn::LoneCleared);
  Finish(result);
  EXPECT_EQ(state.GetMatches(0), 7);
  EXPECT_EQ(state.GetMisses(), 2);
  EXPECT_TRUE(state.IsWon());
  EXPECT_TRUE(hooks.rewards.empty());
}

// --- Streaks and triplets ------------------------------------------------------------

TEST_F(MemoryTest, ThreeMatchesInARowAreATripletInASoloGameOnly) {
  struct Case {
    int players;
    const char* turns;  // M a match, X a miss, W a wild card with an ordinary card, w the two wild cards
    int triplets, streak;
  };
  // The third match in a row adds a triplet and sets the streak back to 0, so MMMM ends with one
  // triplet and a streak of 1. A miss sets it back too: MMXM has three matches, no triplet and a
  // streak of 1. With two players neither number moves.
  const Case cases[] = {
      {1, "MMM", 1, 0},       {1, "MMMM", 1, 1}, {1, "MMXM", 0, 1},
      {1, "MMMXMMM", 2, 0},   {1, "XMMXM", 0, 1}, {2, "MMM", 0, 0},
      {2, "MMMXMMM", 0, 0},   {1, "MWM", 1, 0},   {1, "MMw", 1, 0},
      {1, "XWX", 0, 0},
  };
  for (const Case& c : cases) {
    hooks.players = c.players;
    hooks.rewards.clear();
    // The wild cards lie at 0 and 1 on a board that has them; the pairs follow.
    const bool wild = std::string(c.turns).find_first_of("Ww") != std::string::npos;
    // 36 cards are pairs 0 to 17. The longest rows use six pairs from the low end, so pairs 16 and
    // 17 remain for the misses.
    Lay(PairedBoard(wild, 36));
    // On a wild board pair 0 is the two wild cards. W uses up the next pair: MWM matches pair 1,
    // then position 0 with position 5, then pair 3.
    int pair = wild ? 1 : 0;
    for (const char* t = c.turns; *t; ++t) {
      if (*t == 'M')
        MatchPair(pair++);
      else if (*t == 'W')
        EXPECT_EQ(Turn(0, 2 * pair++ + 1).kind, MemoryTurn::Match) << c.turns;
      else if (*t == 'w')
        EXPECT_EQ(Turn(1, 0).kind, MemoryTurn::Match) << c.turns;
      else
        MissPairs(16, 17);
    }
    EXPECT_EQ(state.GetTriplets(), c.triplets) << c.turns << " " << c.players;
    EXPECT_EQ(state.GetStreak(), c.streak) << c.turns << " " << c.players;
    EXPECT_EQ(std::count(hooks.rewards.begin(), hooks.rewards.end(), std::make_pair(0, 112)), c.triplets)
        << c.turns << " " << c.players;
  }
}

// --- Winning, rounds, peeks ----------------------------------------------------------

TEST_F(MemoryTest, ATwoPlayerGameEndsTheMomentASeatReachesItsPairs) {
  hooks.players = 2;
  const int targets[] = {20, 40, 60};
  for (int option = 0; option < 3; ++option) {
    hooks.settings.pairsToWin = option;
    // Both seats are one short, so the next match wins whichever seat has the turn: 19 + 1 = 20
    // for the first option.
    Lay(PairedBoard(false, 36), {}, targets[option] - 1, targets[option] - 1, 1);
    EXPECT_FALSE(state.IsWon()) << option;
    MatchPair(0);
    EXPECT_TRUE(state.IsWon()) << option;
    EXPECT_FALSE(state.IsRoundOver()) << "34 cards are still on the board";
  }
  // Solo, the board must be empty, whatever the matches.
  hooks.players = 1;
  Lay(PairedBoard(false), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 20);
  EXPECT_FALSE(state.IsWon());
  MatchPair(6);
  EXPECT_FALSE(state.IsWon());
  MatchPair(7);
  EXPECT_TRUE(state.IsWon());
  EXPECT_FALSE(state.IsRoundOver()) << "a solo game has no rounds";
}

TEST_F(MemoryTest, ABoardOverStartsTheNextWithTheOtherSeat) {
  hooks.players = 2;
  random.Seed(3);
  state.NewGame();
  const int starter = state.GetStarter();
  EXPECT_EQ(state.GetCurrentPlayer(), starter);
  EXPECT_EQ(state.GetRound(), 1);
  EXPECT_EQ(hooks.rewardsCleared, 1);
  // Only positions 14 and 15 are left. Seat 0 goes from 5 to 6 matches, below the smallest target
  // of 20, so the board ends but not the game.
  Lay(PairedBoard(false), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 5, 2, 3);
  MatchPair(7);
  ASSERT_TRUE(state.IsRoundOver());
  state.NextRound();
  EXPECT_TRUE(state.IsBusy());
  EXPECT_EQ(state.GetRound(), 2);
  // The new turn follows the last board's starter and not the seat that made the last match, which
  // was seat 0 whoever had started.
  EXPECT_EQ(state.GetStarter(), 1 - starter);
  EXPECT_EQ(state.GetCurrentPlayer(), 1 - starter);
  EXPECT_EQ(state.CountOnBoard(), 16);
  EXPECT_EQ(state.GetMatches(0), 6) << "the matches run on over the boards";
  EXPECT_EQ(state.GetMisses(), 3);

  // Either seat starts the first board.
  bool started[2] = {};
  for (uint32_t seed = 1; seed < 20; ++seed) {
    random.Seed(seed);
    state.NewGame();
    started[state.GetStarter()] = true;
  }
  EXPECT_TRUE(started[0] && started[1]);
}

TEST_F(MemoryTest, PeeksShortenEveryThreeRoundsAndEveryThirdRoundIsDark) {
  hooks.players = 2;
  struct Case {
    int round;
    int peek;
    bool blackout;
  };
  // The peek is 300 less 60 for each three rounds reached, but at least 60: round 5 gives 240,
  // round 12 gives 300 - 4 x 60 = 60, and round 40 stays there. Multiples of three are dark. Keep
  // the rounds in rising order, since the loop below can only go forward.
  const Case cases[] = {{1, 300, false}, {2, 300, false}, {3, 240, true},  {4, 240, false}, {5, 240, false},
                        {6, 180, true},  {7, 180, false}, {8, 180, false}, {10, 120, false}, {11, 120, false},
                        {12, 60, true},  {13, 60, false}, {40, 60, false}};
  Lay(PairedBoard(false));
  for (const Case& c : cases) {
    while (state.GetRound() < c.round) state.NextRound();
    EXPECT_EQ(state.GetPeekTime(), c.peek) << c.round;
    EXPECT_EQ(state.IsBlackoutRound(), c.blackout) << c.round;
    // The option is tried on, then off, then with one player. Off, the banner comes even in a dark
    // round; a solo game overrides both.
    hooks.settings.peek = 1;
    EXPECT_EQ(state.GetBoardStart(), c.blackout ? MemoryBoardStart::Blackout : MemoryBoardStart::Peek) << c.round;
    hooks.settings.peek = 0;
    EXPECT_EQ(state.GetBoardStart(), MemoryBoardStart::Banner) << c.round;
    hooks.players = 1;
    EXPECT_EQ(state.GetBoardStart(), MemoryBoardStart::Solo) << c.round;
    hooks.players = 2;
  }
}

// --- Score, rewards, statistics ------------------------------------------------------

TEST_F(MemoryTest, TheSoloScoreCountsMatchesMissesAndTriplets) {
  struct Case {
    int grid, difficulty, matches, misses, triplets, score;
  };
  // X is the worth of a match and fits 6 x grid + 2 x (difficulty + 1): grid 1 with difficulty 3
  // is 6 + 8 = 14. A miss costs half of X and a triplet adds one and a half times X, so that row
  // is 12 x 14 - 10 x 7 = 98. The score can go below zero.
  const Case cases[] = {
      {0, 1, 8, 3, 1, 32},     // 8 x 4 - 3 x 2 + 1 x 6
      {0, 0, 8, 0, 2, 22},     // X = 2
      {1, 3, 12, 10, 0, 98},   // X = 14
      {2, 2, 18, 0, 6, 486},   // X = 18: 324 + 162
      {2, 3, 18, 40, 0, -40},  // X = 20: 360 - 400
  };
  for (const Case& c : cases) {
    hooks.settings.gridSize = c.grid;
    hooks.settings.deckDifficulty = c.difficulty;
    MemorySavedGame game;
    // The counters go in through a record. The options are set before Save because the record
    // carries them and Restore writes them back.
    state.Save(game, 0);
    game.matches[0] = c.matches;
    game.misses = c.misses;
    game.triplets = c.triplets;
    // Any board of the grid will do for the counters.
    const std::vector<int> ids = PairedBoard(false, GetMemoryGrid(c.grid).Cards());
    // Only this grid's slots are filled, and the check wants -1 in those beyond, so Save must have
    // left -1 there. The cases go from smaller grids to larger.
    for (size_t i = 0; i < ids.size(); ++i) {
      game.ids[i] = ids[i];
      game.offBoard[i] = 1;
    }
    ASSERT_TRUE(state.Restore(game));
    EXPECT_EQ(state.GetSoloScore(), c.score) << c.grid << " " << c.difficulty;
  }
}

TEST_F(MemoryTest, SoloRewardsForTheFirstTwoCardsTwoWildsAndFewMisses) {
  struct Case {
    const char* what;
    int misses;  // before the game's last pairs
    bool wildsTogether;
    std::vector<int> triggers;
  };
  // 111 needs the first two cards to match, so an opening miss loses it. No miss brings 114, one
  // 115, six 120, and seven nothing. The lists are compared in order, so the order of giving
  // counts too.
  const Case cases[] = {
      {"perfect", 0, false, {111, 114}},
      {"two wilds at once", 0, true, {111, 113, 114}},
      {"one miss first", 1, false, {115}},
      {"six misses", 6, false, {120}},
      {"seven misses", 7, false, {}},
  };
  for (const Case& c : cases) {
    hooks.rewards.clear();
    // The wild cards at positions 0 and 1 are the first pair of their board.
    Lay(PairedBoard(c.wildsTogether));
    // Missed cards stay on the board, so the eight pairs can still be matched and the game won.
    for (int m = 0; m < c.misses; ++m) MissPairs(1, 2);
    for (int k = 0; k < 8; ++k) MatchPair(k);
    ASSERT_TRUE(state.IsWon()) << c.what;
    state.CheckRewards(2);
    std::vector<int> triggers;
    for (const auto& [seat, trigger] : hooks.rewards) {
      EXPECT_EQ(seat, 0);
      // Eight matches in a row also make two triplets, whose reward is checked in the triplet
      // test.
      if (trigger != 112) triggers.push_back(trigger);
    }
    EXPECT_EQ(triggers, c.triggers) << c.what;
  }
}

TEST_F(MemoryTest, TheTwoPlayerWinnerIsRewardedAndNothingWhileRewardsCannotCount) {
  hooks.players = 2;
  Lay(PairedBoard(false, 36), {}, 19, 12, 4);
  MatchPair(0);
  state.CheckRewards(2);
  ASSERT_EQ(hooks.rewards.size(), 1u);
  EXPECT_EQ(hooks.rewards[0], std::make_pair(0, 110));
  hooks.rewards.clear();
  // No card is turned here: seat 1 already stands at 20, so the winner is found from the counts.
  Lay(PairedBoard(false, 36), {}, 12, 20, 4);
  state.CheckRewards(2);
  EXPECT_EQ(hooks.rewards, (std::vector<std::pair<int, int>>{{1, 110}}));

  hooks.players = 1;
  for (int blocked = 0; blocked < 3; ++blocked) {
    hooks.rewards.clear();
    // One obstacle at a time: rewards off, then a tutorial, then a replay. Eight matches without a
    // miss would otherwise earn several rewards.
    hooks.rewardsOn = blocked != 0;
    hooks.tutorial = blocked == 1;
    hooks.replay = blocked == 2;
    Lay(PairedBoard(false));
    for (int k = 0; k < 8; ++k) MatchPair(k);
    state.CheckRewards(2);
    EXPECT_TRUE(hooks.rewards.empty()) << blocked;
  }
}

TEST_F(MemoryTest, TheEndOfAGameGoesIntoTheStatistics) {
  hooks.settings.soloGames = 2;
  hooks.settings.soloHighScore = 30;
  hooks.settings.soloTotalScore = 50;
  Lay(PairedBoard(false), {}, 0, 0, 0);
  for (int k = 0; k < 8; ++k) MatchPair(k);
  const int score = state.GetSoloScore();
  // A match is worth 4 here, so eight matches and two triplets make 32 + 12 = 44, above the old
  // best of 30.
  ASSERT_EQ(score, 8 * 4 + 2 * 6);
  const int saves = hooks.saves;
  state.EndGame();
  EXPECT_EQ(hooks.settings.soloGames, 3);
  EXPECT_EQ(hooks.settings.soloTotalScore, 50 + score);
  EXPECT_EQ(hooks.settings.soloHighScore, score);
  EXPECT_EQ(hooks.saves, saves + 1);
  // A lower score leaves the best alone.
  Lay(PairedBoard(false), {}, 0, 0, 30);
  // Thirty misses at 2 each give -60. The game is still counted, which makes the 4 solo games
  // checked at the end.
  state.EndGame();
  EXPECT_EQ(hooks.settings.soloHighScore, score);

  hooks.players = 2;
  for (const auto& [m0, m1, won0, won1] : {std::tuple{20, 3, true, false}, std::tuple{7, 20, false, true}}) {
    hooks.twoPlayerGames.clear();
    Lay(PairedBoard(false), {}, m0, m1, 1);
    // One call reports both seats, seat 0 first, and leaves the count of solo games alone.
    state.EndGame();
    EXPECT_EQ(hooks.twoPlayerGames, (std::vector<std::pair<int, bool>>{{0, won0}, {1, won1}}));
  }
  EXPECT_EQ(hooks.settings.soloGames, 4);
}

}  // namespace
