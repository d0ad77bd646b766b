/*
 * Checks how moves are kept: records gather in a step, and pushing the step commits a copy of it
 * to the history, where it can be read, popped or asked for its think time. The clock is the
 * headless host's, set and advanced by hand, so the order of advancing, restarting and pushing
 * decides the expected seconds. Sequence tallies travel with the steps until a cut closes them.
 */
#include "bonus/game/movehistory.h"

#include <gtest/gtest.h>

#include "host/host.h"

namespace {

TEST(SelvoMoveRecord, FreshAndCopiedRecords) {
  CMoveRecord fresh;
  EXPECT_EQ(fresh.card, -1);
  EXPECT_EQ(fresh.kind, 0);
  EXPECT_EQ(fresh.source, -1);
  EXPECT_EQ(fresh.target, -1);
  EXPECT_EQ(fresh.extra, 0);
  for (int32_t i = 0; i < CMoveRecord::kPositions; ++i) EXPECT_EQ(fresh.GetPosition(i), 0);

  CMoveRecord move;
  move.kind = MOVE_CARD;
  move.card = 12;
  move.source = 3;
  move.target = 5;
  move.SetPosition(12, 5, 7, 1);
  move.SetPosition(127, 1, 0, 0);
  move.SetPosition(130, 9, 9, 1);  // beyond the table: not kept
  // A position packs three numbers into one integer, the first from bit 8, the second from bit 1,
  // the flag in bit 0: 1280 + 14 + 1 = 1295.
  EXPECT_EQ(move.GetPosition(12), (5 << 8) | (7 << 1) | 1);
  EXPECT_EQ(move.GetPosition(127), 1 << 8);
  EXPECT_EQ(move.GetPosition(130), 0);
  CMoveRecord copy(move), assigned;
  assigned = move;
  for (const CMoveRecord* r : {&copy, &assigned}) {
    EXPECT_EQ(r->kind, MOVE_CARD);
    EXPECT_EQ(r->target, 5);
    EXPECT_TRUE(r->SamePositions(move));
  }
  EXPECT_FALSE(fresh.SamePositions(move));
}

TEST(SelvoMoveHistory, StepDoublesItsRecordsKeepingTheFirst) {
  CMoveStep step;
  EXPECT_EQ(step.GetCapacity(), 256);
  // One record more than the capacity of 256, so the last Add must grow the storage and carry the
  // others over.
  for (int32_t i = 0; i < 257; ++i) {
    CMoveRecord r;
    r.card = i;
    r.SetPosition(i % 128, i % 7, 3, 1);
    step.Add(r);
  }
  EXPECT_EQ(step.GetCapacity(), 512);
  ASSERT_EQ(step.GetCount(), 257);
  for (int32_t i = 0; i < 257; ++i) {
    EXPECT_EQ(step.At(i).card, i);
    EXPECT_EQ(step.At(i).GetPosition(i % 128), ((i % 7) << 8) | 7);
  }
  CMoveStep copy(step);
  EXPECT_EQ(copy.GetCount(), 257);
  EXPECT_EQ(copy.At(256).card, 256);
  step.Restart();
  EXPECT_EQ(step.GetCount(), 0);
  EXPECT_EQ(copy.GetCount(), 257);
}

TEST(SelvoMoveHistory, ThinkTimesInWholeSecondsSinceTheLastCommit) {
  host::SetBackend(nullptr);
  host::Headless().SetMilliseconds(10000);
  CMoveHistory history;
  CMoveStep open;
  open.Add(CMoveRecord());
  history.Push(open);  // the first step of a game: no earlier commit
  EXPECT_EQ(history.At(0)->GetThinkTime(), 0);
  open.Restart();  // right after the commit
  // These 7 s follow the step's start and do not count: think time runs from the previous commit
  // (10000) to the start (10000).
  host::Headless().AdvanceMilliseconds(7000);
  open.Add(CMoveRecord());
  history.Push(open);
  EXPECT_EQ(history.At(1)->GetThinkTime(), 0);
  // A hint 4.9 s after the previous commit.
  host::Headless().AdvanceMilliseconds(4900);
  open.Restart();
  open.Add(CMoveRecord());
  history.Push(open);
  EXPECT_EQ(history.At(2)->GetThinkTime(), 4);
  // A step that started before the previous commit.
  CMoveStep early;
  early.SetStartTime(1000);
  early.SetThinkTime(5000);
  EXPECT_EQ(early.GetThinkTime(), 0);
  early.SetStartTime(0);
  early.SetThinkTime(0);
  EXPECT_EQ(early.GetThinkTime(), 0);

  // The first argument counts back from the newest step, 1 being the last. A second argument of 1
  // sums that many steps, here 4 + 0 + 0.
  EXPECT_EQ(history.GetThinkTime(1, 0), 4);
  EXPECT_EQ(history.GetThinkTime(3, 1), 4);
  EXPECT_EQ(history.GetThinkTime(0, 0), -1);
  EXPECT_EQ(history.GetThinkTime(4, 0), -1);
  EXPECT_EQ(CMoveHistory().GetThinkTime(1, 1), -1);
}

TEST(SelvoMoveHistory, ThinkTimeQuestionsWithTwoSteps) {
  host::SetBackend(nullptr);
  host::Headless().SetMilliseconds(1000);
  CMoveHistory history;
  CMoveStep first;
  history.Push(first);
  history.Pop();  // the commit time stays
  host::Headless().AdvanceMilliseconds(3000);
  CMoveStep second;
  // Starts at 4000 with the last commit at 1000, hence 3 s although the history is empty.
  history.Push(second);
  host::Headless().AdvanceMilliseconds(5000);
  CMoveStep third;
  history.Push(third);
  ASSERT_EQ(history.GetCount(), 2);
  EXPECT_EQ(history.GetThinkTime(1, 0), 5);
  EXPECT_EQ(history.GetThinkTime(2, 0), 3);
  EXPECT_EQ(history.GetThinkTime(3, 0), -1);
  // A sum may ask for more steps than there are: 5 + 3 = 8.
  EXPECT_EQ(history.GetThinkTime(3, 1), 8);
  EXPECT_EQ(history.GetThinkTime(1, 1), 5);
}

TEST(SelvoMoveHistory, SequenceTalliesCloseIntoTotals) {
  CMoveHistory history;
  history.AddToSequence(5);  // no step yet: nothing
  history.CutSequence();
  EXPECT_EQ(history.GetCount(), 0);
  CMoveStep step;
  step.tally = {5, -1};
  history.Push(step);
  step.tally = {3, 0};
  history.Push(step);
  step.tally = {2, -1};
  history.Push(step);
  history.AddToSequence(4);
  history.AddToSequence(-3);
  // 2 + 4 = 6: the negative amount is ignored.
  EXPECT_EQ(history.At(2)->tally.amount, 6);

  CSequenceTally running;
  std::vector<int32_t> results;
  for (int32_t i = 0; i < history.GetCount(); ++i) {
    // A cutMark of -1 means no cut, and Close returns 0. The 5 is carried, 5 + 3 closes as 8, and
    // the carry starts again, ending at 6.
    results.push_back(running.Close(history.At(i)->tally.amount, history.At(i)->tally.cutMark));
  }
  EXPECT_EQ(results, (std::vector<int32_t>{0, 8, 0}));
  EXPECT_EQ(running.amount, 6);

  history.CutSequence();
  history.AddToSequence(2);
  // After a cut, further amounts go to cutMark, and amount keeps its 6.
  EXPECT_EQ(history.At(2)->tally.cutMark, 2);
  EXPECT_EQ(history.At(2)->tally.amount, 6);
}

TEST(SelvoMoveHistory, PopAndLastOfAnEmptyHistory) {
  CMoveHistory history;
  CMoveStep popped = history.Pop();
  EXPECT_EQ(popped.GetCount(), 0);
  EXPECT_EQ(history.GetCount(), 0);
  EXPECT_EQ(history.Last().GetCount(), 0);
  EXPECT_EQ(history.At(0), nullptr);

  CMoveStep step;
  CMoveRecord r;
  r.card = 4;
  step.Add(r);
  step.AddEarnedScore(15);
  history.Push(step);
  EXPECT_EQ(history.Last().At(0).card, 4);
  EXPECT_EQ(history.GetCount(), 1);
  CMoveStep back = history.Pop();
  EXPECT_EQ(back.GetEarnedScore(), 15);
  EXPECT_EQ(back.At(0).card, 4);
  EXPECT_EQ(history.GetCount(), 0);
}

TEST(SelvoMoveHistory, StepsBeyondTheReservedRoomKeepTheirRecords) {
  CMoveHistory history;
  CMoveStep step;
  for (int32_t i = 0; i < 257; ++i) {
    // The same step object serves every push, so early entries keep their cards only because the
    // history holds copies.
    step.Restart();
    CMoveRecord r;
    r.card = i;
    step.Add(r);
    history.Push(step);
  }
  ASSERT_EQ(history.GetCount(), 257);
  EXPECT_EQ(history.At(0)->At(0).card, 0);
  EXPECT_EQ(history.At(256)->At(0).card, 256);
}

}  // namespace
