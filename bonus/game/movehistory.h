// The undo memory of the game in play: committed steps of undo records,
// each with the seconds the player thought before it and the sequence
// points it earned.
#pragma once

#include <cstdint>

#include "bonus/game/intlist.h"
#include "bonus/game/moverecord.h"
#include "bonus/game/recordarray.h"

// The sequence points of one step, or the running sequence while the steps
// are totalled.
class CSequenceTally {
 public:
  // Points of 0 or less are ignored; after a cut they belong to the new
  // sequence.
  void Add(int32_t points);
  // Takes one step's tally into the running one: the total of the sequence
  // the step finished, else 0.
  int32_t Close(int32_t stepAmount, int32_t stepMark);

  int32_t amount = 0;
  int32_t cutMark = -1;  // -1: no cut at this step
};

class CMoveStep {
 public:
  static constexpr int32_t kInitialRecords = 256;

  CMoveStep();
  CMoveStep(const CMoveStep& other);
  CMoveStep& operator=(const CMoveStep& other);
  virtual ~CMoveStep();

  // Empties the step for the next action and starts its clock.
  void Restart();
  void Add(const CMoveRecord& record);
  int32_t GetCount() const { return m_nCount; }
  int32_t GetCapacity() const { return m_nCapacity; }
  // No bounds check: callers stay below the count.
  const CMoveRecord& At(int32_t i) const { return m_pRecords[i]; }
  CMoveRecord& At(int32_t i) { return m_pRecords[i]; }

  // Whole seconds from the previous commit to the step's start; 0 when
  // either time is unknown (not above 0) or the start came first.
  void SetThinkTime(uint32_t previousCommit);
  int32_t GetThinkTime() const { return m_nThinkTime; }
  uint32_t GetStartTime() const { return m_nStartTime; }
  void SetStartTime(uint32_t ms) { m_nStartTime = ms; }
  int32_t GetEarnedScore() const { return m_nEarnedScore; }
  void AddEarnedScore(int32_t points) { m_nEarnedScore += points; }

  CIntList values;
  CSequenceTally tally;

 private:
  CMoveRecord* m_pRecords = nullptr;
  int32_t m_nCount = 0;
  int32_t m_nCapacity = 0;
  uint32_t m_nStartTime = 0;
  int32_t m_nThinkTime = 0;
  int32_t m_nEarnedScore = 0;
};

class CMoveHistory {
 public:
  static constexpr int32_t kInitialSteps = 256;

  CMoveHistory() = default;
  virtual ~CMoveHistory() = default;

  // Gives the step its think time, notes the commit time and keeps a copy.
  void Push(CMoveStep& step);
  // The newest step, taken out; an empty step when there is none.
  CMoveStep Pop();
  CMoveStep Last() const;
  int32_t GetCount() const { return m_steps.GetCount(); }
  // The step at index i (0 the oldest), or null.
  const CMoveStep* At(int32_t i) const;
  // n = 1 is the newest step: its think time, or with total the sum from n
  // steps back to the newest; -1 when it cannot be answered.
  int32_t GetThinkTime(int32_t n, int32_t total) const;
  void AddToSequence(int32_t points);
  void CutSequence();
  uint32_t GetLastCommitTime() const { return m_nLastCommit; }

 private:
  CRecordArray<CMoveStep, kInitialSteps> m_steps;
  uint32_t m_nLastCommit = 0;
};
