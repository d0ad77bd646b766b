/*
 * Plays the matching game on deck positions: builds and shuffles a board, judges each turned card,
 * and keeps the matches, misses, streak and rounds. NewGame or NextRound lays a board, then
 * TurnCard fills the first and second slots and, when one wild card matches, the third. After a
 * second card the state stays busy until the caller releases it with SetBusy; the caller also
 * removes matched cards and clears the slots before the next turn. Options are read through the
 * hooks whenever they are needed, and statistics and rewards go out the same way. Save and Restore
 * move the whole game to and from a record.
 */
#include "Card/memory/memorystate.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// The boards six wide stand between the plaques of the seats at the sides
// (7 to 123 and 677 to 793), their cards 84 wide, 90 apart.
const MemoryGrid kGrids[MEMORY_NUM_GRIDS] = {{4, 4, 199, 77}, {6, 4, 133, 77}, {6, 6, 133, 2}};

// Points per match by grid (rows) and deck difficulty (columns).
const int kPointsPerMatch[MEMORY_NUM_GRIDS][4] = {{2, 4, 6, 8}, {8, 10, 12, 14}, {14, 16, 18, 20}};

// Sums are made in 64 bits and pinned here, so a statistic at INT_MAX stays there instead of
// wrapping to a negative number.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// An index outside the table reads as grid 0, so a bad option still yields a usable board.
const MemoryGrid& GetMemoryGrid(int gridSize) {
  return kGrids[gridSize >= 0 && gridSize < MEMORY_NUM_GRIDS ? gridSize : 0];
}

// Both ends are included: 1 to 10 asks for Range(10), which gives 0 to 9, and adds 1.
int MemoryState::RandomBetween(int low, int high) const {
  return low + static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(high - low + 1)));
}

// --- Lifecycle ---------------------------------------------------------------------

void MemoryState::ChooseWildCard() { m_bWildCardBoard = RandomBetween(1, 10) <= 4; }

// With the count at 0 no position is valid, so queries answer -1 or false until a deck is built.
// The constructor relies on this too, as the two arrays have no initial values of their own.
void MemoryState::ClearBoard() {
  std::fill(std::begin(m_aIds), std::end(m_aIds), -1);
  std::fill(std::begin(m_aOffBoard), std::end(m_aOffBoard), false);
  m_nCards = 0;
}

// The wild draw must come before BuildDeck, which reads it to decide how many pairs to lay.
void MemoryState::NewGame() {
  ChooseWildCard();
  m_bFreshGame = true;
  m_aMatches[0] = m_aMatches[1] = 0;
  m_nTriplets = m_nStreak = 0;
  m_nRound = 1;
  m_nCurrentPlayer = 0;
  m_nMisses = 0;
  ClearTurnedCards();
  BuildDeck();
  m_rHooks.ClearRewardsBlocked();
  m_nStarter = 0;
  // In a solo game seat 0 stays the current player; with two, the starter is drawn and remembered
  // so that NextRound can alternate it.
  if (IsTwoPlayers()) {
    m_nStarter = static_cast<int>(m_rRandom.Range(2));
    m_nCurrentPlayer = m_nStarter;
  }
}

void MemoryState::BuildDeck() {
  Build(GetGrid().Cards());
  Shuffle();
}

void MemoryState::AddPair(int id) {
  m_aIds[m_nCards++] = id;
  m_aIds[m_nCards++] = id;
}

// Pair ids run without a gap from 2, as a saved record must show. For n = 16 with wild cards, 8
// pairs become 7, the ids go from 8 down to 2 for 14 cards, and the two wild cards make 16.
void MemoryState::Build(int n) {
  ClearBoard();
  if (!ASSERT_HELD(n >= 2 && n <= MEM_LARGEST_GRID && n % 2 == 0)) return;
  int pairs = n / 2;
  if (m_bWildCardBoard) {
    m_nWildPicture = RandomBetween(MEMORY_WILD_PICTURE_FIRST, MEMORY_WILD_PICTURE_LAST);
    --pairs;
  }
  // The deck's order as it is built card by card at its front: the highest
  // pair first, the wild cards last.
  for (int id = pairs + 1; id >= MEMORY_FIRST_PAIR_ID; --id) AddPair(id);
  if (m_bWildCardBoard) AddPair(MEMORY_WILD_ID);
}

void MemoryState::Shuffle() {
  for (int pass = 0; pass < 5; ++pass)
    for (int i = m_nCards - 1; i >= 1; --i) {
      // Range(i + 1) lets a card stay where it is; leaving that out would skew the shuffle.
      const int j = static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(i + 1)));
      std::swap(m_aIds[i], m_aIds[j]);
      // The off-board flag travels with its card, so the two arrays keep describing the same card
      // at each position.
      std::swap(m_aOffBoard[i], m_aOffBoard[j]);
    }
}

