/*
 * Holds the changing state of one level: clock, score, bonus bar, and the supply of jokers,
 * removers and hints. LoadParameters sets it up from the tuning values and publishes some of them
 * as script globals. Update then drives the clock and drains the bar, while play fills it; a full
 * bar can queue a bonus event, whose effect comes when PopEvent takes it. OnCardMoved keeps the
 * joker and remover counts in step with the cards, and Finish stops the clock and writes the
 * statistics.
 */
#include "bonus/game/levelstate.h"

#include <algorithm>

#include "bonus/engine/cfg.h"
#include "bonus/game/card.h"
#include "bonus/game/gamebuttons.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/pilebase.h"
#include "host/host.h"

namespace {

constexpr int32_t kBonusSound = 17;
// In milliseconds, like Now().
constexpr int32_t kMaxGap = 1000;

int32_t Now() { return static_cast<int32_t>(host::Milliseconds()); }

}  // namespace

// Slot 0 takes this level's score, slots 1 and 2 add up score and seconds, and the listed slots
// are replaced by the level's values. Slots 5 to 8 keep what they had. A sum of 500 and a level of
// 120 give 620 in slot 1 and 120 in slot 0.
void FoldLevelStatistics(LevelStatistics& cumulative, const LevelStatistics& level) {
  int32_t* sum = cumulative.values;
  const int32_t* add = level.values;
  sum[0] = add[1];
  sum[1] += add[1];
  sum[2] += add[2];
  for (int32_t i : {3, 4, 9, 10, 11, 12}) sum[i] = add[i];
}

CLevelState::CLevelState() : m_redealsVariable("Gd") {}

void CLevelState::LoadParameters(CCfg& tune, int32_t jokers, int32_t removers) {
  m_timeBonusExists = tune.GetI("TimeBonusExists", 0);
  // The setting is in hundredths: the default 100 takes 1.0 off the bar at each Update.
  m_barDecay = static_cast<float>(tune.GetI("TimeBonusDecrease", 100)) * 0.01f;
  m_barIncrease = static_cast<float>(tune.GetI("TimeBonusIncrease", 20));
  m_sequenceIncrease = static_cast<float>(tune.GetI("TimeBonusIncSequence", 5));
  m_timeBonusSeconds = tune.GetI("TimeBonusTimeBonus", 60);

  m_maxJokers = tune.GetI("MaxJokerCardsNumber", 0);
  m_maxRemovers = tune.GetI("MaxRemoverCardsNumber", 0);
  // A negative argument means "use the tuning value"; 0 is a real count and is kept.
  m_jokers = jokers >= 0 ? jokers : tune.GetI("JokerCardsNumber", 0);
  m_removers = removers >= 0 ? removers : tune.GetI("RemoverCardsNumber", 0);
  m_jokersByTime = tune.GetI("AddJokersByTime", 1);
  m_removersByTime = tune.GetI("AddRemoversByTime", 1);
  m_jokersInPile = m_jokers;
  m_removersInPile = m_removers;

  const int32_t limit = tune.GetI("TimeLimit", 0);
  // Seconds become milliseconds. 0 stands for no limit, and GetTime then counts up instead of
  // down.
  m_timeLimit = limit > 0 ? limit * 1000 : 0;

  SetGlobal("Gj", m_jokers);
  SetGlobal("Gf", m_removers);

  const int32_t redeals = tune.GetI("RedealsNumber", 1);
  SetRedeals(redeals);
  m_redealsAllowed = redeals > 0;
  // Only an exact 0 hides the counter; a negative number just leaves redeals disallowed.
  if (redeals == 0 && m_game) m_game->HideStockCounter();

  m_targetPoints = tune.GetI("TargetPoints", 0);
  SetGlobal("Gt", m_targetPoints);
  CGameButtons* buttons = m_game ? m_game->GetLevelButtons() : nullptr;
  // Disabled until OnCardMoved sees the target points reached.
  if (m_targetPoints != 0 && buttons) buttons->SetControlEnabled(0, "btnTakeScore");

  m_hints = 3;
  if (buttons) buttons->EnableHint(m_hints > 0);
}

void CLevelState::ResetClock() {
  m_clockState = CLOCK_READY;
  std::fill(std::begin(m_moved), std::end(m_moved), 0);
}

