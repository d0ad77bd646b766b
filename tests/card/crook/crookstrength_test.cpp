// How much better the computer plays than chance: seeded two-seat Crook
// tournaments (rounds until a score passes 99), the computer at seat 1 against a seat 0 that makes a
// random legal move each turn (a capture, a build or, when neither is
// possible, a discard, chosen alike among them, through the person's own
// picks and buttons), and against a second computer for the measure beside
// it.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Card/crook/crookai.h"
#include "Card/crook/crookgame.h"
#include "Card/crook/crookstate.h"
#include "kivlib/platform/random.h"

namespace {

class StrengthHooks : public CrookGameHooks {
 public:
  void CueNextStep(int) override { cued = true; }
  bool AreRewardsEnabled() override { return false; }
  bool cued = false;
};

struct Move {
  int hand = -1;
  int slot = -1;  // a build on this table card; -1 a capture or a discard
};

// Seat 0's legal moves: every card that captures, every build, and only
// when there is neither, every discard.
std::vector<Move> LegalMoves(CrookState& state) {
  std::vector<Move> moves;
  const CrookSeatState& seat = state.live.seats[0];
  for (int i = 0; i < CROOK_HAND_SIZE; ++i) {
    if (seat.hand[i] == EMPTY_CARD) continue;
    if (state.SubsetSumExists(CrookState::GetCardValue(seat.hand[i]))) moves.push_back({i, -1});
    state.SelectHandCard(i);
    for (int slot = 0; slot < CROOK_DECK_SIZE && state.live.table[slot] != EMPTY_CARD; ++slot) {
      state.ToggleTableCard(slot);
      if (state.CanBuild()) moves.push_back({i, slot});
      state.ToggleTableCard(slot);
    }
    state.SelectHandCard(-1);
  }
  if (moves.empty())
    for (int i = 0; i < CROOK_HAND_SIZE; ++i)
      if (seat.hand[i] != EMPTY_CARD) moves.push_back({i, -1});
  return moves;
}

// Seat 0's move; false when the table refused it.
bool PlayRandom(CrookState& state, CrookGame& game, Random& random) {
  const std::vector<Move> moves = LegalMoves(state);
  if (moves.empty()) return false;
  const Move move = moves[random.Range(static_cast<uint32_t>(moves.size()))];
  game.SelectHandCard(move.hand);
  if (move.slot >= 0) {
    game.ToggleTableCard(move.slot);
    game.Build();
  } else if (state.CanDiscard()) {
    game.Discard();
  } else {
    // The card takes one set after another while the table holds one.
    const int value = CrookState::GetCardValue(state.GetSelectedHandCard());
    for (int guard = 0; guard < CROOK_DECK_SIZE && state.GetCurrentSeat() == 0; ++guard) {
      if (!state.SelectSubsetSum(value)) return false;
      game.Capture();
    }
  }
  return state.GetCurrentSeat() != 0;
}

struct Tally {
  int games = 0, seat0Wins = 0, seat1Wins = 0, unfinished = 0;
  long long seat1Lead = 0;
};

Tally PlayGames(int games, bool randomSeat0) {
  Random random(2026);
  Tally tally;
  for (int g = 0; g < games; ++g) {
    StrengthHooks hooks;
    hooks.seatKinds[0] = randomSeat0 ? CrookHooks::SEAT_HUMAN : CrookHooks::SEAT_COMPUTER;
    hooks.settings.variation = CROOK_TOURNAMENT;
    CrookState state(hooks, random);
    CrookGame game(hooks, state);
    CrookAI ai(state, game);
    game.SetAI(&ai);
    state.Init();
    game.Init();
    game.StartGame();
    for (int step = 0; step < 20000 && !state.IsGameOver(); ++step) {
      if (hooks.cued) {
        hooks.cued = false;
        state.SortHands();
        game.Step();
        continue;
      }
      // The flow waits only for seat 0.
      if (!randomSeat0 || state.GetCurrentSeat() != 0 || state.GetGameState() != CROOK_GS_PICK_A_CARD ||
          !PlayRandom(state, game, random))
        break;
    }
    ++tally.games;
    if (!state.IsGameOver()) {
      ++tally.unfinished;
      continue;
    }
    tally.seat1Lead += state.live.seats[1].score - state.live.seats[0].score;
    if (!state.IsTie()) (state.GetWinner() == 1 ? tally.seat1Wins : tally.seat0Wins)++;
  }
  std::printf("%s seat 0: seat 1 won %d, seat 0 %d of %d games, seat 1 ahead by %.2f on average (%d unfinished)\n",
              randomSeat0 ? "random" : "computer", tally.seat1Wins, tally.seat0Wins, tally.games,
              static_cast<double>(tally.seat1Lead) / tally.games, tally.unfinished);
  return tally;
}

}  // namespace

// The computer has no search and no memory, and its lead over random play is
// small. Measured on this seed: against random play seat 1 won 609 of 1,000
// tournaments (seat 0 385), 11.5 points ahead on average; against a second
// computer it won 530 (seat 0 462), 3.0 points ahead. The floors sit
// about two standard deviations under the measure and well above the even
// game.
TEST(CrookAIStrength, TheComputerBeatsARandomLegalPlayer) {
  const Tally computers = PlayGames(1000, false);
  const Tally tally = PlayGames(1000, true);
  EXPECT_EQ(computers.unfinished, 0);
  EXPECT_EQ(tally.unfinished, 0);
  EXPECT_GE(tally.seat1Wins, 560);
  EXPECT_GE(static_cast<double>(tally.seat1Lead) / tally.games, 6.0);
}