// Matches and misses carry over, since the target can take several boards to reach. The board is
// built with the wild draw already made, so the second board shares the draw NewGame made for the
// first.
void MemoryState::NextRound() {
  m_bBusy = true;
  ++m_nRound;
  m_nStarter = 1 - m_nStarter;
  m_nCurrentPlayer = m_nStarter;
  ClearTurnedCards();
  BuildDeck();
  // The draw is for the board after this one, as the game has always done.
  ChooseWildCard();
}

// --- Play --------------------------------------------------------------------------

int MemoryState::CountOnBoard() const {
  int count = 0;
  for (int i = 0; i < m_nCards; ++i) count += m_aOffBoard[i] ? 0 : 1;
  return count;
}

// Off-board flags are not looked at: a pair leaves the board together, so the twin of a card in
// play is in play as well.
int MemoryState::FindTwin(int position) const {
  if (!ASSERT_HELD(IsPosition(position))) return -1;
  for (int i = 0; i < m_nCards; ++i)
    if (i != position && m_aIds[i] == m_aIds[position]) return i;
  return -1;
}

MemoryTurnResult MemoryState::TurnCard(int position) {
  MemoryTurnResult result;
  if (m_bBusy || !IsOnBoard(position) || IsTurned(position)) return result;
  if (m_bFreshGame) {
    m_bFreshGame = false;
    result.startedGame = true;
  }
  // Both slots are still filled from the last turn: ClearTurnedCards has to run before another
  // card is accepted.
  if (m_nFirst >= 0 && m_nSecond >= 0) {
    Assert("0", __FILE__, __LINE__);
    return result;
  }
  if (m_nFirst < 0) {
    m_nFirst = position;
    // A lone card arises when one wild card took a pair with it and its partner is the last card
    // left. It can never be matched, so it is reported as cleared at once.
    result.kind = CountOnBoard() == 1 ? MemoryTurn::LoneCleared : MemoryTurn::First;
    return result;
  }
  m_nSecond = position;
  // Blocks further cards while the result is shown; nothing in this class lifts it again.
  m_bBusy = true;
  const bool firstWild = IsWild(m_nFirst), secondWild = IsWild(m_nSecond);
  // Two wild cards share an id and so match each other, and a single wild card matches anything.
  if (GetId(m_nFirst) != GetId(m_nSecond) && !firstWild && !secondWild) {
    ++m_nMisses;
    m_nStreak = 0;
    result.kind = MemoryTurn::Miss;
    return result;
  }
  // A wild card takes the other card's twin along.
  if (firstWild != secondWild) m_nThird = FindTwin(firstWild ? m_nSecond : m_nFirst);
  result.twin = m_nThird;
  // Must run before the count goes up, because the first-match reward tests for zero matches so
  // far.
  CheckRewards(0);
  if (m_nCurrentPlayer == 0 || m_nCurrentPlayer == 1) ++m_aMatches[m_nCurrentPlayer];
  // The streak is counted in solo games only. The third match in a row makes a triplet and starts
  // the streak afresh, so six in a row make two triplets.
  if (IsSolo() && ++m_nStreak == 3) {
    ++m_nTriplets;
    m_nStreak = 0;
    CheckRewards(1);
  }
  result.kind = MemoryTurn::Match;
  return result;
}

// Only marks the cards as gone; the slots keep their positions, so this has to be called before
// ClearTurnedCards. Empty slots hold -1 and are passed over.
void MemoryState::RemoveTurnedCards() {
  for (int position : {m_nFirst, m_nSecond, m_nThird})
    if (IsPosition(position)) m_aOffBoard[position] = true;
}

void MemoryState::NextPlayer() {
  if (m_bFreshGame || !IsTwoPlayers()) return;
  m_nCurrentPlayer = 1 - m_nCurrentPlayer;
}

// Testing for equality is enough because a match adds exactly one, so the target cannot be jumped
// over. A solo game is won when the board is empty.
bool MemoryState::IsWon() const {
  if (!IsTwoPlayers()) return CountOnBoard() == 0;
  const int option = GetPairsToWinOption();
  const int target = option == 1 ? 40 : option == 2 ? 60 : 20;
  return m_aMatches[0] == target || m_aMatches[1] == target;
}

// Rounds 1 and 2 give 300 ticks, rounds 3 to 5 give 240, and from round 12 on it stays at 60.
int MemoryState::GetPeekTime() const { return 300 - 60 * std::min(m_nRound / 3, 4); }

MemoryBoardStart MemoryState::GetBoardStart() const {
  if (!IsTwoPlayers()) return MemoryBoardStart::Solo;
  if (!GetPeekOption()) return MemoryBoardStart::Banner;
  return IsBlackoutRound() ? MemoryBoardStart::Blackout : MemoryBoardStart::Peek;
}

int MemoryState::GetPointsPerMatch(int gridSize, int deckDifficulty) {
  const int grid = gridSize >= 0 && gridSize < MEMORY_NUM_GRIDS ? gridSize : 0;
  const int difficulty = std::clamp(deckDifficulty, 0, 3);
  return kPointsPerMatch[grid][difficulty];
}

