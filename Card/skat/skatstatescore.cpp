// Judging and scoring an ended hand, Ramsch with its loser, virgins,
// Durchmarsch and skat passes, and the statistics.
#include "Card/skat/skatstate.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int kGamePoints = 61;
constexpr int kSchneiderPoints = 90;

// Within 5 of the target is close; 35 from 61 or 20 from 90 is clear.
void MarkMargin(int total, int target, bool* closeOut, bool* bigOut) {
  const int distance = total >= target ? total - target : target - total;
  if (closeOut) *closeOut = distance <= 5;
  if (bigOut) *bigOut = distance >= (target == kSchneiderPoints ? 20 : 35);
}

}  // namespace

bool SkatState::IsGameWon(bool* closeOut, bool* bigOut) const {
  if (closeOut) *closeOut = false;
  if (bigOut) *bigOut = false;
  if (HaveDefendersConceded()) return true;
  if (!ASSERT_HELD(IsHandOver())) return false;
  const int contract = current.contract;
  if (!ASSERT_HELD(contract >= SKATCT_NULL && contract <= SKATCT_GRAND)) return false;
  const int trick = GetTrickNumber();
  if (contract == SKATCT_NULL || IsSchwarzAnnounced() || IsAnnounced(SKATA_OPEN)) {
    const bool won = contract == SKATCT_NULL ? GetPileTricks(SKAT_DECLARER_PILE) == 0
                                             : GetPileTricks(SKAT_OPPONENT_PILE) == 0;
    if (!won && closeOut) *closeOut = trick >= 9;
    if (!won && bigOut) *bigOut = trick <= 2;
    return won;
  }
  if (!ASSERT_HELD(current.announcements != SKATA_NULL_OPEN)) return false;
  const int total = GetPilePoints(SKAT_DECLARER_PILE, true);
  const int target = IsSchneiderAnnounced() ? kSchneiderPoints : kGamePoints;
  MarkMargin(total, target, closeOut, bigOut);
  return total >= target;
}

void SkatState::ScoreHand(bool apply, int values[SKAT_NUM_PLAYERS]) {
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) values[p] = 0;
  if (!ASSERT_HELD(IsHandOver())) return;
  if (current.contract == SKATCT_RAMSCH) {
    int list[SKAT_NUM_PLAYERS];
    const int n = GetRamschMostPoints(list, nullptr, nullptr);
    const int result = GetRamschResult();
    for (int i = 0; i < n; ++i) {
      values[list[i]] = result;
      if (apply) current.players[list[i]].score += result;
    }
    return;
  }
  const bool resigned = HasDeclarerResigned();
  const bool won = !resigned && IsGameWon(nullptr, nullptr);
  const bool made = !resigned && IsBidMade();
  int v = GetHandResultValue(won, made);
  // The lost value is shown halved and doubled again: the same sum.
  const int multiplier = GetKontraMultiplier();
  if (multiplier > 1) v *= 2;
  if (multiplier > 2) v *= 2;
  values[current.declarer] = v;
  if (apply) current.players[current.declarer].score += v;
}

void SkatState::UpdateHandStatistics() {
  if (IsReplaying()) return;
  int32_t* stat = m_rHooks.GetSettings().statistics;
  if (current.contract == SKATCT_RAMSCH) {
    const int seat = GetDurchmarschPlayer();
    if (seat < 0 || !m_rHooks.IsPlayerHuman(seat)) return;
    ++stat[SKATSTAT_DURCHMARSCH_MADE];
    m_rHooks.SaveProfile();
    return;
  }
  if (!m_rHooks.IsPlayerHuman(current.declarer) || current.conceder >= 0) return;
  const bool won = IsGameWon(nullptr, nullptr) && IsBidMade();
  const int contract = current.contract;
  const int kind = contract == SKATCT_NULL    ? SKATSTAT_NULL_PLAYED
                   : contract == SKATCT_GRAND ? SKATSTAT_GRAND_PLAYED
                                              : SKATSTAT_SUIT_PLAYED;
  ++stat[kind];
  stat[kind + 1] += won;
  if (current.handGame) {
    ++stat[SKATSTAT_HAND_PLAYED];
    stat[SKATSTAT_HAND_WON] += won;
  }
  if (contract != SKATCT_NULL) {
    if (IsSchneiderAnnounced()) {
      ++stat[SKATSTAT_SCHNEIDER_ANNOUNCED];
      stat[SKATSTAT_SCHNEIDER_ANNOUNCED_WON] += won;
    }
    if (GetPilePoints(SKAT_DECLARER_PILE, true) >= kSchneiderPoints) ++stat[SKATSTAT_SCHNEIDER_MADE];
    if (IsSchwarzAnnounced()) {
      ++stat[SKATSTAT_SCHWARZ_ANNOUNCED];
      stat[SKATSTAT_SCHWARZ_ANNOUNCED_WON] += won;
    }
    if (GetPileTricks(SKAT_OPPONENT_PILE) == 0) ++stat[SKATSTAT_SCHWARZ_MADE];
  }
  if (IsOpenAnnounced()) {
    ++stat[SKATSTAT_OPEN_PLAYED];
    stat[SKATSTAT_OPEN_WON] += won;
  }
  m_rHooks.SaveProfile();
}