void CLevelState::SetClockRunning(int32_t flag) {
  // A stopped or finished clock cannot be started here; ResetClock has to make it ready first.
  if (flag && (m_clockState == CLOCK_READY || m_clockState == CLOCK_PAUSED)) {
    m_startTick = Now();
    m_clockState = CLOCK_RUNNING;
  } else if (!flag && m_clockState == CLOCK_RUNNING) {
    // Adds the span since the last start, so m_elapsed is complete only while the clock is not
    // running.
    m_elapsed += Now() - m_startTick;
    m_startTick = -1;
    m_clockState = CLOCK_PAUSED;
  }
}

void CLevelState::StopClock() {
  // Pausing first adds the running span to m_elapsed. Plain pausing would not last, since Update
  // restarts a paused clock but leaves a stopped one alone.
  SetClockRunning(0);
  if (m_clockState != CLOCK_STOPPED) m_clockState = CLOCK_STOPPED;
}

void CLevelState::Finish() {
  // Must come before the statistics, which read m_elapsed.
  SetClockRunning(0);
  m_clockState = CLOCK_FINISHED;
  int32_t* s = m_statistics.values;
  s[0] = 0;
  s[1] = GetTotalScore();
  s[2] = m_elapsed / 1000;
  // Jokers owned less those still in their pile, that is, the ones in use.
  s[3] = m_jokers - m_jokersInPile;
  s[4] = m_removers - m_removersInPile;
  s[5] = m_maxJokers;
  s[6] = m_maxRemovers;
  s[7] = m_jokersInPile;
  s[8] = m_removersInPile;
  s[9] = 0;
  // Each card counts once however often it moved, because OnCardMoved sets a flag rather than a
  // count.
  s[10] = static_cast<int32_t>(std::count(std::begin(m_moved), std::end(m_moved), 1));
  s[11] = m_game ? m_game->GetStepCount() : 0;
  // Thousandths of the time limit: 90 of 120 seconds gives 750. The product needs 64 bits once
  // about 36 minutes have passed.
  s[12] = m_timeLimit > 0 ? static_cast<int32_t>(static_cast<int64_t>(m_elapsed) * 1000 / m_timeLimit) : 0;
}

void CLevelState::Update() {
  if (m_clockState == CLOCK_STOPPED) return;
  const int32_t now = Now();
  if (m_clockState == CLOCK_RUNNING) {
    // A long gap between frames (the program was held up) is not play time.
    const int32_t gap = now - m_lastUpdate;
    if (gap > kMaxGap) {
      SetClockRunning(0);
      // Pausing has just added the whole span, gap included, so the gap is taken off again: 10000
      // ms plus a span of 5400 less a gap of 5000 leaves 10400.
      m_elapsed = std::max(0, m_elapsed - gap);
    }
  }
  // Also resumes a clock paused just above, with a new start tick. A clock that is only ready
  // waits for SetClockRunning.
  if (m_clockState == CLOCK_PAUSED) SetClockRunning(1);
  m_lastUpdate = now;
  // Drains per call, not per millisecond, so the speed follows the rate of updates.
  if (m_bar > 0) m_bar -= m_barDecay;
  if (m_bar < 0) m_bar = 0;
}

int32_t CLevelState::GetTime() const {
  if (!IsRunning()) return m_timeLimit > 0 ? m_timeLimit - m_elapsed : m_elapsed;
  const int32_t t = m_elapsed + Now() - m_startTick;
  if (m_timeLimit <= 0) return t;
  return std::max(0, m_timeLimit - t);
}

int32_t CLevelState::GetTimeLeftPercent() const {
  if (!IsRunning() || !m_timeBonusExists || m_timeLimit <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(GetTime()) * 100 / m_timeLimit);
}

int32_t CLevelState::GetMultiplier() const {
  // Bar values 0 to 19 give 1, 20 to 39 give 2, and 80 to 99 give 5. The cap at 99 keeps a full
  // bar at 5 instead of 6.
  const int32_t m = std::max(0, static_cast<int32_t>(std::min(m_bar, 99.0f)));
  return m / 20 + 1;
}