// With X = 4, 8 matches, 3 misses and 1 triplet give 32 - 6 + 6 = 32. Many misses can take the
// score below zero.
int MemoryState::GetSoloScore() const {
  const int64_t x = GetPointsPerMatch(GetGridSizeOption(), GetDeckDifficultyOption());
  // X is even, so every term is whole.
  return ClampToInt(m_aMatches[0] * x - m_nMisses * (x / 2) + m_nTriplets * (3 * x / 2));
}

void MemoryState::CheckRewards(int kind) {
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsReplayMode()) return;
  const bool solo = IsSolo();
  switch (kind) {
    case 0:
      if (solo && m_nMisses == 0 && m_aMatches[0] == 0) m_rHooks.GiveReward(0, MEMORY_REWARD_FIRST_TWO_MATCH);
      if (solo && IsWild(m_nFirst) && IsWild(m_nSecond)) m_rHooks.GiveReward(0, MEMORY_REWARD_TWO_WILDS);
      break;
    case 1:
      if (solo) m_rHooks.GiveReward(0, MEMORY_REWARD_TRIPLET);
      break;
    case 2:
      if (solo) {
        // The trigger encodes the misses: none gives 114, six give 120, and a win with more earns
        // nothing.
        if (m_nMisses <= MEMORY_REWARD_MOST_MISSES) m_rHooks.GiveReward(0, MEMORY_REWARD_SOLO_WIN + m_nMisses);
      } else {
        m_rHooks.GiveReward(m_aMatches[0] > m_aMatches[1] ? 0 : 1, MEMORY_REWARD_TWO_PLAYER_WIN);
      }
      break;
    default:
      Assert("0", __FILE__, __LINE__);
  }
}

void MemoryState::EndGame() {
  if (IsSolo()) {
    const int score = GetSoloScore();
    MemorySettings& settings = m_rHooks.GetSettings();
    settings.soloGames = ClampToInt(int64_t{settings.soloGames} + 1);
    settings.soloTotalScore = ClampToInt(int64_t{settings.soloTotalScore} + score);
    settings.soloHighScore = std::max(settings.soloHighScore, score);
    m_rHooks.SettingsChanged();
    return;
  }
  m_rHooks.RecordTwoPlayerGame(0, m_aMatches[0] > m_aMatches[1]);
  m_rHooks.RecordTwoPlayerGame(1, m_aMatches[1] > m_aMatches[0]);
}

// --- Record ------------------------------------------------------------------------

void MemoryState::Save(MemorySavedGame& out, int32_t elapsedTicks) const {
  ASSERT(m_nCards <= MEM_LARGEST_GRID);
  // Starts from a blank record, so positions past the deck stay at -1 as IsValid demands.
  out = MemorySavedGame();
  for (int i = 0; i < m_nCards; ++i) {
    out.ids[i] = m_aIds[i];
    out.offBoard[i] = m_aOffBoard[i] ? 1 : 0;
  }
  out.misses = m_nMisses;
  out.matches[0] = m_aMatches[0];
  out.matches[1] = m_aMatches[1];
  out.wildBoard = m_bWildCardBoard ? 1 : 0;
  out.wildPicture = m_nWildPicture;
  out.freshGame = m_bFreshGame ? 1 : 0;
  out.elapsedTicks = elapsedTicks;
  out.streak = m_nStreak;
  out.triplets = m_nTriplets;
  out.players = GetNumPlayers();
  out.round = m_nRound;
  out.currentPlayer = m_nCurrentPlayer;
  const MemorySettings& settings = m_rHooks.GetSettings();
  out.gridSize = settings.gridSize;
  out.peek = settings.peek;
  out.pairsToWin = static_cast<uint8_t>(settings.pairsToWin);
  out.deckDifficulty = settings.deckDifficulty;
}

bool MemoryState::Restore(const MemorySavedGame& in) {
  // A record that no game could have saved would index the grid table and
  // the board with its numbers: refused whole.
  if (!in.IsValid()) return false;
  MemorySettings& settings = m_rHooks.GetSettings();
  settings.gridSize = in.gridSize;
  settings.deckDifficulty = in.deckDifficulty;
  settings.peek = in.peek;
  settings.pairsToWin = in.pairsToWin;
  m_rHooks.SettingsChanged();
  m_nMisses = in.misses;
  m_bFreshGame = in.freshGame != 0;
  m_bWildCardBoard = in.wildBoard != 0;
  m_nWildPicture = in.wildPicture;
  m_nStreak = in.streak;
  m_nTriplets = in.triplets;
  m_aMatches[0] = in.matches[0];
  m_aMatches[1] = in.matches[1];
  m_nCurrentPlayer = in.currentPlayer;
  m_nRound = in.round;
  ClearTurnedCards();
  m_bBusy = true;
  ClearBoard();
  // Set after ClearBoard, which zeroes the count; the grid comes from the record, and IsValid has
  // already checked its index.
  m_nCards = GetMemoryGrid(in.gridSize).Cards();
  for (int i = 0; i < m_nCards; ++i) {
    m_aIds[i] = in.ids[i];
    m_aOffBoard[i] = in.offBoard[i] != 0;
  }
  return true;
}