void SkatState::UpdateGameStatistics() {
  if (IsReplaying() || !ASSERT_HELD(IsGameOver())) return;
  int32_t* stat = m_rHooks.GetSettings().statistics;
  ++stat[SKATSTAT_GAMES_PLAYED];
  const int winner = GetGameWinner();
  if (winner >= 0 && m_rHooks.IsPlayerHuman(winner)) ++stat[SKATSTAT_GAMES_WON];
  m_rHooks.SaveProfile();
}

// --- Ramsch ---------------------------------------------------------------------

int SkatState::GetRamschMostPoints(int list[SKAT_NUM_PLAYERS], bool* lowOut, bool* highOut) const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return 0;
  const bool toLastTrick = SkatSettings::GetSkatToLastTrick(m_rHooks);
  int points[SKAT_NUM_PLAYERS];
  int best = -1;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    points[p] = GetPlayerPoints(p, false);
    if (toLastTrick && current.trickWinner[SKAT_HAND_SIZE - 1] == p) points[p] += GetSkatPoints();
    if (points[p] > best) best = points[p];
  }
  int n = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (points[p] == best) list[n++] = p;
  if (lowOut) *lowOut = best < 46;
  if (highOut) *highOut = best > 104;
  return n;
}

bool SkatState::IsVirgin(int p) const {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return false;
  for (int winner : current.trickWinner)
    if (winner == p) return false;
  return true;
}

int SkatState::GetNumVirgins() const {
  int n = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) n += IsVirgin(p);
  return n;
}

bool SkatState::IsDurchmarsch() const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return false;
  return SkatSettings::GetDurchmarschAllowed(m_rHooks) && GetNumVirgins() == SKAT_NUM_PLAYERS - 1;
}

int SkatState::GetDurchmarschPlayer() const {
  if (!IsDurchmarsch()) return -1;
  int list[SKAT_NUM_PLAYERS];
  return GetRamschMostPoints(list, nullptr, nullptr) > 0 ? list[0] : -1;
}

int SkatState::GetRamschLoser() const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return -1;
  if (IsDurchmarsch()) return -1;
  int list[SKAT_NUM_PLAYERS];
  const int n = GetRamschMostPoints(list, nullptr, nullptr);
  return n == 1 ? list[0] : SKAT_NUM_PLAYERS;
}

int SkatState::GetRamschSkatTaker() const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return -1;
  if (SkatSettings::GetSkatToLastTrick(m_rHooks)) return current.trickWinner[SKAT_HAND_SIZE - 1];
  int list[SKAT_NUM_PLAYERS];
  return GetRamschMostPoints(list, nullptr, nullptr) == 1 ? list[0] : SKAT_NUM_PLAYERS;
}

int SkatState::GetRamschLoserPoints() const {
  int list[SKAT_NUM_PLAYERS];
  if (GetRamschMostPoints(list, nullptr, nullptr) == 0) return -1;
  const int seat = list[0];
  const bool toLastTrick = SkatSettings::GetSkatToLastTrick(m_rHooks);
  int points = GetPlayerPoints(seat, false);
  if (!toLastTrick || current.trickWinner[SKAT_HAND_SIZE - 1] == seat) points += GetSkatPoints();
  return points;
}

int SkatState::GetRamschResult() const {
  int score = GetRamschLoserPoints();
  if (score < 0) return 0;
  const bool durchmarsch = IsDurchmarsch();
  if (!durchmarsch) score *= GetVirginMultiplier();
  score *= GetSkatPassMultiplier();
  return durchmarsch ? score : -score;
}
