// Memory Match in the simulator. The game has no computer player, so two
// scripted clickers turn the cards on the rules state: one at random, one
// with perfect memory of every card it has seen turned. Games take the three
// grids in turn, solo and two players (to 20, 40 and 60 pairs), each clicker
// alone and both against each other. The adapter does what the room's
// scripts do after a turn (a match leaves the board, a miss turns back and
// passes the turn, a board over deals the next) and checks the game against
// its own count: no card leaves twice, matches and misses add up to the
// turns (a lone wild cleared aside), a finished solo board is empty, the
// solo score is the formula's, a two-player game stops at its target, and
// the game saved after any turn is a record a restore takes.
//
// The simulator's "cards" are the 36 places of the deck: those of the board
// on it or gone, and those a smaller grid leaves unused.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Card/memory/memorystate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

enum Clicker { RANDOM_CLICKER, PERFECT_CLICKER, NUM_CLICKERS };
const char* const kClickerNames[NUM_CLICKERS] = {"random", "perfect"};
const char* const kGridNames[MEMORY_NUM_GRIDS] = {"4 x 4", "6 x 4", "6 x 6"};

class SimHooks : public MemoryHooks {
 public:
  MemorySettings& GetSettings() override { return settings; }
  int GetNumPlayers() override { return players; }
  void GiveReward(int, int32_t) override { ++rewards; }

  MemorySettings settings;
  int players = 1;
  long long rewards = 0;
};

class MemoryCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Memory Match"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random& random) override {
    const long long n = m_nGamesStarted++;
    m_nGrid = static_cast<int>(n % MEMORY_NUM_GRIDS);
    m_oHooks.players = 1 + static_cast<int>((n / MEMORY_NUM_GRIDS) % 2);
    m_oHooks.settings.gridSize = m_nGrid;
    m_oHooks.settings.deckDifficulty = static_cast<int>(n % 4);
    m_oHooks.settings.pairsToWin = static_cast<int>((n / 6) % 3);
    m_aClicker[0] = static_cast<Clicker>((n / 6) % 2);
    m_aClicker[1] = static_cast<Clicker>(1 - m_aClicker[0]);
    m_nTotalBefore = m_oHooks.settings.soloTotalScore;
    m_pState = std::make_unique<MemoryState>(m_oHooks, random);
    m_pState->NewGame();
    m_nTurns = m_nLone = m_nMisses = m_nTriplets = m_nStreak = 0;
    m_aMatches[0] = m_aMatches[1] = 0;
    m_nWinner = -1;
    m_bOver = false;
    StartBoard();
  }

  // One turn: two cards, or the lone card left.
  bool PlayMove(Random& random) override {
    if (m_bOver) return false;
    MemoryState& state = *m_pState;
    const int seat = state.GetCurrentPlayer();
    const Clicker clicker = m_aClicker[seat];
    const int first = ChooseFirst(clicker, random);
    const MemoryTurnResult one = state.TurnCard(first);
    Seen(first);
    if (one.kind == MemoryTurn::LoneCleared) {
      ASSERT(state.IsWild(first));
      ++m_nLone;
      Log(seat, clicker, first, -1, "the lone card cleared");
      Remove();
      const bool more = AfterMatch();
      CheckRecord();
      return more;
    }
    ASSERT(one.kind == MemoryTurn::First);
    const int second = ChooseSecond(clicker, first, random);
    const MemoryTurnResult two = state.TurnCard(second);
    Seen(second);
    ++m_nTurns;
    if (two.kind == MemoryTurn::Miss) {
      ASSERT(state.GetId(first) != state.GetId(second) && !state.IsWild(first) && !state.IsWild(second));
      ++m_nMisses;
      ++m_aMisses[m_nGrid][clicker];
      m_nStreak = 0;
      Log(seat, clicker, first, second, "miss");
      state.ClearTurnedCards();
      state.NextPlayer();
      state.SetBusy(false);
      CheckRecord();
      return true;
    }
    if (!ASSERT_HELD(two.kind == MemoryTurn::Match)) return false;
    if (two.twin >= 0) Seen(two.twin);
    ++m_aMatches[seat];
    if (state.IsSolo() && ++m_nStreak == 3) {
      ++m_nTriplets;
      m_nStreak = 0;
    }
    Log(seat, clicker, first, second, two.twin >= 0 ? "match, the twin too" : "match");
    Remove();
    const bool more = AfterMatch();
    CheckRecord();
    return more;
  }

  std::vector<int> GetDeck() const override {
    std::vector<int> places(MEM_LARGEST_GRID);
    for (int i = 0; i < MEM_LARGEST_GRID; ++i) places[i] = i;
    return places;
  }

  std::vector<int> GetCardsInPlay() const override {
    std::vector<int> places = m_aRemoved;
    for (int i = 0; i < MEM_LARGEST_GRID; ++i)
      if (i >= m_pState->GetCardCount() || m_pState->IsOnBoard(i)) places.push_back(i);
    return places;
  }

  // The card at each place of the grid (the places left of the largest grid
  // empty).
  std::vector<int> GetLayout() const override {
    std::vector<int> ids;
    for (int i = 0; i < MEM_LARGEST_GRID; ++i) ids.push_back(m_pState->GetId(i));
    return ids;
  }

  int GetWinner() const override { return m_nWinner; }

  void PrintSummary(std::FILE* out, long long) const override {
    for (int grid = 0; grid < MEMORY_NUM_GRIDS; ++grid)
      for (int clicker = 0; clicker < NUM_CLICKERS; ++clicker) {
        const long long solo = m_aSoloGames[grid][clicker];
        std::fprintf(out, "  %s %-7s: misses %lld, %lld solo games (%.1f misses a game), %lld two-player wins\n",
                     kGridNames[grid], kClickerNames[clicker], m_aMisses[grid][clicker], solo,
                     solo ? static_cast<double>(m_aSoloMisses[grid][clicker]) / static_cast<double>(solo) : 0.0,
                     m_aTwoPlayerWins[grid][clicker]);
      }
  }

  void SyncState(RecordStream& stream) override {
    MemorySavedGame game;
    m_pState->Save(game, m_nTurns);
    game.Sync(stream);
  }

 private:
  void StartBoard() {
    MemoryState& state = *m_pState;
    std::fill(std::begin(m_aKnown), std::end(m_aKnown), false);
    m_aRemoved.clear();
    ASSERT(state.CountOnBoard() == state.GetGrid().Cards());
    state.SetBusy(false);
    if (!m_pLog) return;
    std::fprintf(m_pLog, "board %d: %s, %s, seat %d starts\n", state.GetRound(), kGridNames[m_nGrid],
                 state.IsSolo() ? "solo" : "two players", state.GetCurrentPlayer());
    for (int cell = 0; cell < state.GetCardCount(); ++cell) {
      std::fprintf(m_pLog, "%s%2d", cell % state.GetGrid().columns ? " " : "  ", state.GetId(state.PositionOfCell(cell)));
      if ((cell + 1) % state.GetGrid().columns == 0) std::fprintf(m_pLog, "\n");
    }
  }

  // Whatever the game could save at this point restores.
  void CheckRecord() const {
    MemorySavedGame game;
    m_pState->Save(game, m_nTurns);
    ASSERT(game.IsValid());
  }

  void Seen(int position) {
    if (position >= 0 && position < MEM_LARGEST_GRID) m_aKnown[position] = true;
  }

  // The turned cards leave the board: each must still be on it.
  void Remove() {
    MemoryState& state = *m_pState;
    for (int position : {state.GetFirst(), state.GetSecond(), state.GetThird()}) {
      if (position < 0) continue;
      ASSERT(state.IsOnBoard(position));
      m_aRemoved.push_back(position);
    }
    state.RemoveTurnedCards();
    state.ClearTurnedCards();
  }

  // What the room script does after a match: the game won, a board over, or
  // the next click.
  bool AfterMatch() {
    MemoryState& state = *m_pState;
    if (state.IsWon()) {
      EndGame();
      return false;
    }
    if (state.IsRoundOver()) {
      state.NextRound();
      StartBoard();
      return true;
    }
    state.SetBusy(false);
    return true;
  }

  void EndGame() {
    MemoryState& state = *m_pState;
    m_bOver = true;
    state.CheckRewards(2);
    state.EndGame();
    ASSERT(m_aMatches[0] + m_aMatches[1] + m_nMisses == m_nTurns);
    ASSERT(state.GetMatches(0) == m_aMatches[0] && state.GetMatches(1) == m_aMatches[1]);
    ASSERT(state.GetMisses() == m_nMisses);
    if (state.IsSolo()) {
      ASSERT(state.CountOnBoard() == 0);
      ASSERT(state.GetTriplets() == m_nTriplets);
      const int x = MemoryState::GetPointsPerMatch(m_nGrid, m_oHooks.settings.deckDifficulty);
      const int score = m_aMatches[0] * x - m_nMisses * x / 2 + m_nTriplets * x * 3 / 2;
      ASSERT(m_oHooks.settings.soloTotalScore - m_nTotalBefore == score);
      m_nWinner = 0;
      ++m_aSoloGames[m_nGrid][m_aClicker[0]];
      m_aSoloMisses[m_nGrid][m_aClicker[0]] += m_nMisses;
      if (m_pLog) std::fprintf(m_pLog, "score %d: %d matches, %d misses, %d triplets\n", score, m_aMatches[0], m_nMisses, m_nTriplets);
      return;
    }
    const int target = 20 * (m_oHooks.settings.pairsToWin + 1);
    m_nWinner = m_aMatches[0] == target ? 0 : 1;
    ASSERT(m_aMatches[m_nWinner] == target && m_aMatches[1 - m_nWinner] < target);
    ++m_aTwoPlayerWins[m_nGrid][m_aClicker[m_nWinner]];
    if (m_pLog)
      std::fprintf(m_pLog, "seat %d wins %d to %d after %d boards, %d misses\n", m_nWinner, m_aMatches[m_nWinner],
                   m_aMatches[1 - m_nWinner], state.GetRound(), m_nMisses);
  }

  void Log(int seat, Clicker clicker, int first, int second, const char* what) const {
    if (!m_pLog) return;
    std::fprintf(m_pLog, "  turn %d: seat %d (%s) turns ", m_nTurns + m_nLone, seat, kClickerNames[clicker]);
    PrintCard(first);
    if (second >= 0) {
      std::fprintf(m_pLog, " and ");
      PrintCard(second);
    }
    std::fprintf(m_pLog, ": %s\n", what);
  }
  // The card by its row and column on the grid, from 1, and its id.
  void PrintCard(int position) const {
    const MemoryState& state = *m_pState;
    const int cell = state.CellOfPosition(position), columns = state.GetGrid().columns;
    std::fprintf(m_pLog, "row %d column %d (%d)", cell / columns + 1, cell % columns + 1, state.GetId(position));
  }

  // The cards a turn may take: on the board and not turned yet.
  std::vector<int> Free(bool known) const {
    std::vector<int> cards;
    for (int i = 0; i < m_pState->GetCardCount(); ++i)
      if (m_pState->IsOnBoard(i) && !m_pState->IsTurned(i) && m_aKnown[i] == known) cards.push_back(i);
    return cards;
  }
  std::vector<int> AllFree() const {
    std::vector<int> cards = Free(true), unknown = Free(false);
    cards.insert(cards.end(), unknown.begin(), unknown.end());
    std::sort(cards.begin(), cards.end());
    return cards;
  }
  static int Pick(const std::vector<int>& cards, Random& random) {
    if (!ASSERT_HELD(!cards.empty())) return -1;
    return cards[random.Range(static_cast<uint32_t>(cards.size()))];
  }
  // A known card that the card matches (a wild one matches any).
  int KnownMatch(int card) const {
    for (int i : Free(true))
      if (i != card && (m_pState->GetId(i) == m_pState->GetId(card) || m_pState->IsWild(i) || m_pState->IsWild(card)))
        return i;
    return -1;
  }

  int ChooseFirst(Clicker clicker, Random& random) const {
    if (clicker == PERFECT_CLICKER) {
      // A known pair (or a known wild with any known card) first.
      for (int i : Free(true))
        if (KnownMatch(i) >= 0) return i;
      const std::vector<int> unknown = Free(false);
      if (!unknown.empty()) return Pick(unknown, random);
    }
    return Pick(AllFree(), random);
  }

  int ChooseSecond(Clicker clicker, int first, Random& random) const {
    if (clicker == PERFECT_CLICKER) {
      const int known = KnownMatch(first);
      if (known >= 0) return known;
      const std::vector<int> unknown = Free(false);
      if (!unknown.empty()) return Pick(unknown, random);
    }
    return Pick(AllFree(), random);
  }

  SimHooks m_oHooks;
  std::unique_ptr<MemoryState> m_pState;
  std::FILE* m_pLog = nullptr;
  long long m_nGamesStarted = 0;
  int m_nGrid = 0;
  Clicker m_aClicker[2] = {RANDOM_CLICKER, PERFECT_CLICKER};
  bool m_aKnown[MEM_LARGEST_GRID] = {};
  std::vector<int> m_aRemoved;
  int m_nTurns = 0, m_nLone = 0, m_nMisses = 0, m_nTriplets = 0, m_nStreak = 0;
  int m_aMatches[2] = {};
  int m_nTotalBefore = 0;
  int m_nWinner = -1;
  bool m_bOver = false;
  long long m_aMisses[MEMORY_NUM_GRIDS][NUM_CLICKERS] = {};
  long long m_aSoloGames[MEMORY_NUM_GRIDS][NUM_CLICKERS] = {};
  long long m_aSoloMisses[MEMORY_NUM_GRIDS][NUM_CLICKERS] = {};
  long long m_aTwoPlayerWins[MEMORY_NUM_GRIDS][NUM_CLICKERS] = {};
};

}  // namespace

std::unique_ptr<CardSimGame> memoryCardSim() { return std::make_unique<MemoryCardSim>(); }