int32_t CLevelState::AddScore(int32_t points) {
  // Only gains are multiplied: with the bar at 45, 10 points add 30 while -10 takes off just 10.
  m_score += points > 0 ? points * GetMultiplier() : points;
  return m_score;
}

int32_t CLevelState::AddBonusScore(int32_t points) {
  m_bonusScore += points;
  return m_bonusScore;
}

void CLevelState::AddSequenceProgress(int32_t units) {
  m_bar += static_cast<float>(units) * m_sequenceIncrease;
  CheckBarFull();
}

void CLevelState::AddMarkProgress() {
  // Moves made by the advisor do not fill the bar.
  if (m_advisorMoving) return;
  m_bar += m_barIncrease;
  CheckBarFull();
}

void CLevelState::CheckBarFull() {
  if (m_bar < 100) return;
  if (m_timeBonusExists) {
    // Progress beyond 100 is dropped, and the bar is emptied even if no bonus can be given.
    m_bar = 0;
    SelectBonus();
  } else {
    m_bar = 100;
  }
}

void CLevelState::AddTime(int32_t seconds) {
  // Extra time means nothing without a limit, and adding it to 0 would create one.
  if (m_timeLimit > 0) m_timeLimit += seconds * 1000;
}

int32_t CLevelState::SelectBonus() {
  static constexpr int32_t kCycle[] = {1, 2, 3, 4, 5, 6, 0};
  constexpr int32_t kKinds = 7;
  // Finds the last bonus given; the search starts just after it and comes back to it last, so the
  // kinds take turns. Kinds 4, 5 and 0 match no case and are skipped: after 3 comes 6 if hints are
  // below their maximum, then 1.
  int32_t at = 0;
  while (at < kKinds && kCycle[at] != m_bonusCursor) ++at;
  for (int32_t step = 1; step <= kKinds; ++step) {
    const int32_t kind = kCycle[(at + step) % kKinds];
    LevelEvent event;
    if (kind == 1 && m_jokersInPile < m_maxJokers)
      event = {EVENT_JOKERS, 0, 0};
    else if (kind == 2 && m_removersInPile < m_maxRemovers)
      event = {EVENT_REMOVERS, 0, 0};
    else if (kind == 3 && m_timeLimit > 0)
      event = {EVENT_TIME, 0, 0};
    else if (kind == 6 && m_hints < kMaxHints)
      event = {EVENT_HINTS, 3, 0};
    else
      continue;
    m_bonusCursor = kind;
    PushEvent(event.code, event.first, event.second);
    return 1;
  }
  return 0;
}

void CLevelState::PushEvent(int32_t code, int32_t first, int32_t second) {
  // Code 0 is PeekEventCode's answer for an empty list, so it is never stored.
  if (code == 0) return;
  m_events.Add(LevelEvent{code, first, second});
}

int32_t CLevelState::PeekEventCode() const {
  return HasEvents() ? m_events[m_events.GetCount() - 1].code : 0;
}

int32_t CLevelState::PopEvent() {
  if (!HasEvents()) return 0;
  // The newest event comes out first. It is copied because the entry is removed before its effect
  // runs.
  const LevelEvent event = m_events[m_events.GetCount() - 1];
  m_events.RemoveAt(m_events.GetCount() - 1);
  m_lastEventValues[0] = event.first;
  m_lastEventValues[1] = event.second;
  switch (event.code) {
    case EVENT_JOKERS:
      GrantCards(true);
      break;
    case EVENT_REMOVERS:
      GrantCards(false);
      break;
    case EVENT_TIME:
      AddTime(m_timeBonusSeconds);
      if (m_game) m_game->RecordLevelBonus(0, m_timeBonusSeconds);
      PushSound(kBonusSound);
      break;
    case EVENT_HINTS: {
      const int32_t before = m_hints;
      m_hints = std::clamp(m_hints + event.first, 0, kMaxHints);
      // Records what was really gained after the clamp: one below the maximum, an event of 3
      // records 1.
      if (m_hints > before && m_game) m_game->RecordLevelBonus(1, m_hints - before);
      break;
    }
    default:
      break;
  }
  return event.code;
}

