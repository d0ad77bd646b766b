// The lookahead searches of FreeCell, Sea Haven Towers and Eight Off checked
// by an independent solver, Freecell Solver's fc-solve: every found deal,
// dealt through the game, is written from the table as a board and solved
// with the game's settings. None may be reported unsolvable; the ones the
// solver gives up on within its iteration limit are listed. CTest runs these
// only where fc-solve is installed (it hands its path in PELLOR_FC_SOLVE):
// a small sample every run, more deals in the long run, which also prints
// the solvable share of plain shuffled deals beside the search's win rate.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/card/solitaire/sollookaheadsearchplay.h"

extern char** environ;

namespace {

using namespace soltest;

constexpr const char* kMaxIters = "200000";

// A card as the solver writes it: ranks A 2-9 T J Q K, suits H S D C.
std::string BoardCard(const SolCard* card) {
  static const char kRanks[] = "?A23456789TJQK";
  static const char kSuits[] = "SCDH";
  return std::string(1, kRanks[card->GetRank() % 14]) + kSuits[card->GetSuit() & 3];
}

// The dealt table: a line per column from the covered card to the exposed
// one, then the cells.
std::string Board(const LookaheadRow& row, const LookaheadSearchState& model) {
  std::string board = "Freecells:";
  for (int r = 0; r < model.Rules().reserves; ++r) {
    SolHand* cell = solGame->GetHand(row.firstCell + r);
    board += " " + (cell->Size() ? BoardCard(cell->GetCard(0)) : std::string("-"));
  }
  board += "\n";
  for (int h = 0; h < model.Rules().hands; ++h) {
    SolHand* column = solGame->GetHand(h);
    std::string line;
    for (int k = 0; k < column->Size(); ++k) line += (k ? " " : "") + BoardCard(column->GetCard(k));
    board += line + "\n";
  }
  return board;
}

std::vector<std::string> SolverArguments(const LookaheadRow& row) {
  std::vector<std::string> args;
  if (row.id == 17) args = {"-g", "freecell"};
  if (row.id == 28) args = {"-g", "seahaven"};
  if (row.id == 12) {
    args = {"-g", "eight_off"};
    if (!(row.bits & 1)) args.insert(args.end(), {"--empty-stacks-filled-by", "all"});
  }
  args.insert(args.end(), {"--max-iters", kMaxIters, "-sel"});
  return args;
}

enum class Verdict { SOLVED, UNSOLVABLE, GAVE_UP, FAILED };

// Runs the solver on the board with an argument vector, no shell.
Verdict Solve(const std::string& solver, const std::vector<std::string>& arguments, const std::string& board,
              std::string& output) {
  const std::string path = ::testing::TempDir() + "/pellor-fc-board-" + std::to_string(getpid()) + ".txt";
  std::ofstream(path) << board;
  std::vector<std::string> args = {solver};
  args.insert(args.end(), arguments.begin(), arguments.end());
  args.push_back(path);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int pipes[2];
  if (pipe(pipes) != 0) return Verdict::FAILED;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipes[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, solver.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipes[1]);
  output.clear();
  char chunk[4096];
  for (ssize_t n; (n = read(pipes[0], chunk, sizeof chunk)) > 0;) output.append(chunk, static_cast<size_t>(n));
  close(pipes[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  std::remove(path.c_str());
  if (spawned != 0) return Verdict::FAILED;
  if (output.find("This game is solveable.") != std::string::npos) return Verdict::SOLVED;
  if (output.find("I could not solve this game.") != std::string::npos) return Verdict::UNSOLVABLE;
  if (output.find("Iterations count exceeded.") != std::string::npos) return Verdict::GAVE_UP;
  return Verdict::FAILED;
}

std::vector<LookaheadRow> CheckedRows() {
  std::vector<LookaheadRow> rows;
  for (const LookaheadRow& row : LookaheadRows())
    if (row.id != 24) rows.push_back(row);
  return rows;
}

class LookaheadSolverCheck : public LookaheadTableTest, public ::testing::WithParamInterface<LookaheadRow> {
 protected:
  void SetUp() override {
    LookaheadTableTest::SetUp();
    const char* path = std::getenv("PELLOR_FC_SOLVE");
    if (!path || !*path) GTEST_SKIP() << "fc-solve is not installed";
    solver = path;
  }
  // Deals found deals through the game and has the solver judge each.
  void CheckFoundDeals(int deals) {
    const LookaheadRow& row = GetParam();
    ASSERT_TRUE(EnterRow(row, 70 + static_cast<uint32_t>(row.bits)));
    std::unique_ptr<LookaheadSearchState> model = Model();
    ASSERT_NE(model, nullptr);
    std::string inconclusive;
    for (int d = 0; d < deals; ++d) {
      ASSERT_TRUE(Search(*model));
      DealFound(*model);
      const std::string board = Board(row, *model);
      std::string output;
      const Verdict verdict = Solve(solver, SolverArguments(row), board, output);
      ASSERT_NE(verdict, Verdict::FAILED) << output << "\n" << board;
      EXPECT_NE(verdict, Verdict::UNSOLVABLE) << "a found deal the solver calls unsolvable:\n" << board;
      if (verdict == Verdict::GAVE_UP) inconclusive += board + "\n";
    }
    if (!inconclusive.empty()) std::printf("%s: the solver gave up on:\n%s", row.name, inconclusive.c_str());
  }

  std::string solver;
};

TEST_P(LookaheadSolverCheck, DISABLED_FoundDealsAreSolvable) { CheckFoundDeals(3); }

TEST_P(LookaheadSolverCheck, DISABLED_ManyFoundDealsAreSolvable) { CheckFoundDeals(50); }

// Plain shuffled deals: the solver's solvable share beside the search's
// win rate (reported, not asserted).
TEST_P(LookaheadSolverCheck, DISABLED_SolvableShareOfShuffledDeals) {
  const LookaheadRow& row = GetParam();
  ASSERT_TRUE(EnterRow(row, 90 + static_cast<uint32_t>(row.bits)));
  std::unique_ptr<LookaheadSearchState> model = Model();
  constexpr int kDeals = 200;
  int solved = 0, unsolvable = 0, gaveUp = 0, won = 0;
  for (int d = 0; d < kDeals; ++d) {
    won += model->TryDeal();
    host::Headless().ClearRecords();
    DealFound(*model);
    std::string output;
    switch (Solve(solver, SolverArguments(row), Board(row, *model), output)) {
      case Verdict::SOLVED: ++solved; break;
      case Verdict::UNSOLVABLE: ++unsolvable; break;
      case Verdict::GAVE_UP: ++gaveUp; break;
      case Verdict::FAILED: FAIL() << output;
    }
  }
  std::printf("%-34s fc-solve: %d solvable, %d not, %d gave up of %d (%.1f%%); the search won %d (%.1f%%)\n",
              row.name, solved, unsolvable, gaveUp, kDeals, 100.0 * solved / kDeals, won, 100.0 * won / kDeals);
}

INSTANTIATE_TEST_SUITE_P(Games, LookaheadSolverCheck, ::testing::ValuesIn(CheckedRows()), LookaheadRowName);

}  // namespace
