/*
 * Collects undo records into steps and keeps the committed steps, newest last. An action fills a
 * step through Add, Push stamps it with its think time and stores a copy, and Pop hands the newest
 * one back. Each step owns its record array, so copying a step copies the records. Sequence points
 * go to the newest committed step, so they must be added after its Push; with no steps they are
 * dropped.
 */
#include "bonus/game/movehistory.h"

#include "host/host.h"

void CSequenceTally::Add(int32_t points) {
  if (points <= 0) return;
  if (cutMark >= 0) {
    cutMark += points;
  } else {
    amount += points;
  }
}

// With 30 running, a step of 20 and mark 5 finishes a sequence of 50 and leaves 5 running; with
// mark -1 the 20 just joins, making 50.
int32_t CSequenceTally::Close(int32_t stepAmount, int32_t stepMark) {
  if (stepMark < 0) {
    amount += stepAmount;
    return 0;
  }
  const int32_t finished = amount + stepAmount;
  amount = stepMark;
  return finished;
}

CMoveStep::CMoveStep()
    : m_pRecords(new CMoveRecord[kInitialRecords]), m_nCapacity(kInitialRecords), m_nStartTime(host::Milliseconds()) {}

// The member defaults have already set the record pointer to null, so the delete[] in the
// assignment has nothing to free.
CMoveStep::CMoveStep(const CMoveStep& other) { *this = other; }

CMoveStep& CMoveStep::operator=(const CMoveStep& other) {
  if (&other == this) return *this;
  delete[] m_pRecords;
  // Allocates the full capacity, not just the count, because Add trusts m_nCapacity when it
  // decides whether there is room.
  m_pRecords = new CMoveRecord[static_cast<uint32_t>(other.m_nCapacity)];
  for (int32_t i = 0; i < other.m_nCount; ++i) m_pRecords[i] = other.m_pRecords[i];
  values = other.values;
  tally = other.tally;
  m_nCount = other.m_nCount;
  m_nCapacity = other.m_nCapacity;
  m_nStartTime = other.m_nStartTime;
  m_nThinkTime = other.m_nThinkTime;
  m_nEarnedScore = other.m_nEarnedScore;
  return *this;
}

CMoveStep::~CMoveStep() { delete[] m_pRecords; }

void CMoveStep::Restart() {
  m_nCount = 0;
  m_nStartTime = host::Milliseconds();
  m_nEarnedScore = 0;
}

void CMoveStep::Add(const CMoveRecord& record) {
  if (m_nCount == m_nCapacity) {
    auto* grown = new CMoveRecord[static_cast<uint32_t>(m_nCapacity) * 2];
    for (int32_t i = 0; i < m_nCount; ++i) grown[i] = m_pRecords[i];
    delete[] m_pRecords;
    m_pRecords = grown;
    m_nCapacity *= 2;
  }
  m_pRecords[m_nCount++] = record;
}

void CMoveStep::SetThinkTime(uint32_t previousCommit) {
  const auto start = static_cast<int32_t>(m_nStartTime);
  const auto previous = static_cast<int32_t>(previousCommit);
  m_nThinkTime = 0;
  // Read as signed, a clock past 2^31 ms (about 24 days) turns negative and counts as unknown, as
  // does the 0 that stands before the first commit.
  if (start <= 0 || previous <= 0) return;
  const int64_t seconds = (int64_t{start} - previous) / 1000;
  if (seconds > 0) m_nThinkTime = static_cast<int32_t>(seconds);
}

void CMoveHistory::Push(CMoveStep& step) {
  // Must run before the commit time is overwritten, and before the copy is stored, so that the
  // stored step carries its think time.
  step.SetThinkTime(m_nLastCommit);
  m_nLastCommit = host::Milliseconds();
  m_steps.Add(step);
}

CMoveStep CMoveHistory::Pop() {
  const int32_t n = m_steps.GetCount();
  if (n == 0) return CMoveStep();
  CMoveStep newest = m_steps[n - 1];
  m_steps.RemoveAt(n - 1);
  return newest;
}

CMoveStep CMoveHistory::Last() const {
  const int32_t n = m_steps.GetCount();
  return n == 0 ? CMoveStep() : m_steps[n - 1];
}

const CMoveStep* CMoveHistory::At(int32_t i) const {
  return i >= 0 && i < m_steps.GetCount() ? &m_steps[i] : nullptr;
}

int32_t CMoveHistory::GetThinkTime(int32_t n, int32_t total) const {
  const int32_t count = m_steps.GetCount();
  if (n < 1 || count == 0) return -1;
  const int32_t k = count - n;
  // With 2 steps and n = 3, k is -1: a single step cannot be answered, but the total starts at
  // index 0 and sums both.
  if (!total) return k < 0 ? -1 : m_steps[k].GetThinkTime();
  int32_t sum = 0;
  for (int32_t i = k < 0 ? 0 : k; i < count; ++i) sum += m_steps[i].GetThinkTime();
  return sum;
}

void CMoveHistory::AddToSequence(int32_t points) {
  if (m_steps.GetCount() > 0) m_steps[m_steps.GetCount() - 1].tally.Add(points);
}

void CMoveHistory::CutSequence() {
  if (m_steps.GetCount() > 0) m_steps[m_steps.GetCount() - 1].tally.cutMark = 0;
}