void CLevelState::GrantCards(bool jokers) {
  const int32_t pile = FindPileOfKind(jokers ? PILE_JOKERS : PILE_REMOVERS);
  if (pile < 0 || !m_game) return;
  int32_t moved = 1;
  for (int32_t i = 0; i < (jokers ? m_jokersByTime : m_removersByTime); ++i) {
    if (jokers)
      m_game->AddJokerCard();
    else
      m_game->AddRemoverCard();
    moved = m_game->TakeFromPack(pile, jokers ? 1 : 2);
    if (!moved) continue;
    // Owned and in-pile counts rise together, so the number in use that Finish reports is
    // unchanged.
    ++(jokers ? m_jokersInPile : m_removersInPile);
    ++(jokers ? m_jokers : m_removers);
  }
  if (!moved) return;
  SetGlobal(jokers ? "Gj" : "Gf", jokers ? m_jokers : m_removers);
  PushSound(kBonusSound);
}

int32_t CLevelState::UseHint() {
  if (m_hints <= 0) return 0;
  --m_hints;
  return 1;
}

void CLevelState::OnCardMoved(const CPileBase* source, const CPileBase* target, const CCard* card) {
  if (!card) return;
  // Without a target the card has left the game, so the owned count falls as well as the one in
  // the pile.
  if (!target) {
    if (card->GetValue() == CARD_JOKER && m_jokersInPile > 0) {
      --m_jokersInPile;
      --m_jokers;
      SetGlobal("Gj", m_jokers);
    } else if (card->GetValue() == CARD_REMOVER && m_removersInPile > 0) {
      --m_removersInPile;
      --m_removers;
      SetGlobal("Gf", m_removers);
    }
    return;
  }
  const int32_t from = source ? source->GetKind() : -1;
  const int32_t to = target->GetKind();
  // From here on a card only changes piles, so the owned counts stay as they are.
  if (from == PILE_JOKERS) --m_jokersInPile;
  // A remover counts as used only on a foundation; line by line the reverse move below gives it
  // back.
  if (from == PILE_REMOVERS && to == PILE_FOUNDATION) --m_removersInPile;
  if (to == PILE_JOKERS) ++m_jokersInPile;
  if (to == PILE_REMOVERS && from == PILE_FOUNDATION) ++m_removersInPile;

  if (to == PILE_FOUNDATION && m_targetPoints > 0 && !m_targetReached && m_game &&
      m_game->GetTypeName() == CString("Best 21")) {
    // An unknown variable reads -1, which cannot reach a target above 0.
    m_points = GetGlobal("Gy");
    if (m_points >= m_targetPoints) {
      if (CGameButtons* buttons = m_game->GetLevelButtons()) buttons->SetControlEnabled(1, "btnTakeScore");
      m_targetReached = 1;
    }
  }
  const int32_t id = card->GetId();
  // Moves made while the clock is not running are left out of the statistics.
  if (IsRunning() && id >= 0 && id < kMovedFlags) m_moved[id] = 1;
}

CPileBase* CLevelState::SetRedeals(int32_t n) {
  SetGlobal(m_redealsVariable.GetText(), n);
  const int32_t index = FindPileOfKind(PILE_STOCK);
  // Also covers a missing game, for which FindPileOfKind gives -1, so m_game can be used below.
  // The script variable has been set by then if an analyser exists.
  if (index < 0) return nullptr;
  CPileBase* stock = m_game->GetPileRecord(index);
  stock->SetClickCount(n);
  return stock;
}

int32_t CLevelState::FindPileOfKind(int32_t kind) const {
  if (!m_game) return -1;
  // The first pile of the kind wins when there are several.
  for (int32_t i = 0; i < m_game->GetPileCount(); ++i) {
    const CPileBase* pile = m_game->GetPileRecord(i);
    if (pile && pile->GetKind() == kind) return i;
  }
  return -1;
}

void CLevelState::SetGlobal(const char* name, int32_t value) {
  if (GAnalyser* analyser = m_game ? m_game->GetLevelAnalyser() : nullptr) analyser->SetGlobal(name, value);
}

int32_t CLevelState::GetGlobal(const char* name) const {
  GAnalyser* analyser = m_game ? m_game->GetLevelAnalyser() : nullptr;
  // 0 means no analyser, while a name the table does not hold gives -1.
  return analyser ? analyser->GetValue(name) : 0;
}
